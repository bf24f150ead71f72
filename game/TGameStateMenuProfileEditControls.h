// The five game keys of one profile, one key reader each. It only collects
// them: the application reads the getters when save is chosen and stores
// them only when UniqueKeys holds.
#pragma once

#include <cstdint>
#include <memory>

#include "game/TMouseControlledStarField.h"
#include "game/TProfile.h"
#include "util/TGameStateMenu.h"

class TGameStateMenuProfileEditControls : public TGameStateMenu {
 public:
  std::shared_ptr<TMouseControlledStarField> stars;
  std::shared_ptr<TProfile> Profile;
  // 1 while the key-error dialog lies over the screen: nothing moves or reacts.
  uint8_t paused = 0;

  static std::shared_ptr<TGameStateMenuProfileEditControls> Create(
      uint8_t id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa,
      std::shared_ptr<TResources> r, std::shared_ptr<TProfile> p,
      std::shared_ptr<TSoundManager> sm);
  // Key repeat becomes the opposite of p, and pending keys are dropped.
  void SetPause(uint8_t p);
  uint16_t getForwardThrust() const;
  uint16_t getReverseThrust() const;
  uint16_t getRotateLeft() const;
  uint16_t getRotateRight() const;
  uint16_t getFire() const;
  // 1 when the five keys are pairwise different, else 0.
  uint8_t UniqueKeys() const;
  int Update() override;
  void Render() override;

 private:
  uint16_t Key(int i) const;
};
