// The main of every test executable: the environment the tests expect, then GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // Tests never need a display or a sound card; an explicit setting still wins.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("QUORVANE_BUILD_DIR", QUORVANE_BUILD_DIR, 0);
  setenv("QUORVANE_SOURCE_DIR", QUORVANE_SOURCE_DIR, 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
