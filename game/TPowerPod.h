// The collectable a dividing glorboid throws out in a fan: flies straight
// until its centre reaches an edge of the play area; the ship collects it by
// touching it. The first pods of a game carry the caption "Collect!". Pooled.
#pragma once

#include <memory>

#include "util/TSprite.h"

class TPowerPod : public TSprite {
 public:
  std::shared_ptr<TPowerPod> _Next;

  inline static std::shared_ptr<TPowerPod> FreeList;
  // How many more pods may be collected while the caption shows; per game.
  inline static int CollectHints = 0;

  ~TPowerPod() override;

  void Update() override;
  void Render() override;

  // Speed v comes before direction d, unlike TGlorboid::Create.
  static std::shared_ptr<TPowerPod> Create(const platform::TImage& i, float x, float y, float v,
                                           float d, const std::shared_ptr<TPlayArea>& pa);
  // Replaces the free list by n new pods (no image, no play area) and shows
  // the caption again for the next five pods collected.
  static void InitialisePool(int n);
  void Free();
  // Called for every pod collected.
  static void Collect();
};
