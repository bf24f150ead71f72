// More for the tests of whole menu screens, over the shared menu-screen
// fixture: a layout table of every item kind in keyboard order, activation by
// the keyboard, the profile folder, and finders for the game font's texts and
// the menu stars among what a screen drew.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "support/menu_screen_fixture.h"
#include "util/TGameStateMenu.h"
#include "util/TMenuItemButton.h"
#include "util/TMenuItemSelect.h"
#include "util/TMenuItemTextButton.h"
#include "util/TMenuItemTextInput.h"

class ScreenFixture : public MenuScreenFixture {
 protected:
  // One row of a screen's layout table, in keyboard order. what: the picture
  // of a button or the caption of a chooser (under images/), the text of a
  // text item.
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
      SCOPED_TRACE("item " + std::to_string(i + 1) + " " + rows[i].what);
      const auto& item = menu.options[i];
      const Row& row = rows[i];
      EXPECT_EQ(item->y, row.y);
      EXPECT_EQ(item->value, row.value);
      if (row.kind == BUTTON) {
        auto b = std::dynamic_pointer_cast<TMenuItemButton>(item);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(b->label, nullptr);
        EXPECT_EQ(b->label, Image(row.what + ".png"));
        EXPECT_EQ(b->x, 400.0f);
      } else if (row.kind == CHOOSER) {
        auto c = std::dynamic_pointer_cast<TMenuItemSelect>(item);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->label, Image(row.what + ".png"));
        EXPECT_EQ(c->leftbutton->label, Image("menu_select_left.png"));
        EXPECT_EQ(c->rightbutton->label, Image("menu_select_right.png"));
      } else {
        auto t = std::dynamic_pointer_cast<TMenuItemText>(item);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, row.what);
        EXPECT_EQ(t->x, 400.0f);
        EXPECT_EQ(t->scale, 0.5f);
        EXPECT_EQ(t->TextHeightModifier, 0.9f);
        auto input = std::dynamic_pointer_cast<TMenuItemTextInput>(item);
        EXPECT_EQ(input != nullptr, row.kind == TEXT_INPUT);
        if (input != nullptr) {
          EXPECT_EQ(input->LineWidth, 4);
        }
      }
    }
  }

  // The event of item i when the keyboard highlights it and presses Enter.
  int ActivateByKeys(TGameStateMenu& menu, int i) {
    for (int k = 0; k < i; ++k) EXPECT_EQ(Tap(menu, VK_DOWN), TGameState::EVENT_OK);
    return Tap(menu, VK_ENTER);
  }

  // The profile folder as the game builds it.
  std::string ProfileDir() const { return Path("VennixGames/Glorboidz/"); }

  static const platform::headless::DrawCall* FirstDrawOf(const platform::TImage& image) {
    for (const auto& c : platform::headless::Draws()) {
      if (c.kind == platform::headless::DrawCall::IMAGE && c.image == image) return &c;
    }
    return nullptr;
  }
  // The white text of the game font, not its blue shadow.
  static const platform::headless::DrawCall* TextDraw(const std::string& text) {
    for (const auto& c : platform::headless::Draws()) {
      if (c.kind == platform::headless::DrawCall::TEXT && c.text == text && c.green == 255)
        return &c;
    }
    return nullptr;
  }
  bool IsStar(const platform::TImage& image) const {
    for (int i = 1; i <= 8; ++i) {
      if (image != nullptr && image == Image("star" + std::to_string(i) + ".png")) return true;
    }
    return false;
  }
};
