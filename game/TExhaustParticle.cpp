/*
 * Takes exhaust puffs from their free list, sets each white at speed 1, and gives it back to the
 * list on Free. Each update retires a puff that has reached an edge or faded below 0.3 alpha, yet
 * still fades and moves it that frame.
 */
#include "game/TExhaustParticle.h"

#include "platform/graphics.h"
#include "platform/system.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"

std::shared_ptr<TExhaustParticle> TExhaustParticle::Create(const platform::TImage& i, float x,
                                                           float y, float d, float s,
                                                           const std::shared_ptr<TPlayArea>& pa) {
  std::shared_ptr<TExhaustParticle> p = TFreeList<TExhaustParticle>::Take();
  // Renew reuses the colour object the pooled puff already holds.
  p->InitialiseSpritePool(i, x, y, 1.0f, d, 0, pa, platform::ALPHABLEND, 1.0f,
                          TColor::Renew(p->color, 255, 255, 255), s);
  return p;
}

void TExhaustParticle::InitialisePool(int n) {
  // Pool entries have no image and no play area until Create sets them.
  TFreeList<TExhaustParticle>::Refill(n, [] { return Create(nullptr, 0, 0, 0, 0, nullptr); });
}

void TExhaustParticle::Free() { TFreeList<TExhaustParticle>::Give(*this); }

void TExhaustParticle::Update() {
  if (active != 0) {
    const TPlayArea& pa = *PlayArea;
    if (x <= pa.LowerX || x >= pa.UpperX || y <= pa.LowerY || y >= pa.UpperY || alpha < 0.3f) {
      active = 0;
    }
  }
  // Bigger puffs fade more slowly: scale 2 loses 0.025 alpha per update, half of what scale 1
  // loses.
  alpha = alpha - 0.05f * (1.0f / scale);
  x = static_cast<float>(x + static_cast<double>(velocity) * platform::Cos(direction));
  y = static_cast<float>(y + static_cast<double>(velocity) * platform::Sin(direction));
}
