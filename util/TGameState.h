// The base of every screen. A state never changes the stack itself: its
// Update returns an event code that the application turns into stack changes.
#pragma once

#include <cstdint>
#include <memory>

#include "util/TInput.h"
#include "util/TPlayArea.h"
#include "util/TResources.h"
#include "util/TSoundManager.h"

class TGameState {
 public:
  static constexpr uint8_t EVENT_OK = 0;
  static constexpr uint8_t EVENT_DONE = 1;
  static constexpr uint8_t EVENT_PAUSE = 2;
  // Ends the program; handled by the frame loop, never by ProcessEvent.
  static constexpr uint8_t EVENT_EXIT = 3;
  static constexpr uint8_t EVENT_BACK = 100;
  static constexpr uint8_t EVENT_OPTION_1 = 101;
  static constexpr uint8_t EVENT_OPTION_2 = 102;
  static constexpr uint8_t EVENT_OPTION_3 = 103;
  static constexpr uint8_t EVENT_OPTION_4 = 104;
  static constexpr uint8_t EVENT_OPTION_5 = 105;
  static constexpr uint8_t EVENT_OPTION_6 = 106;
  static constexpr uint8_t EVENT_OPTION_7 = 107;
  static constexpr uint8_t EVENT_OPTION_8 = 108;

  virtual ~TGameState() = default;

  uint8_t id = 0;
  std::shared_ptr<TInput> controls;
  int ticks = 0;
  int frames = 0;
  std::shared_ptr<TPlayArea> screen;
  std::shared_ptr<TResources> resources;
  std::shared_ptr<TSoundManager> soundmanager;

  // Stores the services, then calls Init (dispatched).
  void InitialiseGameState(uint8_t i, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa,
                           std::shared_ptr<TResources> r, std::shared_ptr<TSoundManager> sm);
  // Zeroes both counters; runs again when the state is pushed.
  virtual void Init();
  virtual int Update();
  virtual void Render();
};
