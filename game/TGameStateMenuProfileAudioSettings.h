// The music and effects volumes of one profile, each a chooser over the
// volume pictures 0 to 10. It only collects them: the application reads
// getMusic and getFX when save is chosen.
#pragma once

#include <cstdint>
#include <memory>

#include "game/TMouseControlledStarField.h"
#include "game/TProfile.h"
#include "util/TGameStateMenu.h"

class TGameStateMenuProfileAudioSettings : public TGameStateMenu {
 public:
  std::shared_ptr<TMouseControlledStarField> stars;
  std::shared_ptr<TProfile> Profile;

  // A stored volume outside 0..10 (a hand-edited file) starts its chooser at
  // the nearest end; the file keeps it until the profile is saved.
  static std::shared_ptr<TGameStateMenuProfileAudioSettings> Create(
      uint8_t id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa,
      std::shared_ptr<TResources> r, std::shared_ptr<TProfile> p,
      std::shared_ptr<TSoundManager> sm);
  // The volume each chooser shows, 0 to 10.
  uint8_t getMusic() const;
  uint8_t getFX() const;
  int Update() override;
  void Render() override;
};
