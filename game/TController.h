// The logical buttons filled from the keyboard and joystick 0 each frame.
#pragma once

#include <cstdint>
#include <memory>

#include "util/TInput.h"

class TController : public TInput {
 public:
  // Stick direction last reported with repeat off: -1 up, 1 down, -2 left,
  // 2 right, 0 centred (re-armed).
  int joy = 0;

  static std::shared_ptr<TController> Create(uint8_t u, uint8_t d, uint8_t l, uint8_t r,
                                             uint8_t a, uint8_t b, uint8_t c);
  void Poll() override;
};
