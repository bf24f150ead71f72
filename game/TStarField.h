// Layers of stars pushed by one common velocity; nearer layers move faster
// and are drawn larger, brighter and on top.
#pragma once

#include <memory>
#include <vector>

#include "game/TStar.h"
#include "platform/types.h"

class TPlayArea;

class TStarField {
 public:
  // Layer 0 is the farthest, the last layer the nearest.
  std::vector<std::vector<std::shared_ptr<TStar>>> stars;

  // f layers (at least two) of n stars over the images (at least one), with
  // depths evenly from lowest for layer 0 up to 1.0 for the nearest.
  static std::shared_ptr<TStarField> Create(const std::vector<platform::TImage>& images, int f,
                                            int n, float lowest,
                                            const std::shared_ptr<TPlayArea>& pa);
  // Hands every star the velocity (x, y) and moves it, farthest layer first.
  void Update(float x, float y);
  void Render();
};
