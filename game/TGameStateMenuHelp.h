// The instructions: three pages of pictures over a small live demonstration
// (real glorboids held stable or unstable, still anti-glorbs that spin, and
// the timer bar pulsing), with next (quit to menu on the last page) and play.
// The page pictures are transparent where the demonstration stands.
#pragma once

#include <memory>
#include <vector>

#include "game/TAntiGlorb.h"
#include "game/TGlorboid.h"
#include "game/TMouseControlledStarField.h"
#include "platform/types.h"
#include "util/TGameStateMenu.h"

class TGameStateMenuHelp : public TGameStateMenu {
 public:
  int page = 0;
  std::shared_ptr<TMouseControlledStarField> stars;
  // The picture of the page shown.
  platform::TImage message;
  platform::TImage TimerBar;
  platform::TImage TimerBorder;
  float alpha = 1.0f;
  float dAlpha = 0.025f;
  // Taken from their pools and never given back: they live with the screen.
  std::vector<std::shared_ptr<TGlorboid>> glorboids = std::vector<std::shared_ptr<TGlorboid>>(4);
  std::vector<std::shared_ptr<TGlorboid>> glorboids_unstable =
      std::vector<std::shared_ptr<TGlorboid>>(2);
  std::vector<std::shared_ptr<TAntiGlorb>> antiglorbs = std::vector<std::shared_ptr<TAntiGlorb>>(3);

  static std::shared_ptr<TGameStateMenuHelp> Create(int id, std::shared_ptr<TInput> c,
                                                    std::shared_ptr<TPlayArea> pa,
                                                    std::shared_ptr<TResources> r,
                                                    std::shared_ptr<TSoundManager> sm);
  int Update() override;
  void Render() override;
  // Pages 1 -> 2 -> 3 -> 1; on page 3 the first button quits to the menu.
  void NextPage();
};
