// What the menu tests share: the key codes they press, a sound manager that
// counts the menu sounds instead of playing them, blank images of a given
// size, and a fixture with an 800 x 600 screen, arrow-key controls, the
// pointer and cursor images registered, and a menu driven a frame at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/TController.h"
#include "game/TGameFont.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/text.h"
#include "util/TGameStateMenu.h"
#include "util/TMenuItem.h"
#include "util/TPlayArea.h"
#include "util/TResources.h"
#include "util/TSoundManager.h"
#include "support/test_screen.h"

inline constexpr int VK_BACKSPACE = 8;
inline constexpr int VK_ENTER = 13;
inline constexpr int VK_SHIFT = 16;
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_SPACE = 32;
inline constexpr int VK_LEFT = 37;
inline constexpr int VK_UP = 38;
inline constexpr int VK_RIGHT = 39;
inline constexpr int VK_DOWN = 40;
inline constexpr int VK_NUMPAD1 = 97;
inline constexpr int VK_MINUS = 189;

struct CountingSounds : TSoundManager {
  int select = 0;
  int click = 0;
  int type = 0;
  void PlayMenuSelect() override { ++select; }
  void PlayMenuClick() override { ++click; }
  void PlayMenuType() override { ++type; }
};

inline platform::TImage MakeImage(int w, int h) {
  return platform::LoadImage(platform::CreatePixmap(w, h), -1);
}

class MenuFixture : public ::testing::Test {
 protected:
  // with_font: the items under test draw text, so the game font is loaded.
  // The cursor's size matters to the tests that look where it is drawn.
  explicit MenuFixture(bool with_font = false, int cursor_w = 16, int cursor_h = 16)
      : with_font_(with_font), cursor_w_(cursor_w), cursor_h_(cursor_h) {}

  void SetUp() override {
    area = OpenTestScreen();
    if (with_font_) TGameFont::Initialise(GLORBOIDZ_FONT_FILE, 128);
    controls = TController::Create(VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_ENTER, 0, 0);
    registry = TResources::Create();
    pointer = MakeImage(102, 40);
    cursor = MakeImage(cursor_w_, cursor_h_);
    registry->resources.insert_or_assign("incbin::images/pointer.png", TResources::Entry(pointer));
    registry->resources.insert_or_assign("incbin::images/cursor.png", TResources::Entry(cursor));
    sounds = std::make_shared<CountingSounds>();
  }

  std::shared_ptr<TGameStateMenu> MenuWith(std::vector<std::shared_ptr<TMenuItem>> items) {
    auto menu = std::make_shared<TGameStateMenu>();
    menu->InitialiseGameStateMenu(3, controls, area, registry, sounds);
    for (auto& i : items) menu->AddMenuItem(i);
    return menu;
  }

  // One frame as the loop runs it: the input is polled before the update.
  int Step(TGameStateMenu& menu) {
    controls->Poll();
    return menu.Update();
  }

  std::shared_ptr<TPlayArea> area;
  std::shared_ptr<TController> controls;
  std::shared_ptr<TResources> registry;
  std::shared_ptr<CountingSounds> sounds;
  platform::TImage pointer, cursor;

 private:
  bool with_font_;
  int cursor_w_, cursor_h_;
};
