/*
 * Turns an entity's speed and heading into per-step x and y displacements. VelocityX and VelocityY
 * both call RefreshTurn first, which recomputes cosine and sine only when the direction's bits
 * differ from those last seen, so a steady heading costs one multiplication per call.
 */
#include "util/TMoveableEntity2D.h"

#include <bit>

#include "platform/system.h"

void TMoveableEntity2D::InitialiseMoveableEntity2D(float x, float y, float v, float d,
                                                   const std::shared_ptr<TPlayArea>& pa) {
  InitialiseEntity2D(x, y);
  velocity = v;
  direction = d;
  PlayArea = pa;
}

void TMoveableEntity2D::RefreshTurn() const {
  const auto key = std::bit_cast<std::uint32_t>(direction);
  if (key == turnKey_) return;
  turnKey_ = key;
  cos_ = platform::Cos(direction);
  sin_ = platform::Sin(direction);
}

// The product is taken in double and rounded once, as the frame counts expect.
float TMoveableEntity2D::VelocityX() const {
  RefreshTurn();
  return static_cast<float>(static_cast<double>(velocity) * cos_);
}

float TMoveableEntity2D::VelocityY() const {
  RefreshTurn();
  return static_cast<float>(static_cast<double>(velocity) * sin_);
}

void TMoveableEntity2D::CorrectDirection() {
  // Example: -30 becomes 330 and 400 becomes 40, but -400 only reaches -40.
  if (direction < 0) direction = direction + 360.0f;
  if (direction > 360) direction = direction - 360.0f;
}
