#include "game/TStarField.h"

#include <cstdio>
#include <cstdlib>

#include "platform/system.h"
#include "util/TPlayArea.h"

std::shared_ptr<TStarField> TStarField::Create(const std::vector<platform::TImage>& images, int f,
                                               int n, float lowest,
                                               const std::shared_ptr<TPlayArea>& pa) {
  // The depth step divides by f - 1 and every star picks one of the images:
  // anything less is a caller's mistake that must not pass silently.
  if (f < 2 || images.empty()) {
    std::fprintf(stderr, "TStarField: needs at least two layers and one image (got %d, %zu)\n", f,
                 images.size());
    std::abort();
  }
  auto field = std::make_shared<TStarField>();
  field->stars.resize(static_cast<size_t>(f));
  const float increment = (1.0f - lowest) / static_cast<float>(f - 1);
  const int last = static_cast<int>(images.size()) - 1;
  for (int i = 0; i < f; ++i) {
    const float depth = lowest + increment * static_cast<float>(i);
    auto& layer = field->stars[static_cast<size_t>(i)];
    // A count below one makes an empty layer, not a failed reservation.
    if (n > 0) layer.reserve(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) {
      // Drawn in this order: image, x, y (then the star's grey).
      const platform::TImage& image = images[static_cast<size_t>(platform::Rand(0, last))];
      const float x = static_cast<float>(platform::Rnd(pa->LowerX, pa->UpperX));
      const float y = static_cast<float>(platform::Rnd(pa->LowerY, pa->UpperY));
      layer.push_back(TStar::Create(image, x, y, depth, pa));
    }
  }
  return field;
}

void TStarField::Update(float x, float y) {
  for (const auto& layer : stars) {
    for (const auto& star : layer) {
      star->SetMotion(x, y);
      star->Update();
    }
  }
}

void TStarField::Render() {
  for (const auto& layer : stars) {
    for (const auto& star : layer) star->Render();
  }
}
