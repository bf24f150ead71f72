// The pause overlay over the play: three buttons on the dimmed, frozen game.
#pragma once

#include <cstdint>
#include <memory>

#include "util/TGameStateMenu.h"

class TGameStateMenuPause : public TGameStateMenu {
 public:
  static std::shared_ptr<TGameStateMenuPause> Create(uint8_t id, std::shared_ptr<TInput> c,
                                                     std::shared_ptr<TPlayArea> pa,
                                                     std::shared_ptr<TResources> r,
                                                     std::shared_ptr<TSoundManager> sm);
  void Render() override;
};
