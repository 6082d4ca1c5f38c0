/*
 * Checks how command-line arguments become an application config, how recorded input is written as
 * text and read back, and how long input is shortened in messages. Most option tests pass an
 * argument list to ParseCommandLine and look at either the config or the error in the result.
 * Replays join the two halves: a test turns an InputScript into text, saves it in a temporary
 * folder, and the option parser loads it from there. Error tables compare a part of the message,
 * so rewording a message can break a case here.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/core/TextClip.h"
#include "engine/input/InputScript.h"
#include "engine/platform/CommandLine.h"
#include "tests/support/TempDir.h"

namespace eng::test {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, NoOptionsGiveAWindowedRunWithDefaults) {
  auto r = ParseCommandLine(Args{});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_FALSE(r.help);
  EXPECT_FALSE(r.config.headless);
  // Zero stands for no limit, not for a run of no frames; passing 0 by hand is refused in the
  // error table below.
  EXPECT_EQ(r.config.frames, 0);
  // The seed is optional, so "not given" stays distinct from any number the user could pass, 0
  // included.
  EXPECT_FALSE(r.config.seed.has_value());
  EXPECT_FALSE(r.config.fixedFrameTime());
  EXPECT_EQ(r.config.size, glm::ivec2(1280, 592));
  EXPECT_GT(r.config.size.x, r.config.size.y) << "landscape";
  EXPECT_FALSE(r.config.startScene.has_value()) << "the game picks its first scene";
}

TEST(CommandLine, EveryOptionLandsInTheConfig) {
  // --seed uses the joined form with an equals sign while the other values follow as separate
  // arguments, so one list covers both spellings.
  auto r = ParseCommandLine(Args{"--headless", "--frames", "30", "--screenshot", "out/shot.png", "--seed=77", "--data-dir",
                                 "/tmp/d", "--record", "rec.txt", "--ads-mode", "test", "--size", "1170x540", "--scene", "1"});
  ASSERT_TRUE(r.ok()) << r.error;
  const AppConfig& c = r.config;
  EXPECT_TRUE(c.headless);
  // No option in the list names a fixed frame time; the config derives it from the others. It is
  // false with no options and true with a replay alone.
  EXPECT_TRUE(c.fixedFrameTime());
  EXPECT_EQ(c.frames, 30);
  EXPECT_EQ(c.screenshot, "out/shot.png");
  EXPECT_EQ(c.seed, 77u);
  EXPECT_EQ(c.dataDir, "/tmp/d");
  EXPECT_EQ(c.recordFile, "rec.txt");
  EXPECT_EQ(c.adsMode, "test");
  EXPECT_EQ(c.size, glm::ivec2(1170, 540));
  EXPECT_EQ(c.startScene, 1);
}

TEST(CommandLine, HelpIsAskedForAndTheTextListsEveryOption) {
  auto r = ParseCommandLine(Args{"--help"});
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r.help);
  std::string text = UsageText();
  // This list is kept by hand, so a new option must be added here to be checked. F11 is a key
  // rather than an option, but the help text has to mention it too.
  for (const char* opt : {"--headless", "--frames", "--screenshot", "--seed", "--data-dir", "--record", "--replay", "--ads-mode",
                          "--size", "--scene", "--verbose", "--help", "F11"})
    EXPECT_NE(text.find(opt), std::string::npos) << opt;
}

// One wrong argument list and the words its error must contain.
struct BadCase {
  Args args;
  const char* message;  // part of the error
};
class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

// The table mostly expects the option and the offending value in the message, so a user can see
// which argument to change.
TEST_P(CommandLineErrors, MistakesAreClearErrors) {
  auto r = ParseCommandLine(GetParam().args);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << "got: " << r.error;
}

// An option name after --frames is not swallowed as its value, but "-3" is taken as a value and
// then refused. The whole token must be a number, so "12abc" fails, and a number too big to hold
// is an error instead of wrapping round. An empty value, as in "--data-dir=", counts as missing.
// "4x4" has the right form and is refused all the same. --headless needs something that ends the
// run, which neither a screenshot nor a seed provides.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrors,
    ::testing::Values(BadCase{{"--bogus"}, "unknown option \"--bogus\""}, BadCase{{"-x"}, "unknown option \"-x\""},
                      BadCase{{"stray"}, "unexpected argument \"stray\""}, BadCase{{"--frames"}, "--frames needs a value"},
                      BadCase{{"--frames", "--headless"}, "--frames needs a value"},
                      BadCase{{"--frames", "ten"}, "--frames: \"ten\" is not a whole number"},
                      BadCase{{"--frames", "0"}, "--frames: \"0\""}, BadCase{{"--frames", "-3"}, "--frames: \"-3\""},
                      BadCase{{"--frames", "12abc"}, "--frames: \"12abc\""},
                      BadCase{{"--frames", "99999999999999999999999"}, "is not a whole number"},
                      BadCase{{"--seed", "1.5"}, "--seed: \"1.5\""}, BadCase{{"--seed"}, "--seed needs a value"},
                      BadCase{{"--screenshot"}, "--screenshot needs a value"}, BadCase{{"--data-dir="}, "--data-dir needs a value"},
                      BadCase{{"--record"}, "--record needs a value"}, BadCase{{"--ads-mode"}, "--ads-mode needs a value"},
                      BadCase{{"--size", "1280"}, "--size: \"1280\""}, BadCase{{"--size", "4x4"}, "--size: \"4x4\""},
                      BadCase{{"--headless=yes"}, "--headless takes no value"},
                      BadCase{{"--verbose=1"}, "--verbose takes no value"},
                      BadCase{{"--scene"}, "--scene needs a value"}, BadCase{{"--scene", "-1"}, "--scene: \"-1\""},
                      BadCase{{"--scene", "menu"}, "--scene: \"menu\" is not a scene's build index"},
                      BadCase{{"--headless"}, "--headless needs --frames N (how many frames to run) or --replay FILE"},
                      BadCase{{"--headless", "--screenshot", "x.png", "--seed", "3"}, "--headless needs --frames N"},
                      BadCase{{"--record", "a.txt", "--replay", "b.txt"}, "cannot be used together"},
                      BadCase{{"--replay", "/no/such/file.txt"}, "cannot read \"/no/such/file.txt\""}));

TEST(CommandLine, ReplayFileIsLoadedAndADamagedOneIsAnError) {
  ::test::TempDir dir;
  auto good = dir.path() / "good.txt";
  InputScript s;
  s.seed = 9;
  s.events.push_back({3, InputEvent::MouseDown({1, 2})});
  // The file has to exist before the arguments are parsed, because parsing --replay reads it at
  // once.
  ASSERT_TRUE(Files::WriteAtomic(good, s.ToText()));
  auto r = ParseCommandLine(Args{"--replay", good.string()});
  ASSERT_TRUE(r.ok()) << r.error;
  // The config holds the loaded script itself, not its path, so a damaged file shows up as an
  // option error before the run starts.
  ASSERT_TRUE(r.config.replay.has_value());
  EXPECT_EQ(r.config.replay->events, s.events);
  EXPECT_TRUE(r.config.fixedFrameTime()) << "replays run at a fixed frame time";

  auto bad = dir.path() / "bad.txt";
  ASSERT_TRUE(Files::WriteAtomic(bad, "version 1\n3 mouse_down 0 1 2\n4 mouse_jump 1 2\n"));
  r = ParseCommandLine(Args{"--replay", bad.string()});
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("line 3"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("mouse_jump"), std::string::npos) << r.error;
}

TEST(CommandLine, VerboseIsOffUnlessAsked) {
  EXPECT_FALSE(ParseCommandLine(Args{"--frames", "3"}).config.verbose);
  auto r = ParseCommandLine(Args{"--verbose", "--frames", "3"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.config.verbose);
}

// How long a run goes on, from the options given.
struct LimitCase {
  // The replay option is left out of these arguments; the test adds it, since the file's path is
  // known only while it runs.
  Args args;
  // A value of -1 means a replay file without events, which is a different case from no replay at
  // all.
  long lastEvent;  // frame of the replay's last event; -2 for no replay
  // A limit of 0 means the run has no end of its own.
  long limit;      // expected FrameLimit, or -1 for an option error
};
class CommandLineFrameLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(CommandLineFrameLimit, HeadlessRunsEndOnTheirOwnAndNeverDaysLater) {
  ::test::TempDir dir;
  Args args = GetParam().args;
  // Values from -1 up write a file, and values from 0 up also put events in it. A case with -2
  // skips the whole block and runs with its own arguments.
  if (GetParam().lastEvent >= -1) {
    InputScript s;
    if (GetParam().lastEvent >= 0) {
      // The press is at frame 0 and the release at lastEvent, so the frames do not go backwards,
      // which the script parser would refuse.
      s.events.push_back({0, InputEvent::MouseDown({1, 2})});
      s.events.push_back({GetParam().lastEvent, InputEvent::MouseUp({1, 2})});
    }
    auto file = dir.path() / "r.txt";
    ASSERT_TRUE(Files::WriteAtomic(file, s.ToText()));
    args.push_back("--replay");
    args.push_back(file.string());
  }
  auto r = ParseCommandLine(args);
  // The error must tell the user the way out, which is to give a frame count.
  if (GetParam().limit < 0) {
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("give --frames N"), std::string::npos) << r.error;
    return;
  }
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.config.FrameLimit(), GetParam().limit);
}

// Frames count from 0, so a last event at 70 needs 71 frames, and the tail comes on top. An empty
// replay counts as last frame -1, which leaves just the tail. An explicit --frames wins over the
// replay's length, whether shorter (5 against 70) or as the way to run a replay that is too long.
// The longest self-ending replay is inclusive: that frame passes and one more is an error. Without
// --headless the same long replay is accepted with limit 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineFrameLimit,
    ::testing::Values(
        LimitCase{{"--headless", "--frames", "10"}, -2, 10},
        LimitCase{{}, -2, 0},  // a window runs until it is closed
        // A replay's last event plays at the start of its frame; one second of frames follows.
        LimitCase{{"--headless"}, 70, 70 + 1 + AppConfig::kReplayTailFrames},
        LimitCase{{"--headless"}, -1, AppConfig::kReplayTailFrames},
        LimitCase{{"--headless", "--frames", "5"}, 70, 5},
        LimitCase{{"--headless"}, AppConfig::kLongestSelfEndingReplay, AppConfig::kLongestSelfEndingReplay + 1 + AppConfig::kReplayTailFrames},
        LimitCase{{"--headless"}, AppConfig::kLongestSelfEndingReplay + 1, -1},
        LimitCase{{"--headless"}, InputScript::kMaxFrame, -1},
        LimitCase{{"--headless", "--frames", "20"}, InputScript::kMaxFrame, 20},
        LimitCase{{}, InputScript::kMaxFrame, 0}));  // windowed: the player closes it

TEST(CommandLine, ArgcArgvFormSkipsTheProgramName) {
  // The count of 3 includes the program name. If it were not skipped, it would be refused as an
  // unexpected argument, like "stray" in the error table.
  const char* argv[] = {"ragdoll_playground", "--frames", "5"};
  auto r = ParseCommandLine(3, argv);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.config.frames, 5);
}

// ---- The recording format ---------------------------------------------------

TEST(InputScript, TextReadsBackToTheSameEvents) {
  InputScript s;
  s.screenSize = {1280, 592};
  // This seed does not fit in 32 bits, so storing or parsing it in a narrower type would fail the
  // comparison.
  s.seed = 123456789012345ull;
  // Values such as 0.1f and 1e-3f have no exact binary form, and the events are compared for
  // equality, so the text must carry enough digits to restore the same float. Two events share
  // frame 2 and two share frame 9; their order must survive as well.
  s.events = {{0, InputEvent::MouseMove({0.1f, 591})},      {2, InputEvent::MouseDown({640.5f, 296}, kMouseRight)},
              {2, InputEvent::MouseUp({640.5f, 296})},       {5, InputEvent::Wheel(-1.25f)},
              {9, InputEvent::FingerDown(3, {1e-3f, 7})},   {9, InputEvent::FingerMove(3, {2, 8})},
              {10, InputEvent::FingerUp(3, {2, 8})},         {11, InputEvent::FingerCancel(255, {1, 1})}};
  std::string err;
  auto back = InputScript::Parse(s.ToText(), &err);
  ASSERT_TRUE(back.has_value()) << err;
  EXPECT_EQ(back->events, s.events);
  EXPECT_EQ(back->screenSize, s.screenSize);
  EXPECT_EQ(back->seed, s.seed);
  EXPECT_EQ(back->LastFrame(), 11);
  EXPECT_FALSE(back->scene.has_value()) << "no scene line, no scene";
  // Scene 0 is a real scene, so it must be written out and not mistaken for "no scene".
  s.scene = 0;
  back = InputScript::Parse(s.ToText(), &err);
  ASSERT_TRUE(back.has_value()) << err;
  EXPECT_EQ(back->scene, 0);
}

TEST(InputScript, CommentsBlankLinesAndWindowsLineEndsAreFine) {
  // The carriage return must not become part of the last value or make the empty line look filled.
  // The text has no version line and the call passes no error string, so both can be left out.
  auto s = InputScript::Parse("# hello\r\n\r\n  4 wheel 1\r\n");
  ASSERT_TRUE(s.has_value());
  ASSERT_EQ(s->events.size(), 1u);
  EXPECT_EQ(s->events[0].frame, 4);
}

struct BadScript {
  const char* text;
  const char* message;
};
class InputScriptErrors : public ::testing::TestWithParam<BadScript> {};

// A failed parse returns nothing and puts the reason in err; no part of the script is handed back.
TEST_P(InputScriptErrors, BadLinesAreNamedByNumber) {
  std::string err;
  EXPECT_FALSE(InputScript::Parse(GetParam().text, &err).has_value());
  EXPECT_NE(err.find(GetParam().message), std::string::npos) << "got: " << err;
}

// The frame must not go backwards from one line to the next, though equal frames are fine. A
// mouse_down takes button, x and y, so "0 5" is one value short. The words nan and inf read as
// floats in the usual conversions, so positions need a check of their own to refuse them. The last
// case is not text at all and must still give an error that names its line.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptErrors,
    ::testing::Values(BadScript{"version 2\n", "line 1: version 2 is not supported"},
                      BadScript{"1 wheel 1\nx wheel 1\n", "line 2: \"x\" is not a frame number"},
                      BadScript{"-1 wheel 1\n", "is not a frame number"},
                      // A run counting up to this frame would never end, and frame sums near it overflow.
                      BadScript{"9223372036854775807 wheel 1\n", "line 1: frame 9223372036854775807 is past the last frame"},
                      BadScript{"5 wheel 1\n4 wheel 1\n", "line 2: frame 4 comes after frame 5"},
                      BadScript{"1\n", "an event kind must follow"}, BadScript{"1 mouse_down 0 5\n", "mouse_down takes 3 values"},
                      BadScript{"1 mouse_down 7 5 5\n", "mouse button 7 is outside 0..2"},
                      BadScript{"1 finger_down 999 5 5\n", "finger id 999 is outside"},
                      BadScript{"1 finger_move 0 nan 5\n", "is not a position"},
                      BadScript{"1 mouse_move 5 inf\n", "is not a position"}, BadScript{"1 wheel up\n", "\"up\" is not a number"},
                      BadScript{"screen 10\n", "expected \"screen WIDTH HEIGHT\""},
                      BadScript{"seed -4\n", "expected \"seed NUMBER\""},
                      BadScript{"scene -1\n", "expected \"scene BUILD_INDEX\""},
                      BadScript{"scene 0 1\n", "expected \"scene BUILD_INDEX\""},
                      BadScript{"\x01\x02garbage\xff\n", "line 1"}));

TEST(InputScript, RecorderWritesAFileTheParserReads) {
  ::test::TempDir dir;
  // The test does not create the "sub" folder, so Open has to make it before it can write the
  // file.
  auto path = dir.path() / "sub" / "rec.txt";
  InputRecorder rec;
  std::string err;
  ASSERT_TRUE(rec.Open(path, {800, 600}, 42, &err)) << err;
  rec.Write(0, InputEvent::MouseDown({1, 2}));
  rec.Write(3, InputEvent::FingerMove(1, {4.5f, 6}));
  // Written lines may still sit in a buffer; without the flush the load below could miss them.
  rec.Flush();
  // Readable while the run goes on, not only after it ends.
  auto mid = InputScript::Load(path, &err);
  ASSERT_TRUE(mid.has_value()) << err;
  EXPECT_EQ(mid->events.size(), 2u);
  rec.Close();
  auto done = InputScript::Load(path, &err);
  ASSERT_TRUE(done.has_value()) << err;
  EXPECT_EQ(done->seed, 42u);
  EXPECT_EQ(done->screenSize, glm::ivec2(800, 600));
  EXPECT_EQ(done->events[1], (ScriptedEvent{3, InputEvent::FingerMove(1, {4.5f, 6})}));
  EXPECT_FALSE(done->scene.has_value());
  // The same recorder opens the same path again after Close. The last argument is the starting
  // scene, which the first Open left out.
  ASSERT_TRUE(rec.Open(path, {800, 600}, 42, &err, 1)) << err;
  rec.Close();
  done = InputScript::Load(path, &err);
  ASSERT_TRUE(done.has_value()) << err;
  EXPECT_EQ(done->scene, 1) << "the scene the run started in";

  InputRecorder nowhere;
  EXPECT_FALSE(nowhere.Open(dir.path(), {1, 1}, 1, &err)) << "a folder is not a file";
  EXPECT_NE(err.find("cannot write"), std::string::npos);
}

// A message quotes a short prefix of a long token and says how long it was, never the whole.
TEST(InputScript, ALongTokenIsQuotedShortInTheError) {
  // Each long token is 1,048,576 characters. This one is all digits and gets an "x" at its end
  // below, so it looks like a number up to the last byte.
  const std::string big(1 << 20, '7');
  const std::string bigWord(1 << 20, 'q');
  // Each script puts the long token in another place: frame number, event kind, wheel value, mouse
  // button, position and finger coordinate. Each of these has its own message, and each must clip.
  const std::string scripts[] = {bigWord + " wheel 1\n", "1 " + bigWord + "\n", "1 wheel " + bigWord + "\n",
                                 "1 mouse_down " + bigWord + " 5 5\n", "1 mouse_move " + bigWord + " " + bigWord + "\n",
                                 "1 finger_down 0 5 " + big + "x\n"};
  for (const std::string& text : scripts) {
    std::string err;
    EXPECT_FALSE(InputScript::Parse(text, &err).has_value());
    // The failure output is cut to 300 characters too, so a broken clip does not flood the test
    // log with a megabyte.
    EXPECT_LT(err.size(), 300u) << err.substr(0, 300);
    EXPECT_NE(err.find("... ("), std::string::npos) << err.substr(0, 300);
    EXPECT_NE(err.find("bytes)"), std::string::npos) << err.substr(0, 300);
  }
}

TEST(CommandLine, ALongValueIsQuotedShortInTheError) {
  const std::string big(1 << 20, 'z');
  const Args cases[] = {{"--frames", big}, {"--seed", big}, {"--size", big}, {"--" + big}, {big}};
  for (const Args& args : cases) {
    auto r = ParseCommandLine(args);
    EXPECT_FALSE(r.ok());
    EXPECT_LT(r.error.size(), 300u) << r.error.substr(0, 300);
    // The reported size is that of the whole quoted argument. For the unknown option that includes
    // its two dashes, 1,048,578 bytes, and for the other cases 1,048,576.
    EXPECT_NE(r.error.find(std::to_string(big.size() + (args[0] == "--" + big ? 2 : 0)) + " bytes)"), std::string::npos)
        << r.error.substr(0, 300);
  }
}

TEST(TextClip, ShortTextStaysWholeAndLongTextIsCutOnACharacterBoundary) {
  EXPECT_EQ(ClipInput("short"), "short");
  // The limit is inclusive: text of exactly this length is returned without a cut or a size note.
  EXPECT_EQ(ClipInput(std::string(kQuotedInputChars, 'a')), std::string(kQuotedInputChars, 'a'));
  // "é" is two bytes; a cut that would split it falls before it.
  std::string text = std::string(kQuotedInputChars - 1, 'a') + "\xc3\xa9" + "tail";
  // The text is kQuotedInputChars + 5 bytes long: one less than the limit in plain letters, two
  // for the accented letter and four for "tail". The quote keeps the letters before the split, and
  // the note gives the full original size.
  EXPECT_EQ(ClipInput(text), std::string(kQuotedInputChars - 1, 'a') + "... (" + std::to_string(text.size()) + " bytes)");
}

}  // namespace
}  // namespace eng::test
