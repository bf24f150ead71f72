// Pop-up messages frame by frame on the headless backend: lifetimes of the
// game's text and picture messages, the main slot, the end conditions and
// the drawing of pictures and words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/TGameFont.h"
#include "game/TImageEffect.h"
#include "game/TMessageEffect.h"
#include "game/TMessageSystem.h"
#include "game/TWordEffect.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "support/test_screen.h"

namespace hl = platform::headless;

namespace {

// Each test gets a fresh message system and a blank 40 by 20 picture; text messages need the font
// loaded first.
class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pa = OpenTestScreen();
    TGameFont::Initialise(GLORBOIDZ_FONT_FILE, 128);
    picture = platform::LoadImage(platform::CreatePixmap(40, 20));
    ms = TMessageSystem::Create();
  }

  // One frame as the game mode runs it: update, then (after the add of the
  // frame, if any) draw and present.
  void Frame() {
    ms->Render();
    platform::Flip(-1);
  }

  std::shared_ptr<TPlayArea> pa;
  platform::TImage picture;
  std::shared_ptr<TMessageSystem> ms;
};

TEST_F(MessagesTest, GameMessagesAnimateHoldAndVanishOnTime) {
  struct Case {
    const char* what;
    bool text;
    float rs, re, rr, ss, se, sr;
    int hold;
    int animated;       // updates until the animation ends
    float end_scale;    // after the animation
    int frames_shown;   // counting the frame it is added in
  };
  // Summed in float the same way the message steps, so the expected end scales compare exactly.
  float s18 = 0.1f, s72 = 0.1f;
  for (int i = 0; i < 18; ++i) s18 = s18 + 0.01f;
  for (int i = 0; i < 72; ++i) s72 = s72 + 0.01f;
  // The turn ends first: 18 steps of 10 turn 180, and 72 steps of 5 turn 360, before the scale
  // reaches 0.5 or 1. The frames shown are the adding frame, the animation, the hold and one frame
  // more, e.g. 1 + 18 + 4 + 1 = 24 for points.
  const Case cases[] = {
      {"points", true, 180, 180, 10, 0.1f, 0.5f, 0.01f, 4, 18, s18, 24},
      {"ship lost", false, 0, 360, 5, 0.1f, 1.0f, 0.01f, 60, 72, s72, 134},
      {"game over", false, 0, 360, 5, 0.1f, 1.0f, 0.01f, 240, 72, s72, 314},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ms = TMessageSystem::Create();
    if (c.text) {
      ms->AddText("100", 300.7f, 200.2f, c.rs, c.re, c.rr, c.ss, c.se, c.sr, c.hold, 1, 0);
    } else {
      ms->AddImage(picture, 400, 300, c.rs, c.re, c.rr, c.ss, c.se, c.sr, c.hold, 1, 1);
    }
    const auto me = ms->messages->First();
    int shown = 0;
    for (int frame = 0; frame < 400; ++frame) {
      // Frame 0 is the adding frame, drawn without an update.
      if (frame > 0) ms->Update();
      if (frame == c.animated) {
        EXPECT_EQ(me->Scale, c.end_scale);
        EXPECT_EQ(me->Rotation, 0.0f);  // upright again: 360 wrapped to 0
        EXPECT_EQ(me->RotationCount, c.re);
        EXPECT_EQ(me->DisplayCount, c.hold);
      }
      if (frame < c.animated) {
        EXPECT_GE(me->Rotation, 0.0f);
        EXPECT_LT(me->Rotation, 360.0f);
      }
      Frame();
      // A frame counts as shown when it drew anything at all.
      if (!hl::LastFrameDraws().empty()) ++shown;
    }
    EXPECT_EQ(shown, c.frames_shown);
    EXPECT_EQ(ms->isActive(), 0);
    EXPECT_EQ(ms->main, nullptr);
    // Frozen in its final state from the end of the animation on.
    EXPECT_EQ(me->Scale, c.end_scale);
    EXPECT_EQ(me->DisplayCount, 0);
    EXPECT_EQ(me->active, 0);
  }
  EXPECT_NEAR(s18, 0.28f, 1e-6);
  EXPECT_NEAR(s72, 0.82f, 1e-6);  // single-precision steps: 0.8199995
}

