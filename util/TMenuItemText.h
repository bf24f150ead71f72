// A menu item that shows one line of shadowed text in the game font, centred
// on its position; the text's measured size is its hover box.
#pragma once

#include <string>
#include <vector>

#include "util/TMenuItem.h"

class TMenuItemText : public TMenuItem {
 public:
  std::string text;
  float scale = 0;
  // Applied to the font's line height to give the item's height.
  float TextHeightModifier = 0;

  int getWidth() override;
  int MouseOver(int nx, int ny, std::vector<uint8_t>& keystate) override;
  void Render() override;
  void InitialiseMenuItemText(const std::string& s, float nx, float ny, int v, float sc,
                              float thm);
  virtual int getHeight();
};
