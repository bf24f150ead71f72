// Peak memory of the game in a real window (run under Xvfb), each figure the
// maximum resident set of its own child process, as GNU time -v reports it:
//   bare_mb     a bare SDL program opening the same window and audio device;
//   loaded_mb   the game itself through loading and its first screen (about 1 s
//               of it), ended by a close request;
//   all_mb      the same, then every registered image drawn once and the music
//               streaming for 2 s more.
// The rest is what the game keeps: texture_mb (every image and the font atlas
// as the textures hold them), pcm_mb (the decoded short sounds), stream_mb (the
// buffers of the streamed sounds), coverage_mb (the font's glyph coverage).
// Targets: loaded_mb under 125, all_mb under 150. The audio device is SDL's
// dummy driver unless SDL_AUDIODRIVER says otherwise, so the mixer runs and the
// music really streams.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/TGlorboidGame.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/text.h"
#include "util/TResources.h"

namespace {

constexpr int kFields = 5;

// Ends the frame loop, as a click on the window's close box would.
Uint32 Close(Uint32 /*interval*/, void* /*param*/) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  return 0;
}

void Bare() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return;
  SDL_Rect b{0, 0, 800, 600};
  SDL_GetDisplayBounds(0, &b);
  SDL_Window* w = SDL_CreateWindow("bare", b.x, b.y, b.w, b.h, SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
  if (r == nullptr) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  SDL_RenderSetLogicalSize(r, 800, 600);
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (dev != 0) SDL_PauseAudioDevice(dev, 0);
  for (int i = 0; i < 60; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
    }
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_Delay(16);
  }
}

double Mb(double bytes) { return bytes / (1024.0 * 1024.0); }

// The game through loading and its first screen; with `everything`, then
// every image drawn once while the music streams. Writes what it keeps.
void Game(bool everything, int out) {
  platform::RegisterIncbinTable(glorboidz_embedded_files);
  auto game = TGlorboidGame::Create();
  if (game == nullptr) return;
  // Loading takes about 2.5 s (one resource a frame), then the first screen.
  SDL_AddTimer(3500, Close, nullptr);
  game->Init();
  double fields[kFields] = {0, 0, 0, 0, 0};
  if (everything && game->resources != nullptr) {
    auto music = game->resources->GetSound("incbin::music/brainfluid01.ogg");
    platform::TChannel voice = platform::PlaySound(music);
    std::vector<platform::TImage> images;
    for (const std::string& name : platform::IncbinNames()) {
      if (auto image = game->resources->GetImage("incbin::" + name)) images.push_back(image);
    }
    for (int frame = 0; frame < 120; ++frame) {
      platform::Cls();
      if (frame == 0) {
        for (const auto& image : images) platform::DrawImage(image, 400, 300);
      }
      platform::Flip(-1);
    }
    for (const auto& image : images) fields[0] += 4.0 * platform::ImageWidth(image) * platform::ImageHeight(image);
    for (const std::string& name : platform::IncbinNames()) {
      auto sound = game->resources->GetSound("incbin::" + name);
      if (sound == nullptr) continue;
      std::lock_guard<std::mutex> lock(platform::mixer::Mutex());
      const double bytes = static_cast<double>(sound->samples.capacity()) * sizeof(int16_t);
      fields[sound->stream != nullptr || sound->frames != sound->decoded ? 2 : 1] += bytes;
    }
    if (auto font = platform::GetImageFont()) {
      fields[0] += 4.0 * font->atlas->width * font->atlas->height;
      fields[3] += 1.0 * font->atlas->width * font->atlas->height;
    }
    platform::StopChannel(voice);
  }
  fields[4] = 1;
  if (write(out, fields, sizeof fields) != static_cast<ssize_t>(sizeof fields)) return;
}

// Runs one phase in a child process; its peak resident set in MB.
double Peak(int phase, double* fields) {
  int fds[2];
  if (pipe(fds) != 0) return 0;
  // A home of its own: the game makes its profile folder there.
  char home[] = "/tmp/glorboidz-memory-XXXXXX";
  if (mkdtemp(home) == nullptr) return 0;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    setenv("HOME", home, 1);
    unsetenv("HOMEPATH");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (phase == 0) {
      Bare();
    } else {
      Game(phase == 2, fds[1]);
    }
    std::fflush(nullptr);
    _exit(0);
  }
  close(fds[1]);
  double got[kFields] = {0, 0, 0, 0, 0};
  if (read(fds[0], got, sizeof got) == static_cast<ssize_t>(sizeof got) && fields != nullptr) {
    for (int i = 0; i < kFields; ++i) fields[i] = got[i];
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  const bool waited = wait4(pid, &status, 0, &usage) == pid;
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  if (!waited) return 0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KB
}

void BM_PeakMemory(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) {
    state.SkipWithError("no X display: run under Xvfb (./test.sh does)");
    return;
  }
  for (auto _ : state) {
    double loaded[kFields] = {};
    double all[kFields] = {};
    state.counters["bare_mb"] = Peak(0, nullptr);
    state.counters["loaded_mb"] = Peak(1, loaded);
    state.counters["all_mb"] = Peak(2, all);
    state.counters["texture_mb"] = Mb(all[0]);
    state.counters["pcm_mb"] = Mb(all[1]);
    state.counters["stream_mb"] = Mb(all[2]);
    state.counters["coverage_mb"] = Mb(all[3]);
    if (loaded[4] == 0 || all[4] == 0) state.SkipWithError("the game did not run");
  }
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
