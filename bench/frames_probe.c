/* Preloaded into a program under measurement (bench/frames.sh): watches its
 * SDL_RenderPresent and its drawing calls.
 *
 * SIGUSR1 opens a measuring window at the next present, SIGUSR2 closes it at
 * the present after that; the window's figures then go to FRAMES_PROBE_OUT
 * (written beside it and renamed, so a reader never sees half a file):
 * frames, seconds, processor time of the whole process (all threads, user +
 * system), minor page faults, the draw calls, their area and texture runs,
 * and every present-to-present gap. Within a window a present only writes
 * into memory mapped before the program started: no system call, no
 * allocation, no page fault of the probe's own.
 *
 * FRAMES_PROBE_STATUS names a small file kept mapped and updated at every
 * present, so the script can follow the program without asking it anything:
 * the presents so far, the draw calls of the last frame, and which of the
 * textures of FRAMES_PROBE_MARKS ("WxH,WxH,...", at most 32 sizes; bit i for
 * the i-th) the last frame drew. Texture sizes tell the screens apart: each
 * screen of the game draws a picture of a size that no other picture has. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <math.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

/* The layout bench/frames.sh reads with od. */
struct Status {
  uint64_t presents;
  uint32_t draws;    /* draw calls of the last presented frame */
  uint32_t marks;    /* marked sizes the last frame drew */
};

enum { kMaxMarks = 32, kMaxGaps = 1 << 17 }; /* 36 minutes at 60 a second */

static struct Status* g_status;
static struct Status g_fallback;
static int g_mark_w[kMaxMarks], g_mark_h[kMaxMarks], g_marks;
static int64_t* g_gaps;
static volatile sig_atomic_t g_want_start, g_want_stop;

/* This frame so far. */
static uint32_t g_frame_draws, g_frame_marks, g_frame_runs;
static double g_frame_area;
static SDL_Texture* g_last_texture;

/* The open window. */
static int g_measuring;
static int64_t g_frames, g_last_present;
static double g_area, g_draws, g_runs;
static int64_t g_start_ns, g_start_cpu;
static struct rusage g_start_usage;

static int64_t ns_of(clockid_t clock) {
  struct timespec t;
  clock_gettime(clock, &t);
  return (int64_t)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void on_start(int sig) {
  (void)sig;
  g_want_start = 1;
}
static void on_stop(int sig) {
  (void)sig;
  g_want_stop = 1;
}

__attribute__((constructor)) static void probe_init(void) {
  /* Only this program is measured, not what it starts (a browser, say),
   * which would otherwise take over the status file. */
  unsetenv("LD_PRELOAD");
  g_status = &g_fallback;
  const char* path = getenv("FRAMES_PROBE_STATUS");
  if (path != NULL) {
    int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0 && ftruncate(fd, 4096) == 0) {
      void* m = mmap(NULL, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      if (m != MAP_FAILED) g_status = (struct Status*)m;
    }
    if (fd >= 0) close(fd);
  }
  const char* marks = getenv("FRAMES_PROBE_MARKS");
  while (marks != NULL && *marks != '\0' && g_marks < kMaxMarks) {
    int w = 0, h = 0, used = 0;
    if (sscanf(marks, "%dx%d%n", &w, &h, &used) != 2) break;
    g_mark_w[g_marks] = w;
    g_mark_h[g_marks] = h;
    ++g_marks;
    marks += used;
    if (*marks == ',') ++marks;
  }
  /* Mapped and touched now, apart from any allocator, so that recording a
   * gap never faults or grows a heap inside a window. */
  void* gaps = mmap(NULL, sizeof(int64_t) * kMaxGaps, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (gaps != MAP_FAILED) {
    memset(gaps, 0, sizeof(int64_t) * kMaxGaps);
    g_gaps = (int64_t*)gaps;
  }
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sa.sa_flags = SA_RESTART;
  sa.sa_handler = on_start;
  sigaction(SIGUSR1, &sa, NULL);
  sa.sa_handler = on_stop;
  sigaction(SIGUSR2, &sa, NULL);
}

static void* real_of(const char* name) { return dlsym(RTLD_NEXT, name); }
/* The wrapped function itself, looked up once; SDL's header gives its type. */
#define REAL(name)                           \
  static __typeof__(&name) real_##name = NULL; \
  if (real_##name == NULL) real_##name = (__typeof__(&name))real_of(#name)

/* One textured or filled quad's worth of drawing (or `quads` of them). */
static void note(SDL_Texture* texture, double area, uint32_t quads) {
  g_frame_draws += quads;
  g_frame_area += area;
  if (texture != g_last_texture || g_frame_runs == 0) ++g_frame_runs;
  g_last_texture = texture;
  if (texture == NULL || g_marks == 0) return;
  REAL(SDL_QueryTexture);
  int w = 0, h = 0;
  if (real_SDL_QueryTexture(texture, NULL, NULL, &w, &h) != 0) return;
  for (int i = 0; i < g_marks; ++i) {
    if (g_mark_w[i] == w && g_mark_h[i] == h) g_frame_marks |= 1u << i;
  }
}

static double target_area(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(renderer, &w, &h);
  if (w == 0 || h == 0) SDL_GetRendererOutputSize(renderer, &w, &h);
  return (double)w * h;
}

int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
  REAL(SDL_RenderCopy);
  note(t, dst != NULL ? (double)dst->w * dst->h : target_area(r), 1);
  return real_SDL_RenderCopy(r, t, src, dst);
}

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
  REAL(SDL_RenderCopyF);
  note(t, dst != NULL ? (double)dst->w * dst->h : target_area(r), 1);
  return real_SDL_RenderCopyF(r, t, src, dst);
}

int SDL_RenderCopyEx(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst, const double angle,
                     const SDL_Point* centre, const SDL_RendererFlip flip) {
  REAL(SDL_RenderCopyEx);
  note(t, dst != NULL ? (double)dst->w * dst->h : target_area(r), 1);
  return real_SDL_RenderCopyEx(r, t, src, dst, angle, centre, flip);
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst,
                      const double angle, const SDL_FPoint* centre, const SDL_RendererFlip flip) {
  REAL(SDL_RenderCopyExF);
  note(t, dst != NULL ? (double)dst->w * dst->h : target_area(r), 1);
  return real_SDL_RenderCopyExF(r, t, src, dst, angle, centre, flip);
}

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
  REAL(SDL_RenderGeometry);
  /* Two triangles make a sprite's quad. */
  const int corners = idx != NULL ? ni : nv;
  double area = 0;
  for (int i = 0; v != NULL && i + 2 < corners; i += 3) {
    const SDL_FPoint a = v[idx ? idx[i] : i].position, b = v[idx ? idx[i + 1] : i + 1].position,
                     c = v[idx ? idx[i + 2] : i + 2].position;
    area += fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  note(t, area, (uint32_t)(corners / 6 > 0 ? corners / 6 : 1));
  return real_SDL_RenderGeometry(r, t, v, nv, idx, ni);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
  REAL(SDL_RenderFillRect);
  note(NULL, rect != NULL ? (double)rect->w * rect->h : target_area(r), 1);
  return real_SDL_RenderFillRect(r, rect);
}

int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
  REAL(SDL_RenderFillRectF);
  note(NULL, rect != NULL ? (double)rect->w * rect->h : target_area(r), 1);
  return real_SDL_RenderFillRectF(r, rect);
}

