#include "util/TActiveChannel.h"

#include "platform/audio.h"
#include "util/TSpritePool.h"

TActiveChannel::~TActiveChannel() { TFreeList<TActiveChannel>::Unchain(_Next); }

std::shared_ptr<TActiveChannel> TActiveChannel::Create(int id, const platform::TSound& s,
                                                       double v) {
  std::shared_ptr<TActiveChannel> c = TFreeList<TActiveChannel>::Take();
  // In use, a wrapper holds no part of the free list.
  c->_Next = nullptr;
  c->ChannelID = id;
  c->Volume = v;
  c->Channel = platform::AllocChannel();
  if (c->Channel != nullptr) {
    platform::SetChannelVolume(c->Channel, static_cast<float>(v));
    if (s != nullptr) platform::PlaySound(s, c->Channel);
  }
  return c;
}

void TActiveChannel::InitialisePool(int n) {
  int id = 0;
  TFreeList<TActiveChannel>::Refill(n, [&id] { return Create(id++, nullptr, 1.0); });
}

void TActiveChannel::Free() {
  TFreeList<TActiveChannel>::Give(*this);
  // A pooled wrapper keeps no stale link of the manager's list.
  link = nullptr;
}

void TActiveChannel::Update() {
  if (Channel != nullptr && !platform::ChannelPlaying(Channel)) platform::StopChannel(Channel);
}
