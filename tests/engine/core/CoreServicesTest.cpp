// Log formatting, the UTC clock, files and the preferences store.
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "tests/support/TempDir.h"

using namespace eng;

// The tests check small core services one at a time: number and log text, UTC date parsing, seeded
// random ranges, atomic file writes, the choice of data folder and the preferences store. Tests
// that touch the disk work in a temporary folder of their own, and those that expect a complaint
// hold a LogCapture open while the work is done. The preferences tests mostly write a file, open a
// store on it, let a flush or the store's destruction save it, then open a second store to see
// what reached the disk.
TEST(Log, FloatsUseTheShortestTextThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{-4.f, "-4"}, {0.1f, "0.1"}, {2.5f, "2.5"}, {1e-7f, "1e-07"}, {100.f, "100"}, {0.3f, "0.3"}};
  for (auto& c : cases) {
    EXPECT_EQ(FormatFloat(c.value), c.text);
    // Exact equality is meant here: the short text must give back the same float, not merely a
    // close one.
    EXPECT_EQ(std::stof(FormatFloat(c.value)), c.value);
  }
  EXPECT_EQ(LogText("hp: ", -4.f, " of ", 10), "hp: -4 of 10");
}

// Captures nest without taking lines from each other: the inner one gets only what is logged while
// it lives, and the outer one gets those lines too.
TEST(Log, CaptureSeesEveryLevelAndNests) {
  LogCapture outer;
  Debug::Log("first");
  {
    LogCapture inner;
    Debug::LogWarning("Не выбрано Оружие");
    Debug::LogError("broken");
    EXPECT_EQ(inner.Entries().size(), 2u);
    EXPECT_TRUE(inner.Contains("Не выбрано Оружие", LogLevel::Warning));
    EXPECT_FALSE(inner.Contains("first"));
  }
  EXPECT_EQ(outer.Count(LogLevel::Info), 1);
  EXPECT_EQ(outer.Count(LogLevel::Warning), 1);
  EXPECT_EQ(outer.Count(LogLevel::Error), 1);
  // The level is part of the match, so an error's text is not found when asked for as info.
  EXPECT_FALSE(outer.Contains("broken", LogLevel::Info));
}

TEST(Log, WritesToTheLogFile) {
  test::TempDir dir;
  auto file = dir.path() / "game.log";
  Debug::SetLogFile(file.string());
  Debug::LogWarning("to the file");
  // The log is pointed away from the file before it is read, and before the temporary folder goes.
  Debug::SetLogFile("");
  auto text = Files::Read(file);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("[warning] to the file"), std::string::npos);
}

TEST(Clock, DateTimeTextReadsBackToTheSameInstant) {
  // The instants are the epoch, one with 123 ms to keep, the leap day of a century year, and the
  // last millisecond of 2099.
  for (int64_t ms : {int64_t(0), int64_t(1766448000123), int64_t(951782400000) /* 2000-02-29 */, int64_t(4102444799999)}) {
    DateTime t{ms};
    auto back = DateTime::Parse(t.ToString());
    ASSERT_TRUE(back) << t.ToString();
    EXPECT_EQ(back->unixMs, ms) << t.ToString();
  }
  EXPECT_EQ(DateTime{951782400000}.ToString(), "2000-02-29 00:00:00.000");
  EXPECT_EQ(DateTime{951782400000}.Day(), 29);
}

TEST(Clock, ParseRejectsGarbage) {
  // In turn: no text, a word, month 13, a date with no time, text after the time, and a point with
  // no digits behind it.
  for (const char* bad : {"", "yesterday", "2026-13-01 00:00:00", "2026-01-01", "2026-01-01 10:00:00 extra", "2026-01-01 10:00:00."})
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
  EXPECT_TRUE(DateTime::Parse("2026-01-01T10:00:00Z"));
  // Days a month does not have and negative fields would otherwise roll over into another instant.
  for (const char* bad : {"2026-02-29 00:00:00", "2026-04-31 00:00:00", "2026-01-00 00:00:00", "2026-01-01 -1:00:00",
                          "2026-01-01 10:-5:00", "2026-01-01 10:00:-1"})
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
  // A real leap day must still pass, so the day check has to know the year: 29 February is good in
  // 2024 and bad in 2026.
  EXPECT_TRUE(DateTime::Parse("2024-02-29 23:59:59"));
}

