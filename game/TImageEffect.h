// A pop-up message that draws a picture about its handle.
#pragma once

#include <memory>

#include "game/TMessageEffect.h"
#include "platform/types.h"

class TImageEffect : public TMessageEffect {
 public:
  platform::TImage image;

  static std::shared_ptr<TImageEffect> Create(const platform::TImage& i, float nx, float ny,
                                              float rs, float re, float rr, float ss, float se,
                                              float sr, int d, int c);
  void Render() override;
};
