// Plays registered sounds under channel ids: CHANNEL_NEW starts a new voice
// on every call, any other id keeps at most one instance playing. Two volume
// classes, effects and music, set in steps of 0 to 10.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/collections.h"
#include "util/TActiveChannel.h"
#include "util/TResources.h"

class TSoundManager {
 public:
  static constexpr int CHANNEL_NEW = -1;

  virtual ~TSoundManager() = default;

  // Wrappers started and not yet recycled, in the order they were started.
  std::shared_ptr<platform::TList<TActiveChannel>> Channels;
  // Set by the owner once loading is done; until then nothing plays.
  std::shared_ptr<TResources> Resources;
  double VolumeFX = 0;
  double VolumeMusic = 0;

  void InitialiseSoundManager(int vfx, int vm, int pool);
  // fx non-zero: effects class, else music; played at volume x class volume.
  // s by view: the game asks for its loops every frame, by literal names.
  void Play(int id, std::string_view s, int fx, double volume);
  virtual void SetVolumeFX(int n);
  virtual void SetVolumeMusic(int n);
  // Once per frame: stops the voices whose sound has finished.
  void Update();
  // Stops and recycles the first wrapper started under id.
  void StopID(int id);
  // Stops and recycles every wrapper.
  void Stop();
  virtual void PlayMenuSelect() {}
  virtual void PlayMenuClick() {}
  virtual void PlayMenuType() {}
};
