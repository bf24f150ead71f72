// Particle arrays, particle lists and the particle manager, frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "util/TColor.h"
#include "util/TParticleArray.h"
#include "util/TParticleList.h"
#include "util/TParticleManager.h"
#include "util/TPlayArea.h"
#include "util/TSpritePool.h"
#include "support/test_screen.h"

namespace {

// A pooled particle that lives a given number of updates and then switches
// itself off in its own update.
class TFadingParticle : public TSpritePool {
 public:
  inline static std::shared_ptr<TFadingParticle> FreeList;
  int life = 0;
  int updates = 0;

  static std::shared_ptr<TFadingParticle> Create(const platform::TImage& i, float x, int life) {
    auto p = TFreeList<TFadingParticle>::Take();
    p->InitialiseSpritePool(i, x, 0, 0, 0, 0, nullptr, platform::ALPHABLEND, 1.0f,
                            TColor::Create(255, 255, 255), 1.0f);
    p->life = life;
    p->updates = 0;
    return p;
  }
  static void InitialisePool(int n) {
    TFreeList<TFadingParticle>::Refill(n, [] { return Create(nullptr, 0, 0); });
  }
  void Free() override { TFreeList<TFadingParticle>::Give(*this); }
  void Update() override {
    ++updates;
    if (--life <= 0) active = 0;
  }
};

std::vector<float> DrawnXs() {
  std::vector<float> xs;
  for (const auto& d : platform::headless::Draws()) xs.push_back(d.x);
  return xs;
}

bool InFreeList(const TFadingParticle* p) {
  for (auto at = TFadingParticle::FreeList; at != nullptr;
       at = std::static_pointer_cast<TFadingParticle>(at->_Next)) {
    if (at.get() == p) return true;
  }
  return false;
}

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area = OpenTestScreen();
    image = platform::LoadImage(platform::CreatePixmap(4, 4));
    TFadingParticle::FreeList = nullptr;
  }
  void EndFrame() { platform::Flip(); }

  std::shared_ptr<TParticleArray> Burst(const std::vector<int>& lives) {
    auto a = std::make_shared<TParticleArray>();
    a->InitialiseParticleArray(area, static_cast<int>(lives.size()));
    for (size_t i = 0; i < lives.size(); ++i) {
      a->particles[i] = TFadingParticle::Create(image, static_cast<float>(i), lives[i]);
    }
    a->active = 1;
    return a;
  }

  std::shared_ptr<TPlayArea> area;
  platform::TImage image;
};

TEST_F(ParticleTest, BurstDyingAtOnceIsFreedNextFrameAndDroppedTheFrameAfter) {
  auto manager = TParticleManager::Create();
  auto burst = Burst({2, 2, 2});
  std::vector<std::shared_ptr<TSpritePool>> parts = burst->particles;
  manager->Add(burst, 0);

  // Frame 1: all move. Frame 2: all die in their own update.
  for (int frame = 1; frame <= 2; ++frame) {
    manager->Update();
    manager->Render();
    EXPECT_EQ(DrawnXs().size(), frame == 1 ? 3u : 0u) << "frame " << frame;
    EndFrame();
  }
  EXPECT_EQ(burst->isActive(), 1);
  EXPECT_EQ(TFadingParticle::FreeList, nullptr);

  // Frame 3: found dead, handed back in index order, array emptied; the
  // system is still registered and drawn (drawing nothing).
  manager->Update();
  EXPECT_EQ(burst->isActive(), 0);
  EXPECT_TRUE(burst->particles.empty());
  EXPECT_EQ(burst->ticks, 3);
  EXPECT_EQ(TFadingParticle::FreeList, parts[2]);
  EXPECT_EQ(parts[2]->_Next, parts[1]);
  EXPECT_EQ(parts[1]->_Next, parts[0]);
  EXPECT_EQ(manager->isActive(), 1);
  manager->Render();
  EXPECT_TRUE(DrawnXs().empty());
  EndFrame();

  // Frame 4: dropped without another update.
  manager->Update();
  EXPECT_EQ(manager->isActive(), 0);
  EXPECT_EQ(burst->ticks, 3);
  for (const auto& p : parts) {
    EXPECT_EQ(std::static_pointer_cast<TFadingParticle>(p)->updates, 2);
  }
}

TEST_F(ParticleTest, BurstWaitsForItsLastParticle) {
  auto burst = Burst({1, 3});
  auto last = std::static_pointer_cast<TFadingParticle>(burst->particles[1]);
  for (int frame = 1; frame <= 3; ++frame) {
    burst->Update();
    EXPECT_EQ(burst->isActive(), 1) << "frame " << frame;
    EXPECT_EQ(burst->particles.size(), 2u);
  }
  EXPECT_EQ(last->updates, 3);
  burst->Update();
  EXPECT_EQ(burst->isActive(), 0);
  EXPECT_TRUE(InFreeList(last.get()));
}

