// The test backend: records draws and state calls, takes scripted input,
// advances the mixer one frame of samples per Flip and keeps a virtual clock.
#include "platform/headless.h"

#include <cmath>
#include <utility>

#include "platform/common/backend.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/text.h"

namespace platform {

namespace {

struct Backend {
  bool open = false;
  bool fail_graphics = false;
  int width = 0, height = 0;
  bool close_requested = false;
  bool mouse_hidden = false;
  double clock_ms = 0;  // virtual
  int frame = 0;
  std::vector<headless::DrawCall> draws;
  std::vector<headless::DrawCall> last_frame;
  std::vector<headless::StateCall> state_calls;
  std::vector<std::string> urls;
  std::function<void(int)> hook;
};

Backend& B() {
  static Backend backend;
  return backend;
}

// Records are built in place, not moved in: a loaded frame logs thousands of
// them and the moves were a good part of its cost.
void LogStateCall(const char* name, double a, double b, double c) {
  headless::StateCall& call = B().state_calls.emplace_back();
  call.name = name;
  call.a = a;
  call.b = b;
  call.c = c;
}

// The state-call log is installed once, before any test runs, and stays (a
// reset clears the log, never the hook): setters called before the first
// Reset are logged as well.
const bool g_hook_installed = [] {
  SetStateCallHook(&LogStateCall);
  return true;
}();

headless::DrawCall& WithState(headless::DrawCall::Kind kind, float x, float y) {
  const DrawState& s = State();
  headless::DrawCall& call = B().draws.emplace_back();
  call.kind = kind;
  call.x = x;
  call.y = y;
  call.alpha = DrawAlpha();
  call.blend = s.blend;
  call.red = s.red;
  call.green = s.green;
  call.blue = s.blue;
  call.rotation = s.rotation;
  call.scale_x = s.scale_x;
  call.scale_y = s.scale_y;
  call.handle_x = s.handle_x;
  call.handle_y = s.handle_y;
  return call;
}

}  // namespace

// --- display and frame --------------------------------------------------------

void Graphics(int width, int height, int /*depth*/, int /*hz*/) {
  // Like a machine without a display: nothing opens, the size reads 0.
  if (B().fail_graphics) return;
  B().open = true;
  B().width = width;
  B().height = height;
  ResetDrawState();
}

void EndGraphics() {
  B().open = false;
  B().width = 0;
  B().height = 0;
}

int GraphicsWidth() { return B().width; }
int GraphicsHeight() { return B().height; }

// What was drawn before a clear is no longer on the screen.
void Cls() { B().draws.clear(); }

void Flip(int /*sync*/) {
  Backend& b = B();
  // Swap rather than move, so both records keep their capacity: a frame of
  // thousands of draws then costs no allocation after the first.
  std::swap(b.last_frame, b.draws);
  b.draws.clear();
  mixer::Advance(mixer::FRAMES_PER_FLIP);
  b.clock_ms += 1000.0 / 60.0;
  ++b.frame;
  if (b.hook) {
    // A copy: the hook may replace itself.
    auto hook = b.hook;
    hook(b.frame);
  }
}

bool AppTerminate() { return B().close_requested; }
void HideMouse() { B().mouse_hidden = true; }
void ShowMouse() { B().mouse_hidden = false; }

void Delay(int millis) {
  if (millis > 0) B().clock_ms += millis;
}

int MilliSecs() { return static_cast<int>(std::floor(B().clock_ms)); }

void OpenURL(const std::string& url) { B().urls.push_back(url); }

// --- drawing -------------------------------------------------------------------

void DrawImage(const TImage& image, float x, float y, int /*frame*/) {
  if (!image) return;
  headless::DrawCall& call = WithState(headless::DrawCall::IMAGE, x, y);
  call.image = image;
  call.width = static_cast<float>(image->width);
  call.height = static_cast<float>(image->height);
  call.image_handle_x = image->handle_x;
  call.image_handle_y = image->handle_y;
}

void DrawRect(float x, float y, float width, float height) {
  headless::DrawCall& call = WithState(headless::DrawCall::RECT, x, y);
  call.width = width;
  call.height = height;
}

void DrawText(const std::string& text, float x, float y) {
  headless::DrawCall& call = WithState(headless::DrawCall::TEXT, x, y);
  call.text = text;
  call.width = static_cast<float>(TextWidth(text));
  call.height = static_cast<float>(TextHeight(text));
}

// --- the test interface ---------------------------------------------------------

namespace headless {

void Reset() {
  ResetCommonState();
  B() = Backend{};
}

const std::vector<DrawCall>& Draws() { return B().draws; }
const std::vector<DrawCall>& LastFrameDraws() { return B().last_frame; }
const std::vector<StateCall>& StateCalls() { return B().state_calls; }
void ClearStateCalls() { B().state_calls.clear(); }

int Frame() { return B().frame; }
void SetFlipHook(std::function<void(int frame)> hook) { B().hook = std::move(hook); }

void KeyPress(int vk) { OnKeyDown(vk, false); }
void KeyRelease(int vk) { OnKeyUp(vk); }
void KeyTap(int vk) {
  OnKeyDown(vk, false);
  OnKeyUp(vk);
}
void KeyRepeat(int vk) { OnKeyDown(vk, true); }
void TypeChar(int ch) { OnChar(ch); }
void MouseMove(int x, int y) { OnMouseMove(x, y); }
void MousePress(int button) { OnMouseDown(button); }
void MouseRelease(int button) { OnMouseUp(button); }
void MouseClick(int button) {
  OnMouseDown(button);
  OnMouseUp(button);
}
void SetJoystick(bool present, float x, float y, uint32_t buttonMask) { OnJoystick(present, x, y, buttonMask); }
void RequestClose() { B().close_requested = true; }
void FailGraphics(bool fail) { B().fail_graphics = fail; }

std::vector<std::string> OpenedURLs() { return B().urls; }

std::vector<VoiceInfo> Voices() {
  std::vector<VoiceInfo> out;
  const std::vector<TChannel> playing = mixer::Playing();
  std::lock_guard<std::mutex> lock(mixer::Mutex());
  for (const TChannel& c : playing) {
    if (!c->playing) continue;
    out.push_back(VoiceInfo{c->sound, c->volume, c->playing, c->position});
  }
  return out;
}

int PlayingVoices() { return static_cast<int>(mixer::Playing().size()); }

void MixFrames(long frames, std::vector<float>* out) {
  if (frames <= 0) {
    if (out != nullptr) out->clear();
    return;
  }
  std::vector<float> buffer(static_cast<size_t>(frames) * mixer::CHANNELS);
  // No decoder thread here: the streams are decoded on the spot, so every
  // mix hears exactly the same samples.
  mixer::DecodeAndMix(buffer.data(), frames);
  if (out != nullptr) *out = std::move(buffer);
}

}  // namespace headless
}  // namespace platform
