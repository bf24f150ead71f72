#include "game/TStar.h"

#include "platform/graphics.h"
#include "platform/system.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"

std::shared_ptr<TStar> TStar::Create(const platform::TImage& i, float x, float y, float s,
                                     const std::shared_ptr<TPlayArea>& pa) {
  auto star = std::make_shared<TStar>();
  star->InitialiseSprite(i, x, y, 1.0f, 0.0f, 0.0f, pa, platform::ALPHABLEND, 1.0f, NewColor(), s);
  star->active = 1;
  return star;
}

std::shared_ptr<TColor> TStar::NewColor() {
  const int grey = platform::Rand(0, 255);
  return TColor::Create(grey, grey, grey);
}

void TStar::SetMotion(float vx, float vy) {
  VelocityX = vx;
  VelocityY = vy;
}

void TStar::Update() {
  if (active == 0) return;
  TSprite::Update();
  const TPlayArea& pa = *PlayArea;
  const int marginX = platform::ImageWidth(sprite) / 2;
  const int marginY = platform::ImageHeight(sprite) / 2;
  const float r = CollisionRadius();
  bool wrapped = false;

  // The look-ahead uses the unscaled velocity against an unscaled margin, so
  // a star may wrap while part of it still shows; that is how the field looks.
  if (x + VelocityX - r <= static_cast<float>(pa.LowerX - marginX) && VelocityX < 0) {
    x = static_cast<float>(pa.UpperX + marginX);
    y = static_cast<float>(platform::Rnd(pa.LowerY, pa.UpperY));
    wrapped = true;
  } else if (x + VelocityX + r >= static_cast<float>(pa.UpperX + marginX) && VelocityX > 0) {
    x = static_cast<float>(pa.LowerX - marginX);
    y = static_cast<float>(platform::Rnd(pa.LowerY, pa.UpperY));
    wrapped = true;
  }
  if (y + VelocityY - r <= static_cast<float>(pa.LowerY - marginY) && VelocityY < 0) {
    x = static_cast<float>(platform::Rnd(pa.LowerX, pa.UpperX));
    y = static_cast<float>(pa.UpperY + marginY);
    wrapped = true;
  } else if (y + VelocityY + r >= static_cast<float>(pa.UpperY + marginY) && VelocityY > 0) {
    x = static_cast<float>(platform::Rnd(pa.LowerX, pa.UpperX));
    y = static_cast<float>(pa.LowerY - marginY);
    wrapped = true;
  }
  if (wrapped) {
    // The same single draw as NewColor, applied in place: the colour object
    // is the star's own, and a frame of wraps then allocates nothing.
    const int grey = platform::Rand(0, 255);
    color->setRGB(grey, grey, grey);
  }

  alpha = static_cast<float>(platform::Rnd(0.75, 1.0) * scale);
  x = x + VelocityX * scale;
  y = y + VelocityY * scale;
}