TEST_F(MessagesTest, FinishedMessageIsDrawnAndListedOneFrameMore) {
  // No turn and a scale from 1 to 1 meet the end at once, and there is no hold, so the first
  // update deactivates the message. The last argument makes it the main message.
  ms->AddText("x", 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1);  // meets its end at once, no hold
  const auto me = ms->main;
  ms->Update();
  EXPECT_EQ(me->active, 0);
  // It is inactive but still listed and still main, so the next Render draws it.
  EXPECT_EQ(ms->isActive(), 1);
  EXPECT_EQ(ms->main, me);
  ms->Render();
  EXPECT_EQ(hl::Draws().size(), 2u);  // shadow and text
  // The next update removes it from the list and empties the main slot.
  ms->Update();
  EXPECT_EQ(ms->isActive(), 0);
  EXPECT_EQ(ms->main, nullptr);
  EXPECT_FALSE(me->link->InList());
}

TEST_F(MessagesTest, OneMainMessageAtATimeOthersAlwaysAdded) {
  // The last argument asks for the main slot. The second image asks too while the slot is taken
  // and is not added, while the text asks for nothing and is always added.
  ms->AddImage(picture, 400, 300, 0, 360, 5, 0.1f, 1, 0.01f, 0, 1, 1);
  const auto first = ms->main;
  ms->AddImage(picture, 400, 300, 0, 360, 5, 0.1f, 1, 0.01f, 0, 1, 1);  // dropped for good
  ms->AddText("Extend!", 100, 100, 180, 180, 10, 0.1f, 0.5f, 0.01f, 4, 1, 0);
  EXPECT_EQ(ms->messages->Count(), 2u);
  EXPECT_EQ(ms->main, first);

  // The main slot frees in the pass that removes the first, not before.
  int passes = 0;
  while (ms->main == first) {
    ms->Update();
    ++passes;
    if (ms->main == first) {
      ms->AddImage(picture, 1, 1, 0, 360, 5, 0.1f, 1, 0.01f, 0, 1, 1);
    }
  }
  EXPECT_EQ(passes, 72 + 1 + 1);
  EXPECT_EQ(ms->messages->Count(), 0u);
  ms->AddImage(picture, 2, 2, 0, 360, 5, 0.1f, 1, 0.01f, 0, 1, 1);
  ASSERT_NE(ms->main, nullptr);
  EXPECT_EQ(ms->main->x, 2.0f);
  EXPECT_EQ(ms->messages->Count(), 1u);
}

