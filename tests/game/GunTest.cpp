// Guns on their own: reload timing of single shots, continuous fire as exactly one routine, the gun
// panel's operations and their warnings, what a bullet does at its first touch, the flash and
// bullet templates a gun picks, a bullet's own end, and the hand check at release.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueTable.h"
#include "content/guns/GunRows.h"
#include "content/guns/GunTemplates.h"
#include "content/ragdolls/RagdollTemplates.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "game/ads/AdsService.h"
#include "game/catalogue/BlockHolder.h"
#include "game/effects/AudioManager.h"
#include "game/effects/VfxHolder.h"
#include "game/health/DropBlodInstanse.h"
#include "game/health/PlayerHP.h"
#include "game/items/BulletCollisions.h"
#include "game/items/BulletLifetime.h"
#include "game/items/DamageTakable.h"
#include "game/items/GunConnection.h"
#include "game/items/GunFastInc.h"
#include "game/items/GunFreeze.h"
#include "game/items/GunInput.h"
#include "game/items/GunShoot.h"
#include "game/items/GunsController.h"
#include "game/panels/OpenController.h"
#include "game/ragdoll/FreezePlayer.h"
#include "game/items/GripPoint.h"
#include "game/ragdoll/PlayerHold.h"
#include "game/shop/AdMarkCarrier.h"
#include "tests/game/PanelFixture.h"

using namespace eng;
using game::BlocksNames;
using game::GunConnection;
using game::GunsController;

namespace {

// A short clip of constant samples. Its content doesn't matter here: the tests recognise plays by
// the clip's name.
AudioClipRef Clip(const char* name) { return AudioClip::FromSamples(name, std::vector<float>(441, 0.1f)); }

// An explosive's health as a bullet sees it.
class FakeExplosive : public Component, public game::IDamageTakable {
 public:
  // Keeps each amount in order of arrival, so a test can check both how often damage came and its
  // sign.
  std::vector<float> taken;
  void GetDamage(float value) override { taken.push_back(value); }
};

// Stand-ins for the effect templates: empty objects named after their path.
const char* const kEffectPaths[] = {game::VfxHolder::kBloodHitPath, game::VfxHolder::kBloodDropPath,
                                    game::VfxHolder::kMuzzleFlashAssaultRiflePath, game::VfxHolder::kMuzzleFlashGunPath,
                                    game::VfxHolder::kMuzzleFlashShotgunPath, game::VfxHolder::kMuzzleFlashSniperRiflePath};

// Fixture for guns without the game scene: a headless audio system that records plays, registered
// templates, one gun panel wired by hand and no gravity. Tests act on GunConnection, GunShoot or
// the panel directly, move the clock with Step and StepTo, and then count plays, root objects and
// running routines. Plays accumulate over a test, so later checks compare with an earlier count.
class GunTest : public test::PanelFixture {
 protected:
  GunTest() {
    audio = &world->AddSystem<AudioSystem>(AudioMode::Headless);
    physics->SetGravity({0.f, 0.f});  // guns hang where they are put unless a test says otherwise
    // Templates are registered before the effect holder and any gun exist, so a lookup by path
    // finds them from the first frame on. Each is named after its path, which lets Named count the
    // effects spawned from it.
    for (const char* path : kEffectPaths) world->resources().RegisterTemplate(path, MakeTemplate(path, [](GameObject&) {}));
    content::RegisterGunTemplates(*world);
    GameObject* sound = world->CreateObject("AudioManager");
    sound->AddComponent<AudioSource>();
    auto* manager = sound->AddComponent<game::AudioManager>();
    manager->ShootGun = Clip("ShootGun");
    manager->shootRifle = Clip("shootRifle");
    world->CreateObject("VFX")->AddComponent<game::VfxHolder>();

    GameObject* holder = world->CreateObject("Panels");
    switcher = holder->AddComponent<game::OpenController>();
    gunPanelObject = eng::CreateUIObject(*world, "Gun Panel", canvas);
    switcher->_gunsController = gunPanelObject;
    panel = holder->AddComponent<GunsController>();
    panel->openController = switcher;
    // The buttons are children of the panel object, so hiding the panel hides them as well. Their
    // own active flag stays separate, which is why the tests read activeSelf on AdsBtn.
    auto button = [&](const char* name) {
      return eng::CreateUIObject(*world, name, gunPanelObject)->AddComponent<Button>();
    };
    panel->_oneShotBtn = button("Single Shot");
    panel->_shotsBtn = button("Continuous Fire");
    panel->_rotateLeft = button("Rotate Left");
    panel->_rotateRight = button("Rotate Right");
    panel->_destroyGunBtn = button("Destroy");
    panel->AdsBtn = button("AdsBtn");
    panel->_freezeToggle = eng::CreateUIObject(*world, "Freeze", gunPanelObject)->AddComponent<Toggle>();
    // Gives the new components their first frame before a test uses them. It also moves the clock
    // on by one step.
    Step();
  }

  // Returns null if the template can't be loaded, but expects the id to be in the catalogue. The
  // step after the spawn lets the gun's components start, so each call also costs one step of game
  // time.
  GameObject* Gun(BlocksNames id = BlocksNames::SCAR, glm::vec2 at = {0.f, 0.f}) {
    TemplateRef t = world->resources().LoadTemplate(std::string(content::FindCatalogueEntry(id)->templatePath));
    if (!t) return nullptr;
    GameObject* go = world->Instantiate(t, glm::vec3(at, 0.f));
    Step();
    return go;
  }
  // Dereferences without a check, so the object must carry a GunConnection.
  static GunConnection& Con(GameObject* gun) { return *gun->GetComponent<GunConnection>(); }

  int Plays(const std::string& clip) const {
    return int(std::count_if(audio->Plays().begin(), audio->Plays().end(), [&](const AudioPlay& p) { return p.clip == clip; }));
  }
  // Counts live root objects by exact name. Objects marked for destruction are left out, so the
  // count is right even before the step that removes them.
  int Named(const std::string& name) const {
    int n = 0;
    for (GameObject* go : world->RootObjects())
      if (go->name == name && !go->IsDestroying()) ++n;
    return n;
  }
  int Bullets() const { return Named("MAGNUMAMMO357"); }
  std::vector<GameObject*> LiveBullets() const {
    std::vector<GameObject*> out;
    for (GameObject* go : world->RootObjects())
      if (go->GetComponent<game::BulletCollisions>() && !go->IsDestroying()) out.push_back(go);
    return out;
  }
  // Steps until the game clock reads at least t seconds.
  void StepTo(double t) {
    while (world->time().time + 1e-9 < t) Step();
  }

