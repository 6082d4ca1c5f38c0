// Blasts in the game scene as a player meets them: the fuse shows on every explosive from the
// press on "use" until its blast; a blast pushes the block, the gun and the car beside it and
// shakes and sounds however it was set off (the panel, bullets, another blast); glass breaks under
// a hard blast or hit, not under a gentle touch, and its pieces go; the fuel barrel knocks down a
// tower of glass and stone, as the game's offer promises.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueTable.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalogue/BlocksNames.h"
#include "game/items/DamageTakable.h"
#include "game/items/ExploseTime.h"
#include "game/items/FadeAway.h"
#include "game/items/FuseLight.h"
#include "game/items/GlassBreak.h"
#include "game/items/GrenadeHp.h"
#include "game/items/GrenedeConnection.h"
#include "game/items/GrenedeController.h"
#include "game/items/GunConnection.h"
#include "game/items/GunShoot.h"
#include "tests/game/ItemSceneFixture.h"

using namespace eng;
using game::BlocksNames;

namespace {

// Ways of setting an explosive off.
enum class SetOff { Panel, Bullets, Blast };

template <class Base>
class BlastFixture : public test::SceneFixture<Base> {
 protected:
  using F = test::SceneFixture<Base>;
  using F::world;
  using F::Step;
  using F::StepSeconds;

  // Dropped just above the ground and left to settle.
  GameObject* Lay(BlocksNames name, glm::vec2 at, int frames = 60) {
    GameObject* go = F::Place(name, at);
    if (go) Step(frames);
    return go;
  }
  game::GrenedeController& panel() { return *world->template FindObjectOfType<game::GrenedeController>(); }
  // Presses the item, then "use" on its panel.
  void PressUse(GameObject& item) {
    F::Tap(F::ScreenOf(glm::vec2(item.transform().position())));
    ASSERT_EQ(panel()._grenadeConnection.Get(), item.template GetComponent<game::GrenedeConnection>()) << "the press selects it";
    F::Tap(F::Centre(panel()._useBtn->gameObject()));
  }
  // A minigun frozen up in the air over the target, its muzzle pointing down at it from `above`.
  GameObject* GunOver(GameObject& target, float above) {
    const glm::vec2 at(target.transform().position());
    GameObject* gun = F::Place(BlocksNames::MINIGUN, at + glm::vec2(0.f, above + 1.f));
    if (!gun) return nullptr;
    auto* con = gun->template GetComponent<game::GunConnection>();
    con->SetIsFreeze(true);
    con->Rotate(-90);  // the muzzle ends up below: turned a quarter clockwise, it fires down
    Step();
    auto* shoot = gun->template GetComponent<game::GunShoot>();
    const glm::vec2 muzzle(shoot->_booletSpawnPoint->transform().position());
    gun->transform().SetPosition(gun->transform().position() + glm::vec3(at + glm::vec2(0.f, above) - muzzle, 0.f));
    Step();
    return gun;
  }
  // Fires at the target until it is gone (at most `shots` bullets, one every few frames).
  void ShootUntilGone(GameObject& gun, Ref<GameObject> target, int shots = 40) {
    auto* shoot = gun.GetComponent<game::GunShoot>();
    for (int i = 0; i < shots && target.Get() && !target->IsDestroying(); ++i) {
      shoot->Shot();
      Step(4);
    }
  }
  int Plays(const char* clip) {
    int n = 0;
    for (const AudioPlay& p : world->template GetSystem<AudioSystem>()->Plays()) n += p.clip == clip;
    return n;
  }
  int Pieces() {
    int n = 0;
    for (Component* c : world->template Listed<game::GlassPiece>()) n += !c->gameObject().IsDestroying();
    return n;
  }
};

struct Where {
  glm::vec2 at;
  float angle;
};
Where WhereIs(GameObject& go) { return {glm::vec2(go.transform().position()), EulerFromQuat(go.transform().rotation()).z}; }
float Apart(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.f);
  return d > 180.f ? 360.f - d : d;
}
// Shifted or turned by more than settling would.
bool Moved(GameObject& go, Where was) {
  const Where now = WhereIs(go);
  return glm::distance(now.at, was.at) > 0.15f || Apart(now.angle, was.angle) > 5.f;
}

