// A shot of the ship's guns. It flies along its direction + 270 degrees (a
// stored direction of 0 flies up the screen) and spins while it flies.
#pragma once

#include <memory>

#include "util/TSprite.h"

class TGlorb : public TSprite {
 public:
  std::shared_ptr<TGlorb> _Next;
  inline static std::shared_ptr<TGlorb> FreeList;

  ~TGlorb() override;

  // Direction before speed. VelocityX/Y are deliberately left alone: collision
  // tests that take a shot as target look one step to the right of its path,
  // and the glorboid's push uses the same vector.
  static std::shared_ptr<TGlorb> Create(const platform::TImage& i, float x, float y, float d,
                                        float s, const std::shared_ptr<TPlayArea>& pa);
  static void InitialisePool(int n);
  // Unlinks the shot from the ship's shot list and pools it.
  void Free();
  void Update() override;
};
