// HexToString and DecryptXOR on arbitrary text, and the round trip of
// EncryptXOR on the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/system.h"
#include "util/TEncrypt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // HexToString must give one byte per two characters, with an odd last one counted: 5 characters
  // give 3.
  std::string decoded = TEncrypt::HexToString(text);
  if (decoded.size() != (size + 1) / 2) std::abort();
  std::string plain = TEncrypt::DecryptXOR(text);
  // DecryptXOR must keep half of the decoded bytes, rounded up: 3 decoded bytes give 2.
  if (plain.size() != decoded.size() - decoded.size() / 2) std::abort();

  // Seeding with the input size makes each input's scramble repeatable, so a crash reproduces.
  platform::SeedRnd(static_cast<int>(size));
  std::string scrambled = TEncrypt::EncryptXOR(text);
  // Each input byte must become four uppercase hex digits.
  if (scrambled.size() != 4 * size) std::abort();
  for (char c : scrambled) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) std::abort();
  }
  if (TEncrypt::DecryptXOR(scrambled) != text) std::abort();
  return 0;
}
