// The test backend: no window, no device, no waiting. It records every draw
// call with the whole drawing state, takes scripted input, advances the mixer
// by one frame of samples (735 at 44.1 kHz) per Flip, and keeps a virtual
// millisecond clock (Flip adds 1000/60 ms, Delay adds its argument).
//
// Scripted input behaves like events arriving before the next poll: a press
// counts a hit and holds the key, a release lets it go, a repeat never counts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::headless {

struct DrawCall {
  enum Kind { IMAGE, RECT, TEXT };
  Kind kind = IMAGE;
  TImage image;      // IMAGE
  std::string text;  // TEXT
  float x = 0, y = 0;
  float width = 0, height = 0;  // RECT
  // the drawing state applied (alpha as clamped for drawing)
  float alpha = 1;
  int blend = 0;
  int red = 255, green = 255, blue = 255;
  float rotation = 0;
  float scale_x = 1, scale_y = 1;
  float handle_x = 0, handle_y = 0;              // global handle (rects, text)
  float image_handle_x = 0, image_handle_y = 0;  // the image's handle (images)
};

// A call of a drawing-state setter: "SetAlpha", "SetBlend", "SetColor",
// "SetRotation", "SetScale", "SetHandle"; values in a, b, c.
struct StateCall {
  std::string name;
  double a = 0, b = 0, c = 0;
};

// Back to the state of a fresh process: drawing state, input, recorded draws,
// state calls, voices, clock, frame count, hook, recorded URLs, close request.
void Reset();

// Draw calls since the last Flip, and those of the frame the last Flip presented.
const std::vector<DrawCall>& Draws();
const std::vector<DrawCall>& LastFrameDraws();
const std::vector<StateCall>& StateCalls();
void ClearStateCalls();

// Number of Flips so far.
int Frame();
// Runs at the end of every Flip, after the frame's draws were kept and the
// mixer advanced, with the number of the frame just presented (1 for the first).
void SetFlipHook(std::function<void(int frame)> hook);

// Input script.
void KeyPress(int vk);
void KeyRelease(int vk);
void KeyTap(int vk);     // press then release: one hit, not held afterwards
void KeyRepeat(int vk);  // an auto-repeat event: never counts as a hit
void TypeChar(int ch);
void MouseMove(int x, int y);  // logical pixels
void MousePress(int button);
void MouseRelease(int button);
void MouseClick(int button);
void SetJoystick(bool present, float x, float y, uint32_t buttonMask);
void RequestClose();
// While set, Graphics opens nothing (GraphicsWidth stays 0), as on a machine
// without a display. Reset clears it.
void FailGraphics(bool fail);

std::vector<std::string> OpenedURLs();

// Mixer.
struct VoiceInfo {
  TSound sound;
  float volume = 0;
  bool playing = false;
  long position = 0;  // sample frames played
};
std::vector<VoiceInfo> Voices();  // voices that are playing
int PlayingVoices();
// Mixes `frames` sample frames into interleaved stereo floats (saturated to
// -1..1) and advances every voice, as the device would.
void MixFrames(long frames, std::vector<float>* out);

}  // namespace platform::headless
