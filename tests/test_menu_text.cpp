// Text items and the text entry: sizes and hover boxes, typing one frame at
// a time, the length cap, the blinking cursor, masking and the display rules
// for long texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/text.h"
#include "support/menu_fixture.h"
#include "util/TGameStateMenu.h"
#include "util/TMenuItemButton.h"
#include "util/TMenuItemTextButton.h"
#include "util/TMenuItemTextInput.h"

namespace hl = platform::headless;

namespace {

// The white (not the shadow) text drawn since the last Flip.
std::vector<hl::DrawCall> WhiteTexts() {
  // Keeps only text draws with red and blue both at 255, which leaves the shadow out.
  std::vector<hl::DrawCall> out;
  for (const auto& d : hl::Draws()) {
    if (d.kind == hl::DrawCall::TEXT && d.red == 255 && d.blue == 255) out.push_back(d);
  }
  return out;
}

// Every rectangle drawn since the last Flip, in draw order; the entry's frame uses two.
std::vector<hl::DrawCall> Rects() {
  std::vector<hl::DrawCall> out;
  for (const auto& d : hl::Draws()) {
    if (d.kind == hl::DrawCall::RECT) out.push_back(d);
  }
  return out;
}

class TextTest : public MenuFixture {
 protected:
  TextTest() : MenuFixture(true) {}

  void SetUp() override {
    MenuFixture::SetUp();
    // Every width and height below is measured with this font, so the tests stop here without it.
    ASSERT_NE(platform::GetImageFont(), nullptr);
  }

  // As the screens make them: scale 0.5, height factor 0.9, frame 4.
  std::shared_ptr<TMenuItemTextInput> Entry(const std::string& s, int mc, int p) {
    // The item is centred on x 400, half of the 800 given. The frame of 4 adds 8 to each size, and
    // p set masks the text.
    return TMenuItemTextInput::CreateCentered(s, 300.0f, 102, 800, 0.5f, 0.9f, mc, 4, p, sounds);
  }

};

TEST_F(TextTest, TextButtonSizesAndHoverBox) {
  auto b = TMenuItemTextButton::CreateCentered("player", 200.0f, 101, 801, 0.5f, 0.9f);
  EXPECT_EQ(b->x, 400.0f);
  EXPECT_EQ(b->y, 200.0f);
  EXPECT_EQ(b->value, 101);
  // The height is scaled by 0.9 and truncated to whole pixels, as the item does.
  const int w = TGameFont::Width("player", 0.5f);
  const int h = static_cast<int>(static_cast<float>(TGameFont::Height("player", 0.5f)) * 0.9f);
  EXPECT_EQ(b->getWidth(), w);
  EXPECT_EQ(b->getHeight(), h);

  struct Case {
    int x, y, result;
  };
  // Just inside the lower-right corner counts as over. On the right edge x + w/2, or on the top
  // edge y - h/2, it does not.
  const Case cases[] = {
      {400 + w / 2 - 1, 200 + h / 2 - 1, TMenuItem::MOUSE_OVER},
      {400 + w / 2, 201, 0},
      {401, 200 - h / 2, 0},
  };
  std::vector<uint8_t> keys(7, 0);
  for (const auto& c : cases) {
    // Reset before each case so that no case starts from the position the previous one left.
    b->mouse_x = 0;
    b->mouse_y = 0;
    EXPECT_EQ(b->MouseOver(c.x, c.y, keys), c.result) << c.x << "," << c.y;
  }

  // Flip(-1) clears the recorded draws, so only Render's draws remain.
  platform::Flip(-1);
  b->Render();
  auto t = WhiteTexts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "player");
  EXPECT_EQ(t[0].x, 400.0f);
  EXPECT_EQ(t[0].y, 200.0f);
  // An unhighlighted text button draws at alpha 0.9.
  EXPECT_FLOAT_EQ(t[0].alpha, 0.9f);
  // A handle at half the text width centres the text on x.
  EXPECT_EQ(t[0].handle_x, static_cast<float>(platform::TextWidth("player") / 2));
}

