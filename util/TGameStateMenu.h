// The generic menu screen: an ordered list of items, one of them highlighted,
// driven by the mouse and the logical buttons of the input in use. Screens
// derive from it, append their items in keyboard-navigation order and return
// the result of this Update as their event.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/types.h"
#include "util/TGameState.h"
#include "util/TMenuItem.h"

class TGameStateMenu : public TGameState {
 public:
  // Indices into keystate.
  static constexpr int KEYSTATE_MOUSE_1 = 0;
  static constexpr int KEYSTATE_MOUSE_2 = 1;
  static constexpr int KEYSTATE_UP = 2;
  static constexpr int KEYSTATE_DOWN = 3;
  static constexpr int KEYSTATE_LEFT = 4;
  static constexpr int KEYSTATE_RIGHT = 5;
  static constexpr int KEYSTATE_ENTER = 6;

  platform::TImage cursor;
  // Keyboard-navigation and drawing order; an item's index is its number.
  std::vector<std::shared_ptr<TMenuItem>> options;
  // Drawn on both sides of the highlighted item.
  platform::TImage pointer;
  int highlighted = 0;
  // This frame's mouse and button states, refilled by every Update.
  std::vector<uint8_t> keystate = std::vector<uint8_t>(7, 0);
  // Non-zero: up, down and Enter are left to the items (a key reader
  // capturing a key, for one).
  uint8_t ignorekeys = 0;

  // Hides the system mouse pointer as well; runs again on every push.
  void Init() override;
  // One frame of menu work: the activated item's value (low 8 bits), else
  // EVENT_OK.
  int Update() override;
  // The items, then the pointers and the mouse cursor on top.
  void Render() override;
  void InitialiseGameStateMenu(int id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa,
                               std::shared_ptr<TResources> r, std::shared_ptr<TSoundManager> sm);
  void AddMenuItem(std::shared_ptr<TMenuItem> m);
};
