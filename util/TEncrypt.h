// Reversible scrambling of short texts into upper-case hex digits. Each
// character gets a random byte of its own; the result carries the random
// bytes first and the combined bytes after them, so no key exists anywhere.
#pragma once

#include <string>

class TEncrypt {
 public:
  // 4 digits per character; fresh random bytes on every call.
  static std::string EncryptXOR(const std::string& data);
  static std::string DecryptXOR(const std::string& data);
  static std::string StringToHex(const std::string& s);
  // The low byte of c as two digits.
  static std::string CharToHex(int c);
  // One character per pair of digits; a lone last digit stands for itself.
  static std::string HexToString(const std::string& s);
};
