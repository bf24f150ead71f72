// Reading a hand-made 50 MB profile: one of 2-byte lines (26 million of them,
// the keys and values cycling through a few letters, so the map keeps a
// handful of pairs) (/0), and one of 100 KB lines, every key its own, so that
// the map keeps the whole file (/1). Each is read with ReadConfigFile against
// two plain buffered reads of the same file in the same run: std::getline
// line by line into one string, keeping nothing, and fread of the whole file
// into a fresh buffer, keeping all of it. The target's yardstick is the plain
// read that keeps as much as the map does: getline for the short lines, the
// whole-file read for the long ones (whose cost is mostly the first touch of
// 50 MB of fresh memory, which anything that keeps the file pays).
// Counters: ratio (to that yardstick), getline_ratio and whole_ratio (to
// each), medians of the per-iteration ratios; ours_ms, getline_ms, whole_ms.
// Targets: ours under 1 s and ratio <= 3.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "util/TConfigFile.h"

namespace {

constexpr size_t kFileBytes = 50u << 20;
constexpr size_t kLongLine = 100000;

std::string folder;

std::string FileFor(int64_t kind) { return folder + (kind == 0 ? "/short.dat" : "/long.dat"); }

void MakeFiles() {
  char pattern[] = "/tmp/glorboidz_bench_configfile_XXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  folder = pattern;
  std::string bytes;
  bytes.reserve(kFileBytes);
  for (size_t i = 0; bytes.size() < kFileBytes; ++i) {
    bytes.push_back(static_cast<char>('a' + i % 7));
    bytes.push_back('\n');
  }
  std::ofstream(FileFor(0), std::ios::binary) << bytes;
  bytes.clear();
  for (size_t i = 0; bytes.size() < kFileBytes; ++i) {
    // Every key its own, so the map ends up holding the whole file.
    std::string line = std::to_string(i);
    line.resize(kLongLine - 2, static_cast<char>('a' + i % 26));
    bytes += line;
    bytes += "\r\n";
  }
  std::ofstream(FileFor(1), std::ios::binary) << bytes;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The read alone: letting go of the map afterwards is not part of it.
double Ours(const std::string& file) {
  auto config = TConfigFile::Create(file);
  auto start = std::chrono::steady_clock::now();
  config->ReadConfigFile();
  const double seconds = Seconds(start);
  benchmark::DoNotOptimize(config->data->size());
  return seconds;
}

size_t Getline(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  size_t lines = 0;
  while (std::getline(in, line)) lines += line.size() > 0 ? 1 : 0;
  return lines;
}

// Memory the system has not handed out before costs a fault on every page
// first touched; whatever keeps the file's bytes pays it, as the map does.
size_t FreadWhole(const std::string& file) {
  FILE* f = std::fopen(file.c_str(), "rb");
  if (f == nullptr) return 0;
  std::unique_ptr<char[]> bytes(new char[std::filesystem::file_size(file)]);
  size_t total = 0, n;
  while ((n = std::fread(bytes.get() + total, 1, 64 * 1024, f)) > 0) total += n;
  std::fclose(f);
  benchmark::DoNotOptimize(bytes.get());
  return total;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_ReadConfigFileAgainstPlainReads(benchmark::State& state) {
  const std::string file = FileFor(state.range(0));
  // Untimed: the file into the page cache, so that no loop pays the disk.
  benchmark::DoNotOptimize(FreadWhole(file));
  std::vector<double> getlineRatios, wholeRatios, ours, getline, whole;
  bool oursFirst = true;
  for (auto _ : state) {
    double t[3] = {0, 0, 0};  // ours, getline, whole
    for (int pass = 0; pass < 3; ++pass) {
      // Ours first, then last: neither side always runs on a warm cache.
      const int which = oursFirst ? pass : 2 - pass;
      auto start = std::chrono::steady_clock::now();
      if (which == 0) {
        t[0] = Ours(file);
        continue;
      }
      benchmark::DoNotOptimize(which == 1 ? Getline(file) : FreadWhole(file));
      t[which] = Seconds(start);
    }
    oursFirst = !oursFirst;
    ours.push_back(t[0]);
    getline.push_back(t[1]);
    whole.push_back(t[2]);
    getlineRatios.push_back(t[0] / t[1]);
    wholeRatios.push_back(t[0] / t[2]);
  }
  const double ratio = state.range(0) == 0 ? Median(getlineRatios) : Median(wholeRatios);
  state.counters["ratio"] = ratio;
  state.counters["getline_ratio"] = Median(getlineRatios);
  state.counters["whole_ratio"] = Median(wholeRatios);
  state.counters["ours_ms"] = Median(ours) * 1000;
  state.counters["getline_ms"] = Median(getline) * 1000;
  state.counters["whole_ms"] = Median(whole) * 1000;
  const bool met = ratio <= 3 && Median(ours) < 1.0;
  state.counters["within_target"] = met ? 1 : 0;
  if (!met) {
    std::fprintf(stderr, "configfile: %s lines read in %.0f ms, %.2fx the plain read (target under 1 s and 3x)\n",
                 state.range(0) == 0 ? "short" : "long", Median(ours) * 1000, ratio);
  }
}
BENCHMARK(BM_ReadConfigFileAgainstPlainReads)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MakeFiles();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
