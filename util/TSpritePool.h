// A sprite with a free-list link: the base of the pooled particles. Also the
// free-list pattern every pooled type of the game follows (TFreeList below).
#pragma once

#include <memory>
#include <vector>

#include "util/TSprite.h"

class TSpritePool;

// The free-list pattern, for a pooled type T that declares
//   inline static std::shared_ptr<T> FreeList;
// and chains free objects through a `_Next` field: its own, of its own type,
// or the one it inherits from TSpritePool. T's Create takes its object from
// Take, T's Free hands it to Give, T's InitialisePool calls Refill, and a type
// with its own `_Next` calls Unchain on it in its destructor.
template <class T>
struct TFreeList {
  // The head of the free list, or a new object when the list is empty. The
  // object's `_Next` and `link` are left as they were.
  static std::shared_ptr<T> Take() {
    std::shared_ptr<T> object = T::FreeList;
    if (object == nullptr) return std::make_shared<T>();
    T::FreeList = std::static_pointer_cast<T>(object->_Next);
    return object;
  }

  // Unlinks the object from the list that holds it (a link that is already
  // unlinked stays as it is) and pushes it onto the free list.
  static void Give(T& object) {
    // The holding list may own the last reference: keep one across the unlink.
    std::shared_ptr<T> self = std::static_pointer_cast<T>(object.shared_from_this());
    if (object.link != nullptr) object.link->Remove();
    object._Next = std::move(T::FreeList);
    T::FreeList = std::move(self);
  }

  // Replaces the free list by n new objects made by `make` (which calls T's
  // Create with placeholder arguments), the last one made at the head.
  template <class Make>
  static void Refill(int n, Make make) {
    std::vector<std::shared_ptr<T>> made(n > 0 ? static_cast<size_t>(n) : 0);
    T::FreeList = nullptr;
    for (auto& object : made) object = make();
    for (auto& object : made) object->Free();
  }

  // Releases a `_Next` chain front to back, so that dropping a long free list
  // never recurses through one destructor per object. Stops at the first
  // object someone else still holds.
  template <class N>
  static void Unchain(std::shared_ptr<N>& next) {
    std::shared_ptr<N> at = std::move(next);
    while (at != nullptr && at.use_count() == 1) {
      std::shared_ptr<N> after = std::move(at->_Next);
      at = std::move(after);
    }
  }
};

class TSpritePool : public TSprite {
 public:
  std::shared_ptr<TSpritePool> _Next;

  ~TSpritePool() override;

  virtual void InitialiseSpritePool(const platform::TImage& i, float x, float y, float v, float d,
                                    float r, const std::shared_ptr<TPlayArea>& pa, int b,
                                    float al, const std::shared_ptr<TColor>& c, float s);
  // Supplied by every pooled subclass; nothing to pool here.
  static void InitialisePool(int n);
  virtual void Free();
};
