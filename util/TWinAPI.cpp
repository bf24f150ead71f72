/*
 * Answers environment-variable lookups by handing them to the platform layer unchanged.
 */
#include "util/TWinAPI.h"

#include "platform/files.h"

std::string TWinAPI::GetEnvironmentVariable(const std::string& VarName) { return platform::GetEnv(VarName); }
