/*
 * Defines the base item's setters, do-nothing defaults for the other virtual methods, and the
 * hover test that every widget shares.
 */
#include "util/TMenuItem.h"

#include "util/TGameStateMenu.h"

void TMenuItem::InitialiseMenuItem(float nx, float ny, int v) {
  x = nx;
  y = ny;
  value = v;
}

int TMenuItem::getWidth() { return 0; }

int TMenuItem::MouseOver(int /*nx*/, int /*ny*/, std::vector<uint8_t>& /*keystate*/) { return 0; }

void TMenuItem::setSelected(int s) { selected = s; }

void TMenuItem::Update(std::vector<uint8_t>& /*keystate*/) {}

void TMenuItem::Render() {}

int TMenuItem::HoverRule(int hw, int hh, int nx, int ny, const std::vector<uint8_t>& keystate) {
  int result = 0;
  const float fx = static_cast<float>(nx);
  const float fy = static_cast<float>(ny);
  const float fw = static_cast<float>(hw);
  const float fh = static_cast<float>(hh);
  // The comparisons are strict, so a mouse exactly on the box's edge is outside.
  if (x - fw < fx && fx < x + fw && y - fh < fy && fy < y + fh) {
    // Example: a mouse that moved in x but not in y fails this test, so a held first mouse button
    // on that frame yields MOUSE_DOWN.
    if (fx != mouse_x && fy != mouse_y) {
      result = MOUSE_OVER;
    } else if (keystate[TGameStateMenu::KEYSTATE_MOUSE_1] > 0) {
      result = MOUSE_DOWN;
    }
  }
  mouse_x = fx;
  mouse_y = fy;
  return result;
}
