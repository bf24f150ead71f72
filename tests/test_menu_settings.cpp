// The audio settings and controls screens of a profile: their items in
// keyboard order, the volume choosers and their ends, hand-edited volumes
// outside 0..10, the key readers and UniqueKeys, a waiting reader that keeps
// the cursor keys and Enter to itself, and the controls screen's pause.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/TGameStateMenuProfileAudioSettings.h"
#include "game/TGameStateMenuProfileEditControls.h"
#include "game/TProfile.h"
#include "platform/input.h"
#include "support/menu_screen_fixture.h"
#include "util/TMenuItemKeyReader.h"
#include "util/TMenuItemSelect.h"

namespace hl = platform::headless;

namespace {

// Builds both profile screens over one freshly created profile named "sample". Each test sets
// volumes or keys on the profile before calling Audio or Keys, because the screens read them when
// they are created.
class SettingsTest : public MenuScreenFixture {
 protected:
  void SetUp() override {
    MenuScreenFixture::SetUp();
    profile = TProfile::Create("sample", registry);
  }

  std::shared_ptr<TGameStateMenuProfileAudioSettings> Audio() {
    // The id 9 given here is what the screen reports back as s->id.
    return TGameStateMenuProfileAudioSettings::Create(9, controls, area, registry, profile, sounds);
  }
  std::shared_ptr<TGameStateMenuProfileEditControls> Keys() {
    return TGameStateMenuProfileEditControls::Create(19, controls, area, registry, profile, sounds);
  }
  // Both casts return null when the option at i is another item type, so callers assert the result
  // before using it.
  static std::shared_ptr<TMenuItemSelect> Chooser(TGameStateMenu& s, int i) {
    return std::dynamic_pointer_cast<TMenuItemSelect>(s.options[i]);
  }
  static std::shared_ptr<TMenuItemKeyReader> Reader(TGameStateMenu& s, int i) {
    return std::dynamic_pointer_cast<TMenuItemKeyReader>(s.options[i]);
  }

  std::shared_ptr<TProfile> profile;
};

TEST_F(SettingsTest, AudioItemsInKeyboardOrderStartAtTheProfileVolumes) {
  profile->setVolumeMusic(8);
  profile->setVolumeFX(3);
  auto s = Audio();
  EXPECT_EQ(s->id, 9);
  EXPECT_EQ(s->Profile, profile);
  ASSERT_TRUE(s->stars);
  ASSERT_EQ(s->options.size(), 4u);
  struct Row {
    const char* label;
    float y;
    int start;
  };
  // Only the two choosers are tabled; options 2 and 3 are the save and back buttons, checked after
  // the loop.
  const Row rows[] = {{"menu_music.png", 200, 8}, {"menu_fx.png", 300, 3}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(rows[i].label);
    auto c = Chooser(*s, i);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->label, Image(rows[i].label));
    EXPECT_FLOAT_EQ(c->y, rows[i].y);
    // EVENT_OK as a chooser's value is why Enter on a chooser below returns nothing new.
    EXPECT_EQ(c->value, TGameState::EVENT_OK);
    // With wrap 0 the chooser stops at its first and last values instead of going round, as the
    // next test checks.
    EXPECT_EQ(c->wrap, 0);
    EXPECT_EQ(c->leftbutton->label, Image("menu_select_left.png"));
    EXPECT_EQ(c->rightbutton->label, Image("menu_select_right.png"));
    // The row (caption, arrows, value slot 246 wide) is centred on the
    // screen: 233 + 110 + 246 + 86 = 675 for the music, 584 for the effects.
    EXPECT_FLOAT_EQ(c->x, 179);
    EXPECT_EQ(c->getWidth(), i == 0 ? 675 : 584);
    ASSERT_EQ(c->values.size(), 11u);
    // Index v of values is the picture for volume v, so selecteditem is the volume itself.
    for (int v = 0; v <= 10; ++v) EXPECT_EQ(c->values[v], Image("volume_" + std::to_string(v) + ".png"));
    EXPECT_EQ(c->selecteditem, rows[i].start);
    EXPECT_EQ(c->detail->label, Image("volume_" + std::to_string(rows[i].start) + ".png"));
  }
  EXPECT_EQ(s->getMusic(), 8);
  EXPECT_EQ(s->getFX(), 3);
  EXPECT_EQ(s->options[2]->value, TGameState::EVENT_DONE);
  EXPECT_EQ(s->options[3]->value, TGameState::EVENT_BACK);
  EXPECT_FLOAT_EQ(s->options[2]->x, 400);
  EXPECT_FLOAT_EQ(s->options[3]->x, 400);
  EXPECT_FLOAT_EQ(s->options[2]->y, 460);
  EXPECT_FLOAT_EQ(s->options[3]->y, 540);
  EXPECT_EQ(std::dynamic_pointer_cast<TMenuItemButton>(s->options[2])->label, Image("menu_save.png"));
  EXPECT_EQ(std::dynamic_pointer_cast<TMenuItemButton>(s->options[3])->label, Image("menu_back.png"));

