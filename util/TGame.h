// The application base: owns the state stack and the shared services, and
// runs the frame loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "util/TGameState.h"
#include "util/TInput.h"
#include "util/TPlayArea.h"
#include "util/TResources.h"
#include "util/TSoundManager.h"

class TGame {
 public:
  virtual ~TGame() = default;

  // 1 once ExitGame has run; the loop ends with that frame.
  int done = 0;
  // 1 when Escape was pressed since the previous frame; cleared by the state
  // rule that takes the press.
  int KeyEscape = 0;
  std::string title;
  // The input in use; the frame loop polls only this one.
  std::shared_ptr<TInput> controls;
  // Element 0 is the bottom. The update pass walks the stack as it was when
  // the pass began, so states pushed or popped during it do not disturb it.
  std::vector<std::shared_ptr<TGameState>> states;
  std::shared_ptr<TPlayArea> screen;
  // Null until the application takes over the loading screen's registry.
  std::shared_ptr<TResources> resources;
  std::shared_ptr<TSoundManager> soundmanager;

  void InitialiseGame(const std::string& t, std::shared_ptr<TInput> c,
                      std::shared_ptr<TPlayArea> s, std::shared_ptr<TSoundManager> sm);
  // Discards pending keys, puts gs on top and calls its Init.
  void PushState(std::shared_ptr<TGameState> gs);
  // Removes the top state without calling anything on it.
  void PopState();
  virtual void Init() {}
  virtual void ProcessEvent(const std::shared_ptr<TGameState>& gs, int e);
  // The frame loop; returns 0 once it has ended and all sound is stopped.
  int Run();
  virtual void ExitGame();
};
