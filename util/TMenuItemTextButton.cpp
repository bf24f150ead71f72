/*
 * Builds a text button centred across the screen.
 */
#include "util/TMenuItemTextButton.h"

std::shared_ptr<TMenuItemTextButton> TMenuItemTextButton::CreateCentered(const std::string& s,
                                                                         float y, int v, int w,
                                                                         float sc, float thm) {
  auto b = std::make_shared<TMenuItemTextButton>();
  b->InitialiseMenuItemText(s, 0.0f, y, v, sc, thm);
  // Set after initialising, which placed it at 0; a screen 1023 wide gives 511.
  b->x = static_cast<float>(w / 2);
  return b;
}
