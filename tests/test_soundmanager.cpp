// The sound manager on the headless mixer: channel ids, volumes, recycling of
// channel wrappers and their pool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "util/TActiveChannel.h"
#include "util/TResources.h"
#include "util/TSoundManager.h"

namespace hl = platform::headless;

namespace {

// Sounds of the game itself: a short one-shot, a loop and a longer one-shot.
const std::string SHORT = "incbin::fx/smooth_button_click09.ogg";
const std::string LOOP = "incbin::fx/orbit01.ogg";
const std::string LONG = "incbin::fx/telemetry02.ogg";  // a loop in the game, once here

std::vector<int> FreeIds() {
  std::vector<int> ids;
  for (auto c = TActiveChannel::FreeList; c != nullptr; c = c->_Next) ids.push_back(c->ChannelID);
  return ids;
}

std::vector<int> ListIds(const TSoundManager& sm) {
  std::vector<int> ids;
  for (const auto& c : *sm.Channels) ids.push_back(c->ChannelID);
  return ids;
}

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::Reset();
    registry = TResources::Create();
    registry->AddSound(SHORT, 0);
    registry->AddSound(LOOP, 1);
    registry->AddSound(LONG, 0);
    if (!GLORBOIDZ_ALL_RESOURCES) GTEST_SKIP() << "the build embedded no sounds";
    ASSERT_NE(registry->GetSound(SHORT), nullptr);
    ASSERT_NE(registry->GetSound(LOOP), nullptr);
    ASSERT_NE(registry->GetSound(LONG), nullptr);
    // The short one ends within a few frames, the long one lasts the test.
    ASSERT_LT(platform::SoundLength(registry->GetSound(SHORT)), 10 * 735);
    ASSERT_GT(platform::SoundLength(registry->GetSound(LONG)), 30 * 735);
    sm = std::make_shared<TSoundManager>();
    sm->InitialiseSoundManager(10, 10, 4);
    sm->Resources = registry;
  }

  // Presents frames until the short sound has ended.
  void LetShortEnd() {
    const long frames = platform::SoundLength(registry->GetSound(SHORT));
    for (long played = 0; played < frames; played += 735) platform::Flip(-1);
  }

  std::shared_ptr<TResources> registry;
  std::shared_ptr<TSoundManager> sm;
};

TEST_F(SoundManagerTest, PoolHandsOutTheLastMadeFirst) {
  EXPECT_EQ(FreeIds(), (std::vector<int>{3, 2, 1, 0}));
  const auto head = TActiveChannel::FreeList;
  sm->Play(TSoundManager::CHANNEL_NEW, SHORT, 1, 1.0);
  EXPECT_EQ(sm->Channels->First(), head);
  EXPECT_EQ(head->ChannelID, TSoundManager::CHANNEL_NEW);
  EXPECT_EQ(FreeIds(), (std::vector<int>{2, 1, 0}));
  // A dry pool allocates; it never refuses.
  for (int i = 0; i < 5; ++i) sm->Play(TSoundManager::CHANNEL_NEW, LONG, 1, 1.0);
  EXPECT_EQ(sm->Channels->Count(), 6u);
  EXPECT_TRUE(FreeIds().empty());
}

TEST_F(SoundManagerTest, NewChannelAlwaysStartsAnotherVoice) {
  sm->Play(TSoundManager::CHANNEL_NEW, SHORT, 1, 1.0);
  sm->Play(TSoundManager::CHANNEL_NEW, SHORT, 1, 1.0);
  EXPECT_EQ(hl::PlayingVoices(), 2);
  EXPECT_EQ(sm->Channels->Count(), 2u);
}

