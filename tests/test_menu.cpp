// The menu screen driven frame by frame: the hover rule, clicks, keyboard
// navigation with its sounds, the keystate handed to the highlighted item,
// and where the pointers and the cursor are drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/menu_fixture.h"
#include "util/TGameStateMenu.h"
#include "util/TMenuItemButton.h"
#include "util/TMenuItemImage.h"

namespace hl = platform::headless;

namespace {

// Records what the menu hands it while highlighted; can clear Enter to show
// that the menu reads the very array it passed.
struct ProbeItem : TMenuItemImage {
  int updates = 0;
  const std::vector<uint8_t>* seen = nullptr;
  bool swallow_enter = false;
  void Update(std::vector<uint8_t>& keystate) override {
    ++updates;
    seen = &keystate;
    if (swallow_enter) keystate[TGameStateMenu::KEYSTATE_ENTER] = 0;
  }
};

class MenuTest : public MenuFixture {
 protected:
  MenuTest() : MenuFixture(false, 17, 25) {}

  std::shared_ptr<TGameStateMenu> NewMenu() {
    sounds = std::make_shared<CountingSounds>();
    auto menu = std::make_shared<TGameStateMenu>();
    menu->InitialiseGameStateMenu(7, controls, area, registry, sounds);
    return menu;
  }

