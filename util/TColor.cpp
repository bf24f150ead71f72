/*
 * Builds colours, reuses one in place when no other holder shares it, copies the platform drawing
 * colour in and out, and compares components.
 */
#include "util/TColor.h"

#include "platform/graphics.h"

std::shared_ptr<TColor> TColor::Create(int r, int g, int b) {
  auto c = std::make_shared<TColor>();
  c->red = r;
  c->green = g;
  c->blue = b;
  return c;
}

std::shared_ptr<TColor> TColor::Renew(const std::shared_ptr<TColor>& own, int r, int g, int b) {
  // A use count of 1 means only the caller's handle exists, so a change made in place is seen by
  // nobody else.
  if (own == nullptr || own.use_count() != 1) return Create(r, g, b);
  own->setRGB(r, g, b);
  return own;
}

std::shared_ptr<TColor> TColor::GetCurrent() {
  int r = 0, g = 0, b = 0;
  platform::GetColor(r, g, b);
  return Create(r, g, b);
}

void TColor::SetCurrent() const { platform::SetColor(red, green, blue); }

void TColor::setRGB(int r, int g, int b) {
  red = r;
  green = g;
  blue = b;
}

int TColor::Equals(const std::shared_ptr<TColor>& c) const {
  if (c == nullptr) return 0;
  return Equals(*c);
}

int TColor::Equals(const TColor& c) const {
  if (getRed() != c.getRed()) return 0;
  if (getGreen() != c.getGreen()) return 0;
  if (getBlue() != c.getBlue()) return 0;
  return 1;
}
