// Whole-file reads and writes, permission bits, and a fixture whose HOME is a
// fresh folder under /tmp (HOMEPATH unset), removed again after each test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless.h"

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void Spit(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline int ModeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 0777);
}

class TempHomeTest : public ::testing::Test {
 protected:
  // The folder is named /tmp/<prefix>XXXXXX, so a leftover shows its test.
  explicit TempHomeTest(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetUp() override {
    platform::headless::Reset();
    std::string pattern = "/tmp/" + prefix_ + "XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ::setenv("HOME", dir_.c_str(), 1);
    ::unsetenv("HOMEPATH");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;

 private:
  std::string prefix_;
};
