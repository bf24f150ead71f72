// Decoding at load time: the largest picture, the game font at 128 px and the
// longest sound, each loaded the way the game loads it from the embedded
// table. Target: any one of them within one 16.7 ms frame. A long sound is
// decoded ahead of its voices, so its load costs one decode step; that step
// (run by the mixer while it plays) is measured too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/common/backend.h"
#include "platform/common/sound_decode.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "platform/text.h"

extern "C" const platform::EmbeddedFile glorboidz_embedded_files[] __attribute__((weak));

namespace {

// The embedded name under `folder` ending in `suffix` with the most bytes ("" if none).
std::string Largest(const std::string& folder, const std::string& suffix) {
  std::string best;
  size_t best_size = 0;
  for (const std::string& name : platform::IncbinNames()) {
    if (name.rfind(folder, 0) != 0 || name.size() < suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (platform::IncbinData(name, data, size) && size > best_size) {
      best = name;
      best_size = size;
    }
  }
  return best;
}

void LoadPicture(benchmark::State& state, const std::string& url) {
  for (auto _ : state) {
    platform::TImage image = platform::LoadImage(url);
    if (!image) state.SkipWithError("the picture did not decode");
    benchmark::DoNotOptimize(image);
  }
}

void LoadFont(benchmark::State& state, const std::string& url) {
  for (auto _ : state) {
    platform::TImageFont font = platform::LoadImageFont(url, 128, platform::SMOOTHFONT);
    if (!font) state.SkipWithError("the font did not load");
    benchmark::DoNotOptimize(font);
  }
}

void LoadLongSound(benchmark::State& state, const std::string& url) {
  for (auto _ : state) {
    platform::TSound sound = platform::LoadSound(url, platform::SOUND_LOOP);
    if (!sound) state.SkipWithError("the sound did not decode");
    benchmark::DoNotOptimize(sound);
  }
}

// One decode step of a playing long sound, as the mixer runs it.
void DecodeStep(benchmark::State& state, const std::string& url) {
  platform::TSound sound = platform::LoadSound(url, platform::SOUND_LOOP);
  if (!sound) {
    state.SkipWithError("the sound did not decode");
    return;
  }
  for (auto _ : state) {
    if (!sound->stream) {
      state.PauseTiming();
      sound = platform::LoadSound(url, platform::SOUND_LOOP);
      state.ResumeTiming();
    }
    // DecodeAhead takes the mixer's lock itself, only to hand the samples over.
    platform::DecodeAhead(*sound, sound->decoded + platform::DECODE_STEP_FRAMES);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (glorboidz_embedded_files != nullptr) platform::RegisterIncbinTable(glorboidz_embedded_files);

  const std::string png = Largest("images/", ".png");
  const std::string ogg = Largest("", ".ogg");
  const uint8_t* data = nullptr;
  size_t size = 0;
  const bool font = platform::IncbinData("fonts/spacepatrol.ttf", data, size);

  if (png.empty()) {
    std::printf("decode: no embedded pictures yet; picture benchmark skipped\n");
  } else {
    benchmark::RegisterBenchmark(("LoadImage/" + png).c_str(), LoadPicture, "incbin::" + png)
        ->Unit(benchmark::kMillisecond);
  }
  if (!font) {
    std::printf("decode: no embedded font yet; font benchmark skipped\n");
  } else {
    benchmark::RegisterBenchmark("LoadImageFont/128", LoadFont, std::string("incbin::fonts/spacepatrol.ttf"))
        ->Unit(benchmark::kMillisecond);
  }
  if (ogg.empty()) {
    std::printf("decode: no embedded sounds yet; sound benchmarks skipped\n");
  } else {
    benchmark::RegisterBenchmark(("LoadSound/" + ogg).c_str(), LoadLongSound, "incbin::" + ogg)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("DecodeStep/" + ogg).c_str(), DecodeStep, "incbin::" + ogg)
        ->Unit(benchmark::kMillisecond);
  }

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
