#include "game/TController.h"

#include "platform/input.h"

namespace {

// Code 0 is "no key" and never reports.
bool Held(uint8_t vk) { return vk != 0 && platform::KeyDown(vk) != 0; }
bool Hit(uint8_t vk) { return vk != 0 && platform::KeyHit(vk) != 0; }

}  // namespace

std::shared_ptr<TController> TController::Create(uint8_t u, uint8_t d, uint8_t l, uint8_t r,
                                                 uint8_t a, uint8_t b, uint8_t c) {
  auto t = std::make_shared<TController>();
  t->InitialiseInput(u, d, l, r, a, b, c);
  return t;
}

void TController::Poll() {
  button_up = 0;
  button_down = 0;
  button_left = 0;
  button_right = 0;
  button_A = 0;
  button_B = 0;
  button_C = 0;

  if (inRepeat != 0) {
    // The key first; the stick only when the key is not held.
    if (Held(defined_up) || platform::JoyY(0) < -JOY_TOLERANCE) button_up = 1;
    if (Held(defined_down) || platform::JoyY(0) > JOY_TOLERANCE) button_down = 1;
    if (Held(defined_left) || platform::JoyX(0) < -JOY_TOLERANCE) button_left = 1;
    if (Held(defined_right) || platform::JoyX(0) > JOY_TOLERANCE) button_right = 1;
    if (Held(defined_A) || platform::JoyDown(1, 0) != 0) button_A = 1;
    if (Held(defined_B) || platform::JoyDown(2, 0) != 0) button_B = 1;
    if (Held(defined_C) || platform::JoyDown(3, 0) != 0) button_C = 1;
    return;
  }

  // Press mode: each key hit is consumed here, every frame, whichever source
  // reports; a stick direction reports once until another one or the centre.
  if (Hit(defined_up) || (platform::JoyY(0) < -JOY_TOLERANCE && joy != -1)) {
    button_up = 1;
    joy = -1;
  }
  if (Hit(defined_down) || (platform::JoyY(0) > JOY_TOLERANCE && joy != 1)) {
    button_down = 1;
    joy = 1;
  }
  if (Hit(defined_left) || (platform::JoyX(0) < -JOY_TOLERANCE && joy != -2)) {
    button_left = 1;
    joy = -2;
  }
  if (Hit(defined_right) || (platform::JoyX(0) > JOY_TOLERANCE && joy != 2)) {
    button_right = 1;
    joy = 2;
  }
  const float x = platform::JoyX(0);
  const float y = platform::JoyY(0);
  if (x > -JOY_TOLERANCE && x < JOY_TOLERANCE && y > -JOY_TOLERANCE && y < JOY_TOLERANCE) joy = 0;
  if (Hit(defined_A) || platform::JoyDown(1, 0) != 0) button_A = 1;
  if (Hit(defined_B) || platform::JoyDown(2, 0) != 0) button_B = 1;
  if (Hit(defined_C) || platform::JoyDown(3, 0) != 0) button_C = 1;
}
