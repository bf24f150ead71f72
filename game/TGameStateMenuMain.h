// The main menu: five buttons under the logo, over the drifting stars. A
// hidden spot beside the small star on the logo makes the star pulse while
// the mouse rests there; a left click on it asks for the sheep-mode dialog.
#pragma once

#include <cstdint>
#include <memory>

#include "game/TMouseControlledStarField.h"
#include "platform/types.h"
#include "util/TGameStateMenu.h"

class TGameStateMenuMain : public TGameStateMenu {
 public:
  platform::TImage logo;
  platform::TImage star;
  std::shared_ptr<TMouseControlledStarField> stars;
  float staralpha = 1.0f;
  // Per frame while the hidden spot is hovered; turns at 0 and 1.
  float stardAlpha = -0.05f;
  // 1 while a dialog lies over the menu: nothing moves or reacts.
  uint8_t paused = 0;

  // Also starts the menu music, which keeps playing if it already does; sm
  // is the game's sound manager.
  static std::shared_ptr<TGameStateMenuMain> Create(uint8_t id, std::shared_ptr<TInput> c,
                                                    std::shared_ptr<TPlayArea> pa,
                                                    std::shared_ptr<TResources> r,
                                                    std::shared_ptr<TSoundManager> sm);
  // Key repeat becomes the opposite of p, and pending keys are dropped, so
  // the key that closed a dialog does not act again here.
  void SetPause(uint8_t p);
  int Update() override;
  void Render() override;
};
