// Sounds decoded from Ogg Vorbis made here, and the mixer's voices.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio.h"
#include "platform/common/backend.h"
#include "platform/common/sound_decode.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "support/kept_bytes.h"
#include "support/ogg_tone.h"

namespace hl = platform::headless;
using platform::TChannel;
using platform::TSound;

namespace {

// Each test begins with hl::Reset, so voices, registrations and the clock left by an earlier test
// do not carry over; Tone encodes a tone, registers it under a name and loads it back.
class PlatformAudio : public ::testing::Test {
 protected:
  void SetUp() override { hl::Reset(); }

  // Registers an encoded tone and loads it.
  TSound Tone(const std::string& name, int channels, long rate, long frames, int flags = 0, float amp = 0.5f) {
    // RegisterIncbin receives only a pointer and a size, so the bytes passed to it are the ones
    // referenced through Keep rather than the temporary returned by EncodeTone.
    const std::vector<uint8_t>& bytes = Keep(EncodeTone(channels, rate, frames, amp));
    platform::RegisterIncbin(name, bytes.data(), bytes.size());
    // Flags pass straight through to LoadSound; SOUND_LOOP, for example, sets the sound's loop
    // field, which ALoopRunsUntilStopped checks.
    return platform::LoadSound("incbin::" + name, flags);
  }
};

// The expected counts put every sound at 44100 frames per second in interleaved stereo: 22050 Hz
// with 2500 frames doubles to 5000, and 48000 Hz with 4800 frames (0.1 s) becomes 4410.
TEST_F(PlatformAudio, DecodesToStereoAtTheMixerRate) {
  struct Case {
    int channels;
    long rate, frames, expected;
  } cases[] = {
      {1, 44100, 5000, 5000},
      {2, 44100, 5000, 5000},
      {1, 22050, 2500, 5000},
      {2, 48000, 4800, 4410},
  };
  for (const Case& c : cases) {
    const std::string name = "fx/t" + std::to_string(c.channels) + "_" + std::to_string(c.rate) + ".ogg";
    TSound s = Tone(name, c.channels, c.rate, c.frames);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(platform::SoundLength(s), c.expected) << name;
    // Two int16 values per frame, left then right.
    ASSERT_EQ(s->samples.size(), static_cast<size_t>(c.expected) * 2);
    if (c.channels == 1) {
      // A mono source must be copied into both sides, so each left sample equals the right sample
      // after it.
      for (size_t i = 0; i < s->samples.size(); i += 2) ASSERT_EQ(s->samples[i], s->samples[i + 1]) << name;
    } else {
      // Comparing the buffer with itself shifted by one sample fails only if the first 100 samples
      // are all identical, so a stereo source must keep distinct left and right data.
      EXPECT_NE(std::memcmp(s->samples.data(), s->samples.data() + 1, 200), 0);
    }
    int16_t peak = 0;
    // An amplitude of 0.5 should peak near half of 32768; the 2000 margin allows for loss in
    // encoding.
    for (int16_t v : s->samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
    EXPECT_NEAR(peak, 16384, 2000) << name << ": a half-scale tone";
  }
}

// Four inputs cannot be played: data that only begins like an Ogg stream, a name never registered,
// a three-channel stream, and a stream cut short; each must load as null.
TEST_F(PlatformAudio, WhatCannotBePlayedGivesNull) {
  static const uint8_t junk[] = "OggS but not really an ogg stream";
  platform::RegisterIncbin("fx/junk.ogg", junk, sizeof junk);
  EXPECT_FALSE(platform::LoadSound("incbin::fx/junk.ogg"));
  EXPECT_FALSE(platform::LoadSound("incbin::fx/absent.ogg"));
  EXPECT_FALSE(Tone("fx/surround.ogg", 3, 44100, 1000)) << "more than two channels";
  std::vector<uint8_t> cut = EncodeTone(1, 44100, 20000);
  // Keeping only the first 60 bytes leaves a valid start without enough data to decode.
  cut.resize(60);
  const std::vector<uint8_t>& kept = Keep(std::move(cut));
  platform::RegisterIncbin("fx/cut.ogg", kept.data(), kept.size());
  EXPECT_FALSE(platform::LoadSound("incbin::fx/cut.ogg"));

  // The remaining calls with null sounds or channels must return neutral values or do nothing, and
  // must not fail.
  EXPECT_EQ(platform::SoundLength(nullptr), 0);
  TChannel ch = platform::AllocChannel();
  EXPECT_EQ(platform::PlaySound(nullptr, ch), ch) << "an absent sound is not played";
  EXPECT_FALSE(platform::ChannelPlaying(ch));
  EXPECT_FALSE(platform::ChannelPlaying(nullptr));
  platform::StopChannel(nullptr);
  platform::SetChannelVolume(nullptr, 1);
}

// At 44100 Hz and 60 frames per second, each Flip mixes 735 frames; 736 needs (736 + 734) / 735 =
// 2 Flips, while 735 needs 1, in which case the inner loop does not run.
TEST_F(PlatformAudio, AOneShotEndsAfterItsLengthInFrames) {
  // Length, then the Flip after which it has ended: ceil(length / 735).
  const long lengths[] = {735, 736, 2000, 7350};
  for (long len : lengths) {
    // Reset for each length ensures that voice 0 is the voice of the current sound.
    hl::Reset();
    TSound s = Tone("fx/shot" + std::to_string(len) + ".ogg", 1, 44100, len);
    ASSERT_EQ(platform::SoundLength(s), len);
    TChannel ch = platform::PlaySound(s);
    ASSERT_TRUE(ch);
    const long flips = (len + 734) / 735;
    for (long f = 1; f < flips; ++f) {
      platform::Flip();
      ASSERT_TRUE(platform::ChannelPlaying(ch)) << len << " after " << f;
      // The voice position must advance by exactly 735 frames on each Flip.
      ASSERT_EQ(hl::Voices().at(0).position, f * 735);
    }
    platform::Flip();
    EXPECT_FALSE(platform::ChannelPlaying(ch)) << len;
    EXPECT_EQ(hl::PlayingVoices(), 0);
  }
}

// After 100 Flips, 73500 frames have been mixed, and 73500 % 1000 leaves the looping voice at
// position 500.
TEST_F(PlatformAudio, ALoopRunsUntilStopped) {
  TSound s = Tone("fx/drone.ogg", 1, 44100, 1000, platform::SOUND_LOOP);
  ASSERT_TRUE(s && s->loop);
  TChannel ch = platform::PlaySound(s);
  for (int f = 0; f < 100; ++f) platform::Flip();
  ASSERT_TRUE(platform::ChannelPlaying(ch));
  ASSERT_EQ(hl::Voices().size(), 1u);
  EXPECT_EQ(hl::Voices()[0].position, (100 * 735) % 1000);

  // Mixed across the wrap, the loop continues without a gap.
  std::vector<float> out;
  // Starting at 500, 2500 frames cross the end of the 1000-frame sound twice; the check counts
  // every run of 20 frames whose left samples are all exactly zero, and there must be no such run.
  hl::MixFrames(2500, &out);
  int silent = 0;
  for (size_t i = 0; i + 40 < out.size(); i += 2) {
    bool quiet = true;
    for (size_t k = 0; k < 40 && quiet; k += 2) quiet = out[i + k] == 0.0f;
    silent += quiet ? 1 : 0;
  }
  EXPECT_EQ(silent, 0);

  // ChannelPlaying reports false immediately after a stop, but the voice is released only at the
  // next Flip; after that, mixing produces silence.
  platform::StopChannel(ch);
  EXPECT_FALSE(platform::ChannelPlaying(ch));
  platform::Flip();
  EXPECT_EQ(hl::PlayingVoices(), 0);
  hl::MixFrames(100, &out);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
}

// PlaySound without a channel takes a new voice on every call, so a and b are different voices.
TEST_F(PlatformAudio, VoicesOnChannels) {
  TSound s = Tone("fx/blip.ogg", 1, 44100, 3000);
  // Two plays without a channel: two voices.
  TChannel a = platform::PlaySound(s);
  TChannel b = platform::PlaySound(s);
  EXPECT_NE(a, b);
  EXPECT_EQ(hl::PlayingVoices(), 2);

  // A reserved voice is silent until something plays on it, and keeps its
  // volume; playing again starts from the beginning on the same voice.
  TChannel c = platform::AllocChannel();
  ASSERT_TRUE(c);
  EXPECT_FALSE(platform::ChannelPlaying(c));
  // A volume set before anything plays on the reserved channel is kept by the sound played on it
  // later.
  platform::SetChannelVolume(c, 0.25f);
  EXPECT_EQ(platform::PlaySound(s, c), c);
  platform::Flip();
  platform::Flip();
  // Replaying on c after two Flips restarts c's voice at 0 instead of adding a voice, so the count
  // stays at 3; only c has volume 0.25, so the loop below checks c alone.
  EXPECT_EQ(platform::PlaySound(s, c), c);
  EXPECT_EQ(hl::PlayingVoices(), 3);
  for (const hl::VoiceInfo& v : hl::Voices()) {
    if (v.volume == 0.25f) {
      EXPECT_EQ(v.position, 0);
    }
  }

  // A voice nobody holds plays to its end.
  a.reset();
  b.reset();
  EXPECT_EQ(hl::PlayingVoices(), 3);
  for (int f = 0; f < 5; ++f) platform::Flip();
  EXPECT_EQ(hl::PlayingVoices(), 0);
}

// Each pass mixes the whole 4410-frame sound (8820 floats) from its start, at gain 1, 0.5 and 3,
// and then as two voices at gain 1, so all results line up sample by sample with unit.
TEST_F(PlatformAudio, GainScalesAndTheSumSaturates) {
  TSound s = Tone("fx/loud.ogg", 1, 44100, 4410, 0, 0.9f);
  std::vector<float> unit, half, hot, dual;
  TChannel ch = platform::PlaySound(s);
  hl::MixFrames(4410, &unit);
  ch = platform::AllocChannel();
  platform::SetChannelVolume(ch, 0.5f);
  platform::PlaySound(s, ch);
  hl::MixFrames(4410, &half);
  platform::SetChannelVolume(ch, 3.0f);
  platform::PlaySound(s, ch);
  hl::MixFrames(4410, &hot);
  platform::PlaySound(s);
  platform::PlaySound(s);
  hl::MixFrames(4410, &dual);
  ASSERT_EQ(unit.size(), 8820u);

  float peak = 0;
  for (size_t i = 0; i < unit.size(); ++i) {
    // Scaling by 0.5 must give exactly half of each unit sample.
    ASSERT_EQ(half[i], unit[i] * 0.5f) << i;
    peak = std::max(peak, std::fabs(unit[i]));
    // Gains above 1 and sums of voices clip at full scale, on the side the
    // wave is on: never a wrap to the other sign.
    ASSERT_LE(std::fabs(hot[i]), 1.0f);
    ASSERT_LE(std::fabs(dual[i]), 1.0f);
    // Any unit sample above 0.4 becomes more than 1.2 at gain 3, and any above 0.6 sums past 1.2
    // with two voices, so these samples must sit exactly at the limit.
    ASSERT_TRUE(unit[i] <= 0.4f || hot[i] == 1.0f) << i;
    ASSERT_TRUE(unit[i] >= -0.4f || hot[i] == -1.0f) << i;
    ASSERT_TRUE(unit[i] <= 0.6f || dual[i] == 1.0f) << i;
    ASSERT_TRUE(unit[i] == 0.0f || std::signbit(hot[i]) == std::signbit(unit[i])) << i;
  }
  // The peak check confirms that the 0.9 tone actually reached the range where clipping is
  // exercised.
  EXPECT_GT(peak, 0.8f);
}

// The same clipping applies on the 16-bit device path; because the output and s->samples share the
// interleaved layout, index i refers to the same sample in both.
TEST_F(PlatformAudio, DeviceSamplesSaturateToo) {
  TSound s = Tone("fx/loud16.ogg", 1, 44100, 2000, 0, 0.9f);
  TChannel ch = platform::AllocChannel();
  platform::SetChannelVolume(ch, 4.0f);
  platform::PlaySound(s, ch);
  std::vector<int16_t> out(4000);
  platform::mixer::MixS16(out.data(), 2000);
  int top = 0, bottom = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const int16_t src = s->samples[i];
    if (src > 8000) top += out[i] == 32767 ? 1 : 0;
    if (src < -8000) bottom += out[i] == -32768 ? 1 : 0;
    ASSERT_TRUE(src <= 0 || out[i] >= 0) << i;
    ASSERT_TRUE(src >= 0 || out[i] <= 0) << i;
  }
  // More than 100 samples on each side must land exactly on the int16 limits, and no sample may
  // change sign.
  EXPECT_GT(top, 100);
  EXPECT_GT(bottom, 100);
  // MixS16 itself moves the voice forward, so after 2000 frames, the length of the sound, the
  // voice has ended without any Flip.
  EXPECT_FALSE(platform::ChannelPlaying(ch));
}

// A finished channel is asked about every frame by the sound manager: the
// answer, and stopping it again, must not wait for the mixer.
TEST_F(PlatformAudio, AFinishedChannelAnswersWithoutTheMixerLock) {
  // A 600-frame sound is finished by Advance(1000) before the mixer mutex is taken.
  TSound s = Tone("fx/short.ogg", 1, 44100, 600);
  ASSERT_TRUE(s);
  TChannel ch = platform::PlaySound(s);
  platform::mixer::Advance(1000);
  // With the lock held here, the task must finish within 5 seconds; unlocking before get lets a
  // task stuck on the lock finish, so the test fails instead of hanging.
  std::unique_lock<std::mutex> hold(platform::mixer::Mutex());
  auto asked = std::async(std::launch::async, [&] {
    platform::StopChannel(ch);
    return platform::ChannelPlaying(ch);
  });
  EXPECT_EQ(asked.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  hold.unlock();
  EXPECT_FALSE(asked.get());
}

TEST_F(PlatformAudio, TheDeviceMixesWhileTheGameChangesVoices) {
  // The audio thread mixes while the game starts, stops and drops voices and
  // sounds: every sound a voice plays must outlive its mixing.
  std::atomic<bool> done{false};
  std::atomic<long> mixes{0};
  // This thread calls MixS16 for 256 frames in a loop, acting as the device, while the main thread
  // below changes voices.
  std::thread device([&] {
    std::vector<int16_t> buffer(2 * 256);
    while (!done.load()) {
      platform::mixer::MixS16(buffer.data(), 256);
      ++mixes;
    }
  });
  const std::vector<uint8_t>& bytes = Keep(EncodeTone(1, 44100, 600));
  platform::RegisterIncbin("fx/race.ogg", bytes.data(), bytes.size());
  // s goes out of scope at the end of each iteration, so only the voices still hold the sound
  // while the device thread mixes it.
  for (int i = 0; i < 300; ++i) {
    TSound s = platform::LoadSound("incbin::fx/race.ogg");
    ASSERT_TRUE(s);
    TChannel a = platform::PlaySound(s);
    TChannel b = platform::AllocChannel();
    platform::SetChannelVolume(b, 2.0f);
    platform::PlaySound(s, b);
    if (i % 2 == 0) platform::StopChannel(a);
    platform::PlaySound(s, b);  // restarts it
    platform::ChannelPlaying(b);
  }
  while (mixes.load() < 50) std::this_thread::yield();
  done = true;
  device.join();
}

// A looping sound keeps every voice busy; once all MAX_CHANNELS voices are sounding, AllocChannel
// returns null.
TEST_F(PlatformAudio, NoMoreChannelsThanTheMixerHas) {
  TSound s = Tone("fx/hum.ogg", 1, 44100, 735, platform::SOUND_LOOP);
  ASSERT_TRUE(s);
  std::vector<TChannel> sounding;
  for (int i = 0; i < platform::mixer::MAX_CHANNELS; ++i) {
    sounding.push_back(platform::PlaySound(s));
    ASSERT_TRUE(platform::ChannelPlaying(sounding.back()));
  }
  EXPECT_FALSE(platform::AllocChannel()) << "every voice sounds";
  platform::StopChannel(sounding.back());
  EXPECT_TRUE(platform::AllocChannel()) << "a stopped voice is free again";
}

// Each 100-frame sound ends within one Flip, but its handle is kept; allocation must still succeed
// three times over the voice count, so a finished voice can be reused while its handle is still
// held.
TEST_F(PlatformAudio, IdleChannelsNeverUseUpTheMixer) {
  // The sound manager keeps finished channels until it recycles them.
  TSound s = Tone("fx/tick.ogg", 1, 44100, 100);
  std::vector<TChannel> finished;
  for (int i = 0; i < 3 * platform::mixer::MAX_CHANNELS; ++i) {
    TChannel c = platform::AllocChannel();
    ASSERT_TRUE(c) << "channel " << i;
    platform::PlaySound(s, c);
    platform::Flip();
    ASSERT_FALSE(platform::ChannelPlaying(c));
    finished.push_back(c);
  }
}

}  // namespace
