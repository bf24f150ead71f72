// The value chooser: the row's layout, stepping by keys and by the arrows,
// the four parts' own hover memories, hidden arrows, and the guards for an
// empty value list and a start index outside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/menu_fixture.h"
#include "util/TGameStateMenu.h"
#include "util/TMenuItemButton.h"
#include "util/TMenuItemSelect.h"

namespace hl = platform::headless;

namespace {

std::vector<platform::TImage> MakeValues(const std::vector<int>& widths, int h) {
  std::vector<platform::TImage> v;
  for (int w : widths) v.push_back(MakeImage(w, h));
  return v;
}

bool Drawn(const platform::TImage& image) {
  const auto& d = hl::Draws();
  return std::any_of(d.begin(), d.end(), [&](const auto& c) { return c.image == image; });
}

class SelectTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    caption = MakeImage(155, 114);
    left = MakeImage(110, 109);
    right = MakeImage(86, 109);
  }

  // The ship row: caption 155, arrows 110 and 86, values 250 wide, at y 300.
  std::shared_ptr<TMenuItemSelect> ShipRow(int count, int start, int wrap) {
    return TMenuItemSelect::CreateCentered(caption, left, right, 300.0f,
                                           MakeValues(std::vector<int>(count, 250), 220), 800,
                                           start, wrap, sounds);
  }

  platform::TImage caption, left, right;
};

TEST_F(SelectTest, RowIsLaidOutCentredWithTouchingParts) {
  struct Case {
    const char* name;
    int caption, left, right;
    std::vector<int> values;
    int width;
    float x, lx, dx, rx;
  };
  const Case cases[] = {
      {"ship row", 155, 110, 86, {250}, 601, 177, 309, 489, 657},
      {"music row", 233, 110, 86, {246}, 675, 179, 350, 528, 694},
      {"effects row", 142, 110, 86, {246}, 584, 179, 305, 483, 649},
      // The widest value sets the slot; a narrow current one does not move
      // the arrows.
      {"mixed widths", 155, 110, 86, {100, 250, 40}, 601, 177, 309, 489, 657},
      // Every half is truncated: 604 / 2, 155 / 2, 111 / 2, 251 / 2, 87 / 2.
      {"odd widths", 155, 111, 87, {251}, 604, 175, 307, 487, 655},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = TMenuItemSelect::CreateCentered(MakeImage(c.caption, 100), MakeImage(c.left, 109),
                                             MakeImage(c.right, 109), 200.0f,
                                             MakeValues(c.values, 105), 800, 0, 0, sounds);
    EXPECT_EQ(s->width, c.width);
    EXPECT_EQ(s->getWidth(), c.width);
    EXPECT_EQ(s->x, c.x);
    EXPECT_EQ(s->leftbutton->x, c.lx);
    EXPECT_EQ(s->detail->x, c.dx);
    EXPECT_EQ(s->rightbutton->x, c.rx);
    for (const auto& part : {s->leftbutton, s->detail, s->rightbutton}) {
      EXPECT_EQ(part->y, 200.0f);
      EXPECT_EQ(part->value, 0);
    }
    EXPECT_EQ(s->value, TGameState::EVENT_OK);
    EXPECT_EQ(s->detail->label, s->values[0]);
  }
}

