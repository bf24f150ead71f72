// One started sound: the voice it plays on, the id and volume it was started
// with. Wrappers are pooled on a type-level free list and never destroyed
// while the program runs.
#pragma once

#include <memory>

#include "platform/collections.h"
#include "platform/types.h"

class TActiveChannel : public std::enable_shared_from_this<TActiveChannel> {
 public:
  // Next wrapper of the free list while pooled.
  std::shared_ptr<TActiveChannel> _Next;
  // Link in the sound manager's list while in use.
  platform::TLinkRef link;
  int ChannelID = 0;
  // Null when the mixer had no voice left: the wrapper is then silent.
  platform::TChannel Channel;
  double Volume = 0;

  inline static std::shared_ptr<TActiveChannel> FreeList;

  // Tears a free-list chain down without recursing along it.
  ~TActiveChannel();

  // Takes the head of the free list (or a new wrapper) and starts s on a new
  // voice at volume v; a null s leaves the voice silent.
  static std::shared_ptr<TActiveChannel> Create(int id, const platform::TSound& s, double v);
  // Replaces the free list by n new wrappers; the last made is handed out first.
  static void InitialisePool(int n);
  // Unlinks from the manager's list and goes back on the free list.
  void Free();
  // Stops the voice when its sound has finished.
  void Update();
};
