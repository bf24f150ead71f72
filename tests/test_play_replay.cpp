// One replay: a fixed seed and a scripted input of several minutes of play,
// game after game as the application starts them, must give the same score,
// pods and frame count every time, in every build.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/system.h"
#include "support/play_fixture.h"
#include "support/replay_script.h"

namespace {

constexpr int kFrames = 4 * 60 * 60;  // four minutes of play
constexpr int kSeed = 20261215;

struct Game {
  int score, pods, frames;
  bool operator==(const Game&) const = default;
};

void PrintTo(const Game& g, std::ostream* os) {
  *os << "{score " << g.score << ", pods " << g.pods << ", frames " << g.frames << "}";
}

// Score, pods and frames of each game; the last one is cut off by the time.
const std::vector<Game> kExpected = {{86800, 9, 9257}, {53000, 7, 5143}};

class ReplayTest : public PlayFixture {
 protected:
  std::vector<Game> Replay() {
    platform::SeedRnd(kSeed);
    NewGame();
    std::vector<Game> games;
    int started = 0;
    RunReplay(kFrames, [this] { return Frame(); }, [&](int frame) {
      games.push_back({play->getScore(), play->getPowerPods(), frame - started});
      started = frame;
      NewGame();
    });
    games.push_back({play->getScore(), play->getPowerPods(), kFrames - started});
    return games;
  }
};

TEST_F(ReplayTest, ScriptedPlayGivesTheSameGamesEveryTime) {
  const std::vector<Game> first = Replay();
  EXPECT_EQ(first, kExpected);
  EXPECT_EQ(Replay(), first);
}

}  // namespace
