// Asks whether the enemies are to be sheep; opened from the hidden spot of the main menu.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/types.h"
#include "util/TGameStateMenu.h"

class TGameStateMenuSheepMode : public TGameStateMenu {
 public:
  platform::TImage message;

  static std::shared_ptr<TGameStateMenuSheepMode> Create(uint8_t id, std::shared_ptr<TInput> c,
                                                         std::shared_ptr<TPlayArea> pa,
                                                         std::shared_ptr<TResources> r,
                                                         std::shared_ptr<TSoundManager> sm);
  void Render() override;
};
