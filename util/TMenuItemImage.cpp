/*
 * Implements the picture item: its picture gives its width and its hover box, and it draws with
 * the context reset to white, unrotated and unscaled.
 */
#include "util/TMenuItemImage.h"

#include "platform/graphics.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"

void TMenuItemImage::InitialiseMenuItemImage(platform::TImage i, float nx, float ny, int v) {
  label = std::move(i);
  InitialiseMenuItem(nx, ny, v);
}

int TMenuItemImage::getWidth() { return platform::ImageWidth(label); }

int TMenuItemImage::MouseOver(int nx, int ny, std::vector<uint8_t>& keystate) {
  // The halves are integer: a picture 31 pixels wide counts as hovered only while the mouse is
  // less than 15 pixels from the centre in x.
  return HoverRule(platform::ImageWidth(label) / 2, platform::ImageHeight(label) / 2, nx, ny,
                   keystate);
}

void TMenuItemImage::Update(std::vector<uint8_t>& /*keystate*/) {}

void TMenuItemImage::Render() {
  const float alpha = selected != 0 ? 1.0f : 0.9f;
  TPlayArea::SetContext(alpha, platform::ALPHABLEND, TColor::Create(255, 255, 255), 0.0f, 1.0f,
                        1.0f);
  platform::DrawImage(label, x, y);
}
