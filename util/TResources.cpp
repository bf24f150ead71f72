/*
 * Loads pictures and sounds through the platform and keeps them in one map of variants keyed by
 * name. The getters return the stored handle only when the name exists and holds the requested
 * kind.
 */
#include "util/TResources.h"

#include "platform/audio.h"
#include "platform/graphics.h"

std::shared_ptr<TResources> TResources::Create() { return std::make_shared<TResources>(); }

void TResources::AddImage(const std::string& path) {
  // Reloading a name replaces its entry, even an entry that holds a sound.
  resources.insert_or_assign(path, Entry(platform::LoadImage(path, -1)));
}

platform::TImage TResources::GetImage(std::string_view path) const {
  auto it = resources.find(path);
  if (it == resources.end()) return nullptr;
  if (const auto* image = std::get_if<platform::TImage>(&it->second)) return *image;
  return nullptr;
}

void TResources::AddSound(const std::string& path, int loop) {
  const int flags = loop != 0 ? platform::SOUND_LOOP : 0;
  resources.insert_or_assign(path, Entry(platform::LoadSound(path, flags)));
}

platform::TSound TResources::GetSound(std::string_view path) const {
  auto it = resources.find(path);
  if (it == resources.end()) return nullptr;
  if (const auto* sound = std::get_if<platform::TSound>(&it->second)) return *sound;
  return nullptr;
}
