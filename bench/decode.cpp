// Decoding at load time: the largest picture, the game font at 128 px and the
// longest sound, each loaded the way the game loads it from the embedded
// table, and every embedded sound with the longest of their loads as a
// counter (longest_ms). Target: any one of them within one 16.7 ms frame. A
// long sound streams, so its load opens it and decodes its head; then, on
// the decoder thread, a voice of it opens a decoder of its own and fills its
// ring (VoiceOpen), and refills it half a ring at a time (RingRefill).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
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

// Every embedded sound loaded once per iteration; the longest load is kept.
void LoadEverySound(benchmark::State& state) {
  std::vector<std::string> names;
  for (const std::string& name : platform::IncbinNames()) {
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ogg") == 0) names.push_back(name);
  }
  double longest = 0;
  for (auto _ : state) {
    for (const std::string& name : names) {
      const auto start = std::chrono::steady_clock::now();
      platform::TSound sound = platform::LoadSound("incbin::" + name, platform::SOUND_LOOP);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (!sound) state.SkipWithError("a sound did not decode");
      longest = std::max(longest, ms);
    }
  }
  state.counters["sounds"] = static_cast<double>(names.size());
  state.counters["longest_ms"] = longest;
}

// A voice's first refill: its own decoder opened, placed after the head, and
// its ring filled.
void VoiceOpen(benchmark::State& state, const std::string& url) {
  platform::TSound sound = platform::LoadSound(url, platform::SOUND_LOOP);
  if (!sound || !sound->stream) {
    state.SkipWithError("the sound does not stream");
    return;
  }
  std::lock_guard<std::mutex> one(platform::mixer::DecoderMutex());
  for (auto _ : state) {
    state.PauseTiming();
    std::shared_ptr<platform::VoiceStream> voice = platform::NewVoiceStream(sound);
    state.ResumeTiming();
    platform::Refill(*voice, voice->capacity);
  }
}

// A playing voice's refill after it moved on by half its ring.
void RingRefill(benchmark::State& state, const std::string& url) {
  platform::TSound sound = platform::LoadSound(url, platform::SOUND_LOOP);
  if (!sound || !sound->stream) {
    state.SkipWithError("the sound does not stream");
    return;
  }
  std::shared_ptr<platform::VoiceStream> voice = platform::NewVoiceStream(sound);
  std::lock_guard<std::mutex> one(platform::mixer::DecoderMutex());
  platform::Refill(*voice, voice->capacity);
  for (auto _ : state) {
    {
      std::lock_guard<std::mutex> lock(platform::mixer::Mutex());
      voice->played += voice->capacity / 2;
    }
    // Refill takes the mixer's lock itself, only to hand the frames over.
    platform::Refill(*voice, voice->capacity);
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::RegisterIncbinTable(glorboidz_embedded_files);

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
    benchmark::RegisterBenchmark("LoadSound/every embedded sound", LoadEverySound)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("VoiceOpen/" + ogg).c_str(), VoiceOpen, "incbin::" + ogg)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("RingRefill/" + ogg).c_str(), RingRefill, "incbin::" + ogg)
        ->Unit(benchmark::kMillisecond);
  }

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
