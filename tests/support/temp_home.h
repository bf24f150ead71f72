// Whole-file reads and writes, permission bits, a child process whose stderr
// is kept, and a fixture whose HOME is a fresh folder under /tmp (HOMEPATH
// unset), removed again after each test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Runs body in a child process (for what must not outlive it: limits, a
// changed user, the run-once state of stderr reports) and returns its result,
// -1 when the child did not exit; `said` receives what it wrote to stderr.
inline int RunInChild(const std::function<int()>& body, std::string& said) {
  char path[] = "/tmp/glorboidz_said_XXXXXX";
  int fd = ::mkstemp(path);
  if (fd < 0) return -1;
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(fd, 2);
    int result = body();
    std::fflush(nullptr);
    ::_exit(result);
  }
  int status = 0;
  bool waited = child > 0 && ::waitpid(child, &status, 0) == child;
  ::close(fd);
  said = Slurp(path);
  ::unlink(path);
  return waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// How often text occurs in said.
inline int Occurrences(const std::string& said, const std::string& text) {
  int n = 0;
  for (size_t at = said.find(text); at != std::string::npos; at = said.find(text, at + 1)) ++n;
  return n;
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
