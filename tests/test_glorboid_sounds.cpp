// The game's sound table on the headless mixer: every operation's channel id,
// resource and volume class, the sheep variants, the music volume change and
// stopping the game loops.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/TGlorboidSoundManager.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "util/TResources.h"

namespace hl = platform::headless;
using SM = TGlorboidSoundManager;

namespace {

// Eighteen one-shot effects, thirteen named ones then the five sheep variants, registered with a
// second argument of 0 in SetUp; the five loop sounds below, the music among them, are registered
// with 1.
const std::vector<std::string> ONCE = {
    "incbin::fx/scifielectronic32.ogg", "incbin::fx/scifielectronic33.ogg",
    "incbin::fx/smooth_button_click09.ogg", "incbin::fx/scifielectronic09.ogg",
    "incbin::fx/scifi_general53.ogg", "incbin::fx/digiburst02.ogg", "incbin::fx/magic_alert_03.ogg",
    "incbin::fx/low_hit05.ogg", "incbin::fx/scifi_general49.ogg", "incbin::fx/scifi_general52.ogg",
    "incbin::fx/digiburst01.ogg", "incbin::fx/scifi_general33.ogg",
    "incbin::fx/scifielectronic38.ogg", "incbin::fx/sheep1.ogg", "incbin::fx/sheep2.ogg",
    "incbin::fx/sheep3.ogg", "incbin::fx/sheep4.ogg", "incbin::fx/sheep5.ogg"};
const std::vector<std::string> LOOPS = {
    "incbin::fx/brokencircuit06.ogg", "incbin::fx/mothershipdrone.ogg", "incbin::fx/orbit01.ogg",
    "incbin::fx/telemetry02.ogg", "incbin::music/brainfluid01.ogg"};

// Reads the ids in list order, so the tests below check both which channels exist and the order
// they were added; one-shot channels appear as SM::CHANNEL_NEW.
std::vector<int> ListIds(const SM& sm) {
  std::vector<int> ids;
  for (const auto& c : *sm.Channels) ids.push_back(c->ChannelID);
  return ids;
}

class GlorboidSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The headless state is reset before any skip, so voices, draws and input left by an earlier
    // test never carry over.
    hl::Reset();
    if (!GLORBOIDZ_ALL_RESOURCES) GTEST_SKIP() << "the build embedded no sounds";
    registry = TResources::Create();
    for (const auto& s : ONCE) registry->AddSound(s, 0);
    for (const auto& s : LOOPS) registry->AddSound(s, 1);
    // Every name must resolve to a sound: NameOf matches by handle equality, and two unresolved
    // names would share a handle and match each other.
    for (const auto& [name, entry] : registry->resources) {
      ASSERT_NE(registry->GetSound(name), nullptr) << name;
    }
    // Effects and music at different settings, so the class shows in the volume.
    sm = SM::Create(8, 3);
    // Set after Create; the play calls find their sounds through this registry.
    sm->Resources = registry;
  }

  // The name of the sound a voice plays.
  std::string NameOf(const platform::TSound& s) const {
    // Reverse lookup by handle over the whole registry; it returns the first matching name, and
    // "?" when the voice's sound is not registered.
    for (const auto& [name, entry] : registry->resources) {
      if (registry->GetSound(name) == s) return name;
    }
    return "?";
  }

  std::shared_ptr<TResources> registry;
  std::shared_ptr<SM> sm;
};

TEST_F(GlorboidSoundsTest, CreateMakesAPoolOfFiftyAndSetsBothVolumes) {
  int pooled = 0;
  // The pool is the static TActiveChannel::FreeList, counted by walking its _Next links; Create
  // leaves all 50 there and none in Channels.
  for (auto c = TActiveChannel::FreeList; c != nullptr; c = c->_Next) ++pooled;
  EXPECT_EQ(pooled, 50);
  EXPECT_EQ(sm->VolumeFX, 0.8);
  EXPECT_EQ(sm->VolumeMusic, 0.3);
  EXPECT_TRUE(sm->Channels->IsEmpty());
}