  AudioSystem* audio = nullptr;
  game::OpenController* switcher = nullptr;
  GameObject* gunPanelObject = nullptr;
  GunsController* panel = nullptr;
};

}  // namespace

TEST_F(GunTest, SingleShotsKeepTheReloadTimeAndPlayBothClipsInOrder) {
  GameObject* gun = Gun();
  GunConnection& con = Con(gun);
  con._reloadTime = 0.5f;
  // Guards the premise of the first call: the reload time is measured from clock zero for a gun
  // that has not fired, so the clock must still be below 0.5 for the shot to be refused.
  ASSERT_LT(world->time().time, 0.5);
  con.OneShotAfterAds();  // a new gun: the game clock has not reached the reload time yet
  EXPECT_EQ(Bullets(), 0);
  EXPECT_EQ(Plays("shootRifle") + Plays("ShootGun"), 0);
  StepTo(0.5);
  con.OneShotAfterAds();
  EXPECT_EQ(Bullets(), 1);
  // A single shot plays two clips, the rifle clip first. Continuous fire plays only the rifle
  // clip, so ShootGun plays count single shots alone.
  ASSERT_EQ(audio->Plays().size(), 2u);
  EXPECT_EQ(audio->Plays()[0].clip, "shootRifle");
  EXPECT_EQ(audio->Plays()[1].clip, "ShootGun");
  EXPECT_FLOAT_EQ(con._lastShotTime, float(world->time().time));
  const double fired = world->time().time;
  StepTo(fired + 0.4);
  con.OneShotAfterAds();  // inside the reload time: no bullet, no sound, not queued either
  // Shot keeps to the same reload time as OneShotAfterAds: it is refused here and fires once half
  // a second has passed.
  con.Shot();
  // Steps are a sixtieth of a second, so 0.49 rounds up to 30 steps, a full half second. The
  // reload time is over by now and there is still one bullet, so the refused calls were dropped
  // and not held back.
  StepTo(fired + 0.49);
  EXPECT_EQ(Bullets(), 1);
  EXPECT_EQ(audio->Plays().size(), 2u);
  StepTo(fired + 0.5);
  con.Shot();
  EXPECT_EQ(Bullets(), 2);
  EXPECT_EQ(Plays("ShootGun"), 2);
}

TEST_F(GunTest, ContinuousFireShootsAtOnceThenEveryReloadTimeWithTheRifleClipOnly) {
  GameObject* gun = Gun();
  GunConnection& con = Con(gun);
  con._reloadTime = 0.25f;
  // Routines are counted relative to this value, so others that happen to run in the world don't
  // matter.
  const size_t routinesBefore = world->RunningRoutineCount();
  con.ShootingAfterAds();
  EXPECT_TRUE(con.IsShooting());
  EXPECT_EQ(Plays("shootRifle"), 1) << "the first shot comes at once";
  const double start = world->time().time;
  // The extra millisecond carries the clock past the one-second mark, so the shot due exactly then
  // is counted: one at once and four more at 0.25 s intervals make five.
  StepTo(start + 1.0 + 1e-3);
  EXPECT_EQ(Plays("shootRifle"), 5) << "at 0, 0.25, 0.5, 0.75 and 1 second";
  EXPECT_EQ(Plays("ShootGun"), 0);
  EXPECT_EQ(world->RunningRoutineCount(), routinesBefore + 1);
  con.Shooting();  // off
  EXPECT_FALSE(con.IsShooting());
  // Checked without a step in between: switching off by the toggle removes the routine at once.
  // Clearing the flag alone, as in the next test, leaves it until it next wakes.
  EXPECT_EQ(world->RunningRoutineCount(), routinesBefore);
  StepTo(world->time().time + 1.0);
  EXPECT_EQ(Plays("shootRifle"), 5);
}

TEST_F(GunTest, SwitchingFireOffAndOnQuicklyLeavesExactlyOneRoutine) {
  GameObject* gun = Gun();
  GunConnection& con = Con(gun);
  con._reloadTime = 0.2f;
  const size_t routinesBefore = world->RunningRoutineCount();
  con.ShootingAfterAds();
  // Ten further toggles come in pairs of off and on with no step between them, so fire ends up on.
  // A routine left behind by one of the switches would show in the count and double the rate of
  // fire.
  for (int i = 0; i < 5; ++i) {
    con.ShootingAfterAds();
    con.ShootingAfterAds();
  }
  Step();
  EXPECT_TRUE(con.IsShooting());
  EXPECT_EQ(world->RunningRoutineCount(), routinesBefore + 1);
  const int atStart = Plays("shootRifle");
  const double start = world->time().time;
  // At 0.2 s a shot, two seconds hold ten. Stopping a millisecond short and allowing one either
  // way covers where in the interval the count began.
  StepTo(start + 2.0 - 1e-3);
  // One routine makes ten shots in two seconds; two would make twenty.
  EXPECT_NEAR(Plays("shootRifle") - atStart, 10, 1);
  // The flag alone (the property) ends the routine at its next step.
  con.SetIsShooting(false);
  // A quarter of a second is longer than the 0.2 s wait, so the routine has woken once and seen
  // the cleared flag.
  StepTo(world->time().time + 0.25);
  EXPECT_EQ(world->RunningRoutineCount(), routinesBefore);
  EXPECT_FALSE(con.FireRoutineRunning());
}

TEST_F(GunTest, PanelSingleShotStopsContinuousFireAndFiresOnlyAfterTheReloadTime) {
  GameObject* gun = Gun();
  GunConnection& con = Con(gun);
  con._reloadTime = 0.3f;
  // The clock is moved well past the reload time first, so a refusal below can only come from the
  // recent continuous shot.
  StepTo(1.0);
  panel->GunConnection(&con);
  panel->Shooting();
  ASSERT_EQ(Bullets(), 1);
  Step(3);  // 0.05 s later: inside the reload time of that continuous shot
  // The panel stops continuous fire before it tries the single shot. The shot itself is refused,
  // as 0.05 s is less than 0.3 s, yet fire stays off. Both kinds of shot share one last-shot time.
  panel->OneShot();
  EXPECT_FALSE(con.IsShooting());
  EXPECT_FALSE(con.FireRoutineRunning());
  EXPECT_EQ(Plays("ShootGun"), 0) << "the single shot came too soon after the continuous one";
  StepTo(world->time().time + 1.0);
  EXPECT_EQ(Plays("shootRifle"), 1) << "continuous fire stayed off";
  // Continuous fire right after a single shot fires at once.
  panel->OneShot();
  EXPECT_EQ(Plays("ShootGun"), 1);
  panel->Shooting();
  // Three rifle plays: the first continuous shot, the single shot, and the new continuous one. The
  // last comes with no time passed, so starting continuous fire doesn't wait for the reload time.
  EXPECT_EQ(Plays("shootRifle"), 3);
  EXPECT_TRUE(con.IsShooting());
}

