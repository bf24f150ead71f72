// Shown over a high-score settings screen when a user name or password is missing or the score
// service refused them.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/types.h"
#include "util/TGameStateMenu.h"

class TGameStateMenuInvalidCredentials : public TGameStateMenu {
 public:
  platform::TImage message;

  static std::shared_ptr<TGameStateMenuInvalidCredentials> Create(
      uint8_t id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa,
      std::shared_ptr<TResources> r, std::shared_ptr<TSoundManager> sm);
  void Render() override;
};