TEST_F(SelectTest, SteppingTable) {
  struct Case {
    int wrap, count, start, key;
    int index, selects;
    bool left_shown, right_shown;  // after the step
  };
  const Case cases[] = {
      {1, 3, 0, VK_LEFT, 2, 1, true, true},   {1, 3, 1, VK_LEFT, 0, 1, true, true},
      {1, 3, 2, VK_LEFT, 1, 1, true, true},   {1, 3, 0, VK_RIGHT, 1, 1, true, true},
      {1, 3, 1, VK_RIGHT, 2, 1, true, true},  {1, 3, 2, VK_RIGHT, 0, 1, true, true},
      {1, 1, 0, VK_LEFT, 0, 0, true, true},   {1, 1, 0, VK_RIGHT, 0, 0, true, true},
      {0, 3, 0, VK_LEFT, 0, 0, false, true},  {0, 3, 1, VK_LEFT, 0, 1, false, true},
      {0, 3, 2, VK_LEFT, 1, 1, true, true},   {0, 3, 0, VK_RIGHT, 1, 1, true, true},
      {0, 3, 1, VK_RIGHT, 2, 1, true, false}, {0, 3, 2, VK_RIGHT, 2, 0, true, false},
      {0, 1, 0, VK_LEFT, 0, 0, false, false}, {0, 1, 0, VK_RIGHT, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("wrap " + std::to_string(c.wrap) + ", " + std::to_string(c.count) +
                 " values, from " + std::to_string(c.start) +
                 (c.key == VK_LEFT ? ", left" : ", right"));
    sounds = std::make_shared<CountingSounds>();
    auto s = ShipRow(c.count, c.start, c.wrap);
    auto menu = MenuWith({s});
    hl::MouseMove(5, 5);
    Step(*menu);
    hl::KeyTap(c.key);
    EXPECT_EQ(Step(*menu), 0);
    EXPECT_EQ(s->selecteditem, c.index);
    EXPECT_EQ(s->detail->label, s->values[c.index]);
    EXPECT_EQ(sounds->select, c.selects);
    EXPECT_EQ(sounds->click, 0);
    platform::Flip(-1);
    s->Render();
    EXPECT_EQ(Drawn(left), c.left_shown);
    EXPECT_EQ(Drawn(right), c.right_shown);
    EXPECT_TRUE(Drawn(s->values[c.index]));
  }
}

TEST_F(SelectTest, ClickingAnArrowStepsOnceAndHighlightsTheChooser) {
  auto button = TMenuItemButton::Create(MakeImage(200, 50), 400, 100, 101);
  auto s = ShipRow(3, 1, 0);
  auto menu = MenuWith({button, s});
  // The left arrow is at (309, 300); arrive there along y only, then click.
  hl::MouseMove(309, 10);
  Step(*menu);
  hl::MouseMove(309, 300);
  hl::MouseClick(1);
  EXPECT_EQ(Step(*menu), 0);  // a chooser never activates by mouse
  EXPECT_EQ(s->selecteditem, 0);
  EXPECT_EQ(menu->highlighted, 1);
  EXPECT_EQ(s->leftbutton->selected, 1);
  EXPECT_EQ(s->rightbutton->selected, 0);
  EXPECT_EQ(sounds->select, 2);  // the chooser's step and the menu's highlight
  EXPECT_EQ(sounds->click, 0);

  // Clicking the right arrow (at 657) steps up; the highlight is already there.
  hl::MouseMove(657, 300);
  Step(*menu);
  hl::MouseClick(1);
  Step(*menu);
  EXPECT_EQ(s->selecteditem, 1);
  EXPECT_EQ(s->rightbutton->selected, 1);
  EXPECT_EQ(s->leftbutton->selected, 0);
  EXPECT_EQ(sounds->select, 3);
}

TEST_F(SelectTest, KeyDuringADiagonalMoveOntoAnArrowStepsTwice) {
  struct Case {
    int key, x, start, index;
  };
  for (const Case c : {Case{VK_LEFT, 309, 2, 0}, Case{VK_RIGHT, 657, 0, 2}}) {
    SCOPED_TRACE(c.key);
    sounds = std::make_shared<CountingSounds>();
    auto s = ShipRow(3, c.start, 0);
    auto menu = MenuWith({s});
    hl::MouseMove(5, 5);
    Step(*menu);
    hl::MouseMove(c.x, 301);
    hl::KeyTap(c.key);
    Step(*menu);
    EXPECT_EQ(s->selecteditem, c.index);  // once in the mouse pass, once in Update
    EXPECT_EQ(sounds->select, 2);
  }
}

TEST_F(SelectTest, EachPartRemembersOnlyItsOwnMousePosition) {
  auto button = TMenuItemButton::Create(MakeImage(200, 50), 400, 100, 101);
  auto s = ShipRow(3, 1, 0);
  auto menu = MenuWith({button, s});
  hl::MouseMove(5, 5);
  Step(*menu);
  // Lit by a diagonal move onto the left arrow.
  hl::MouseMove(309, 301);
  Step(*menu);
  ASSERT_EQ(s->leftbutton->selected, 1);

  // Onto the caption: it answers, so the arrows go dark and are not asked.
  hl::MouseMove(180, 302);
  Step(*menu);
  EXPECT_EQ(s->leftbutton->selected, 0);
  EXPECT_EQ(s->leftbutton->mouse_x, 309.0f);
  EXPECT_EQ(s->rightbutton->mouse_x, 5.0f);
  EXPECT_EQ(s->detail->mouse_x, 309.0f);

  // Along x only onto the right arrow: for the chooser's own memory that is a
  // horizontal move, but the right arrow last saw (5, 5), so it lights up.
  hl::MouseMove(657, 302);
  Step(*menu);
  EXPECT_EQ(s->rightbutton->selected, 1);
  EXPECT_EQ(s->selecteditem, 1);  // a hover steps nothing

  // Losing the highlight puts both arrows out; the value keeps its flag in
  // step with the chooser.
  hl::KeyTap(38);
  Step(*menu);
  EXPECT_EQ(menu->highlighted, 0);
  EXPECT_EQ(s->selected, 0);
  EXPECT_EQ(s->detail->selected, 0);
  EXPECT_EQ(s->rightbutton->selected, 0);
}

TEST_F(SelectTest, HiddenArrowIsStillHitTested) {
  auto s = ShipRow(3, 0, 0);
  auto menu = MenuWith({TMenuItemButton::Create(MakeImage(200, 50), 400, 100, 101), s});
  hl::MouseMove(5, 5);
  Step(*menu);
  hl::MouseMove(309, 301);
  hl::MouseClick(1);
  Step(*menu);
  EXPECT_EQ(menu->highlighted, 1);
  EXPECT_EQ(s->leftbutton->selected, 1);
  EXPECT_EQ(s->selecteditem, 0);
  EXPECT_EQ(sounds->select, 1);  // the menu's highlight only
  platform::Flip(-1);
  s->Render();
  EXPECT_FALSE(Drawn(left));
  const auto& d = hl::Draws();
  auto it = std::find_if(d.begin(), d.end(), [&](const auto& c) { return c.image == right; });
  ASSERT_NE(it, d.end());
  EXPECT_FLOAT_EQ(it->alpha, 0.9f);  // the unlit arrow
}

TEST_F(SelectTest, CaptionOrValueOnlyHighlightAndEnterChangesNothing) {
  auto s = ShipRow(3, 1, 1);
  auto menu = MenuWith({TMenuItemButton::Create(MakeImage(200, 50), 400, 100, 101), s});
  hl::MouseMove(489, 10);
  Step(*menu);
  hl::MouseMove(489, 300);  // onto the value, along y only, with a click
  hl::MouseClick(1);
  EXPECT_EQ(Step(*menu), 0);
  EXPECT_EQ(menu->highlighted, 1);
  hl::MouseMove(177, 300);  // onto the caption, along x only, with a click
  hl::MouseClick(1);
  EXPECT_EQ(Step(*menu), 0);
  EXPECT_EQ(s->selecteditem, 1);
  EXPECT_EQ(sounds->select, 1);
  EXPECT_EQ(sounds->click, 0);
  hl::KeyTap(VK_ENTER);
  EXPECT_EQ(Step(*menu), TGameState::EVENT_OK);
  EXPECT_EQ(sounds->click, 1);
  EXPECT_EQ(s->selecteditem, 1);
}

TEST_F(SelectTest, StartIndexIsKeptInsideTheValues) {
  struct Case {
    int count, start, index;
  };
  for (const Case c : {Case{3, 7, 2}, Case{3, 3, 2}, Case{3, -1, 0}, Case{3, 2, 2}}) {
    auto s = ShipRow(c.count, c.start, 0);
    EXPECT_EQ(s->selecteditem, c.index) << c.start;
    EXPECT_EQ(s->detail->label, s->values[c.index]) << c.start;
  }
}

TEST_F(SelectTest, EmptyValueListNeverIndexes) {
  for (int wrap : {0, 1}) {
    SCOPED_TRACE(wrap);
    sounds = std::make_shared<CountingSounds>();
    auto s = TMenuItemSelect::CreateCentered(caption, left, right, 300.0f, {}, 800, 4, wrap,
                                             sounds);
    EXPECT_EQ(s->selecteditem, 0);
    EXPECT_EQ(s->width, 155 + 110 + 86);
    EXPECT_EQ(s->detail->label, nullptr);
    auto menu = MenuWith({s});
    hl::MouseMove(5, 5);
    Step(*menu);
    for (int k : {VK_LEFT, VK_RIGHT}) {
      hl::KeyTap(k);
      Step(*menu);
    }
    // Clicks on both arrows, arriving along y only.
    for (float ax : {s->leftbutton->x, s->rightbutton->x}) {
      hl::MouseMove(static_cast<int>(ax), 10);
      Step(*menu);
      hl::MouseMove(static_cast<int>(ax), 300);
      hl::MouseClick(1);
      Step(*menu);
    }
    EXPECT_EQ(s->selecteditem, 0);
    EXPECT_EQ(sounds->select, 0);
    platform::Flip(-1);
    menu->Render();
    EXPECT_TRUE(Drawn(caption));
  }
}

}  // namespace
