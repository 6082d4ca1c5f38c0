// Where guns meet explosives in the game scene: bullets lower an explosive's hit points and set it
// off once, whether they come one at a time, many in one step or as a minigun's stream, and never
// pass through it; the smoke and flash grenades, which take no damage, only stop the bullets.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueTable.h"
#include "content/explosives/ExplosiveTemplates.h"
#include "content/guns/GunRows.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/GameEntry.h"
#include "engine/scene/World.h"
#include "game/catalogue/BlocksNames.h"
#include "game/effects/VfxHolder.h"
#include "game/items/BulletCollisions.h"
#include "game/items/DamageTakable.h"
#include "game/items/GrenadeExplosion.h"
#include "game/items/GrenadeHp.h"
#include "game/effects/SmokeDrift.h"
#include "game/items/GrenadeSmoke.h"
#include "game/items/GrenedeConnection.h"
#include "game/items/GunConnection.h"
#include "game/items/GunNames.h"
#include "game/items/GunShoot.h"
#include "tests/support/TempDir.h"

using namespace eng;
using game::BlocksNames;

namespace {

struct Case {
  const char* name;
  BlocksNames item;
  // Tagged "DamageTakable": bullets lower its hit points and set it off.
  bool takesDamage;
  // Still on its fuse when shot: hanging where it appeared, a body physics does not move.
  bool hanging;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"FuelBarrel", BlocksNames::FuelBarrel, true, false},
    {"FragGrenade", BlocksNames::GRENADE, true, false},
    {"HangingBigBomb", BlocksNames::BombBig, true, true},
    {"SmokeGrenade", BlocksNames::SMOKEGRENADE, false, false},
    {"FlashGrenade", BlocksNames::STUNGRENADE, false, false},
};

class GunsOnExplosives : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    auto parsed = ParseCommandLine(std::vector<std::string>{"--headless", "--scene", "1", "--frames", "100000", "--data-dir",
                                                            dir.path().string(), "--size", "1280x720"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    app = std::make_unique<App>(parsed.config);
    ASSERT_TRUE(app->Init(RegisterGame));
    world = &app->world();
    Step();
    vfx = game::VfxHolder::Inctance.Get();
    ASSERT_NE(vfx, nullptr);
    ASSERT_TRUE(vfx->GetExplosion());
  }
  void TearDown() override {
    if (app) app->Shutdown();
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(app->Step());
      CheckNoBulletPassed();
    }
  }
  GameObject* Spawn(BlocksNames name, glm::vec2 at) {
    auto t = world->resources().LoadTemplate(std::string(content::FindCatalogueEntry(name)->templatePath));
    return t ? world->Instantiate(t, glm::vec3(at, 0.f)) : nullptr;
  }
  // The target out of the catalogue's template, lying (or hanging) still and frozen in place so
  // that every bullet that comes reaches it.
  GameObject* Target(glm::vec2 at) {
    GameObject* go = Spawn(GetParam().item, at);
    if (!go) return nullptr;
    Step(GetParam().hanging ? 2 : 60);
    if (!GetParam().hanging) go->GetComponent<game::GrenedeConnection>()->SetIsFreeze(true);
    Step();
    target = go;
    return go;
  }
  // A minigun frozen in the air to the target's left, its barrel level with the target's middle.
  game::GunConnection* Minigun(GameObject& at) {
    const content::GunRow* row = content::FindGunRow(BlocksNames::MINIGUN);
    const glm::vec2 middle(at.transform().position());
    GameObject* gun = Spawn(BlocksNames::MINIGUN, middle - glm::vec2(2.5f + row->muzzlePoint.x, row->muzzlePoint.y));
    if (!gun) return nullptr;
    auto* con = gun->GetComponent<game::GunConnection>();
    con->SetIsFreeze(true);
    Step();
    return con;
  }
  int LiveBullets() {
    int n = 0;
    for (game::BulletCollisions* b : world->FindObjectsOfType<game::BulletCollisions>())
      if (!b->gameObject().IsDestroying()) ++n;
    return n;
  }
  int Fireballs() {
    int n = 0;
    const std::string& name = vfx->GetExplosion()->name;
    for (GameObject* go : world->RootObjects()) n += go->name == name && !go->IsDestroying();
    return n;
  }
  // While the target is there, no bullet is ever found past its far side.
  void CheckNoBulletPassed() {
    GameObject* t = target.Get();
    if (!t || t->IsDestroying()) return;
    const float farSide = t->transform().position().x + 0.8f;
    for (game::BulletCollisions* b : world->FindObjectsOfType<game::BulletCollisions>())
      if (!b->gameObject().IsDestroying()) {
        EXPECT_LT(b->transform().position().x, farSide) << "a bullet passed through " << t->name;
      }
  }
  // The smoke is a child of its own (the item's other children are its fuse light and ring).
  bool Smoking(GameObject& go) { return go.GetComponentInChildren<game::SmokeDrift>() != nullptr; }
  bool FlashShown() { return vfx->_flashUI && vfx->_flashUI->activeSelf(); }

  test::TempDir dir;
  LogCapture log;
  std::unique_ptr<App> app;
  World* world = nullptr;
  game::VfxHolder* vfx = nullptr;
  Ref<GameObject> target;
};

}  // namespace

