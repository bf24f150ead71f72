// The four dialogs and the pause overlay: their buttons in keyboard order,
// the events they return, the veil and panel they draw over the screen
// beneath, and the delete confirmation that does not take a joystick press
// still held from the screen below as its answer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/TGameStateMenuCheck.h"
#include "game/TGameStateMenuInvalidCredentials.h"
#include "game/TGameStateMenuKeyError.h"
#include "game/TGameStateMenuPause.h"
#include "game/TGameStateMenuSheepMode.h"
#include "support/menu_screen_fixture.h"

namespace hl = platform::headless;

namespace {

using Factory = std::function<std::shared_ptr<TGameStateMenu>(
    std::shared_ptr<TInput>, std::shared_ptr<TPlayArea>, std::shared_ptr<TResources>,
    std::shared_ptr<TSoundManager>)>;

// One row per overlay; an empty message means no message picture, and then only the veil is drawn,
// with the buttons listed in keyboard order with the event each returns.
struct Overlay {
  const char* name;
  int id;
  Factory make;
  const char* message;  // "" for none
  float message_y;
  std::vector<MenuItemRow> buttons;
};

// Casts the id to uint8_t for T::Create and captures it by value, so every dialog type fits the
// one Factory signature.
template <class T>
Factory Make(int id) {
  return [id](auto c, auto pa, auto r, auto sm) {
    return T::Create(static_cast<uint8_t>(id), c, pa, r, sm);
  };
}

const std::vector<Overlay>& Overlays() {
  // Built once on first call and shared by all tests.
  static const std::vector<Overlay> all = {
      {"check",
       10,
       Make<TGameStateMenuCheck>(10),
       "areyousure.png",
       200,
       {{"yes.png", 400, 300, TGameState::EVENT_DONE},
        {"no.png", 400, 400, TGameState::EVENT_BACK}}},
      {"key error",
       20,
       Make<TGameStateMenuKeyError>(20),
       "keyerror.png",
       260,
       {{"menu_continue.png", 400, 400, TGameState::EVENT_BACK}}},
      {"invalid credentials",
       15,
       Make<TGameStateMenuInvalidCredentials>(15),
       "invalidcredentials.png",
       260,
       {{"menu_continue.png", 400, 400, TGameState::EVENT_BACK}}},
      {"sheep mode",
       21,
       Make<TGameStateMenuSheepMode>(21),
       "menu_sheepmode.png",
       200,
       {{"menu_on.png", 400, 300, TGameState::EVENT_OPTION_1},
        {"menu_off.png", 400, 400, TGameState::EVENT_OPTION_2}}},
      {"pause",
       2,
       Make<TGameStateMenuPause>(2),
       "",
       0,
       {{"menu_continue.png", 400, 180, TGameState::EVENT_BACK},
        {"menu_quittomenu.png", 400, 300, TGameState::EVENT_DONE},
        {"menu_exit.png", 400, 420, TGameState::EVENT_EXIT}}},
  };
  return all;
}

class DialogTest : public MenuScreenFixture {
 protected:
  std::shared_ptr<TGameStateMenu> Open(const Overlay& o) {
    return o.make(controls, area, registry, sounds);
  }
};

TEST_F(DialogTest, ButtonsInKeyboardOrderAndTheEventOfEach) {
  for (const Overlay& o : Overlays()) {
    SCOPED_TRACE(o.name);
    // Repeat is switched on before each open so that inRepeat 0 afterwards shows the dialog turned
    // it off.
    controls->setRepeat(1);
    auto s = Open(o);
    EXPECT_EQ(s->id, o.id);
    EXPECT_EQ(controls->inRepeat, 0);
    ExpectButtons(*s, o.buttons);
    // Down n times, then Enter, chooses button n; wrapping back to the first.
    for (size_t n = 0; n <= o.buttons.size(); ++n) {
      // A fresh dialog for each n, so the highlight starts on the first button.
      auto d = Open(o);
      for (size_t k = 0; k < n; ++k) EXPECT_EQ(Tap(*d, VK_DOWN), TGameState::EVENT_OK);
      EXPECT_EQ(Tap(*d, VK_ENTER), o.buttons[n % o.buttons.size()].value) << "after " << n;
    }
  }
}

TEST_F(DialogTest, VeilPanelAndMessageUnderTheButtons) {
  struct Rect {
    float x, y, w, h, alpha;
    int r, g, b;
  };
  const Rect veil{0, 0, 800, 600, 0.25f, 128, 128, 128};
  // The white frame spans 150 to 650 by 150 to 450; the black inside, at 152 and 4 smaller, leaves
  // a 2-pixel white border, and the blue one behind extends 2 past it on the right and bottom.
  const std::vector<Rect> panel = {veil,
                                   {152, 152, 500, 300, 1, 0, 0, 255},
                                   {150, 150, 500, 300, 1, 255, 255, 255},
                                   {152, 152, 496, 296, 1, 0, 0, 0}};
  hl::MouseMove(5, 7);
  for (const Overlay& o : Overlays()) {
    SCOPED_TRACE(o.name);
    auto s = Open(o);
    const auto& d = Drawn(*s);
    // Testing the first character selects veil only for the empty message.
    const std::vector<Rect>& rects = *o.message ? panel : std::vector<Rect>{veil};
    // The rectangles, the message, each button, two pointers and the cursor.
    const size_t images = (*o.message ? 1 : 0) + o.buttons.size() + 3;
    ASSERT_EQ(d.size(), rects.size() + images);
    for (size_t i = 0; i < rects.size(); ++i) {
      SCOPED_TRACE("rect " + std::to_string(i));
      EXPECT_EQ(d[i].kind, hl::DrawCall::RECT);
      EXPECT_EQ(d[i].x, rects[i].x);
      EXPECT_EQ(d[i].y, rects[i].y);
      EXPECT_EQ(d[i].width, rects[i].w);
      EXPECT_EQ(d[i].height, rects[i].h);
      EXPECT_FLOAT_EQ(d[i].alpha, rects[i].alpha);
      EXPECT_EQ(d[i].blend, platform::ALPHABLEND);
      EXPECT_EQ(d[i].red, rects[i].r);
      EXPECT_EQ(d[i].green, rects[i].g);
      EXPECT_EQ(d[i].blue, rects[i].b);
      EXPECT_EQ(d[i].handle_x, 0);
      EXPECT_EQ(d[i].handle_y, 0);
    }
    size_t next = rects.size();
    if (*o.message) {
      const auto& m = d[next++];
      EXPECT_EQ(m.image, Image(o.message));
      EXPECT_EQ(m.x, 400);
      EXPECT_EQ(m.y, o.message_y);
      EXPECT_FLOAT_EQ(m.alpha, 1);
      // With each channel at most 255, a sum of 765 means the message is drawn untinted white.
      EXPECT_EQ(m.red + m.green + m.blue, 3 * 255);
    }
    for (const auto& b : o.buttons) EXPECT_EQ(d[next++].image, Image(b.image));
    // The first button is highlighted from the start.
    EXPECT_EQ(d[next].image, Image("pointer.png"));
    EXPECT_EQ(d[next].y, o.buttons[0].y);
    EXPECT_EQ(d.back().image, Image("cursor.png"));
  }
}

TEST_F(DialogTest, MessagePicturesHaveTheSizesThePanelIsDrawnFor) {
  struct Size {
    const char* name;
    int w, h;
  };
  for (const Size& s : {Size{"areyousure.png", 451, 111}, Size{"menu_sheepmode.png", 387, 118},
                        Size{"keyerror.png", 504, 224}, Size{"invalidcredentials.png", 503, 225}}) {
    // These pinned sizes go with the fixed panel rectangles checked above.
    EXPECT_EQ(platform::ImageWidth(Image(s.name)), s.w) << s.name;
    EXPECT_EQ(platform::ImageHeight(Image(s.name)), s.h) << s.name;
  }
}

TEST_F(DialogTest, MouseChoosesAButton) {
  auto s = TGameStateMenuSheepMode::Create(21, controls, area, registry, sounds);
  // A diagonal move onto "off" highlights it; a click there chooses it.
  hl::MouseMove(10, 10);
  EXPECT_EQ(Step(*s), TGameState::EVENT_OK);
  hl::MouseMove(401, 401);
  EXPECT_EQ(Step(*s), TGameState::EVENT_OK);
  EXPECT_EQ(s->highlighted, 1);
  hl::MouseClick(1);
  EXPECT_EQ(Step(*s), TGameState::EVENT_OPTION_2);
  EXPECT_EQ(sounds->click, 1);
}

// The mask bit the joystick calls below set for the A button.
constexpr uint32_t kJoyA = 1u << 1;

TEST_F(DialogTest, DeleteConfirmationWaitsForTheJoystickButtonToComeUp) {
  // The A button that chose "delete profile" is still held.
  hl::SetJoystick(true, 0, 0, kJoyA);
  auto s = TGameStateMenuCheck::Create(10, controls, area, registry, sounds);
  // The press held from the screen below gives no answer for five frames and plays no click.
  for (int f = 0; f < 5; ++f) EXPECT_EQ(Step(*s), TGameState::EVENT_OK) << "frame " << f;
  EXPECT_EQ(sounds->click, 0);
  hl::SetJoystick(true, 0, 0, 0);
  EXPECT_EQ(Step(*s), TGameState::EVENT_OK);
  // A new press of the same button is the answer.
  hl::SetJoystick(true, 0, 0, kJoyA);
  EXPECT_EQ(Step(*s), TGameState::EVENT_DONE);
}

TEST_F(DialogTest, DeleteConfirmationTakesAFreshKeyAtOnce) {
  struct Case {
    const char* name;
    uint32_t joystick;
  };
  for (const Case& c : {Case{"no joystick button", 0}, Case{"joystick button still held", kJoyA}}) {
    SCOPED_TRACE(c.name);
    hl::SetJoystick(true, 0, 0, c.joystick);
    auto s = TGameStateMenuCheck::Create(10, controls, area, registry, sounds);
    hl::KeyPress(VK_ENTER);
    EXPECT_EQ(Step(*s), TGameState::EVENT_DONE);
    // Releasing Enter means the next case's KeyPress is a fresh press.
    hl::KeyRelease(VK_ENTER);
  }
  // The joystick alone, pressed after the dialog opened, answers at once too.
  hl::SetJoystick(true, 0, 0, 0);
  auto s = TGameStateMenuCheck::Create(10, controls, area, registry, sounds);
  EXPECT_EQ(Step(*s), TGameState::EVENT_OK);
  hl::SetJoystick(true, 0, 0, kJoyA);
  EXPECT_EQ(Step(*s), TGameState::EVENT_DONE);
}

TEST_F(DialogTest, OtherOverlaysTakeTheHeldJoystickButton) {
  // Only the delete confirmation guards itself; the pause menu continues.
  hl::SetJoystick(true, 0, 0, kJoyA);
  auto s = TGameStateMenuPause::Create(2, controls, area, registry, sounds);
  // The held button presses the first, highlighted button, continue, on the very first step.
  EXPECT_EQ(Step(*s), TGameState::EVENT_BACK);
}

}  // namespace
