// The list of the profiles in the profile folder: four places, each a profile
// by name or "...new...", then back. The application tells a place's file from
// a free place through SelectedProfile.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/TMouseControlledStarField.h"
#include "platform/types.h"
#include "util/TGameStateMenu.h"

class TGameStateMenuProfileList : public TGameStateMenu {
 public:
  // The text of a free place, and what SelectedProfile answers for one.
  inline static const std::string NEW_PROFILE = "...new...";
  static constexpr int PLACES = 4;

  platform::TImage logo;
  std::shared_ptr<TMouseControlledStarField> stars;
  // Entry i: the file name behind place i, or NEW_PROFILE.
  std::vector<std::string> Profiles;

  static std::shared_ptr<TGameStateMenuProfileList> Create(int id, std::shared_ptr<TInput> c,
                                                           std::shared_ptr<TPlayArea> pa,
                                                           std::shared_ptr<TResources> r,
                                                           std::shared_ptr<TSoundManager> sm);
  int Update() override;
  void Render() override;
  // e is the event of a place button; anything else reads as a free place.
  std::string SelectedProfile(uint8_t e) const;
};
