/* Preloaded into a program under measurement: notes the wall-clock time of
 * the program's Nth SDL_RenderPresent (STARTUP_PROBE_PRESENT, default 2) in
 * the file STARTUP_PROBE_OUT, then ends the program. The first present of
 * both programs measured is the black picture shown when the window opens;
 * the second is the first frame drawn. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*) = NULL;
  static int count = 0;
  if (real == NULL) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  const char* want = getenv("STARTUP_PROBE_PRESENT");
  if (++count < (want != NULL ? atoi(want) : 2)) return;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  const char* out = getenv("STARTUP_PROBE_OUT");
  FILE* f = out != NULL ? fopen(out, "w") : NULL;
  if (f != NULL) {
    fprintf(f, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fclose(f);
  }
  _exit(0);
}
