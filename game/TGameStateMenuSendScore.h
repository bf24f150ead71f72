// After a game with a score, when the profile holds no complete login: the
// score, a name entry filled with the profile's user name, send, high-score
// settings and quit. The application reads the name through getName.
#pragma once

#include <memory>
#include <string>

#include "game/TMouseControlledStarField.h"
#include "game/TProfile.h"
#include "platform/types.h"
#include "util/TGameStateMenu.h"

class TGameStateMenuSendScore : public TGameStateMenu {
 public:
  static constexpr int NAME_LENGTH = 16;

  // Asks for a name.
  platform::TImage label_name;
  std::shared_ptr<TMouseControlledStarField> stars;
  // The profile the score belongs to.
  std::shared_ptr<TProfile> Profile;
  int score = 0;

  static std::shared_ptr<TGameStateMenuSendScore> Create(int id, std::shared_ptr<TInput> c,
                                                         std::shared_ptr<TPlayArea> pa,
                                                         std::shared_ptr<TResources> r,
                                                         std::shared_ptr<TProfile> p,
                                                         std::shared_ptr<TSoundManager> sm, int s);
  int Update() override;
  void Render() override;
  // The name entry's text, as typed.
  std::string getName() const;
};
