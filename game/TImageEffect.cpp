/*
 * Builds a picture message on the shared message animation and draws its picture each frame at the
 * current rotation and scale.
 */
#include "game/TImageEffect.h"

#include "platform/graphics.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"

std::shared_ptr<TImageEffect> TImageEffect::Create(const platform::TImage& i, float nx, float ny,
                                                   float rs, float re, float rr, float ss,
                                                   float se, float sr, int d, int c) {
  auto effect = std::make_shared<TImageEffect>();
  effect->image = i;
  effect->InitialiseMessageEffect(nx, ny, rs, re, rr, ss, se, sr, d, c);
  return effect;
}

void TImageEffect::Render() {
  // One white for every picture message: drawing allocates nothing.
  static const std::shared_ptr<TColor> white = TColor::Create(255, 255, 255);
  // Full alpha and the same scale on both axes; Centered plays no part for pictures.
  TPlayArea::SetContext(1.0f, platform::ALPHABLEND, white, Rotation, Scale, Scale);
  platform::DrawImage(image, x, y, 0);
}