TEST(Clock, DayNumberChangesAtUtcMidnight) {
  auto a = DateTime::Parse("2026-12-23 23:59:59.999");
  auto b = DateTime::Parse("2026-12-24 00:00:00");
  ASSERT_TRUE(a && b);
  // The two instants are 1 ms apart yet differ by a whole day number, so the number counts
  // calendar days in UTC, not spans of 24 hours.
  EXPECT_EQ(b->DayNumber() - a->DayNumber(), 1);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  Random a(7), b(7);
  for (int i = 0; i < 100; ++i) {
    float x = a.Range(-2.f, 3.f);
    EXPECT_EQ(x, b.Range(-2.f, 3.f));
    EXPECT_GE(x, -2.f);
    EXPECT_LE(x, 3.f);
    int n = a.Range(0, 5);
    // The result is dropped, but the call keeps b in step with a; without it the next float
    // comparison would be between different places in the sequence.
    b.Range(0, 5);
    EXPECT_GE(n, 0);
    // The int range leaves out its upper end, so this gives 0 to 4, while the float check above
    // lets the upper end through.
    EXPECT_LT(n, 5);
  }
  // An empty range gives its lower bound.
  EXPECT_EQ(a.Range(3, 3), 3);
}

TEST(Files, WriteAtomicReplacesWholeAndLeavesNoTemporaryFile) {
  test::TempDir dir;
  // The folder "sub" does not exist yet, so the first write has to create it.
  auto f = dir.path() / "sub" / "blocks.json";
  ASSERT_TRUE(Files::WriteAtomic(f, "old"));
  ASSERT_TRUE(Files::WriteAtomic(f, "new contents"));
  EXPECT_EQ(*Files::Read(f), "new contents");
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(f.parent_path())) (void)e, ++entries;
  // Only blocks.json may be left; a leftover temporary file would make this 2.
  EXPECT_EQ(entries, 1);
}

TEST(Files, FailedWriteKeepsTheOldFileAndSaysSo) {
  test::TempDir dir;
  auto f = dir.path() / "prefs.json";
  ASSERT_TRUE(Files::WriteAtomic(f, "keep me"));
  // A folder where the temporary file must go makes the write fail, even for root.
  std::filesystem::path blocker = f;
  // This must be the very name WriteAtomic uses for its temporary file, the target plus ".tmp-"
  // and the process id. If that naming changes, the blocker no longer blocks and the write
  // succeeds.
  blocker += ".tmp-" + std::to_string(::getpid());
  std::filesystem::create_directories(blocker / "x");
  LogCapture log;
  EXPECT_FALSE(Files::WriteAtomic(f, "lost"));
  EXPECT_EQ(*Files::Read(f), "keep me");
  // Counted before the next failing write, so it covers exactly one failure.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // The parent here is a plain file, so no folder can be made to hold the new one.
  EXPECT_FALSE(Files::WriteAtomic(f / "under-a-file.json", "x"));
}

// KeepAside moves the file away rather than copying it, so the original name is free for the
// second write, and each kept copy gets a name of its own.
TEST(Files, KeepAsideNeverOverwritesAnEarlierCopy) {
  test::TempDir dir;
  auto f = dir.path() / "blocks.json";
  Files::WriteAtomic(f, "one");
  auto a = Files::KeepAside(f);
  Files::WriteAtomic(f, "two");
  auto b = Files::KeepAside(f);
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  EXPECT_EQ(*Files::Read(*a), "one");
  EXPECT_EQ(*Files::Read(*b), "two");
  EXPECT_FALSE(std::filesystem::exists(f));
  // With the file already moved there is nothing to keep, and the result is empty.
  EXPECT_FALSE(Files::KeepAside(f));
}

