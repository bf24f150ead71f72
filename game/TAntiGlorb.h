// The projectile a bursting glorboid fires in every direction of its fan:
// flies straight and spins until its centre reaches an edge of the play
// area. The play screen tests it against the ship, the shots and the
// glorboids. Pooled.
#pragma once

#include <memory>

#include "util/TSprite.h"

class TAntiGlorb : public TSprite {
 public:
  std::shared_ptr<TAntiGlorb> _Next;

  inline static std::shared_ptr<TAntiGlorb> FreeList;

  ~TAntiGlorb() override;

  void Update() override;

  // Speed v comes before direction d, unlike TGlorboid::Create.
  static std::shared_ptr<TAntiGlorb> Create(const platform::TImage& i, float x, float y, float v,
                                            float d, const std::shared_ptr<TPlayArea>& pa);
  // Replaces the free list by n new anti-glorbs (no image, no play area).
  static void InitialisePool(int n);
  void Free();
};
