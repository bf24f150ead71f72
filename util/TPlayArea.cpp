/*
 * Builds play areas and maintains the static drawing-state cache. Create first reads alpha, blend,
 * colour, scale and rotation from the platform, so the cache starts out matching it, and then
 * fills in the rectangle. Each New function compares its argument with the cached value and calls
 * the platform setter only when they differ, updating the cache afterwards.
 */
#include "util/TPlayArea.h"

#include "platform/graphics.h"

std::shared_ptr<TPlayArea> TPlayArea::Create(uint16_t lx, uint16_t ly, uint16_t ux, uint16_t uy) {
  CurrentAlpha = platform::GetAlpha();
  CurrentBlend = platform::GetBlend();
  CurrentColor = TColor::GetCurrent();
  platform::GetScale(CurrentScaleX, CurrentScaleY);
  CurrentRotation = platform::GetRotation();

  auto pa = std::make_shared<TPlayArea>();
  pa->LowerX = lx;
  pa->LowerY = ly;
  pa->UpperX = ux;
  pa->UpperY = uy;
  // Example: lx 0 and ux 800 give CentreX 400; with lx 100 the result is 350, not the midpoint
  // 450.
  pa->CentreX = static_cast<uint16_t>((pa->UpperX - pa->LowerX) / 2);
  pa->CentreY = static_cast<uint16_t>((pa->UpperY - pa->LowerY) / 2);
  return pa;
}

void TPlayArea::SetContext(float alpha, int blend, const std::shared_ptr<TColor>& color,
                           float rotation, float scale_x, float scale_y) {
  NewAlpha(alpha);
  NewBlend(blend);
  NewColor(color);
  NewRotation(rotation);
  NewScale(scale_x, scale_y);
}

void TPlayArea::NewAlpha(float alpha) {
  if (alpha != CurrentAlpha) {
    platform::SetAlpha(alpha);
    CurrentAlpha = alpha;
  }
}

void TPlayArea::NewBlend(int blend) {
  if (blend != CurrentBlend) {
    platform::SetBlend(blend);
    CurrentBlend = blend;
  }
}

namespace {

void ApplyColor(const TColor& color) {
  std::shared_ptr<TColor>& current = TPlayArea::CurrentColor;
  if (color.Equals(current) == 0) {
    color.SetCurrent();
    // A copy: the caller may change its object in place before the next draw,
    // and the cache must still describe what the platform holds.
    if (current == nullptr) {
      // The first colour applied creates the cache's own copy. Later colours overwrite that copy
      // in place, so the object CurrentColor points at is reused.
      current = TColor::Create(color.red, color.green, color.blue);
    } else {
      current->setRGB(color.red, color.green, color.blue);
    }
  }
}

}  // namespace

void TPlayArea::NewColor(const std::shared_ptr<TColor>& color) {
  if (color != nullptr) ApplyColor(*color);
}

void TPlayArea::NewRGB(int red, int green, int blue) {
  // A temporary is enough because ApplyColor copies whatever it keeps.
  TColor color;
  color.setRGB(red, green, blue);
  ApplyColor(color);
}

void TPlayArea::NewRotation(float rotation) {
  if (rotation != CurrentRotation) {
    platform::SetRotation(rotation);
    CurrentRotation = rotation;
  }
}

void TPlayArea::NewScale(float scale_x, float scale_y) {
  // A difference on either axis resets both, since the platform sets them together.
  if (scale_x != CurrentScaleX || scale_y != CurrentScaleY) {
    platform::SetScale(scale_x, scale_y);
    CurrentScaleX = scale_x;
    CurrentScaleY = scale_y;
  }
}
