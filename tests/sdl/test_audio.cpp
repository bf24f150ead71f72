// The audio device runs the shared mixer; without one the game is silent but
// its sounds still come to an end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/audio.h"
#include "platform/common/backend.h"
#include "platform/graphics.h"
#include "platform/sdl/sdl_backend.h"
#include "support/sdl_display.h"

namespace {

using namespace platform;

// An embedded effect of half a second, made by the build's synthesiser.
constexpr const char* kEffect = "incbin::fx/scifi_general33.ogg";

// Flips (with the frame pacing) until the channel stops or `millis` pass;
// the milliseconds it took, or -1.
int FlipsUntilStopped(const TChannel& c, int millis) {
  const int start = MilliSecs();
  while (MilliSecs() - start < millis) {
    if (!ChannelPlaying(c)) return MilliSecs() - start;
    Flip(-1);
  }
  return ChannelPlaying(c) ? -1 : MilliSecs() - start;
}

// Held by a test to keep the device opening until it lets go.
std::mutex g_gate;
void WaitAtTheGate() { std::lock_guard<std::mutex> wait(g_gate); }

class SdlAudio : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    OpenTestDisplay(GetParam(), false);
  }
  void TearDown() override {
    sdl::SetAudioOpenHook(nullptr);
    EndGraphics();
    ResetCommonState();
    unsetenv("SDL_AUDIODRIVER");
  }
};

TEST_P(SdlAudio, OneShotsEndAfterTheirLengthAndLoopsRunUntilStopped) {
  const bool device = std::string(GetParam()) == "dummy";
  EXPECT_EQ(sdl::AudioOpen(), device);

  TSound once = LoadSound(kEffect);
  TSound looped = LoadSound(kEffect, SOUND_LOOP);
  if (!once || !looped) GTEST_SKIP() << kEffect << " is not embedded in this build";
  const int lengthMs = static_cast<int>(SoundLength(once) * 1000 / 44100);
  ASSERT_GT(lengthMs, 200);

  TChannel shot = PlaySound(once);
  ASSERT_NE(shot, nullptr);
  TChannel loop = PlaySound(looped);
  SetChannelVolume(loop, 2.5f);  // saturates in the device's mix, never wraps
  EXPECT_TRUE(ChannelPlaying(shot));
  int took = FlipsUntilStopped(shot, lengthMs + 3000);
  EXPECT_NE(took, -1) << "still playing 3 s after its end";
  EXPECT_GE(took, lengthMs * 7 / 10) << "ended well before its length";

  EXPECT_TRUE(ChannelPlaying(loop));
  StopChannel(loop);
  EXPECT_FALSE(ChannelPlaying(loop));
  Flip(-1);
  EXPECT_FALSE(ChannelPlaying(loop));
}

// The device opens beside the first frames. A sound played before it is open
// waits: it has not moved on when the device (or the silence) takes over, and
// then it plays through to its end.
TEST_P(SdlAudio, AVoicePlayedWhileTheDeviceOpensWaitsForIt) {
  const bool device = std::string(GetParam()) == "dummy";
  TSound once = LoadSound(kEffect);
  if (!once) GTEST_SKIP() << kEffect << " is not embedded in this build";
  EndGraphics();
  std::unique_lock<std::mutex> hold(g_gate);
  sdl::SetAudioOpenHook(&WaitAtTheGate);
  Graphics(800, 600, 32, 60);
  ASSERT_NE(sdl::Renderer(), nullptr) << "the window does not wait for the audio";

  TChannel shot = PlaySound(once);
  for (int i = 0; i < 10; ++i) Flip(-1);
  {
    std::lock_guard<std::mutex> lock(mixer::Mutex());
    EXPECT_EQ(shot->position, 0) << "moved on before the device was there";
  }
  EXPECT_TRUE(ChannelPlaying(shot));
  hold.unlock();
  EXPECT_EQ(sdl::AudioOpen(), device);
  EXPECT_NE(FlipsUntilStopped(shot, static_cast<int>(SoundLength(once) * 1000 / 44100) + 3000), -1);
}

INSTANTIATE_TEST_SUITE_P(Devices, SdlAudio, ::testing::Values("dummy", "no_such_driver"),
                         [](const auto& info) { return std::string(info.param) == "dummy" ? "Dummy" : "None"; });

}  // namespace
