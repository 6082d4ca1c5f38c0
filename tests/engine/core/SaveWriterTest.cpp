// The save writer: order, newest state wins, failures, a kill, and what a world does with it.
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SaveWriter.h"
#include "engine/scene/World.h"
#include "tests/support/TempDir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Holds the writer at its first write until released, and records what it wrote in order.
class Gate {
 public:
  void Attach(SaveWriter& w) {
    w.SetBeforeWrite([this](const fs::path& p) {
      std::unique_lock lock(m_);
      order_.push_back(p.filename().string() + "=" + Files::Read(p).value_or("-"));
      entered_ = true;
      cv_.notify_all();
      cv_.wait(lock, [&] { return open_; });
    });
  }
  void WaitUntilHeld() {
    std::unique_lock lock(m_);
    cv_.wait(lock, [&] { return entered_; });
  }
  void Open() {
    std::lock_guard lock(m_);
    open_ = true;
    cv_.notify_all();
  }
  // "file=what was on disk just before that file was written", in write order.
  std::vector<std::string> Order() {
    std::lock_guard lock(m_);
    return order_;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool entered_ = false, open_ = false;
  std::vector<std::string> order_;
};

fs::path Blocker(const fs::path& file) {
  fs::path p = file;
  p += ".tmp-" + std::to_string(::getpid());
  return p;
}

class SaveWriterTest : public ::testing::Test {
 protected:
  std::string OnDisk(const char* name) const { return Files::Read(dir.path() / name).value_or("<none>"); }
  test::TempDir dir;
  fs::path a = dir.path() / "a.json";
  fs::path b = dir.path() / "b.json";
};

TEST_F(SaveWriterTest, NewestBytesOfTheLastQueuedFileWinAndTheOrderHolds) {
  Gate gate;
  SaveWriter w;
  gate.Attach(w);
  w.Submit(a, "a1");
  gate.WaitUntilHeld();  // a1 is being written: nothing may touch it
  w.Submit(a, "a2");
  w.Submit(a, "a3");     // replaces a2, which waits behind a1
  w.Submit(b, "b1");
  w.Submit(a, "a4");     // b1 stands between: a4 goes after it
  EXPECT_EQ(w.Pending(), 4u);
  gate.Open();
  w.Wait();
  EXPECT_EQ(w.Pending(), 0u);
  EXPECT_EQ(OnDisk("a.json"), "a4");
  EXPECT_EQ(OnDisk("b.json"), "b1");
  // Each write saw the disk as every earlier hand-over left it.
  EXPECT_EQ(gate.Order(), (std::vector<std::string>{"a.json=-", "a.json=a1", "b.json=-", "a.json=a3"}));
  EXPECT_EQ(w.WritesDone(), 4u);
  EXPECT_GE(w.BusySeconds(), 0.0);
}

TEST_F(SaveWriterTest, DoneIsToldOnThePollingThreadForEveryHandOver) {
  Gate gate;
  SaveWriter w;
  gate.Attach(w);
  std::vector<std::string> told;
  w.Submit(a, "1", [&](bool ok, const std::string&) { told.push_back(ok ? "a1 ok" : "a1 failed"); });
  gate.WaitUntilHeld();
  w.Submit(b, "2", [&](bool ok, const std::string&) { told.push_back(ok ? "b ok" : "b failed"); });
  w.Submit(b, "3", [&](bool ok, const std::string&) { told.push_back(ok ? "b newer ok" : "b newer failed"); });
  w.Poll();
  EXPECT_TRUE(told.empty());  // nothing finished yet, and never on the writer thread
  gate.Open();
  w.Wait();
  EXPECT_EQ(told, (std::vector<std::string>{"a1 ok", "b ok", "b newer ok"}));
}

TEST_F(SaveWriterTest, AFailedWriteHoldsBackWhatCameAfterItUntilItSucceeds) {
  SaveWriter w;
  fs::create_directories(Blocker(a) / "x");  // the write of a fails the way a full disk does
  std::vector<std::string> errors;
  w.Submit(a, "unlock", [&](bool ok, const std::string& e) {
    if (!ok) errors.push_back(e);
  });
  w.Submit(b, "balance");
  w.Wait();  // returns: the first write failed its try
  EXPECT_EQ(OnDisk("a.json"), "<none>");
  EXPECT_EQ(OnDisk("b.json"), "<none>") << "b was handed over after a: it must not reach the disk first";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("a.json"), std::string::npos);
  fs::remove_all(Blocker(a));
  w.Submit(b, "balance 2");  // b is last in the queue: it takes the newer bytes, a is still first
  w.Submit(a, "unlock 2");   // newer bytes for a go behind b, and the failed a is tried again at once
  w.Wait();
  EXPECT_EQ(OnDisk("a.json"), "unlock 2");
  EXPECT_EQ(OnDisk("b.json"), "balance 2");
  EXPECT_EQ(errors.size(), 1u) << "one failure is told once, not at every try";
}

