#include "util/TEncrypt.h"

#include <cstdint>

#include "platform/system.h"

std::string TEncrypt::EncryptXOR(const std::string& data) {
  std::string random;
  std::string mixed;
  for (char c : data) {
    // 0 to 254: Rnd's upper end is open, so 255 is never drawn.
    int k = static_cast<int>(platform::Abs(platform::Rnd(0, 255)));
    random += static_cast<char>(k);
    mixed += static_cast<char>(static_cast<uint8_t>(c) ^ k);
  }
  return StringToHex(random + mixed);
}

std::string TEncrypt::DecryptXOR(const std::string& data) {
  std::string r = HexToString(data);
  size_t h = r.size() / 2;
  std::string random = r.substr(0, h);
  std::string mixed = r.substr(h);
  std::string out;
  for (size_t i = 0; i < mixed.size(); ++i) {
    // An odd decoded length leaves the last character without a random byte:
    // it is combined with a blank.
    int k = i < random.size() ? static_cast<uint8_t>(random[i]) : 32;
    out += static_cast<char>(static_cast<uint8_t>(mixed[i]) ^ k);
  }
  return out;
}

std::string TEncrypt::StringToHex(const std::string& s) {
  std::string out;
  for (char c : s) out += CharToHex(static_cast<uint8_t>(c));
  return out;
}

std::string TEncrypt::CharToHex(int c) { return platform::Right(platform::Hex(c), 2); }

std::string TEncrypt::HexToString(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); i += 2) {
    std::string pair;
    pair += s[i];
    pair += i + 1 < s.size() ? s[i + 1] : ' ';
    out += static_cast<char>(platform::ParseInt("$" + pair));
  }
  return out;
}
