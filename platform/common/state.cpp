// The global drawing state, the stored title and the reset of the shared state.
#include <cmath>

#include "platform/common/backend.h"
#include "platform/common/png_decode.h"
#include "platform/graphics.h"
#include "platform/text.h"

namespace platform {

namespace {
// The single drawing state that State() hands out by reference; both resets replace it whole with
// a default DrawState.
DrawState g_state;
std::string g_title;
StateCallHook g_hook = nullptr;
TitleHook g_title_hook = nullptr;

// Hands the setter's name and up to three numbers to the hook, or does nothing when no hook is
// set; unused numbers arrive as 0, so SetScale(2, 3) gives ("SetScale", 2, 3, 0).
void Note(const char* name, double a, double b = 0, double c = 0) {
  if (g_hook != nullptr) g_hook(name, a, b, c);
}
}  // namespace

void SetStateCallHook(StateCallHook hook) { g_hook = hook; }
void SetTitleHook(TitleHook hook) { g_title_hook = hook; }

DrawState& State() { return g_state; }

// GetAlpha returns the stored value as it is, while this clamps it to [0, 1]: NaN or -0.5 gives 0,
// and 1.5 gives 1.
float DrawAlpha() {
  const float a = g_state.alpha;
  if (std::isnan(a) || a <= 0.0f) return 0.0f;
  return a >= 1.0f ? 1.0f : a;
}

void ResetDrawState() {
  // The font is moved out before the state is replaced and moved back after, so it is the only
  // setting that survives.
  TImageFont font = std::move(g_state.font);
  g_state = DrawState{};
  g_state.font = std::move(font);
}

void ResetCommonState() {
  g_state = DrawState{};
  Input() = InputState{};
  mixer::Reset();
  // Forgets queued decodes and waits for one in progress; the title is cleared without calling the
  // title hook.
  SetDecodeAheadThread(false);
  g_title.clear();
}

void AutoMidHandle(bool enable) { g_state.auto_mid_handle = enable; }

void AppTitle(const std::string& title) {
  g_title = title;
  // The hook gets the stored string, so GetAppTitle already returns the new title inside it.
  if (g_title_hook != nullptr) g_title_hook(g_title);
}
const std::string& GetAppTitle() { return g_title; }

void GCCollect() {}

void SetAlpha(float alpha) {
  g_state.alpha = alpha;
  Note("SetAlpha", alpha);
}
float GetAlpha() { return g_state.alpha; }
void SetBlend(int blend) {
  g_state.blend = blend;
  Note("SetBlend", blend);
}
int GetBlend() { return g_state.blend; }
void SetColor(int red, int green, int blue) {
  g_state.red = red;
  g_state.green = green;
  g_state.blue = blue;
  Note("SetColor", red, green, blue);
}
void GetColor(int& red, int& green, int& blue) {
  red = g_state.red;
  green = g_state.green;
  blue = g_state.blue;
}
void SetRotation(float degrees) {
  g_state.rotation = degrees;
  Note("SetRotation", degrees);
}
float GetRotation() { return g_state.rotation; }
void SetScale(float sx, float sy) {
  g_state.scale_x = sx;
  g_state.scale_y = sy;
  Note("SetScale", sx, sy);
}
void GetScale(float& sx, float& sy) {
  sx = g_state.scale_x;
  sy = g_state.scale_y;
}
void SetHandle(float x, float y) {
  g_state.handle_x = x;
  g_state.handle_y = y;
  Note("SetHandle", x, y);
}
void GetHandle(float& x, float& y) {
  x = g_state.handle_x;
  y = g_state.handle_y;
}

// Unlike the setters above, a font change is not reported to the hook.
void SetImageFont(const TImageFont& font) { g_state.font = font; }
TImageFont GetImageFont() { return g_state.font; }

}  // namespace platform