int SDL_RenderFillRects(SDL_Renderer* r, const SDL_Rect* rects, int count) {
  REAL(SDL_RenderFillRects);
  double area = 0;
  for (int i = 0; rects != NULL && i < count; ++i) area += (double)rects[i].w * rects[i].h;
  note(NULL, area, count > 0 ? (uint32_t)count : 0);
  return real_SDL_RenderFillRects(r, rects, count);
}

int SDL_RenderFillRectsF(SDL_Renderer* r, const SDL_FRect* rects, int count) {
  REAL(SDL_RenderFillRectsF);
  double area = 0;
  for (int i = 0; rects != NULL && i < count; ++i) area += (double)rects[i].w * rects[i].h;
  note(NULL, area, count > 0 ? (uint32_t)count : 0);
  return real_SDL_RenderFillRectsF(r, rects, count);
}

static void write_window(int64_t end_ns) {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  const int64_t cpu = ns_of(CLOCK_PROCESS_CPUTIME_ID) - g_start_cpu;
  const char* out = getenv("FRAMES_PROBE_OUT");
  if (out == NULL) return;
  char part[4096];
  snprintf(part, sizeof part, "%s.part", out);
  FILE* f = fopen(part, "w");
  if (f == NULL) return;
  const double frames = g_frames > 0 ? (double)g_frames : 1;
#define USEC(tv) ((double)(tv).tv_sec * 1e6 + (double)(tv).tv_usec)
  fprintf(f, "frames %lld\nseconds %.6f\ncpu_ms %.6f\nuser_ms %.3f\nsystem_ms %.3f\nminflt %ld\n",
          (long long)g_frames, (double)(end_ns - g_start_ns) / 1e9, (double)cpu / 1e6,
          (USEC(usage.ru_utime) - USEC(g_start_usage.ru_utime)) / 1e3,
          (USEC(usage.ru_stime) - USEC(g_start_usage.ru_stime)) / 1e3, usage.ru_minflt - g_start_usage.ru_minflt);
  fprintf(f, "draws %.2f\narea %.0f\nruns %.2f\n", g_draws / frames, g_area / frames, g_runs / frames);
  for (int64_t i = 0; i < g_frames && i < kMaxGaps && g_gaps != NULL; ++i) {
    fprintf(f, "gap %.3f\n", (double)g_gaps[i] / 1e6);
  }
  fclose(f);
  rename(part, out);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  REAL(SDL_RenderPresent);
  real_SDL_RenderPresent(renderer);
  const int64_t now = ns_of(CLOCK_MONOTONIC);
  if (g_measuring) {
    if (g_gaps != NULL && g_frames < kMaxGaps) g_gaps[g_frames] = now - g_last_present;
    ++g_frames;
    g_draws += g_frame_draws;
    g_area += g_frame_area;
    g_runs += g_frame_runs;
    g_last_present = now;
    if (g_want_stop) {
      g_want_stop = 0;
      g_measuring = 0;
      write_window(now);
    }
  } else {
    g_want_stop = 0;
  }
  if (g_want_start && !g_measuring) {
    g_want_start = 0;
    g_measuring = 1;
    g_frames = 0;
    g_draws = g_area = g_runs = 0;
    g_start_ns = g_last_present = now;
    getrusage(RUSAGE_SELF, &g_start_usage);
    g_start_cpu = ns_of(CLOCK_PROCESS_CPUTIME_ID);
  }
  g_status->draws = g_frame_draws;
  g_status->marks = g_frame_marks;
  ++g_status->presents;
  g_frame_draws = g_frame_marks = g_frame_runs = 0;
  g_frame_area = 0;
  g_last_texture = NULL;
}
