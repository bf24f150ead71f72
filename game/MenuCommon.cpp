#include "game/MenuCommon.h"

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "util/TColor.h"

std::shared_ptr<TMouseControlledStarField> CreateMenuStarField(
    const TResources& r, const std::shared_ptr<TPlayArea>& pa) {
  std::vector<platform::TImage> images;
  for (int i = 1; i <= 8; ++i) {
    images.push_back(r.GetImage("incbin::images/star" + std::to_string(i) + ".png"));
  }
  return TMouseControlledStarField::Create(images, 3, 50, 0.6f, pa, 4.0f, 0.97f);
}

void DrawMenuVeil(const TPlayArea& screen) {
  TPlayArea::SetContext(0.25f, platform::ALPHABLEND, TColor::Create(128, 128, 128), 0.0f, 1.0f,
                        1.0f);
  platform::DrawRect(screen.LowerX, screen.LowerY, screen.UpperX, screen.UpperY);
}

void DrawDialogPanel(const TPlayArea& screen, const platform::TImage& message, int message_dy) {
  const int cx = screen.CentreX;
  const int cy = screen.CentreY;
  DrawMenuVeil(screen);
  TPlayArea::NewAlpha(1.0f);
  // The shadow, the frame and the panel overlap, so what remains of the
  // first two is a 2-pixel white frame and a 2-pixel blue edge at the lower
  // right.
  TPlayArea::NewRGB(0, 0, 255);
  platform::DrawRect(static_cast<float>(cx - 248), static_cast<float>(cy - 148), 500, 300);
  TPlayArea::NewRGB(255, 255, 255);
  platform::DrawRect(static_cast<float>(cx - 250), static_cast<float>(cy - 150), 500, 300);
  TPlayArea::NewRGB(0, 0, 0);
  platform::DrawRect(static_cast<float>(cx - 248), static_cast<float>(cy - 148), 496, 296);
  TPlayArea::NewRGB(255, 255, 255);
  platform::DrawImage(message, static_cast<float>(cx), static_cast<float>(cy + message_dy));
}
