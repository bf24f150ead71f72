// Frame pacing decisions, on a clock of 60,000 ticks a second (1,000 a frame).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sdl/frame_pacer.h"

using platform::sdl::DisplayPacesAt;
using platform::sdl::FramePacer;

TEST(FramePacer, OnlyADisplayAtTheGamesRateIsTrustedWithThePacing) {
  struct Case {
    int refresh;
    bool paces;
  };
  const Case cases[] = {{60, true}, {59, true}, {61, true}, {0, false},
                        {50, false}, {75, false}, {120, false}, {144, false}};
  for (const Case& c : cases) EXPECT_EQ(DisplayPacesAt(c.refresh, 60), c.paces) << c.refresh << " Hz";
}

TEST(FramePacer, TimerStepsByWholeFramesAndRestartsWhenFarBehind) {
  FramePacer p(60000, 60, false);
  EXPECT_EQ(p.Due(5000), 5000u) << "the first frame does not wait";
  EXPECT_EQ(p.Due(5100), 6000u);
  EXPECT_EQ(p.Due(6030), 7000u) << "due times do not drift with a late wake-up";
  EXPECT_EQ(p.Due(8500), 8000u) << "half a frame late: no wait, made up later";
  EXPECT_EQ(p.Due(8600), 9000u);
  EXPECT_EQ(p.Due(20000), 20000u) << "far behind: counting restarts, no rush";
  EXPECT_EQ(p.Due(20010), 21000u);
  EXPECT_FALSE(p.vsync());
}

// The frame is ready after its work; the wait comes before the present, so
// presents land on whole frames however the work varies below a frame.
TEST(FramePacer, TimerPresentsOnTheSlotWhateverTheWorkPerFrame) {
  FramePacer p(60000, 60, false);
  uint64_t now = 1000;
  uint64_t last = 0;
  uint64_t widest = 0;
  for (int frame = 0; frame < 600; ++frame) {
    now += 100 + static_cast<uint64_t>((frame * 37) % 800);  // the frame's work
    const uint64_t due = p.Due(now);
    if (due > now) now = due;
    p.Presented(now);
    if (frame > 0) {
      EXPECT_EQ(now - last, 1000u) << "frame " << frame;
      widest = std::max(widest, now - last);
    }
    last = now;
  }
  EXPECT_EQ(widest, 1000u);
}

TEST(FramePacer, VsyncThatDoesNotWaitHandsOverToTheTimer) {
  FramePacer p(60000, 60, true);
  uint64_t now = 1000;
  for (int i = 0; i < 50; ++i, now += 1000) {
    EXPECT_EQ(p.Due(now), now) << "a waiting vsync is left alone";
    p.Presented(now);
  }
  // A few quick presents (a queued frame) do not count as a broken vsync.
  for (int i = 0; i < 10; ++i, now += 100) p.Presented(now);
  p.Presented(now += 1000);
  EXPECT_TRUE(p.vsync());
  for (int i = 0; i < 19; ++i) p.Presented(now += 100);
  EXPECT_TRUE(p.vsync());
  p.Presented(now += 100);
  EXPECT_FALSE(p.vsync()) << "twenty presents in a row under half a frame";
  EXPECT_EQ(p.Due(now + 100), now + 1000) << "the timer paces from the hand-over";
}
