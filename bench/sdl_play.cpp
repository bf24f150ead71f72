// The play screen's frame at full load (play_scene.h) through the SDL
// backend, against a bare SDL loop that draws the same sprites: every image
// the frame drew, at its position, turn, scale, alpha and tint, plus one
// small quad for every glyph of its texts (shadow included). Each frame runs
// both, finished on the renderer, in one run; the median of the per-frame
// ratios is the counter. Target: ratio <= 1.2 (the whole frame: update and
// drawing, against drawing alone). Run under Xvfb (./test.sh does).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/play_scene.h"
#include "game/TImageEffect.h"
#include "game/TPlayerExhaust.h"
#include "game/TPlayerShield.h"
#include "game/TStarField.h"
#include "game/TWordEffect.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "bench/sdl_timing.h"
#include "platform/sdl/sdl_backend.h"
#include "util/TColor.h"
#include "util/TParticleArray.h"
#include "util/TParticleList.h"

// Declared weak, so the program links whether or not the embedded table is built in; main
// registers it before any benchmark runs, so that the scene's "incbin::" lookups can find their
// files.
extern "C" const platform::EmbeddedFile glorboidz_embedded_files[] __attribute__((weak));

namespace {

// One recorded draw, ready to replay: the destination is already moved back by the scaled handle,
// and the centre of turn is measured from that destination's corner.
struct Quad {
  SDL_Texture* texture;
  SDL_FRect dst;
  SDL_FPoint centre;
  double rotation;
  Uint8 red, green, blue, alpha;
};

// Holds what the play frame just drew as plain quads, so that the timed bare pass makes only SDL
// calls and does none of the game's own work.
class BareList {
 public:
  void Clear() { quads_.clear(); }

  // Skips a null image or one with no SDL texture. For example, a 32x32 image with handle (16,16)
  // at scale 0.5 gives a 16x16 destination at (x-8, y-8), turned about (8,8). Alpha is clamped to
  // 0..1 and then truncated: 0.6 gives 153.
  void Image(const platform::TImage& image, float x, float y, float rotation, float scale,
             float alpha, int red, int green, int blue) {
    if (!image) return;
    auto* t = platform::sdl::TextureOf(*image);
    if (t == nullptr || t->texture == nullptr) return;
    const float w = static_cast<float>(image->width) * scale;
    const float h = static_cast<float>(image->height) * scale;
    const float hx = image->handle_x * scale, hy = image->handle_y * scale;
    quads_.push_back({t->texture, {x - hx, y - hy, w, h}, {hx, hy}, rotation,
                      static_cast<Uint8>(red), static_cast<Uint8>(green), static_cast<Uint8>(blue),
                      static_cast<Uint8>(std::clamp(alpha, 0.0f, 1.0f) * 255)});
  }

  // Inactive sprites are left out; an active one must have a colour, since it is read through the
  // pointer.
  void Sprite(const TSprite& s) {
    if (s.active == 0) return;
    const TColor& c = *s.color;
    Image(s.sprite, s.x, s.y, s.rotation, s.scale, s.alpha, c.red, c.green, c.blue);
  }

  // A glyph-sized quad per character, twice for the shadow.
  void Text(const std::string& text, const platform::TImage& glyph, float x, float y) {
    // i runs over twice the length and i % size repeats the offsets, so the second copy falls on
    // the first as the shadow, one quad every 6 px. An empty text never reaches the modulo.
    for (size_t i = 0; i < 2 * text.size(); ++i) {
      Image(glyph, x + static_cast<float>(i % text.size()) * 6, y, 0, 0.5f, 1, 255, 255, 255);
    }
  }

  // Colour and alpha are set again for every quad because quads share textures; otherwise the last
  // quad's tint would carry over to the next.
  void Draw(SDL_Renderer* r) const {
    for (const Quad& q : quads_) {
      SDL_SetTextureColorMod(q.texture, q.red, q.green, q.blue);
      SDL_SetTextureAlphaMod(q.texture, q.alpha);
      SDL_RenderCopyExF(r, q.texture, nullptr, &q.dst, q.rotation, &q.centre, SDL_FLIP_NONE);
    }
  }

  size_t Size() const { return quads_.size(); }

