/* The yardstick of bench/frames.sh: the least a program can do to show what
 * one of the game's screens shows. The game's window (full screen and
 * borderless over the first display, an accelerated renderer, the 800 x 600
 * logical size, linear filtering, batching), drawing every frame as many
 * textured sprites as the game draws there, over the same area in all and
 * with as many changes of texture, paced the way the game is where no
 * vertical sync paces it: finish the drawing, wait for the slot with the
 * millisecond timer, present.
 * Usage: frames_bare <sprites a frame> <texture runs a frame> <area a frame in
 * logical pixels>. Runs until it is ended. */
#include <SDL.h>
#include <malloc.h>
#include <math.h>
#include <stdint.h>
#include <stdlib.h>

static SDL_Texture* make_sprite(SDL_Renderer* renderer, Uint32 tint) {
  enum { kSide = 64 };
  static Uint32 pixels[kSide * kSide];
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = (float)x - kSide / 2 + 0.5f, dy = (float)y - kSide / 2 + 0.5f;
      const float edge = kSide / 2 - sqrtf(dx * dx + dy * dy);
      const Uint32 alpha = edge <= 0 ? 0 : edge >= 4 ? 255 : (Uint32)(edge * 63.75f);
      pixels[y * kSide + x] = alpha << 24 | tint;
    }
  }
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
  if (t == NULL) return NULL;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_UpdateTexture(t, NULL, pixels, kSide * 4);
  return t;
}

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const int sprites = atoi(argv[1]) > 0 ? atoi(argv[1]) : 1;
  int runs = atoi(argv[2]);
  if (runs < 1) runs = 1;
  if (runs > sprites) runs = sprites;
  const double area = atof(argv[3]) > 1 ? atof(argv[3]) : 1;
  /* Mesa's software rasterizer takes its scene memory in blocks below glibc's
   * mapping threshold and gives it back every frame; with the default trim
   * threshold the heap then shrinks and grows again some fifty times a
   * frame, a fifth of this program's time. The yardstick is what drawing
   * costs, not that, so its heap keeps what it has taken. */
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);

  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Rect bounds = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600};
  SDL_GetDisplayBounds(0, &bounds);
  SDL_Window* window = SDL_CreateWindow("bare", bounds.x, bounds.y, bounds.w, bounds.h,
                                        SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
  if (window == NULL) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer == NULL) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == NULL) return 1;
  SDL_RenderSetLogicalSize(renderer, 800, 600);
  SDL_Texture* textures[2] = {make_sprite(renderer, 0xFFE0A0), make_sprite(renderer, 0xA0C0FF)};
  if (textures[0] == NULL || textures[1] == NULL) return 1;
  void (*finish)(void) = NULL;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && SDL_strncmp(info.name, "opengl", 6) == 0) {
    finish = (void (*)(void))SDL_GL_GetProcAddress("glFinish");
  }

  /* Every sprite the same size, the game's area in all. */
  float w = (float)sqrt(area / sprites), h = w;
  if (h > 600) {
    h = 600;
    w = (float)(area / sprites / 600);
    if (w > 800) w = 800;
  }
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t period = freq / 60;
  uint64_t due = 0;
  for (uint64_t frame = 0;; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) return 0;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < sprites; ++i) {
      /* Sprites drift, so no two frames are alike. */
      const float x = fmodf((float)((uint64_t)i * 97 + frame * 3), 800 - w > 1 ? 800 - w : 1);
      const float y = fmodf((float)((uint64_t)i * 61 + frame * 2), 600 - h > 1 ? 600 - h : 1);
      const SDL_FRect dst = {x, y, w, h};
      SDL_Texture* t = textures[(int)((int64_t)i * runs / sprites) % 2];
      SDL_RenderCopyExF(renderer, t, NULL, &dst, 0.0, NULL, SDL_FLIP_NONE);
    }
    /* The game's pacing: the drawing done, then the slot, then the present.
     * Due times step by whole periods; more than a frame behind, the count
     * starts again from now. */
    if (finish != NULL) {
      SDL_RenderFlush(renderer);
      finish();
    }
    uint64_t now = SDL_GetPerformanceCounter();
    due = (due == 0 || now > due + 2 * period) ? now : due + period;
    for (; now < due; now = SDL_GetPerformanceCounter()) {
      const uint64_t left_ms = (due - now) * 1000 / freq;
      SDL_Delay(left_ms >= 2 ? (Uint32)(left_ms - 1) : 0);
    }
    SDL_RenderPresent(renderer);
  }
}