TEST_F(GunTest, ADestroyedGunEndsItsFireAndNothingRunsOnIt) {
  // Both rounds run in one world, so plays carry over and the routine count is taken afresh each
  // time.
  for (bool byPanel : {true, false}) {
    GameObject* gun = Gun();
    Ref<GameObject> ref(gun);
    GunConnection& con = Con(gun);
    // A shot falls due every three steps, so a routine that outlived its gun would soon be heard
    // in the steps after the destruction.
    con._reloadTime = 0.05f;
    panel->GunConnection(&con);
    const size_t routinesBefore = world->RunningRoutineCount();
    con.ShootingAfterAds();
    Step(10);
    ASSERT_EQ(world->RunningRoutineCount(), routinesBefore + 1);
    log.Clear();
    if (byPanel) panel->DestroyGun();
    else gun->Destroy();  // by anything else (a clean-up, a blast)
    // Read after the destroy call but before the step that removes the gun, so a shot fired in
    // that last frame would be caught.
    const int shots = Plays("shootRifle");
    Step();
    // The reference reads as empty once the object is gone, and it takes a step for a destroyed
    // object to go.
    EXPECT_FALSE(ref.Get());
    EXPECT_EQ(Plays("shootRifle"), shots) << (byPanel ? "panel" : "other") << ": no shot from a gun on its way out";
    EXPECT_EQ(world->RunningRoutineCount(), routinesBefore);
    Step(30);
    EXPECT_EQ(Plays("shootRifle"), shots);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  }
}

TEST_F(GunTest, PanelOperationsWithNoLiveSelectionWarnAndDoNothingElse) {
  // An unselected gun that no operation may touch. Its rotation, freeze and firing state are
  // compared after each case.
  GameObject* bystander = Gun(BlocksNames::AK47, {3.f, 0.f});
  struct Case {
    const char* name;
    void (*op)(GunsController&);
  };
  const Case cases[] = {{"single shot", [](GunsController& p) { p.OneShot(); }},
                        {"continuous fire", [](GunsController& p) { p.Shooting(); }},
                        {"rotate", [](GunsController& p) { p.Rotate(1); }},
                        {"freeze", [](GunsController& p) { p.Freeze(true); }},
                        {"destroy", [](GunsController& p) { p.DestroyGun(); }}};
  // Two ways to have no live selection: nothing was ever selected, or the selected gun has been
  // destroyed. The panel must treat the second like the first and not reach into the dead gun.
  for (bool destroyedSelection : {false, true}) {
    if (destroyedSelection) {
      GameObject* gone = Gun();
      panel->GunConnection(&Con(gone));
      gone->Destroy();
      Step();
    }
    for (const Case& c : cases) {
      log.Clear();
      // The destroy case closes the panel, so it is opened again before each operation.
      gunPanelObject->SetActive(true);
      const size_t plays = audio->Plays().size();
      const size_t objects = world->ObjectCount();
      const glm::quat turn = bystander->transform().rotation();
      c.op(*panel);
      Step();
      // Matches the literal text the panel logs, so a change to the wording there has to be made
      // here too.
      EXPECT_TRUE(log.Contains("Не выбрано Оружие", LogLevel::Warning)) << c.name;
      EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.name;
      EXPECT_EQ(audio->Plays().size(), plays) << c.name;
      // Compared after a step: an unchanged count means no bullet, flash or other object was left
      // behind.
      EXPECT_EQ(world->ObjectCount(), objects) << c.name;
      EXPECT_EQ(bystander->transform().rotation(), turn) << c.name;
      EXPECT_FALSE(Con(bystander).IsFreeze()) << c.name;
      EXPECT_FALSE(Con(bystander).IsShooting()) << c.name;
      // Only the destroy button closes the panels, with nothing to destroy.
      EXPECT_EQ(gunPanelObject->activeSelf(), std::string(c.name) != "destroy") << c.name;
    }
  }
}

TEST_F(GunTest, ThePanelButtonsActOnTheSelectedGun) {
  GameObject* gun = Gun();
  GunConnection& con = Con(gun);
  con._reloadTime = 0.1f;
  // Moves the clock past the 0.1 s reload time, without which the first press would make no shot.
  StepTo(0.2);
  panel->GunConnection(&con);
  EXPECT_TRUE(gunPanelObject->activeSelf());
  EXPECT_FALSE(panel->AdsBtn->gameObject().activeSelf());
  // Emitting the button's event goes straight to the panel's listener, with no pointer or layout
  // involved.
  panel->_oneShotBtn->onClick.Emit();
  EXPECT_EQ(Plays("ShootGun"), 1);
  panel->_shotsBtn->onClick.Emit();
  EXPECT_TRUE(con.IsShooting());
  panel->_shotsBtn->onClick.Emit();
  EXPECT_FALSE(con.IsShooting());
  const float before = EulerFromQuat(gun->transform().rotation()).z;
  panel->_rotateLeft->onClick.Emit();
  // Left is a positive turn about z, that is anticlockwise, by 15 degrees a press.
  EXPECT_NEAR(EulerFromQuat(gun->transform().rotation()).z, before + 15.f, 0.01f);
  panel->_freezeToggle->SetIsOn(true);
  EXPECT_TRUE(con.IsFreeze());
  // Freezing reaches the physics body: all its constraints are set, so neither forces nor gravity
  // move or turn it.
  EXPECT_EQ(gun->GetComponent<Rigidbody2D>()->constraints(), RigidbodyConstraints2D::FreezeAll);
  Ref<GameObject> ref(gun);
  panel->_destroyGunBtn->onClick.Emit();
  Step();
  EXPECT_FALSE(ref.Get());
  EXPECT_FALSE(gunPanelObject->activeSelf());
}

