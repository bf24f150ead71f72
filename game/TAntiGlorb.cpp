#include "game/TAntiGlorb.h"

#include "platform/graphics.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"
#include "util/TSpritePool.h"

TAntiGlorb::~TAntiGlorb() { TFreeList<TAntiGlorb>::Unchain(_Next); }

std::shared_ptr<TAntiGlorb> TAntiGlorb::Create(const platform::TImage& i, float x, float y,
                                               float v, float d,
                                               const std::shared_ptr<TPlayArea>& pa) {
  std::shared_ptr<TAntiGlorb> a = TFreeList<TAntiGlorb>::Take();
  // In flight, an anti-glorb holds no part of the free list.
  a->_Next = nullptr;
  a->InitialiseSprite(i, x, y, v, d, 0, pa, platform::ALPHABLEND, 1.0f,
                      TColor::Create(255, 255, 255), 1.0f);
  // Smaller than the 68-pixel picture: only its core is deadly.
  a->collision_radius = 13;
  return a;
}

void TAntiGlorb::InitialisePool(int n) {
  TFreeList<TAntiGlorb>::Refill(n, [] { return Create(nullptr, 0, 0, 0, 0, nullptr); });
}

void TAntiGlorb::Free() { TFreeList<TAntiGlorb>::Give(*this); }

void TAntiGlorb::Update() {
  TEntity2D::Update();
  if (active == 0) return;
  const float vx = VelocityX();
  const float vy = VelocityY();
  // Off at the edge, but it still makes this frame's step.
  if (PlayArea->OnEdgeOrOutside(x, y)) active = 0;
  x = x + vx;
  y = y + vy;
  rotation = rotation + 6.0f;
  // Back to 0, not 6 less: the spin restarts from upright.
  if (rotation > 360) rotation = 0;
}
