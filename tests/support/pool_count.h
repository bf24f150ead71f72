// How many objects a pooled type's free list holds.
#pragma once

#include <memory>

template <class T>
int FreeCount() {
  using Link = typename decltype(T::FreeList)::element_type;
  int n = 0;
  for (std::shared_ptr<Link> at = T::FreeList; at != nullptr; at = std::static_pointer_cast<Link>(at->_Next)) ++n;
  return n;
}
