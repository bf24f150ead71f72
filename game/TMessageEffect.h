// One animated pop-up message: it spins and grows from its start values until
// the first of rotation and scale reaches its end, holds still for a number
// of frames, then finishes. Drawing is left to the subclasses.
#pragma once

#include <memory>

#include "platform/collections.h"

class TMessageEffect {
 public:
  int active = 0;
  float x = 0;
  float y = 0;
  // Text only: non-zero centres the text on (x, y).
  int Centered = 0;
  // Kept within 0 to 360.
  float Rotation = 0;
  // Total turn after which the animation ends; RotationCount is the turn so far.
  float RotationEnd = 0;
  float RotationCount = 0;
  float RotationRate = 0;
  float Scale = 0;
  float ScaleEnd = 0;
  float ScaleRate = 0;
  // Frames to hold still once the animation has ended.
  int DisplayCount = 0;
  // The message's link in its system's list.
  platform::TLinkRef link;

  virtual ~TMessageEffect() = default;

  void InitialiseMessageEffect(float nx, float ny, float rs, float re, float rr, float ss,
                               float se, float sr, int d, int c);
  virtual void Update();
  virtual void Render() {}
};
