// The base of every menu widget: its centre, its highlight flag, the event
// code it stands for and the mouse position it saw last. The menu drives every
// item through the virtual methods below, once per frame.
#pragma once

#include <cstdint>
#include <vector>

class TMenuItem {
 public:
  // Results of MouseOver; 0 means neither.
  static constexpr int MOUSE_OVER = 1;
  static constexpr int MOUSE_DOWN = 2;

  virtual ~TMenuItem() = default;

  float x = 0;
  float y = 0;
  // 1 while the item is the highlighted one; the menu sets it every frame.
  int selected = 0;
  // Only the low 8 bits reach the menu's result.
  int value = 0;
  // Where the mouse stood at the item's previous MouseOver call.
  float mouse_x = 0;
  float mouse_y = 0;

  void InitialiseMenuItem(float nx, float ny, int v);
  virtual int getWidth();
  // keystate is the menu's array, indexed by TGameStateMenu::KEYSTATE_*.
  virtual int MouseOver(int nx, int ny, std::vector<uint8_t>& keystate);
  virtual void setSelected(int s);
  // Called while the item is highlighted, with the array the menu reads next.
  virtual void Update(std::vector<uint8_t>& keystate);
  virtual void Render();

 protected:
  // The hover test every widget applies to its own box (half extents hw, hh
  // about the item's centre): a hover needs movement along both axes since
  // the previous call, and a click counts only while the mouse holds still on
  // at least one axis. Remembers the position whatever the outcome.
  int HoverRule(int hw, int hh, int nx, int ny, const std::vector<uint8_t>& keystate);
};
