// For the tests of whole menu screens: the menu fixture with the game font,
// a registry holding every embedded picture under its "incbin::" name (the
// layouts depend on the real sizes), and a fresh home folder per test, so the
// profile folder starts empty.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "support/menu_fixture.h"
#include "support/temp_home.h"
#include "util/TMenuItemButton.h"
#include "util/TMenuItemSelect.h"
#include "util/TMenuItemTextButton.h"
#include "util/TMenuItemTextInput.h"

class ScreenFixture : public MenuFixture {
 protected:
  explicit ScreenFixture(std::string prefix) : MenuFixture(true), prefix_(std::move(prefix)) {}

  void SetUp() override {
    MenuFixture::SetUp();
    for (const std::string& name : platform::IncbinNames()) {
      if (name.rfind("images/", 0) == 0) registry->AddImage(platform::INCBIN_PREFIX + name);
    }
    std::string pattern = "/tmp/" + prefix_ + "XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    ::setenv("HOME", home_.c_str(), 1);
    ::unsetenv("HOMEPATH");
  }
  void TearDown() override { std::filesystem::remove_all(home_); }

  platform::TImage Image(const std::string& name) const {
    return registry->GetImage("incbin::images/" + name + ".png");
  }

  // The profile folder as the game builds it.
  std::string ProfileDir() const { return home_ + "/VennixGames/Glorboidz/"; }

  // Taps the key, then runs one frame.
  int Tap(TGameStateMenu& menu, int vk) {
    platform::headless::KeyTap(vk);
    return Step(menu);
  }

  // Renders one frame of the screen on its own and keeps its draw calls.
  static void RenderAlone(TGameState& gs) {
    platform::Flip();
    gs.Render();
  }
  // Draw calls of the picture since the last Flip.
  static int DrawsOf(const platform::TImage& image) {
    const auto& d = platform::headless::Draws();
    return static_cast<int>(
        std::count_if(d.begin(), d.end(), [&](const auto& c) { return c.image == image; }));
  }
  static const platform::headless::DrawCall* FirstDrawOf(const platform::TImage& image) {
    for (const auto& c : platform::headless::Draws()) {
      if (c.kind == platform::headless::DrawCall::IMAGE && c.image == image) return &c;
    }
    return nullptr;
  }
  bool IsStar(const platform::TImage& image) const {
    for (int i = 1; i <= 8; ++i) {
      if (image != nullptr && image == Image("star" + std::to_string(i))) return true;
    }
    return false;
  }
  // The white text of the game font, not its blue shadow.
  static const platform::headless::DrawCall* TextDraw(const std::string& text) {
    for (const auto& c : platform::headless::Draws()) {
      if (c.kind == platform::headless::DrawCall::TEXT && c.text == text && c.green == 255) return &c;
    }
    return nullptr;
  }

  // One row of a screen's layout table, in keyboard order. what: the picture's
  // name for buttons and the caption of a chooser, the text of a text item.
  enum Kind { BUTTON, TEXT_BUTTON, TEXT_INPUT, CHOOSER };
  struct Row {
    Kind kind;
    std::string what;
    float y;
    int value;
  };

  void ExpectLayout(const TGameStateMenu& menu, const std::vector<Row>& rows) const {
    ASSERT_EQ(menu.options.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE("item " + std::to_string(i + 1));
      const auto& item = menu.options[i];
      const Row& row = rows[i];
      EXPECT_EQ(item->y, row.y);
      EXPECT_EQ(item->value, row.value);
      switch (row.kind) {
        case BUTTON: {
          auto b = std::dynamic_pointer_cast<TMenuItemButton>(item);
          ASSERT_NE(b, nullptr);
          EXPECT_EQ(b->label, Image(row.what));
          EXPECT_EQ(b->x, 400.0f);
          break;
        }
        case TEXT_BUTTON: {
          auto t = std::dynamic_pointer_cast<TMenuItemTextButton>(item);
          ASSERT_NE(t, nullptr);
          EXPECT_EQ(t->text, row.what);
          EXPECT_EQ(t->x, 400.0f);
          EXPECT_EQ(t->scale, 0.5f);
          EXPECT_EQ(t->TextHeightModifier, 0.9f);
          break;
        }
        case TEXT_INPUT: {
          auto t = std::dynamic_pointer_cast<TMenuItemTextInput>(item);
          ASSERT_NE(t, nullptr);
          EXPECT_EQ(t->text, row.what);
          EXPECT_EQ(t->x, 400.0f);
          EXPECT_EQ(t->scale, 0.5f);
          EXPECT_EQ(t->TextHeightModifier, 0.9f);
          EXPECT_EQ(t->LineWidth, 4);
          break;
        }
        case CHOOSER: {
          auto c = std::dynamic_pointer_cast<TMenuItemSelect>(item);
          ASSERT_NE(c, nullptr);
          EXPECT_EQ(c->label, Image(row.what));
          EXPECT_EQ(c->leftbutton->label, Image("menu_select_left"));
          EXPECT_EQ(c->rightbutton->label, Image("menu_select_right"));
          break;
        }
      }
    }
  }

  // The event of item i when the keyboard highlights it and presses Enter.
  int ActivateByKeys(TGameStateMenu& menu, int i) {
    for (int k = 0; k < i; ++k) EXPECT_EQ(Tap(menu, VK_DOWN), TGameState::EVENT_OK);
    return Tap(menu, VK_ENTER);
  }

  std::string home_;

 private:
  std::string prefix_;
};
