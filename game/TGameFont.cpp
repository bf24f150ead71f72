/*
 * Static helpers for the current image font. Initialise loads the font and installs it. Height and
 * Width measure text plus a 4-pixel margin for the shadow at a given scale. WriteText draws a blue
 * copy offset by 4 scaled pixels, then a white copy over it.
 */
#include "game/TGameFont.h"

#include "platform/graphics.h"
#include "platform/text.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"

void TGameFont::Initialise(const std::string& f, int s) {
  platform::SetImageFont(platform::LoadImageFont(f, s, platform::SMOOTHFONT));
}

int TGameFont::Height(const std::string& text, float scale) {
  // The sum is an Int, the product a Float, truncated toward zero.
  const int unscaled = platform::TextHeight(text) + 4;
  // Height 30 at scale 0.5 gives 34 × 0.5 = 17. Height 31 gives 17.5, which truncates to 17.
  return static_cast<int>(static_cast<float>(unscaled) * scale);
}

int TGameFont::Width(const std::string& text, float scale) {
  const int unscaled = platform::TextWidth(text) + 4;
  return static_cast<int>(static_cast<float>(unscaled) * scale);
}

void TGameFont::WriteText(const std::string& text, int x, int y, float scale, float rotation,
                          int centered, float alpha) {
  float hx = 0, hy = 0;
  // The handle is saved here and restored at the end, so later drawing keeps its own handle.
  platform::GetHandle(hx, hy);
  if (centered != 0) {
    // The halves are integer halves: a width of 101 gives 50.
    platform::SetHandle(static_cast<float>(platform::TextWidth(text) / 2),
                        static_cast<float>(platform::TextHeight(text) / 2));
  }
  TPlayArea::NewAlpha(alpha);
  TPlayArea::NewBlend(platform::ALPHABLEND);
  TPlayArea::NewRGB(0, 0, 255);
  TPlayArea::NewRotation(rotation);
  TPlayArea::NewScale(scale, scale);
  // The shadow offset scales with the text: scale 0.5 gives 2 pixels.
  const float shadow = 4 * scale;
  platform::DrawText(text, static_cast<float>(x) + shadow, static_cast<float>(y) + shadow);
  // White is drawn second so it lies over the shadow.
  TPlayArea::NewRGB(255, 255, 255);
  platform::DrawText(text, static_cast<float>(x), static_cast<float>(y));
  platform::SetHandle(hx, hy);
}
