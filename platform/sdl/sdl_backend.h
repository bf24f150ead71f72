// What the files of the SDL backend share among themselves: the display, the
// textures made for images, the event pump, the audio device. Only
// platform/sdl/ and the SDL tests and benchmarks include this.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/common/backend.h"

namespace platform::sdl {

// The open display; read on every draw, so the accessors are inline.
struct Live {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  uint64_t generation = 1;  // bumped whenever a renderer is made or destroyed
};
extern Live g_live;

// Null while no display is open.
inline SDL_Window* Window() { return g_live.window; }
inline SDL_Renderer* Renderer() { return g_live.renderer; }
// Logical size given to Graphics (0 while closed).
int LogicalWidth();
int LogicalHeight();

// An image's texture, kept in the image's backend slot. It belongs to one
// renderer: a texture of a renderer that was since destroyed is never touched
// again (SDL freed it with its renderer) and is made afresh on the next draw.
// The modulation last given to SDL is remembered so that drawing the same
// image in the same state again costs no SDL state calls.
struct Texture final : BackendTexture {
  SDL_Texture* texture = nullptr;
  uint64_t generation = 0;  // of the renderer that made it
  uint32_t version = 0;     // of the pixel map when it was uploaded
  int width = 0, height = 0;
  uint8_t red = 255, green = 255, blue = 255, alpha = 255;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  // The drawing state those came from (none yet: the first draw sets them).
  float last_alpha = -1;
  int last_blend = -1, last_red = -1, last_green = -1, last_blue = -1;
  ~Texture() override;
};

inline uint64_t Generation() { return g_live.generation; }

// The performance counter right after the last paced present (0: none yet);
// the pacing benchmark measures the gaps between presents with it.
uint64_t LastPresent();

// The texture to draw the image with, made or refreshed from its pixel map
// when needed; null without a display or when SDL cannot make it.
Texture* TextureOf(Image& image);
// The image-made hook of this backend: the texture is made at once, while the
// picture is loading, and the pixels that made it are dropped when they can
// be made again.
void UploadWhenMade(Image& image);

// The SDL blend mode nearest to a runtime blend mode, and whether that mode
// takes the drawing alpha (MASKBLEND, SOLIDBLEND and SHADEBLEND ignore it).
SDL_BlendMode BlendModeOf(int blend);
bool BlendUsesAlpha(int blend);

// Reads every pending event into the shared input state, then the mouse
// position and the first joystick. Called once per Flip (and by Graphics).
void PumpEvents();
// Whether the window was asked to close since the display opened.
bool CloseRequested();
void ResetEvents();
// Closes the joystick (EndGraphics).
void CloseJoystick();

// The audio device: 44.1 kHz stereo running the shared mixer. Opening never
// fails the game: without a device the mixer simply is not heard. OpenAudio
// starts the opening on a thread and returns; voices played meanwhile wait
// for it. CloseAudio waits for an opening under way.
void OpenAudio();
void CloseAudio();
// Whether the device is open, once an opening under way has ended.
bool AudioOpen();
// Called on the opening thread before the drivers are probed (null: none);
// tests hold the opening with it.
using AudioOpenHook = void (*)();
void SetAudioOpenHook(AudioOpenHook hook);
// Without a device nothing pulls the mixer, so Flip moves the voices on by
// the real time since the last frame: sounds still end when they would have
// been heard to end, and the channels they held come free.
void AdvanceSilently();

}  // namespace platform::sdl