TEST_F(SoundManagerTest, FixedIdNeverCarriesTwoInstances) {
  sm->Play(3, SHORT, 1, 1.0);
  const auto first = sm->Channels->First();
  platform::Flip(-1);
  sm->Play(3, SHORT, 1, 1.0);
  EXPECT_EQ(hl::PlayingVoices(), 1);
  EXPECT_EQ(sm->Channels->Count(), 1u);

  LetShortEnd();
  sm->Update();
  EXPECT_EQ(hl::PlayingVoices(), 0);
  EXPECT_EQ(sm->Channels->Count(), 1u);  // Update stops, never removes

  // The finished wrapper is recycled on the way and handed out again at once.
  sm->Play(3, SHORT, 1, 1.0);
  EXPECT_EQ(hl::PlayingVoices(), 1);
  ASSERT_EQ(sm->Channels->Count(), 1u);
  EXPECT_EQ(sm->Channels->First(), first);
  EXPECT_TRUE(platform::ChannelPlaying(first->Channel));
}

TEST_F(SoundManagerTest, FixedIdWalkStopsAtThePlayingInstance) {
  sm->Play(TSoundManager::CHANNEL_NEW, SHORT, 1, 1.0);
  sm->Play(2, LOOP, 1, 1.0);
  sm->Play(TSoundManager::CHANNEL_NEW, SHORT, 1, 1.0);
  const auto first = sm->Channels->First();
  LetShortEnd();
  sm->Update();
  ASSERT_EQ(hl::PlayingVoices(), 1);  // the loop goes on

  sm->Play(2, LOOP, 1, 1.0);
  EXPECT_EQ(ListIds(*sm), (std::vector<int>{2, TSoundManager::CHANNEL_NEW}));
  EXPECT_EQ(TActiveChannel::FreeList, first);
  EXPECT_EQ(hl::PlayingVoices(), 1);
}

TEST_F(SoundManagerTest, StopIdAndStop) {
  sm->Play(TSoundManager::CHANNEL_NEW, SHORT, 1, 1.0);
  sm->Play(5, SHORT, 1, 1.0);
  sm->Play(6, LOOP, 1, 1.0);
  sm->Play(5, LONG, 1, 1.0);  // dropped: 5 still plays
  EXPECT_EQ(ListIds(*sm), (std::vector<int>{-1, 5, 6}));

  sm->StopID(9);  // not in the list
  EXPECT_EQ(ListIds(*sm), (std::vector<int>{-1, 5, 6}));
  EXPECT_EQ(hl::PlayingVoices(), 3);

  // A finished one-shot left in the list is recycled by its id too.
  LetShortEnd();
  sm->StopID(5);
  EXPECT_EQ(ListIds(*sm), (std::vector<int>{-1, 6}));
  EXPECT_EQ(TActiveChannel::FreeList->ChannelID, 5);

  sm->StopID(6);
  EXPECT_EQ(hl::PlayingVoices(), 0);
  sm->Play(6, LOOP, 1, 1.0);
  sm->Play(7, LONG, 0, 1.0);
  sm->Stop();
  EXPECT_TRUE(sm->Channels->IsEmpty());
  EXPECT_EQ(hl::PlayingVoices(), 0);
  EXPECT_EQ(FreeIds().size(), 4u);  // every wrapper is back in the pool
}

TEST_F(SoundManagerTest, VolumesAreTenthsTimesTheFactor) {
  struct Case {
    int fx_setting, music_setting, fx;
    double factor;
    float expected;
  };
  const Case cases[] = {
      {8, 3, 1, 0.5, 0.4f},  {8, 3, 0, 0.5, 0.15f}, {8, 0, 0, 1.0, 0.0f},
      {10, 10, 1, 1.0, 1.0f}, {11, 0, 1, 1.0, 1.1f},  // not refused
  };
  for (const auto& c : cases) {
    sm->Stop();
    sm->SetVolumeFX(c.fx_setting);
    sm->SetVolumeMusic(c.music_setting);
    EXPECT_EQ(sm->VolumeFX, c.fx_setting / 10.0);
    EXPECT_EQ(sm->VolumeMusic, c.music_setting / 10.0);
    sm->Play(TSoundManager::CHANNEL_NEW, LONG, c.fx, c.factor);
    const auto voices = hl::Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_FLOAT_EQ(voices[0].volume, c.expected) << c.fx_setting << " " << c.music_setting;
    EXPECT_EQ(sm->Channels->First()->Volume,
              c.factor * (c.fx ? c.fx_setting / 10.0 : c.music_setting / 10.0));
  }
  // Playing sounds keep the volume they started with.
  sm->SetVolumeFX(2);
  EXPECT_FLOAT_EQ(hl::Voices()[0].volume, 1.1f);
}

