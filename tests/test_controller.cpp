// The controller's seven logical buttons, frame by frame, from scripted keys
// and joystick states, in both repeat modes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/TController.h"
#include "platform/headless.h"
#include "platform/input.h"

namespace hl = platform::headless;

namespace {

// Key codes handed to Create in the order up, down, left, right, A, B, C; the first test checks
// each lands in the matching defined_ field, and the cases press them through the headless input.
constexpr int UP = 38, DOWN = 40, LEFT = 37, RIGHT = 39, ENTER = 13, KEY_B = 66, KEY_C = 67;

// Joystick buttons by index; 0 feeds no logical button.
constexpr uint32_t JB0 = 1u << 0, JB1 = 1u << 1, JB2 = 1u << 2, JB3 = 1u << 3;

// Packs the seven logical buttons into one fixed-position string, a letter when set and '.' when
// not, so a whole frame compares in one EXPECT; up and left pressed gives "U.L....".
std::string Flags(const TInput& in) {
  std::string s;
  s += in.button_up ? 'U' : '.';
  s += in.button_down ? 'D' : '.';
  s += in.button_left ? 'L' : '.';
  s += in.button_right ? 'R' : '.';
  s += in.button_A ? 'A' : '.';
  s += in.button_B ? 'B' : '.';
  s += in.button_C ? 'C' : '.';
  return s;
}

// Sets the headless joystick to axes x, y and a button bitmask; the state stays until the next
// call or a Reset, which the cases rely on when a frame repeats with Nothing.
void Stick(float x, float y, uint32_t buttons = 0) { hl::SetJoystick(true, x, y, buttons); }

// One scripted frame: input runs, then Poll, then the pad's flags and joy are compared with the
// expected ones.
struct Frame {
  std::function<void()> input;  // what happens before this frame's poll
  std::string flags;
  // Expected pad->joy after the poll; in press mode it holds the last reported stick direction and
  // blocks a repeat report until the stick changes, while held-mode cases expect it to stay 0.
  int joy;
};

struct Case {
  const char* name;
  // Passed to setRepeat before the first poll: 0 is the press mode, 1 the held mode.
  int repeat;
  std::vector<Frame> frames;
};

// Input for a frame with no change, so the poll sees the previous frame's keys and stick again.
auto Nothing = [] {};

class ControllerTest : public ::testing::Test {
 protected:
  // Reset comes before Create so no key or stick state from an earlier test reaches the pad's
  // first poll.
  void SetUp() override {
    hl::Reset();
    pad = TController::Create(UP, DOWN, LEFT, RIGHT, ENTER, KEY_B, KEY_C);
  }
  std::shared_ptr<TController> pad;
};

TEST_F(ControllerTest, CreateBindsInOrderWithRepeatOn) {
  EXPECT_EQ(pad->defined_up, UP);
  EXPECT_EQ(pad->defined_down, DOWN);
  EXPECT_EQ(pad->defined_left, LEFT);
  EXPECT_EQ(pad->defined_right, RIGHT);
  EXPECT_EQ(pad->defined_A, ENTER);
  EXPECT_EQ(pad->defined_B, KEY_B);
  EXPECT_EQ(pad->defined_C, KEY_C);
  EXPECT_EQ(pad->inRepeat, 1);
  EXPECT_EQ(pad->joy, 0);
  EXPECT_EQ(Flags(*pad), ".......");
}

TEST_F(ControllerTest, FlagsFrameByFrame) {
  // In the tolerance case, 0.5 on an axis is neither pushed nor centred: joy stays -1 at 0.5 and
  // -0.5, up is not re-armed until -0.49 centres the stick (joy 0), and only 0.51 counts as pushed
  // down.
  const Case cases[] = {
      {"press mode: a held key reports in its first frame only; no stick keeps joy at 0",
       0,
       {{[] { hl::KeyPress(UP); }, "U......", 0}, {Nothing, ".......", 0}, {Nothing, ".......", 0}}},
      {"held mode: a held key reports every frame until released",
       1,
       {{[] { hl::KeyPress(DOWN); }, ".D.....", 0},
        {Nothing, ".D.....", 0},
        {[] { hl::KeyRelease(DOWN); }, ".......", 0}}},
      {"press mode: every bound key, two taps in one frame report once, a repeat never",
       0,
       {{[] {
          // Every bound key is tapped, then up a second time; flags are on or off, so the extra
          // tap still shows a single U, and the next frame's key repeat reports nothing in press
          // mode.
          for (int vk : {UP, DOWN, LEFT, RIGHT, ENTER, KEY_B, KEY_C}) hl::KeyTap(vk);
          hl::KeyTap(UP);
        },
         "UDLRABC", 0},
        {[] { hl::KeyRepeat(UP); }, ".......", 0}}},
      {"press mode: a stick held up reports once, again only after centring",
       0,
       {{[] { Stick(0, -1); }, "U......", -1},
        {Nothing, ".......", -1},
        {[] { Stick(0, 0); }, ".......", 0},
        {[] { Stick(0, -0.9f); }, "U......", -1}}},
      {"press mode: exactly at the tolerance is neither pushed nor centred",
       0,
       {{[] { Stick(0, -1); }, "U......", -1},
        {[] { Stick(0, -0.5f); }, ".......", -1},
        {[] { Stick(0.5f, 0); }, ".......", -1},
        {[] { Stick(0, -1); }, ".......", -1},
        {[] { Stick(0, -0.49f); }, ".......", 0},
        {[] { Stick(0, 0.5f); }, ".......", 0},
        {[] { Stick(0, 0.51f); }, ".D.....", 1}}},
      {"press mode: another direction in between re-arms up",
       0,
       {{[] { Stick(0, -1); }, "U......", -1},
        {[] { Stick(1, 0); }, "...R...", 2},
        {[] { Stick(0, -1); }, "U......", -1}}},
      {"press mode: a diagonal reports both directions every frame",
       0,
       {{[] { Stick(-1, -1); }, "U.L....", -2},
        {Nothing, "U.L....", -2},
        {[] { Stick(1, 1); }, ".D.R...", 2},
        {Nothing, ".D.R...", 2}}},
      {"press mode: a key hit sets joy as a stick report would",
       0,
       {{[] {
          // The stick pushed down and a tap of up in the same frame: both U and D report and joy
          // ends at 1, so the next frame reports nothing although the stick is still down.
          Stick(0, 0.7f);
          hl::KeyTap(UP);
        },
         "UD.....", 1},
        {Nothing, ".......", 1}}},
      {"both modes: joystick buttons 1 to 3 are read as held; button 0 feeds nothing",
       0,
       {{[] { Stick(0, 0, JB0); }, ".......", 0},
        {[] { Stick(0, 0, JB1 | JB2 | JB3); }, "....ABC", 0},
        {Nothing, "....ABC", 0}}},
      {"held mode: buttons and stick every frame, joy untouched",
       1,
       {{[] { Stick(0.6f, -0.6f, JB1); }, "U..RA..", 0},
        {Nothing, "U..RA..", 0},
        {[] { Stick(-0.6f, 0.5f, 0); }, "..L....", 0}}},
  };
  // Each case resets input and builds a fresh pad, so joy and held keys from one case cannot leak
  // into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hl::Reset();
    pad = TController::Create(UP, DOWN, LEFT, RIGHT, ENTER, KEY_B, KEY_C);
    pad->setRepeat(c.repeat);
    int n = 0;
    for (const auto& f : c.frames) {
      ++n;
      f.input();
      pad->Poll();
      EXPECT_EQ(Flags(*pad), f.flags) << "frame " << n;
      EXPECT_EQ(pad->joy, f.joy) << "frame " << n;
      // The accessors must agree with the fields they read on every frame.
      EXPECT_EQ(pad->isUp(), pad->button_up);
      EXPECT_EQ(pad->isDown(), pad->button_down);
      EXPECT_EQ(pad->isLeft(), pad->button_left);
      EXPECT_EQ(pad->isRight(), pad->button_right);
      EXPECT_EQ(pad->isButtonA(), pad->button_A);
    }
  }
}

