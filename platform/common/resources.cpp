// The registry of blocks compiled into the program.
#include "platform/resources.h"

#include <map>
#include <mutex>

namespace platform {

namespace {

struct Block {
  const uint8_t* data;
  size_t size;
};

// Registered before main runs in some programs (static tables), so the map is
// built on first use rather than at static initialisation.
std::map<std::string, Block>& Registry() {
  static std::map<std::string, Block> registry;
  return registry;
}

std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

void RegisterIncbin(const std::string& name, const uint8_t* data, size_t size) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  Registry()[name] = Block{data, size};
}

void RegisterIncbinTable(const EmbeddedFile* table) {
  if (table == nullptr) return;
  for (const EmbeddedFile* row = table; row->name != nullptr; ++row) {
    RegisterIncbin(row->name, row->data, row->size);
  }
}

bool IncbinData(const std::string& name, const uint8_t*& data, size_t& size) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  auto it = Registry().find(name);
  if (it == Registry().end()) return false;
  data = it->second.data;
  size = it->second.size;
  return true;
}

std::vector<std::string> IncbinNames() {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  std::vector<std::string> names;
  names.reserve(Registry().size());
  for (const auto& entry : Registry()) names.push_back(entry.first);
  return names;
}

}  // namespace platform
