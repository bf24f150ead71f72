#include "util/TActiveChannel.h"

#include <vector>

#include "platform/audio.h"

TActiveChannel::~TActiveChannel() {
  // Unhook the rest of the chain link by link, so that a long free list is
  // released in a loop instead of one nested destructor per wrapper.
  std::shared_ptr<TActiveChannel> next = std::move(_Next);
  while (next != nullptr && next.use_count() == 1) {
    std::shared_ptr<TActiveChannel> after = std::move(next->_Next);
    next = std::move(after);
  }
}

std::shared_ptr<TActiveChannel> TActiveChannel::Create(int id, const platform::TSound& s,
                                                       double v) {
  std::shared_ptr<TActiveChannel> c;
  if (FreeList != nullptr) {
    c = FreeList;
    FreeList = std::move(c->_Next);
  } else {
    c = std::make_shared<TActiveChannel>();
  }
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
  FreeList = nullptr;
  std::vector<std::shared_ptr<TActiveChannel>> made;
  made.reserve(n > 0 ? static_cast<size_t>(n) : 0);
  for (int i = 0; i < n; ++i) made.push_back(Create(i, nullptr, 1.0));
  for (int i = 0; i < n; ++i) made[i]->Free();
}

void TActiveChannel::Free() {
  // The list may hold the last reference but one: keep this wrapper alive
  // while it moves from the list to the free list.
  std::shared_ptr<TActiveChannel> self = shared_from_this();
  if (link != nullptr) {
    link->Remove();
    link = nullptr;
  }
  _Next = std::move(FreeList);
  FreeList = std::move(self);
}

void TActiveChannel::Update() {
  if (Channel != nullptr && !platform::ChannelPlaying(Channel)) platform::StopChannel(Channel);
}
