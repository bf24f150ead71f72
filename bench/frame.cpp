// The cost of one frame at full load on the headless backend: 2,000 pooled
// particles in bursts plus 50 bouncing sprites, updated (pair tests and
// bounces included) and drawn; against a bare loop drawing as many sprites.
// Target: the loaded frame under 0.5 ms, and at most half the cost of the same
// frame with cosine and sine taken afresh on every velocity query, as they
// were before entities remembered their turn (BM_LoadedFrameFreshTurn, kept as
// the reference). Also the frame loop of an application with an empty stack,
// against a bare Flip.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "util/TBouncySprite.h"
#include "util/TColor.h"
#include "util/TGame.h"
#include "util/TInput.h"
#include "util/TParticleArray.h"
#include "util/TParticleManager.h"
#include "util/TPlayArea.h"
#include "util/TSoundManager.h"
#include "util/TSpritePool.h"

namespace {

constexpr int kParticles = 2000;
constexpr int kBurst = 100;
constexpr int kBodies = 50;

// Set by the reference run: every velocity query of the scene's sprites
// evaluates cosine and sine again.
bool freshTurn = false;

float FreshVelocityX(const TMoveableEntity2D& e) {
  return static_cast<float>(static_cast<double>(e.velocity) * platform::Cos(e.direction));
}
float FreshVelocityY(const TMoveableEntity2D& e) {
  return static_cast<float>(static_cast<double>(e.velocity) * platform::Sin(e.direction));
}

class TBenchParticle : public TSpritePool {
 public:
  inline static std::shared_ptr<TBenchParticle> FreeList;
  float fade = 0;

  static std::shared_ptr<TBenchParticle> Create(const platform::TImage& i, float x, float y,
                                                float d, float f,
                                                const std::shared_ptr<TPlayArea>& pa) {
    auto p = TFreeList<TBenchParticle>::Take();
    p->InitialiseSpritePool(i, x, y, 2.0f, d, d, pa, platform::ALPHABLEND, 1.0f,
                            TColor::Create(255, 255, 255), 1.0f);
    p->fade = f;
    return p;
  }
  static void InitialisePool(int n) {
    TFreeList<TBenchParticle>::Refill(n, [] { return Create(nullptr, 0, 0, 0, 0, nullptr); });
  }
  void Free() override { TFreeList<TBenchParticle>::Give(*this); }
  float VelocityX() const override {
    return freshTurn ? FreshVelocityX(*this) : TSpritePool::VelocityX();
  }
  float VelocityY() const override {
    return freshTurn ? FreshVelocityY(*this) : TSpritePool::VelocityY();
  }
  void Update() override {
    if (alpha < 0.3f) active = 0;
    alpha = alpha - fade;
    velocity = velocity * 0.98f;
    x = x + VelocityX();
    y = y + VelocityY();
  }
};

class TBenchBody : public TBouncySprite {
 public:
  float VelocityX() const override {
    return freshTurn ? FreshVelocityX(*this) : TBouncySprite::VelocityX();
  }
  float VelocityY() const override {
    return freshTurn ? FreshVelocityY(*this) : TBouncySprite::VelocityY();
  }
  void Update() override {
    TEntity2D::Update();
    const float vx = VelocityX();
    const float vy = VelocityY();
    const float r = CollisionRadius();
    if ((x + vx - r <= PlayArea->LowerX && vx < 0) || (x + vx + r >= PlayArea->UpperX && vx > 0)) {
      direction = 180.0f - direction;
      SkipMovement = 1;
    }
    if ((y + vy - r <= PlayArea->LowerY && vy < 0) || (y + vy + r >= PlayArea->UpperY && vy > 0)) {
      direction = -direction;
      SkipMovement = 1;
    }
    CorrectDirection();
    if (SkipMovement == 0) {
      x = x + vx;
      y = y + vy;
    }
    SkipMovement = 0;
  }
};

std::shared_ptr<TParticleArray> MakeBurst(const platform::TImage& image,
                                          const std::shared_ptr<TPlayArea>& area, float fade) {
  auto burst = std::make_shared<TParticleArray>();
  burst->InitialiseParticleArray(area, kBurst);
  const float x = static_cast<float>(platform::Rnd(100, 700));
  const float y = static_cast<float>(platform::Rnd(100, 500));
  for (int i = 0; i < kBurst; ++i) {
    burst->particles[i] =
        TBenchParticle::Create(image, x, y, static_cast<float>(i * 360 / kBurst), fade, area);
  }
  burst->active = 1;
  return burst;
}

struct Scene {
  std::shared_ptr<TPlayArea> area;
  platform::TImage particleImage;
  platform::TImage bodyImage;
  std::shared_ptr<TParticleManager> particles;
  std::vector<std::shared_ptr<TBenchBody>> bodies;