TEST_F(GlorboidSoundsTest, EveryPlayOperationUsesItsChannelResourceAndClass) {
  struct Case {
    const char* what;
    std::function<void(SM&)> play;
    int id;
    std::string resource;
    double volume;  // class volume times factor
  };
  // One-shots share CHANNEL_NEW; the others have fixed ids, and glorboid bounces use 100 plus
  // their second argument, e.g. 3 gives 103.
  const int NEW = SM::CHANNEL_NEW;
  // PlayerThrust's 0.4 is the effects volume 0.8 times a factor of 0.5; MenuMusic's 0.3 is the
  // music volume times 1.
  const Case cases[] = {
      {"MenuMusic", [](SM& s) { s.PlayMenuMusic(); }, 1, "incbin::music/brainfluid01.ogg", 0.3},
      {"MenuSelect", [](SM& s) { s.PlayMenuSelect(); }, NEW, "incbin::fx/scifielectronic32.ogg", 0.8},
      {"MenuClick", [](SM& s) { s.PlayMenuClick(); }, NEW, "incbin::fx/scifielectronic33.ogg", 0.8},
      {"MenuType", [](SM& s) { s.PlayMenuType(); }, NEW, "incbin::fx/smooth_button_click09.ogg", 0.8},
      {"PlayerFire", [](SM& s) { s.PlayPlayerFire(); }, NEW, "incbin::fx/scifielectronic09.ogg", 0.8},
      {"PlayerCollect", [](SM& s) { s.PlayPlayerCollect(); }, NEW, "incbin::fx/scifi_general53.ogg", 0.8},
      {"PlayerExplode", [](SM& s) { s.PlayPlayerExplode(); }, NEW, "incbin::fx/digiburst02.ogg", 0.8},
      {"PlayerExtraLife", [](SM& s) { s.PlayPlayerExtraLife(); }, NEW, "incbin::fx/magic_alert_03.ogg", 0.8},
      {"PlayerThrust", [](SM& s) { s.PlayPlayerThrust(); }, 3, "incbin::fx/mothershipdrone.ogg", 0.4},
      {"PlayerBounce", [](SM& s) { s.PlayPlayerBounce(0); }, 5, "incbin::fx/low_hit05.ogg", 0.8},
      {"GlorboidHit", [](SM& s) { s.PlayGlorboidHit(); }, NEW, "incbin::fx/scifi_general49.ogg", 0.8},
      {"GlorboidDivide", [](SM& s) { s.PlayGlorboidDivide(); }, NEW, "incbin::fx/scifi_general52.ogg", 0.8},
      {"GlorboidExplode", [](SM& s) { s.PlayGlorboidExplode(); }, NEW, "incbin::fx/digiburst01.ogg", 0.8},
      {"GlorboidUnstable", [](SM& s) { s.PlayGlorboidUnstable(); }, 2, "incbin::fx/brokencircuit06.ogg", 0.8},
      {"GlorboidBounce 3", [](SM& s) { s.PlayGlorboidBounce(0, 3); }, 103, "incbin::fx/low_hit05.ogg", 0.8},
      {"GlorboidBounce 7", [](SM& s) { s.PlayGlorboidBounce(0, 7); }, 107, "incbin::fx/low_hit05.ogg", 0.8},
      {"AntiGlorbActive", [](SM& s) { s.PlayAntiGlorbActive(); }, 6, "incbin::fx/telemetry02.ogg", 0.8},
      {"AntiGlorbHit", [](SM& s) { s.PlayAntiGlorbHit(); }, NEW, "incbin::fx/scifi_general33.ogg", 0.8},
      {"TimerAlert", [](SM& s) { s.PlayTimerAlert(); }, NEW, "incbin::fx/scifielectronic38.ogg", 0.8},
      {"TimerBonus", [](SM& s) { s.PlayTimerBonus(); }, 4, "incbin::fx/orbit01.ogg", 0.8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Stop before each case leaves exactly one channel and one voice, so the checks below see only
    // this operation.
    sm->Stop();
    c.play(*sm);
    ASSERT_EQ(ListIds(*sm), std::vector<int>{c.id});
    // The channel stores a double and is compared exactly; the mixer voice holds a float, hence
    // the float comparison below.
    EXPECT_EQ(sm->Channels->First()->Volume, c.volume);
    const auto voices = hl::Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(NameOf(voices[0].sound), c.resource);
    EXPECT_FLOAT_EQ(voices[0].volume, static_cast<float>(c.volume));
  }
}

TEST_F(GlorboidSoundsTest, GameOverIsSilent) {
  sm->PlayGameOver();
  EXPECT_TRUE(sm->Channels->IsEmpty());
  EXPECT_EQ(hl::PlayingVoices(), 0);
}

TEST_F(GlorboidSoundsTest, LoopsRequestedEveryFrameKeepOneInstance) {
  // Asking for the same fixed-id loop every frame across Update and Flip must not add channels; 3
  // stays before 4 because thrust was asked for first.
  for (int frame = 0; frame < 120; ++frame) {
    sm->PlayPlayerThrust();
    sm->PlayTimerBonus();
    sm->Update();
    platform::Flip(-1);
  }
  EXPECT_EQ(ListIds(*sm), (std::vector<int>{3, 4}));
  EXPECT_EQ(hl::PlayingVoices(), 2);
  // Stopping thrust removes both its channel and its voice, leaving only the timer bonus loop.
  sm->StopPlayerThrust();
  EXPECT_EQ(ListIds(*sm), std::vector<int>{4});
  ASSERT_EQ(hl::PlayingVoices(), 1);
  EXPECT_EQ(NameOf(hl::Voices()[0].sound), "incbin::fx/orbit01.ogg");
}

TEST_F(GlorboidSoundsTest, BounceWhileTheLastStillSoundsDoesNothing) {
  // The rule holds in both modes: a second bounce on an occupied id is ignored, while 103 and 107
  // differ and coexist with 5.
  for (const uint8_t sheep : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(sheep));
    sm->Stop();
    sm->PlayPlayerBounce(sheep);
    sm->PlayPlayerBounce(sheep);
    sm->PlayGlorboidBounce(sheep, 3);
    sm->PlayGlorboidBounce(sheep, 3);
    sm->PlayGlorboidBounce(sheep, 7);
    EXPECT_EQ(ListIds(*sm), (std::vector<int>{5, 103, 107}));
    EXPECT_EQ(hl::PlayingVoices(), 3);
  }
}

