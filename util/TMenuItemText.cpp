/*
 * Implements the text item: its width and height come from the game font at the item's scale, and
 * it draws centred on its position at alpha 0.9 unless highlighted.
 */
#include "util/TMenuItemText.h"

#include "game/TGameFont.h"

void TMenuItemText::InitialiseMenuItemText(const std::string& s, float nx, float ny, int v,
                                           float sc, float thm) {
  text = s;
  InitialiseMenuItem(nx, ny, v);
  scale = sc;
  TextHeightModifier = thm;
}

int TMenuItemText::getWidth() { return TGameFont::Width(text, scale); }

int TMenuItemText::getHeight() {
  const float h = static_cast<float>(TGameFont::Height(text, scale)) * TextHeightModifier;
  // The result is truncated: a font height of 21 with a modifier of 0.75 gives 15.
  return static_cast<int>(h);
}

int TMenuItemText::MouseOver(int nx, int ny, std::vector<uint8_t>& keystate) {
  // Both sizes dispatched: a text entry is hovered over its framed box.
  return HoverRule(getWidth() / 2, getHeight() / 2, nx, ny, keystate);
}

void TMenuItemText::Render() {
  const float alpha = selected != 0 ? 1.0f : 0.9f;
  TGameFont::WriteText(text, static_cast<int>(x), static_cast<int>(y), scale, 0.0f, 1, alpha);
}
