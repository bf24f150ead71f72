// The delete confirmation over the profile screen; it opens on "yes".
#pragma once

#include <cstdint>
#include <memory>

#include "platform/types.h"
#include "util/TGameStateMenu.h"

class TGameStateMenuCheck : public TGameStateMenu {
 public:
  platform::TImage message;
  // The joystick's button A reads as held, not as a press: the press that
  // chose "delete profile" is still down when this dialog opens. Until a
  // frame without it has been seen, an A that only the joystick gives is
  // not taken as the confirmation. A fresh key press always counts.
  uint8_t joystickReleased = 0;

  static std::shared_ptr<TGameStateMenuCheck> Create(uint8_t id, std::shared_ptr<TInput> c,
                                                     std::shared_ptr<TPlayArea> pa,
                                                     std::shared_ptr<TResources> r,
                                                     std::shared_ptr<TSoundManager> sm);
  int Update() override;
  void Render() override;
};
