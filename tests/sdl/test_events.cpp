// SDL events reach the game's input state through the once-per-frame pump.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_backend.h"
#include "support/sdl_display.h"

namespace {

using namespace platform;

class SdlEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestDisplay("dummy", true);
    Flip(0);  // whatever the window's opening sent
    // Drops the hits that pump counted, so each test starts with no key or button held or hit.
    FlushKeys();
  }
  void TearDown() override {
    EndGraphics();
    ResetCommonState();
  }

  // Builds a key event for the test window and pushes it onto SDL's queue; the game sees nothing
  // of it until the next Flip pumps the queue.
  static void Key(Uint32 type, SDL_Keycode sym, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = sc;
    e.key.windowID = SDL_GetWindowID(sdl::Window());
    SDL_PushEvent(&e);
  }
  static void Button(Uint32 type, Uint8 button) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.windowID = SDL_GetWindowID(sdl::Window());
    SDL_PushEvent(&e);
  }
  // Pushes a window event, such as a loss of focus, for the test window.
  static void Window(SDL_WindowEventID id) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    e.window.windowID = SDL_GetWindowID(sdl::Window());
    SDL_PushEvent(&e);
  }
};

TEST_F(SdlEvents, KeysCountFreshPressesHoldUntilReleaseAndWaitForTheFrame) {
  Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
  Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, true);  // auto-repeat
  Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, true);
  Key(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP);
  Key(SDL_KEYUP, SDLK_UP, SDL_SCANCODE_UP);
  Key(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP);
  Key(SDL_KEYUP, SDLK_UP, SDL_SCANCODE_UP);
  Key(SDL_KEYDOWN, SDLK_POWER, SDL_SCANCODE_POWER);  // no code
  EXPECT_EQ(KeyDown(65), 0) << "events wait for the frame's pump";
  Flip(0);
  // The two auto-repeats add no hit: A counts one fresh press and is still held.
  EXPECT_EQ(KeyHit(65), 1);
  EXPECT_EQ(KeyDown(65), 1);
  // Up was pressed and released twice within one frame: two hits, yet it reads as up.
  EXPECT_EQ(KeyHit(38), 2);
  EXPECT_EQ(KeyDown(38), 0);
  // A key with no code is dropped rather than landing on code 0.
  EXPECT_EQ(KeyHit(0), 0);
  EXPECT_EQ(KeyDown(0), 0);

  Key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
  Flip(0);
  // The hit was read above and the release leaves it up, so both read 0.
  EXPECT_EQ(KeyHit(65), 0);
  EXPECT_EQ(KeyDown(65), 0);
}

TEST_F(SdlEvents, FlushKeysAlsoDiscardsPressesStillInTheQueue) {
  // A key pressed during the frame in which a new screen is pushed must not
  // reach that screen at the next pump.
  Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
  // Flushing before the pump discards the press still waiting in SDL's queue, not only the counts
  // already taken.
  FlushKeys();
  Flip(0);
  EXPECT_EQ(KeyHit(13), 0);
  EXPECT_EQ(KeyDown(13), 0);
}

TEST_F(SdlEvents, LosingFocusLetsGoOfHeldKeysAndButtonsButKeepsTheirHits) {
  Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Flip(0);
  // The press and the loss of focus come in the same frame; the focus loss releases what is held,
  // yet the hits stay counted.
  EXPECT_EQ(KeyDown(13), 0);
  EXPECT_EQ(MouseDown(1), 0);
  EXPECT_EQ(KeyHit(13), 1);
  EXPECT_EQ(MouseHit(1), 1);
}

TEST_F(SdlEvents, MouseButtonsAreNumberedLeftRightMiddle) {
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  Flip(0);
  // SDL's right button reads as 2 and its middle as 3. Left went down, up and down again: two
  // hits, still held.
  EXPECT_EQ(MouseHit(2), 1);
  EXPECT_EQ(MouseDown(2), 0);
  EXPECT_EQ(MouseHit(3), 1);
  EXPECT_EQ(MouseDown(3), 1);
  EXPECT_EQ(MouseHit(1), 2);
  EXPECT_EQ(MouseDown(1), 1);
  EXPECT_EQ(MouseHit(1), 0) << "asking resets";
}

TEST_F(SdlEvents, TypedTextKeepsLatin1Characters) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, "a\xC3\xA9\xE2\x82\xAC" "b", sizeof(e.text.text));  // a, e-acute, euro, b
  SDL_PushEvent(&e);
  Flip(0);
  EXPECT_EQ(GetChar(), 'a');
  // The two UTF-8 bytes of e-acute become the single Latin-1 code 0xE9. The euro sign, outside
  // Latin-1, is skipped, so 'b' comes next and 0 marks the end.
  EXPECT_EQ(GetChar(), 0xE9);
  EXPECT_EQ(GetChar(), 'b');
  EXPECT_EQ(GetChar(), 0);
}

TEST_F(SdlEvents, CloseRequestIsSticky) {
  EXPECT_FALSE(AppTerminate());
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  Flip(0);
  // Once a quit arrives, AppTerminate keeps answering true on later frames with no new event.
  EXPECT_TRUE(AppTerminate());
  Flip(0);
  EXPECT_TRUE(AppTerminate());
}

TEST_F(SdlEvents, MouseReadsInLogicalPixelsAndTheBarsHoldToTheEdge) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(sdl::Window(), &ww, &wh);
  sdl::Letterbox box = sdl::FitLogical(ww, wh, 800, 600);
  // Moves the pointer to a window point and waits for the server to tell.
  auto moveTo = [&](int wx, int wy, int lx, int ly) {
    SDL_WarpMouseInWindow(sdl::Window(), wx, wy);
    // Waits at most 100 rounds of 5 ms, pumping each round, for the warp to show in the logical
    // position.
    for (int i = 0; i < 100 && (MouseX() != lx || MouseY() != ly); ++i) {
      SDL_Delay(5);
      Flip(0);
    }
    EXPECT_EQ(MouseX(), lx) << "window " << wx << "," << wy;
    EXPECT_EQ(MouseY(), ly) << "window " << wx << "," << wy;
  };
  moveTo(box.x + box.width / 2, box.y + box.height / 2, 400, 300);
  moveTo(box.x + box.width / 4, box.y + box.height / 4, 200, 150);
  // The window's last pixel reads as the last logical pixel, 799, 599.
  moveTo(ww - 1, wh - 1, 799, 599);
  // A point in the left bar reads as x 0; this runs only when the bar is wider than one pixel.
  if (box.x > 1) moveTo(box.x / 2, box.y + box.height / 2, 0, 300);
  if (box.y > 1) moveTo(box.x + box.width / 2, box.y / 2, 400, 0);
}

TEST_F(SdlEvents, NoJoystickReadsCentredWithNoButton) {
  // After a pump with no joystick, both axes read 0 and button 1 reads up.
  Flip(0);
  EXPECT_EQ(JoyX(), 0.0f);
  EXPECT_EQ(JoyY(), 0.0f);
  EXPECT_EQ(JoyDown(1), 0);
}

}  // namespace
