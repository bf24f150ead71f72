// A sprite with a mass, speed limits and contact bookkeeping, and the
// elastic bounce of two discs.
#pragma once

#include <memory>

#include "util/TSprite.h"

class TBouncySprite : public TSprite {
 public:
  float MaxVelocity = 0;
  // Not used by the bounce: the subclasses stop below it.
  float MinVelocity = 0;
  float Mass = 0;
  int DisableCollisions = 0;
  int CollisionCount = 0;
  int SkipMovement = 0;
  float modX = 0;
  float modY = 0;

  virtual void InitialiseBouncySprite(const platform::TImage& i, float x, float y, float v,
                                      float d, float r, const std::shared_ptr<TPlayArea>& pa,
                                      int b, float al, const std::shared_ptr<TColor>& c, float s,
                                      float minv, float maxv, float m);
  // This sprite is the receiver: both speeds are capped at its MaxVelocity.
  virtual void Bounce(const std::shared_ptr<TBouncySprite>& target);
  // The game's one rule for turning a velocity vector back into a direction
  // (also the glorboid's response to a shot): the arc tangent of vx / vy, not
  // vy / vx, which mirrors the true direction about a diagonal unless
  // |vx| = |vy|; a vector with vy = 0 reverses the direction; then wrapped.
  static void RebuildDirection(TMoveableEntity2D& body, float vx, float vy);
};
