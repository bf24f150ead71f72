// The settings-file reader on arbitrary bytes. The input is handed over as an
// embedded block, so every run reads it through the same stream code as a
// file without touching the disk.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/resources.h"
#include "util/TConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::RegisterIncbin("fuzz/settings.dat", data, size);
  auto config = TConfigFile::Create("incbin::fuzz/settings.dat");
  config->ReadConfigFile();

  // A key or a value never holds a line end or a CR, and every pair took at
  // least two lines of the input.
  size_t ends = 0;
  for (size_t i = 0; i < size; ++i) ends += data[i] == '\n' || data[i] == 0;
  if (config->data->size() > (ends + 1) / 2) std::abort();
  for (const auto& [key, value] : *config->data) {
    for (const std::string* text : {&key, &value}) {
      if (text->find_first_of(std::string("\r\n\0", 3)) != std::string::npos) std::abort();
    }
    if (config->GetValue(key) != value) std::abort();
  }
  return 0;
}