  // Enter on a chooser does nothing; on save and back it returns their events.
  EXPECT_EQ(Tap(*s, VK_ENTER), TGameState::EVENT_OK);
  // Two steps down reach save, option 2; one more reaches back.
  Tap(*s, VK_DOWN);
  Tap(*s, VK_DOWN);
  EXPECT_EQ(Tap(*s, VK_ENTER), TGameState::EVENT_DONE);
  Tap(*s, VK_DOWN);
  EXPECT_EQ(Tap(*s, VK_ENTER), TGameState::EVENT_BACK);
}

TEST_F(SettingsTest, VolumeChoosersStopAtBothEnds) {
  profile->setVolumeMusic(8);
  profile->setVolumeFX(9);
  auto s = Audio();
  // Eight lefts take 8 to 0; the next three find the first value already chosen and leave it
  // there.
  for (int i = 0; i < 8; ++i) Tap(*s, VK_LEFT);
  EXPECT_EQ(s->getMusic(), 0);
  for (int i = 0; i < 3; ++i) Tap(*s, VK_LEFT);
  EXPECT_EQ(s->getMusic(), 0);
  Tap(*s, VK_DOWN);
  // Four rights from 9 would make 13, but the chooser stops at 10, and the music chooser is left
  // untouched.
  for (int i = 0; i < 4; ++i) Tap(*s, VK_RIGHT);
  EXPECT_EQ(s->getFX(), 10);
  EXPECT_EQ(s->getMusic(), 0);
  // Nothing is stored by choosing.
  EXPECT_EQ(profile->getVolumeMusic(), 8);
  EXPECT_EQ(profile->getVolumeFX(), 9);
}

TEST_F(SettingsTest, HandEditedVolumesOutsideTheRangeStartAtTheNearestEnd) {
  struct Case {
    const char* music;
    const char* fx;
    int shown_music, shown_fx;
  };
  // Each case writes the volumes as raw text: 15 and 11 show as 10, and -3 and -1 as 0, while 10
  // and 0 sit exactly on the ends and stay.
  const Case cases[] = {{"15", "-3", 10, 0}, {"-1", "11", 0, 10}, {"10", "0", 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.music) + " " + c.fx);
    // insert_or_assign replaces the previous case's values in the profile's data.
    profile->data->insert_or_assign("[music]", c.music);
    profile->data->insert_or_assign("[fx]", c.fx);
    profile->WriteConfigFile();
    // Taken after writing, so the comparison at the end proves that neither building the screen
    // nor stepping the chooser rewrites the file.
    const std::string before = Slurp(profile->file);
    auto s = Audio();
    EXPECT_EQ(s->getMusic(), c.shown_music);
    EXPECT_EQ(s->getFX(), c.shown_fx);
    // The chooser shows a picture and can be stepped from there.
    EXPECT_TRUE(Chooser(*s, 0)->detail->label);
    Tap(*s, VK_RIGHT);
    // One right from 10 stays at 10; from 0 it gives 1.
    EXPECT_EQ(s->getMusic(), c.shown_music == 10 ? 10 : 1);
    EXPECT_EQ(Slurp(profile->file), before);
  }
}

TEST_F(SettingsTest, AudioScreenDrawsStarsNameThenItems) {
  auto s = Audio();
  const auto& d = Drawn(*s);
  // The star field comes first: at least the first 150 draw calls are images, and the profile name
  // only follows them.
  ASSERT_GT(d.size(), 150u);
  for (size_t i = 0; i < 150; ++i) ASSERT_EQ(d[i].kind, hl::DrawCall::IMAGE);
  std::vector<size_t> name;
  for (size_t i = 0; i < d.size(); ++i) {
    // The name can be drawn more than once (shadow and text); the last match is the one over its
    // shadow.
    if (d[i].kind == hl::DrawCall::TEXT && d[i].text == "sample") name.push_back(i);
  }
  ASSERT_FALSE(name.empty());
  EXPECT_GE(name.front(), 150u);
  // Centred on (400, 40) at half scale, over its shadow.
  const auto& last = d[name.back()];
  EXPECT_EQ(last.x, 400);
  EXPECT_EQ(last.y, 40);
  EXPECT_GT(last.handle_x, 0);
  EXPECT_FLOAT_EQ(last.scale_x, 0.5f);
  EXPECT_FLOAT_EQ(last.alpha, 1);
  // The mouse pointer is drawn after everything else.
  EXPECT_EQ(d.back().image, Image("cursor.png"));
}