// In press mode Poll consumes the hit counts of the bound keys, so KeyHit(UP) reads 0 afterwards,
// while an unbound key keeps its count; in held mode the pad reads the key's held state and leaves
// ENTER's hit for the game.
TEST_F(ControllerTest, PressModeConsumesTheBoundKeysHitsHeldModeDoesNot) {
  pad->setRepeat(0);
  hl::KeyTap(UP);
  hl::KeyTap(27);
  pad->Poll();
  EXPECT_EQ(platform::KeyHit(UP), 0);
  EXPECT_EQ(platform::KeyHit(27), 1);  // not bound: left alone

  pad->setRepeat(1);
  hl::KeyPress(ENTER);
  pad->Poll();
  EXPECT_EQ(pad->button_A, 1);
  EXPECT_EQ(platform::KeyHit(ENTER), 1);
}

TEST_F(ControllerTest, UnboundButtonsNeverReportFromTheKeyboard) {
  // B and C are bound to 0; pressing key 0 or the keys the other pad uses for B and C must set
  // neither flag, in held mode first and then in press mode with the keys still down.
  auto menu = TController::Create(UP, DOWN, LEFT, RIGHT, ENTER, 0, 0);
  for (int repeat : {1, 0}) {
    menu->setRepeat(repeat);
    hl::KeyPress(0);
    hl::KeyPress(KEY_B);
    hl::KeyPress(KEY_C);
    menu->Poll();
    EXPECT_EQ(Flags(*menu), ".......") << repeat;
  }
}

// setRepeat changes no flags by itself; only the next Poll uses the new mode, so up, still held,
// shows in held mode and vanishes on the first press-mode poll.
TEST_F(ControllerTest, SetRepeatKeepsTheCurrentFramesFlags) {
  pad->setRepeat(0);
  hl::KeyPress(UP);
  pad->Poll();
  pad->setRepeat(1);
  EXPECT_EQ(Flags(*pad), "U......");
  pad->Poll();  // held now counts
  EXPECT_EQ(Flags(*pad), "U......");
  pad->setRepeat(0);
  EXPECT_EQ(Flags(*pad), "U......");
  pad->Poll();
  EXPECT_EQ(Flags(*pad), ".......");
}

}  // namespace
