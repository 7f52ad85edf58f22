// Compiled into every workbench test executable: gives the tests the source and build
// folders and an offscreen Qt platform, whether they run under CTest or by hand. A value
// already set in the environment wins.

#include <cstdlib>

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("PLEXO_SOURCE_DIR", PLEXO_TEST_SOURCE_DIR, 0);
    setenv("PLEXO_BINARY_DIR", PLEXO_TEST_BINARY_DIR, 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
};
const TestEnvironment kEnvironment;
}  // namespace