TEST(DataFolder, ExplicitThenEnvironmentThenUserDataHome) {
  setenv("RAGDOLL_DATA_DIR", "/tmp/from-env", 1);
  // The environment variable is still set here, which shows that the explicit path wins over it.
  EXPECT_EQ(DataFolder::Resolve("/tmp/explicit"), "/tmp/explicit");
  EXPECT_EQ(DataFolder::Resolve(), "/tmp/from-env");
  unsetenv("RAGDOLL_DATA_DIR");
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  // The variable must be unset first, as it ranks above XDG_DATA_HOME. The game's own folder name
  // is added under the XDG folder, while the two earlier choices are used just as given.
  EXPECT_EQ(DataFolder::Resolve(), "/tmp/xdg/ragdoll-playground");
  // The environment belongs to the whole process, so it is cleared for the tests that run later.
  unsetenv("XDG_DATA_HOME");
}

class PreferencesTest : public ::testing::Test {
 protected:
  // Declared before file, whose initializer calls dir.path(); members are built in the order they
  // are declared.
  test::TempDir dir;
  std::filesystem::path file = dir.path() / "prefs.json";
};

TEST_F(PreferencesTest, DefaultsHasKeyAndDelete) {
  Preferences p(file);
  EXPECT_EQ(p.GetInt("ZoomCameraSet", 1), 1);
  EXPECT_EQ(p.GetString("lastLang", "none"), "none");
  EXPECT_FALSE(p.HasKey("map8"));
  p.SetInt("map8", 0);
  // A stored 0 still counts as a present key.
  EXPECT_TRUE(p.HasKey("map8"));
  EXPECT_EQ(p.GetString("map8", "x"), "x");  // wrong type reads as the default
  p.DeleteKey("map8");
  EXPECT_FALSE(p.HasKey("map8"));
  p.SetString("lastLang", "ru");
  p.DeleteAll();
  EXPECT_FALSE(p.HasKey("lastLang"));
}

TEST_F(PreferencesTest, WritesReachDiskOnlyOnFlush) {
  Preferences p(file);
  p.SetInt("currentCrystals", 250);
  p.SetString("lastFreeSpinDate", "2026-12-23 04:00:00.000");
  // The setters change only the store in memory; the file does not exist until Flush.
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_TRUE(p.Flush());
  // A second store reads the disk while p is still alive, so the values cannot have come from p's
  // destructor.
  Preferences again(file);
  EXPECT_EQ(again.GetInt("currentCrystals"), 250);
  EXPECT_EQ(again.GetString("lastFreeSpinDate"), "2026-12-23 04:00:00.000");
}

TEST_F(PreferencesTest, DestructionFlushesPendingWrites) {
  {
    Preferences p(file);
    p.SetInt("wasTuto", 1);
  }
  EXPECT_EQ(Preferences(file).GetInt("wasTuto"), 1);
}

TEST_F(PreferencesTest, UnreadableFileStartsFromDefaultsAndIsKeptAside) {
  // An empty file counts as damaged, unlike a missing one. The others are a cut-off object, stray
  // bytes, valid JSON that is not an object, brackets nested 200000 deep, and a file one byte over
  // the size limit.
  const std::string bad[] = {"", "{\"currentCrystals\": 12", "\x01\x02garbage\xff", "[1,2,3]", "\"just text\"",
                             std::string(200000, '[') + std::string(200000, ']'),
                             std::string(Files::kMaxPlayerFileBytes + 1, ' ')};
  for (const std::string& bytes : bad) {
    // Each case needs an empty folder: a copy kept from the case before would also match the name
    // searched for below.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    { std::ofstream(file, std::ios::binary) << bytes; }
    LogCapture log;
    {
      Preferences p(file);
      EXPECT_EQ(p.GetInt("currentCrystals", 0), 0) << bytes.substr(0, 40);
      EXPECT_TRUE(log.Contains("unreadable", LogLevel::Error)) << bytes.substr(0, 40);
      // This is written when p is destroyed at the end of the block, and it must not replace the
      // damaged bytes before they are put aside.
      p.SetInt("currentCrystals", 5);
    }
    // The damaged bytes survive beside the new file.
    bool kept = false;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().find("prefs.json.broken-") == 0) kept = *Files::Read(e.path()) == bytes;
    EXPECT_TRUE(kept) << bytes.substr(0, 40);
    EXPECT_EQ(Preferences(file).GetInt("currentCrystals"), 5);
  }
}

