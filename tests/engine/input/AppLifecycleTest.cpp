// The app tells game code when its window goes away and comes back.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/platform/App.h"
#include "engine/platform/AppLifecycle.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
}  // namespace

TEST(AppLifecycle, HideAndRestoreAreEachNoticedOnce) {
  test::TempDir dir;
  AppConfig c;
  c.headless = true;
  c.frames = 10;
  c.size = {64, 48};
  c.dataDir = dir.path();
  App app(c);
  ASSERT_TRUE(app.Init([](World&, const AppConfig&) {}));
  int hidden = 0, restored = 0;
  app.lifecycle().onHidden.Connect([&] { ++hidden; });
  app.lifecycle().onRestored.Connect([&] { ++restored; });

  SDL_Event shown = WindowEvent(SDL_WINDOWEVENT_SHOWN);
  SDL_PushEvent(&shown);  // shown at start-up: not a return
  app.Step();
  EXPECT_EQ(restored, 0);
  SDL_Event minimised = WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  SDL_PushEvent(&minimised);
  SDL_Event hiddenEvent = WindowEvent(SDL_WINDOWEVENT_HIDDEN);
  SDL_PushEvent(&hiddenEvent);
  app.Step();
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(app.lifecycle().hidden());
  SDL_Event restoredEvent = WindowEvent(SDL_WINDOWEVENT_RESTORED);
  SDL_PushEvent(&restoredEvent);
  SDL_Event shownAgain = WindowEvent(SDL_WINDOWEVENT_SHOWN);
  SDL_PushEvent(&shownAgain);
  app.Step();
  EXPECT_EQ(restored, 1);
  EXPECT_FALSE(app.lifecycle().hidden());
}
