#include "game/TPowerPod.h"

#include "game/TGameFont.h"
#include "platform/graphics.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"
#include "util/TSpritePool.h"

TPowerPod::~TPowerPod() { TFreeList<TPowerPod>::Unchain(_Next); }

std::shared_ptr<TPowerPod> TPowerPod::Create(const platform::TImage& i, float x, float y, float v,
                                             float d, const std::shared_ptr<TPlayArea>& pa) {
  std::shared_ptr<TPowerPod> p = TFreeList<TPowerPod>::Take();
  // In flight, a pod holds no part of the free list.
  p->_Next = nullptr;
  p->InitialiseSprite(i, x, y, v, d, 0, pa, platform::ALPHABLEND, 1.0f,
                      TColor::Create(255, 255, 255), 1.0f);
  p->collision_radius = 30;
  return p;
}

void TPowerPod::InitialisePool(int n) {
  CollectHints = 5;
  TFreeList<TPowerPod>::Refill(n, [] { return Create(nullptr, 0, 0, 0, 0, nullptr); });
}

void TPowerPod::Free() { TFreeList<TPowerPod>::Give(*this); }

void TPowerPod::Collect() {
  if (CollectHints > 0) CollectHints = CollectHints - 1;
}

void TPowerPod::Update() {
  TEntity2D::Update();
  if (active == 0) return;
  const float vx = VelocityX();
  const float vy = VelocityY();
  // Off at the edge, but it still makes this frame's step.
  if (PlayArea->OnEdgeOrOutside(x, y)) active = 0;
  x = x + vx;
  y = y + vy;
}

void TPowerPod::Render() {
  TSprite::Render();
  // Regardless of the active flag: a pod collected this frame is still
  // listed, and keeps its caption, until the play screen frees it.
  if (CollectHints > 0) {
    const int cx = static_cast<int>(x);
    const int cy = static_cast<int>(y - static_cast<float>(platform::ImageHeight(sprite) / 2));
    TGameFont::WriteText("Collect!", cx, cy, 0.2f, 0, 1, 1.0f);
  }
}
