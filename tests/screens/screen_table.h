// The table of screens the screenshot program can draw. Each screen file of
// tests/screens/ adds its rows with a static ScreenRows object, so a new
// screen needs one row and no edit elsewhere:
//
//   static ScreenRows rows({
//       {"menu_main", [](ScreenKit& k) { return Stack{TGameStateMenuMain::Create(...)}; }},
//   });
//
// A row builds the stack of states to show, bottom first (an overlay row
// builds the screen beneath, pauses it, then the overlay), with the services
// of the kit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/TController.h"
#include "game/TGlorboidSoundManager.h"
#include "game/TProfile.h"
#include "util/TGameState.h"
#include "util/TPlayArea.h"
#include "util/TResources.h"

struct ScreenKit {
  // The menu bindings: cursor keys and Enter.
  std::shared_ptr<TController> controls;
  std::shared_ptr<TPlayArea> area;
  // Every embedded picture (no sounds: the program draws, it does not play).
  std::shared_ptr<TResources> registry;
  std::shared_ptr<TGlorboidSoundManager> sounds;
  // "sample", with default settings, made afresh for each row in a
  // temporary home that is removed at the end.
  std::shared_ptr<TProfile> profile;
};

using Stack = std::vector<std::shared_ptr<TGameState>>;

struct ScreenRow {
  std::string name;  // the PNG is <name>.png
  std::function<Stack(ScreenKit&)> make;
  // Frames run before the one that is kept (stars drift, pulses move).
  int frames = 30;
  // Where the mouse rests; off every item by default.
  int mouse_x = 790;
  int mouse_y = 590;
};

std::vector<ScreenRow>& ScreenTable();

struct ScreenRows {
  explicit ScreenRows(std::vector<ScreenRow> rows) {
    for (auto& r : rows) ScreenTable().push_back(std::move(r));
  }
};
