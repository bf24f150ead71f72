#include "util/TMoveableEntity2D.h"

#include "platform/system.h"

void TMoveableEntity2D::InitialiseMoveableEntity2D(float x, float y, float v, float d,
                                                   const std::shared_ptr<TPlayArea>& pa) {
  InitialiseEntity2D(x, y);
  velocity = v;
  direction = d;
  PlayArea = pa;
}

// The product is taken in double and rounded once, as the frame counts expect.
float TMoveableEntity2D::VelocityX() const {
  return static_cast<float>(static_cast<double>(velocity) * platform::Cos(direction));
}

float TMoveableEntity2D::VelocityY() const {
  return static_cast<float>(static_cast<double>(velocity) * platform::Sin(direction));
}

void TMoveableEntity2D::CorrectDirection() {
  if (direction < 0) direction = direction + 360.0f;
  if (direction > 360) direction = direction - 360.0f;
}
