// The pop-up messages over the play field, in the order added, with at most
// one main message (the pictures in the middle of the screen) at a time.
#pragma once

#include <memory>
#include <string>

#include "game/TMessageEffect.h"
#include "platform/collections.h"
#include "platform/types.h"

class TMessageSystem {
 public:
  std::shared_ptr<platform::TList<TMessageEffect>> messages;
  // The main message now listed, or null.
  std::shared_ptr<TMessageEffect> main;

  static std::shared_ptr<TMessageSystem> Create();
  // 1 while any message is listed, also one that finished but is not yet removed.
  int isActive() const;
  // The common parameters: position, start rotation, rotation end and rate,
  // start scale, scale end and rate, hold frames, centred; m non-zero: main.
  void AddText(const std::string& t, float nx, float ny, float rs, float re, float rr, float ss,
               float se, float sr, int d, int c, int m);
  void AddImage(const platform::TImage& i, float nx, float ny, float rs, float re, float rr,
                float ss, float se, float sr, int d, int c, int m);
  // A main message that arrives while another is listed is dropped for good.
  void Add(const std::shared_ptr<TMessageEffect>& me, int m);
  // Animates the active messages and removes those that finished in an earlier pass.
  void Update();
  // Draws every listed message, finished ones in their final state.
  void Render();
};