TEST_F(GunTest, AMarkedGunShowsTheAdButtonAndFiringNeverClearsTheMark) {
  GameObject* gun = Gun();
  GunConnection& con = Con(gun);
  // A gun offers a single carrier of the advertisement mark, its own, and the marking call below
  // sets the flag on it.
  ASSERT_EQ(game::AdMarkCarriersOf(*gun).size(), 1u);
  EXPECT_EQ(game::AdMarkCarriersOf(*gun)[0]->AdMarkRank(), game::AdMarkOrder::Gun);
  EXPECT_EQ(game::MarkDueAdvertisement(*gun, BlocksNames::SCAR, 4), 1);
  EXPECT_TRUE(con.adMark.NeedShowAds);
  panel->GunConnection(&con);
  EXPECT_TRUE(panel->AdsBtn->gameObject().activeSelf());
  // The gun keeps the reload time of its content row here, so the clock is moved on first to let
  // the single shot through.
  StepTo(1.1);
  panel->OneShot();
  panel->Shooting();
  // The second call switches fire off again, so no routine runs on through the rest of the test.
  panel->Shooting();
  EXPECT_EQ(Plays("ShootGun"), 1) << "the fire buttons work on a marked gun";
  EXPECT_TRUE(con.adMark.NeedShowAds);
  EXPECT_TRUE(panel->AdsBtn->gameObject().activeSelf());
  // A watched advertisement clears it and resets the record.
  auto* store = world->CreateObject("Store")->AddComponent<game::BlockHolder>(
      std::vector<game::Block>{game::Block{BlocksNames::SCAR, true, game::BlockWayToUnclock::useForAds, 0, 4, 7}});
  // The reward acts on the selected gun: it clears the mark, hides the button and sets the spawn
  // count of that gun's item back to zero in the store, which has to exist by then.
  panel->OnRewarded();
  EXPECT_FALSE(con.adMark.NeedShowAds);
  EXPECT_FALSE(panel->AdsBtn->gameObject().activeSelf());
  EXPECT_EQ(store->_blocks[0].HowMuchWasSpawn, 0);
  // Another gun without the mark hides the button.
  GameObject* plain = Gun(BlocksNames::AWP, {2.f, 0.f});
  // Forced on first. The reward has already hidden the button, so without this line the check
  // below would pass even if selecting a gun left it alone.
  panel->AdsBtn->gameObject().SetActive(true);
  panel->GunConnection(&Con(plain));
  EXPECT_FALSE(panel->AdsBtn->gameObject().activeSelf());
}

TEST_F(GunTest, ABulletLeavesTheMuzzleAlongTheSpawnPointsNegativeXAtTheGunsSpeed) {
  GameObject* gun = Gun(BlocksNames::AWP);
  auto* shoot = gun->GetComponent<game::GunShoot>();
  // At rest the gun fires towards +x although the bullet leaves along the spawn point's -x,
  // because that point is turned half round. A quarter turn therefore sends the bullet straight
  // up, to a velocity of (0, speed).
  Con(gun).Rotate(90);  // the muzzle points up now
  Step();
  Con(gun).MakeShot();
  std::vector<GameObject*> bullets = LiveBullets();
  ASSERT_EQ(bullets.size(), 1u);
  GameObject* spawn = shoot->_booletSpawnPoint.Get();
  ASSERT_NE(spawn, nullptr);
  EXPECT_EQ(spawn, &gun->transform().GetChild(0)->gameObject()) << "the first child";
  // Compared before another step runs. Guns shoot at more than 20 units a second, so one step of a
  // sixtieth would already carry the bullet over 0.3 units from the muzzle.
  EXPECT_LT(glm::length(glm::vec2(bullets[0]->transform().position() - spawn->transform().position())), 1e-4f);
  glm::vec2 v = bullets[0]->GetComponent<Rigidbody2D>()->velocity();
  EXPECT_NEAR(v.x, 0.f, 1e-3f);
  EXPECT_NEAR(v.y, shoot->_bulletSpeed, 1e-3f);
  EXPECT_FLOAT_EQ(bullets[0]->GetComponent<game::BulletCollisions>()->Damage, shoot->_bulletDamage);
  EXPECT_GT(spawn->transform().position().y, gun->transform().position().y) << "from the muzzle's end";
  EXPECT_EQ(bullets[0]->tag, "Bullet");
  EXPECT_EQ(bullets[0]->GetComponent<Rigidbody2D>()->collisionDetectionMode(), CollisionDetectionMode2D::Continuous);
}

TEST_F(GunTest, EachMuzzleNameSelectsItsFlashAndEveryGunTheOneBullet) {
  struct Case {
    int muzzle;
    const char* flash;
  } cases[] = {{0, game::VfxHolder::kMuzzleFlashAssaultRiflePath},
               {1, game::VfxHolder::kMuzzleFlashGunPath},
               {2, game::VfxHolder::kMuzzleFlashShotgunPath},
               {3, game::VfxHolder::kMuzzleFlashSniperRiflePath},
               {7, "The template's own flash"}};
  for (const Case& c : cases) {
    GameObject* go = world->CreateObject("Test Gun");
    // GunShoot takes its first child as the spawn point, so a bare test gun needs one.
    world->CreateObject("Muzzle", go);
    auto* shoot = go->AddComponent<game::GunShoot>();
    // The cast lets a value outside the known names through. Case 7 selects no flash, so the one
    // set on the component stays in use; for 0 to 3 it is replaced.
    shoot->_muzzleName = game::GunMuzzleName(c.muzzle);
    shoot->_muzzleFlash = MakeTemplate("The template's own flash", [](GameObject&) {});
    Step();
    // Earlier flashes may still be in the scene, so the check is for one more and not for exactly
    // one.
    const int before = Named(c.flash);
    shoot->Shot();
    EXPECT_EQ(Named(c.flash), before + 1) << c.muzzle;
    EXPECT_EQ(shoot->_bullet, world->resources().LoadTemplate("Bullets/MAGNUMAMMO357"));
    go->Destroy();
    Step();
  }
  for (const content::GunRow& row : content::GunRows()) {
    GameObject* gun = Gun(row.item);
    auto* shoot = gun->GetComponent<game::GunShoot>();
    EXPECT_EQ(shoot->_bulletName, game::BuletName::MAGNUMAMMO357);
    EXPECT_EQ(shoot->_bullet, world->resources().LoadTemplate("Bullets/MAGNUMAMMO357")) << int(row.item);
    gun->Destroy();
  }
}

