// What the tests of whole menu screens share: an 800 x 600 headless screen,
// a temporary home for profiles, the game font, the menu bindings (cursor
// keys and Enter), a registry holding every embedded picture, a sound manager
// that counts the menu sounds, and helpers to drive a screen a frame at a
// time and to find what it drew.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/TController.h"
#include "game/TGameFont.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "support/menu_fixture.h"
#include "support/temp_home.h"
#include "support/test_screen.h"
#include "util/TGameStateMenu.h"
#include "util/TMenuItemButton.h"
#include "util/TResources.h"

// One image button as a screen lays it out.
struct MenuItemRow {
  std::string image;  // the label picture, under images/
  float x, y;
  int value;
};

class MenuScreenFixture : public TempHomeTest {
 protected:
  MenuScreenFixture() : TempHomeTest("glorboidz-menus-") {}

  void SetUp() override {
    TempHomeTest::SetUp();
    area = OpenTestScreen();
    TGameFont::Initialise(GLORBOIDZ_FONT_FILE, 128);
    controls = TController::Create(VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_ENTER, 0, 0);
    registry = TResources::Create();
    for (const std::string& name : platform::IncbinNames()) {
      if (name.rfind("images/", 0) == 0) registry->AddImage(platform::INCBIN_PREFIX + name);
    }
    ASSERT_TRUE(registry->GetImage("incbin::images/pointer.png")) << "the build embedded no images";
    sounds = std::make_shared<CountingSounds>();
  }

  platform::TImage Image(const std::string& name) const {
    return registry->GetImage("incbin::images/" + name);
  }

  // One frame's update as the loop runs it: the input is polled first.
  static int Step(TGameState& s, TInput& input) {
    input.Poll();
    return s.Update();
  }
  int Step(TGameState& s) { return Step(s, *controls); }

  // Taps the key, then runs one frame.
  int Tap(TGameState& s, int vk) {
    platform::headless::KeyTap(vk);
    return Step(s);
  }

  // Draws the state alone into a fresh frame; the calls are in Draws().
  static const std::vector<platform::headless::DrawCall>& Drawn(TGameState& s) {
    platform::Flip();
    s.Render();
    return platform::headless::Draws();
  }

  static int CountDraws(const platform::TImage& image) {
    const auto& d = platform::headless::Draws();
    return static_cast<int>(
        std::count_if(d.begin(), d.end(), [&](const auto& c) { return c.image == image; }));
  }

  void ExpectButtons(const TGameStateMenu& menu, const std::vector<MenuItemRow>& rows) const {
    ASSERT_EQ(menu.options.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE("item " + std::to_string(i) + " " + rows[i].image);
      auto b = std::dynamic_pointer_cast<TMenuItemButton>(menu.options[i]);
      ASSERT_TRUE(b);
      EXPECT_EQ(b->label, Image(rows[i].image));
      EXPECT_TRUE(b->label);
      EXPECT_FLOAT_EQ(b->x, rows[i].x);
      EXPECT_FLOAT_EQ(b->y, rows[i].y);
      EXPECT_EQ(b->value, rows[i].value);
    }
  }

  std::shared_ptr<TPlayArea> area;
  std::shared_ptr<TController> controls;
  std::shared_ptr<TResources> registry;
  std::shared_ptr<CountingSounds> sounds;
};
