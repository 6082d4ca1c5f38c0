/*
 * Turns the program's arguments into an AppConfig, or into an error message for the first mistake
 * met. Arguments are walked left to right and each value is checked as it is read. Checks that
 * need several options together wait until the walk is over, so the order in which options are
 * given does not matter to them. A request for help returns before the replay file is loaded, and
 * the headless checks come last because they look at the loaded replay.
 */
#include "engine/platform/CommandLine.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/TextClip.h"

namespace eng {

namespace {

// Reads the whole text as a decimal number, or gives nothing. from_chars stops at the first
// character it cannot use, so its end pointer is compared with the end of the text: "12a" stops
// after 12 and is refused. Signs are refused up front, so a signed T never yields a negative
// number, and a number too large for T comes back as an error instead of wrapping.
template <class T>
std::optional<T> ReadWhole(std::string_view s) {
  T v{};
  if (s.empty() || s[0] == '+' || s[0] == '-') return std::nullopt;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// "1280x592" (also with X).
std::optional<glm::ivec2> ReadSize(std::string_view s) {
  // Splits at the first x, so "640x480x2" leaves "480x2" for the height, which ReadWhole refuses.
  size_t x = s.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  auto w = ReadWhole<int>(s.substr(0, x));
  auto h = ReadWhole<int>(s.substr(x + 1));
  if (!w || !h || *w < 16 || *h < 16 || *w > 16384 || *h > 16384) return std::nullopt;
  return glm::ivec2(*w, *h);
}

}  // namespace

// The text is fixed apart from the program name. Option names and defaults are written out by
// hand, so an option added to ParseCommandLine needs its lines here too.
std::string UsageText(const std::string& program) {
  return LogText(
      "Usage: ", program, " [options]\n"
      "\n"
      "Options:\n"
      "  --headless          render off screen: no window, no display, no sound device;\n"
      "                      frames run at a fixed 1/60 s\n"
      "  --frames N          stop after N frames (N >= 1); a headless run needs it or --replay\n"
      "  --screenshot FILE   write the last frame as a PNG image\n"
      "  --seed N            seed of the random numbers (default: a replay's recorded seed,\n"
      "                      12345 headless, else from the clock)\n"
      "  --data-dir DIR      folder for preferences, blocks.json and the log, used by one copy\n"
      "                      of the game at a time (default: $RAGDOLL_DATA_DIR, else the\n"
      "                      user's data folder)\n"
      "  --record FILE       write every touch, mouse and wheel event with its frame number\n"
      "  --replay FILE       play a recorded file back at its frame numbers (fixed 1/60 s frames);\n"
      "                      headless without --frames, the run ends one second after its last event\n"
      "  --ads-mode MODE     advertising mode, passed to the game\n"
      "  --size WxH          window or off-screen size in pixels (default 1280x592)\n"
      "  --scene N           start in the scene of build index N (0 the menu, 1 the game scene;\n"
      "                      default: a replay's recorded scene, else the menu)\n"
      "  --verbose           show info lines on the terminal too (the log file always has them)\n"
      "  --help              show this text\n"
      "\n"
      "Keys: F11 toggles full screen.\n");
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult r;
  AppConfig& c = r.config;
  // Returns a copy of the result with the options parsed so far still in its config, so callers
  // must look at ok() before using it.
  auto fail = [&](std::string msg) {
    r.error = std::move(msg);
    return r;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Only names with two dashes are split, at the first equals sign: "--data-dir=a=b" gives the
    // value "a=b", while "-h=1" stays whole and ends as an unknown option.
    if (name.rfind("--", 0) == 0) {
      if (size_t eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name.resize(eq);
      }
    }
    // Takes the option's value from "--name=value" or from the next argument.
    auto value = [&]() -> std::optional<std::string> {
      // An inline value wins even when it is empty, so "--frames=" does not swallow the argument
      // after it.
      if (inlineValue) return inlineValue;
      // A following argument that starts with two dashes counts as the next option, so a value of
      // that form has to be given with an equals sign. Taking the value moves i on, or the loop
      // would read it again as an argument of its own.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) return args[++i];
      return std::nullopt;
    };
    auto needsValue = [&](const char* what) { return LogText(name, " needs a value (", what, ")"); };
    auto noValue = [&]() { return inlineValue.has_value(); };

    if (name == "--help" || name == "-h") {
      if (noValue()) return fail(LogText(name, " takes no value"));
      r.help = true;
    } else if (name == "--headless") {
      if (noValue()) return fail(LogText(name, " takes no value"));
      c.headless = true;
    } else if (name == "--verbose") {
      if (noValue()) return fail(LogText(name, " takes no value"));
      c.verbose = true;
    } else if (name == "--frames") {
      auto v = value();
      if (!v) return fail(needsValue("a number of frames"));
      auto n = ReadWhole<long>(*v);
      if (!n || *n < 1) return fail(LogText("--frames: \"", ClipInput(*v), "\" is not a whole number of 1 or more"));
      c.frames = *n;
    } else if (name == "--screenshot") {
      auto v = value();
      if (!v || v->empty()) return fail(needsValue("a PNG file name"));
      c.screenshot = *v;
    } else if (name == "--seed") {
      auto v = value();
      if (!v) return fail(needsValue("a whole number"));
      auto n = ReadWhole<uint64_t>(*v);
      if (!n) return fail(LogText("--seed: \"", ClipInput(*v), "\" is not a whole number of 0 or more"));
      c.seed = *n;
    } else if (name == "--data-dir") {
      auto v = value();
      if (!v || v->empty()) return fail(needsValue("a folder"));
      c.dataDir = *v;
    } else if (name == "--record") {
      auto v = value();
      if (!v || v->empty()) return fail(needsValue("a file to write"));
      c.recordFile = *v;
    } else if (name == "--replay") {
      auto v = value();
      if (!v || v->empty()) return fail(needsValue("a recorded file"));
      c.replayFile = *v;
    } else if (name == "--ads-mode") {
      auto v = value();
      if (!v || v->empty()) return fail(needsValue("a mode name"));
      c.adsMode = *v;
    } else if (name == "--scene") {
      auto v = value();
      if (!v) return fail(needsValue("a scene's build index"));
      auto n = ReadWhole<int>(*v);
      if (!n || *n > 1000) return fail(LogText("--scene: \"", ClipInput(*v), "\" is not a scene's build index (a whole number of 0 or more)"));
      c.startScene = *n;
    } else if (name == "--size") {
      auto v = value();
      if (!v) return fail(needsValue("WIDTHxHEIGHT"));
      auto s = ReadSize(*v);
      if (!s) return fail(LogText("--size: \"", ClipInput(*v), "\" is not WIDTHxHEIGHT with each between 16 and 16384"));
      c.size = *s;
    } else if (name.rfind("-", 0) == 0) {
      return fail(LogText("unknown option \"", ClipInput(name), "\" (try --help)"));
    } else {
      return fail(LogText("unexpected argument \"", ClipInput(name), "\" (options start with --; try --help)"));
    }
  }

  if (!c.recordFile.empty() && !c.replayFile.empty())
    return fail("--record and --replay cannot be used together (a replay ignores live input)");
  // An empty name means the option was not given, so two absent options are not taken for a clash.
  if (!c.recordFile.empty() && c.recordFile == c.screenshot)
    return fail("--record and --screenshot name the same file");
  if (r.help) return r;
  if (!c.replayFile.empty()) {
    std::string err;
    c.replay = InputScript::Load(c.replayFile, &err);
    if (!c.replay) return fail(LogText("--replay: ", err));
  }
  // With no window to close, a headless run must know when to stop.
  if (c.headless && c.frames == 0 && !c.replay)
    return fail("--headless needs --frames N (how many frames to run) or --replay FILE (runs until one second after its last event)");
  // A replay without --frames sets its own end, and this limits how far away that end may be. A
  // frame count of 0 stands for not given, as --frames accepts nothing below 1.
  if (c.headless && c.frames == 0 && c.replay && c.replay->LastFrame() > AppConfig::kLongestSelfEndingReplay)
    return fail(LogText("--replay: its last event is at frame ", c.replay->LastFrame(), ", more than an hour of play (",
                        AppConfig::kLongestSelfEndingReplay, " frames) away; give --frames N to say how long the headless run goes on"));
  return r;
}

// A null entry becomes an empty argument, since a std::string must not be built from a null
// pointer.
CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return ParseCommandLine(args);
}

}  // namespace eng
