#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

// Headless and quiet: no display, no sound device, pixel-exact software rendering.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  if (!std::getenv("RP_TEST_VERBOSE")) eng::Debug::SetStderr(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