TEST_F(PreferencesTest, MissingFileIsAQuietFirstRun) {
  LogCapture log;
  Preferences p(file);
  EXPECT_EQ(log.Entries().size(), 0u);
  EXPECT_EQ(p.GetInt("LaunchCount"), 0);
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsKeptAsideNotOverwritten) {
  // A folder where the file should be cannot be read as a file, even by root.
  std::filesystem::create_directories(file / "inside");
  LogCapture log;
  {
    Preferences p(file);
    EXPECT_TRUE(log.Contains("cannot be read", LogLevel::Error));
    p.SetInt("currentCrystals", 3);
  }
  bool kept = false;
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().find("prefs.json.broken-") == 0) kept = std::filesystem::exists(e.path() / "inside");
  // The folder was moved aside whole, with its contents, which freed the name for the new file.
  EXPECT_TRUE(kept);
  EXPECT_EQ(Preferences(file).GetInt("currentCrystals"), 3);
}

// One bad value drops only its key: the other keys are kept, the file is copied aside as it was,
// and the next flush writes it again without the bad key.
struct PrefsMendCase {
  const char* what;
  std::string bad;  // a "key": value pair beside the good keys
  // Must be the same name as in the pair above, since the test looks for it in the store and in
  // the warning.
  const char* key;
};

// The fixture is already a Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class PreferencesMend : public PreferencesTest, public ::testing::WithParamInterface<PrefsMendCase> {};