TEST_P(GunsOnExplosives, OneBulletLowersHitPointsAndABurstInOneStepSetsItOffOnce) {
  const Case& c = GetParam();
  const float damage = content::FindGunRow(BlocksNames::MINIGUN)->bulletDamage;
  GameObject* item = Target({0.f, c.hanging ? 2.f : 1.f});
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->CompareTag(game::kDamageTakableTag), c.takesDamage);
  game::GunConnection* gun = Minigun(*item);
  ASSERT_NE(gun, nullptr);
  Ref<GameObject> alive(item);
  const glm::vec2 itemAt(item->transform().position());

  // One bullet.
  gun->OneShotAfterAds();
  ASSERT_EQ(LiveBullets(), 1);
  Step(20);
  EXPECT_EQ(LiveBullets(), 0) << "the bullet stopped at its first touch";
  ASSERT_TRUE(alive);
  EXPECT_EQ(Fireballs(), 0);
  if (c.takesDamage) {
    auto* hp = item->GetComponent<game::GrenadeHp>();
    ASSERT_NE(hp, nullptr);
    EXPECT_FLOAT_EQ(hp->hp(), hp->_maxHp - damage) << "one bullet's damage off its hit points";
  } else {
    EXPECT_EQ(item->GetComponent<game::GrenadeHp>(), nullptr);
  }
  EXPECT_FALSE(Smoking(*item));
  EXPECT_FALSE(FlashShown());

  // Many bullets that all arrive in one step: twice what it has left.
  const int burst = c.takesDamage ? int(2.f * item->GetComponent<game::GrenadeHp>()->hp() / damage) + 1 : 12;
  auto* shoot = gun->gameObject().GetComponent<game::GunShoot>();
  for (int i = 0; i < burst; ++i) shoot->Shot();
  ASSERT_EQ(LiveBullets(), burst);
  Step(30);
  EXPECT_EQ(LiveBullets(), 0) << "every bullet of the burst stopped";
  if (c.takesDamage) {
    EXPECT_FALSE(alive) << "set off";
    EXPECT_EQ(Fireballs(), 1) << "once, however many bullets hit in the step";
  } else {
    ASSERT_TRUE(alive) << "a grenade that takes no damage stays";
    EXPECT_EQ(Fireballs(), 0);
    EXPECT_FALSE(Smoking(*item)) << "bullets do not set off its smoke";
    EXPECT_FALSE(FlashShown()) << "bullets do not set off its flash";
    EXPECT_NEAR(glm::distance(glm::vec2(item->transform().position()), itemAt), 0.f, 0.05f) << "frozen, it stays put";
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_P(GunsOnExplosives, AMinigunsStreamSetsItOffOnceAndTheBulletsAfterwardsFlyOnHarmlessly) {
  const Case& c = GetParam();
  GameObject* item = Target({0.f, c.hanging ? 2.f : 1.f});
  ASSERT_NE(item, nullptr);
  game::GunConnection* gun = Minigun(*item);
  ASSERT_NE(gun, nullptr);
  Ref<GameObject> alive(item);
  gun->ShootingAfterAds();
  ASSERT_TRUE(gun->IsShooting());
  // Two seconds of fire: forty bullets, a few times what any explosive takes.
  int fireballsSeen = 0, framesAlive = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    framesAlive += bool(alive);
    fireballsSeen = std::max(fireballsSeen, Fireballs());
  }
  gun->ShootingAfterAds();
  Step(120);
  if (c.takesDamage) {
    EXPECT_FALSE(alive);
    EXPECT_LT(framesAlive, 100) << "it went off while the stream ran";
    EXPECT_EQ(fireballsSeen, 1) << "once";
  } else {
    EXPECT_TRUE(alive);
    EXPECT_EQ(fireballsSeen, 0);
    EXPECT_FALSE(Smoking(*item));
    EXPECT_FALSE(FlashShown());
  }
  EXPECT_EQ(LiveBullets(), 0) << "two seconds after the fire stopped, no bullet is left";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The same, for the explosives that bullets set off.
class BulletsOnGoingExplosives : public GunsOnExplosives {};

TEST_P(BulletsOnGoingExplosives, BulletsArrivingInTheLaterStepsOfASlowFrameFindTheItemGoingAndChangeNothing) {
  const Case& c = GetParam();
  GameObject* item = Target({0.f, c.hanging ? 2.f : 1.f});
  ASSERT_NE(item, nullptr);
  Ref<GameObject> alive(item);
  auto* hp = item->GetComponent<game::GrenadeHp>();
  ASSERT_NE(hp, nullptr);
  // Rows of bullets a step's flight apart: in a frame long enough for several physics steps the
  // first row sets the item off and the later rows reach it after, while it is on its way out.
  TemplateRef bullet = world->resources().LoadTemplate(game::BulletTemplatePath(game::BuletName::MAGNUMAMMO357));
  ASSERT_TRUE(bullet);
  const float speed = 70.f, step = world->time().fixedDeltaTime;
  const glm::vec2 middle(item->transform().position());
  const int rows = 4, perRow = int(hp->hp() / 5.f) + 1;
  for (int r = 0; r < rows; ++r)
    for (int i = 0; i < perRow; ++i) {
      GameObject* b = world->Instantiate(bullet, glm::vec3(middle - glm::vec2(1.f + speed * step * float(r), 0.f), 0.f));
      b->GetComponent<game::BulletCollisions>()->Damage = 5.f;
      b->GetComponent<Rigidbody2D>()->SetVelocity({speed, 0.f});
    }
  world->Frame(step * float(rows + 2));
  EXPECT_FALSE(alive) << "set off and removed at the end of the frame";
  EXPECT_EQ(Fireballs(), 1) << "once";
  Step(30);
  EXPECT_EQ(Fireballs(), 1);
  EXPECT_EQ(LiveBullets(), 0) << "every bullet stopped or flew off the map and went";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Explosives, GunsOnExplosives, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Explosives, BulletsOnGoingExplosives, ::testing::Values(kCases[0], kCases[1], kCases[2]),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
