// Asks for the name of a new profile: one entry of up to eight digits and
// lower-case letters, save and back. The same screen serves the first start
// and the profile list; only the application's answers differ.
#pragma once

#include <memory>
#include <string>

#include "game/TMouseControlledStarField.h"
#include "platform/types.h"
#include "util/TGameStateMenu.h"

class TGameStateMenuNewProfile : public TGameStateMenu {
 public:
  static constexpr int NAME_LENGTH = 8;

  platform::TImage instruction;
  platform::TImage logo;
  std::shared_ptr<TMouseControlledStarField> stars;

  static std::shared_ptr<TGameStateMenuNewProfile> Create(int id, std::shared_ptr<TInput> c,
                                                          std::shared_ptr<TPlayArea> pa,
                                                          std::shared_ptr<TResources> r,
                                                          std::shared_ptr<TSoundManager> sm);
  int Update() override;
  void Render() override;
  // What the entry holds now.
  std::string Name() const;
};
