// The image button of every menu screen (play, back, save...).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/types.h"
#include "util/TMenuItemImage.h"

class TMenuItemButton : public TMenuItemImage {
 public:
  static std::shared_ptr<TMenuItemButton> Create(platform::TImage i, float x, float y, uint8_t v);
  // Centred on a screen w pixels wide (x = w / 2, whole pixels).
  static std::shared_ptr<TMenuItemButton> CreateCentered(platform::TImage i, float y, uint8_t v,
                                                         uint16_t w);
};
