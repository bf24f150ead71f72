/*
 * Builds the shield as a still, white, fully opaque sprite. Each frame it is shown, it turns one
 * degree and moves its alpha by dAlpha, turning the pulse round at 0 and 1.
 */
#include "game/TPlayerShield.h"

#include "platform/graphics.h"
#include "util/TColor.h"

std::shared_ptr<TPlayerShield> TPlayerShield::Create(float x, float y,
                                                     const std::shared_ptr<TPlayArea>& pa,
                                                     const platform::TImage& i) {
  auto shield = std::make_shared<TPlayerShield>();
  shield->InitialiseSprite(i, x, y, 0, 0, 0, pa, platform::ALPHABLEND, 1.0f,
                           TColor::Create(255, 255, 255), 1.0f);
  return shield;
}

void TPlayerShield::Update() {
  if (active == 0) return;
  TSprite::Update();
  rotation = rotation + 1.0f;
  if (rotation > 360) rotation = rotation - 360.0f;
  alpha = alpha + dAlpha;
  // Checking the direction as well as the value makes each end flip exactly once. Starting at
  // alpha 1.0, the first frame goes to 1.05 and flips, then steps of 0.05 take about 20 frames
  // each way.
  if ((alpha >= 1 && dAlpha > 0) || (alpha <= 0 && dAlpha < 0)) dAlpha = -dAlpha;
}
