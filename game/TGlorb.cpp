/*
 * A pooled shot sprite: Create takes one from the TGlorb free list and sets it up white with a
 * collision radius of 12, Free returns it to the list, and the destructor unchains its _Next link.
 * Update deactivates it on reaching the play area's edge, then steps and spins it.
 */
#include "game/TGlorb.h"

#include "platform/graphics.h"
#include "platform/system.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"
#include "util/TSpritePool.h"

TGlorb::~TGlorb() { TFreeList<TGlorb>::Unchain(_Next); }

std::shared_ptr<TGlorb> TGlorb::Create(const platform::TImage& i, float x, float y, float d,
                                       float s, const std::shared_ptr<TPlayArea>& pa) {
  std::shared_ptr<TGlorb> g = TFreeList<TGlorb>::Take();
  g->InitialiseSprite(i, x, y, s, d, 0, pa, platform::ALPHABLEND, 1.0f,
                      TColor::Renew(g->color, 255, 255, 255), 1.0f);
  g->collision_radius = 12;
  return g;
}

void TGlorb::InitialisePool(int n) {
  // The pool is filled with blank shots that have no image or play area; Create re-initialises
  // each one when it is taken.
  TFreeList<TGlorb>::Refill(n, [] { return Create(nullptr, 0, 0, 0, 0, nullptr); });
}

void TGlorb::Free() { TFreeList<TGlorb>::Give(*this); }

void TGlorb::Update() {
  TSprite::Update();
  if (active != 0) {
    // Still moved once below: the ship frees it on its next update.
    if (PlayArea->OnEdgeOrOutside(x, y)) active = 0;
  }
  const double heading = static_cast<double>(direction) + 270.0;
  x = static_cast<float>(x + static_cast<double>(velocity) * platform::Cos(heading));
  y = static_cast<float>(y + static_cast<double>(velocity) * platform::Sin(heading));
  rotation = rotation + 3.0f;
  if (rotation > 360) rotation = 0;
}
