// The play menu: play, the chooser over the profile's selectable ships,
// profiles and back, under the profile's name and banked pods. The
// application reads the chosen ship through SelectedShip when play is chosen.
#pragma once

#include <memory>

#include "game/TMouseControlledStarField.h"
#include "game/TProfile.h"
#include "util/TGameStateMenu.h"

class TGameStateMenuPlay : public TGameStateMenu {
 public:
  std::shared_ptr<TProfile> profile;
  std::shared_ptr<TMouseControlledStarField> stars;

  // s: the index among the profile's selectable ships to show first; one
  // beyond them (kept from a profile that had more) shows the last.
  static std::shared_ptr<TGameStateMenuPlay> Create(int id, std::shared_ptr<TInput> c,
                                                    std::shared_ptr<TPlayArea> pa, int s,
                                                    std::shared_ptr<TResources> r,
                                                    std::shared_ptr<TProfile> p,
                                                    std::shared_ptr<TSoundManager> sm);
  int Update() override;
  void Render() override;
  // The index of the shown ship among the profile's selectable ships.
  int SelectedShip() const;
};
