// Pictures decoded ahead on their own thread: LoadImage gives the same pixels
// as a decode in place, in any order of asking and wherever the worker has
// got; the worker keeps at most two decoded maps waiting; a reset while a
// decode runs forgets the list and leaves loading working.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/common/backend.h"
#include "platform/common/png_decode.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "support/kept_bytes.h"
#include "support/png_bytes.h"

namespace {

using platform::AheadCounts;

// Registers a w x h picture of pseudo-random pixels (slow to decode, so a
// big one is caught in the middle of its decode) as "incbin::test/<name>".
std::string Noise(const std::string& name, int w, int h, uint32_t seed) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (uint32_t& p : px) {
    seed = seed * 1664525u + 1013904223u;
    p = seed;
  }
  const std::vector<uint8_t>& png = Keep(EncodePng(w, h, px));
  platform::RegisterIncbin("test/" + name, png.data(), png.size());
  return "incbin::test/" + name;
}

std::string Corrupt(const std::string& name) {
  std::vector<uint8_t> bytes = EncodePng(4, 4, std::vector<uint32_t>(16, 0xff00ff00u));
  bytes.resize(bytes.size() / 2);
  const std::vector<uint8_t>& kept = Keep(std::move(bytes));
  platform::RegisterIncbin("test/" + name, kept.data(), kept.size());
  return "incbin::test/" + name;
}

// The pixels of a decode in place, for comparison; empty when it fails.
std::vector<uint32_t> Reference(const std::string& url) {
  platform::TPixmap p = platform::LoadPixmap(url);
  return p ? std::vector<uint32_t>(p->pixels.begin(), p->pixels.end()) : std::vector<uint32_t>{};
}

std::vector<uint32_t> Loaded(const std::string& url) {
  platform::TImage image = platform::LoadImage(url);
  if (!image) return {};
  platform::TPixmap p = platform::LockImage(image);
  return p ? std::vector<uint32_t>(p->pixels.begin(), p->pixels.end()) : std::vector<uint32_t>{};
}

// Waits (at most a few seconds) until the decoder's counts satisfy `done`.
bool WaitFor(const std::function<bool(const AheadCounts&)>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    if (done(platform::DecodeAheadCounts())) return true;
    std::this_thread::yield();
  }
  return false;
}

bool Idle(const AheadCounts& c) { return c.queued == 0 && c.decoding == 0 && c.decoded == 0; }

class DecodeAhead : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::Reset();
    platform::Graphics(800, 600, 32, 60);
    platform::SetDecodeAheadThread(true);
  }
  void TearDown() override { platform::headless::Reset(); }
};

TEST_F(DecodeAhead, SamePixelsInAnyOrderOfAsking) {
  const std::vector<std::string> urls = {Noise("big", 900, 700, 1), Noise("tiny", 1, 1, 2), Corrupt("broken"),
                                         Noise("wide", 300, 2, 3), Noise("tall", 2, 300, 4)};
  const std::string unqueued = Noise("unqueued", 5, 5, 5);
  std::vector<std::vector<uint32_t>> want;
  for (const auto& url : urls) want.push_back(Reference(url));
  ASSERT_TRUE(want[2].empty());

  struct Order {
    const char* name;
    std::vector<int> asked;  // indexes into urls; -1 a name not in the list
  };
  const Order orders[] = {
      {"in order, at once", {0, 1, 2, 3, 4}},
      {"backwards", {4, 3, 2, 1, 0}},
      {"one skipped, then an unlisted name", {1, 3, -1, 0, 2, 4}},
  };
  for (const Order& order : orders) {
    SCOPED_TRACE(order.name);
    platform::DecodeImagesAhead(urls);
    for (int i : order.asked) {
      if (i < 0) {
        EXPECT_EQ(Loaded(unqueued), Reference(unqueued));
        continue;
      }
      SCOPED_TRACE(urls[static_cast<size_t>(i)]);
      EXPECT_EQ(Loaded(urls[static_cast<size_t>(i)]), want[static_cast<size_t>(i)]);
    }
    EXPECT_TRUE(Idle(platform::DecodeAheadCounts()));
  }
  // Asked again once taken: decoded in place, still the same.
  EXPECT_EQ(Loaded(urls[0]), want[0]);
}

TEST_F(DecodeAhead, AskedWhileItsDecodeRunsWaitsForIt) {
  const std::string big = Noise("slow", 800, 800, 7);
  const std::vector<uint32_t> want = Reference(big);
  platform::DecodeImagesAhead({big, Noise("next", 8, 8, 8)});
  ASSERT_TRUE(WaitFor([](const AheadCounts& c) { return c.decoding == 1 || c.decoded == 1; }));
  EXPECT_EQ(Loaded(big), want);
}

TEST_F(DecodeAhead, AtMostTwoDecodedMapsWait) {
  std::vector<std::string> urls;
  for (int i = 0; i < 6; ++i) urls.push_back(Noise("queue" + std::to_string(i), 40, 40, 10u + i));
  platform::DecodeImagesAhead(urls);
  ASSERT_TRUE(WaitFor([](const AheadCounts& c) { return c.decoded == 2; }));
  // The worker stops there until one is taken.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  AheadCounts c = platform::DecodeAheadCounts();
  EXPECT_EQ(c.decoded + c.decoding, 2);
  EXPECT_EQ(c.queued, 4);

  EXPECT_EQ(Loaded(urls[0]), Reference(urls[0]));
  ASSERT_TRUE(WaitFor([](const AheadCounts& n) { return n.decoded == 2 && n.queued == 3; }));
  // A new list replaces the old one and its waiting maps.
  platform::DecodeImagesAhead({});
  EXPECT_TRUE(Idle(platform::DecodeAheadCounts()));
  EXPECT_EQ(Loaded(urls[1]), Reference(urls[1]));
}

TEST_F(DecodeAhead, ResetDuringADecodeForgetsTheList) {
  const std::vector<std::string> urls = {Noise("r0", 800, 800, 20), Noise("r1", 600, 600, 21)};
  platform::DecodeImagesAhead(urls);
  ASSERT_TRUE(WaitFor([](const AheadCounts& c) { return c.decoding == 1 || c.decoded > 0; }));
  platform::headless::Reset();
  EXPECT_TRUE(Idle(platform::DecodeAheadCounts()));
  // The headless backend starts with the worker off: nothing is queued, and
  // pictures decode in LoadImage.
  platform::DecodeImagesAhead(urls);
  EXPECT_TRUE(Idle(platform::DecodeAheadCounts()));
  EXPECT_EQ(Loaded(urls[0]), Reference(urls[0]));
  // On again: turning it off waits for the decode in flight, so the bytes
  // it reads may go as soon as it returns.
  platform::SetDecodeAheadThread(true);
  platform::DecodeImagesAhead(urls);
  ASSERT_TRUE(WaitFor([](const AheadCounts& c) { return c.decoding == 1 || c.decoded == 2; }));
  platform::SetDecodeAheadThread(false);
  EXPECT_TRUE(Idle(platform::DecodeAheadCounts()));
}

}  // namespace