TEST_F(SoundManagerTest, UnregisteredNameGetsASilentWrapperTheNextWalkRecycles) {
  sm->Play(TSoundManager::CHANNEL_NEW, "incbin::test/nothing.ogg", 1, 1.0);
  EXPECT_EQ(sm->Channels->Count(), 1u);
  EXPECT_EQ(hl::PlayingVoices(), 0);
  sm->Play(4, LONG, 0, 1.0);
  EXPECT_EQ(ListIds(*sm), std::vector<int>{4});
  EXPECT_EQ(hl::PlayingVoices(), 1);
}

TEST_F(SoundManagerTest, NothingPlaysBeforeTheRegistryIsHandedOver) {
  sm->Resources = nullptr;
  sm->Play(TSoundManager::CHANNEL_NEW, SHORT, 1, 1.0);
  sm->Play(1, SHORT, 0, 1.0);
  EXPECT_TRUE(sm->Channels->IsEmpty());
  EXPECT_EQ(hl::PlayingVoices(), 0);
  sm->Update();
  sm->Stop();
}

TEST_F(SoundManagerTest, NoVoiceLeftSkipsTheSound) {
  // Every voice of the mixer sounding (loops, so none ends meanwhile).
  std::vector<platform::TChannel> held;
  for (int i = 0; i < 100000; ++i) {
    platform::TChannel c = platform::AllocChannel();
    if (c == nullptr) break;
    platform::PlaySound(registry->GetSound(LOOP), c);
    held.push_back(c);
  }
  ASSERT_EQ(platform::AllocChannel(), nullptr) << "the mixer never ran out";
  const int sounding = hl::PlayingVoices();
  const size_t pooled = FreeIds().size();
  sm->Play(3, SHORT, 1, 1.0);
  EXPECT_TRUE(sm->Channels->IsEmpty());
  EXPECT_EQ(FreeIds().size(), pooled);  // the wrapper went back to the pool
  EXPECT_EQ(hl::PlayingVoices(), sounding);

  for (const auto& c : held) platform::StopChannel(c);
  held.clear();
  sm->Play(3, SHORT, 1, 1.0);
  EXPECT_EQ(hl::PlayingVoices(), 1);
}

TEST_F(SoundManagerTest, RegistryKeepsSoundsApartFromImages) {
  const auto first = registry->GetSound(SHORT);
  EXPECT_EQ(registry->GetImage(SHORT), nullptr);
  registry->AddSound(SHORT, 0);
  EXPECT_NE(registry->GetSound(SHORT), first);
  EXPECT_EQ(registry->resources.size(), 3u);
  EXPECT_EQ(registry->GetSound("incbin::fx/absent.ogg"), nullptr);
}

TEST(ActiveChannelTest, LongFreeListIsReleasedWithoutRecursion) {
  // Deep enough that one nested destructor per wrapper would overflow the stack.
  std::shared_ptr<TActiveChannel> head;
  for (int i = 0; i < 1000000; ++i) {
    auto c = std::make_shared<TActiveChannel>();
    c->_Next = std::move(head);
    head = std::move(c);
  }
  TActiveChannel::FreeList = std::move(head);
  TActiveChannel::InitialisePool(0);
  EXPECT_EQ(TActiveChannel::FreeList, nullptr);
}

}  // namespace