TEST_F(SettingsTest, ControlsReadersTakeTheProfileKeysInKeyboardOrder) {
  profile->setKeyThrust(87);
  auto s = Keys();
  EXPECT_EQ(s->id, 19);
  ASSERT_TRUE(s->stars);
  ASSERT_EQ(s->options.size(), 7u);
  struct Row {
    const char* label;
    float y;
    int value, key;
  };
  // Forward uses the 87 set above. The other four keys are the profile's own and match the
  // defaults row of the UniqueKeys table, and the five values run from EVENT_OPTION_1 to
  // EVENT_OPTION_5.
  const Row rows[] = {{"menu_forward.png", 40, TGameState::EVENT_OPTION_1, 87},
                      {"menu_reverse.png", 120, TGameState::EVENT_OPTION_2, 40},
                      {"menu_rotateleft.png", 200, TGameState::EVENT_OPTION_3, 37},
                      {"menu_rotateright.png", 280, TGameState::EVENT_OPTION_4, 39},
                      {"menu_fire.png", 360, TGameState::EVENT_OPTION_5, 90}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(rows[i].label);
    auto r = Reader(*s, i);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->label, Image(rows[i].label));
    // The caption's left edge stands in the pointer's width from the edge.
    EXPECT_FLOAT_EQ(r->x, 102 + platform::ImageWidth(r->label) / 2);
    EXPECT_FLOAT_EQ(r->y, rows[i].y);
    EXPECT_EQ(r->value, rows[i].value);
    EXPECT_EQ(r->key, rows[i].key);
    EXPECT_EQ(r->gap, 102);
    EXPECT_EQ(r->width, 596);
    EXPECT_FLOAT_EQ(r->scale, 0.5f);
    EXPECT_EQ(r->controls, controls);
  }
  EXPECT_EQ(s->getForwardThrust(), 87);
  EXPECT_EQ(s->getReverseThrust(), 40);
  EXPECT_EQ(s->getRotateLeft(), 37);
  EXPECT_EQ(s->getRotateRight(), 39);
  EXPECT_EQ(s->getFire(), 90);
  // Both buttons stand in the same column and rows as on the audio screen.
  const std::vector<MenuItemRow> buttons = {{"menu_save.png", 400, 460, TGameState::EVENT_DONE},
                                            {"menu_back.png", 400, 540, TGameState::EVENT_BACK}};
  for (int i = 0; i < 2; ++i) {
    auto b = std::dynamic_pointer_cast<TMenuItemButton>(s->options[5 + i]);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->label, Image(buttons[i].image));
    EXPECT_FLOAT_EQ(b->x, buttons[i].x);
    EXPECT_FLOAT_EQ(b->y, buttons[i].y);
    EXPECT_EQ(b->value, buttons[i].value);
  }
}

