// The whole program under seeded random input for a fixed number of frames:
// it must not crash, must not trip the sanitizers of the sanitizer build, and
// its memory must stay flat. GLORBOIDZ_SOAK_SECONDS runs it by the clock
// instead (3600 for an hour, by hand).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>

#include "support/app_fixture.h"
#include "support/soak_driver.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

class SoakTest : public TempHomeTest {
 protected:
  SoakTest() : TempHomeTest("glorboidz_soak_") {}
};

TEST_F(SoakTest, RandomInputThroughEveryScreen) {
  if (!GLORBOIDZ_ALL_RESOURCES) GTEST_SKIP() << "the build embedded no game resources";
  platform::RegisterIncbinTable(glorboidz_embedded_files);
  // Scores go to a port of this machine where nobody listens.
  ::setenv("GLORBOIDZ_SCORE_SERVER", ("127.0.0.1:" + std::to_string(RefusedPort())).c_str(), 1);
  const char* by_clock = std::getenv("GLORBOIDZ_SOAK_SECONDS");
  const double seconds = by_clock != nullptr ? std::atof(by_clock) : 0;
  const long frames = kSanitized ? 45000 : 60000;

  SoakDriver driver(20261215);
  long settled = 0;
  driver.afterFrame = [&](long n) {
    if (n == 2000) settled = SoakDriver::ResidentBytes();
  };
  const auto report = driver.Run(frames, seconds);

  EXPECT_GE(report.frames, seconds > 0 ? 1 : frames);
  // The input reaches the screens behind the main menu, not only the menu.
  std::string seen;
  for (const auto& [id, n] : report.onTop) seen += " " + std::to_string(id) + ":" + std::to_string(n);
  std::printf("soak: %ld frames in %d runs; frames by screen on top:%s\n", report.frames, report.runs,
              seen.c_str());
  EXPECT_GE(report.onTop.size(), 8u) << seen;
  // Flat: what the program holds after its first runs does not keep growing.
  // The sanitizers keep freed memory aside on purpose, so only the plain
  // build measures it.
  if (!kSanitized && settled > 0) {
    const long grown = SoakDriver::ResidentBytes() - settled;
    EXPECT_LT(grown, 48L << 20) << "resident memory grew by " << (grown >> 20) << " MB";
  }
}
