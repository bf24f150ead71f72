// Keyboard, mouse and joystick state shared by both backends: the backend
// feeds events in (On*), the game polls the queries of input.h.
#include <cmath>

#include "platform/common/backend.h"
#include "platform/input.h"

namespace platform {

namespace {
InputState g_input;
PendingInputHook g_pending_input = nullptr;

// Valid key codes run from 0 to KEY_COUNT - 1; every key query and event checks this before
// indexing the arrays.
bool ValidKey(int vk) { return vk >= 0 && vk < KEY_COUNT; }
// Buttons are numbered from 1, so slot 0 of the mouse arrays is never touched.
bool ValidButton(int button) { return button >= 1 && button < MOUSE_BUTTONS; }

// Axis values outside -1..1 (or NaN) from a driver must not reach the game.
float ClampAxis(float v) {
  // NaN fails both comparisons below and would pass through unchanged without this check.
  if (std::isnan(v)) return 0.0f;
  return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}
}  // namespace

InputState& Input() { return g_input; }

void OnKeyDown(int vk, bool repeat) {
  // Auto-repeat neither adds a hit nor changes the held state set by the first press.
  if (repeat || !ValidKey(vk)) return;
  // Hits accumulate until KeyHit reads them: two presses between polls make KeyHit return 2.
  ++g_input.key_hits[vk];
  g_input.key_down[vk] = true;
}

void OnKeyUp(int vk) {
  if (ValidKey(vk)) g_input.key_down[vk] = false;
}

void OnChar(int ch) {
  if (ch > 0) g_input.chars.push_back(ch);
}

void OnMouseMove(int x, int y) {
  g_input.mouse_x = x;
  g_input.mouse_y = y;
}

void OnMouseDown(int button) {
  if (!ValidButton(button)) return;
  ++g_input.mouse_hits[button];
  g_input.mouse_down[button] = true;
}

void OnMouseUp(int button) {
  if (ValidButton(button)) g_input.mouse_down[button] = false;
}

void OnJoystick(bool present, float x, float y, uint32_t buttons) {
  g_input.joy_present = present;
  // An absent joystick reads as centred, with no buttons held.
  g_input.joy_x = present ? ClampAxis(x) : 0.0f;
  g_input.joy_y = present ? ClampAxis(y) : 0.0f;
  g_input.joy_buttons = present ? buttons : 0;
}

// Clears only the held state; pending hits and typed characters stay, unlike FlushKeys.
void ReleaseAllInput() {
  g_input.key_down.fill(false);
  g_input.mouse_down.fill(false);
}

int KeyHit(int vk) {
  if (!ValidKey(vk)) return 0;
  const int hits = g_input.key_hits[vk];
  // Reading resets the count, so a second call returns 0 until the next press.
  g_input.key_hits[vk] = 0;
  return hits;
}

int KeyDown(int vk) { return ValidKey(vk) && g_input.key_down[vk] ? 1 : 0; }

void SetPendingInputHook(PendingInputHook hook) { g_pending_input = hook; }

void FlushKeys() {
  // Called before the clears below, so nothing it records through the On* calls outlives this
  // flush.
  if (g_pending_input != nullptr) g_pending_input();
  g_input.key_hits.fill(0);
  g_input.key_down.fill(false);
  g_input.chars.clear();
}

int GetChar() {
  // A result of 0 means empty, since OnChar never queues a value of 0 or below.
  if (g_input.chars.empty()) return 0;
  const int ch = g_input.chars.front();
  g_input.chars.pop_front();
  return ch;
}

int MouseX() { return g_input.mouse_x; }
int MouseY() { return g_input.mouse_y; }

int MouseHit(int button) {
  if (!ValidButton(button)) return 0;
  const int hits = g_input.mouse_hits[button];
  g_input.mouse_hits[button] = 0;
  return hits;
}

int MouseDown(int button) { return ValidButton(button) && g_input.mouse_down[button] ? 1 : 0; }

float JoyX(int port) { return port == 0 && g_input.joy_present ? g_input.joy_x : 0.0f; }
float JoyY(int port) { return port == 0 && g_input.joy_present ? g_input.joy_y : 0.0f; }

int JoyDown(int button, int port) {
  // Buttons map to the 32 bits of joy_buttons; the range check keeps the shift defined.
  if (port != 0 || !g_input.joy_present || button < 0 || button > 31) return 0;
  return (g_input.joy_buttons >> button) & 1u ? 1 : 0;
}

int JoyCount() { return g_input.joy_present ? 1 : 0; }

}  // namespace platform
