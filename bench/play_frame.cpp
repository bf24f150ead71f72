// One frame of play at full load on the headless backend: 32 glorboids
// (with their pair bounces), 200 anti-glorbs, 200 power pods, about 2,000
// explosion particles, 20 shots, 50 exhaust puffs and 150 stars, each updated
// and drawn through its own type. Whatever dies in a frame is replaced in
// that frame from its pool, the way the play keeps making bursts, fans and
// shots, so the load stays level. Target: under 0.5 ms per frame.
//
// Heap allocations are counted (global operator new) over the timed frames,
// for the whole frame and for the update-and-draw pass alone. Once the pools
// are filled the pass allocates nothing; the replacements allocate only what
// the game makes anew for them: each explosion (explosions are not pooled)
// with its particle array and its link in the manager, the list link of each
// shot and puff appended, and the colour of each anti-glorb and pod.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "game/TAntiGlorb.h"
#include "game/TExhaustParticle.h"
#include "game/TExplosion.h"
#include "game/TExplosionParticle.h"
#include "game/TGlorb.h"
#include "game/TGlorboid.h"
#include "game/TPlayerExhaust.h"
#include "game/TPowerPod.h"
#include "game/TStarField.h"
#include "platform/collections.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "util/TParticleManager.h"
#include "util/TPlayArea.h"

// Weak: the pictures are real when the build embedded them.
extern "C" const platform::EmbeddedFile glorboidz_embedded_files[] __attribute__((weak));

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Out of line, so that the compiler does not pair the malloc and free inside
// them with the new and delete expressions of the code it inlines them into.
__attribute__((noinline)) void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kGlorboids = 32;
constexpr int kAntiGlorbs = 200;
constexpr int kPods = 200;
constexpr int kParticles = 2000;
constexpr int kShots = 20;
constexpr int kPuffs = 50;
// 3 layers of 50, as on the play screen.
constexpr int kStarLayers = 3;
constexpr int kStarsPerLayer = 50;

platform::TImage Picture(const char* name) {
  platform::TImage image = platform::LoadImage(name, -1);
  // Not embedded in this build: a blank picture of a typical size costs the
  // same to update and record.
  return image != nullptr ? image : platform::LoadImage(platform::CreatePixmap(32, 32));
}

float RandomIn(double lo, double hi) { return static_cast<float>(platform::Rnd(lo, hi)); }

struct Play {
  std::shared_ptr<TPlayArea> area;
  platform::TImage glorboidImage, antiImage, podImage, shotImage, puffImage;
  std::vector<std::shared_ptr<TGlorboid>> glorboids;
  std::vector<std::shared_ptr<TAntiGlorb>> antiglorbs;
  std::vector<std::shared_ptr<TPowerPod>> pods;
  std::shared_ptr<TParticleManager> explosions;
  std::shared_ptr<platform::TList<TGlorb>> shots;
  std::shared_ptr<TPlayerExhaust> exhaust;
  std::shared_ptr<TStarField> stars;
  int liveParticles = 0;
  int frame = 0;

  Play() {
    platform::RegisterIncbinTable(glorboidz_embedded_files);
    platform::headless::Reset();
    platform::SeedRnd(1);
    platform::Graphics(800, 600, 32, 60);
    platform::AutoMidHandle(true);
    area = TPlayArea::Create(0, 0, 800, 600);
    glorboidImage = Picture("incbin::images/glorboid.png");
    antiImage = Picture("incbin::images/antiglorb.png");
    podImage = Picture("incbin::images/powerpod.png");
    shotImage = Picture("incbin::images/glorb.png");
    puffImage = Picture("incbin::images/particle.png");
    std::vector<platform::TImage> starImages;
    for (const char* name : {"incbin::images/star1.png", "incbin::images/star2.png",
                             "incbin::images/star3.png", "incbin::images/star4.png",
                             "incbin::images/star5.png", "incbin::images/star6.png",
                             "incbin::images/star7.png", "incbin::images/star8.png"}) {
      starImages.push_back(Picture(name));
    }

    // The pools, filled as the play screen and the ship fill them.
    TGlorboid::InitialisePool(kGlorboids);
    TAntiGlorb::InitialisePool(kAntiGlorbs);
    TPowerPod::InitialisePool(kPods);
    TExplosionParticle::InitialisePool(kParticles);
    TGlorb::InitialisePool(kShots);
    // No caption under the pods: the hint is a few frames' worth of text.
    TPowerPod::CollectHints = 0;

    for (int i = 0; i < kGlorboids; ++i) {
      // A stability countdown that outlasts the run: none bursts.
      auto g = TGlorboid::Create(glorboidImage, static_cast<float>(60 + (i % 8) * 95),
                                 static_cast<float>(80 + (i / 8) * 140), RandomIn(0, 360), 2.0f,
                                 1 << 30, 100, 4, 0.1f, area);
      g->setState(TGlorboid::STATE_OK);
      glorboids.push_back(g);
    }
    for (int i = 0; i < kAntiGlorbs; ++i) antiglorbs.push_back(NewAntiGlorb());
    for (int i = 0; i < kPods; ++i) pods.push_back(NewPod());
    explosions = TParticleManager::Create();
    shots = std::make_shared<platform::TList<TGlorb>>();
    exhaust = TPlayerExhaust::Create(area, puffImage);
    stars = TStarField::Create(starImages, kStarLayers, kStarsPerLayer, 0.6f, area);
    Replenish();
  }

