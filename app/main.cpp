// The executable: reads the options, starts the engine and hands the world to the game.
#include <cstdio>
#include <utility>

#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/GameEntry.h"

int main(int argc, char** argv) {
  eng::CommandLineResult options = eng::ParseCommandLine(argc, argv);
  if (!options.ok()) {
    std::fprintf(stderr, "ragdoll_playground: %s\nTry 'ragdoll_playground --help'.\n", options.error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(eng::UsageText().c_str(), stdout);
    return 0;
  }
#ifdef __EMSCRIPTEN__
  // In a browser page the frames run after main has gone (App::Run hands them to the browser):
  // the app must outlive main's stack there.
  static eng::App app(std::move(options.config));
#else
  eng::App app(std::move(options.config));
#endif
  if (!app.Init(&RegisterGame)) return 1;
  return app.Run();
}
