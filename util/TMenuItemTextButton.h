// A text item with a centring constructor (the profile names of the profile
// list, for one).
#pragma once

#include <memory>
#include <string>

#include "util/TMenuItemText.h"

class TMenuItemTextButton : public TMenuItemText {
 public:
  // Centred on a screen w pixels wide (x = w / 2, whole pixels).
  static std::shared_ptr<TMenuItemTextButton> CreateCentered(const std::string& s, float y, int v,
                                                             int w, float sc, float thm);
};