TEST_F(TextTest, EntryIsSizedForTenCharactersAndHoveredOverItsFrame) {
  struct Case {
    int mc, p;
    const char* sizing;
  };
  // MaxWidth allows min(mc, 10) characters of the sample glyph, w for plain and O for masked text,
  // plus the cursor: a cap of 8 gives 8 widths, and a cap of 16 only 10.
  for (const Case c : {Case{16, 0, "w"}, Case{8, 0, "w"}, Case{16, 1, "O"}}) {
    SCOPED_TRACE(std::to_string(c.mc) + " " + c.sizing);
    auto e = Entry("", c.mc, c.p);
    const int max = std::min(c.mc, 10) * TGameFont::Width(c.sizing, 0.5f) +
                    TGameFont::Width("_", 0.5f);
    EXPECT_EQ(e->MaxWidth, max);
    EXPECT_EQ(e->getWidth(), max + 8);
    const int h = static_cast<int>(static_cast<float>(TGameFont::Height("", 0.5f)) * 0.9f);
    // The height comes from the font's height for an empty text, not from the entry's text, plus 8
    // for the frame.
    EXPECT_EQ(e->getHeight(), h + 8);
    EXPECT_EQ(e->x, 400.0f);
    EXPECT_EQ(e->Cursor, "");
    EXPECT_EQ(e->Blink, 0);
  }
  // The hover box is the framed size, not the size of the (empty) text.
  auto e = Entry("", 16, 0);
  std::vector<uint8_t> keys(7, 0);
  const int hw = e->getWidth() / 2;
  EXPECT_EQ(e->MouseOver(400 + hw - 1, 301, keys), TMenuItem::MOUSE_OVER);
  EXPECT_EQ(e->MouseOver(400 + hw, 302, keys), 0);
}

TEST_F(TextTest, TypingTableOneFramePerStep) {
  auto e = Entry("", 16, 0);
  auto menu = MenuWith({e});
  // The mouse is parked at (5, 5), away from the entry, so only the keys act.
  hl::MouseMove(5, 5);
  struct Case {
    const char* name;
    std::vector<int> taps;
    bool shift;
    std::string text;
    int sounds;  // running total
    int result;
  };
  // Letters are stored in lower case, shift or not; space, minus, keypad digits and shift are not
  // taken. At most one sound plays per frame, and only when the length changed. Keys tapped in one
  // frame go in key-code order, so digits come before letters.
  const Case steps[] = {
      {"backspace on empty", {VK_BACKSPACE}, false, "", 0, 0},
      {"B", {'B'}, false, "b", 1, 0},
      {"1", {'1'}, false, "b1", 2, 0},
      {"C with shift held", {'C'}, true, "b1c", 3, 0},
      {"space, minus, keypad 1 and shift", {VK_SPACE, VK_MINUS, VK_NUMPAD1, VK_SHIFT}, false,
       "b1c", 3, 0},
      {"backspace and a letter: same length, no sound", {VK_BACKSPACE, 'A'}, false, "b1a", 3, 0},
      {"B then A: key-code order", {'B', 'A'}, false, "b1aab", 4, 0},
      {"a letter then a digit: digits first", {'Z', '7'}, false, "b1aab7z", 5, 0},
      {"backspace hit twice counts once", {VK_BACKSPACE, VK_BACKSPACE}, false, "b1aab7", 6, 0},
      {"Enter activates the entry", {VK_ENTER}, false, "b1aab7", 6, 102},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.shift) hl::KeyPress(VK_SHIFT);
    for (int k : s.taps) hl::KeyTap(k);
    EXPECT_EQ(Step(*menu), s.result);
    if (s.shift) hl::KeyRelease(VK_SHIFT);
    EXPECT_EQ(e->text, s.text);
    EXPECT_EQ(sounds->type, s.sounds);
    // Whatever the entry did not take is gone.
    for (int k : s.taps) EXPECT_EQ(platform::KeyHit(k), 0) << k;
  }
}

