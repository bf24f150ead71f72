// A menu item whose look is one picture, drawn about the item's centre; the
// picture's own size is its hover box.
#pragma once

#include <vector>

#include "platform/types.h"
#include "util/TMenuItem.h"

class TMenuItemImage : public TMenuItem {
 public:
  platform::TImage label;

  int getWidth() override;
  int MouseOver(int nx, int ny, std::vector<uint8_t>& keystate) override;
  void Update(std::vector<uint8_t>& keystate) override;
  // Full alpha while highlighted, 0.9 otherwise.
  void Render() override;
  // May be called again on a live item to give it another picture, place and
  // value.
  void InitialiseMenuItemImage(platform::TImage i, float nx, float ny, int v);
};