TEST_F(GunTest, WithoutABulletTemplateEveryShotLogsAnErrorAfterTheFlashAndMakesNoBullet) {
  // Registers null over the fixture's template before the gun is made, so the gun finds no bullet
  // at that path.
  world->resources().RegisterTemplate("Bullets/MAGNUMAMMO357", nullptr);
  GameObject* gun = Gun(BlocksNames::REMINGTON870);
  GunConnection& con = Con(gun);
  con._reloadTime = 0.1f;
  StepTo(0.5);
  // Two rounds, because the error has to come with each shot and not just the first.
  for (int shot = 1; shot <= 2; ++shot) {
    log.Clear();
    const int flashes = Named(game::VfxHolder::kMuzzleFlashShotgunPath);
    con.OneShotAfterAds();
    // A shot that makes no bullet still counts as fired: it takes up the reload time, shows its
    // flash and plays both clips.
    EXPECT_FLOAT_EQ(con._lastShotTime, float(world->time().time));
    EXPECT_TRUE(log.Contains("no bullet template at \"Bullets/MAGNUMAMMO357\"", LogLevel::Error));
    EXPECT_EQ(Named(game::VfxHolder::kMuzzleFlashShotgunPath), flashes + 1);
    EXPECT_EQ(Plays("shootRifle"), shot);
    EXPECT_EQ(Plays("ShootGun"), shot);
    EXPECT_EQ(Bullets(), 0);
    StepTo(world->time().time + 0.2);
  }
}

TEST_F(GunTest, ABulletIsGoneAtItsFirstTouchAndOnlyRagdollPartsAndExplosivesTakeDamage) {
  struct Case {
    const char* name;
    const char* tag;
    bool hp, explosive;
    float hpAfter;     // the part's health after the hit (10 at first), when it has one
    bool bleeds;
  } cases[] = {
      {"ragdoll part", "Player", true, false, 10.f - 8.f, true},
      {"ragdoll part without health", "Player", false, false, 0.f, true},
      {"explosive", "DamageTakable", false, true, 0.f, false},
      {"block", "Untagged", true, false, 10.f, false},  // health on it, but it is no ragdoll part
      {"ground", "Ground", false, false, 0.f, false},
  };
  GameObject* gun = Gun(BlocksNames::SCAR, {-3.f, 0.f});  // its bullets take 8
  // Pins the damage of 8 that the table's 10 - 8 = 2 is worked out from.
  ASSERT_FLOAT_EQ(gun->GetComponent<game::GunShoot>()->_bulletDamage, 8.f);
  for (const Case& c : cases) {
    GameObject* target = world->CreateObject(c.name);
    target->tag = c.tag;
    // Placed at the muzzle's height, since the bullet flies level without gravity. The target is
    // static, so the hit doesn't push it away.
    target->transform().SetPosition({1.5f, gun->GetComponent<game::GunShoot>()->_booletSpawnPoint->transform().position().y, 0.f});
    target->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    target->AddComponent<BoxCollider2D>()->SetSize({0.4f, 1.f});
    game::PlayerHP* hp = c.hp ? target->AddComponent<game::PlayerHP>() : nullptr;
    FakeExplosive* explosive = c.explosive ? target->AddComponent<FakeExplosive>() : nullptr;
    Step();
    const int bloodHits = Named(game::VfxHolder::kBloodHitPath);
    Con(gun).MakeShot();
    ASSERT_EQ(LiveBullets().size(), 1u);
    Ref<GameObject> bullet(LiveBullets()[0]);
    // Twenty steps are a third of a second. Above 20 units a second a bullet covers more than 6.6
    // units in that time, and the target's near face is at most 4.3 from the gun's centre.
    Step(20);
    EXPECT_FALSE(bullet.Get()) << c.name << ": destroyed at its first touch";
    if (hp) {
      // The block carries health too but keeps its 10: the tag decides whether a touch hurts, not
      // the presence of the component.
      EXPECT_FLOAT_EQ(hp->hp(), c.hpAfter) << c.name;
    }
    if (explosive) {
      // One hit gives one call, and the amount arrives as a negative change: -8 for a bullet of
      // damage 8.
      ASSERT_EQ(explosive->taken.size(), 1u) << c.name;
      EXPECT_FLOAT_EQ(explosive->taken[0], -8.f);
    }
    EXPECT_EQ(Named(game::VfxHolder::kBloodHitPath), bloodHits + (c.bleeds ? 1 : 0)) << c.name;
    // A bleeding target gets the drop emitter as its first child, so the emitter goes when the
    // target does. The other targets must stay childless.
    GameObject* emitter = target->transform().childCount() ? &target->transform().GetChild(0)->gameObject() : nullptr;
    EXPECT_EQ(emitter != nullptr, c.bleeds) << c.name;
    if (emitter) {
      EXPECT_EQ(emitter->name, "VFXblodDrop");
      EXPECT_NE(emitter->GetComponent<game::DropBlodInstanse>(), nullptr);
      // The target's centre is at 1.5 and its half width is 0.2, so the near face is at 1.3. The
      // tolerance leaves room for the bullet's own size.
      EXPECT_LT(std::fabs(emitter->transform().position().x - (1.5f - 0.2f)), 0.1f) << "where the bullet was";
    }
    target->Destroy();
    Step();
  }
}

TEST_F(GunTest, OneStepThatTouchesTwoPartsHurtsOnlyTheFirst) {
  GameObject* first = world->CreateObject("Part A");
  GameObject* second = world->CreateObject("Part B");
  for (GameObject* part : {first, second}) {
    part->tag = "Player";
    part->AddComponent<game::PlayerHP>();
  }
  Step();
  GameObject* bullet = world->Instantiate(world->resources().LoadTemplate("Bullets/MAGNUMAMMO357"), glm::vec3(0.f));
  auto* hit = bullet->GetComponent<game::BulletCollisions>();
  hit->Damage = 3.f;
  Collision2D a, b;
  a.gameObject = first;
  b.gameObject = second;
  // The callbacks are called by hand with no step between them, as when physics reports two
  // contacts at once. Destruction waits for the end of a step, so the bullet still exists at the
  // second touch and must ignore it itself.
  hit->OnCollisionBegin(a);
  hit->OnCollisionBegin(b);
  // The first part drops from 10 to 7. The second keeps its 10 and gets no blood emitter as a
  // child.
  EXPECT_FLOAT_EQ(first->GetComponent<game::PlayerHP>()->hp(), 7.f);
  EXPECT_FLOAT_EQ(second->GetComponent<game::PlayerHP>()->hp(), 10.f);
  EXPECT_EQ(second->transform().childCount(), 0);
}

