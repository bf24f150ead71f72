// Test entry: registers whatever the build embedded, then runs the suites.
#include <gtest/gtest.h>

#include "platform/resources.h"

// Weak: a test binary may be linked without the embedded table.
extern "C" const platform::EmbeddedFile glorboidz_embedded_files[] __attribute__((weak));

int main(int argc, char** argv) {
  platform::RegisterIncbinTable(glorboidz_embedded_files);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