// ---- The fuse shows from the press until the blast -----------------------------------------------

struct FuseCase {
  const char* name;
  BlocksNames item;
};
void PrintTo(const FuseCase& c, std::ostream* os) { *os << c.name; }
const FuseCase kFuseCases[] = {{"FragGrenade", BlocksNames::GRENADE},
                               {"SmokeGrenade", BlocksNames::SMOKEGRENADE},
                               {"FlashGrenade", BlocksNames::STUNGRENADE},
                               {"BigBomb", BlocksNames::BombBig},
                               {"FuelBarrel", BlocksNames::FuelBarrel}};

class FuseShows : public BlastFixture<::testing::TestWithParam<FuseCase>> {};

TEST_P(FuseShows, FromThePressOnUseUntilTheBlastBlinkingTickingAndShrinking) {
  const FuseCase& c = GetParam();
  const bool timed = c.item == BlocksNames::BombBig;
  GameObject* item = Lay(c.item, {0.f, 1.2f}, timed ? 2 : 60);
  ASSERT_NE(item, nullptr);
  auto* fuse = item->GetComponent<game::FuseLight>();
  ASSERT_NE(fuse, nullptr);
  ASSERT_TRUE(fuse->light && fuse->ring);
  EXPECT_EQ(fuse->IsLit(), timed) << "out until set off; the bomb's own fuse burns from the start";
  EXPECT_EQ(fuse->light->gameObject().activeInHierarchy(), timed);
  auto* con = item->GetComponent<game::GrenedeConnection>();
  const int ticksBefore = Plays("fuse_tick");

  PressUse(*item);
  ASSERT_TRUE(fuse->IsLit()) << "lit at the press";
  EXPECT_NEAR(fuse->SecondsLeft(), game::GrenedeController::kUseDelay, 0.05f) << "burning down to the panel's delay";
  // Every frame until the blast: the light and the ring are shown, the ring only shrinks, the
  // light blinks on and off.
  float ring = 1e9f;
  int frames = 0, onFrames = 0;
  bool shrank = false;
  while (!con->HasDetonated() && frames < 200) {
    ASSERT_TRUE(fuse->IsLit()) << "frame " << frames;
    EXPECT_TRUE(fuse->light->gameObject().activeInHierarchy());
    EXPECT_TRUE(fuse->ring->gameObject().activeInHierarchy());
    const float s = fuse->ring->transform().localScale().x;
    EXPECT_LE(s, ring + 1e-5f) << "the ring never grows back";
    shrank |= s < ring - 1e-4f && ring < 1e8f;
    ring = s;
    onFrames += fuse->LightOn();
    if (frames == 50) Shot(std::string("Fuse_") + c.name + ".png");
    Step();
    ++frames;
  }
  EXPECT_TRUE(con->HasDetonated());
  EXPECT_NEAR(float(frames) / 60.f, game::GrenedeController::kUseDelay, 0.1f);
  EXPECT_TRUE(shrank);
  EXPECT_GT(onFrames, 0);
  EXPECT_LT(onFrames, frames) << "it blinks";
  EXPECT_GE(fuse->Ticks(), 4) << "a few blinks in a second and a half";
  EXPECT_GE(Plays("fuse_tick") - ticksBefore, 4) << "each one ticks";
  EXPECT_EQ(Plays("explosion"), 1);
  Step();
  if (GameObject* left = fuse->gameObject().IsDestroying() ? nullptr : item) {
    EXPECT_FALSE(fuse->IsLit()) << "a smoke grenade smokes with its fuse out";
    EXPECT_FALSE(left->GetComponent<game::FuseLight>()->light->gameObject().activeInHierarchy());
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Explosives, FuseShows, ::testing::ValuesIn(kFuseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A blast pushes what is beside it, however it was set off -------------------------------------

struct PushCase {
  const char* name;
  BlocksNames item;
  SetOff how;
};
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }
const PushCase kPushCases[] = {
    {"FragGrenadeByPanel", BlocksNames::GRENADE, SetOff::Panel},
    {"FragGrenadeByBullets", BlocksNames::GRENADE, SetOff::Bullets},
    {"FragGrenadeByAnotherBlast", BlocksNames::GRENADE, SetOff::Blast},
    {"BigBombByPanel", BlocksNames::BombBig, SetOff::Panel},
    {"BigBombByBullets", BlocksNames::BombBig, SetOff::Bullets},
    {"BigBombByAnotherBlast", BlocksNames::BombBig, SetOff::Blast},
    {"FuelBarrelByPanel", BlocksNames::FuelBarrel, SetOff::Panel},
    {"FuelBarrelByBullets", BlocksNames::FuelBarrel, SetOff::Bullets},
    {"FuelBarrelByAnotherBlast", BlocksNames::FuelBarrel, SetOff::Blast},
};

class BlastPushes : public BlastFixture<::testing::TestWithParam<PushCase>> {};

TEST_P(BlastPushes, TheBlockTheGunAndTheCarBesideItWithItsShakeAndSound) {
  const PushCase& c = GetParam();
  // To the blast's right a gun on the ground, a stone block and a car; to its left, for the
  // chain, a frag grenade that the panel sets off.
  GameObject* gun = Lay(BlocksNames::SCAR, {1.3f, 0.6f}, 1);
  GameObject* block = Lay(BlocksNames::StoneBlockBig, {2.6f, 1.f}, 1);
  GameObject* car = Lay(BlocksNames::CarAventodor, {5.f, 1.f}, 1);
  GameObject* first = c.how == SetOff::Blast ? Lay(BlocksNames::GRENADE, {-1.4f, 0.8f}, 1) : nullptr;
  Step(90);  // everything at rest before the explosive comes (the bomb hangs only a short while)
  GameObject* item = Lay(c.item, {0.f, 1.f}, c.item == BlocksNames::BombBig ? 2 : 60);
  ASSERT_TRUE(gun && block && car && item);
  const Where gunWas = WhereIs(*gun), blockWas = WhereIs(*block), carWas = WhereIs(*car);
  const glm::vec3 camWas = cam().transform().position();
  Ref<GameObject> ref(item);
  auto* con = item->GetComponent<game::GrenedeConnection>();

  switch (c.how) {
    case SetOff::Panel:
      PressUse(*item);
      StepSeconds(game::GrenedeController::kUseDelay + 0.05f);
      break;
    case SetOff::Bullets: {
      GameObject* shooter = GunOver(*item, 1.4f);
      ASSERT_NE(shooter, nullptr);
      ShootUntilGone(*shooter, ref);
      break;
    }
    case SetOff::Blast:
      PressUse(*first);
      StepSeconds(game::GrenedeController::kUseDelay + 0.05f);
      ASSERT_TRUE(ref.Get()) << "the other blast sets it off a moment later";
      EXPECT_TRUE(item->GetComponent<game::FuseLight>()->IsLit()) << "its fuse shows meanwhile";
      StepSeconds(game::GrenedeConnection::kChainSeconds + 0.05f);
      break;
  }
  EXPECT_TRUE(con->HasDetonated() || !ref.Get());
  EXPECT_FALSE(ref.Get()) << "gone off";
  EXPECT_GE(Plays("explosion"), 1) << "with its sound";
  Step(3);
  EXPECT_GT(glm::distance(cam().transform().position(), camWas), 0.01f) << "and the shake";
  StepSeconds(0.6f);
  EXPECT_TRUE(Moved(*gun, gunWas)) << "the gun";
  EXPECT_TRUE(Moved(*block, blockWas)) << "the block";
  EXPECT_TRUE(Moved(*car, carWas)) << "the car";
  EXPECT_TRUE(log.Contains("Explosion wave applied.", LogLevel::Info));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Explosives, BlastPushes, ::testing::ValuesIn(kPushCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Glass -------------------------------------------------------------------------------------

class GlassScene : public BlastFixture<::testing::Test> {};

TEST_F(GlassScene, BreaksUnderAHardBlastIntoPiecesThatGoAfterAWhile) {
  GameObject* pane = Lay(BlocksNames::GlassBlockBig, {1.2f, 1.f});
  GameObject* far = Lay(BlocksNames::GlassBlockBig, {-4.5f, 1.f});  // outside a frag grenade's hard reach
  GameObject* grenade = Lay(BlocksNames::GRENADE, {0.f, 0.6f});
  ASSERT_TRUE(pane && far && grenade);
  Ref<GameObject> paneRef(pane), farRef(far);
  PressUse(*grenade);
  StepSeconds(game::GrenedeController::kUseDelay + 0.05f);
  EXPECT_FALSE(paneRef.Get()) << "the near pane broke";
  Step(4);
  Shot("Glass_pieces.png");
  const auto* glass = far->GetComponent<game::GlassBreak>();
  const int expected = 2 * glass->cols * glass->rows;
  EXPECT_EQ(Pieces(), expected) << "into its pieces";
  // The pieces fly off the blast's way.
  float right = 0.f;
  for (Component* p : world->Listed<game::GlassPiece>()) right += p->gameObject().GetComponent<Rigidbody2D>()->velocity().x;
  EXPECT_GT(right, 0.f);
  ASSERT_TRUE(farRef.Get()) << "the far one is whole";
  EXPECT_FALSE(far->GetComponent<game::GlassBreak>()->IsBroken());
  StepSeconds(game::GlassBreak::kPieceSeconds + 0.2f);
  EXPECT_EQ(Pieces(), 0) << "the pieces are gone";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

struct HitCase {
  const char* name;
  BlocksNames thing;  // what meets the pane
  glm::vec2 from;     // where it starts, from the pane's middle
  glm::vec2 speed;    // how fast it comes
  bool breaks;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
const HitCase kHitCases[] = {
    {"StoneBlockHurledAtIt", BlocksNames::StBlockBig, {-2.6f, 0.3f}, {16.f, 0.f}, true},
    {"GunThrownAtIt", BlocksNames::SCAR, {-1.5f, 0.3f}, {18.f, 0.f}, true},
    {"StoneBlockSetOnIt", BlocksNames::StBlockBig, {0.f, 1.f}, {0.f, 0.f}, false},
    {"GunTossedGentlyAtIt", BlocksNames::SCAR, {-1.5f, 0.3f}, {3.f, 0.f}, false},
    {"RagdollDroppedOnIt", BlocksNames::Scientist, {0.f, 3.f}, {0.f, 0.f}, false},
};

class GlassHit : public BlastFixture<::testing::TestWithParam<HitCase>> {};

TEST_P(GlassHit, BreaksItWhenHardAndLeavesItWholeWhenGentle) {
  const HitCase& c = GetParam();
  GameObject* pane = Lay(BlocksNames::GlassBlockBig, {0.f, 1.f});
  ASSERT_NE(pane, nullptr);
  Ref<GameObject> ref(pane);
  const glm::vec2 at(pane->transform().position());
  GameObject* thing = F::Place(c.thing, at + c.from);
  ASSERT_NE(thing, nullptr);
  if (auto* rb = thing->GetComponent<Rigidbody2D>()) rb->SetVelocity(c.speed);
  StepSeconds(1.5f);
  EXPECT_EQ(!ref.Get(), c.breaks);
  EXPECT_EQ(Pieces() > 0, c.breaks);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Glass, GlassHit, ::testing::ValuesIn(kHitCases), [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlassScene, ABulletBreaksIt) {
  GameObject* pane = Lay(BlocksNames::GlBlockBig, {0.f, 1.5f});
  ASSERT_NE(pane, nullptr);
  Ref<GameObject> ref(pane);
  GameObject* gun = GunOver(*pane, 1.8f);
  ASSERT_NE(gun, nullptr);
  gun->GetComponent<game::GunShoot>()->Shot();
  Step(20);
  EXPECT_FALSE(ref.Get());
  EXPECT_GT(Pieces(), 0);
}

TEST_F(GlassScene, HoweverMuchBreaksAtOnceThePiecesLyingAboutStayFew) {
  std::vector<Ref<GameObject>> panes;
  for (int i = 0; i < 12; ++i) panes.emplace_back(Lay(i % 2 ? BlocksNames::GlassBlockBig : BlocksNames::GlBlockBig,
                                                       {-6.f + 1.1f * float(i), 1.5f}, 1));
  Step(60);
  GameObject* barrel = Lay(BlocksNames::FuelBarrel, {0.f, 3.5f}, 1);
  ASSERT_NE(barrel, nullptr);
  game::DamageTakableOf(*barrel)->GetDamage(-1000.f);
  int most = 0;
  for (int f = 0; f < 120; ++f) {
    Step();
    most = std::max(most, Pieces());
  }
  int broken = 0;
  for (const Ref<GameObject>& p : panes) broken += !p.Get();
  EXPECT_GE(broken, 6) << "most of them broke";
  EXPECT_GT(most, 0);
  EXPECT_LE(most, game::GlassBreak::kMostPieces);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// ---- The offer's promise ---------------------------------------------------------------------------

class TowerScene : public BlastFixture<::testing::TestWithParam<SetOff>> {};

TEST_P(TowerScene, AFuelBarrelSetOffBesideATowerOfGlassAndStoneKnocksItDown) {
  // Stone at the foot, glass over it, a stone slab across, an upright pane on top.
  std::vector<Ref<GameObject>> tower;
  tower.emplace_back(Lay(BlocksNames::StoneBlockBig, {2.f, 0.8f}));
  tower.emplace_back(Lay(BlocksNames::GlassBlockBig, {2.f, 2.3f}));
  tower.emplace_back(Lay(BlocksNames::StBlockBig, {2.f, 3.3f}));
  tower.emplace_back(Lay(BlocksNames::GlBlockBig, {2.f, 4.9f}, 90));
  std::vector<Where> was;
  for (const Ref<GameObject>& b : tower) {
    ASSERT_TRUE(b.Get());
    was.push_back(WhereIs(*b));
  }
  ASSERT_GT(was[3].at.y, 3.5f) << "the tower stands";
  GameObject* barrel = Lay(BlocksNames::FuelBarrel, {0.4f, 0.8f});
  ASSERT_NE(barrel, nullptr);
  Ref<GameObject> ref(barrel);
  const std::string how = GetParam() == SetOff::Panel ? "panel" : "bullets";
  Shot("Tower_before_" + how + ".png");
  if (GetParam() == SetOff::Panel) {
    PressUse(*barrel);
    StepSeconds(game::GrenedeController::kUseDelay + 0.05f);
  } else {
    GameObject* gun = GunOver(*barrel, 1.2f);
    ASSERT_NE(gun, nullptr);
    ShootUntilGone(*gun, ref);
  }
  ASSERT_FALSE(ref.Get());
  Step(12);
  Shot("Tower_blast_" + how + ".png");
  StepSeconds(2.3f);
  Shot("Tower_after_" + how + ".png");
  // Down: every block that is left has fallen or been thrown off its place, the glass is broken.
  int standing = 0;
  for (size_t i = 0; i < tower.size(); ++i) {
    GameObject* b = tower[i].Get();
    if (!b) continue;
    const Where now = WhereIs(*b);
    standing += glm::distance(now.at, was[i].at) < 0.5f && Apart(now.angle, was[i].angle) < 10.f;
  }
  EXPECT_LE(standing, 1) << "at most the foot stays where it was";
  EXPECT_FALSE(tower[1].Get()) << "the glass broke";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Offer, TowerScene, ::testing::Values(SetOff::Panel, SetOff::Bullets),
                         [](const auto& info) { return std::string(info.param == SetOff::Panel ? "ByPanel" : "ByBullets"); });

}  // namespace