 private:
  std::vector<Quad> quads_;
};

// What the frame just drew, in its drawing order.
void Gather(const PlayScene& scene, BareList& list) {
  const TGameStatePlay& play = *scene.play;
  list.Clear();
  // The order follows the frame's own drawing: stars, bursts, enemies, pods, glorboids, ship, then
  // messages and the HUD.
  for (const auto& layer : play.stars->stars) {
    for (const auto& s : layer) list.Sprite(*s);
  }
  for (const auto& ps : *play.particles->systems) {
    // Only particle systems that are TParticleArray add sprites.
    if (auto burst = std::dynamic_pointer_cast<TParticleArray>(ps)) {
      for (const auto& p : burst->particles) list.Sprite(*p);
    }
  }
  for (const auto& a : *play.antiglorbs) list.Sprite(*a);
  for (const auto& p : *play.powerpods) list.Sprite(*p);
  for (const auto& g : play.glorboids) list.Sprite(*g);
  const TPlayer& ship = *play.player;
  // The ship's shield, exhaust, hull and shots come only while the ship is active.
  if (ship.active != 0) {
    list.Sprite(*ship.shield);
    for (const auto& puff : *ship.exhaust->particles) list.Sprite(*puff);
    list.Sprite(ship);
    for (const auto& shot : *ship.glorbs) list.Sprite(*shot);
  }
  const TGameModeTimeAttack& mode = *scene.mode;
  // One small image stands in for every glyph of every text.
  const auto glyph = scene.registry->GetImage("incbin::images/particle.png");
  for (const auto& m : *mode.messages->messages) {
    if (auto picture = std::dynamic_pointer_cast<TImageEffect>(m)) {
      list.Image(picture->image, m->x, m->y, m->Rotation, m->Scale, 1, 255, 255, 255);
    } else if (auto word = std::dynamic_pointer_cast<TWordEffect>(m)) {
      list.Text(word->Text, glyph, m->x, m->y);
    }
  }
  // Negative lives are shown as 0, as a count of ships.
  const int lives = mode.Lives < 0 ? 0 : mode.Lives;
  list.Text("Ships: " + std::to_string(lives), glyph, 50, 20);
  list.Text("Power Pods: " + std::to_string(mode.PowerPods), glyph, 300, 20);
  list.Text("Multiplier: x" + std::to_string(mode.Multiplier), glyph, 600, 20);
  list.Text("Score: " + std::to_string(mode.Score), glyph, 300, 50);
  list.Text("Time: ", glyph, 50, 50);
  list.Image(mode.TimerBorder, 201, 71, 0, 1, 1, 255, 255, 255);
  // The bar at its full width.
  const auto bar = scene.registry->GetImage("incbin::images/timer_bar.png");
  list.Image(bar, 201, 71, 0, 1, mode.alpha, 255, 255, 255);
}

void BM_PlayFrameAgainstBareSdl(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) {
    state.SkipWithError("no X display: run under Xvfb (./test.sh does)");
    return;
  }
  if (platform::sdl::Renderer() == nullptr) platform::Graphics(800, 600, 32, 60);
  SDL_Renderer* r = platform::sdl::Renderer();
  if (r == nullptr) {
    state.SkipWithError("the display did not open");
    return;
  }
  PlayScene scene;
  BareList list;
  // Update and render together, so the ratio sets the whole frame against drawing alone.
  auto ours = [&] {
    scene.Update();
    scene.Render();
  };
  // Untimed frames first: the bursts settle, textures and shaders are made.
  for (int warm = 0; warm < 120; ++warm) {
    platform::Cls();
    ours();
    Finish(r);
  }
  // Gathered after warm-up and replayed once untimed, so that the first timed bare pass has a full
  // list and made textures.
  Gather(scene, list);
  list.Draw(r);
  Finish(r);

  std::vector<double> ratios;
  double oursTotal = 0, bareTotal = 0;
  bool oursFirst = true;
  for (auto _ : state) {
    double took[2] = {0, 0};  // [0] bare, [1] ours
    for (int pass = 0; pass < 2; ++pass) {
      // Pass 0 is ours when oursFirst is set; the flag flips each frame, so the order alternates.
      const bool mine = (pass == 0) == oursFirst;
      platform::Cls();
      Finish(r);
      const uint64_t t0 = SDL_GetPerformanceCounter();
      if (mine) {
        ours();
      } else {
        list.Draw(r);
      }
      Finish(r);
      took[mine ? 1 : 0] = Seconds(t0, SDL_GetPerformanceCounter());
      // Refreshed after our pass, so that when ours ran first the bare pass replays this same
      // frame, and otherwise it replays the previous one.
      if (mine) Gather(scene, list);
    }
    oursFirst = !oursFirst;
    ratios.push_back(took[1] / took[0]);
    oursTotal += took[1];
    bareTotal += took[0];
  }
  std::sort(ratios.begin(), ratios.end());
  // With an even count this takes the upper middle: for 60 ratios, index 30.
  const double ratio = ratios.empty() ? 0 : ratios[ratios.size() / 2];
  const double frames = static_cast<double>(state.iterations());
  state.counters["ratio"] = ratio;
  state.counters["ours_ms"] = oursTotal * 1000 / frames;
  state.counters["bare_ms"] = bareTotal * 1000 / frames;
  // The number of quads from the last gather.
  state.counters["sprites"] = static_cast<double>(list.Size());
  state.counters["within_1.2x"] = ratio <= 1.2 ? 1 : 0;
  if (ratio > 1.2) {
    std::fprintf(stderr, "sdl_play: the play frame costs %.3fx the bare loop (target 1.2x)\n", ratio);
  }
}
BENCHMARK(BM_PlayFrameAgainstBareSdl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps any driver the environment already names.
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // a benchmark of the picture
  platform::RegisterIncbinTable(glorboidz_embedded_files);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The display opens lazily and is shared by the runs, so it is closed once, after all of them.
  platform::EndGraphics();
  return 0;
}
