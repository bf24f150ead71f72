// An entity with a speed, a direction in degrees (0 along +x, 90 down the
// screen) and the play area it moves in.
#pragma once

#include <cstdint>
#include <memory>

#include "util/TEntity2D.h"

class TPlayArea;

class TMoveableEntity2D : public TEntity2D {
 public:
  float velocity = 0;
  float direction = 0;
  std::shared_ptr<TPlayArea> PlayArea;

  virtual void InitialiseMoveableEntity2D(float x, float y, float v, float d,
                                          const std::shared_ptr<TPlayArea>& pa);
  // Subclasses with a motion of their own (the ship adds its thrust) override
  // these; every caller goes through them.
  virtual float VelocityX() const;
  virtual float VelocityY() const;
  // One wrap each way, not a full reduction: callers only need the direction
  // to stay within about one turn of 0..360.
  void CorrectDirection();

 private:
  // Cosine and sine of the direction last seen. The fields are public and
  // written everywhere, so the cache checks the direction on each call instead
  // of relying on setters; it compares bits, not values, so that -0 and NaN
  // give exactly what a fresh evaluation would. The speed changes on most
  // frames (friction) and costs only the product, so it is not part of the key.
  void RefreshTurn() const;
  mutable std::uint32_t turnKey_ = 0;  // the bits of direction 0
  mutable double cos_ = 1.0;           // cos 0 and sin 0, exactly
  mutable double sin_ = 0.0;
};