TEST_F(MessagesTest, EndConditionsAndTheTurnWrap) {
  struct Case {
    const char* what;
    float rs, re, rr, ss, se, sr;
    int updates;
    float rotation, scale;
    int hold_left, active;
  };
  // Zero rates never finish. With rates and the end already met, each update spends one of the 3
  // held frames. Turn and scale stop together once either reaches its end. Rotation wraps into
  // 0..360, and after 3 turning, 3 held and 1 more update the message is inactive.
  const Case cases[] = {
      {"no rates never end", 10, 0, 0, 1, 0, 0, 500, 10, 1, 3, 1},
      {"end met at the start holds at once", 30, 0, 5, 0.5f, 1, 0.01f, 1, 30, 0.5f, 2, 1},
      {"shrinking to its end", 0, 1000, 1, 1.0f, 0.5f, -0.25f, 3, 2, 0.5f, 2, 1},
      {"scale ends first", 0, 1000, 90, 0.0f, 0.5f, 0.25f, 2, 180, 0.5f, 3, 1},
      {"negative turn wraps below 0", 10, -30, -10, 1, 0, 0, 2, 350, 1, 3, 1},
      {"negative turn ends at its end", 10, -30, -10, 1, 0, 0, 3 + 3 + 1, 340, 1, 0, 0},
      {"positive turn wraps at 360", 350, 20, 10, 1, 0, 0, 1, 0, 1, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TMessageEffect me;
    me.InitialiseMessageEffect(5, 6, c.rs, c.re, c.rr, c.ss, c.se, c.sr, 3, 0);
    for (int i = 0; i < c.updates; ++i) me.Update();
    EXPECT_EQ(me.Rotation, c.rotation);
    EXPECT_EQ(me.Scale, c.scale);
    EXPECT_EQ(me.DisplayCount, c.hold_left);
    EXPECT_EQ(me.active, c.active);
  }
  // An inactive message does nothing.
  TMessageEffect done;
  done.InitialiseMessageEffect(0, 0, 0, 100, 1, 1, 2, 0.1f, 0, 0);
  done.active = 0;
  // Update leaves an inactive message's scale and rotation untouched.
  done.Update();
  EXPECT_EQ(done.Scale, 1.0f);
  EXPECT_EQ(done.Rotation, 0.0f);
}

TEST_F(MessagesTest, PicturesAndWordsDrawUnderTheirOwnState) {
  ms->AddImage(picture, 400, 300, 45, 360, 5, 0.3f, 1, 0.01f, 0, 0, 1);
  ms->AddText("Extend!", 120.9f, 80.6f, 90, 180, 10, 0.25f, 0.5f, 0.01f, 4, 1, 0);
  ms->AddText("left", 10, 20, 0, 180, 10, 0.5f, 0.6f, 0.01f, 4, 0, 0);
  // The global colour and alpha are set away from white, yet the draws below still use white and
  // alpha 1, so each message sets its own state.
  platform::SetColor(10, 20, 30);
  TPlayArea::NewRGB(10, 20, 30);
  TPlayArea::NewAlpha(0.5f);
  ms->Render();
  const auto& d = hl::Draws();
  // One image, then a shadow and a text for each of the two words.
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[0].kind, hl::DrawCall::IMAGE);
  EXPECT_EQ(d[0].image, picture);
  EXPECT_EQ(d[0].x, 400.0f);
  EXPECT_EQ(d[0].y, 300.0f);
  EXPECT_EQ(d[0].alpha, 1.0f);
  EXPECT_EQ(d[0].blend, platform::ALPHABLEND);
  EXPECT_EQ(d[0].red, 255);
  EXPECT_EQ(d[0].blue, 255);
  EXPECT_EQ(d[0].rotation, 45.0f);
  EXPECT_EQ(d[0].scale_x, 0.3f);
  EXPECT_EQ(d[0].scale_y, 0.3f);
  // A handle at half the 40-pixel width turns and scales the picture about its centre.
  EXPECT_EQ(d[0].image_handle_x, 20.0f);  // about its centre

  // Words: shadow then white text, at whole pixels, centred when asked.
  for (size_t k : {size_t{1}, size_t{2}}) {
    EXPECT_EQ(d[k].kind, hl::DrawCall::TEXT);
    EXPECT_EQ(d[k].text, "Extend!");
    EXPECT_EQ(d[k].rotation, 90.0f);
    EXPECT_EQ(d[k].scale_x, 0.25f);
    EXPECT_EQ(d[k].alpha, 1.0f);
    EXPECT_GT(d[k].handle_x, 0.0f);
  }
  EXPECT_EQ(d[1].blue, 255);
  EXPECT_EQ(d[1].red, 0);
  // The shadow is offset to the right by 4 times the scale, here 1 pixel.
  EXPECT_EQ(d[1].x, 120.0f + 4 * 0.25f);
  EXPECT_EQ(d[2].red, 255);
  // 120.9 and 80.6 are cut to 120 and 80.
  EXPECT_EQ(d[2].x, 120.0f);
  EXPECT_EQ(d[2].y, 80.0f);
  EXPECT_EQ(d[4].text, "left");
  // With the second-last argument 0 the text is not centred: its handle is 0, at its x.
  EXPECT_EQ(d[4].handle_x, 0.0f);
  EXPECT_EQ(d[4].x, 10.0f);
}

}  // namespace
