// The registry of loaded pictures and sounds, keyed by the exact name they
// were loaded from ("incbin::images/pointer.png"). A failed load stores Null,
// so the name answers like an absent one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/collections.h"
#include "platform/types.h"

class TResources {
 public:
  using Entry = std::variant<platform::TImage, platform::TSound>;

  platform::TMap<Entry> resources;

  static std::shared_ptr<TResources> Create();
  void AddImage(const std::string& path);
  // Null when the name is absent, failed to load, or holds a sound.
  platform::TImage GetImage(std::string_view path) const;
  // A non-zero loop makes the sound repeat until its voice is stopped.
  void AddSound(const std::string& path, int loop);
  // Null when the name is absent, failed to load, or holds an image.
  platform::TSound GetSound(std::string_view path) const;
};
