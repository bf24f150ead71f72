// The credits picture with a button to the maker's home page and one back to
// the main menu.
#pragma once

#include <cstdint>
#include <memory>

#include "game/TMouseControlledStarField.h"
#include "platform/types.h"
#include "util/TGameStateMenu.h"

class TGameStateMenuCredits : public TGameStateMenu {
 public:
  std::shared_ptr<TMouseControlledStarField> stars;
  platform::TImage message;

  static std::shared_ptr<TGameStateMenuCredits> Create(uint8_t id, std::shared_ptr<TInput> c,
                                                       std::shared_ptr<TPlayArea> pa,
                                                       std::shared_ptr<TResources> r,
                                                       std::shared_ptr<TSoundManager> sm);
  int Update() override;
  void Render() override;
};
