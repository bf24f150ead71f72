// Opens when a game crossed a 50-pod milestone while a ship was still
// locked: a chooser over the locked ships and save. There is no way back;
// the application unlocks the ship SelectedShip names.
#pragma once

#include <cstdint>
#include <memory>

#include "game/TMouseControlledStarField.h"
#include "game/TProfile.h"
#include "platform/types.h"
#include "util/TGameStateMenu.h"

class TGameStateMenuShipUnlock : public TGameStateMenu {
 public:
  std::shared_ptr<TProfile> profile;
  std::shared_ptr<TMouseControlledStarField> stars;
  // Announces the newly unlockable ship.
  platform::TImage message;

  static std::shared_ptr<TGameStateMenuShipUnlock> Create(int id, std::shared_ptr<TInput> c,
                                                          std::shared_ptr<TPlayArea> pa,
                                                          std::shared_ptr<TResources> r,
                                                          std::shared_ptr<TProfile> p,
                                                          std::shared_ptr<TSoundManager> sm);
  int Update() override;
  void Render() override;
  // The index of the shown ship among the profile's locked ships.
  uint8_t SelectedShip() const;
};
