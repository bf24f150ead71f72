// The loading screen: fills a registry of its own, one resource a frame,
// under the maker's logo and a progress bar, and reports EVENT_DONE once
// everything is loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"
#include "util/TGameState.h"

class TGameStateSplash : public TGameState {
 public:
  static constexpr int LOADING_WIDTH = 400;
  static constexpr int LOADING_HEIGHT = 16;
  static constexpr int LOADING_BORDER = 2;

  platform::TImage logo;
  std::vector<std::string> images;
  std::vector<std::string> sounds;
  std::vector<std::string> loops;
  int ImageCount = 0;
  int SoundCount = 0;
  int LoopCount = 0;
  // Bar width that one loaded resource adds.
  float unit = 0;

  static std::shared_ptr<TGameStateSplash> Create(int i, std::shared_ptr<TInput> c,
                                                  std::shared_ptr<TPlayArea> pa,
                                                  std::shared_ptr<TSoundManager> sm,
                                                  std::vector<std::string> img,
                                                  std::vector<std::string> s,
                                                  std::vector<std::string> l);
  int Update() override;
  void Render() override;
};
