// Random numbers, maths in degrees, text helpers and the browser.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// One program-wide generator. The same seed gives the same sequence.
void SeedRnd(int seed);
int RndSeed();
// A double in [min, max); Rnd(x) alone gives [0, x) like the runtime's Rnd(x, 0).
double Rnd(double min = 1.0, double max = 0.0);
// An integer from min to max, both ends included; Rand(x) alone gives 1..x.
int Rand(int min, int max = 1);

// Degrees, double precision.
double Sin(double degrees);
double Cos(double degrees);
double Tan(double degrees);
double ATan(double x);  // degrees, -90..90
double ATan2(double y, double x);
double Sqr(double x);
inline int Abs(int x) { return x < 0 ? -x : x; }
inline double Abs(double x) { return x < 0 ? -x : x; }
inline float Abs(float x) { return x < 0 ? -x : x; }

// The runtime's text-to-integer rule: optional blanks, an optional sign, then
// decimal digits, or "$" and hex digits (either case), or "%" and binary
// digits; reading stops at the first other character; nothing read gives 0.
int ParseInt(const std::string& text);
// Eight upper-case hexadecimal digits.
std::string Hex(int value);
// A-Z only are lowered.
std::string Lower(const std::string& text);
std::string Upper(const std::string& text);
std::string Replace(const std::string& text, const std::string& from, const std::string& to);
std::string Left(const std::string& text, int n);
std::string Right(const std::string& text, int n);
std::string Mid(const std::string& text, int start1, int count = -1);  // 1-based like the runtime
std::string Trim(const std::string& text);

// Opens the address in the system's browser (xdg-open through posix_spawnp,
// no shell, no wait). The headless backend records it instead.
void OpenURL(const std::string& url);

}  // namespace platform
