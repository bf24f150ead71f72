// Edits a profile's score-service login: register, the user name, the masked
// password, save and back. It only collects the text; the application tests,
// stores and sends it, and pauses the screen under the invalid-credentials
// dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/TMouseControlledStarField.h"
#include "game/TProfile.h"
#include "platform/types.h"
#include "util/TGameStateMenu.h"

class TGameStateMenuProfileHighscoreSettings : public TGameStateMenu {
 public:
  static constexpr int ENTRY_LENGTH = 16;

  platform::TImage label_password;
  platform::TImage label_username;
  std::shared_ptr<TMouseControlledStarField> stars;
  // The profile whose login is edited (not always the current one).
  std::shared_ptr<TProfile> Profile;
  // 1 while a dialog lies over the screen.
  uint8_t paused = 0;

  static std::shared_ptr<TGameStateMenuProfileHighscoreSettings> Create(
      int id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa,
      std::shared_ptr<TResources> r, std::shared_ptr<TProfile> p,
      std::shared_ptr<TSoundManager> sm);
  // Frozen while paused, but still drawn.
  int Update() override;
  void Render() override;
  std::string getUser() const;
  // In the clear, as typed; only the entry's picture is masked.
  std::string getPassword() const;
  // Also turns key repeat to the opposite of p and discards pending keys, so
  // the key that closed a dialog does not act here as well.
  void SetPause(uint8_t p);
};
