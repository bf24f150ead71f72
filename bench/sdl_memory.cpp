// Peak memory of the game in a real window (run under Xvfb), each figure the
// maximum resident set of its own child process, as GNU time -v reports it:
//   bare_mb       a bare SDL program opening the same window and audio device;
//   bare_drawn_mb the same drawing one small tinted, faded, turned picture a
//                 frame: what drawing anything at all costs (with Mesa's
//                 software rasteriser, its compiled shaders and the code
//                 compiling them);
//   loaded_mb     the game itself through loading and its first screen (about
//                 1 s of it), ended by a close request;
//   all_mb        the same, then every registered image drawn once and the
//                 music streaming for 2 s more.
// What the game keeps above bare_drawn_mb: texture_mb (every image and the font
// atlas as the textures hold them, each once: the rasteriser keeps no second
// copy), pcm_mb (the decoded short sounds), stream_mb (the buffers of the
// streamed sounds), coverage_mb (the font's glyph coverage), binary_mb (the
// program's own pages in memory, its embedded files among them), and rest_mb,
// loaded_mb less all of those: the rasteriser's work for the game's scenes,
// the libraries' and threads' own data, the heap's slack.
// Targets: loaded_mb under 125, all_mb under 150, and all_mb at most 1.5
// times bare_drawn_mb of the same run (all_ratio), whatever the machine's
// rasteriser costs. The audio device is SDL's
// dummy driver unless SDL_AUDIODRIVER says otherwise, so the mixer runs and the
// music really streams.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// What a game child writes back: texture, pcm, stream, coverage and binary
// bytes, then 1 for a run that got there.
constexpr int kFields = 6;

// Ends the frame loop, as a click on the window's close box would.
Uint32 Close(Uint32 /*interval*/, void* /*param*/) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  return 0;
}

// The resident bytes of the program's own file mappings.
double BinaryBytes() {
  std::error_code error;
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe", error).string();
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool ours = false;
  double bytes = 0;
  while (std::getline(smaps, line)) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') != std::string::npos &&
        line.find(' ') > line.find('-')) {
      ours = !exe.empty() && line.size() >= exe.size() && line.compare(line.size() - exe.size(), exe.size(), exe) == 0;
    } else if (ours && line.rfind("Rss:", 0) == 0) {
      bytes += std::atof(line.c_str() + 4) * 1024.0;
    }
  }
  return bytes;
}

void Bare(bool draw) {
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
  SDL_Texture* picture = nullptr;
  if (draw) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    picture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    std::vector<uint32_t> white(64 * 64, 0xC0FFFFFFu);
    SDL_UpdateTexture(picture, nullptr, white.data(), 64 * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  }
  for (int i = 0; i < 60; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
    }
    SDL_RenderClear(r);
    if (picture != nullptr) {
      SDL_SetTextureColorMod(picture, static_cast<Uint8>(i * 4), 200, 100);
      SDL_SetTextureAlphaMod(picture, static_cast<Uint8>(255 - i));
      const SDL_FRect where{100, 100, 64, 64};
      SDL_RenderCopyExF(r, picture, nullptr, &where, i * 6.0, nullptr, SDL_FLIP_NONE);
    }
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
  double fields[kFields] = {0, 0, 0, 0, 0, 0};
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
  fields[4] = BinaryBytes();
  fields[5] = 1;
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
    if (phase <= 1) {
      Bare(phase == 1);
    } else {
      Game(phase == 3, fds[1]);
    }
    std::fflush(nullptr);
    _exit(0);
  }
  close(fds[1]);
  double got[kFields] = {0, 0, 0, 0, 0, 0};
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
    const double bare = Peak(0, nullptr);
    const double drawn = Peak(1, nullptr);
    const double loaded_mb = Peak(2, loaded);
    state.counters["bare_mb"] = bare;
    state.counters["bare_drawn_mb"] = drawn;
    state.counters["loaded_mb"] = loaded_mb;
    state.counters["all_mb"] = Peak(3, all);
    state.counters["all_ratio"] = drawn > 0 ? state.counters["all_mb"] / drawn : 0;
    state.counters["texture_mb"] = Mb(all[0]);
    state.counters["pcm_mb"] = Mb(all[1]);
    state.counters["stream_mb"] = Mb(all[2]);
    state.counters["coverage_mb"] = Mb(all[3]);
    state.counters["binary_mb"] = Mb(loaded[4]);
    state.counters["rest_mb"] = loaded_mb - drawn - Mb(all[0] + all[1] + all[2] + all[3] + loaded[4]);
    if (loaded[5] == 0 || all[5] == 0) state.SkipWithError("the game did not run");
  }
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
