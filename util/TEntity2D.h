// A position with an update counter and a draw counter: the root of every
// moving, drawable thing of the game.
#pragma once

#include <memory>

class TEntity2D : public std::enable_shared_from_this<TEntity2D> {
 public:
  float x = 0;
  float y = 0;
  int ticks = 0;
  int frames = 0;

  virtual ~TEntity2D() = default;

  virtual void InitialiseEntity2D(float x, float y);
  // Only the counters: concrete types move themselves.
  virtual void Update();
  virtual void Render();
};
