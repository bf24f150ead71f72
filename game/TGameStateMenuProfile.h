// The menu of one profile: use it, its high-score settings, audio settings and
// controls, delete it, back. It reads its own copy of the profile from the
// file when it is made; the application may take that copy as the current
// profile or hand it to the settings screens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/TMouseControlledStarField.h"
#include "game/TProfile.h"
#include "util/TGameStateMenu.h"

class TGameStateMenuProfile : public TGameStateMenu {
 public:
  std::shared_ptr<TMouseControlledStarField> stars;
  // 1 while the delete confirmation lies over the screen.
  uint8_t pause = 0;
  std::shared_ptr<TProfile> Profile;

  // p: the bare file name, "profile_" + name + ".dat".
  static std::shared_ptr<TGameStateMenuProfile> Create(int id, std::shared_ptr<TInput> c,
                                                       std::shared_ptr<TPlayArea> pa,
                                                       std::shared_ptr<TResources> r,
                                                       const std::string& p,
                                                       std::shared_ptr<TSoundManager> sm);
  // Frozen while paused, but still drawn.
  int Update() override;
  void Render() override;
  // Only the flag: key repeat and pending keys are left as they are.
  void setPause(uint8_t p);
};
