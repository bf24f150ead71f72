// The key reader: the key-name table, the order in which keys are asked,
// capturing a key after Enter or a click, and the row's layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/menu_fixture.h"
#include "util/TGameStateMenu.h"
#include "util/TMenuItemButton.h"
#include "util/TMenuItemKeyReader.h"

namespace hl = platform::headless;

namespace {

class KeyReaderTest : public MenuFixture {
 protected:
  KeyReaderTest() : MenuFixture(true) {}

  // The forward-thrust row of the controls screen: caption 280 x 97 at y 40,
  // the pointer's width as the gap.
  std::shared_ptr<TMenuItemKeyReader> Reader(uint16_t key) {
    return TMenuItemKeyReader::CreateCentered(MakeImage(280, 97), 40.0f, 101, 800, 102, 0.5f, key,
                                              controls);
  }

  // As the key-binding screen runs its menu: the menu leaves up, down and
  // Enter alone while the highlighted reader waits.
  int StepAsBindingScreen(TGameStateMenu& menu, const TMenuItemKeyReader& r) {
    menu.ignorekeys = r.selected != 0 && r.read != 0 ? 1 : 0;
    return Step(menu);
  }
};

TEST_F(KeyReaderTest, KeyNamesTable) {
  auto r = Reader(0);
  ASSERT_NE(TMenuItemKeyReader::KeyLabels, nullptr);
  EXPECT_EQ(TMenuItemKeyReader::KeyLabels->size(), 101u);
  struct Case {
    uint16_t key;
    const char* name;
  };
  const Case cases[] = {
      {8, "backspace"},      {9, "tab"},          {12, "clear"},        {13, "enter"},
      {32, "space"},         {33, "page up"},     {38, "up arrow"},     {46, "delete"},
      {48, "0"},             {57, "9"},           {65, "a"},            {90, "z"},
      {91, "left sys"},      {96, "numpad 0"},    {105, "numpad 9"},    {106, "numpad *"},
      {111, "numpad /"},     {112, "f1"},         {123, "f12"},         {160, "left shift"},
      {165, "right alt"},    {186, "semi-colon"}, {187, "equals"},      {191, "slash"},
      {192, "tilde"},        {219, "open bracket"}, {222, "quote"},     {226, "backslash"},
      // No name: shown as nothing.
      {27, ""},              {108, ""},           {220, ""},            {0, ""},
      {300, ""},
  };
  for (const auto& c : cases) {
    r->key = c.key;
    EXPECT_EQ(r->getKeyLabel(), c.name) << c.key;
  }
  // Built once: a second reader shares the same table.
  const auto table = TMenuItemKeyReader::KeyLabels;
  Reader(0);
  EXPECT_EQ(TMenuItemKeyReader::KeyLabels, table);
}

TEST_F(KeyReaderTest, GetKeyAsksInTheOrderOfTheDecimalTexts) {
  auto r = Reader(0);
  struct Case {
    std::vector<int> hit;
    int result;
    std::vector<int> still_pending;  // asked after the walk ended
  };
  const Case cases[] = {
      {{65, 49}, 49, {65}},  // "49" before "65"
      {{8, 112}, 112, {8}},  // "112" before "8"
      {{8, 79}, 79, {8}},    // "79" before "8"
      {{80, 8}, 8, {80}},    // "8" before "80"
      {{12, 112}, 112, {12}},
      {{VK_ESCAPE, 108}, 0, {}},  // no names
      {{VK_ESCAPE, 13}, 13, {}},
      {{}, 0, {}},
  };
  for (const auto& c : cases) {
    for (int k : c.hit) hl::KeyTap(k);
    EXPECT_EQ(r->GetKey(), c.result);
    for (int k : c.still_pending) EXPECT_EQ(platform::KeyHit(k), 1) << k;
    platform::FlushKeys();
  }
}

TEST_F(KeyReaderTest, EnterStartsTheWaitAndTheMenuAnswersToo) {
  auto r = Reader(87);
  auto menu = MenuWith({r, TMenuItemButton::Create(MakeImage(200, 100), 400, 460, 1)});
  hl::MouseMove(400, 590);
  Step(*menu);
  hl::KeyTap('Q');  // pressed before Enter in the same frame: discarded
  hl::KeyTap(VK_ENTER);
  EXPECT_EQ(Step(*menu), 101);
  EXPECT_EQ(r->read, 1);
  EXPECT_EQ(sounds->click, 1);
  EXPECT_EQ(Step(*menu), 0);
  EXPECT_EQ(r->read, 1);
  EXPECT_EQ(r->key, 87);
  // Even without ignorekeys, the Enter the reader takes is not the menu's.
  hl::KeyTap(VK_ENTER);
  EXPECT_EQ(Step(*menu), 0);
  EXPECT_EQ(r->key, VK_ENTER);
  EXPECT_EQ(r->read, 0);
  EXPECT_EQ(sounds->click, 1);
}

TEST_F(KeyReaderTest, CaptureTable) {
  struct Case {
    const char* name;
    int tap;
    int key;   // bound afterwards
    int read;  // still waiting
  };
  const Case cases[] = {
      {"Enter through button A", VK_ENTER, 13, 0},
      {"up through its button", VK_UP, 38, 0},
      {"down through its button", VK_DOWN, 40, 0},
      {"left through its button", VK_LEFT, 37, 0},
      {"right through its button", VK_RIGHT, 39, 0},
      {"Escape has no name", VK_ESCAPE, 87, 1},
      {"keypad 3", 99, 99, 0},
      {"a letter", 'A', 65, 0},
      {"a function key", 123, 123, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sounds = std::make_shared<CountingSounds>();
    auto r = Reader(87);
    auto menu = MenuWith({r, TMenuItemButton::Create(MakeImage(200, 100), 400, 460, 1)});
    hl::MouseMove(400, 590);
    hl::KeyTap(VK_ENTER);
    ASSERT_EQ(StepAsBindingScreen(*menu, *r), 101);
    ASSERT_EQ(r->read, 1);

    hl::KeyTap(c.tap);
    EXPECT_EQ(StepAsBindingScreen(*menu, *r), 0);
    EXPECT_EQ(r->key, c.key);
    EXPECT_EQ(r->read, c.read);
    EXPECT_EQ(menu->highlighted, 0);
    EXPECT_EQ(sounds->click, 1);
    EXPECT_EQ(sounds->select, 0);
    for (int i = 0; i < 3; ++i) StepAsBindingScreen(*menu, *r);
    EXPECT_EQ(r->read, c.read);  // waiting goes on; a bound reader stays idle
  }
}

TEST_F(KeyReaderTest, ClickStartsTheWaitAndDiscardsTheKeyBeforeIt) {
  auto button = TMenuItemButton::Create(MakeImage(200, 100), 400, 460, 1);
  auto r = Reader(87);
  auto menu = MenuWith({r, button});
  hl::MouseMove(400, 590);
  Step(*menu);
  // Onto the row along y only, so the press counts as a click.
  hl::KeyTap('A');
  hl::MouseMove(400, 40);
  hl::MouseClick(1);
  EXPECT_EQ(Step(*menu), 101);
  EXPECT_EQ(r->read, 1);
  EXPECT_EQ(sounds->click, 1);
  EXPECT_EQ(Step(*menu), 0);
  EXPECT_EQ(r->read, 1);  // the A was discarded with the click
  hl::KeyTap('S');
  Step(*menu);
  EXPECT_EQ(r->key, 'S');
  EXPECT_EQ(r->read, 0);
}

TEST_F(KeyReaderTest, RowLayoutAndItsTexts) {
  auto r = TMenuItemKeyReader::CreateCentered(MakeImage(200, 97), 200.0f, 103, 800, 40, 0.5f,
                                              90, controls);
  EXPECT_EQ(r->width, 720);
  EXPECT_EQ(r->getWidth(), 720);
  EXPECT_EQ(r->x, 140.0f);
  EXPECT_EQ(r->y, 200.0f);
  EXPECT_EQ(r->value, 103);
  EXPECT_EQ(r->gap, 40);
  EXPECT_EQ(r->screenwidth, 800);
  EXPECT_EQ(r->scale, 0.5f);

  // The hover box spans the whole row width on both sides of the caption.
  std::vector<uint8_t> keys(7, 0);
  EXPECT_EQ(r->MouseOver(140 + 719, 201, keys), TMenuItem::MOUSE_OVER);
  EXPECT_EQ(r->MouseOver(140 + 720, 202, keys), 0);
  EXPECT_EQ(r->MouseOver(141, 200 + 48, keys), 0);  // 97 / 2 = 48 up and down

  for (int read : {0, 1}) {
    r->read = static_cast<uint8_t>(read);
    const std::string text = read != 0 ? "press a key" : "z";
    platform::Flip(-1);
    r->Render();
    const auto& d = hl::Draws();
    ASSERT_EQ(d.size(), 3u);  // caption, shadow, text
    EXPECT_EQ(d[0].image, r->label);
    EXPECT_EQ(d[0].x, 140.0f);
    EXPECT_EQ(d[2].kind, hl::DrawCall::TEXT);
    EXPECT_EQ(d[2].text, text);
    // Right edge at the row's end: 800 - 40.
    EXPECT_EQ(d[2].x, static_cast<float>(760 - TGameFont::Width(text, 0.5f) / 2));
    EXPECT_EQ(d[2].y, 200.0f);
    EXPECT_EQ(d[2].alpha, 1.0f);
  }
}

}  // namespace
