// The embedded sounds, decoded as the game hears them: every effect and the
// music is present, is Ogg Vorbis at 44.1 kHz, is audible without clipping,
// the short effects are short and the loops run from their end into their
// start without a click. Also the mix: which sounds are heard above which,
// and that what matters is not all in the bass, which small speakers drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "tools/sound/loudness.h"
#include "tools/sound/ogg_memory.h"

namespace {

struct SoundCase {
  const char* name;
  bool loop;
  double max_seconds;  // 0: no limit
};

// Every sound the game plays, with the loops it registers and the effects
// that must be over before they are asked for again.
const SoundCase kSounds[] = {
    {"music/brainfluid01.ogg", true, 0},       {"fx/brokencircuit06.ogg", true, 0},
    {"fx/digiburst01.ogg", false, 0},          {"fx/digiburst02.ogg", false, 0},
    {"fx/low_hit05.ogg", false, 0.3},          {"fx/magic_alert_03.ogg", false, 0},
    {"fx/mothershipdrone.ogg", true, 0},       {"fx/orbit01.ogg", true, 0},
    {"fx/scifi_general08.ogg", false, 0},      {"fx/scifi_general33.ogg", false, 0},
    {"fx/scifi_general49.ogg", false, 0},      {"fx/scifi_general52.ogg", false, 0},
    {"fx/scifi_general53.ogg", false, 0},      {"fx/scifielectronic09.ogg", false, 0.2},
    {"fx/scifielectronic32.ogg", false, 0},    {"fx/scifielectronic33.ogg", false, 0},
    {"fx/scifielectronic38.ogg", false, 0.4},  {"fx/sheep1.ogg", false, 0},
    {"fx/sheep2.ogg", false, 0},               {"fx/sheep3.ogg", false, 0},
    {"fx/sheep4.ogg", false, 0},               {"fx/sheep5.ogg", false, 0},
    {"fx/smooth_button_click09.ogg", false, 0}, {"fx/telemetry02.ogg", true, 0},
};

void PrintTo(const SoundCase& s, std::ostream* os) { *os << s.name; }

struct Decoded {
  bool ok = false;
  std::string error;
  int rate = 0;
  std::vector<std::vector<float>> ch;
  size_t Frames() const { return ch.empty() ? 0 : ch[0].size(); }
};

Decoded Decode(const uint8_t* data, size_t size) {
  Decoded d;
  d.ok = sfx::DecodeOggMemory(data, size, &d.ch, &d.rate, &d.error);
  return d;
}

double Rms(const std::vector<float>& x, size_t from, size_t to) {
  double s = 0.0;
  for (size_t i = from; i < to; ++i) s += static_cast<double>(x[i]) * x[i];
  return to > from ? std::sqrt(s / static_cast<double>(to - from)) : 0.0;
}

// Difference of two levels in decibels, either way round.
double LevelStep(double a, double b) { return std::fabs(20.0 * std::log10(a / b)); }

// Each sound is decoded once for the whole suite.
const Decoded* Sound(const std::string& name) {
  static std::map<std::string, Decoded> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return &it->second;
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (!platform::IncbinData(name, data, size)) return nullptr;
  return &cache.emplace(name, Decode(data, size)).first->second;
}

class EmbeddedSound : public ::testing::TestWithParam<SoundCase> {
 protected:
  void SetUp() override {
    sound_ = Sound(GetParam().name);
    if (sound_ == nullptr) {
#if GLORBOIDZ_ALL_RESOURCES
      FAIL() << GetParam().name << " is not embedded";
#else
      GTEST_SKIP() << GetParam().name << " is not embedded yet";
#endif
    }
    ASSERT_TRUE(sound_->ok) << GetParam().name << ": " << sound_->error;
    ASSERT_GT(sound_->Frames(), 0u) << GetParam().name;
  }
  const Decoded* sound_ = nullptr;
};

TEST_P(EmbeddedSound, DecodesAt44kHzAudibleAndWithinMinusOneDbfs) {
  const Decoded& s = *sound_;
  EXPECT_EQ(s.rate, 44100);
  EXPECT_TRUE(s.ch.size() == 1 || s.ch.size() == 2) << s.ch.size() << " channels";
  const double ceiling = std::pow(10.0, -1.0 / 20.0);
  double peak = 0.0, rms = 0.0;
  for (const auto& c : s.ch) {
    for (float v : c) peak = std::max(peak, static_cast<double>(std::fabs(v)));
    rms = std::max(rms, Rms(c, 0, c.size()));
  }
  EXPECT_LE(peak, ceiling) << "peak " << 20.0 * std::log10(peak) << " dBFS";
  // Audible: a real level, not a near-silent file. The files carry the mix,
  // so the quiet sounds of it (menu clicks, the loops heard under the play)
  // peak well below full scale.
  EXPECT_GE(peak, std::pow(10.0, -18.0 / 20.0)) << "peak " << 20.0 * std::log10(peak) << " dBFS";
  EXPECT_GE(rms, std::pow(10.0, -40.0 / 20.0));
  if (GetParam().max_seconds > 0.0) {
    EXPECT_LE(static_cast<double>(s.Frames()) / s.rate, GetParam().max_seconds);
  }
}

// A click at the seam is a jump from the last sample to the first that the
// sound itself never makes near there; a level step at the seam larger than
// any inside the loop (a loop that fades out, or starts from nothing) is
// heard as a thump or a gap.
class EmbeddedLoop : public EmbeddedSound {};

TEST_P(EmbeddedLoop, RunsFromItsEndIntoItsStartWithoutAClick) {
  const Decoded& s = *sound_;
  const size_t n = s.Frames();
  const size_t span = std::min<size_t>(2048, n / 4);
  for (size_t c = 0; c < s.ch.size(); ++c) {
    const std::vector<float>& x = s.ch[c];
    double seam = std::fabs(x[0] - x[n - 1]);
    double nearby = 0.0;
    for (size_t i = 0; i + 1 < span; ++i) {
      nearby = std::max(nearby, static_cast<double>(std::fabs(x[i + 1] - x[i])));
      nearby = std::max(nearby, static_cast<double>(std::fabs(x[n - 1 - i] - x[n - 2 - i])));
    }
    EXPECT_LE(seam, nearby) << "channel " << c;
    double head = Rms(x, 0, span), tail = Rms(x, n - span, n);
    ASSERT_GT(head, 0.0) << "channel " << c << " starts silent";
    ASSERT_GT(tail, 0.0) << "channel " << c << " ends silent";
    // The level may change at the seam no more than it changes between
    // neighbouring stretches anywhere inside the loop.
    double inside = 0.0;
    for (size_t p = span; p + span <= n - span; p += span / 2) {
      double before = Rms(x, p - span, p), after = Rms(x, p, p + span);
      if (before > 0.0 && after > 0.0) inside = std::max(inside, LevelStep(before, after));
    }
    EXPECT_LE(LevelStep(tail, head), inside + 1.0) << "channel " << c;
  }
}

std::string CaseName(const ::testing::TestParamInfo<SoundCase>& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

std::vector<SoundCase> Loops() {
  std::vector<SoundCase> loops;
  for (const SoundCase& s : kSounds)
    if (s.loop) loops.push_back(s);
  return loops;
}

INSTANTIATE_TEST_SUITE_P(AllSounds, EmbeddedSound, ::testing::ValuesIn(kSounds), CaseName);
INSTANTIATE_TEST_SUITE_P(Loops, EmbeddedLoop, ::testing::ValuesIn(Loops()), CaseName);

// The menu plays one piece through every screen: it must be long enough not
// to wear thin, and wide.
TEST(EmbeddedSounds, TheMenuMusicIsAStereoPieceOfAMinuteOrMore) {
  const Decoded* s = Sound("music/brainfluid01.ogg");
  if (s == nullptr) {
#if GLORBOIDZ_ALL_RESOURCES
    FAIL() << "music/brainfluid01.ogg is not embedded";
#else
    GTEST_SKIP() << "the music is not embedded yet";
#endif
  }
  ASSERT_TRUE(s->ok) << s->error;
  EXPECT_EQ(s->ch.size(), 2u);
  EXPECT_GE(static_cast<double>(s->Frames()) / 44100.0, 60.0);
  ASSERT_EQ(s->ch.size(), 2u);
  EXPECT_NE(s->ch[0], s->ch[1]) << "both channels carry the same signal";
}

// The five bleats are picked at random for the same event: each must be a
// sound of its own, not one file five times.
TEST(EmbeddedSounds, TheFiveSheepAreDifferentSounds) {
  std::vector<const Decoded*> sheep;
  for (int i = 1; i <= 5; ++i) {
    const Decoded* s = Sound("fx/sheep" + std::to_string(i) + ".ogg");
    if (s == nullptr) {
#if GLORBOIDZ_ALL_RESOURCES
      FAIL() << "fx/sheep" << i << ".ogg is not embedded";
#else
      GTEST_SKIP() << "the sheep are not embedded yet";
#endif
    }
    ASSERT_TRUE(s->ok);
    sheep.push_back(s);
  }
  for (size_t a = 0; a < sheep.size(); ++a)
    for (size_t b = a + 1; b < sheep.size(); ++b)
      EXPECT_NE(sheep[a]->ch, sheep[b]->ch) << "sheep" << a + 1 << " and sheep" << b + 1;
}

// Every sound the mix checks below, decoded, or the test is skipped (failed
// once every resource is embedded).
#if GLORBOIDZ_ALL_RESOURCES
#define NEED_SOUNDS(names)                                                    \
  for (const std::string& n : names) {                                        \
    ASSERT_NE(Sound(n), nullptr) << n << " is not embedded";                  \
    ASSERT_TRUE(Sound(n)->ok) << n << ": " << Sound(n)->error;                \
  }
#else
#define NEED_SOUNDS(names)                                                    \
  for (const std::string& n : names) {                                        \
    if (Sound(n) == nullptr) GTEST_SKIP() << n << " is not embedded yet";     \
    ASSERT_TRUE(Sound(n)->ok) << n << ": " << Sound(n)->error;                \
  }
#endif

double Loudness(const std::string& name) { return sfx::Loudness(Sound(name)->ch, Sound(name)->rate); }

const std::string kShipLost = "fx/digiburst02.ogg", kBurst = "fx/digiburst01.ogg";
const std::string kMenuClick = "fx/scifielectronic33.ogg", kMenuSelect = "fx/scifielectronic32.ogg";
const std::string kTyping = "fx/smooth_button_click09.ogg";

// Losing the ship is the loudest thing in the game; the menu sounds, heard at
// every step through the screens, are among the quietest, below every sound
// that marks an event of the play (not the bounces, which sound at every
// touch of two glorboids and must be quieter still).
TEST(EmbeddedSounds, LosingTheShipIsLoudestAndTheMenuClickAmongTheQuietest) {
  std::vector<std::string> all;
  for (const SoundCase& c : kSounds)
    if (std::string(c.name).rfind("fx/", 0) == 0) all.push_back(c.name);
  NEED_SOUNDS(all);
  for (const std::string& other : all) {
    if (other == kShipLost) continue;
    EXPECT_GE(Loudness(kShipLost), Loudness(other) + 1.0) << other << " is as loud as losing the ship";
  }
  EXPECT_GE(Loudness(kShipLost), Loudness(kMenuClick) + 6.0);
  const std::vector<std::string> events = {
      kShipLost, kBurst, "fx/magic_alert_03.ogg", "fx/scifi_general52.ogg", "fx/scifi_general33.ogg",
      "fx/scifi_general53.ogg", "fx/scifielectronic38.ogg"};
  for (const std::string& e : events)
    for (const std::string& menu : {kMenuClick, kMenuSelect, kTyping})
      EXPECT_GT(Loudness(e), Loudness(menu)) << menu << " is louder than " << e;
  // The timer's warning is urgent, but no explosion.
  EXPECT_LT(Loudness("fx/scifielectronic38.ogg"), Loudness(kBurst));
  // The typing click belongs with the other menu sounds, not far under them.
  EXPECT_LE(std::fabs(Loudness(kTyping) - Loudness(kMenuClick)), 4.0);
  EXPECT_LE(std::fabs(Loudness(kTyping) - Loudness(kMenuSelect)), 4.0);
}

// A laptop speaker plays little below 200 Hz: a bounce must still be heard
// there, so most of it may not lie down in the thump.
TEST(EmbeddedSounds, TheBounceIsMoreThanAThump) {
  NEED_SOUNDS(std::vector<std::string>{"fx/low_hit05.ogg"});
  const Decoded& s = *Sound("fx/low_hit05.ogg");
  EXPECT_LE(sfx::ShareBelow(s.ch, s.rate, 200.0), 0.65);
}

// The music loops while the menus are open: its opening must not dip under
// the body each time it comes round, and it must not live in the deep bass.
TEST(EmbeddedSounds, TheMusicOpensAsLoudAsItGoesOnAndSitsAboveTheDeepBass) {
  const std::string name = "music/brainfluid01.ogg";
  NEED_SOUNDS(std::vector<std::string>{name});
  const Decoded& s = *Sound(name);
  // Four bars at about 116 beats a minute: the first 8.27 s against the rest.
  const size_t opening = static_cast<size_t>(8.27 * s.rate);
  ASSERT_GT(s.Frames(), 2 * opening);
  std::vector<std::vector<float>> head, body;
  for (const auto& c : s.ch) {
    head.emplace_back(c.begin(), c.begin() + static_cast<long>(opening));
    body.emplace_back(c.begin() + static_cast<long>(opening), c.end());
  }
  EXPECT_GE(sfx::Loudness(head, s.rate), sfx::Loudness(body, s.rate) - 3.0);
  double head_rms = 0.0, body_rms = 0.0;
  for (size_t c = 0; c < s.ch.size(); ++c) {
    head_rms += Rms(head[c], 0, head[c].size());
    body_rms += Rms(body[c], 0, body[c].size());
  }
  EXPECT_LE(LevelStep(head_rms, body_rms), 4.5) << "the opening bars dip";
  EXPECT_LE(sfx::ShareBelow(s.ch, s.rate, 60.0), 0.25);
}

}  // namespace
