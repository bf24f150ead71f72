// The game's only mode: every life runs against a countdown shown as a bar.
// Pods add time; a pod that overfills the timer starts a short power phase in
// which the timer stands still, the bar pulses and each further pod shows a
// rising bonus figure.
#pragma once

#include <memory>
#include <vector>

#include "game/TGameMode.h"
#include "platform/types.h"

class TColor;

class TGameModeTimeAttack : public TGameMode {
 public:
  static constexpr int TIME_BONUS_MIN = 100;

  // Length of a power phase in frames, and the base of its bonus figure.
  int PowerBonus = 0;
  // Frames left in the power phase; above 0 while it runs.
  int PowerTimer = 0;
  // Factor of the bonus figure, 1 to 8.
  int PowerMultiplier = 0;
  // Frames a pod adds outside the power phase.
  int TimeBonus = 0;
  // The full bar, 150 by 16; the drawn bar is its left part.
  platform::TPixmap TimerBar;
  platform::TImage TimerBorder;
  float alpha = 1.0f;
  float dAlpha = 0.025f;

  static std::shared_ptr<TGameModeTimeAttack> Create(const std::shared_ptr<TPlayArea>& pa,
                                                     const std::shared_ptr<TResources>& r,
                                                     const std::shared_ptr<TGlorboidSoundManager>& sm);

  void Destabilise() override;
  void PlayerHit(int s) override;
  void PowerPodCollect(int x, int y) override;
  uint8_t Update(int n) override;
  void Render() override;

 private:
  // The bar image of each width, made from the pixel map the first time that
  // width is drawn: the picture is the same as one made afresh every frame,
  // without a new image (and texture) per frame.
  std::vector<platform::TImage> barImages_;
  std::shared_ptr<TColor> white_;
};