// Thin limbs at distances that put them between two steps' positions of the bullet: the swept test
// catches every one, at every gun's speed, whether the limb stands still or swings into the path.
TEST_F(GunTest, ABulletNeverPassesThroughAThinLimbAtAnyGunsSpeed) {
  // Even at 20 units a second a bullet moves about 0.33 in one step, far more than the limb's
  // width of 0.12. Testing positions at step ends alone could miss it, so these cases depend on
  // the bullet's continuous collision mode.
  for (const content::GunRow& row : content::GunRows()) {
    for (float distance : {0.5f, 1.37f, 2.71f, 4.05f, 6.6f}) {
      for (float limbSpin : {0.f, 400.f}) {
        GameObject* limb = world->CreateObject("Limb");
        limb->tag = "Player";
        limb->transform().SetPosition({distance, 0.f, 0.f});
        auto* body = limb->AddComponent<Rigidbody2D>();
        body->SetAngularVelocity(limbSpin);
        auto* capsule = limb->AddComponent<CapsuleCollider2D>();
        capsule->SetSize({0.12f, 0.36f});
        auto* hp = limb->AddComponent<game::PlayerHP>();
        Step();
        // The bullet is turned half round, as it would be at a muzzle, so that its own -x points
        // along the flight towards +x.
        GameObject* bullet = world->Instantiate(world->resources().LoadTemplate("Bullets/MAGNUMAMMO357"), glm::vec3(0.f),
                                                QuatFromZ(180.f));
        bullet->GetComponent<game::BulletCollisions>()->Damage = 1.f;
        bullet->GetComponent<Rigidbody2D>()->SetVelocity({row.bulletSpeed, 0.f});
        Ref<GameObject> ref(bullet);
        // Stops as soon as the reference is empty. Sixty steps are ample: the farthest limb, at
        // 6.6, is reached in about a third of a second.
        for (int i = 0; i < 60 && ref; ++i) Step();
        EXPECT_FALSE(ref.Get()) << "speed " << row.bulletSpeed << " distance " << distance;
        // Exactly one point is lost, so the limb was hit and the bullet didn't count its touch
        // twice.
        EXPECT_FLOAT_EQ(hp->hp(), 9.f) << "speed " << row.bulletSpeed << " distance " << distance << " spin " << limbSpin;
        limb->Destroy();
        // Removes a bullet that missed, so one failed case doesn't spill into the next.
        if (ref) ref->Destroy();
        Step();
      }
    }
  }
}

TEST_F(GunTest, BulletsThatTouchNothingOrComeToRestAreRemoved) {
  GameObject* gun = Gun(BlocksNames::MINIGUN);
  GunConnection& con = Con(gun);
  con.ShootingAfterAds();
  StepTo(world->time().time + 2.0);
  con.ShootingAfterAds();
  const int flying = int(LiveBullets().size());
  // Shows there is something to clean up: with no target and no gravity, the burst is still in
  // flight when fire stops.
  EXPECT_GT(flying, 30);
  // Nothing stands in the way, so these bullets can go only by their own time limit.
  StepTo(world->time().time + 3.1);
  EXPECT_EQ(LiveBullets().size(), 0u) << "every bullet of a burst into the open is gone after its flying time";
  // One that is stopped (held in water, say) goes soon.
  GameObject* bullet = world->Instantiate(world->resources().LoadTemplate("Bullets/MAGNUMAMMO357"), glm::vec3(0.f));
  Ref<GameObject> ref(bullet);
  // Spawned without a velocity, this bullet is at rest from the start and must be gone within half
  // a second.
  Step(30);
  EXPECT_FALSE(ref.Get());
}

TEST_F(GunTest, EveryGunIsOnTheGunLayerAndItsBulletsPassGunsButHitTheRest) {
  const int gunLayer = world->layers().NameToLayer("Gun");
  // Checks that the layer name is known, so the comparison below can't succeed on two invalid
  // values.
  ASSERT_GE(gunLayer, 0);
  GameObject* shooter = Gun(BlocksNames::AK47, {-3.f, 0.f});
  EXPECT_EQ(shooter->layer, gunLayer);
  // Another gun right in the line of fire, and a wall behind it.
  GameObject* other = Gun(BlocksNames::KAR98K, {0.f, shooter->transform().GetChild(0)->position().y});
  // Frozen in the line of fire, so that it can't drift out of the way before the shot.
  Con(other).SetIsFreeze(true);
  GameObject* wall = world->CreateObject("Wall");
  wall->transform().SetPosition({3.f, 0.f, 0.f});
  wall->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  wall->AddComponent<BoxCollider2D>()->SetSize({0.3f, 4.f});
  auto* wallHp = wall->AddComponent<game::PlayerHP>();
  // With this tag and a health component the wall takes damage like a ragdoll part, which makes
  // the hit measurable.
  wall->tag = "Player";
  Step();
  Con(shooter).MakeShot();
  Step(30);
  // A vanished bullet alone proves little, as it would also vanish on touching the other gun. The
  // wall's lost health shows how far it got.
  EXPECT_EQ(LiveBullets().size(), 0u);
  EXPECT_LT(wallHp->hp(), 10.f) << "the bullet went through the other gun and hit the wall";
}

