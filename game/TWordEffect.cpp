/*
 * Builds a message effect that carries a text and draws it in the game font at the effect's
 * position, scale and rotation.
 */
#include "game/TWordEffect.h"

#include "game/TGameFont.h"

std::shared_ptr<TWordEffect> TWordEffect::Create(const std::string& t, float nx, float ny,
                                                 float rs, float re, float rr, float ss, float se,
                                                 float sr, int d, int c) {
  auto effect = std::make_shared<TWordEffect>();
  effect->Text = t;
  effect->InitialiseMessageEffect(nx, ny, rs, re, rr, ss, se, sr, d, c);
  return effect;
}

void TWordEffect::Render() {
  // The position is cut to whole pixels, toward zero.
  TGameFont::WriteText(Text, static_cast<int>(x), static_cast<int>(y), Scale, Rotation, Centered,
                       1.0f);
}
