// The embedded file registry holds on to the pointers it is given for the
// rest of the program: bytes a test registers are kept here.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

inline const std::vector<uint8_t>& Keep(std::vector<uint8_t> bytes) {
  static std::deque<std::vector<uint8_t>> kept;
  kept.push_back(std::move(bytes));
  return kept.back();
}
