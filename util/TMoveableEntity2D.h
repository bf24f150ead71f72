// An entity with a speed, a direction in degrees (0 along +x, 90 down the
// screen) and the play area it moves in.
#pragma once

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
};
