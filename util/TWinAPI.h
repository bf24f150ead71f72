// The one question the game asks the operating system directly.
#pragma once

#include <string>

class TWinAPI {
 public:
  // The value of an environment variable of the process, "" when it is not
  // set; a value of any length comes back whole.
  static std::string GetEnvironmentVariable(const std::string& VarName);
};