  std::shared_ptr<TMenuItemButton> AddButton(TGameStateMenu& menu, int w, int h, float y, int v) {
    auto b = TMenuItemButton::Create(MakeImage(w, h), 400.0f, y, 0);
    b->value = v;
    menu.AddMenuItem(b);
    return b;
  }
};

TEST_F(MenuTest, InitialiseStoresServicesTurnsRepeatOffAndFetchesImages) {
  ASSERT_EQ(controls->inRepeat, 1);
  auto menu = NewMenu();
  EXPECT_EQ(menu->id, 7);
  EXPECT_EQ(menu->controls, controls);
  EXPECT_EQ(controls->inRepeat, 0);
  EXPECT_EQ(menu->pointer, pointer);
  EXPECT_EQ(menu->cursor, cursor);
  EXPECT_EQ(menu->highlighted, 0);
  EXPECT_EQ(menu->keystate.size(), 7u);
}

TEST_F(MenuTest, HoverAndClickTable) {
  // Item 1 is 201 x 51 at (400, 300): the half extents are 100 and 25, so its
  // box is 300 < x < 500 and 275 < y < 325. Item 0 sits far above it.
  struct Point {
    int x, y;
  };
  struct Case {
    const char* name;
    Point first;   // where the mouse stands in the first frame
    Point second;  // and in the second
    bool click;    // a left click in the second frame
    int highlighted, result, selects, clicks;
  };
  const Case cases[] = {
      {"diagonal move", {10, 10}, {401, 301}, false, 1, 0, 1, 0},
      {"horizontal only", {10, 300}, {400, 300}, false, 0, 0, 0, 0},
      {"vertical only", {400, 10}, {400, 300}, false, 0, 0, 0, 0},
      {"vertical only with a click activates", {400, 10}, {400, 300}, true, 0, 111, 0, 1},
      {"diagonal with a click only hovers", {10, 10}, {401, 301}, true, 1, 0, 1, 0},
      {"first frame over the item", {400, 300}, {400, 300}, false, 1, 0, 1, 0},
      {"still with a click", {400, 300}, {400, 300}, true, 1, 111, 1, 1},
      {"just inside the corner", {10, 10}, {499, 324}, false, 1, 0, 1, 0},
      {"just inside the other corner", {10, 10}, {301, 276}, false, 1, 0, 1, 0},
      {"right edge pixel", {10, 10}, {500, 301}, false, 0, 0, 0, 0},
      {"left edge pixel", {10, 10}, {300, 301}, false, 0, 0, 0, 0},
      {"bottom edge pixel", {10, 10}, {401, 325}, false, 0, 0, 0, 0},
      {"top edge pixel", {10, 10}, {401, 275}, false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto menu = NewMenu();
    AddButton(*menu, 200, 50, 100, 110);
    AddButton(*menu, 201, 51, 300, 111);
    hl::MouseMove(c.first.x, c.first.y);
    EXPECT_EQ(Step(*menu), 0);
    hl::MouseMove(c.second.x, c.second.y);
    if (c.click) hl::MouseClick(1);
    EXPECT_EQ(Step(*menu), c.result);
    EXPECT_EQ(menu->highlighted, c.highlighted);
    EXPECT_EQ(sounds->select, c.selects);
    EXPECT_EQ(sounds->click, c.clicks);
  }
}

TEST_F(MenuTest, PressDuringAHoverIsLostAndASecondClickActivates) {
  auto menu = NewMenu();
  AddButton(*menu, 200, 50, 100, 110);
  AddButton(*menu, 200, 50, 300, 111);
  hl::MouseMove(10, 10);
  Step(*menu);
  hl::MouseMove(401, 301);
  hl::MouseClick(1);
  EXPECT_EQ(Step(*menu), 0);
  EXPECT_EQ(menu->highlighted, 1);
  EXPECT_EQ(Step(*menu), 0);  // the press was read and is gone
  hl::MouseClick(1);
  EXPECT_EQ(Step(*menu), 111);
  EXPECT_EQ(sounds->click, 1);
}

TEST_F(MenuTest, LastHoveredWinsAndAClickReturnsBeforeLaterItems) {
  auto menu = NewMenu();
  auto big = AddButton(*menu, 300, 100, 300, 120);
  auto small = AddButton(*menu, 100, 40, 300, 121);
  hl::MouseMove(10, 10);
  Step(*menu);
  hl::MouseMove(401, 301);
  Step(*menu);
  EXPECT_EQ(menu->highlighted, 1);
  EXPECT_EQ(small->selected, 1);
  EXPECT_EQ(big->selected, 0);

  // A move along x only, with a click: the first item takes it, and the
  // second is never asked, so it keeps the previous frame's position.
  hl::MouseMove(420, 301);
  hl::MouseClick(1);
  EXPECT_EQ(Step(*menu), 120);
  EXPECT_EQ(big->mouse_x, 420.0f);
  EXPECT_EQ(small->mouse_x, 401.0f);
  // Nothing after the click ran: the highlight and flags are as they were.
  EXPECT_EQ(menu->highlighted, 1);
  EXPECT_EQ(small->selected, 1);
}

TEST_F(MenuTest, KeyboardNavigationWrapsAndPlaysItsSounds) {
  auto menu = NewMenu();
  AddButton(*menu, 200, 50, 100, 101);
  AddButton(*menu, 200, 50, 200, 102);
  AddButton(*menu, 200, 50, 300, 356);  // only the low 8 bits come back: 100
  hl::MouseMove(10, 10);
  Step(*menu);
  struct Case {
    const char* name;
    std::vector<int> keys;
    int highlighted, result, selects, clicks;  // running totals
  };
  const Case steps[] = {
      {"up from the first wraps to the last", {VK_UP}, 2, 0, 1, 0},
      {"down from the last wraps to the first", {VK_DOWN}, 0, 0, 2, 0},
      {"down", {VK_DOWN}, 1, 0, 3, 0},
      {"up and down together act as up", {VK_UP, VK_DOWN}, 0, 0, 4, 0},
      {"nothing", {}, 0, 0, 4, 0},
      {"down and Enter: only the click", {VK_DOWN, VK_ENTER}, 1, 102, 4, 1},
      {"up again", {VK_UP}, 0, 0, 5, 1},
      {"up to the last", {VK_UP}, 2, 0, 6, 1},
      {"Enter returns the low byte", {VK_ENTER}, 2, 100, 6, 2},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    for (int k : s.keys) hl::KeyTap(k);
    EXPECT_EQ(Step(*menu), s.result);
    EXPECT_EQ(menu->highlighted, s.highlighted);
    EXPECT_EQ(sounds->select, s.selects);
    EXPECT_EQ(sounds->click, s.clicks);
    for (size_t i = 0; i < menu->options.size(); ++i) {
      EXPECT_EQ(menu->options[i]->selected, static_cast<int>(i) == s.highlighted ? 1 : 0);
    }
  }
}

TEST_F(MenuTest, HoverIsAppliedBeforeTheKeys) {
  auto menu = NewMenu();
  AddButton(*menu, 200, 50, 100, 101);
  AddButton(*menu, 200, 50, 200, 102);
  AddButton(*menu, 200, 50, 300, 103);
  hl::MouseMove(10, 10);
  Step(*menu);
  menu->highlighted = 2;
  hl::MouseMove(401, 101);
  hl::KeyTap(VK_DOWN);
  Step(*menu);
  EXPECT_EQ(menu->highlighted, 1);  // hovered 0, then one down
  EXPECT_EQ(sounds->select, 1);
}

TEST_F(MenuTest, IgnoreKeysLeavesTheKeysButNotTheMouse) {
  auto menu = NewMenu();
  AddButton(*menu, 200, 50, 100, 101);
  AddButton(*menu, 200, 50, 300, 102);
  menu->ignorekeys = 1;
  hl::MouseMove(10, 10);
  Step(*menu);
  for (int k : {VK_DOWN, VK_UP, VK_ENTER}) {
    hl::KeyTap(k);
    EXPECT_EQ(Step(*menu), 0);
    EXPECT_EQ(menu->highlighted, 0);
  }
  EXPECT_EQ(sounds->select + sounds->click, 0);
  hl::MouseMove(401, 301);
  EXPECT_EQ(Step(*menu), 0);
  EXPECT_EQ(menu->highlighted, 1);
  hl::MouseClick(1);
  EXPECT_EQ(Step(*menu), 102);
  EXPECT_EQ(sounds->select, 1);
  EXPECT_EQ(sounds->click, 1);
}

TEST_F(MenuTest, HighlightedItemUpdatesWithTheArrayTheMenuThenReads) {
  auto menu = NewMenu();
  auto first = std::make_shared<ProbeItem>();
  first->InitialiseMenuItemImage(MakeImage(200, 50), 400, 100, 101);
  auto second = std::make_shared<ProbeItem>();
  second->InitialiseMenuItemImage(MakeImage(200, 50), 400, 300, 102);
  second->swallow_enter = true;
  menu->AddMenuItem(first);
  menu->AddMenuItem(second);
  hl::MouseMove(10, 10);

  hl::KeyTap(VK_ENTER);
  EXPECT_EQ(Step(*menu), 101);
  EXPECT_EQ(first->updates, 1);
  EXPECT_EQ(first->seen, &menu->keystate);
  EXPECT_EQ(second->updates, 0);

  hl::KeyTap(VK_DOWN);
  Step(*menu);
  hl::KeyTap(VK_ENTER);
  EXPECT_EQ(Step(*menu), 0);  // the item cleared Enter before the menu read it
  EXPECT_EQ(second->updates, 2);
  EXPECT_EQ(first->updates, 1);
  EXPECT_EQ(sounds->click, 1);
}

TEST_F(MenuTest, EmptyMenuSkipsTheKeyboardSteps) {
  auto menu = NewMenu();
  hl::MouseMove(50, 60);
  for (int k : {VK_UP, VK_DOWN, VK_ENTER}) {
    hl::KeyTap(k);
    EXPECT_EQ(Step(*menu), 0);
  }
  EXPECT_EQ(menu->highlighted, 0);
  EXPECT_EQ(sounds->select + sounds->click, 0);
  platform::Flip(-1);
  menu->Render();
  const auto& d = hl::Draws();
  ASSERT_EQ(d.size(), 1u);  // the cursor only
  EXPECT_EQ(d[0].image, cursor);
}

TEST_F(MenuTest, RenderDrawsItemsThenPointersAboutTheScreenCentreThenTheCursor) {
  auto menu = NewMenu();
  auto top = AddButton(*menu, 200, 50, 100, 101);
  // A wide item off the centre line, odd width: the pointers still stand
  // symmetrically about x 400, half its width apart plus half a pointer.
  auto wide = std::make_shared<TMenuItemImage>();
  wide->InitialiseMenuItemImage(MakeImage(301, 60), 250.0f, 350.0f, 102);
  menu->AddMenuItem(wide);
  hl::MouseMove(123, 45);

  // Drawn before the first update: nothing selected, pointers beside item 0.
  platform::Flip(-1);
  menu->Render();
  {
    const auto& d = hl::Draws();
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0].image, top->label);
    EXPECT_FLOAT_EQ(d[0].alpha, 0.9f);
    EXPECT_EQ(d[1].image, wide->label);
    EXPECT_FLOAT_EQ(d[1].alpha, 0.9f);
    EXPECT_EQ(d[2].image, pointer);
    EXPECT_EQ(d[2].x, 400.0f - 100.0f - 51.0f);
    EXPECT_EQ(d[2].y, 100.0f);
    EXPECT_EQ(d[3].x, 400.0f + 100.0f + 51.0f);
  }