  Scene() {
    platform::headless::Reset();
    platform::SeedRnd(1);
    platform::Graphics(800, 600);
    platform::AutoMidHandle(true);
    area = TPlayArea::Create(0, 0, 800, 600);
    particleImage = platform::LoadImage(platform::CreatePixmap(8, 8));
    bodyImage = platform::LoadImage(platform::CreatePixmap(40, 40));
    TBenchParticle::InitialisePool(kParticles);
    particles = TParticleManager::Create();
    for (int i = 0; i < kParticles / kBurst; ++i) particles->Add(NewBurst(i), 0);
    for (int i = 0; i < kBodies; ++i) {
      auto b = std::make_shared<TBenchBody>();
      b->InitialiseBouncySprite(bodyImage, static_cast<float>(40 + (i % 10) * 75),
                                static_cast<float>(60 + (i / 10) * 110),
                                static_cast<float>(platform::Rnd(0.5, 3)),
                                static_cast<float>(platform::Rnd(0, 360)), 0, area,
                                platform::ALPHABLEND, 1.0f, TColor::Create(255, 255, 255), 1.0f,
                                0.2f, 6.0f, 8.0f);
      bodies.push_back(b);
    }
  }

  // Staggered fades, so bursts end (and are replaced) on different frames.
  std::shared_ptr<TParticleArray> NewBurst(int i) {
    return MakeBurst(particleImage, area, 0.004f + 0.0005f * static_cast<float>(i % 8));
  }

  [[gnu::noinline]] void Frame() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      bodies[i]->Update();
      for (size_t j = i + 1; j < bodies.size(); ++j) {
        if (bodies[i]->Collide(bodies[j]) != 0) bodies[i]->Bounce(bodies[j]);
      }
    }
    particles->Update();
    // Keep the load: a burst that the manager dropped is replaced.
    for (size_t n = particles->systems->Count(); n < kParticles / kBurst; ++n) {
      particles->Add(NewBurst(static_cast<int>(n)), 0);
    }
    particles->Render();
    for (const auto& b : bodies) b->Render();
    EndFrame();
  }

  // The backend logs every state call; the log is emptied each frame so that
  // it does not grow with the run.
  static void EndFrame() {
    platform::Flip(0);
    platform::headless::ClearStateCalls();
  }
};

void BM_LoadedFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.Frame();
  state.counters["sprites"] = static_cast<double>(platform::headless::LastFrameDraws().size());
}
BENCHMARK(BM_LoadedFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadedFrameFreshTurn(benchmark::State& state) {
  freshTurn = true;
  BM_LoadedFrame(state);
  freshTurn = false;
}
BENCHMARK(BM_LoadedFrameFreshTurn)->Unit(benchmark::kMicrosecond);

void BM_BareDrawLoop(benchmark::State& state) {
  Scene scene;
  const int sprites = kParticles + kBodies;
  for (auto _ : state) {
    for (int i = 0; i < sprites; ++i) {
      platform::DrawImage(scene.particleImage, static_cast<float>(i % 800),
                          static_cast<float>(i % 600), 0);
    }
    Scene::EndFrame();
  }
}
BENCHMARK(BM_BareDrawLoop)->Unit(benchmark::kMicrosecond);

// One iteration is one pass of the frame loop; the Flip hook ends the loop
// when the benchmark has measured enough.
void BM_EmptyGameFrame(benchmark::State& state) {
  platform::headless::Reset();
  platform::Graphics(800, 600);
  auto sounds = std::make_shared<TSoundManager>();
  sounds->InitialiseSoundManager(8, 8, 50);
  auto game = std::make_shared<TGame>();
  game->InitialiseGame("Bench", std::make_shared<TInput>(), TPlayArea::Create(0, 0, 800, 600),
                       sounds);
  platform::headless::SetFlipHook([&](int) {
    platform::headless::ClearStateCalls();
    if (!state.KeepRunning()) game->ExitGame();
  });
  if (state.KeepRunning()) game->Run();
  platform::headless::SetFlipHook(nullptr);
}
BENCHMARK(BM_EmptyGameFrame)->Unit(benchmark::kMicrosecond);

// What the frame loop costs at the least: clear, the loop's 1 ms pause and Flip.
void BM_BareFlip(benchmark::State& state) {
  platform::headless::Reset();
  platform::Graphics(800, 600);
  for (auto _ : state) {
    platform::Cls();
    platform::Delay(1);
    platform::Flip(-1);
  }
}
BENCHMARK(BM_BareFlip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
