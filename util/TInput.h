// Seven logical buttons (up, down, left, right, A, B, C): the key bound to
// each, this frame's state of each, and the repeat switch. Poll fills the
// flags once per frame; the base has nothing to poll.
#pragma once

#include <cstdint>

class TInput {
 public:
  static constexpr float JOY_TOLERANCE = 0.5f;

  virtual ~TInput() = default;

  // Non-zero: held keys and a deflected stick report every frame; 0: only
  // new presses, and a stick direction once until it is centred again.
  int inRepeat = 1;
  uint8_t defined_up = 0;
  uint8_t defined_down = 0;
  uint8_t defined_left = 0;
  uint8_t defined_right = 0;
  uint8_t defined_A = 0;
  uint8_t defined_B = 0;
  uint8_t defined_C = 0;
  uint8_t button_up = 0;
  uint8_t button_down = 0;
  uint8_t button_left = 0;
  uint8_t button_right = 0;
  uint8_t button_A = 0;
  uint8_t button_B = 0;
  uint8_t button_C = 0;

  void InitialiseInput(uint8_t u, uint8_t d, uint8_t l, uint8_t r, uint8_t a, uint8_t b,
                       uint8_t c);
  // Takes effect at the next Poll.
  void setRepeat(int r) { inRepeat = r; }
  virtual void Poll() {}
  int isUp() const { return button_up; }
  int isDown() const { return button_down; }
  int isLeft() const { return button_left; }
  int isRight() const { return button_right; }
  int isButtonA() const { return button_A; }
};
