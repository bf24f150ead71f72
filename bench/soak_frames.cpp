// The soak's input through the whole program, without sanitizers: the work
// of the slowest frame of the menus and the play (the score exchange aside:
// it goes to a port where nobody listens, which answers at once) and the
// screen it was spent on, against the 16.7 ms of a frame at 60 Hz; the
// slowest frame of each screen; and the peak memory of the run against
// 150 MB.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/loopback_server.h"
#include "tests/support/soak_driver.h"

namespace {

// Peak resident memory of the process so far, in bytes.
long PeakBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024;
  }
  return 0;
}

void BM_SoakFrames(benchmark::State& state) {
  char home[] = "/tmp/glorboidz_bench_soak_XXXXXX";
  if (::mkdtemp(home) == nullptr) {
    state.SkipWithError("no temporary home");
    return;
  }
  ::setenv("HOME", home, 1);
  ::unsetenv("HOMEPATH");
  int port = 0;
  ::close(Listen(port));
  ::setenv("GLORBOIDZ_SCORE_SERVER", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
  platform::RegisterIncbinTable(glorboidz_embedded_files);

  SoakDriver::Report report;
  for (auto _ : state) {
    SoakDriver driver(20261215);
    report = driver.Run(state.range(0));
  }
  std::filesystem::remove_all(home);
  state.counters["frames"] = static_cast<double>(report.frames);
  const double slowest = report.slowestTop < 0 ? 0 : report.slowestMs.at(report.slowestTop);
  state.counters["slowest_ms"] = slowest;
  state.counters["slowest_screen"] = report.slowestTop;
  state.counters["loading_slowest_ms"] = report.slowestMs[0];
  state.counters["peak_MB"] = static_cast<double>(PeakBytes()) / (1 << 20);
  state.SetLabel("slowest menu or play frame " + std::to_string(report.slowestFrame) + " on screen " +
                 std::to_string(report.slowestTop) + (slowest > 16.7 ? ", over 16.7 ms" : ", within 16.7 ms"));
  // Where the time went, screen by screen.
  for (const auto& [id, ms] : report.slowestMs) {
    std::fprintf(stderr, "screen %d: %ld frames, slowest %.2f ms of work, %.2f ms of wall time\n", id,
                 report.onTop[id], ms, report.slowestWallMs[id]);
  }
}
BENCHMARK(BM_SoakFrames)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
