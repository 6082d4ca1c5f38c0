#pragma once
// Reads the executable's options into an AppConfig, with a clear message for every mistake.
#include <string>
#include <vector>

#include "engine/platform/AppConfig.h"

namespace eng {

struct CommandLineResult {
  AppConfig config;
  /// --help was given: print UsageText() and exit successfully.
  bool help = false;
  /// What is wrong, ready to print (empty when the options are fine).
  std::string error;
  /// True when the options are fine.
  bool ok() const { return error.empty(); }
};

/// Parses the arguments after the program name ("--frames 10" and "--frames=10" both work).
/// Also loads the --replay file, so an unreadable or damaged one is an option error.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
/// Same, from main's argc/argv (argv[0] is skipped).
CommandLineResult ParseCommandLine(int argc, const char* const* argv);
/// The --help text listing every option.
std::string UsageText(const std::string& program = "ragdoll_playground");

}  // namespace eng