TEST_F(GlorboidSoundsTest, SheepPicksOneOfFiveAnewOnEveryCall) {
  // Seeding twice with 1234 makes expected the very sequence PlaySheep draws, provided each call
  // takes one Rand(1, 5); the name check at each step proves that.
  platform::SeedRnd(1234);
  std::vector<int> expected;
  for (int i = 0; i < 200; ++i) expected.push_back(platform::Rand(1, 5));
  platform::SeedRnd(1234);
  std::map<std::string, int> picks;
  for (int i = 0; i < 200; ++i) {
    sm->Stop();
    sm->PlaySheep(SM::CHANNEL_NEW);
    ASSERT_EQ(hl::Voices().size(), 1u);
    const std::string name = NameOf(hl::Voices()[0].sound);
    EXPECT_EQ(name, "incbin::fx/sheep" + std::to_string(expected[i]) + ".ogg");
    ++picks[name];
  }
  // Of 200 picks, about 40 go to each sheep; more than 20 for each of the five shows none is
  // starved.
  EXPECT_EQ(picks.size(), 5u);
  for (const auto& [name, count] : picks) EXPECT_GT(count, 20) << name;

  // In sheep mode the bounces sound a sheep on their own channels.
  sm->Stop();
  sm->PlayPlayerBounce(1);
  sm->PlayGlorboidBounce(1, 4);
  EXPECT_EQ(ListIds(*sm), (std::vector<int>{5, 104}));
  // rfind with position 0 only matches at the start, so this checks that each voice's name begins
  // with the sheep prefix.
  for (const auto& v : hl::Voices()) EXPECT_EQ(NameOf(v.sound).rfind("incbin::fx/sheep", 0), 0u);
}

TEST_F(GlorboidSoundsTest, MusicVolumeChangeIsHeardAtOnceEffectsOnlyLater) {
  sm->PlayMenuSelect();  // a one-shot that ends before the change
  sm->PlayMenuMusic();
  sm->PlayAntiGlorbActive();
  // Thirty frames let the one-shot end while music and the anti-glorb loop keep sounding, hence
  // two voices.
  for (int frame = 0; frame < 30; ++frame) platform::Flip(-1);
  ASSERT_EQ(hl::PlayingVoices(), 2);

  // Music 6 becomes 0.6 on the playing music voice at once; effects 2 leaves the running telemetry
  // voice at 0.8.
  sm->SetVolumeMusic(6);
  sm->SetVolumeFX(2);
  // The finished one-shot's channel is still listed because no Update ran to reclaim it.
  EXPECT_EQ(ListIds(*sm), (std::vector<int>{SM::CHANNEL_NEW, 1, 6}));  // nothing recycled
  std::map<std::string, float> volumes;
  for (const auto& v : hl::Voices()) volumes[NameOf(v.sound)] = v.volume;
  EXPECT_FLOAT_EQ(volumes["incbin::music/brainfluid01.ogg"], 0.6f);
  EXPECT_FLOAT_EQ(volumes["incbin::fx/telemetry02.ogg"], 0.8f);

  sm->PlayPlayerFire();
  // A new effect is appended to the end of the list and takes the new 0.2.
  EXPECT_EQ(sm->Channels->Last()->Volume, 0.2);
}

TEST_F(GlorboidSoundsTest, StopGameSoundsStopsTheFourGameLoopsOnly) {
  // Nothing of them running: nothing changes.
  sm->PlayMenuMusic();
  sm->PlayGlorboidHit();
  sm->StopGameSounds();
  EXPECT_EQ(ListIds(*sm), (std::vector<int>{1, SM::CHANNEL_NEW}));
  EXPECT_EQ(hl::PlayingVoices(), 2);

  sm->PlayPlayerThrust();
  sm->PlayAntiGlorbActive();
  sm->PlayGlorboidUnstable();
  sm->PlayTimerBonus();
  sm->PlayPlayerBounce(0);
  // Music, hit, thrust, anti-glorb, unstable, timer bonus and bounce make seven voices.
  EXPECT_EQ(hl::PlayingVoices(), 7);
  sm->StopGameSounds();
  // Channels 3, 6, 2 and 4 go; music, the one-shot and bounce 5 stay, three voices.
  EXPECT_EQ(ListIds(*sm), (std::vector<int>{1, SM::CHANNEL_NEW, 5}));
  EXPECT_EQ(hl::PlayingVoices(), 3);

  sm->StopMenuMusic();
  EXPECT_EQ(ListIds(*sm), (std::vector<int>{SM::CHANNEL_NEW, 5}));
}

}  // namespace
