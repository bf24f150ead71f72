// Long sounds stream: each voice reads its sound through a ring of its own,
// filled ahead of it by a decoder outside the mixer's lock. What is heard
// must be exactly what a whole decode holds, frame for frame, across the
// ring's wrap and the loop's end; where the decoder has not caught up the
// voice is silent, never old or repeated samples.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/common/backend.h"
#include "platform/common/sound_decode.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "support/kept_bytes.h"
#include "support/ogg_tone.h"

namespace hl = platform::headless;
namespace mx = platform::mixer;
using platform::TChannel;
using platform::TSound;

namespace {

// Long enough to stream, short enough that a few passes wrap the ring often.
constexpr long kLength = platform::DECODE_WHOLE_FRAMES + 30000;

struct Streamed {
  TSound sound;
  std::vector<int16_t> whole;  // the reference: stereo, kLength frames
};

// A tone made, registered, loaded, and decoded whole for reference.
Streamed Load(const std::string& name, int channels, int flags, float amplitude = 0.4f) {
  const std::vector<uint8_t>& bytes = Keep(EncodeTone(channels, 44100, kLength, amplitude));
  platform::RegisterIncbin(name, bytes.data(), bytes.size());
  Streamed s{platform::LoadSound("incbin::" + name, flags), DecodeWhole(bytes)};
  EXPECT_TRUE(s.sound && s.sound->stream) << name << " streams";
  EXPECT_EQ(s.whole.size(), static_cast<size_t>(kLength) * 2);
  return s;
}

// What one voice at full gain puts in the mix for absolute frame `a` (sample
// c): the whole decode, round the loop.
float Expected(const Streamed& s, long a, int c) {
  return static_cast<float>(s.whole[static_cast<size_t>(a % kLength) * 2 + c]) / 32768.0f;
}

class StreamRing : public ::testing::Test {
 protected:
  void SetUp() override { hl::Reset(); }
};

TEST_F(StreamRing, AStreamMixesExactlyWhatAWholeDecodeHolds) {
  // Loops over two and a half passes (the ring wraps several times, the loop
  // end twice) and a one-shot to its end and past it; mixed in one call and
  // in uneven steps that straddle the head, the ring's wrap and the loop end.
  struct Case {
    int channels;
    bool loop;
    long step;
  } cases[] = {{2, true, 1 << 20}, {2, true, 777}, {1, true, 4099}, {2, false, 1 << 20}, {1, false, 1000}};
  int n = 0;
  for (const Case& c : cases) {
    hl::Reset();
    const std::string name = "music/ring" + std::to_string(n++) + ".ogg";
    Streamed s = Load(name, c.channels, c.loop ? platform::SOUND_LOOP : 0);
    ASSERT_TRUE(s.sound);
    EXPECT_EQ(s.sound->decoded, platform::HEAD_FRAMES) << "only the head is decoded at load";
    EXPECT_EQ(s.sound->samples.capacity(), static_cast<size_t>(platform::HEAD_FRAMES) * 2);
    TChannel ch = platform::PlaySound(s.sound);
    ASSERT_TRUE(ch->stream);
    EXPECT_LE(ch->stream->capacity, platform::RING_FRAMES);

    const long total = c.loop ? kLength * 5 / 2 : kLength + 3000;
    std::vector<float> out, part;
    while (static_cast<long>(out.size() / 2) < total) {
      hl::MixFrames(std::min(c.step, total - static_cast<long>(out.size() / 2)), &part);
      out.insert(out.end(), part.begin(), part.end());
    }
    for (long a = 0; a < total; ++a) {
      for (int k = 0; k < 2; ++k) {
        const float want = a < kLength || c.loop ? Expected(s, a, k) : 0.0f;
        ASSERT_EQ(out[static_cast<size_t>(a) * 2 + k], want) << name << " frame " << a << " step " << c.step;
      }
    }
    EXPECT_EQ(platform::ChannelPlaying(ch), c.loop) << name;
    EXPECT_EQ(platform::SoundLength(s.sound), kLength);
  }
}

TEST_F(StreamRing, TwoVoicesOfOneSoundEachPlayFromTheirOwnPlace) {
  Streamed s = Load("music/twice.ogg", 2, platform::SOUND_LOOP);
  ASSERT_TRUE(s.sound);
  TChannel first = platform::PlaySound(s.sound);
  constexpr long kLead = 50000;  // the first is past its head when the second starts
  hl::MixFrames(kLead, nullptr);
  TChannel second = platform::PlaySound(s.sound);
  ASSERT_NE(first->stream, second->stream);
  std::vector<float> out;
  hl::MixFrames(kLength, &out);  // the first crosses its loop end meanwhile
  for (long f = 0; f < kLength; ++f) {
    for (int c = 0; c < 2; ++c) {
      float want = 0.0f;
      want += Expected(s, kLead + f, c);
      want += Expected(s, f, c);
      ASSERT_EQ(out[static_cast<size_t>(f) * 2 + c], want) << f;
    }
  }
}

TEST_F(StreamRing, ADecoderThatFellBehindIsHeardAsSilenceNeverAsOldSamples) {
  Streamed s = Load("music/behind.ogg", 2, platform::SOUND_LOOP);
  ASSERT_TRUE(s.sound);
  TChannel ch = platform::PlaySound(s.sound);
  auto mix = [](long frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mx::Mix(out.data(), frames);
    return out;
  };
  auto check = [&](const std::vector<float>& out, long from, bool heard, const char* what) {
    for (size_t i = 0; i < out.size(); ++i) {
      const float want = heard ? Expected(s, from + static_cast<long>(i / 2), static_cast<int>(i % 2)) : 0.0f;
      ASSERT_EQ(out[i], want) << what << " at frame " << from + static_cast<long>(i / 2);
    }
  };
  // No decoder has run: the head is heard at once, then silence.
  const long head = platform::HEAD_FRAMES;
  check(mix(head), 0, true, "head");
  check(mix(5000), head, false, "nothing decoded yet");
  // The decoder catches up from where the voice is, not where it stopped.
  long at = head + 5000;
  mx::DecodeStreams(1000);
  const long ring = ch->stream->capacity;
  check(mix(ring), at, true, "a full ring");
  at += ring;
  // Played through without a refill: the slots now hold what was heard; the
  // voice must not hear them again.
  check(mix(3000), at, false, "past the ring");
  at += 3000;
  // Moved on unheard (the device gone, or no device): still in step.
  mx::Advance(kLength - 1234);
  at += kLength - 1234;
  mx::DecodeStreams(1000);
  check(mix(8000), at, true, "after a silent advance, across the loop end");
}

TEST_F(StreamRing, AVoiceLetsGoOfItsRingOnceItStops) {
  Streamed loop = Load("music/held.ogg", 1, platform::SOUND_LOOP);
  Streamed once = Load("music/once.ogg", 1, 0);
  ASSERT_TRUE(loop.sound && once.sound);
  TChannel a = platform::PlaySound(loop.sound);
  TChannel b = platform::PlaySound(once.sound);
  std::weak_ptr<platform::VoiceStream> ring_a = a->stream, ring_b = b->stream;
  hl::MixFrames(20000, nullptr);
  ASSERT_TRUE(ring_a.lock() && ring_b.lock());

  platform::StopChannel(a);
  EXPECT_TRUE(ring_a.expired()) << "stopped";
  hl::MixFrames(kLength, nullptr);  // the one-shot ends in the mixer
  EXPECT_FALSE(platform::ChannelPlaying(b));
  platform::AllocChannel();  // the game's next call hands it back
  EXPECT_TRUE(ring_b.expired()) << "ended";

  // Played again on the same channel: a fresh ring, from the start.
  platform::PlaySound(once.sound, b);
  ASSERT_TRUE(b->stream);
  std::vector<float> out;
  hl::MixFrames(platform::HEAD_FRAMES + 10000, &out);
  for (size_t i = 0; i < out.size(); ++i) {
    ASSERT_EQ(out[i], Expected(once, static_cast<long>(i / 2), static_cast<int>(i % 2))) << i;
  }

  // With every voice of the mixer sounding, a stream played stays silent and
  // holds no ring.
  platform::StopChannel(b);
  const std::vector<uint8_t>& hum = Keep(EncodeTone(1, 44100, 1000));
  platform::RegisterIncbin("fx/hum.ogg", hum.data(), hum.size());
  TSound filler = platform::LoadSound("incbin::fx/hum.ogg", platform::SOUND_LOOP);
  std::vector<TChannel> sounding;
  while (platform::ChannelPlaying(sounding.emplace_back(platform::PlaySound(filler)))) {
  }
  EXPECT_FALSE(sounding.back());
  platform::PlaySound(once.sound, b);
  EXPECT_FALSE(platform::ChannelPlaying(b));
  EXPECT_FALSE(b->stream);
}

// A stream whose data breaks off before the length it announced: the rest of
// the pass is silent and the sound keeps its length, so the loop comes round
// at the same frame and starts again from a decoder placed at its start.
TEST_F(StreamRing, AStreamThatBreaksOffIsSilentToItsAnnouncedEnd) {
  std::vector<uint8_t> bytes = EncodeTone(2, 44100, kLength, 0.4f);
  const std::vector<int16_t> whole = DecodeWhole(bytes);
  // Cut out the page before the last, which still announces the whole
  // length: the decoder runs out of audio early.
  auto page_at = [&](size_t from) {
    while (from + 4 < bytes.size() && std::memcmp(&bytes[from], "OggS", 4) != 0) ++from;
    return from;
  };
  std::vector<size_t> pages;
  for (size_t p = page_at(0); p + 4 < bytes.size(); p = page_at(p + 1)) pages.push_back(p);
  ASSERT_GE(pages.size(), 5u) << "two header pages and three of audio";
  const size_t last = pages.back();
  const size_t cut = pages[pages.size() - 2];
  bytes.erase(bytes.begin() + static_cast<ptrdiff_t>(cut), bytes.begin() + static_cast<ptrdiff_t>(last));
  const std::vector<uint8_t>& kept = Keep(std::move(bytes));
  platform::RegisterIncbin("music/broken.ogg", kept.data(), kept.size());
  TSound s = platform::LoadSound("incbin::music/broken.ogg", platform::SOUND_LOOP);
  ASSERT_TRUE(s && s->stream);
  EXPECT_EQ(platform::SoundLength(s), kLength);
  const std::vector<int16_t> left = DecodeWhole(kept);
  ASSERT_LT(left.size() + 4000, whole.size()) << "the cut stream is shorter than it announces";

  TChannel ch = platform::PlaySound(s);
  std::vector<float> out;
  hl::MixFrames(kLength + platform::HEAD_FRAMES + 5000, &out);
  EXPECT_TRUE(platform::ChannelPlaying(ch));
  auto at = [&](long frame, int c) { return out[static_cast<size_t>(frame) * 2 + c]; };
  for (long f = 0; f < kLength; ++f) {
    const size_t i = static_cast<size_t>(f) * 2;
    const float want = i < left.size() ? static_cast<float>(left[i]) / 32768.0f : 0.0f;
    ASSERT_EQ(at(f, 0), want) << "what there is, then silence: " << f;
  }
  // The next pass: the head, then the decoder's own frames, right again.
  for (long f = 0; f < platform::HEAD_FRAMES + 5000; ++f) {
    for (int c = 0; c < 2; ++c) {
      ASSERT_EQ(at(kLength + f, c), static_cast<float>(whole[static_cast<size_t>(f) * 2 + c]) / 32768.0f) << f;
    }
  }
}

// A device thread mixing while a decoder thread refills and the game starts,
// restarts and stops streamed voices. Every frame the device hears of the
// one voice left alone is the right frame or silence; where the device waits
// for the decoder, it is the right frame.
TEST_F(StreamRing, TheRingHoldsUpUnderADecoderAndADeviceThread) {
  Streamed s = Load("music/threads.ogg", 2, platform::SOUND_LOOP, 0.2f);
  Streamed other = Load("music/others.ogg", 1, 0, 0.2f);
  ASSERT_TRUE(s.sound && other.sound);
  TChannel watched = platform::PlaySound(s.sound);
  std::shared_ptr<platform::VoiceStream> stream = watched->stream;

  std::atomic<bool> done{false};
  std::thread decoder([&] {
    while (!done.load()) {
      mx::DecodeStreams(mx::SAMPLE_RATE);
      std::this_thread::yield();
    }
  });
  // Others, at no gain, are started, restarted and stopped by the game
  // meanwhile: they add nothing to what the watched voice is heard as.
  std::thread game([&] {
    std::vector<TChannel> mine;
    while (!done.load()) {
      TChannel c = platform::AllocChannel();
      platform::SetChannelVolume(c, 0.0f);
      platform::PlaySound(other.sound, c);
      mine.push_back(c);
      if (mine.size() > 3) {
        platform::StopChannel(mine.front());
        mine.erase(mine.begin());
      }
      platform::PlaySound(other.sound, mine.back());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (const TChannel& c : mine) platform::StopChannel(c);
  });

  // Two and a half passes, 1,024 frames a mix; every other mix waits until the
  // decoder has it ready.
  constexpr long kChunk = 1024;
  const long total = kLength * 5 / 2;
  std::vector<int16_t> buffer(kChunk * 2);
  long heard = 0, silent = 0;
  bool mismatch = false;
  for (long at = 0, n = 0; at < total && !mismatch; at += kChunk, ++n) {
    if (n % 2 == 0) {
      for (;;) {
        {
          std::lock_guard<std::mutex> lock(mx::Mutex());
          if (at + kChunk <= platform::HEAD_FRAMES || stream->ready_to >= at + kChunk) break;
        }
        std::this_thread::yield();
      }
    }
    mx::MixS16(buffer.data(), kChunk);
    for (long f = 0; f < kChunk && !mismatch; ++f) {
      const int16_t l = buffer[f * 2], r = buffer[f * 2 + 1];
      const size_t i = static_cast<size_t>((at + f) % kLength) * 2;
      if (l == s.whole[i] && r == s.whole[i + 1]) {
        ++heard;
      } else if (l == 0 && r == 0) {
        ++silent;
      } else {
        mismatch = true;
        ADD_FAILURE() << "frame " << at + f << ": " << l << "," << r << " instead of " << s.whole[i] << ","
                      << s.whole[i + 1];
      }
      if (n % 2 == 0 && !(l == s.whole[i] && r == s.whole[i + 1])) {
        mismatch = true;
        ADD_FAILURE() << "frame " << at + f << " was ready but not heard";
      }
    }
  }
  done = true;
  decoder.join();
  game.join();
  EXPECT_GE(heard, total / 2);
  platform::StopChannel(watched);
  EXPECT_TRUE(mx::Playing().empty());
}

}  // namespace
