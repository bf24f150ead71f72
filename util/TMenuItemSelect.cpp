/*
 * Implements the value chooser. CreateCentered stores the values, keeps the start index inside
 * them and then lays out the row, creating and keeping the three buttons. Keys step the index in
 * Update and arrow clicks step it in MouseOver. Both play the select sound when the index changes
 * and refresh the value button's picture. Render shows only the arrows that can still step.
 */
#include "util/TMenuItemSelect.h"

#include <algorithm>

#include "platform/graphics.h"
#include "util/TGameState.h"
#include "util/TGameStateMenu.h"

std::shared_ptr<TMenuItemSelect> TMenuItemSelect::CreateCentered(
    platform::TImage img, platform::TImage l, platform::TImage r, float y,
    std::vector<platform::TImage> v, int w, int i, int wr, std::shared_ptr<TSoundManager> sm) {
  auto s = std::make_shared<TMenuItemSelect>();
  s->InitialiseMenuItemImage(std::move(img), 0.0f, y, TGameState::EVENT_OK);
  s->values = std::move(v);
  // A start index outside the values would show and step from a value that
  // does not exist.
  const int lastindex = static_cast<int>(s->values.size()) - 1;
  // Example: with 5 values, i 7 gives 4 and i -2 gives 0; with no values the index is 0 and there
  // is no current value.
  s->selecteditem = std::clamp(i, 0, std::max(lastindex, 0));
  s->wrap = wr;
  s->soundmanager = std::move(sm);
  // This must come after the values and index are set, because the layout measures the values and
  // shows the current one.
  s->SetDetails(std::move(l), std::move(r), w);
  return s;
}

void TMenuItemSelect::SetDetails(platform::TImage leftimage, platform::TImage rightimage,
                                 int screenwidth) {
  int vw = 0;
  for (const auto& v : values) vw = std::max(vw, platform::ImageWidth(v));
  const int cw = platform::ImageWidth(label);
  const int lw = platform::ImageWidth(leftimage);
  const int rw = platform::ImageWidth(rightimage);
  width = cw + lw + vw + rw;
  // Example: a screen 800 wide, a caption 100 wide, arrows 20 wide each and a widest value of 60
  // give width 200 and a caption centre at 350. The buttons then sit at 410, 450 and 490, so the
  // row spans 300 to 500.
  x = static_cast<float>(screenwidth / 2 - width / 2 + cw / 2);

  // Float sums of whole-pixel halves.
  leftbutton = TMenuItemButton::Create(std::move(leftimage),
                                       x + static_cast<float>(cw / 2) + static_cast<float>(lw / 2),
                                       y, 0);
  // The value slot is as wide as the widest value; narrower ones sit centred.
  detail = TMenuItemButton::Create(
      CurrentValue(), leftbutton->x + static_cast<float>(lw / 2) + static_cast<float>(vw / 2), y,
      0);
  rightbutton = TMenuItemButton::Create(
      std::move(rightimage), detail->x + static_cast<float>(vw / 2) + static_cast<float>(rw / 2),
      y, 0);
}

platform::TImage TMenuItemSelect::CurrentValue() const {
  if (selecteditem < 0 || selecteditem >= static_cast<int>(values.size())) return nullptr;
  return values[selecteditem];
}

void TMenuItemSelect::StepDown() {
  if (values.empty()) return;
  // At the first value, wrap jumps to the last one; without wrap the index stays put.
  if (selecteditem > 0) {
    selecteditem = selecteditem - 1;
  } else if (wrap != 0) {
    selecteditem = static_cast<int>(values.size()) - 1;
  }
}

void TMenuItemSelect::StepUp() {
  if (values.empty()) return;
  if (selecteditem < static_cast<int>(values.size()) - 1) {
    selecteditem = selecteditem + 1;
  } else if (wrap != 0) {
    selecteditem = 0;
  }
}

int TMenuItemSelect::getWidth() { return width; }

int TMenuItemSelect::MouseOver(int nx, int ny, std::vector<uint8_t>& keystate) {
  // Each part keeps its own remembered mouse position, moved on only when
  // that part is asked.
  if (TMenuItemImage::MouseOver(nx, ny, keystate) != 0 ||
      detail->MouseOver(nx, ny, keystate) != 0) {
    // Hovering the caption or the value lights neither arrow, and the arrows are then not asked.
    leftbutton->selected = 0;
    rightbutton->selected = 0;
    return MOUSE_OVER;
  }

  int result = 0;
  const int last = selecteditem;
  // A hidden arrow is still tested.
  const int ml = leftbutton->MouseOver(nx, ny, keystate);
  if (ml == MOUSE_OVER || ml == MOUSE_DOWN) {
    leftbutton->selected = 1;
    rightbutton->selected = 0;
    result = MOUSE_OVER;
    // The left button key, held with the mouse on this arrow, steps down; so does a click on the
    // arrow.
    if (keystate[TGameStateMenu::KEYSTATE_LEFT] != 0 || ml == MOUSE_DOWN) StepDown();
  } else {
    // The right arrow is asked only when the left one is not hovered.
    const int mr = rightbutton->MouseOver(nx, ny, keystate);
    if (mr == MOUSE_OVER || mr == MOUSE_DOWN) {
      rightbutton->selected = 1;
      leftbutton->selected = 0;
      result = MOUSE_OVER;
      if (keystate[TGameStateMenu::KEYSTATE_RIGHT] != 0 || mr == MOUSE_DOWN) StepUp();
    }
  }
  // At an end without wrap nothing changes, so no sound plays.
  if (selecteditem != last) soundmanager->PlayMenuSelect();
  detail->label = CurrentValue();
  return result;
}

void TMenuItemSelect::setSelected(int s) {
  selected = s;
  detail->selected = s;
  // While highlighted, the lit arrow is MouseOver's to decide.
  if (s == 0) {
    leftbutton->selected = 0;
    rightbutton->selected = 0;
  }
}

void TMenuItemSelect::Update(std::vector<uint8_t>& keystate) {
  if (selected == 0) return;
  const int last = selecteditem;
  // Left wins when both are set in one frame.
  if (keystate[TGameStateMenu::KEYSTATE_LEFT] != 0) {
    StepDown();
  } else if (keystate[TGameStateMenu::KEYSTATE_RIGHT] != 0) {
    StepUp();
  }
  if (selecteditem != last) soundmanager->PlayMenuSelect();
  detail->label = CurrentValue();
}

void TMenuItemSelect::Render() {
  TMenuItemImage::Render();
  // Without values the slot has nothing to show.
  if (detail->label != nullptr) detail->Render();
  // Example: 3 values at index 2 without wrap hide the right arrow; with wrap, both arrows always
  // show.
  if (wrap != 0 || selecteditem > 0) leftbutton->Render();
  if (wrap != 0 || selecteditem < static_cast<int>(values.size()) - 1) rightbutton->Render();
}
