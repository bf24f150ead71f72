/*
 * Turns mouse movement into a capped, decaying velocity that it hands to the wrapped star field
 * each frame.
 */
#include "game/TMouseControlledStarField.h"

#include "platform/input.h"

std::shared_ptr<TMouseControlledStarField> TMouseControlledStarField::Create(
    const std::vector<platform::TImage>& s, int f, int n, float lowest,
    const std::shared_ptr<TPlayArea>& pa, float mv, float fr) {
  auto field = std::make_shared<TMouseControlledStarField>();
  field->stars = TStarField::Create(s, f, n, lowest, pa);
  field->x = static_cast<float>(platform::MouseX());
  field->y = static_cast<float>(platform::MouseY());
  field->MaxVelocity = mv;
  field->Friction = fr;
  return field;
}

void TMouseControlledStarField::Update() {
  const int mx = platform::MouseX();
  const int my = platform::MouseY();
  // Moving the mouse 30 pixels right with MaxVelocity 10 and Friction 0.9 adds -30 to vx; the cap
  // makes it -10 and friction makes it -9. With the mouse then still, the next frame gives -8.1.
  vx = vx + (x - static_cast<float>(mx));
  vy = vy + (y - static_cast<float>(my));
  x = static_cast<float>(mx);
  y = static_cast<float>(my);
  if (vx > MaxVelocity) {
    vx = MaxVelocity;
  } else if (vx < -MaxVelocity) {
    vx = -MaxVelocity;
  }
  if (vy > MaxVelocity) {
    vy = MaxVelocity;
  } else if (vy < -MaxVelocity) {
    vy = -MaxVelocity;
  }
  vx = vx * Friction;
  vy = vy * Friction;
  stars->Update(vx, vy);
}

void TMouseControlledStarField::Render() { stars->Render(); }
