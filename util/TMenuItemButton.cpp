/*
 * Factories for the image button: one places it at a given centre, the other centres it across the
 * screen.
 */
#include "util/TMenuItemButton.h"

std::shared_ptr<TMenuItemButton> TMenuItemButton::Create(platform::TImage i, float x, float y,
                                                         uint8_t v) {
  auto b = std::make_shared<TMenuItemButton>();
  b->InitialiseMenuItemImage(std::move(i), x, y, v);
  return b;
}

std::shared_ptr<TMenuItemButton> TMenuItemButton::CreateCentered(platform::TImage i, float y,
                                                                 uint8_t v, uint16_t w) {
  // w / 2 is taken in whole pixels before the float conversion, so a screen 1023 wide gives 511.
  return Create(std::move(i), static_cast<float>(w / 2), y, v);
}