TEST_F(ParticleTest, ArrayEdgeCases) {
  // Cleared: stays inactive, updates only count.
  auto cleared = Burst({5});
  cleared->Clear();
  cleared->Update();
  EXPECT_EQ(cleared->isActive(), 0);
  EXPECT_EQ(cleared->ticks, 1);

  // No slots but marked running: stays active.
  auto empty = std::make_shared<TParticleArray>();
  empty->InitialiseParticleArray(area, 0);
  empty->active = 1;
  empty->Update();
  EXPECT_EQ(empty->isActive(), 1);

  // Later slots are drawn over earlier ones.
  Burst({5, 5, 5})->Render();
  EXPECT_EQ(DrawnXs(), (std::vector<float>{0, 1, 2}));
}

TEST_F(ParticleTest, ListFreesEachDeadParticleTheFrameAfterItDied) {
  auto list = std::make_shared<TParticleList>();
  list->InitialiseParticleList(area);
  auto a = TFadingParticle::Create(image, 0, 10);
  auto b = TFadingParticle::Create(image, 1, 1);
  auto c = TFadingParticle::Create(image, 2, 10);
  list->Add(a);
  list->Add(b);
  list->Add(c);
  a.reset();
  c.reset();  // the list holds them alone
  EXPECT_EQ(b->link->InList(), true);

  list->Update();  // b dies in its own update
  list->Render();
  EXPECT_EQ(DrawnXs(), (std::vector<float>{0, 2}));
  EndFrame();
  EXPECT_EQ(list->particles->Count(), 3u);

  list->Update();  // b freed; the ones around it move on
  EXPECT_EQ(list->particles->Count(), 2u);
  EXPECT_EQ(TFadingParticle::FreeList, b);
  EXPECT_EQ(b->updates, 1);
  std::vector<int> updates;
  for (const auto& p : *list->particles) {
    updates.push_back(std::static_pointer_cast<TFadingParticle>(p)->updates);
  }
  EXPECT_EQ(updates, (std::vector<int>{2, 2}));
  EXPECT_EQ(list->ticks, 2);

  // Newest at the back, drawn last.
  list->Add(TFadingParticle::Create(image, 7, 10));
  list->Render();
  EXPECT_EQ(DrawnXs(), (std::vector<float>{0, 2, 7}));
}

TEST_F(ParticleTest, ListClearDropsParticlesWithoutPoolingThem) {
  auto list = std::make_shared<TParticleList>();
  list->InitialiseParticleList(area);
  auto p = TFadingParticle::Create(image, 0, 10);
  list->Add(p);
  list->Clear();
  EXPECT_TRUE(list->particles->IsEmpty());
  EXPECT_EQ(TFadingParticle::FreeList, nullptr);
  // Its link is stale now; freeing it later only pools it.
  p->Free();
  EXPECT_EQ(TFadingParticle::FreeList, p);
}

// Records its updates and draws; active while `running`.
class TLoggingSystem : public TParticleSystem {
 public:
  TLoggingSystem(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
  int isActive() override { return running; }
  void Update() override { log->push_back("update " + name); }
  void Render() override { log->push_back("render " + name); }
  std::string name;
  std::vector<std::string>* log;
  int running = 1;
};

TEST_F(ParticleTest, ManagerKeepsOrderAndDropsInactiveSystems) {
  std::vector<std::string> log;
  auto manager = TParticleManager::Create();
  auto a = std::make_shared<TLoggingSystem>("A", &log);
  auto b = std::make_shared<TLoggingSystem>("B", &log);
  auto c = std::make_shared<TLoggingSystem>("C", &log);
  manager->Add(a, 0);
  manager->Add(b, 0);
  auto linkOfA = a->link;
  manager->Add(a, 0);  // already held: same place, same link
  manager->Add(a, 1);
  EXPECT_EQ(a->link, linkOfA);
  manager->Add(c, 1);  // to the front

  manager->Update();
  manager->Render();
  EXPECT_EQ(log, (std::vector<std::string>{"update C", "update A", "update B", "render C",
                                           "render A", "render B"}));

  // An inactive system is removed and not updated, but the others carry on.
  log.clear();
  a->running = 0;
  manager->Update();
  manager->Render();
  EXPECT_EQ(log, (std::vector<std::string>{"update C", "update B", "render C", "render B"}));
  EXPECT_EQ(manager->systems->Count(), 2u);

  // Drawn whether active or not, as long as it is registered.
  log.clear();
  b->running = 0;
  manager->Render();
  EXPECT_EQ(log, (std::vector<std::string>{"render C", "render B"}));

  manager->Remove(c);
  manager->Update();
  EXPECT_EQ(manager->isActive(), 0);
}

TEST_F(ParticleTest, BurstsReuseThePool) {
  TFadingParticle::InitialisePool(4);
  std::vector<TFadingParticle*> pooled;
  for (auto at = TFadingParticle::FreeList; at != nullptr;
       at = std::static_pointer_cast<TFadingParticle>(at->_Next)) {
    pooled.push_back(at.get());
  }
  auto burst = Burst({1, 1, 1, 1});
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(burst->particles[i].get(), pooled[i]);
  burst->Update();
  burst->Update();
  // Freed in index order: the last slot heads the list.
  auto again = Burst({1, 1, 1, 1});
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(again->particles[i].get(), pooled[3 - i]);
}

}  // namespace
