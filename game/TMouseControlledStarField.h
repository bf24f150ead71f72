// The menu screens' background: a star field pushed the opposite way to the
// mouse's movement, up to a speed limit, the push dying away by friction.
#pragma once

#include <memory>
#include <vector>

#include "game/TStarField.h"
#include "platform/types.h"

class TPlayArea;

class TMouseControlledStarField {
 public:
  std::shared_ptr<TStarField> stars;
  // The mouse position at the previous update (at construction at first, so
  // a new screen's stars start still however far the mouse went before).
  float x = 0;
  float y = 0;
  float vx = 0;
  float vy = 0;
  // Limit of each velocity component, applied before the friction.
  float MaxVelocity = 0;
  float Friction = 0;

  static std::shared_ptr<TMouseControlledStarField> Create(const std::vector<platform::TImage>& s,
                                                           int f, int n, float lowest,
                                                           const std::shared_ptr<TPlayArea>& pa,
                                                           float mv, float fr);
  void Update();
  void Render();
};
