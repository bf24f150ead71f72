/*
 * Gives a sprite mass and speed limits and resolves a contact between two such sprites as an
 * elastic bounce of discs. Bounce splits both velocities into parts along and across the line
 * between the centres and exchanges the parts along it by mass. It then rebuilds speed and
 * direction from the result, pushes a still-overlapping pair apart and sets SkipMovement on both.
 */
#include "util/TBouncySprite.h"

#include "platform/system.h"

void TBouncySprite::InitialiseBouncySprite(const platform::TImage& i, float x, float y, float v,
                                           float d, float r,
                                           const std::shared_ptr<TPlayArea>& pa, int b, float al,
                                           const std::shared_ptr<TColor>& c, float s, float minv,
                                           float maxv, float m) {
  InitialiseSprite(i, x, y, v, d, r, pa, b, al, c, s);
  MaxVelocity = maxv;
  MinVelocity = minv;
  Mass = m;
}

void TBouncySprite::RebuildDirection(TMoveableEntity2D& body, float vx, float vy) {
  // A zero vy cannot be divided by, so the existing direction is turned round instead.
  if (vy != 0) {
    const float q = vx / vy;
    body.direction = static_cast<float>(platform::ATan(q));
  } else {
    body.direction = body.direction + 180.0f;
  }
  // A negative vx adds half a turn to the arc tangent's result.
  if (vx < 0 && vy != 0) body.direction = body.direction + 180.0f;
  body.CorrectDirection();
}

namespace {

float Length(float vx, float vy) {
  const float vx2 = vx * vx;
  const float vy2 = vy * vy;
  const float sum = vx2 + vy2;
  return static_cast<float>(platform::Sqr(sum));
}

void MoveAlong(TSprite& body, float distance) {
  const float c = static_cast<float>(platform::Cos(body.direction));
  const float s = static_cast<float>(platform::Sin(body.direction));
  body.x = body.x + distance * c;
  body.y = body.y + distance * s;
}

}  // namespace

void TBouncySprite::Bounce(const std::shared_ptr<TBouncySprite>& target) {
  TBouncySprite& t = *target;
  const float dx = x - t.x;
  const float dy = y - t.y;
  const float distance = Length(dx, dy);
  // Two centres on one point give no line of centres: the formulas would
  // turn both positions into NaN for good, so such a contact moves nothing.
  if (DisableCollisions == 0 && t.DisableCollisions == 0 && distance != 0) {
    float vx1 = VelocityX();
    float vy1 = VelocityY();
    float vx2 = t.VelocityX();
    float vy2 = t.VelocityY();

    // Unit vector from the target's centre to this one; va are the speeds along it and vb the
    // speeds across it, which the bounce leaves unchanged.
    const float ax = dx / distance;
    const float ay = dy / distance;

    const float va1 = vx1 * ax + vy1 * ay;
    const float va2 = vx2 * ax + vy2 * ay;
    const float vb1 = -vx1 * ay + vy1 * ax;
    const float vb2 = -vx2 * ay + vy2 * ax;

    // Restitution 1 means no energy is lost. Masses count scaled, so with equal m1 and m2 the
    // speeds along the line simply swap: va1 = 3, va2 = -1 gives vaP1 = -1, vaP2 = 3.
    const float ed = 1.0f;
    const float m1 = Mass * scale;
    const float m2 = t.Mass * t.scale;
    const float vaP1 = va1 + (1.0f + ed) * (va2 - va1) / (1.0f + m1 / m2);
    const float vaP2 = va2 + (1.0f + ed) * (va1 - va2) / (1.0f + m2 / m1);

    vx1 = vaP1 * ax - vb1 * ay;
    vy1 = vaP1 * ay + vb1 * ax;
    vx2 = vaP2 * ax - vb2 * ay;
    vy2 = vaP2 * ay + vb2 * ax;

    velocity = Length(vx1, vy1);
    if (velocity > MaxVelocity) velocity = MaxVelocity;
    RebuildDirection(*this, vx1, vy1);

    t.velocity = Length(vx2, vy2);
    if (t.velocity > MaxVelocity) t.velocity = MaxVelocity;
    RebuildDirection(t, vx2, vy2);

    const float r = CollisionRadius() + t.CollisionRadius();
    // A pair that would still overlap after this frame's travel is pushed apart along the new
    // directions, each by half the shortfall: r = 20, speeds 3 and 2 and distance 10 give 2.5.
    if (velocity + t.velocity + distance < r) {
      const float modV = (r - velocity - t.velocity - distance) / 2.0f;
      MoveAlong(*this, modV);
      MoveAlong(t, modV);
    }
    SkipMovement = 1;
    t.SkipMovement = 1;
  }
  // Counted on every call, even when collisions are disabled or the centres coincide.
  CollisionCount = CollisionCount + 1;
  t.CollisionCount = t.CollisionCount + 1;
}
