/*
 * Initialises, collides and draws sprites. Initialising chains down to the moveable-entity setup,
 * then marks the sprite active and stores its drawing state. Render pushes that state through the
 * play-area cache before drawing at x, y.
 */
#include "util/TSprite.h"

#include "platform/graphics.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"

void TSprite::InitialiseSprite(const platform::TImage& i, float x, float y, float v, float d,
                               float r, const std::shared_ptr<TPlayArea>& pa, int b, float al,
                               const std::shared_ptr<TColor>& c, float s) {
  InitialiseMoveableEntity2D(x, y, v, d, pa);
  active = 1;
  setImage(i);
  rotation = r;
  blend = b;
  alpha = al;
  color = c;
  scale = s;
}

void TSprite::setImage(const platform::TImage& i) {
  if (i == nullptr) return;
  sprite = i;
  collision_radius = static_cast<float>(platform::ImageWidth(i) / 2);
}

int TSprite::Collide(const std::shared_ptr<TSprite>& target) {
  // The virtual VelocityX and VelocityY let a subclass's own motion shift where the test happens.
  const float rx = (target->x + target->VelocityX()) - (x + VelocityX());
  const float ry = (target->y + target->VelocityY()) - (y + VelocityY());
  const float r = target->CollisionRadius() + CollisionRadius();
  const float rx2 = rx * rx;
  const float ry2 = ry * ry;
  const float d2 = rx2 + ry2;
  const float r2 = r * r;
  // Example: radii 4 and 6 give r2 100, and centres 10 apart give d2 100, which is not less, so
  // there is no hit.
  return d2 < r2 ? 1 : 0;
}

void TSprite::Render() {
  if (active == 0) return;
  TEntity2D::Render();
  TPlayArea::SetContext(alpha, blend, color, rotation, scale, scale);
  platform::DrawImage(sprite, x, y, 0);
}
