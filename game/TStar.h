// One background star: a sprite at a fixed depth that wraps round the play
// area, twinkles, and moves by the velocity its field hands it each frame.
#pragma once

#include <memory>

#include "platform/types.h"
#include "util/TSprite.h"

class TColor;
class TPlayArea;

class TStar : public TSprite {
 public:
  // This frame's motion before depth is applied. They hide the inherited
  // velocity operations on purpose: a star moves by these fields only.
  float VelocityX = 0;
  float VelocityY = 0;

  // Scale s is the star's depth: drawing size, brightness and speed factor.
  static std::shared_ptr<TStar> Create(const platform::TImage& i, float x, float y, float s,
                                       const std::shared_ptr<TPlayArea>& pa);
  // A random grey, 0 to 255 (0 is a star nobody sees until it wraps again).
  static std::shared_ptr<TColor> NewColor();
  void SetMotion(float vx, float vy);
  void Update() override;
};