TEST_F(SaveWriterTest, QuittingWithAWriteThatKeepsFailingWritesNothingAfterIt) {
  fs::create_directories(Blocker(a) / "x");
  std::vector<std::string> told;
  {
    SaveWriter w;
    w.Submit(a, "unlock", [&](bool ok, const std::string&) { told.push_back(ok ? "a ok" : "a failed"); });
    w.Submit(b, "balance", [&](bool ok, const std::string&) { told.push_back(ok ? "b ok" : "b failed"); });
  }
  EXPECT_EQ(OnDisk("b.json"), "<none>");
  EXPECT_EQ(told, (std::vector<std::string>{"a failed", "b failed"}));
}

TEST_F(SaveWriterTest, QuittingWritesEverythingHandedOver) {
  {
    SaveWriter w;
    for (int i = 0; i <= 50; ++i) {
      w.Submit(a, "a" + std::to_string(i));
      w.Submit(b, "b" + std::to_string(i));
    }
  }
  EXPECT_EQ(OnDisk("a.json"), "a50");
  EXPECT_EQ(OnDisk("b.json"), "b50");
  for (auto& e : fs::directory_iterator(dir.path())) EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos);
}

TEST_F(SaveWriterTest, AKilledWriterLeavesTheFilesAsTheWritesBeforeTheKillLeftThem) {
  SaveWriter w;
  w.KillAfterWrites(1);
  bool told = false;
  w.Submit(a, "first");
  w.Submit(b, "second", [&](bool, const std::string&) { told = true; });
  w.Wait();
  EXPECT_TRUE(w.Killed());
  w.Submit(a, "after the kill");
  w.Wait();
  EXPECT_EQ(OnDisk("a.json"), "first");
  EXPECT_EQ(OnDisk("b.json"), "<none>");
  EXPECT_FALSE(told);
  EXPECT_EQ(w.Pending(), 0u);
}

TEST_F(SaveWriterTest, LeftoversOfKilledRunsAreRemovedAndLiveOnesKept) {
  auto touch = [&](const std::string& name) { std::ofstream(dir.path() / name) << "x"; };
  touch("blocks.json.tmp-999999999");                          // no such process
  touch("prefs.json.tmp-" + std::to_string(::getpid()));       // this process, before it wrote anything
  touch("prefs.json.tmp-" + std::to_string(::getppid()));      // a process that still runs
  touch("notes.tmp-abc");                                      // not one of ours
  touch("blocks.json");
  EXPECT_EQ(Files::RemoveLeftovers(dir.path()), 2);
  EXPECT_FALSE(fs::exists(dir.path() / "blocks.json.tmp-999999999"));
  EXPECT_FALSE(fs::exists(dir.path() / ("prefs.json.tmp-" + std::to_string(::getpid()))));
  EXPECT_TRUE(fs::exists(dir.path() / ("prefs.json.tmp-" + std::to_string(::getppid()))));
  EXPECT_TRUE(fs::exists(dir.path() / "notes.tmp-abc"));
  EXPECT_TRUE(fs::exists(dir.path() / "blocks.json"));
  EXPECT_EQ(Files::RemoveLeftovers(dir.path() / "missing"), 0);
}

TEST_F(SaveWriterTest, AWorldStartsByRemovingLeftoversAndSaysSo) {
  std::ofstream(dir.path() / "blocks.json.tmp-999999998") << "half a file";
  LogCapture log;
  WorldConfig cfg;
  cfg.dataFolder = dir.path();
  World world(cfg);
  EXPECT_FALSE(fs::exists(dir.path() / "blocks.json.tmp-999999998"));
  EXPECT_TRUE(log.Contains("Removed 1 unfinished save file", LogLevel::Info));
}

TEST_F(SaveWriterTest, PreferencesChangedDuringPlayAreOnDiskWithinASecond) {
  WorldConfig cfg;
  cfg.dataFolder = dir.path();
  World world(cfg);
  auto onDisk = [&] {
    world.saves().Wait();
    return Preferences(dir.path() / "prefs.json").GetInt("wasTuto", -1);
  };
  world.Frame(1.f / 60.f);
  world.prefs().SetInt("wasTuto", 1);
  for (int i = 0; i < 20; ++i) world.Frame(1.f / 60.f);
  EXPECT_EQ(onDisk(), -1) << "a third of a second: still gathering changes";
  for (int i = 0; i < 40; ++i) world.Frame(1.f / 60.f);
  EXPECT_EQ(onDisk(), 1) << "a second after the change it is on disk, without a quit";
  EXPECT_FALSE(world.prefs().Dirty());
}

TEST_F(SaveWriterTest, FlushSavesPutsPendingPreferencesOnDiskAtOnce) {
  WorldConfig cfg;
  cfg.dataFolder = dir.path();
  World world(cfg);
  world.prefs().SetInt("firstPl", 1);
  world.FlushSaves();
  EXPECT_EQ(Preferences(dir.path() / "prefs.json").GetInt("firstPl"), 1);
}

}  // namespace
