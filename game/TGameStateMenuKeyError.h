// Shown over the controls screen when two actions share one key.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/types.h"
#include "util/TGameStateMenu.h"

// A one-button dialog: the message picture on a panel, and a continue button that sends
// EVENT_BACK.
class TGameStateMenuKeyError : public TGameStateMenu {
 public:
  // Drawn on the dialog panel above the continue button.
  platform::TImage message;

  static std::shared_ptr<TGameStateMenuKeyError> Create(uint8_t id, std::shared_ptr<TInput> c,
                                                        std::shared_ptr<TPlayArea> pa,
                                                        std::shared_ptr<TResources> r,
                                                        std::shared_ptr<TSoundManager> sm);
  // Draws the panel and picture first, then the button through the base Render.
  void Render() override;
};
