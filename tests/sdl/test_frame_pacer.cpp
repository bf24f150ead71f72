// Frame pacing decisions, on a clock of 60,000 ticks a second (1,000 a frame).
#include <gtest/gtest.h>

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
  EXPECT_EQ(p.After(5000), 5000u) << "the first frame does not wait";
  EXPECT_EQ(p.After(5100), 6000u);
  EXPECT_EQ(p.After(6030), 7000u) << "due times do not drift with a late wake-up";
  EXPECT_EQ(p.After(8500), 8000u) << "half a frame late: no wait, made up later";
  EXPECT_EQ(p.After(8600), 9000u);
  EXPECT_EQ(p.After(20000), 20000u) << "far behind: counting restarts, no rush";
  EXPECT_EQ(p.After(20010), 21000u);
  EXPECT_FALSE(p.vsync());
}

TEST(FramePacer, TimerHoldsSixtyFramesASecondWhateverTheWorkPerFrame) {
  // Frames whose work takes from a tenth to nine tenths of a frame.
  FramePacer p(60000, 60, false);
  uint64_t now = 1000;
  for (int frame = 0; frame < 600; ++frame) {
    uint64_t due = p.After(now);
    if (due > now) now = due;
    now += 100 + static_cast<uint64_t>((frame * 37) % 800);
  }
  EXPECT_GE(now, 1000u + 599u * 1000u);
  EXPECT_LE(now, 1000u + 601u * 1000u);
}

TEST(FramePacer, VsyncThatDoesNotWaitHandsOverToTheTimer) {
  FramePacer p(60000, 60, true);
  uint64_t now = 1000;
  for (int i = 0; i < 50; ++i, now += 1000) EXPECT_EQ(p.After(now), now) << "a waiting vsync is left alone";
  // A few quick presents (a queued frame) do not count as a broken vsync.
  for (int i = 0; i < 10; ++i, now += 100) p.After(now);
  p.After(now += 1000);
  EXPECT_TRUE(p.vsync());
  for (int i = 0; i < 19; ++i) EXPECT_EQ(p.After(now += 100), now);
  EXPECT_TRUE(p.vsync());
  p.After(now += 100);
  EXPECT_FALSE(p.vsync()) << "twenty presents in a row under half a frame";
  EXPECT_EQ(p.After(now + 100), now + 1000) << "the timer paces from the hand-over";
}