TEST_F(TextTest, LengthCapTable) {
  struct Case {
    const char* name;
    std::string start;
    std::vector<int> taps;  // all in one frame
    std::string text;
    int sounds;
  };
  std::vector<int> everything;
  // Every digit and letter, 36 keys in all, tapped in one frame.
  for (int k = '0'; k <= '9'; ++k) everything.push_back(k);
  for (int k = 'A'; k <= 'Z'; ++k) everything.push_back(k);
  const std::string fifteen = "abcdefghijklmno";
  // The cap is 16. In one frame the digits are taken first, so 9 beats A for the last place. A
  // start text over the cap is kept, and a backspace shortens it by one but leaves it still over,
  // so A is refused.
  const Case cases[] = {
      {"every key at once stops at 16", "", everything, "0123456789abcdef", 1},
      {"one place left: the digit wins", fifteen, {'A', '9'}, fifteen + "9", 1},
      {"full: nothing, no sound", fifteen + "p", {'A', '1'}, fifteen + "p", 0},
      {"too long a start text is kept", fifteen + "pqr", {'A'}, fifteen + "pqr", 0},
      {"backspace on it still leaves no room", fifteen + "pqr", {VK_BACKSPACE, 'A'},
       fifteen + "pq", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh counter for each case, since sounds->type adds up across frames.
    sounds = std::make_shared<CountingSounds>();
    auto e = Entry(c.start, 16, 0);
    auto menu = MenuWith({e});
    hl::MouseMove(5, 5);
    for (int k : c.taps) hl::KeyTap(k);
    Step(*menu);
    EXPECT_EQ(e->text, c.text);
    EXPECT_EQ(sounds->type, c.sounds);
  }
}

TEST_F(TextTest, CursorBlinksWithAPhaseOf21UpdatesAndResumesAfterALostHighlight) {
  auto e = Entry("ab", 16, 0);
  auto menu = MenuWith({e, TMenuItemButton::Create(MakeImage(200, 50), 400, 500, 1)});
  hl::MouseMove(5, 5);
  Step(*menu);
  EXPECT_EQ(e->Cursor, "_");  // at once on the first highlighted update
  EXPECT_EQ(e->Blink, TMenuItemTextInput::BLINK_RATE);
  // While highlighted, Blink counts down by one per update, and the update that finds it at 0
  // toggles the cursor and reloads the count. Each phase therefore lasts 21 updates.
  for (int i = 2; i <= 21; ++i) {
    Step(*menu);
    ASSERT_EQ(e->Cursor, "_") << "update " << i;
  }
  Step(*menu);
  EXPECT_EQ(e->Cursor, " ");  // the 22nd update toggles
  for (int i = 0; i < 10; ++i) Step(*menu);
  // Ten updates after the reload, the count reads 10.
  EXPECT_EQ(e->Blink, 10);

  hl::KeyTap(VK_DOWN);
  // While the button holds the highlight, the entry is not updated: its cursor, count and text
  // stay as they were, and the Down is not typed.
  for (int i = 0; i < 30; ++i) Step(*menu);
  EXPECT_EQ(menu->highlighted, 1);
  EXPECT_EQ(e->Cursor, " ");
  EXPECT_EQ(e->Blink, 10);
  EXPECT_EQ(e->text, "ab");

  hl::KeyTap(VK_UP);
  Step(*menu);  // the highlight moves back and the entry updates in the same frame
  // That one update takes the count from 10 to 9. Nine more bring it to 0 with the cursor still
  // blank, and the next update toggles it back on.
  EXPECT_EQ(e->Blink, 9);
  for (int i = 0; i < 9; ++i) Step(*menu);
  EXPECT_EQ(e->Blink, 0);
  EXPECT_EQ(e->Cursor, " ");
  Step(*menu);
  EXPECT_EQ(e->Cursor, "_");
}

TEST_F(TextTest, DisplayRulesForLongAndMaskedTexts) {
  struct Case {
    const char* name;
    std::string text;
    int p;
    std::string editing, idle;
  };
  // Up to ten characters show whole. Beyond ten, editing shows "..." and the last ten characters
  // plus the cursor, while idle shows the first ten and then "...". Masked texts show one O per
  // character.
  const Case cases[] = {
      {"short", "abc", 0, "abc_", "abc"},
      {"ten", "abcdefghij", 0, "abcdefghij_", "abcdefghij"},
      {"eleven", "abcdefghijk", 0, "...bcdefghijk_", "abcdefghij..."},
      {"sixteen", "0123456789abcdef", 0, "...6789abcdef_", "0123456789..."},
      {"masked", "abcd", 1, "OOOO_", "OOOO"},
      {"masked and long", "abcdefghijkl", 1, "...OOOOOOOOOO_", "OOOOOOOOOO..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = Entry(c.text, 16, c.p);
    const int w = e->getWidth();
    const int h = e->getHeight();

    // Editing: highlighted, one update shows the cursor.
    e->setSelected(1);
    std::vector<uint8_t> keys(7, 0);
    // One update with no keys held shows the cursor.
    e->Update(keys);
    platform::Flip(-1);
    e->Render();
    auto t = WhiteTexts();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, c.editing);
    // While editing, the text starts at the left end of MaxWidth, which is centred on 400.
    const int left = static_cast<int>(400.0f - static_cast<float>(e->MaxWidth / 2));
    EXPECT_EQ(t[0].x, static_cast<float>(left));
    EXPECT_EQ(t[0].y, static_cast<float>(300 - TGameFont::Height(c.text, 0.5f) / 2));
    EXPECT_EQ(t[0].handle_x, 0.0f);  // left-aligned
    EXPECT_EQ(t[0].alpha, 1.0f);

    // The frame: white, then black inside it, both LineWidth up and left.
    auto r = Rects();
    ASSERT_EQ(r.size(), 2u);
    // The white rectangle is the full framed size shifted 4 up and left. The black one inside is 8
    // smaller and not shifted, which leaves a white border 4 wide on every side.
    EXPECT_EQ(r[0].x, 400.0f - 4.0f - static_cast<float>(w / 2));
    EXPECT_EQ(r[0].y, 300.0f - 4.0f - static_cast<float>(h / 2));
    EXPECT_EQ(r[0].width, static_cast<float>(w));
    EXPECT_EQ(r[0].height, static_cast<float>(h));
    EXPECT_EQ(std::vector<int>({r[0].red, r[0].green, r[0].blue}),
              std::vector<int>({255, 255, 255}));
    EXPECT_EQ(r[0].alpha, 1.0f);
    EXPECT_EQ(r[1].x, 400.0f - static_cast<float>(w / 2));
    EXPECT_EQ(r[1].y, 300.0f - static_cast<float>(h / 2));
    EXPECT_EQ(r[1].width, static_cast<float>(w - 8));
    EXPECT_EQ(r[1].height, static_cast<float>(h - 8));
    EXPECT_EQ(std::vector<int>({r[1].red, r[1].green, r[1].blue}), std::vector<int>({0, 0, 0}));

    // Not highlighted: centred, no cursor; only the frame dims.
    e->setSelected(0);
    platform::Flip(-1);
    e->Render();
    t = WhiteTexts();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, c.idle);
    EXPECT_EQ(t[0].x, 400.0f);
    EXPECT_EQ(t[0].y, 300.0f);
    EXPECT_EQ(t[0].handle_x, static_cast<float>(platform::TextWidth(c.idle) / 2));
    EXPECT_EQ(t[0].alpha, 1.0f);
    // When idle, the frame drops to alpha 0.9 while the text stays at 1.
    EXPECT_FLOAT_EQ(Rects()[0].alpha, 0.9f);
  }
}

}  // namespace
