// The pulsing, turning shield shown while the ship waits at its start. It
// never moves; the ship switches it on and off.
#pragma once

#include <memory>

#include "util/TSprite.h"

class TPlayerShield : public TSprite {
 public:
  // Alpha change per frame; its sign flips at the ends of the pulse.
  float dAlpha = 0.05f;

  static std::shared_ptr<TPlayerShield> Create(float x, float y,
                                               const std::shared_ptr<TPlayArea>& pa,
                                               const platform::TImage& i);
  // Pulses only while shown; alpha and rotation carry on from where they
  // stopped when it is shown again.
  void Update() override;
};
