// Hit counting, held states, typed characters, the mouse and the joystick.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/input.h"

namespace hl = platform::headless;

namespace {

// hl::Reset() before each test clears presses, typed characters and joystick state left by the
// test before.
class PlatformInput : public ::testing::Test {
 protected:
  void SetUp() override { hl::Reset(); }
};

constexpr int VK_ENTER = 13;
constexpr int VK_SPACE = 32;
constexpr int VK_LEFT = 37;
constexpr int VK_A = 65;

TEST_F(PlatformInput, KeyHitCountsFreshPressesSinceLastAskedAndResets) {
  // Each script, then what KeyHit and KeyDown answer for the key.
  struct Case {
    const char* name;
    // A tap adds a hit but leaves the key up; a repeat never adds a hit, as the held-and-repeating
    // and repeats-alone rows show.
    std::vector<char> script;  // p press, r release, t tap, R repeat
    int hits, down;
  } cases[] = {
      {"nothing", {}, 0, 0},
      {"one tap", {'t'}, 1, 0},
      {"three taps", {'t', 't', 't'}, 3, 0},
      {"held", {'p'}, 1, 1},
      {"held and repeating", {'p', 'R', 'R', 'R'}, 1, 1},
      {"repeats alone", {'R', 'R'}, 0, 0},
      {"press, release, press", {'p', 'r', 'p'}, 2, 1},
      {"release without press", {'r'}, 0, 0},
  };
  for (const auto& c : cases) {
    // The fixture resets only once per test, so each case clears the headless state itself before
    // playing its script.
    hl::Reset();
    for (char s : c.script) {
      if (s == 'p') hl::KeyPress(VK_A);
      if (s == 'r') hl::KeyRelease(VK_A);
      if (s == 't') hl::KeyTap(VK_A);
      if (s == 'R') hl::KeyRepeat(VK_A);
    }
    // Flip comes between the script and the questions, so the counts must survive the end of a
    // frame.
    platform::Flip();
    EXPECT_EQ(platform::KeyDown(VK_A), c.down) << c.name;
    EXPECT_EQ(platform::KeyHit(VK_A), c.hits) << c.name;
    // KeyHit zeroes the count as it answers, while KeyDown only reads, so the second pair checks
    // both rules.
    EXPECT_EQ(platform::KeyHit(VK_A), 0) << c.name << ": asking again finds nothing new";
    EXPECT_EQ(platform::KeyDown(VK_A), c.down) << c.name << ": asking does not let go";
  }
}

// Hits are kept per key code: LEFT gets 2 and A gets 1, and two Flips before asking lose neither.
TEST_F(PlatformInput, HitsAreCountedPerKeyAndKeptAcrossFrames) {
  hl::KeyTap(VK_A);
  hl::KeyTap(VK_LEFT);
  hl::KeyTap(VK_LEFT);
  platform::Flip();
  platform::Flip();
  EXPECT_EQ(platform::KeyHit(VK_LEFT), 2) << "a press waits until its key is asked";
  EXPECT_EQ(platform::KeyHit(VK_ENTER), 0);
  EXPECT_EQ(platform::KeyHit(VK_A), 1);
}

// FlushKeys empties key hits, held keys and the typed-character queue, but leaves mouse hit counts
// alone.
TEST_F(PlatformInput, FlushKeysClearsHitsHeldKeysAndTypedCharacters) {
  hl::KeyTap(VK_ENTER);
  hl::KeyPress(VK_SPACE);
  hl::TypeChar('x');
  hl::MouseClick(1);
  platform::FlushKeys();
  EXPECT_EQ(platform::KeyHit(VK_ENTER), 0);
  EXPECT_EQ(platform::KeyHit(VK_SPACE), 0);
  EXPECT_EQ(platform::KeyDown(VK_SPACE), 0);
  EXPECT_EQ(platform::GetChar(), 0);
  EXPECT_EQ(platform::MouseHit(1), 1) << "mouse clicks are not keys";
  // A key still physically held only counts again when pressed anew.
  hl::KeyRepeat(VK_SPACE);
  // After the flush, auto-repeat of the still-held key is not a fresh press, so only the explicit
  // press brings back both a hit and the down state.
  EXPECT_EQ(platform::KeyHit(VK_SPACE), 0);
  hl::KeyPress(VK_SPACE);
  EXPECT_EQ(platform::KeyHit(VK_SPACE), 1);
  EXPECT_EQ(platform::KeyDown(VK_SPACE), 1);
}

// Typed characters form a first-in, first-out queue; GetChar returns 0 once it is empty.
TEST_F(PlatformInput, TypedCharactersComeInOrder) {
  for (int ch : {'a', 'B', '7'}) hl::TypeChar(ch);
  EXPECT_EQ(platform::GetChar(), 'a');
  EXPECT_EQ(platform::GetChar(), 'B');
  EXPECT_EQ(platform::GetChar(), '7');
  EXPECT_EQ(platform::GetChar(), 0);
}

TEST_F(PlatformInput, MouseHitCountsPressesPerButton) {
  hl::MouseMove(123, 456);
  hl::MouseClick(1);
  hl::MouseClick(1);
  hl::MousePress(2);
  EXPECT_EQ(platform::MouseX(), 123);
  EXPECT_EQ(platform::MouseY(), 456);
  // MouseClick presses and releases, so button 1 is counted twice yet is not down; MousePress
  // leaves button 2 held.
  EXPECT_EQ(platform::MouseDown(1), 0);
  EXPECT_EQ(platform::MouseDown(2), 1);
  EXPECT_EQ(platform::MouseHit(1), 2);
  EXPECT_EQ(platform::MouseHit(1), 0);
  EXPECT_EQ(platform::MouseHit(2), 1);
  EXPECT_EQ(platform::MouseHit(3), 0);
  // Releasing adds no hit, and button 2's one hit was already taken above, so both reads give 0.
  hl::MouseRelease(2);
  EXPECT_EQ(platform::MouseDown(2), 0);
  EXPECT_EQ(platform::MouseHit(2), 0);
}

// Key codes below 0 or from 256 up, and mouse buttons 0, 4 and -3, are ignored on press and read
// as 0; code 255 still counts.
TEST_F(PlatformInput, CodesOutOfRangeReadAsNothing) {
  for (int vk : {-1, 256, 100000}) {
    hl::KeyPress(vk);
    EXPECT_EQ(platform::KeyHit(vk), 0);
    EXPECT_EQ(platform::KeyDown(vk), 0);
  }
  for (int b : {0, 4, -3}) {
    hl::MousePress(b);
    EXPECT_EQ(platform::MouseHit(b), 0);
    EXPECT_EQ(platform::MouseDown(b), 0);
  }
  hl::KeyPress(255);
  EXPECT_EQ(platform::KeyHit(255), 1);
}

TEST_F(PlatformInput, Joystick) {
  EXPECT_EQ(platform::JoyCount(), 0);
  EXPECT_EQ(platform::JoyX(), 0.0f);
  EXPECT_EQ(platform::JoyY(), 0.0f);
  EXPECT_EQ(platform::JoyDown(1), 0);

  // Arguments: connected, x axis, y axis, button bit mask; 0b10 sets bit 1 only, so button 1 reads
  // down and button 0 up.
  hl::SetJoystick(true, -0.75f, 0.5f, 0b10u);
  EXPECT_EQ(platform::JoyCount(), 1);
  EXPECT_EQ(platform::JoyX(), -0.75f);
  EXPECT_EQ(platform::JoyY(), 0.5f);
  EXPECT_EQ(platform::JoyDown(0), 0);
  EXPECT_EQ(platform::JoyDown(1), 1);
  // The second argument picks the joystick; index 1 does not exist and reads as released and
  // centred, as does button 40 on the first one.
  EXPECT_EQ(platform::JoyDown(1, 1), 0) << "only the first joystick exists";
  EXPECT_EQ(platform::JoyX(1), 0.0f);
  EXPECT_EQ(platform::JoyDown(40), 0);

  hl::SetJoystick(true, 3.0f, -7.0f, 0);
  EXPECT_EQ(platform::JoyX(), 1.0f) << "axes stay within -1..1";
  EXPECT_EQ(platform::JoyY(), -1.0f);

  // A disconnected joystick reads zero axes and no buttons even with every mask bit set.
  hl::SetJoystick(false, 0.9f, 0.9f, 0xFFFFFFFFu);  // unplugged
  EXPECT_EQ(platform::JoyX(), 0.0f);
  EXPECT_EQ(platform::JoyDown(1), 0);
}

}  // namespace
