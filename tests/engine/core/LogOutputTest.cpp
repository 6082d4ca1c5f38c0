// Where log lines go: the terminal by level, the log file always, and the log file's cap.
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {

// Points the terminal at a temporary file for one test and puts everything back afterwards.
class TerminalProbe {
 public:
  // The file from tmpfile has no name to clean up and is removed when it is closed.
  TerminalProbe() : file_(std::tmpfile()) {
    Debug::SetTerminalStream(file_);
    Debug::SetStderr(true);
  }
  ~TerminalProbe() {
    Debug::SetStderr(false);
    // The log must let go of the stream before it is closed below, or a later line would be
    // written to a closed file.
    Debug::SetTerminalStream(nullptr);
    Debug::SetTerminalLevel(LogLevel::Info);
    std::fclose(file_);
  }
  std::string Text() {
    // A stream that was just written must be flushed or repositioned before it is read. Reading on
    // to the end leaves the position there, so later log lines are added after the earlier ones.
    std::fflush(file_);
    std::rewind(file_);
    std::string s;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, file_)) s.append(buf, n);
    return s;
  }

 private:
  std::FILE* file_;
};

struct TerminalCase {
  LogLevel lowest;
  std::vector<std::string> shown;
  // These are given without their level tag, so the message must be missing in any form.
  std::vector<std::string> hidden;
};

class LogTerminal : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(LogTerminal, ShowsItsLevelAndAboveWhileTheFileAndCapturesGetEveryLine) {
  test::TempDir dir;
  auto file = dir.path() / "log.txt";
  TerminalProbe terminal;
  LogCapture capture;
  Debug::SetTerminalLevel(GetParam().lowest);
  Debug::SetLogFile(file.string());
  Debug::Log("заморозка");
  Debug::LogWarning("no blocks file yet");
  Debug::LogError("cannot write");
  Debug::SetLogFile("");

  std::string shown = terminal.Text();
  for (const std::string& line : GetParam().shown) EXPECT_NE(shown.find(line), std::string::npos) << line << " in:\n" << shown;
  for (const std::string& line : GetParam().hidden) EXPECT_EQ(shown.find(line), std::string::npos) << line << " in:\n" << shown;
  // The file's text is the same in every case: the terminal level does not filter it.
  EXPECT_EQ(*Files::Read(file), "[info] заморозка\n[warning] no blocks file yet\n[error] cannot write\n");
  EXPECT_EQ(capture.Entries().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LogTerminal,
    ::testing::Values(
        TerminalCase{LogLevel::Info, {"[info] заморозка", "[warning] no blocks file yet", "[error] cannot write"}, {}},
        TerminalCase{LogLevel::Warning, {"[warning] no blocks file yet", "[error] cannot write"}, {"заморозка"}},
        TerminalCase{LogLevel::Error, {"[error] cannot write"}, {"заморозка", "no blocks file yet"}}));

// The numbers of the "line N" entries in a log text, in order.
std::vector<int> LineNumbers(const std::string& text) {
  std::vector<int> out;
  for (size_t at = text.find("line "); at != std::string::npos; at = text.find("line ", at + 1))
    out.push_back(std::stoi(text.substr(at + 5)));
  return out;
}

TEST(LogFile, GrowsUpToItsLimitThenKeepsOneOlderFileAndLosesNoRecentLine) {
  test::TempDir dir;
  auto file = dir.path() / "log.txt";
  constexpr size_t kLimit = 1000;
  Debug::SetLogFile(file.string(), kLimit);
  constexpr int kLines = 200;  // about 24 bytes each: several times the limit
  for (int i = 0; i < kLines; ++i) Debug::Log(LogText("line ", i, " of the run"));
  Debug::SetLogFile("");

  auto now = Files::Read(file);
  auto older = Files::Read(dir.path() / "log.txt.1");
  ASSERT_TRUE(now && older);
  EXPECT_LE(now->size(), kLimit);
  EXPECT_LE(older->size(), kLimit);
  // The switch comes before a line that would not fit. The longest line is 27 bytes with its tag
  // and newline, so the older file ends less than 30 bytes short of the limit.
  EXPECT_GT(older->size(), kLimit - 30) << "the older file was filled before the switch";
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "log.txt.2"));
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++files;
  EXPECT_EQ(files, 2);

  // The two files hold the most recent lines, in order, without a gap at the switch.
  std::vector<int> kept = LineNumbers(*older + *now);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.back(), kLines - 1);
  for (size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i], kept[i - 1] + 1) << "at " << i;
  EXPECT_EQ(LineNumbers(*now).front(), LineNumbers(*older).back() + 1);
}

