// The full-screen display, frame pacing and the clock.
#include <errno.h>  // program_invocation_short_name
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <string>

#include "platform/common/png_decode.h"
#include "platform/graphics.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/sdl_backend.h"

namespace platform {
namespace sdl {
namespace {

struct Display {
  int width = 0, height = 0;
  FramePacer pacer;
  uint64_t last_present = 0;  // performance counter right after the last paced present
  // glFinish of an OpenGL renderer (null for any other): see FinishDrawing.
  void (*finish)() = nullptr;
};
Display g_display;

SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync) {
  const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

// Where the clock paces the display, the frame's drawing is done before the
// wait for its slot, so the present that follows only shows it. A software
// rasterizer (Mesa's, as under Xvfb) otherwise draws the whole frame inside
// the present, which then lands late by however long that took, more on a
// busy machine. With vertical sync the present waits anyway, and a finish
// would only stall the GPU's pipeline.
void FinishDrawing(SDL_Renderer* r) {
  if (g_display.pacer.vsync() || g_display.finish == nullptr) return;
  SDL_RenderFlush(r);
  g_display.finish();
}

// Waits, with the millisecond timer, until the pacer lets the frame be shown.
void WaitForSlot() {
  const uint64_t due = g_display.pacer.Due(SDL_GetPerformanceCounter());
  const uint64_t freq = SDL_GetPerformanceFrequency();
  for (uint64_t now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
    const uint64_t left_ms = (due - now) * 1000 / freq;
    // Sleep short of the mark and yield the rest: SDL_Delay may oversleep.
    SDL_Delay(left_ms >= 2 ? static_cast<Uint32>(left_ms - 1) : 0);
  }
}

void Retitle(const std::string& title) {
  if (g_live.window != nullptr) SDL_SetWindowTitle(g_live.window, title.c_str());
}

void PresentedNow() {
  const uint64_t now = SDL_GetPerformanceCounter();
  g_display.last_present = now;
  g_display.pacer.Presented(now);
}

// A renderer takes and frees megabytes of scratch memory in every frame
// (Mesa's software rasterizer some 130 blocks of 64 KB): with glibc's
// thresholds they are given back to the system at each free and faulted in
// again at the next frame, thousands of system calls a second, slowing every
// frame more the busier the machine. Above the frame's working set, what is
// freed stays for the next frame; only big blocks (decoded sounds) are still
// mapped whole and given back, as decoded pictures are by their allocator.
void KeepScratchMemory() {
#ifdef __GLIBC__
  static const bool kept = mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024) != 0 &&
                           mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024) != 0;
  (void)kept;
#endif
}

}  // namespace

Live g_live;

uint64_t LastPresent() { return g_display.last_present; }

int LogicalWidth() { return g_live.renderer ? g_display.width : 0; }
int LogicalHeight() { return g_live.renderer ? g_display.height : 0; }

}  // namespace sdl

