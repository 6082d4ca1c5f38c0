// The fortune wheel as a player meets it on a first run, through the app and a replayed
// recording: open the Shop, spin the day's free spin, see the prize, close the reward panel, watch
// an advertisement for one more spin. The prize must be the sector the pointer shows; the reward
// panel and the wheel at rest are kept as screenshots in the build folder.
#include <fstream>
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/art/WheelArt.h"
#include "engine/core/Clock.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/catalogue/BlockHolder.h"
#include "game/crystals/CrystalCounter.h"
#include "game/wheel/FortuneWheel.h"
#include "game/wheel/WheelPrizes.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {

const std::filesystem::path kReplay = std::filesystem::path(RP_TEST_DATA_DIR) / "wheel_first_spin.replay";

// The sector whose face colour this is, or 0.
int SectorOfColour(Color32 c) {
  // Sectors are numbered from 1 to 8, which leaves 0 free to mean no match.
  for (int k = 1; k <= 8; ++k) {
    Color32 s = Color32::From(content::WheelSectorColour(k));
    // Each channel may be off by up to 6, so a face value of 200 accepts 194 to 206. The first
    // sector that fits is returned, so the face colours must lie further apart than this
    // tolerance.
    if (std::abs(int(c.r) - int(s.r)) <= 6 && std::abs(int(c.g) - int(s.g)) <= 6 && std::abs(int(c.b) - int(s.b)) <= 6) return k;
  }
  return 0;
}

// What the screen shows just inside the pointer's tip, dimmed or not.
Color32 UnderThePointer(World& world, Renderer& renderer) {
  auto* pointer = world.Find("Wheel Pointer")->GetComponent<RectTransform>();
  auto* picture = world.Find("Wheel Picture")->GetComponent<RectTransform>();
  glm::vec2 tip = pointer->LocalPointToScreenPoint({0.f, 0.f});
  glm::vec2 centre = picture->LocalPointToScreenPoint({0.f, 0.f});
  // Moves 8 percent of the way from the tip to the centre: with 200 pixels between them, the
  // sample lies 16 pixels in, on the wheel's face instead of on the pointer.
  glm::vec2 at = tip + (centre - tip) * 0.08f;
  return renderer.ReadPixel(int(at.x), int(at.y));
}

}  // namespace

