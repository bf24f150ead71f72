/*
 * Sets a message's start values, then steps its animation once per Update until it ends, holds and
 * deactivates.
 */
#include "game/TMessageEffect.h"

void TMessageEffect::InitialiseMessageEffect(float nx, float ny, float rs, float re, float rr,
                                             float ss, float se, float sr, int d, int c) {
  active = 1;
  x = nx;
  y = ny;
  Rotation = rs;
  RotationCount = 0;
  RotationEnd = re;
  RotationRate = rr;
  Scale = ss;
  ScaleEnd = se;
  ScaleRate = sr;
  DisplayCount = d;
  Centered = c;
}

void TMessageEffect::Update() {
  if (active == 0) return;
  // Whichever of rotation and scale reaches its end first stops both.
  const bool ended = (RotationRate > 0 && RotationCount >= RotationEnd) ||
                     (RotationRate < 0 && RotationCount <= RotationEnd) ||
                     (ScaleRate > 0 && Scale >= ScaleEnd) || (ScaleRate < 0 && Scale <= ScaleEnd);
  // With RotationRate 10 and RotationEnd 360, RotationCount reaches 360 after 36 updates; a
  // DisplayCount of 3 then holds for three updates, and the next one deactivates. With both rates
  // zero no test ever passes, so the message stays active.
  if (ended) {
    if (DisplayCount > 0) {
      DisplayCount = DisplayCount - 1;
    } else {
      active = 0;
    }
    return;
  }
  Scale = Scale + ScaleRate;
  Rotation = Rotation + RotationRate;
  // One correction keeps Rotation in range only while the rate stays under 360 a frame.
  if (Rotation >= 360) Rotation = Rotation - 360;
  if (Rotation < 0) Rotation = Rotation + 360;
  RotationCount = RotationCount + RotationRate;
}
