// The app tells game code when its window goes away and comes back.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/platform/App.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/core/Preferences.h"
#include "engine/scene/World.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {
// Queues window events the way a window system sends them.
void PushWindowEvents(std::initializer_list<Uint8> whats) {
  // SDL_PushEvent copies the event into SDL's queue, so a local that dies with the loop pass is
  // enough. The order of the list is the order in which the app meets them.
  for (Uint8 what : whats) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  }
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

  PushWindowEvents({SDL_WINDOWEVENT_SHOWN});  // shown at start-up: not a return
  app.Step();
  EXPECT_EQ(restored, 0);
  // One disappearance can send both events, and so can one return. Both arrive within a single
  // step here, and the counters must still move by one.
  PushWindowEvents({SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN});
  app.Step();
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(app.lifecycle().hidden());
  PushWindowEvents({SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN});
  app.Step();
  EXPECT_EQ(restored, 1);
  EXPECT_FALSE(app.lifecycle().hidden());
}

TEST(AppLifecycle, HidingTheWindowPutsEverySaveOnDisk) {
  test::TempDir dir;
  AppConfig c;
  c.headless = true;
  c.frames = 10;
  c.size = {64, 48};
  c.dataDir = dir.path();
  App app(c);
  ASSERT_TRUE(app.Init([](World& w, const AppConfig&) { w.prefs().SetInt("wasTuto", 1); }));
  app.Step();
  // A new Preferences object reads the file itself, not the app's memory. The fallback of -1 tells
  // a missing key from the stored 1.
  EXPECT_EQ(Preferences(dir.path() / "prefs.json").GetInt("wasTuto", -1), -1) << "one frame: not written yet";
  PushWindowEvents({SDL_WINDOWEVENT_MINIMIZED});
  // Only the second of ten frames, so the write comes from the hidden window and not from the end
  // of the run.
  app.Step();
  EXPECT_EQ(Preferences(dir.path() / "prefs.json").GetInt("wasTuto", -1), 1);
}