// The loop reads the frame number before stepping. Checks above app.Step() see the state before
// that frame runs, and those below it see the result. What frame 420 finds is kept in sector and
// restAngle for the later comparisons.
TEST(WheelEndToEnd, AFirstRunSpinsTheFreeSpinWinsThePrizeUnderThePointerAndWatchesForAnother) {
  test::TempDir dir;
  LogCapture log;
  // The empty data folder makes this a first run, the complete mode lets the advertisement finish
  // without a player, and 500 frames reach past the last press at 471.
  auto parsed = ParseCommandLine(std::vector<std::string>{"--headless", "--replay", kReplay.string(), "--ads-mode", "complete",
                                                          "--frames", "500", "--data-dir", dir.path().string()});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  ASSERT_EQ(parsed.config.replay->scene, 0) << "recorded in the menu";
  // Taken before the app exists, so the date stored for the free spin cannot be earlier.
  const DateTime started = SystemClock().UtcNow();
  App app(parsed.config);
  ASSERT_TRUE(app.Init(RegisterGame));
  World& world = app.world();

  // Each recorded press lands on the control it was meant for.
  struct Press {
    const char* object;
    glm::vec2 at;
  };
  // Keyed by frame number, with the screen point of each press. If the layout moves a control away
  // from its point, the loop names that control instead of failing later on a missing prize.
  const std::map<long, Press> presses = {{31, {"Shop", {640, 213}}},
                                         {101, {"Spin Button", {920, 219}}},
                                         {441, {"Take Button", {920, 85}}},
                                         {471, {"Ad Spin Button", {920, 129}}}};
  const std::string rewardShot = "Wheel_reward_panel.png", restShot = "Wheel_at_rest.png";  // build folder artifacts
  game::FortuneWheel* wheel = nullptr;
  int sector = 0, shownAtRest = 0;
  float restAngle = -1.f;
  while (true) {
    long frame = world.time().frameCount;
    if (auto p = presses.find(frame); p != presses.end()) {
      GameObject* target = world.Find(p->second.object);
      ASSERT_NE(target, nullptr) << p->second.object << " at frame " << frame;
      EXPECT_TRUE(target->activeInHierarchy()) << p->second.object << " at frame " << frame;
      EXPECT_TRUE(target->GetComponent<RectTransform>()->ContainsScreenPoint(p->second.at)) << p->second.object << " at frame " << frame;
    }
    // Between the Shop press at 31 and the spin at 101, so the free spin has been granted but not
    // yet used.
    if (frame == 90) {
      auto wheels = world.FindObjectsOfType<game::FortuneWheel>();
      ASSERT_EQ(wheels.size(), 1u);
      wheel = wheels[0];
      EXPECT_EQ(wheel->_spinsCount, 1) << "the first opening's free spin";
      EXPECT_EQ(world.Find("Spins Count")->GetComponent<Text>()->text, "1");
      EXPECT_TRUE(wheel->_redPointGO->activeInHierarchy());
    }
    // The spin is taken from the stored count when the wheel starts, not when it stops, so the
    // count is already 0 here while the wheel still turns.
    if (frame == 200) {
      ASSERT_NE(wheel, nullptr);
      EXPECT_TRUE(wheel->isSpinning);
      EXPECT_EQ(world.prefs().GetInt("wheelSpinsCount"), 0);
      EXPECT_FALSE(wheel->_redPointGO->activeInHierarchy());
    }
    if (frame == 420) {
      ASSERT_NE(wheel, nullptr);
      EXPECT_FALSE(wheel->isSpinning) << "five seconds after the press";
      // The winning sector is worked out from the resting angle alone. The picture, the log line,
      // the pixel under the pointer and the reward are all compared with it.
      restAngle = wheel->WheelAngle();
      sector = wheel->DetermineWinningSector(restAngle);
    }
    if (!app.Step()) break;
    if (frame == 420) {
      EXPECT_TRUE(app.renderer().SaveScreenshot(rewardShot));
      EXPECT_TRUE(wheel->_panelReward->activeSelf());
      ASSERT_GE(wheel->_rewardImage.size(), 7u);
      // A negative picture index means the prize has no picture of its own, so it must not be used
      // as an index.
      if (auto prize = game::PrizeOfSector(sector); prize && prize->picture >= 0) {
        EXPECT_TRUE(wheel->_rewardImage[size_t(prize->picture)]->gameObject().activeSelf()) << "the prize's own picture";
      }
    }
    // The reward panel was closed by the press at 441 and the next press comes at 471, so the
    // resting wheel can be sampled here.
    if (frame == 460) {
      EXPECT_TRUE(app.renderer().SaveScreenshot(restShot));
      shownAtRest = SectorOfColour(UnderThePointer(world, app.renderer()));
      EXPECT_NEAR(wheel->WheelAngle(), restAngle, 1e-3f) << "the wheel stays where it stopped";
    }
  }
  // Stays 0 if the loop ended before frame 420, and the prize lookups below need a real sector.
  ASSERT_GE(sector, 1);
  EXPECT_EQ(shownAtRest, sector) << "the pointer shows the sector that was won";
  EXPECT_TRUE(log.Contains("Player WIN: " + std::to_string(sector)));
  std::optional<game::WheelPrize> prize = game::PrizeOfSector(sector);
  ASSERT_TRUE(prize.has_value());
  int crystals = game::CrystalCounter::Instance->CurrentCrystals();
  // A first run has no crystals, so the total is exactly the prize, or 0 when an item was won.
  EXPECT_EQ(crystals, prize->kind == game::WheelPrizeKind::Crystals ? prize->crystals : 0);
  if (prize->kind == game::WheelPrizeKind::Item) {
    auto record = game::BlockHolder::Instance->FirstRecord(prize->item);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(*record, (game::Block{prize->item, true, game::BlockWayToUnclock::rewardAds, 0, 0, 0}));
  }
  EXPECT_FALSE(wheel->_panelReward->activeSelf()) << "closed by its button";
  // One free spin, less the one used, plus one for the advertisement leaves 1.
  EXPECT_EQ(wheel->_spinsCount, 1) << "one more spin for the advertisement";
  EXPECT_EQ(world.Find("Spins Count")->GetComponent<Text>()->text, "1");
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().text);
  // The checks on wheel and the Instance objects come before this, while the world still exists;
  // the preferences file is read after it.
  ASSERT_TRUE(app.Shutdown());
  // The command line changed the static advertisement mode, so it is put back for the tests that
  // follow.
  game::AdsSdk::SetMode(game::AdsMode::Interactive);

  // What the next run reads.
  std::ifstream in(dir.path() / "prefs.json");
  ASSERT_TRUE(in);
  nlohmann::json prefs = nlohmann::json::parse(in);
  EXPECT_EQ(prefs["wheelSpinsCount"], 1);
  EXPECT_EQ(prefs["spinsCount"], 1);
  EXPECT_EQ(prefs["firstWheel"], 1);
  auto date = DateTime::Parse(prefs["lastFreeSpinDate"].get<std::string>());
  ASSERT_TRUE(date.has_value());
  EXPECT_GE(*date, started);
  if (prize->kind == game::WheelPrizeKind::Crystals) {
    EXPECT_EQ(prefs["currentCrystals"], prize->crystals);
  }
  EXPECT_TRUE(std::filesystem::exists(rewardShot));
  EXPECT_TRUE(std::filesystem::exists(restShot));
}