TEST(LogFile, LinesFromSeveralThreadsAreEachWrittenWholeAcrossTheSwitch) {
  test::TempDir dir;
  auto file = dir.path() / "log.txt";
  // 1200 lines of 28 to 30 bytes make about 35,500 bytes: more than one file of 25,000 can hold
  // and less than two, so there is one switch and no line is lost.
  constexpr int kThreads = 4, kEach = 300;
  LogCapture capture;
  // Large enough that the two files hold every line, small enough to switch files under load.
  Debug::SetLogFile(file.string(), 25'000);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kEach; ++i) Debug::Log(LogText("thread ", t, " line ", i, " done"));
    });
  // Every thread must be done before the log leaves the file, or late lines would be missing from
  // the count.
  for (std::thread& th : threads) th.join();
  Debug::SetLogFile("");
  EXPECT_EQ(capture.Entries().size(), size_t(kThreads * kEach));
  std::string all = Files::Read(dir.path() / "log.txt.1").value_or("") + *Files::Read(file);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "log.txt.1")) << "the test must cross a switch of files";
  int whole = 0;
  for (size_t at = 0; at < all.size();) {
    size_t end = all.find('\n', at);
    // Every line, the last one too, must end in a newline.
    ASSERT_NE(end, std::string::npos);
    std::string line = all.substr(at, end - at);
    EXPECT_EQ(line.rfind("[info] thread ", 0), 0u) << line;
    // A line mixed with another thread's would fail at its start or its end, or change the count
    // of whole lines.
    EXPECT_EQ(line.substr(line.size() - 5), " done") << line;
    ++whole;
    at = end + 1;
  }
  EXPECT_EQ(whole, kThreads * kEach);
}

// A folder in the older file's place cannot be replaced: the full log starts afresh anyway, and
// the loss of its lines is said once, not at every switch.
TEST(LogFile, AnOldLogThatCannotBeKeptIsDroppedWithOneWarning) {
  test::TempDir dir;
  auto file = dir.path() / "log.txt";
  // The folder is not empty, so a rename cannot put the old log in its place.
  std::filesystem::create_directories(dir.path() / "log.txt.1" / "inside");
  LogCapture capture;
  Debug::SetLogFile(file.string(), 1000);
  // About 5,300 bytes against a limit of 1000, so the log fills several times and the warning has
  // several chances to repeat.
  for (int i = 0; i < 200; ++i) Debug::Log(LogText("line ", i, " of the run"));
  Debug::SetLogFile("");
  int told = 0;
  for (const LogEntry& e : capture.Entries())
    told += e.level == LogLevel::Warning && e.text.find("The old log could not be kept as") != std::string::npos;
  EXPECT_EQ(told, 1);
  std::string all = Files::Read(file).value_or("");
  EXPECT_LE(all.size(), 1000u);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "log.txt.1" / "inside")) << "the folder is left alone";
  EXPECT_EQ(LineNumbers(all).back(), 199) << "the newest lines are kept";
}

TEST(LogFile, AFileLeftFullByAnEarlierRunIsSetAsideAtOpen) {
  test::TempDir dir;
  auto file = dir.path() / "log.txt";
  // 1200 bytes is already over the limit of 1000 used below, so the file is moved aside before the
  // first new line is written.
  std::string earlier(1200, 'x');
  ASSERT_TRUE(Files::WriteAtomic(file, earlier));
  ASSERT_TRUE(Files::WriteAtomic(dir.path() / "log.txt.1", "the run before that"));
  Debug::SetLogFile(file.string(), 1000);
  Debug::LogWarning("this run");
  Debug::SetLogFile("");
  // The earlier run's file has replaced the one from the run before it; only one older file is
  // kept.
  EXPECT_EQ(*Files::Read(dir.path() / "log.txt.1"), earlier);
  EXPECT_EQ(*Files::Read(file), "[warning] this run\n");

  // Below the limit the file is appended to.
  Debug::SetLogFile(file.string(), 1000);
  Debug::LogWarning("next run");
  Debug::SetLogFile("");
  EXPECT_EQ(*Files::Read(file), "[warning] this run\n[warning] next run\n");
}

TEST(LogFile, ALogPathThatIsAFolderLeavesTheLogToTheTerminalAndCaptures) {
  test::TempDir dir;
  TerminalProbe terminal;
  Debug::SetLogFile(dir.path().string());
  // Made only after the failed open, so the message about that is looked for in the terminal text,
  // not here.
  LogCapture capture;
  Debug::LogWarning("still heard");
  Debug::SetLogFile("");
  EXPECT_TRUE(capture.Contains("still heard", LogLevel::Warning));
  std::string shown = terminal.Text();
  EXPECT_NE(shown.find("cannot open log file"), std::string::npos) << shown;
  EXPECT_NE(shown.find("[warning] still heard"), std::string::npos) << shown;
  // The folder named as the log is neither replaced nor moved aside.
  EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

}  // namespace