TEST_F(GunTest, AReleasedGunIsTakenByTheFirstHandInReachOnOneMoreJointEachTime) {
  GameObject* gun = Gun(BlocksNames::SCAR, {0.f, 0.f});
  auto* input = gun->GetComponent<game::GunInput>();
  EXPECT_EQ(input->connection.Get(), &Con(gun));
  auto hand = [&](glm::vec2 at) {
    GameObject* go = world->CreateObject("Hand");
    go->transform().SetPosition({at, 0.f});
    // A kinematic body stays where the test puts it, so the joint's pull can't drag the hand
    // closer to or farther from the gun.
    go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    go->AddComponent<CircleCollider2D>()->SetRadius(0.06f);
    return go->AddComponent<game::PlayerHold>();
  };
  game::PlayerHold* far = hand({2.3f, 0.f});
  Step();
  // Run while the far hand is the only one. It pins the reach from above, and the hand at 1.8 pins
  // it from below.
  EXPECT_EQ(input->ReleaseAndCheckHand(), nullptr) << "2.3 units away is out of reach";
  game::PlayerHold* near = hand({1.8f, 0.f});
  Step();
  FixedJoint2D* first = input->ReleaseAndCheckHand();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&first->gameObject(), &near->gameObject());
  EXPECT_EQ(first->connectedBody(), gun->GetComponent<Rigidbody2D>());
  EXPECT_FLOAT_EQ(first->breakForce(), game::PlayerHold::kBreakForce);
  // A second check adds another joint on the same hand and leaves the first in place, so callers
  // that release a held gun again must expect joints to add up.
  FixedJoint2D* second = input->ReleaseAndCheckHand();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(near->gameObject().GetComponents<FixedJoint2D>().size(), 2u);
  // The far hand was created first but is out of reach, so it must be passed over in favour of the
  // near one.
  EXPECT_TRUE(far->gameObject().GetComponents<FixedJoint2D>().empty());
}

TEST_F(GunTest, APressSelectsTheGunAndAReleaseWithoutMovingRunsTheHandCheck) {
  GameObject* gun = Gun(BlocksNames::SCAR, {0.f, 0.f});
  GameObject* handGo = world->CreateObject("Hand");
  // About 1.1 units from the gun, well within reach, yet away from the point that is pressed.
  handGo->transform().SetPosition({0.5f, 1.f, 0.f});
  handGo->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  handGo->AddComponent<CircleCollider2D>()->SetRadius(0.06f);
  auto* hand = handGo->AddComponent<game::PlayerHold>();
  Step();
  const glm::vec2 at(gun->transform().position());
  MouseDown(Pixel(at));
  // The selection happens on the press itself, before the button goes up.
  EXPECT_TRUE(gunPanelObject->activeSelf());
  EXPECT_EQ(panel->_gunConnection.Get(), &Con(gun));
  EXPECT_LT(glm::length(glm::vec2(gun->transform().position()) - at), 0.05f) << "a press without moving leaves it";
  // Released at the very point of the press: the hand check belongs to the release and doesn't
  // need a drag.
  MouseUp(Pixel(at));
  EXPECT_EQ(hand->gameObject().GetComponents<FixedJoint2D>().size(), 1u);
  // The release gave it to the hand, which took it by its grip.
  const glm::vec2 grip(gun->transform().TransformPoint(glm::vec3(gun->GetComponent<game::GripPoint>()->point, 0.f)));
  // The hand is kinematic, so it is the gun that has moved, until its grip point lies at the hand.
  EXPECT_LT(glm::distance(grip, glm::vec2(handGo->transform().position())), 0.05f) << "its grip in the hand";
}

TEST_F(GunTest, AGunWithoutItsConnectionLogsAnErrorAtAPressAndStillDrags) {
  GameObject* go = world->CreateObject("Bare Gun");
  go->AddComponent<Rigidbody2D>();
  go->AddComponent<BoxCollider2D>()->SetSize({1.f, 0.3f});
  go->AddComponent<game::GunInput>();
  Step();
  MouseDown(Pixel({0.f, 0.f}));
  // The press reports the missing connection but doesn't give up, and the same press then goes on
  // as a drag.
  EXPECT_TRUE(log.Contains("has no GunConnection", LogLevel::Error));
  // Ten moves of 0.2 bring the pointer to x = 2. The check asks only for 1.5, as the dragged body
  // may trail behind the pointer.
  for (int i = 1; i <= 10; ++i) MouseMove(Pixel({0.2f * float(i), 0.f}));
  MouseUp(Pixel({2.f, 0.f}));
  EXPECT_GT(go->transform().position().x, 1.5f);
}

// The seven guns as the content rows make them: each its own thing, all of one build.
TEST(GunContent, EveryGunIsBuiltFromItsRowWithItsOwnValuesAndLook) {
  eng::World world;
  // This test builds its own small world instead of using the fixture, with physics as its one
  // added system.
  world.AddSystem<PhysicsWorld>();
  content::RegisterGunTemplates(world);
  std::vector<std::vector<eng::Color32>> looks;
  std::vector<std::tuple<float, float, float>> values;
  int automatic = 0;
  for (const content::CatalogueEntry& entry : content::CatalogueTable()) {
    if (entry.kind != content::ItemKind::Gun) continue;
    const content::GunRow* row = content::FindGunRow(entry.name);
    ASSERT_NE(row, nullptr) << entry.displayName;
    TemplateRef t = world.resources().LoadTemplate(std::string(entry.templatePath));
    ASSERT_TRUE(t) << entry.templatePath;
    GameObject* gun = world.Instantiate(t, glm::vec3(0.f));
    // One frame lets the components start, so the values read below are those a gun has in play.
    world.Frame(1.f / 60.f);
    for (bool present : {gun->GetComponent<Rigidbody2D>() != nullptr, gun->GetComponent<Collider2D>() != nullptr,
                         gun->GetComponent<GunConnection>() != nullptr, gun->GetComponent<game::GunShoot>() != nullptr,
                         gun->GetComponent<game::GunInput>() != nullptr, gun->GetComponent<game::GunFreeze>() != nullptr,
                         gun->GetComponent<game::GunFastInc>() != nullptr})
      EXPECT_TRUE(present) << entry.displayName;
    auto* con = gun->GetComponent<GunConnection>();
    auto* shoot = gun->GetComponent<game::GunShoot>();
    EXPECT_FLOAT_EQ(con->GetReloadTime(), row->reloadTime);
    EXPECT_FLOAT_EQ(shoot->_bulletSpeed, row->bulletSpeed);
    EXPECT_FLOAT_EQ(shoot->_bulletDamage, row->bulletDamage);
    EXPECT_EQ(shoot->_muzzleName, row->muzzle);
    EXPECT_GT(row->bulletSpeed, 20.f) << entry.displayName;
    EXPECT_GT(row->bulletDamage, 0.f) << entry.displayName;
    // Automatic guns are made for the continuous-fire button; the others take their time.
    if (row->automatic) {
      ++automatic;
      // The two groups lie well apart: at most 0.15 s between shots for automatic guns, at least
      // 0.5 s for the rest. A new row that falls between them fails here.
      EXPECT_LE(row->reloadTime, 0.15f) << entry.displayName;
    } else {
      EXPECT_GE(row->reloadTime, 0.5f) << entry.displayName;
    }
    // The spawn point sits past the gun's own colliders, so a bullet starts in the open.
    glm::vec2 muzzle(gun->transform().GetChild(0)->position());
    // A bullet that started inside a collider would be in contact from its first step.
    for (Collider2D* c : gun->GetComponents<Collider2D>()) EXPECT_FALSE(c->OverlapPoint(muzzle)) << entry.displayName;
    // Bullets leave along the spawn point's -x. That direction has to come out as +x in the world
    // for an unturned gun, which means the point itself is turned by 180 degrees.
    glm::vec3 ahead = gun->transform().GetChild(0)->rotation() * glm::vec3(-1.f, 0.f, 0.f);
    EXPECT_GT(ahead.x, 0.99f) << entry.displayName << ": bullets leave towards the muzzle's side";
    values.emplace_back(row->reloadTime, row->bulletSpeed, row->bulletDamage);
    // The texture's pixels are compared and not the sprite pointers, so two guns with separate but
    // identical pictures would fail.
    looks.push_back(gun->GetComponent<SpriteRenderer>()->sprite->texture()->GetPixels32());
    EXPECT_NE(content::GunCataloguePicture(world, entry), nullptr) << entry.displayName;
  }
  // The count of guns in the catalogue is fixed here, so adding a gun means changing this number.
  EXPECT_EQ(values.size(), 7u);
  EXPECT_GE(automatic, 3);
  for (size_t i = 0; i < values.size(); ++i)
    for (size_t j = i + 1; j < values.size(); ++j) {
      // The three values are compared as one tuple: two guns may share a damage or a speed, but
      // not all three values.
      EXPECT_NE(values[i], values[j]) << i << " and " << j;
      EXPECT_NE(looks[i], looks[j]) << i << " and " << j;
    }
  const content::CatalogueEntry* ragdoll = content::FindCatalogueEntry(BlocksNames::Scientist);
  // A catalogue entry that isn't a gun gets no picture from this function.
  EXPECT_EQ(content::GunCataloguePicture(world, *ragdoll), nullptr);
}