  std::shared_ptr<TAntiGlorb> NewAntiGlorb() {
    return TAntiGlorb::Create(antiImage, RandomIn(100, 700), RandomIn(100, 500), 3.0f,
                              RandomIn(0, 360), area);
  }
  std::shared_ptr<TPowerPod> NewPod() {
    return TPowerPod::Create(podImage, RandomIn(100, 700), RandomIn(100, 500), 2.0f,
                             RandomIn(0, 360), area);
  }

  // Tops every kind up to its load, the way bursts, fans, guns and nozzles
  // refill the field during play.
  void Replenish() {
    for (auto& a : antiglorbs) {
      if (a->isActive() == 0) {
        a->Free();
        a = NewAntiGlorb();
      }
    }
    for (auto& p : pods) {
      if (p->isActive() == 0) {
        p->Free();
        p = NewPod();
      }
    }
    // Bursts of 48 (16 per ring), the size of a glorboid hit or division.
    while (liveParticles + 48 <= kParticles) {
      explosions->Add(TExplosion::Create(static_cast<int>(RandomIn(100, 700)),
                                         static_cast<int>(RandomIn(100, 500)), 16, 2, 0.02f,
                                         0.95f, area),
                      0);
      liveParticles += 48;
    }
    while (shots->Count() < static_cast<size_t>(kShots)) {
      auto shot = TGlorb::Create(shotImage, RandomIn(100, 700), RandomIn(100, 500),
                                 RandomIn(0, 360), 18.0f, area);
      shot->link = shots->AddLast(shot);
    }
    while (exhaust->particles->Count() < static_cast<size_t>(kPuffs)) {
      exhaust->NewParticle(RandomIn(100, 700), RandomIn(100, 500), RandomIn(0, 360),
                           RandomIn(0.5, 1.0));
    }
  }

  // The update-and-draw pass, in the play screen's order of kinds.
  void UpdateAndDraw() {
    ++frame;
    stars->Update(static_cast<float>(platform::Cos(frame)), 1.0f);
    stars->Render();
    for (size_t i = 0; i < glorboids.size(); ++i) {
      glorboids[i]->Update();
      for (size_t j = i + 1; j < glorboids.size(); ++j) {
        if (glorboids[i]->Collide(glorboids[j]) != 0) glorboids[i]->Bounce(glorboids[j]);
      }
    }
    for (const auto& g : glorboids) g->Render();
    for (const auto& a : antiglorbs) {
      a->Update();
      a->Render();
    }
    for (const auto& p : pods) {
      p->Update();
      p->Render();
    }
    for (const auto& shot : *shots) {
      if (shot->isActive() != 0) {
        shot->Update();
        shot->Render();
      } else {
        shot->Free();
      }
    }
    exhaust->Update();
    exhaust->Render();
    explosions->Update();
    explosions->Render();
    // Particles still held by a burst the manager has not dropped yet.
    liveParticles = 0;
    for (const auto& system : *explosions->systems) {
      const auto& burst = static_cast<const TExplosion&>(*system);
      liveParticles += static_cast<int>(burst.particles.size());
    }
  }

  static void EndFrame() {
    platform::Flip(0);
    // The backend logs every state call; emptied each frame so that the log
    // does not grow with the run.
    platform::headless::ClearStateCalls();
  }
};

void BM_PlayFrame(benchmark::State& state) {
  Play play;
  // Let the bursts stagger and the lists reach their working size first.
  for (int i = 0; i < 300; ++i) {
    play.UpdateAndDraw();
    play.Replenish();
    Play::EndFrame();
  }
  long frames = 0, all = 0, pass = 0;
  for (auto _ : state) {
    const long before = g_allocations.load(std::memory_order_relaxed);
    play.UpdateAndDraw();
    const long drawn = g_allocations.load(std::memory_order_relaxed);
    play.Replenish();
    Play::EndFrame();
    all += g_allocations.load(std::memory_order_relaxed) - before;
    pass += drawn - before;
    ++frames;
  }
  state.counters["draws"] = static_cast<double>(platform::headless::LastFrameDraws().size());
  state.counters["allocs_per_frame"] = static_cast<double>(all) / static_cast<double>(frames);
  state.counters["allocs_update_draw"] = static_cast<double>(pass) / static_cast<double>(frames);
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

// The floor to compare with: as many draws of one picture as a play frame
// makes, with nothing updated.
void BM_BareDraws(benchmark::State& state) {
  Play play;
  play.UpdateAndDraw();
  Play::EndFrame();
  const size_t sprites = platform::headless::LastFrameDraws().size();
  for (auto _ : state) {
    for (size_t i = 0; i < sprites; ++i) {
      platform::DrawImage(play.shotImage, static_cast<float>(i % 800), static_cast<float>(i % 600),
                          0);
    }
    Play::EndFrame();
  }
  state.counters["draws"] = static_cast<double>(sprites);
}
BENCHMARK(BM_BareDraws)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