void Graphics(int width, int height, int /*depth*/, int hz) {
  using sdl::g_display;
  using sdl::g_live;
  if (g_live.window != nullptr) EndGraphics();
  ResetDrawState();
  sdl::ResetEvents();
  SetPendingInputHook(sdl::PumpEvents);
  SetImageMadeHook(sdl::UploadWhenMade);
  SetTitleHook(sdl::Retitle);
  // Loading frames only upload; the pictures are decoded beside them.
  SetDecodeAheadThread(true);
  sdl::KeepScratchMemory();

  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
  // Without a display SDL falls back to drivers that show nothing; the game
  // would then run unseen until killed. Only an explicit choice gets them.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      (chosen == nullptr || SDL_strcasecmp(chosen, driver) != 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return;
  }
  // Without joystick support the joystick reads as absent.
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) SDL_InitSubSystem(SDL_INIT_JOYSTICK);

  const std::string& title = GetAppTitle();
  const char* name = title.empty() ? program_invocation_short_name : title.c_str();
  // The window's own geometry is the whole first monitor as well: without a
  // window manager (a bare X server) nobody acts on the full-screen request,
  // and a window of the logical size would show a corner of the picture.
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) != 0) {
    bounds = SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
  }
  g_live.window = SDL_CreateWindow(name, bounds.x, bounds.y, bounds.w, bounds.h,
                                   SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
  if (g_live.window == nullptr) return;
  if (hz <= 0) hz = 60;
  SDL_DisplayMode mode;
  int index = SDL_GetWindowDisplayIndex(g_live.window);
  const bool vsync =
      index >= 0 && SDL_GetDesktopDisplayMode(index, &mode) == 0 && sdl::DisplayPacesAt(mode.refresh_rate, hz);
  g_live.renderer = sdl::CreateRenderer(g_live.window, vsync);
  if (g_live.renderer == nullptr) {
    SDL_DestroyWindow(g_live.window);
    g_live.window = nullptr;
    return;
  }
  // SDL unloads the GL library with the last GL window and the X libraries
  // with the video subsystem; what those libraries hold would then read as
  // leaked to a leak checker. They are loaded once and stay for the run.
  static bool gl_pinned = false;
  if (!gl_pinned && (SDL_GetWindowFlags(g_live.window) & SDL_WINDOW_OPENGL) != 0) {
    gl_pinned = SDL_GL_LoadLibrary(nullptr) == 0;
  }
  SDL_RendererInfo info;
  const bool known = SDL_GetRendererInfo(g_live.renderer, &info) == 0;
  const bool synced = vsync && known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  g_display.pacer = sdl::FramePacer(SDL_GetPerformanceFrequency(), hz, synced);
  g_display.finish = nullptr;
  if (known && SDL_strncmp(info.name, "opengl", 6) == 0) {
    g_display.finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  }
  ++g_live.generation;
  g_display.width = width;
  g_display.height = height;
  SDL_RenderSetLogicalSize(g_live.renderer, width, height);
  SDL_SetRenderDrawColor(g_live.renderer, 0, 0, 0, 255);
  SDL_RenderClear(g_live.renderer);
  SDL_RenderPresent(g_live.renderer);
  sdl::OpenAudio();
  sdl::PumpEvents();
}

void EndGraphics() {
  using sdl::g_display;
  using sdl::g_live;
  if (g_live.window == nullptr) return;
  sdl::CloseAudio();
  sdl::CloseJoystick();
  // Frees every texture made for it; the images' slots see the new generation.
  SDL_DestroyRenderer(g_live.renderer);
  ++g_live.generation;
  SDL_DestroyWindow(g_live.window);
  g_live.renderer = nullptr;
  g_live.window = nullptr;
  g_display.finish = nullptr;
  // The subsystems stay up (see Graphics): a later Graphics finds them ready.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

int GraphicsWidth() { return sdl::LogicalWidth(); }
int GraphicsHeight() { return sdl::LogicalHeight(); }

void Cls() {
  SDL_Renderer* r = sdl::Renderer();
  if (r == nullptr) return;
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
}

void Flip(int sync) {
  SDL_Renderer* r = sdl::Renderer();
  if (r == nullptr) return;
  if (sync != 0) {
    sdl::FinishDrawing(r);
    sdl::WaitForSlot();
  }
  SDL_RenderPresent(r);
  if (sync != 0) sdl::PresentedNow();
  sdl::AdvanceSilently();
  sdl::PumpEvents();
}

bool AppTerminate() { return sdl::CloseRequested(); }

void HideMouse() { SDL_ShowCursor(SDL_DISABLE); }
void ShowMouse() { SDL_ShowCursor(SDL_ENABLE); }

void Delay(int millis) {
  if (millis > 0) SDL_Delay(static_cast<Uint32>(millis));
}

int MilliSecs() {
  // Like the system tick count: milliseconds of a steady clock, wrapping.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                .count();
  return static_cast<int>(static_cast<uint32_t>(ms));
}

}  // namespace platform
