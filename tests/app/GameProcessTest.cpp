// The game executable run as a player runs it: its own process, its exit status, what it prints
// on the terminal and what it leaves in the data folder.
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using eng::Files::Read;

const fs::path kGame = RP_GAME_BINARY;
const fs::path kDragReplay = fs::path(RP_TEST_DATA_DIR) / "drag_ragdoll_out.replay";

/// One run of the game with its terminal output caught in files.
class GameProcess {
 public:
  GameProcess(const fs::path& outputs, std::vector<std::string> args) : out_(outputs / "stdout.txt"), err_(outputs / "stderr.txt") {
    args.insert(args.begin(), kGame.string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, kGame.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~GameProcess() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool started() const { return pid_ > 0; }
  /// Waits for the end; the exit status, or -1 when the game was killed by a signal.
  int Wait() {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -2;
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Signal(int sig) { ::kill(pid_, sig); }
  std::string Stdout() const { return Read(out_).value_or(""); }
  std::string Stderr() const { return Read(err_).value_or(""); }

 private:
  fs::path out_, err_;
  pid_t pid_ = -1;
  bool exited_ = false;
};

/// Waits until the file holds the text; false after a minute (a hung game, not a slow one).
bool WaitForText(const fs::path& file, const std::string& text) {
  for (int i = 0; i < 6000; ++i) {
    if (Read(file).value_or("").find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

/// Every file of a folder with its bytes and change time.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Listing(const fs::path& folder) {
  std::map<std::string, std::pair<std::string, fs::file_time_type>> out;
  for (auto& e : fs::directory_iterator(folder)) out[e.path().filename().string()] = {Read(e.path()).value_or("?"), e.last_write_time()};
  return out;
}

int CountLines(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(GameProcess, ASecondCopyOnTheSameFolderSaysSoAndTouchesNothingWhileTheFirstPlaysOn) {
  test::TempDir dir;
  fs::path data = dir.path() / "data";
  fs::create_directories(dir.path() / "one");
  fs::create_directories(dir.path() / "two");
  // The first copy drags a ragdoll out (writing blocks.json) and then keeps running.
  GameProcess first(dir.path() / "one",
                    {"--headless", "--replay", kDragReplay.string(), "--frames", "100000000", "--data-dir", data.string()});
  ASSERT_TRUE(first.started());
  ASSERT_TRUE(WaitForText(data / "log.txt", "Replay: last recorded event played")) << first.Stderr();
  // Held still (and still holding the folder) so that any change must come from the second copy.
  first.Signal(SIGSTOP);
  auto before = Listing(data);
  ASSERT_TRUE(before.count("blocks.json"));

  GameProcess second(dir.path() / "two", {"--headless", "--frames", "5", "--data-dir", data.string()});
  ASSERT_TRUE(second.started());
  EXPECT_NE(second.Wait(), 0);
  std::string said = second.Stderr();
  EXPECT_EQ(CountLines(said, "\n"), 1) << said;
  EXPECT_NE(said.find("is in use by another copy of the game"), std::string::npos) << said;
  EXPECT_EQ(Listing(data), before) << "the second copy wrote nothing, not even its log";
  first.Signal(SIGCONT);

  // A terminate signal is a clean quit: the first copy saves and ends well.
  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0);
  std::string log = Read(data / "log.txt").value_or("");
  EXPECT_NE(log.find("Quit after"), std::string::npos) << log;
  EXPECT_NE(Read(data / "prefs.json").value_or("").find("wasTuto"), std::string::npos) << "the tutorial's end was saved";

  // Now the folder is free.
  GameProcess third(dir.path() / "two", {"--headless", "--frames", "2", "--data-dir", data.string()});
  EXPECT_EQ(third.Wait(), 0) << third.Stderr();
}

TEST(GameProcess, TheTerminalShowsWarningsAndErrorsUnlessVerboseWhileTheLogFileKeepsEveryLine) {
  test::TempDir dir;
  for (bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "--verbose" : "quiet");
    fs::path data = dir.path() / (verbose ? "loud" : "quiet");
    std::vector<std::string> args = {"--headless", "--replay", kDragReplay.string(), "--data-dir", data.string()};
    if (verbose) args.push_back("--verbose");
    GameProcess game(dir.path(), args);
    ASSERT_EQ(game.Wait(), 0) << game.Stderr();
    std::string shown = game.Stderr();
    std::string log = Read(data / "log.txt").value_or("");
    // Holding a ragdoll logs info lines: all of them in the file, none on a quiet terminal.
    int held = CountLines(log, "[info] заморозка");
    EXPECT_GE(held, 1);
    EXPECT_EQ(CountLines(shown, "[info] заморозка"), verbose ? held : 0);
    EXPECT_EQ(CountLines(shown, "[info]") > 0, verbose) << shown;
    EXPECT_EQ(CountLines(shown, "[warning]"), CountLines(log, "[warning]")) << shown;
    EXPECT_EQ(game.Stdout(), "");
  }
}

TEST(GameProcess, AHeadlessRunThatCannotKnowWhenToStopSaysWhatIsMissing) {
  test::TempDir dir;
  GameProcess game(dir.path(), {"--headless", "--data-dir", (dir.path() / "data").string()});
  EXPECT_EQ(game.Wait(), 2);
  EXPECT_NE(game.Stderr().find("--headless needs --frames N"), std::string::npos) << game.Stderr();
  EXPECT_NE(game.Stderr().find("--help"), std::string::npos) << game.Stderr();
  EXPECT_FALSE(fs::exists(dir.path() / "data")) << "nothing was started";
}

}  // namespace

namespace {

// Interrupt (Ctrl+C), terminate (the system's shutdown) and hang-up (the terminal closed) all end
// the game as a quit does: the preferences are written and the log says how the quit went.
TEST(GameProcess, EveryStopSignalIsACleanQuit) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    test::TempDir dir;
    fs::path data = dir.path() / "data";
    GameProcess game(dir.path(), {"--headless", "--replay", kDragReplay.string(), "--frames", "100000000", "--data-dir", data.string()});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(WaitForText(data / "log.txt", "Replay: last recorded event played")) << game.Stderr();
    game.Signal(sig);
    EXPECT_EQ(game.Wait(), 0) << game.Stderr();
    EXPECT_NE(Read(data / "log.txt").value_or("").find("Quit after"), std::string::npos);
    EXPECT_NE(Read(data / "prefs.json").value_or("").find("wasTuto"), std::string::npos);
  }
}

}  // namespace
