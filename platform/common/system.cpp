// Random numbers, maths in degrees and the runtime's text helpers.
#include "platform/system.h"

#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// SplitMix64: a 64-bit state advanced by a fixed odd constant and scrambled on
// the way out. Small, fast and fully determined by its seed.
struct Generator {
  int seed = 0x1234;
  uint64_t state = 0x1234;

  uint64_t Next() {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, 1): the top 53 bits as a fraction.
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
};

Generator& Rng() {
  static Generator generator;
  return generator;
}

constexpr double DEG_TO_RAD = 0.017453292519943295;  // pi / 180
constexpr double RAD_TO_DEG = 57.29577951308232;     // 180 / pi

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

void SeedRnd(int seed) {
  Rng().seed = seed;
  Rng().state = static_cast<uint64_t>(static_cast<uint32_t>(seed));
}

int RndSeed() { return Rng().seed; }

double Rnd(double min, double max) {
  // Either order of the bounds works; Rnd(x) is Rnd(x, 0), which is [0, x).
  double lo = min < max ? min : max;
  double hi = min < max ? max : min;
  double u = Rng().Unit();
  double value = lo + (hi - lo) * u;
  // Rounding can land on the open end; step back inside.
  if (value >= hi && hi > lo) value = std::nextafter(hi, lo);
  return value;
}

int Rand(int min, int max) {
  int64_t lo = min < max ? min : max;
  int64_t hi = min < max ? max : min;
  int64_t span = hi - lo + 1;
  auto offset = static_cast<int64_t>(Rng().Unit() * static_cast<double>(span));
  if (offset >= span) offset = span - 1;
  return static_cast<int>(lo + offset);
}

double Sin(double degrees) { return std::sin(degrees * DEG_TO_RAD); }
double Cos(double degrees) { return std::cos(degrees * DEG_TO_RAD); }
double Tan(double degrees) { return std::tan(degrees * DEG_TO_RAD); }
double ATan(double x) { return std::atan(x) * RAD_TO_DEG; }
double ATan2(double y, double x) { return std::atan2(y, x) * RAD_TO_DEG; }
double Sqr(double x) { return std::sqrt(x); }

int ParseInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < text.size() && text[i] == '%') {
    base = 2;
    ++i;
  }
  // Unsigned arithmetic: an overlong number wraps round like a 32-bit
  // register instead of overflowing.
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      break;
    }
    if (digit >= base) break;
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

std::string Hex(int value) {
  static const char digits[] = "0123456789ABCDEF";
  auto v = static_cast<uint32_t>(value);
  std::string out(8, '0');
  for (int i = 7; i >= 0; --i) {
    out[static_cast<size_t>(i)] = digits[v & 15u];
    v >>= 4;
  }
  return out;
}

std::string Lower(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string Upper(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string Replace(const std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  std::string out;
  size_t pos = 0;
  while (true) {
    size_t at = text.find(from, pos);
    if (at == std::string::npos) break;
    out.append(text, pos, at - pos);
    out += to;
    pos = at + from.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

std::string Left(const std::string& text, int n) {
  if (n <= 0) return std::string();
  return text.substr(0, static_cast<size_t>(n));
}

std::string Right(const std::string& text, int n) {
  if (n <= 0) return std::string();
  size_t count = static_cast<size_t>(n);
  if (count >= text.size()) return text;
  return text.substr(text.size() - count);
}

std::string Mid(const std::string& text, int start1, int count) {
  int64_t start = static_cast<int64_t>(start1) - 1;
  int64_t length = count;
  if (start < 0) {
    // A start before the text eats into the count, as if the text had
    // blanks in front that are not returned.
    if (length >= 0) length += start;
    start = 0;
  }
  auto size = static_cast<int64_t>(text.size());
  if (start >= size) return std::string();
  if (length < 0 && count < 0) return text.substr(static_cast<size_t>(start));
  if (length <= 0) return std::string();
  return text.substr(static_cast<size_t>(start), static_cast<size_t>(length));
}

std::string Trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace platform
