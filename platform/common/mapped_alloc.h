// An allocator that gives big blocks pages of their own.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace platform {

// Decoded pictures are big, many and short-lived: the loading screen decodes
// them (on a thread of its own, in a malloc arena of its own), the backend
// turns them into textures and lets go of the pixels. From malloc's heaps
// their freed pages would stay with the process; mapped whole, each goes back
// to the system the moment it is freed. Only these blocks are mapped, so
// malloc keeps its own adaptive thresholds for everything else: fixing them
// for the whole program would also freeze its trim threshold and make the
// renderer's per-frame scratch memory go back to the system and be faulted
// in again on every frame.
template <class T>
struct MappedAllocator {
  using value_type = T;
  // Smaller blocks come from the heap, where a page of their own would waste
  // more than it gives back.
  static constexpr size_t MAPPED_FROM = 128 * 1024;

  MappedAllocator() noexcept = default;
  template <class U>
  MappedAllocator(const MappedAllocator<U>& /*other*/) noexcept {}

  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    const size_t bytes = n * sizeof(T);
    if (bytes < MAPPED_FROM) {
      void* p = std::malloc(bytes == 0 ? 1 : bytes);
      if (p == nullptr) throw std::bad_alloc();
      return static_cast<T*>(p);
    }
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return static_cast<T*>(p);
  }

  void deallocate(T* p, size_t n) noexcept {
    if (p == nullptr) return;
    const size_t bytes = n * sizeof(T);
    if (bytes < MAPPED_FROM) {
      std::free(p);
    } else {
      ::munmap(p, bytes);
    }
  }

  template <class U>
  bool operator==(const MappedAllocator<U>& /*other*/) const noexcept {
    return true;
  }
};

}  // namespace platform
