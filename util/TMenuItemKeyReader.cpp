/*
 * Implements the key-binding row. CreateCentered lays out the caption and the row, and the first
 * reader builds the shared table of key codes and names. Waiting starts on a click (MouseOver) or
 * on Enter while highlighted (Update), and both flush pending key hits. While waiting, each Update
 * first takes back a menu key the menu's input has claimed, otherwise asks GetKey, and binds the
 * first positive code. Render shows the caption and either "press a key" or the bound key's name.
 */
#include "util/TMenuItemKeyReader.h"

#include <utility>

#include "game/TGameFont.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "util/TGameStateMenu.h"

std::shared_ptr<TMenuItemKeyReader> TMenuItemKeyReader::CreateCentered(
    platform::TImage i, float y, uint8_t v, uint16_t w, uint16_t g, float s, uint16_t k,
    std::shared_ptr<TInput> c) {
  auto r = std::make_shared<TMenuItemKeyReader>();
  // Example: g 40 and a caption 200 wide give a centre at 140, so the caption starts at the gap.
  const int cx = g + platform::ImageWidth(i) / 2;
  r->InitialiseMenuItemImage(std::move(i), static_cast<float>(cx), y, v);
  r->InitialiseKeyLabel();
  r->controls = std::move(c);
  r->gap = g;
  r->key = k;
  r->scale = s;
  r->screenwidth = w;
  // Example: w 800 and g 40 give a row 720 wide.
  r->width = static_cast<uint16_t>(w - 2 * g);
  return r;
}

void TMenuItemKeyReader::InitialiseKeyLabel() {
  // Only the first call builds the table; later readers share it.
  if (KeyLabels != nullptr) return;
  auto labels = std::make_shared<platform::TMap<std::string>>();
  const auto add = [&labels](int code, const std::string& name) {
    labels->insert_or_assign(std::to_string(code), name);
  };
  add(8, "Backspace");
  add(9, "Tab");
  add(12, "Clear");
  add(13, "Enter");
  add(32, "Space");
  add(33, "Page Up");
  add(34, "Page Down");
  add(35, "End");
  add(36, "Home");
  add(37, "Left Arrow");
  add(38, "up Arrow");
  add(39, "Right Arrow");
  add(40, "Down Arrow");
  add(41, "Select");
  add(42, "Print");
  add(43, "Execute");
  add(44, "Screen");
  add(45, "Insert");
  add(46, "Delete");
  // Codes 48 to 57 are named "0" to "9", and the next line names 65 to 90 as "A" to "Z".
  for (int d = 0; d <= 9; ++d) add(48 + d, std::to_string(d));
  for (int l = 0; l < 26; ++l) add(65 + l, std::string(1, static_cast<char>('A' + l)));
  add(91, "Left Sys");
  add(92, "Right Sys");
  for (int d = 0; d <= 9; ++d) add(96 + d, "Numpad " + std::to_string(d));
  add(106, "Numpad *");
  add(107, "Numpad +");
  add(109, "Numpad -");
  add(110, "Numpad .");
  add(111, "Numpad /");
  for (int f = 1; f <= 12; ++f) add(111 + f, "F" + std::to_string(f));
  add(160, "Left Shift");
  add(161, "Right Shift");
  add(162, "Left Control");
  add(163, "Right Control");
  add(164, "Left Alt");
  add(165, "Right Alt");
  add(192, "Tilde");
  add(189, "Minus");
  add(187, "Equals");
  add(219, "Open Bracket");
  add(221, "Close Bracket");
  add(226, "Backslash");
  add(186, "Semi-colon");
  add(222, "Quote");
  add(188, "Comma");
  add(190, "Period");
  add(191, "Slash");
  KeyLabels = std::move(labels);
}

int TMenuItemKeyReader::getWidth() { return width; }

int TMenuItemKeyReader::MouseOver(int nx, int ny, std::vector<uint8_t>& keystate) {
  // The whole row width on each side of the caption's centre: the box covers
  // the row and more.
  const int m = HoverRule(width, platform::ImageHeight(label) / 2, nx, ny, keystate);
  if (m == MOUSE_DOWN) {
    // Flushing here means GetKey sees only keys hit after the wait began.
    read = 1;
    platform::FlushKeys();
  }
  return m;
}

void TMenuItemKeyReader::Update(std::vector<uint8_t>& keystate) {
  if (selected == 0) return;
  if (read != 0) {
    // The menu's input has already consumed the presses of its own keys:
    // take those back through their buttons, and clear the entries so the
    // menu does not act on them in this frame too.
    // The first entry set wins.
    static constexpr std::pair<int, uint8_t TInput::*> kMenuKeys[] = {
        {TGameStateMenu::KEYSTATE_ENTER, &TInput::defined_A},
        {TGameStateMenu::KEYSTATE_UP, &TInput::defined_up},
        {TGameStateMenu::KEYSTATE_DOWN, &TInput::defined_down},
        {TGameStateMenu::KEYSTATE_LEFT, &TInput::defined_left},
        {TGameStateMenu::KEYSTATE_RIGHT, &TInput::defined_right},
    };
    int k = -1;
    for (const auto& [entry, bound] : kMenuKeys) {
      if (keystate[entry] != 0) {
        // Reads the field that bound points to, so Enter gives the code bound to button A;
        // controls must be set by this point.
        k = (*controls).*bound;
        keystate[entry] = 0;
        break;
      }
    }
    // A reclaimed button bound to code 0 leaves k at 0, so GetKey is not asked and the wait goes
    // on.
    if (k < 0) k = GetKey();
    // Zero means nothing usable was hit, and the reader keeps waiting into the next frame.
    if (k > 0) {
      key = static_cast<uint16_t>(k);
      read = 0;
    }
  } else if (keystate[TGameStateMenu::KEYSTATE_ENTER] != 0) {
    // The entry stays set: the menu also answers this Enter.
    read = 1;
    platform::FlushKeys();
  }
}

uint16_t TMenuItemKeyReader::GetKey() {
  if (KeyLabels == nullptr) return 0;
  for (const auto& entry : *KeyLabels) {
    const int code = platform::ParseInt(entry.first);
    // Returns at the first named key hit, so later keys are not asked on this call.
    if (platform::KeyHit(code) != 0) return static_cast<uint16_t>(code);
  }
  return 0;
}

std::string TMenuItemKeyReader::getKeyLabel() {
  if (KeyLabels == nullptr) return "";
  const auto it = KeyLabels->find(std::to_string(key));
  if (it == KeyLabels->end()) return "";
  // Example: key 13 shows as "enter".
  return platform::Lower(it->second);
}

void TMenuItemKeyReader::Render() {
  TMenuItemImage::Render();
  const std::string s = read != 0 ? "press a key" : getKeyLabel();
  // The name's centre is half its width left of the row's right end. With w 800, g 40 and a name
  // 60 wide, it sits at 730.
  const int tx = screenwidth - gap - TGameFont::Width(s, scale) / 2;
  TGameFont::WriteText(s, tx, static_cast<int>(y), scale, 0.0f, 1, 1.0f);
}