  hl::KeyTap(VK_DOWN);
  Step(*menu);
  platform::Flip(-1);
  menu->Render();
  const auto& d = hl::Draws();
  ASSERT_EQ(d.size(), 5u);
  EXPECT_FLOAT_EQ(d[0].alpha, 0.9f);
  EXPECT_EQ(d[1].alpha, 1.0f);
  EXPECT_EQ(d[1].x, 250.0f);
  EXPECT_EQ(d[1].y, 350.0f);
  for (int i : {2, 3}) {
    EXPECT_EQ(d[i].image, pointer);
    EXPECT_EQ(d[i].y, 350.0f);
    EXPECT_EQ(d[i].alpha, 1.0f);
    EXPECT_EQ(d[i].blend, platform::ALPHABLEND);
    EXPECT_EQ(d[i].rotation, 0.0f);
    EXPECT_EQ(d[i].scale_x, 1.0f);
    EXPECT_EQ(std::vector<int>({d[i].red, d[i].green, d[i].blue}),
              std::vector<int>({255, 255, 255}));
  }
  EXPECT_EQ(d[2].x, 400.0f - 150.5f - 51.0f);
  EXPECT_EQ(d[3].x, 400.0f + 150.5f + 51.0f);
  // The cursor's top-left corner on the mouse: half of 17 and 25, truncated.
  EXPECT_EQ(d[4].image, cursor);
  EXPECT_EQ(d[4].x, 123.0f + 8.0f);
  EXPECT_EQ(d[4].y, 45.0f + 12.0f);

  // The menu leaves the state counters alone.
  EXPECT_EQ(menu->ticks, 0);
  EXPECT_EQ(menu->frames, 0);
}

TEST_F(MenuTest, ButtonsAreCentredOnTheScreenWidth) {
  struct Case {
    uint16_t w;
    float x;
  };
  for (const Case c : {Case{800, 400.0f}, Case{801, 400.0f}, Case{0, 0.0f}}) {
    auto b = TMenuItemButton::CreateCentered(MakeImage(10, 10), 250.0f, 104, c.w);
    EXPECT_EQ(b->x, c.x) << c.w;
    EXPECT_EQ(b->y, 250.0f);
    EXPECT_EQ(b->value, 104);
    EXPECT_EQ(b->getWidth(), 10);
  }
}

}  // namespace
