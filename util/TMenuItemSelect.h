// The value chooser: one row centred on the screen of caption, left arrow,
// current value and right arrow, all four touching. Values are pictures; the
// left and right buttons or clicks on the arrows step through them. The
// chooser owns its three buttons; the menu sees only the chooser.
#pragma once

#include <memory>
#include <vector>

#include "platform/types.h"
#include "util/TMenuItemButton.h"
#include "util/TMenuItemImage.h"
#include "util/TSoundManager.h"

class TMenuItemSelect : public TMenuItemImage {
 public:
  // Shows the current value's picture.
  std::shared_ptr<TMenuItemButton> detail;
  std::shared_ptr<TMenuItemButton> leftbutton;
  std::shared_ptr<TMenuItemButton> rightbutton;
  std::vector<platform::TImage> values;
  // Index of the current choice into values: the result the screens read.
  int selecteditem = 0;
  // Non-zero: stepping past either end continues at the other.
  int wrap = 1;
  // Of the whole row.
  int width = 0;
  std::shared_ptr<TSoundManager> soundmanager;

  // The caption img, the arrows l and r, laid out on a screen w wide with the
  // value i shown first (kept inside values). The chooser's event is EVENT_OK.
  static std::shared_ptr<TMenuItemSelect> CreateCentered(platform::TImage img, platform::TImage l,
                                                         platform::TImage r, float y,
                                                         std::vector<platform::TImage> v, int w,
                                                         int i, int wr,
                                                         std::shared_ptr<TSoundManager> sm);

  int getWidth() override;
  // Highlights the chooser (and steps on an arrow) but never activates it.
  int MouseOver(int nx, int ny, std::vector<uint8_t>& keystate) override;
  void setSelected(int s) override;
  void Update(std::vector<uint8_t>& keystate) override;
  void Render() override;
  // Lays out the row once: its width and the three buttons' centres.
  void SetDetails(platform::TImage leftimage, platform::TImage rightimage, int screenwidth);

 private:
  void StepDown();
  void StepUp();
  // Null when there is no value to show.
  platform::TImage CurrentValue() const;
};
