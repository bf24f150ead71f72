// Opening a web page without a browser opener on the PATH: the game says so
// on stderr, once a run, and never prints the address.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/system.h"

TEST(SdlOpenUrl, AMissingOpenerIsToldOnceWithoutTheAddress) {
  char folder[] = "/tmp/glorboidz-nopath-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const char* old = std::getenv("PATH");
  const std::string saved = old != nullptr ? old : "";
  ::setenv("PATH", folder, 1);

  ::testing::internal::CaptureStderr();
  platform::OpenURL("http://scores.example.invalid/?user=secretname");
  platform::OpenURL("http://scores.example.invalid/signup/");
  const std::string told = ::testing::internal::GetCapturedStderr();

  if (old != nullptr) {
    ::setenv("PATH", saved.c_str(), 1);
  } else {
    ::unsetenv("PATH");
  }
  ::rmdir(folder);

  EXPECT_NE(told.find("xdg-open"), std::string::npos) << told;
  EXPECT_EQ(told.find('\n'), told.size() - 1) << told;
  EXPECT_EQ(told.find("secretname"), std::string::npos) << told;
  EXPECT_EQ(told.find("example.invalid"), std::string::npos) << told;
}