TEST_P(PreferencesMend, KeepsTheGoodKeysAndDropsTheBadOne) {
  const PrefsMendCase& c = GetParam();
  const std::string bytes = "{\"currentCrystals\": 120, " + c.bad + ", \"lastLang\": \"ru\"}";
  { std::ofstream(file, std::ios::binary) << bytes; }
  LogCapture log;
  {
    Preferences p(file);
    EXPECT_EQ(p.GetInt("currentCrystals"), 120) << c.what;
    EXPECT_EQ(p.GetString("lastLang"), "ru") << c.what;
    EXPECT_FALSE(p.HasKey(c.key)) << c.what;
    EXPECT_TRUE(log.Contains(std::string("dropped \"") + c.key + "\"", LogLevel::Warning)) << c.what;
    // Dropping a key is only a warning; an error is kept for a file that is unreadable as a whole.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.what;
    // No setter was called: loading alone leaves the store dirty, so its destructor writes the
    // mended file that is parsed below.
    EXPECT_TRUE(p.Dirty()) << "the mended store is written again soon";
  }
  EXPECT_EQ(Files::Read(dir.path() / "prefs.json.broken-1").value_or(""), bytes) << c.what;
  auto parsed = Preferences::Parse(Files::Read(file).value_or(""));
  ASSERT_TRUE(parsed.ok);
  EXPECT_TRUE(parsed.dropped.empty()) << c.what;
  // The two good keys, currentCrystals and lastLang.
  EXPECT_EQ(parsed.values.size(), 2u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesMend,
                         ::testing::Values(PrefsMendCase{"a list", "\"wasTuto\": [1]", "wasTuto"},
                                           PrefsMendCase{"a fraction", "\"ZoomCameraSet\": 1.5", "ZoomCameraSet"},
                                           PrefsMendCase{"past int", "\"firstPl\": 99999999999", "firstPl"},
                                           PrefsMendCase{"below int", "\"firstCar\": -99999999999", "firstCar"},
                                           PrefsMendCase{"null", "\"map8\": null", "map8"},
                                           PrefsMendCase{"true", "\"firstVote\": true", "firstVote"},
                                           // One bad byte or one number past a double's range: only its key goes.
                                           PrefsMendCase{"a text that is not UTF-8", "\"lastFreeSpinDate\": \"2026-01-0\xff\"", "lastFreeSpinDate"},
                                           PrefsMendCase{"a lone continuation byte", "\"lastLang2\": \"\x80\"", "lastLang2"},
                                           PrefsMendCase{"past a double", "\"wheelSpinsCount\": 1e400", "wheelSpinsCount"},
                                           PrefsMendCase{"below a double", "\"spinsCount\": -1e400", "spinsCount"},
                                           PrefsMendCase{"a bad byte in a number", "\"LaunchCount\": 1\xff" "2", "LaunchCount"},
                                           PrefsMendCase{"a raw control character", "\"map9\": \"a\x01b\"", "map9"},
                                           PrefsMendCase{"a bad escape", "\"map10\": \"\\q\"", "map10"},
                                           PrefsMendCase{"a word cut short", "\"firstWheel\": tru", "firstWheel"}));

TEST_F(PreferencesTest, AKeyThatIsNotUtf8IsDroppedAndNamedReadably) {
  { std::ofstream(file, std::ios::binary) << "{\"currentCrystals\": 7, \"map\xff" "8\": 0, \"map9\": 0}"; }
  LogCapture log;
  Preferences p(file);
  EXPECT_EQ(p.GetInt("currentCrystals"), 7);
  EXPECT_TRUE(p.HasKey("map9"));
  // The bad byte is shown as U+FFFD, whose UTF-8 bytes are EF BF BD. The literal is split before
  // the 8 because a hex escape would otherwise take it as another digit.
  EXPECT_TRUE(log.Contains("dropped \"map\xEF\xBF\xBD" "8\" (damaged", LogLevel::Warning));
  // The copy has all 45 bytes of the original, the bad one included.
  EXPECT_EQ(Files::Read(dir.path() / "prefs.json.broken-1").value_or("").size(), 45u);
}

TEST_F(PreferencesTest, ALongBadKeyIsQuotedShort) {
  const std::string key(100000, 'k');
  { std::ofstream(file, std::ios::binary) << "{\"" << key << "\": [], \"a\": 1}"; }
  LogCapture log;
  Preferences p(file);
  ASSERT_EQ(log.Entries().size(), 1u);
  // The warning quotes only part of the key and gives its full length instead, so one damaged key
  // cannot flood the log.
  EXPECT_LT(log.Entries()[0].text.size(), 400u);
  EXPECT_TRUE(log.Contains("(100000 bytes)", LogLevel::Warning));
  EXPECT_EQ(p.GetInt("a"), 1);
}

TEST_F(PreferencesTest, FlushIfDueWritesOnceChangesHaveWaitedTheDelay) {
  Preferences p(file);
  p.FlushIfDue(10.0);  // nothing pending: nothing written
  EXPECT_FALSE(std::filesystem::exists(file));
  p.SetInt("wasTuto", 1);
  // The delay runs from the first call that finds a change pending, here 20.0, and not from
  // SetInt, which is given no time. The earlier call at 10.0 had nothing pending and started no
  // wait.
  p.FlushIfDue(20.0);  // first seen pending now
  p.FlushIfDue(20.0 + Preferences::kFlushDelaySeconds * 0.9);
  EXPECT_FALSE(std::filesystem::exists(file));
  // Exactly the full delay is enough; the call at nine tenths of it wrote nothing.
  p.FlushIfDue(20.0 + Preferences::kFlushDelaySeconds);
  EXPECT_EQ(Preferences(file).GetInt("wasTuto"), 1);
  EXPECT_FALSE(p.Dirty());
}
