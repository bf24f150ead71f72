// A pop-up message that draws a text in the game font.
#pragma once

#include <memory>
#include <string>

#include "game/TMessageEffect.h"

class TWordEffect : public TMessageEffect {
 public:
  std::string Text;

  static std::shared_ptr<TWordEffect> Create(const std::string& t, float nx, float ny, float rs,
                                             float re, float rr, float ss, float se, float sr,
                                             int d, int c);
  void Render() override;
};