// The same against a ragdoll of the game's own: a bullet of every gun aimed at each of its parts
// from well away never comes out the other side.
TEST_F(GunTest, EveryGunsBulletsStopInARagdollWhicheverPartTheyAreAimedAt) {
  content::RegisterRagdollTemplates(*world);
  GameObject* doll = world->Instantiate(world->resources().LoadTemplate(content::RagdollTemplatePath("Scientist")),
                                        glm::vec3(0.f, 0.f, 0.f));
  Step();
  // Frozen, the doll holds its pose under the many hits, so later bullets meet the same
  // arrangement of parts.
  doll->GetComponent<game::FreezePlayer>()->Freze(true);
  Step();
  std::vector<game::PlayerHP*> parts = doll->GetComponentsInChildren<game::PlayerHP>();
  ASSERT_GE(parts.size(), 10u);
  // Summed over the whole doll because a part in front may stop a bullet aimed at one behind it.
  // The test asks that some part takes it.
  auto health = [&] {
    float sum = 0;
    for (game::PlayerHP* hp : doll->GetComponentsInChildren<game::PlayerHP>()) sum += hp->hp();
    return sum;
  };
  TemplateRef bulletTemplate = world->resources().LoadTemplate("Bullets/MAGNUMAMMO357");
  for (const content::GunRow& row : content::GunRows()) {
    for (game::PlayerHP* part : parts) {
      // One direction is level. The other comes from the upper left at about 31 degrees, which
      // gives the bullet different gaps to slip through.
      for (glm::vec2 dir : {glm::vec2(1.f, 0.f), glm::normalize(glm::vec2(1.f, -0.6f))}) {
        const glm::vec2 target(part->transform().position());
        // The start lies five units back along the flight path. At more than 20 units a second the
        // target is reached within a quarter of a second, well inside the 60 steps allowed.
        const glm::vec2 from = target - dir * 5.f;
        GameObject* bullet = world->Instantiate(bulletTemplate, glm::vec3(from, 0.f));
        // Small, because the doll is used for all the guns: seven rows in two directions aim 14
        // bullets at each part, 7 points of damage in total.
        bullet->GetComponent<game::BulletCollisions>()->Damage = 0.5f;
        bullet->GetComponent<Rigidbody2D>()->SetVelocity(dir * row.bulletSpeed);
        Ref<GameObject> ref(bullet);
        const float before = health();
        for (int i = 0; i < 60 && ref; ++i) Step();
        EXPECT_FALSE(ref.Get()) << part->gameObject().name << " at " << row.bulletSpeed;
        // A drop of exactly 0.5 means one part was hit once. A miss would leave the sum unchanged
        // and a double hit would take a whole point.
        EXPECT_FLOAT_EQ(health(), before - 0.5f) << part->gameObject().name << " at " << row.bulletSpeed;
        if (ref) ref->Destroy();
      }
    }
  }
}

TEST_F(GunTest, AGunHiddenWhileFiringStopsAndTheNextPressStartsFireAgain) {
  GameObject* gun = Gun();
  GunConnection& con = Con(gun);
  con._reloadTime = 0.1f;
  const size_t routinesBefore = world->RunningRoutineCount();
  con.ShootingAfterAds();
  Step(10);
  // Hiding the object makes the engine end its routines, without a call to the connection's own
  // switch-off.
  gun->SetActive(false);
  Step();
  EXPECT_FALSE(con.IsShooting()) << "the flag follows the routine the engine ended";
  EXPECT_EQ(world->RunningRoutineCount(), routinesBefore);
  const int shots = Plays("shootRifle");
  gun->SetActive(true);
  Step(10);
  // Showing the gun again doesn't resume its fire by itself.
  EXPECT_EQ(Plays("shootRifle"), shots);
  con.ShootingAfterAds();  // one press: fire is on again, not merely the flag cleared
  EXPECT_TRUE(con.IsShooting());
  // If the flag had stayed set while hidden, this press would have switched fire off. The
  // immediate extra shot and the running routine show that it started a new burst.
  EXPECT_EQ(Plays("shootRifle"), shots + 1);
  EXPECT_EQ(world->RunningRoutineCount(), routinesBefore + 1);
}
