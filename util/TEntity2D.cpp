/*
 * Stores a starting position and counts updates and draws.
 */
#include "util/TEntity2D.h"

void TEntity2D::InitialiseEntity2D(float x, float y) {
  this->x = x;
  this->y = y;
}

void TEntity2D::Update() { ticks = ticks + 1; }

void TEntity2D::Render() { frames = frames + 1; }