TEST_F(SettingsTest, UniqueKeysTable) {
  struct Case {
    const char* name;
    int thrust, brake, left, right, fire;
    int unique;
  };
  // UniqueKeys gives 1 only when all five keys differ; any repeated pair, adjacent or not, gives
  // 0.
  const Case cases[] = {
      {"defaults", 38, 40, 37, 39, 90, 1},
      {"fire on forward's key", 38, 40, 37, 39, 38, 0},
      {"left and right alike", 38, 40, 65, 65, 90, 0},
      {"first and fourth", 32, 40, 37, 32, 90, 0},
      {"all different letters", 87, 83, 65, 68, 32, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile->setKeyThrust(c.thrust);
    profile->setKeyBrake(c.brake);
    profile->setKeyLeft(c.left);
    profile->setKeyRight(c.right);
    profile->setKeyFire(c.fire);
    // A new screen for each case, since the keys are taken from the profile when the screen is
    // created.
    EXPECT_EQ(Keys()->UniqueKeys(), c.unique);
  }
}

TEST_F(SettingsTest, ControlsButtonsReturnTheirEvents) {
  auto s = Keys();
  // Options 0 to 4 are the readers, so five steps down land on save.
  for (int i = 0; i < 5; ++i) Tap(*s, VK_DOWN);
  EXPECT_EQ(s->highlighted, 5);
  EXPECT_EQ(Tap(*s, VK_ENTER), TGameState::EVENT_DONE);
  Tap(*s, VK_DOWN);
  EXPECT_EQ(Tap(*s, VK_ENTER), TGameState::EVENT_BACK);
}

TEST_F(SettingsTest, WaitingReaderKeepsCursorKeysAndEnterToItself) {
  auto s = Keys();
  // Enter starts the wait on forward thrust; the menu returns its value.
  EXPECT_EQ(Tap(*s, VK_ENTER), TGameState::EVENT_OPTION_1);
  // read is 1 while the reader waits for a key.
  EXPECT_EQ(Reader(*s, 0)->read, 1);
  // Down does not move the highlight: it is the key bound.
  EXPECT_EQ(Tap(*s, VK_DOWN), TGameState::EVENT_OK);
  EXPECT_EQ(s->highlighted, 0);
  EXPECT_EQ(s->getForwardThrust(), VK_DOWN);
  EXPECT_EQ(Reader(*s, 0)->read, 0);
  // Down now duplicates one of the other four keys, so the set is no longer unique.
  EXPECT_EQ(s->UniqueKeys(), 0);
  // Waiting again, Enter is bound and chooses nothing.
  EXPECT_EQ(Tap(*s, VK_ENTER), TGameState::EVENT_OPTION_1);
  // Enter, bound here, returns OK instead of the reader's EVENT_OPTION_1.
  EXPECT_EQ(Tap(*s, VK_ENTER), TGameState::EVENT_OK);
  EXPECT_EQ(s->getForwardThrust(), VK_ENTER);
  // Idle again, down moves on.
  Tap(*s, VK_DOWN);
  EXPECT_EQ(s->highlighted, 1);
}

TEST_F(SettingsTest, MovingTheMouseToAnotherItemEndsTheWait) {
  auto s = Keys();
  Tap(*s, VK_ENTER);
  ASSERT_EQ(Reader(*s, 0)->read, 1);
  // A diagonal move onto save highlights it.
  hl::MouseMove(401, 461);
  // The highlight moves on this first step; read is checked only after a second one.
  Step(*s);
  EXPECT_EQ(s->highlighted, 5);
  Step(*s);
  EXPECT_EQ(Reader(*s, 0)->read, 0);
  EXPECT_EQ(s->ignorekeys, 0);
  // With the wait over, a tapped A binds nothing, and forward keeps the default 38.
  hl::KeyTap('A');
  Step(*s);
  EXPECT_EQ(s->getForwardThrust(), 38);
}

TEST_F(SettingsTest, PausedControlsIgnoreInputAndRepeatKeysAfterwards) {
  auto s = Keys();
  // One step lets the items note the mouse at (3, 4) before the pause.
  hl::MouseMove(3, 4);
  Step(*s);
  s->SetPause(1);
  EXPECT_EQ(s->paused, 1);
  // Pausing switches key repeat off in the shared controls.
  EXPECT_EQ(controls->inRepeat, 0);
  // The star speed is noted so the check after the loop can show that the pause also stops the
  // stars.
  const float vx = s->stars->vx;
  for (int f = 0; f < 5; ++f) {
    // Each paused frame offers a move onto save, a click, Enter and Down; every step returns
    // EVENT_OK and changes nothing.
    hl::MouseMove(401 + f, 461 + f);
    hl::MouseClick(1);
    hl::KeyTap(VK_ENTER);
    hl::KeyTap(VK_DOWN);
    EXPECT_EQ(Step(*s), TGameState::EVENT_OK);
  }
  EXPECT_EQ(s->highlighted, 0);
  EXPECT_EQ(Reader(*s, 0)->read, 0);
  EXPECT_EQ(s->stars->vx, vx);
  Drawn(*s);
  // The paused screen still draws, each item once.
  EXPECT_EQ(CountDraws(Image("menu_forward.png")), 1);

  // The dialog above takes the clicks in the real loop.
  platform::MouseHit(1);
  // The screen resumes only after the click has been read, and resuming turns key repeat back on.
  s->SetPause(0);
  EXPECT_EQ(controls->inRepeat, 1);
  // Back where the items last saw the mouse, so it highlights nothing.
  hl::MouseMove(3, 4);
  // Down is held, not tapped: with repeat on, each of the two steps moves the highlight once, from
  // 0 to 2.
  hl::KeyPress(VK_DOWN);
  Step(*s);
  Step(*s);
  EXPECT_EQ(s->highlighted, 2);
}

}  // namespace
