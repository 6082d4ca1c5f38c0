/*
 * Checks how the advertisement settings are read from a file or a string, and what is left when
 * the input is bad. An unreadable text or a missing file gives usable built-in settings and a log
 * line, while one wrong value costs only that value. The log is captured in most tests because the
 * returned settings alone do not tell a fallback from a good read. The last test replaces the
 * settings in use, which are static, and has to put them back.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/ads/sdk/AdsConfig.h"
#include "game/ads/sdk/AdsSdk.h"
#include "tests/support/TempDir.h"

using namespace game;

namespace {

TEST(AdsConfig, ShippedFileLoadsCleanly) {
  // Must exist before the load, since it can count only what is logged during its lifetime.
  eng::LogCapture log;
  AdsConfig c = LoadAdsConfig(AdsSdk::DefaultConfigPath());
  EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0);
  ASSERT_FALSE(c.managers.empty());
  EXPECT_FALSE(c.managers[0].rewardedUnit.empty());
  EXPECT_FALSE(c.creatives.empty());
  EXPECT_GT(c.rewardedSeconds, c.interstitialSeconds);
}

TEST(AdsConfig, MissingFileWarnsAndUsesTheDefaults) {
  eng::LogCapture log;
  test::TempDir dir;
  AdsConfig c = LoadAdsConfig(dir.path() / "ads.json");
  EXPECT_TRUE(log.Contains("not found; the built-in settings are used", eng::LogLevel::Warning));
  // Compared with DefaultAdsConfig instead of literals, so the test holds when the defaults
  // change.
  EXPECT_EQ(c.managers.size(), DefaultAdsConfig().managers.size());
  EXPECT_EQ(c.rewardedSeconds, DefaultAdsConfig().rewardedSeconds);
}

struct BadCase {
  const char* text;
  const char* logLine;
  eng::LogLevel level;
};

class AdsConfigBad : public ::testing::TestWithParam<BadCase> {};

// Whatever the input, the caller may rely on a first manager with an id and on a rewarded time of
// at least 0.1 seconds.
TEST_P(AdsConfigBad, FallsBackWithAClearLine) {
  eng::LogCapture log;
  AdsConfig c = ParseAdsConfig(GetParam().text, "test.json");
  EXPECT_TRUE(log.Contains(GetParam().logLine, GetParam().level)) << GetParam().text;
  ASSERT_FALSE(c.managers.empty());
  EXPECT_FALSE(c.managers[0].id.empty());
  EXPECT_GE(c.rewardedSeconds, 0.1f);
}

// Text that does not parse is an error, and so is "[1, 2]", which is valid JSON but not an object.
// An object with missing or wrong entries is only a warning. The string "15" is refused like -3:
// text is not converted to a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsConfigBad,
    ::testing::Values(BadCase{"", "is unreadable", eng::LogLevel::Error},
                      BadCase{"{\"managers\": [", "is unreadable", eng::LogLevel::Error},
                      BadCase{"\x01\x02garbage", "is unreadable", eng::LogLevel::Error},
                      BadCase{"[1, 2]", "is unreadable", eng::LogLevel::Error},
                      BadCase{"{}", "names no manager", eng::LogLevel::Warning},
                      BadCase{R"({"managers": [{"banner": "x"}, 5]})", "without an \"id\"", eng::LogLevel::Warning},
                      BadCase{R"({"rewardedSeconds": -3})", "\"rewardedSeconds\" must be a number", eng::LogLevel::Warning},
                      BadCase{R"({"rewardedSeconds": "15"})", "\"rewardedSeconds\" must be a number", eng::LogLevel::Warning},
                      BadCase{R"({"managers": [{"id": "m", "rewarded": 7}]})", "\"rewarded\" is not text",
                              eng::LogLevel::Warning}));

// 1e9 is a number but out of range, so rewardedSeconds alone falls back while the values around it
// are kept.
TEST(AdsConfig, GoodValuesAreReadAndOneBadValueKeepsOnlyItsDefault) {
  eng::LogCapture log;
  AdsConfig c = ParseAdsConfig(
      R"({"managers": [{"id": "a", "banner": "b1", "interstitial": "i1", "rewarded": "r1", "appReturn": "o1"}, {"id": "b"}],
          "interstitialSeconds": 4, "rewardedSeconds": 1e9, "appReturnSeconds": 2.5,
          "creatives": [{"title": "T", "text": "X"}, {}]})",
      "test.json");
  ASSERT_EQ(c.managers.size(), 2u);
  EXPECT_EQ(c.managers[0].id, "a");
  EXPECT_EQ(c.managers[0].bannerUnit, "b1");
  EXPECT_EQ(c.managers[0].interstitialUnit, "i1");
  EXPECT_EQ(c.managers[0].rewardedUnit, "r1");
  EXPECT_EQ(c.managers[0].appReturnUnit, "o1");
  EXPECT_TRUE(c.managers[1].rewardedUnit.empty());
  EXPECT_EQ(c.interstitialSeconds, 4.f);
  EXPECT_EQ(c.rewardedSeconds, DefaultAdsConfig().rewardedSeconds);
  EXPECT_EQ(c.appReturnSeconds, 2.5f);
  // The empty creative is dropped without a log line, and so are the units manager "b" leaves out.
  // The single warning counted below thus belongs to 1e9.
  ASSERT_EQ(c.creatives.size(), 1u);
  EXPECT_EQ(c.creatives[0].title, "T");
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

TEST(AdsConfig, LoadConfigReplacesTheSettingsInUse) {
  test::TempDir dir;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadConfig opens it.
  std::ofstream(dir.path() / "ads.json") << R"({"managers": [{"id": "custom"}], "rewardedSeconds": 7})";
  AdsSdk::LoadConfig(dir.path() / "ads.json");
  EXPECT_EQ(AdsSdk::Config().managers[0].id, "custom");
  EXPECT_EQ(AdsSdk::Config().rewardedSeconds, 7.f);
  // Without this the "custom" manager would stay in use for later tests in the same process.
  AdsSdk::UseConfig(DefaultAdsConfig());
}

}  // namespace
