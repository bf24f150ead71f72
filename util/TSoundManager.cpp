#include "util/TSoundManager.h"

#include "platform/audio.h"

void TSoundManager::InitialiseSoundManager(int vfx, int vm, int pool) {
  TActiveChannel::InitialisePool(pool);
  Channels = std::make_shared<platform::TList<TActiveChannel>>();
  SetVolumeFX(vfx);
  SetVolumeMusic(vm);
}

void TSoundManager::Play(int id, std::string_view s, int fx, double volume) {
  bool play = true;
  if (id != CHANNEL_NEW) {
    // The walk recycles the finished wrappers it passes and stops at the one
    // still playing this id: a fixed id never carries two instances.
    for (const auto& c : *Channels) {
      if (!platform::ChannelPlaying(c->Channel)) {
        platform::StopChannel(c->Channel);
        c->Free();
      } else if (c->ChannelID == id) {
        play = false;
        break;
      }
    }
  }
  // Before the registry is handed over there is nothing to play.
  if (!play || Resources == nullptr) return;

  if (fx != 0) {
    volume = volume * VolumeFX;
  } else {
    volume = volume * VolumeMusic;
  }
  std::shared_ptr<TActiveChannel> c = TActiveChannel::Create(id, Resources->GetSound(s), volume);
  if (c->Channel == nullptr) {
    // The mixer had no voice left: the sound is skipped.
    c->Free();
    return;
  }
  c->link = Channels->AddLast(c);
}

void TSoundManager::SetVolumeFX(int n) { VolumeFX = static_cast<double>(n) / 10; }

void TSoundManager::SetVolumeMusic(int n) { VolumeMusic = static_cast<double>(n) / 10; }

void TSoundManager::Update() {
  for (const auto& c : *Channels) c->Update();
}

void TSoundManager::StopID(int id) {
  for (const auto& c : *Channels) {
    if (c->ChannelID == id) {
      platform::StopChannel(c->Channel);
      c->Free();
      return;
    }
  }
}

void TSoundManager::Stop() {
  for (const auto& c : *Channels) {
    platform::StopChannel(c->Channel);
    c->Free();
  }
}
