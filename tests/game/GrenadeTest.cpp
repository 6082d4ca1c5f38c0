// Grenades and explosives on a small scene: the blast's health change and its reach, the explosion
// wave's push, the detonation of each of the five items, the smoke, the flash, the timed fuse, hit
// points that bullets take, and the grenade panel with its delayed detonation and its ad mark.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueTable.h"
#include "content/effects/EffectScene.h"
#include "content/effects/EffectTemplates.h"
#include "content/explosives/ExplosiveTemplates.h"
#include "engine/audio/Audio.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/ads/AdsService.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/camera/CameraController.h"
#include "game/catalogue/BlockHolder.h"
#include "game/effects/AudioManager.h"
#include "game/effects/DestroyAfterAnimation.h"
#include "game/effects/SmokeDrift.h"
#include "game/effects/VfxHolder.h"
#include "game/health/PlayerHP.h"
#include "game/items/DamageTakable.h"
#include "game/items/ExploseTime.h"
#include "game/items/FuseLight.h"
#include "game/items/GranadeInput.h"
#include "game/items/GrenadeExplosion.h"
#include "game/items/GrenadeFlash.h"
#include "game/items/GrenadeHp.h"
#include "game/items/GrenadeSmoke.h"
#include "game/items/GrenedeConnection.h"
#include "game/items/GrenedeController.h"
#include "game/items/GunFreeze.h"
#include "game/panels/OpenController.h"
#include "tests/game/PanelFixture.h"

using namespace eng;
using game::BlocksNames;

namespace {

// Tests that measure a push pass this as the frame time and use it again in the expected speed, so
// it must stay equal to one physics step.
constexpr float kStep = 0.02f;  // one physics step per frame

// Puts the services that explosives use into a bare world: sound, effects, item records, ads, a
// shaking camera and the panels. Tests then spawn a catalogue item or build a charge by hand, run
// one frame so that it starts, set it off, and read health, velocities, effects and log lines.
class GrenadeTest : public test::PanelFixture {
 protected:
  GrenadeTest() {
    audio = &world->AddSystem<AudioSystem>(AudioMode::Headless);
    content::RegisterEffectTemplates(*world);
    content::RegisterExplosiveTemplates(*world);
    content::BuildEffectsAndSound(*world);
    // In this mode a shown advertisement runs through to its reward without a person to press
    // anything, which the reward test depends on.
    game::AdsSdk::SetMode(game::AdsMode::Complete);
    world->CreateObject("ADS")->AddComponent<game::AdsService>();
    store = world->CreateObject("Store")->AddComponent<game::BlockHolder>(content::InitialBlocks());
    shake = camera->gameObject().AddComponent<game::CameraController>();
    // The bounds reach from -100 to 100 both ways, so they leave the camera room to move when it
    // shakes.
    shake->cameraBounds = {-100.f, -100.f, 200.f, 200.f};
    BuildPanel();
    // The first frame runs only after the panel's widgets are assigned, so the components start
    // with their references in place.
    Step();
  }
  // The mode is set through a static call and outlives this fixture, so it is put back for the
  // tests that follow in the same process.
  ~GrenadeTest() override { game::AdsSdk::SetMode(game::AdsMode::Interactive); }

  // The six panel objects and the grenade panel's component with its widgets.
  void BuildPanel() {
    GameObject* holder = world->CreateObject("Panels");
    switcher = holder->AddComponent<game::OpenController>();
    // The slots and the names are matched by index, so both lists must keep the same order.
    GameObject** slots[] = {&ragdollPanel, &gunPanel, &knifePanel, &grenadePanel, &blockPanel, &carPanel};
    const char* names[] = {"Ragdoll Panel", "Gun Panel", "Knife Panel", "Grenade Panel", "Block Panel", "Car Panel"};
    for (int i = 0; i < 6; ++i) *slots[i] = Widget(names[i], {0, 0, 10, 10});
    switcher->_playerController = ragdollPanel;
    switcher->_gunsController = gunPanel;
    switcher->_edgedWeaponsController = knifePanel;
    switcher->_grenadeController = grenadePanel;
    switcher->_blocksController = blockPanel;
    switcher->_carController = carPanel;
    panel = holder->AddComponent<game::GrenedeController>();
    panel->openController = switcher;
    panel->_rotateLeft = Widget("Left", {0, 0, 10, 10}, grenadePanel)->AddComponent<Button>();
    panel->_rotateRight = Widget("Right", {10, 0, 10, 10}, grenadePanel)->AddComponent<Button>();
    panel->_freezeToggle = Widget("Freeze", {20, 0, 10, 10}, grenadePanel)->AddComponent<Toggle>();
    panel->_destroyGrenadeBtn = Widget("Destroy", {30, 0, 10, 10}, grenadePanel)->AddComponent<Button>();
    panel->_useBtn = Widget("Use", {40, 0, 10, 10}, grenadePanel)->AddComponent<Button>();
    panel->AdsBtn = Widget("AdsBtn", {50, 0, 10, 10}, grenadePanel)->AddComponent<Button>();
  }

  // The name must have a row in the catalogue, because the entry is used without a check. Null
  // comes back only when the template can't be loaded. The item hasn't had a frame yet, so callers
  // can still change its body or components before the next Step.
  GameObject* Spawn(BlocksNames name, glm::vec2 at) {
    auto t = world->resources().LoadTemplate(std::string(content::FindCatalogueEntry(name)->templatePath));
    return t ? world->Instantiate(t, glm::vec3(at, 0.f)) : nullptr;
  }
  // A bare explosive: a body and a collider with the given components, no gravity on it.
  GameObject* Bare(glm::vec2 at) {
    GameObject* go = world->CreateObject("Charge");
    go->transform().SetPosition({at, 0});
    auto* rb = go->AddComponent<Rigidbody2D>();
    // Kinematic, so the charge stays where it was put and the distances to the parts around it
    // hold.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    go->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    go->AddComponent<game::GunFreeze>();
    return go;
  }
  // A stand-in body part: a small static circle with health.
  game::PlayerHP* Part(glm::vec2 at, float hp = 1000.f) {
    GameObject* go = world->CreateObject("Part");
    go->transform().SetPosition({at, 0});
    auto* rb = go->AddComponent<Rigidbody2D>();
    // Static, so neither gravity nor a wave moves the part and its distance stays the one the test
    // computes with.
    rb->SetBodyType(RigidbodyType2D::Static);
    go->AddComponent<CircleCollider2D>()->SetRadius(0.05f);
    auto* h = go->AddComponent<game::PlayerHP>();
    // Set before the part's first frame. The tests run a frame between Part and the blast, so the
    // loss is counted from this full value.
    h->_maxHp = hp;
    return h;
  }
  // A free body of mass 2 with no gravity and no drag, for reading a push off its velocity.
  Rigidbody2D* FreeBody(glm::vec2 at) {
    GameObject* go = world->CreateObject("Body");
    go->transform().SetPosition({at, 0});
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>()->SetRadius(0.05f);
    // The mass must not be derived from the collider, because the expected speeds are worked out
    // with exactly 2.
    rb->SetUseAutoMass(false);
    rb->SetMass(2.f);
    rb->SetGravityScale(0.f);
    rb->SetDrag(0.f);
    return rb;
  }
  /// Live copies of an effect (named after it) in the scene.
  int Effects(const std::string& name) const {
    int n = 0;
    // An effect is recognised by its DestroyAfterAnimation component and its object's name. Those
    // already marked for destruction are skipped, since a destroyed object stays in the world
    // until the end of the frame.
    for (Component* c : world->AllComponents())
      if (auto* d = dynamic_cast<game::DestroyAfterAnimation*>(c); d && !d->gameObject().IsDestroying() && d->gameObject().name == name)
        ++n;
    return n;
  }
  // Each blast leaves one object of this name, so the count is the number of blasts since the
  // effects were last cleared away.
  int Blasts() const { return Effects("GrenadeExp"); }
  // Positive when the part was hurt; this relies on _maxHp staying as it was set.
  static float Loss(game::PlayerHP* p) { return p->_maxHp - p->hp(); }
  // Returns a copy, so a record taken before an action can be compared with one taken after it. An
  // item with no record gives a default one.
  game::Block Record(BlocksNames name) const {
    for (const game::Block& b : store->_blocks)
      if (b.BlockName == name) return b;
    return {};
  }
  int ExplosionSounds() const {
    int n = 0;
    for (const auto& p : audio->Plays()) n += p.clip == "explosion";
    return n;
  }

  AudioSystem* audio = nullptr;
  game::BlockHolder* store = nullptr;
  game::CameraController* shake = nullptr;
  game::OpenController* switcher = nullptr;
  game::GrenedeController* panel = nullptr;
  GameObject *ragdollPanel = nullptr, *gunPanel = nullptr, *knifePanel = nullptr, *grenadePanel = nullptr,
             *blockPanel = nullptr, *carPanel = nullptr;
};

// ---- Blast -----------------------------------------------------------------------------------

TEST_F(GrenadeTest, TheBlastChangesHealthByDamageOverDistanceTimesScaleWithinItsRadiusOnly) {
  struct Case {
    float distance;
    float expectedLoss;  // with _damage -4 and _scale 2
  };
  // The loss is 4 * 2 / distance: 8 at 1, 16 at 0.5, 32 at 0.25. The radius is 2 and a part is
  // only 0.05 in radius, so 1.9 is within reach and 2.3 is not.
  const Case cases[] = {{1.f, 8.f}, {0.5f, 16.f}, {0.25f, 32.f}, {1.9f, 8.f / 1.9f}, {2.3f, 0.f}, {4.f, 0.f}};
  GameObject* charge = Bare({0, 0});
  auto* blast = charge->AddComponent<game::GrenadeExplosion>();
  blast->_radius = 2.f;
  blast->_damage = -4.f;
  blast->_scale = 2.f;
  std::vector<game::PlayerHP*> parts;
  float angle = 0;
  for (const Case& c : cases) {
    // The parts are set one radian apart around the charge, so the loss is shown to depend on
    // distance and not on direction.
    parts.push_back(Part(c.distance * glm::vec2(std::cos(angle), std::sin(angle))));
    angle += 1.f;
  }
  Step();
  blast->Use();
  // Health changes inside Use itself, so it can be read before the next frame.
  for (size_t i = 0; i < parts.size(); ++i) EXPECT_NEAR(Loss(parts[i]), cases[i].expectedLoss, 1e-3f) << cases[i].distance;
  EXPECT_EQ(Blasts(), 1);
  Ref<GameObject> ref(charge);
  Step();
  EXPECT_FALSE(ref.Get()) << "the blast removes its item at the end of the frame";
}

TEST_F(GrenadeTest, APartWithTwoCollidersInReachIsChangedOnceForEach) {
  GameObject* charge = Bare({0, 0});
  auto* blast = charge->AddComponent<game::GrenadeExplosion>();
  blast->_damage = -1.f;
  game::PlayerHP* part = Part({1, 0});
  // The second collider sits on the same object, so the search finds the part twice. At distance 1
  // with _damage -1 each find costs 1, which makes 2 in all.
  part->gameObject().AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  Step();
  blast->Use();
  EXPECT_NEAR(Loss(part), 2.f, 1e-4f);
}

TEST_F(GrenadeTest, APartRightOnTheBlastTakesAFiniteChange) {
  GameObject* charge = Bare({0, 0});
  auto* blast = charge->AddComponent<game::GrenadeExplosion>();
  blast->_damage = 0.f;  // 0 / 0 would make the health not a number
  game::PlayerHP* hurt = Part({0, 0}, 50.f);
  Step();
  blast->Use();
  EXPECT_TRUE(std::isfinite(hurt->hp()));
  EXPECT_FLOAT_EQ(hurt->hp(), 50.f);

  GameObject* second = Bare({3, 0});
  auto* big = second->AddComponent<game::GrenadeExplosion>();
  big->_damage = -1.f;
  // Here the damage isn't zero but the distance is, so a plain division would give an infinite
  // loss. The change has to stay finite and still take all 50 hit points.
  game::PlayerHP* onIt = Part({3, 0}, 50.f);
  Step();
  big->Use();
  EXPECT_TRUE(std::isfinite(onIt->hp()));
  EXPECT_LE(onIt->hp(), 0.f) << "still the largest change of all";
}

TEST_F(GrenadeTest, EachBlastTypeShowsTheFireballAndItsOwnDestructionEffect) {
  struct Case {
    int type;
    const char* effect;  // nullptr: none
  };
  // Type 7 is none of the four known kinds: the fireball must still show, with no destruction
  // effect beside it.
  const Case cases[] = {{0, "GrenadeAnimDestroy"}, {1, "Grenade01-01"}, {2, "Bomb-01-3"}, {3, "Barrel-01"}, {7, nullptr}};
  const char* all[] = {"GrenadeAnimDestroy", "Grenade01-01", "Bomb-01-3", "Barrel-01"};
  for (const Case& c : cases) {
    auto* blast = Bare({0, 0})->AddComponent<game::GrenadeExplosion>();
    blast->grenadeType = game::grenade(c.type);
    Step();
    blast->Use();
    EXPECT_EQ(Blasts(), 1) << c.type;
    // Checks all four effects for each type, so a wrong extra one fails as well as a missing one.
    // The null test comes first because a string must not be compared with a null pointer.
    for (const char* e : all) EXPECT_EQ(Effects(e), c.effect && std::string(e) == c.effect ? 1 : 0) << c.type << " " << e;
    // Effects outlive their charge, so they are removed here; otherwise the next type would count
    // this one's fireball too.
    for (Component* comp : world->AllComponents())
      if (auto* d = dynamic_cast<game::DestroyAfterAnimation*>(comp)) d->gameObject().Destroy();
    Step();
  }
}

// ---- Explosion wave --------------------------------------------------------------------------

TEST_F(GrenadeTest, TheWavePushesEachBodyAwayByForceOverDistanceForOneStep) {
  // Without gravity, and with no drag on the bodies, a body's speed after the step comes from the
  // wave alone.
  physics->SetGravity({0, 0});
  GameObject* charge = Bare({0, 0});
  auto* con = charge->AddComponent<game::GrenedeConnection>();  // defaults: radius 5, force 700
  struct Case {
    glm::vec2 at;
    float force;  // expected
  };
  // The force is 700 / distance: 350 at 2, and 140 at (-3, 4), which lies exactly 5 away, on the
  // edge of the radius. The body at 6 is out of reach and must stay still.
  const Case cases[] = {{{2, 0}, 350.f}, {{0, -1}, 700.f}, {{-3, 4}, 140.f}, {{4.5f, 0}, 700.f / 4.5f}, {{6, 0}, 0.f}};
  std::vector<Rigidbody2D*> bodies;
  for (const Case& c : cases) bodies.push_back(FreeBody(c.at));
  Step(1, kStep);
  log.Clear();
  // The wave only applies forces; velocities change in the physics step that follows, so they are
  // read after it.
  con->CreateExplosionWave();
  EXPECT_TRUE(log.Contains("Explosion wave applied.", LogLevel::Info));
  Step(1, kStep);
  for (size_t i = 0; i < bodies.size(); ++i) {
    // A force F for one step of a body of mass 2 leaves it F / 2 * step faster.
    const glm::vec2 v = bodies[i]->velocity();
    // With 350 on a mass of 2 for 0.02 s the speed is 350 / 2 * 0.02 = 3.5 units a second.
    EXPECT_NEAR(glm::length(v), cases[i].force / 2.f * kStep, 0.01f) << i;
    // The body out of reach has no velocity, and a zero vector has no direction to normalise, so
    // its direction isn't checked.
    if (cases[i].force > 0) {
      // A dot product above 0.999 means the push points away from the charge to within about 2.6
      // degrees.
      EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(cases[i].at)), 0.999f) << i;
    }
  }
  // Continuous for one step, not an impulse that lasts: the next step adds nothing.
  const glm::vec2 before = bodies[0]->velocity();
  Step(1, kStep);
  EXPECT_NEAR(glm::length(bodies[0]->velocity() - before), 0.f, 1e-4f);
}

TEST_F(GrenadeTest, TheWaveSkipsABodyOnTheBlastCollidersWithoutTheirOwnBodyAndLayersOutsideItsMask) {
  physics->SetGravity({0, 0});
  auto* con = world->CreateObject("Charge")->AddComponent<game::GrenedeConnection>();  // nothing for onTop to touch
  // So close to the centre there is no usable direction and force / distance would be enormous, so
  // the wave leaves such a body alone.
  Rigidbody2D* onTop = FreeBody({0.000001f, 0});
  Rigidbody2D* parent = FreeBody({3, 0});
  GameObject* child = world->CreateObject("Child", &parent->gameObject());
  child->transform().SetPosition({4, 0, 0});  // the body's own collider is out of reach, the child's in it
  // The offset puts the parent's own collider at x = 5.5, beyond the radius of 5, while the
  // child's at x = 4 is within it. The child has no body of its own, and the parent's must not be
  // pushed in its place.
  parent->gameObject().GetComponent<CircleCollider2D>()->SetOffset({2.5f, 0});
  child->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  Rigidbody2D* masked = FreeBody({0, 2});
  const int layer = world->layers().Define("Masked");
  masked->gameObject().layer = layer;
  // Takes a single bit out of the default mask. At distance 2 the body would otherwise get a full
  // push, so only its layer can keep it still.
  con->affectedLayers = Layers::kDefaultQueryMask & ~(1u << layer);
  Step(1, kStep);
  con->CreateExplosionWave();
  Step(1, kStep);
  EXPECT_EQ(glm::length(onTop->velocity()), 0.f);
  EXPECT_EQ(glm::length(parent->velocity()), 0.f);
  EXPECT_EQ(glm::length(masked->velocity()), 0.f);
}

TEST_F(GrenadeTest, TheWavesBeforeOneStepGiveABodyNoMoreThanTheMostPushSpeedAndAgainAfterIt) {
  physics->SetGravity({0, 0});
  auto* near = world->CreateObject("Near")->AddComponent<game::GrenedeConnection>();
  Rigidbody2D* light = FreeBody({0.3f, 0});
  // At 0.3 units the force is 700 / 0.3, about 2333; on a mass of 0.05 for 0.02 s that would give
  // some 933 units a second without the limit.
  light->SetMass(0.05f);  // a limb: the wave alone would throw it at hundreds of units a second
  Rigidbody2D* heavy = FreeBody({-2, 0});
  heavy->SetMass(10.f);
  Step(1, kStep);
  near->CreateExplosionWave();
  // The limit must cover both waves together: if each were limited alone, the light body could
  // leave at twice the most push speed.
  near->CreateExplosionWave();  // a second grenade on the same spot before the same step
  Step(1, kStep);
  EXPECT_NEAR(glm::length(light->velocity()), game::GrenedeConnection::kMaxPushSpeed, 0.05f);
  EXPECT_GT(light->velocity().x, 0.f);
  // The heavy body gets 350 from each wave, so 2 * 350 / 10 * 0.02 = 1.4 units a second, low
  // enough that the limit doesn't touch it.
  EXPECT_NEAR(glm::length(heavy->velocity()), 2.f * 350.f / 10.f * kStep, 0.01f) << "a heavy body takes both in full";
  // A wave before a later step pushes again.
  light->SetVelocity({0, 0});
  near->CreateExplosionWave();
  Step(1, kStep);
  EXPECT_NEAR(glm::length(light->velocity()), game::GrenedeConnection::kMaxPushSpeed, 0.05f);
}

TEST_F(GrenadeTest, ALightBodyFartherOutThanTheFullPushReachGetsLessOfTheMostPushSpeed) {
  physics->SetGravity({0, 0});
  auto* con = world->CreateObject("Charge")->AddComponent<game::GrenedeConnection>();
  // Even at 4.5 units this gives about 8889, or some 3556 units a second for a limb of 0.05 in one
  // step, so the limit decides every speed here.
  con->explosionForce = 40000.f;  // a barrel's: enough to throw every limb in reach at the most
  struct Case {
    float at;
  };
  const Case cases[] = {{0.5f}, {game::GrenedeConnection::kFullPushReach}, {3.f}, {4.5f}};
  std::vector<Rigidbody2D*> limbs;
  for (const Case& c : cases) {
    limbs.push_back(FreeBody({c.at, 0}));
    limbs.back()->SetMass(0.05f);
  }
  Step(1, kStep);
  con->CreateExplosionWave();
  con->CreateExplosionWave();  // a second wave before the same step adds nothing past the most
  Step(1, kStep);
  for (size_t i = 0; i < limbs.size(); ++i) {
    // Up to kFullPushReach the factor is 1 and the full speed applies. Farther out it shrinks with
    // distance, so a limb at twice that reach gets half.
    const float most = game::GrenedeConnection::kMaxPushSpeed * std::min(1.f, game::GrenedeConnection::kFullPushReach / cases[i].at);
    EXPECT_NEAR(glm::length(limbs[i]->velocity()), most, 0.05f) << cases[i].at;
    EXPECT_GT(limbs[i]->velocity().x, 0.f);
  }
}

// ---- Detonation of each item -------------------------------------------------------------------

TEST_F(GrenadeTest, EveryExplosiveTemplateIsACompleteItemOfItsKind) {
  // Goes through the table of explosives and not a fixed list, so a new row is checked without a
  // change here.
  for (const content::ExplosiveRow& row : content::ExplosiveRows()) {
    const content::CatalogueEntry* entry = content::FindCatalogueEntry(row.item);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, content::ItemKind::Explosive);
    GameObject* go = Spawn(row.item, {0, 0});
    ASSERT_NE(go, nullptr) << entry->templatePath;
    const std::string name(entry->displayName);
    EXPECT_NE(go->GetComponent<game::GrenedeConnection>(), nullptr) << name;
    EXPECT_NE(go->GetComponent<game::GranadeInput>(), nullptr) << name;
    EXPECT_NE(go->GetComponent<game::GunFreeze>(), nullptr) << name;
    EXPECT_NE(go->GetComponent<Rigidbody2D>(), nullptr) << name;
    EXPECT_NE(go->GetComponent<Collider2D>(), nullptr) << name;
    // Bullets hurt what is tagged: it has hit points and a blast to set off.
    if (go->CompareTag(game::kDamageTakableTag)) {
      EXPECT_NE(game::DamageTakableOf(*go), nullptr) << name;
      EXPECT_NE(go->GetComponent<game::GrenadeExplosion>(), nullptr) << name;
    }
    // Some explosives have no blast, so this applies only where there is one. The sign of the
    // product counts: negative lowers health, while two negative values would heal.
    if (auto* blast = go->GetComponent<game::GrenadeExplosion>()) {
      EXPECT_LT(blast->_damage * blast->_scale, 0.f) << name << ": a blast hurts";
    }
    go->Destroy();
    Step();
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GrenadeTest, DetonatingEachItemRunsItsOwnStepsAndRemovesItWhenItShould) {
  struct Case {
    BlocksNames item;
    const char* destruction;  // its own effect, nullptr: none
    bool smoke, flash, goesAtOnce;
  };
  // goesAtOnce tells whether the item has left by the next frame. The smoke grenade is the
  // exception, since it has to stay as long as its smoke.
  const Case cases[] = {
      {BlocksNames::GRENADE, "GrenadeAnimDestroy", false, false, true},
      {BlocksNames::SMOKEGRENADE, nullptr, true, false, false},
      {BlocksNames::STUNGRENADE, nullptr, false, true, true},
      {BlocksNames::BombBig, "Bomb-01-3", false, false, true},
      {BlocksNames::FuelBarrel, "Barrel-01", false, false, true},
  };
  GameObject* flash = game::VfxHolder::Inctance->_flashUI.Get();
  ASSERT_NE(flash, nullptr);
  for (const Case& c : cases) {
    const std::string name(content::FindCatalogueEntry(c.item)->displayName);
    GameObject* go = Spawn(c.item, {0, 0});
    ASSERT_NE(go, nullptr);
    Ref<GameObject> ref(go);
    Step();
    // The wave's message from the item before would otherwise satisfy the check for this one.
    log.Clear();
    go->GetComponent<game::GrenedeConnection>()->Use();
    EXPECT_TRUE(log.Contains("Explosion wave applied.", LogLevel::Info)) << name;
    if (c.destruction) {
      EXPECT_EQ(Blasts(), 1) << name;
      EXPECT_EQ(Effects(c.destruction), 1) << name;
    }
    EXPECT_EQ(flash->activeSelf(), c.flash) << name;
    // Items are removed at the end of the frame, so whether one has gone can be seen only after
    // this step.
    Step();
    EXPECT_EQ(!ref.Get(), c.goesAtOnce) << name;
    if (c.smoke) {
      ASSERT_TRUE(ref.Get());
      EXPECT_NE(go->GetComponentInChildren<game::SmokeDrift>(), nullptr) << name;
      // Without its GranadeInput the can no longer answers to presses, so it can't be selected and
      // set off again while it smokes.
      EXPECT_EQ(go->GetComponent<game::GranadeInput>(), nullptr) << name << ": no longer touched";
    }
    for (Component* comp : world->AllComponents())
      if (auto* d = dynamic_cast<game::DestroyAfterAnimation*>(comp)) d->gameObject().Destroy();
    // The smoking can would still be in the scene for the next item, and the flash overlay is
    // shared by all cases, so both are cleared away here.
    if (GameObject* left = ref.Get()) left->Destroy();
    flash->SetActive(false);
    Step();
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GrenadeTest, AnItemDetonatesOnceAndNotAtAllOnceItIsOnItsWayOut) {
  game::PlayerHP* part = Part({1, 0});
  GameObject* go = Spawn(BlocksNames::GRENADE, {0, 0});
  auto* con = go->GetComponent<game::GrenedeConnection>();
  // Static, so the item stays one unit from the part until it is set off.
  go->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  Step();
  con->Use();
  const float once = Loss(part);
  EXPECT_GT(once, 0.f);
  // The item is still in the world until the frame ends, so both ways of setting it off can be
  // called again. Neither may hurt the part or show a second fireball.
  con->Use();
  con->UseAfterAdd();
  EXPECT_FLOAT_EQ(Loss(part), once);
  EXPECT_EQ(Blasts(), 1);

  // Destroyed with the destroy button, then detonated in the same frame: nothing goes off.
  GameObject* other = Spawn(BlocksNames::FuelBarrel, {-3, 0});
  Step();
  other->GetComponent<game::GrenedeConnection>()->DestroyGrenade();
  log.Clear();
  // DestroyGrenade has only marked the barrel so far and its components still answer, so the
  // detonation itself has to notice that the item is leaving.
  other->GetComponent<game::GrenedeConnection>()->UseAfterAdd();
  EXPECT_FALSE(log.Contains("Explosion wave applied."));
  EXPECT_EQ(Effects("Barrel-01"), 0);
}

TEST_F(GrenadeTest, TheFirstGrenadeInPlaySetsItsPreferencesKey) {
  EXPECT_EQ(world->prefs().GetInt("firstGren", 0), 0);
  Spawn(BlocksNames::STUNGRENADE, {0, 0});
  Step();
  EXPECT_EQ(world->prefs().GetInt("firstGren", 0), 1);
  // A second grenade must leave the key at 1: it records that there was a first one and isn't a
  // counter.
  Spawn(BlocksNames::GRENADE, {1, 0});
  Step();
  EXPECT_EQ(world->prefs().GetInt("firstGren", 0), 1);
}

// ---- Smoke and flash -------------------------------------------------------------------------

TEST_F(GrenadeTest, SmokeStaysItsDurationOnTheItemUprightAndDriftingThenGoesWithIt) {
  struct Case {
    float duration;
  };
  // The first pass keeps the template's 5 s, the second shows that a changed _duration is obeyed.
  for (Case c : {Case{5.f}, Case{1.5f}}) {
    GameObject* go = Spawn(BlocksNames::SMOKEGRENADE, {0, 0});
    go->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    go->transform().SetRotation(QuatFromZ(90.f));  // lying on its side
    auto* smoke = go->GetComponent<game::GrenadeSmoke>();
    ASSERT_NE(smoke, nullptr);
    if (c.duration != 5.f) smoke->_duration = c.duration;
    else EXPECT_FLOAT_EQ(smoke->_duration, 5.f) << "the smoke grenade keeps the default";
    Ref<GameObject> ref(go);
    Step();
    go->GetComponent<game::GrenedeConnection>()->UseAfterAdd();
    Step();
    auto* cloud = go->GetComponentInChildren<game::SmokeDrift>();
    ASSERT_NE(cloud, nullptr);
    const glm::vec3 start = cloud->transform().position();
    // The three waits add up to slightly more than the duration: for 1.5 s they are 0.75 + 0.65 +
    // 0.15 = 1.55 s. The can must still be there just before the end and be gone just after it.
    StepSeconds(c.duration * 0.5);
    // The can was turned by 90 degrees and the cloud is its child, so the cloud has to undo the
    // turn to stay upright.
    EXPECT_NEAR(EulerFromQuat(cloud->transform().rotation()).z, 0.f, 0.01f) << "smoke rises whichever way the can lies";
    EXPECT_GT(cloud->transform().position().x, start.x + 0.1f) << "it drifts downwind";
    StepSeconds(c.duration * 0.5 - 0.1);
    EXPECT_TRUE(ref.Get()) << c.duration;
    StepSeconds(0.15);
    EXPECT_FALSE(ref.Get()) << c.duration;
  }
}

TEST_F(GrenadeTest, TheFlashShowsTheOverlayAndRemovesTheItem) {
  GameObject* flash = game::VfxHolder::Inctance->_flashUI.Get();
  // The overlay must be hidden to begin with, or finding it shown after Use would prove nothing.
  ASSERT_FALSE(flash->activeSelf());
  GameObject* go = Bare({0, 0});
  auto* f = go->AddComponent<game::GrenadeFlash>();
  Ref<GameObject> ref(go);
  Step();
  f->Use();
  EXPECT_TRUE(flash->activeSelf());
  Step();
  EXPECT_FALSE(ref.Get());
}

// ---- Timed fuse ------------------------------------------------------------------------------

TEST_F(GrenadeTest, AFusedItemHangsStillForItsTimeThenFallsAndBlowsUpThreeSecondsLater) {
  const float bombFuse = content::FindExplosiveRow(BlocksNames::BombBig)->fuse;
  ASSERT_GT(bombFuse, 0.f);
  ASSERT_LE(bombFuse, 2.f) << "a short hang";
  // Two lengths of fuse: the big bomb with its own, and a charge built by hand with 1 s, so the
  // time is seen to come from the component and not from the bomb.
  for (float fuse : {bombFuse, 1.f}) {
    GameObject* go = nullptr;
    // Comparing floats for equality works here because the loop's first value is a copy of
    // bombFuse.
    const bool bomb = fuse == bombFuse;
    if (bomb) {
      go = Spawn(BlocksNames::BombBig, {0, 3});  // the big bomb's own fuse
      ASSERT_NE(go->GetComponent<game::ExploseTime>(), nullptr);
      EXPECT_FLOAT_EQ(go->GetComponent<game::ExploseTime>()->time, bombFuse);
    } else {
      // Put together while inactive, so the fuse starts with its time set.
      go = world->CreateObject("Fused");
      go->SetActive(false);
      go->transform().SetPosition({0, 3, 0});
      go->AddComponent<Rigidbody2D>();
      go->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
      auto* blast = go->AddComponent<game::GrenadeExplosion>();
      blast->grenadeType = game::grenade::bombBig;
      auto* timer = go->AddComponent<game::ExploseTime>();
      timer->time = fuse;
      timer->exp = blast;
      go->SetActive(true);
    }
    const double start = world->time().time;
    auto* rb = go->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    Ref<GameObject> ref(go);
    // With a fuse of 1 s the checks fall at about 0.95 (hanging), 1.05 (released), 1.55 (falling),
    // 3.9 (still whole) and 4.05 (gone).
    StepSeconds(fuse - 0.05);
    // A kinematic body isn't moved by gravity, so the height must match to within rounding.
    EXPECT_NEAR(go->transform().position().y, 3.f, 1e-4f) << "hangs where it appeared";
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    StepSeconds(0.1);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    StepSeconds(0.5);
    EXPECT_LT(go->transform().position().y, 2.9f) << "falls";
    EXPECT_EQ(Blasts(), 0);
    StepSeconds(start + fuse + 3.0 - 0.1 - world->time().time);
    EXPECT_TRUE(ref.Get());
    StepSeconds(0.15);
    EXPECT_FALSE(ref.Get());
    EXPECT_EQ(Effects("Bomb-01-3"), 1) << fuse;
    // The bomb goes off whole, as a bullet or the panel would set it off; a bare blast alone.
    EXPECT_EQ(log.Contains("Explosion wave applied."), bomb) << fuse;
    // The log and the effects are cleared so that the second pass sees only its own wave message
    // and its own destruction effect.
    log.Clear();
    for (Component* comp : world->AllComponents())
      if (auto* d = dynamic_cast<game::DestroyAfterAnimation*>(comp)) d->gameObject().Destroy();
    Step();
  }
}

TEST_F(GrenadeTest, AnItemDestroyedWhileItsFuseRunsSetsNothingOff) {
  // Has to match the frame time Step uses by default, because the loop below predicts the time of
  // the next frame with it.
  const float dt = 1.f / 60.f;
  for (bool lastFrame : {false, true}) {
    GameObject* go = Spawn(BlocksNames::BombBig, {0, 3});
    auto* rb = go->GetComponent<Rigidbody2D>();
    Ref<GameObject> ref(go);
    while (rb->bodyType() == RigidbodyType2D::Kinematic) Step();
    const double fallsAt = world->time().time;  // the last wait starts here
    // Two moments are tried: 1 s into the fall, and the frame right before the blast. The loop
    // stops as soon as one more frame would reach the end of the 3 s; the 1e-6 keeps rounding from
    // adding a frame.
    if (lastFrame) {
      // Destroyed between frames right before the one in which the fuse ends.
      while (world->time().time + dt < fallsAt + 3.0 - 1e-6) Step();
    } else {
      StepSeconds(1.0);
    }
    ASSERT_TRUE(ref.Get());
    go->GetComponent<game::GrenedeConnection>()->DestroyGrenade();
    // In the last-frame case this runs well past the time the blast was due, so a timer that still
    // acted on the destroyed bomb would show.
    StepSeconds(0.5);
    EXPECT_FALSE(ref.Get());
    EXPECT_EQ(Blasts(), 0) << (lastFrame ? "in the last frame" : "early");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
}

// ---- Hit points ------------------------------------------------------------------------------

TEST_F(GrenadeTest, BulletHitsLowerHitPointsAndTheBlastGoesOffOnceAtZeroOrBelow) {
  struct Case {
    const char* name;
    std::vector<float> hits;  // in one frame, on full hit points of 10
    bool blows;
  };
  // With 10 hit points, -9 leaves 1 and nothing happens, while -10 reaches zero and is enough. The
  // cases that go past zero make sure that later hits in the same frame don't set the blast off
  // again.
  const Case cases[] = {{"one short of zero", {-9.f}, false},
                        {"exactly zero", {-10.f}, true},
                        {"two small then one", {-4.f, -4.f, -2.f}, true},
                        {"two that each would", {-12.f, -12.f}, true},
                        {"three past zero", {-6.f, -6.f, -6.f}, true}};
  for (const Case& c : cases) {
    game::PlayerHP* part = Part({1, 0});
    GameObject* go = Bare({0, 0});
    go->tag = game::kDamageTakableTag;
    auto* blast = go->AddComponent<game::GrenadeExplosion>();
    // At distance 1 one blast costs the part 5, so a loss of 10 would mean it went off twice.
    blast->_damage = -5.f;
    go->AddComponent<game::GrenadeHp>()->_maxHp = 10.f;
    Ref<GameObject> ref(go);
    Step();
    // The hits come with no frame between them, so the item is still there for the later ones even
    // after its blast.
    for (float h : c.hits) game::DamageTakableOf(*go)->GetDamage(h);
    EXPECT_EQ(Blasts(), c.blows ? 1 : 0) << c.name;
    EXPECT_FLOAT_EQ(Loss(part), c.blows ? 5.f : 0.f) << c.name << ": the part is hurt once";
    Step();
    EXPECT_EQ(!ref.Get(), c.blows) << c.name;
    for (Component* comp : world->AllComponents())
      if (auto* d = dynamic_cast<game::DestroyAfterAnimation*>(comp)) d->gameObject().Destroy();
    if (GameObject* left = ref.Get()) left->Destroy();
    // The part is removed as well, so the next case starts with a fresh one at full health.
    part->gameObject().Destroy();
    Step();
  }
}

TEST_F(GrenadeTest, AHitBeforeTheFirstFrameCountsAgainstFullHitPoints) {
  GameObject* go = Spawn(BlocksNames::FuelBarrel, {0, 0});
  auto* hp = go->GetComponent<game::GrenadeHp>();
  ASSERT_NE(hp, nullptr);
  // No frame has run since the spawn, so the barrel must already have full hit points here:
  // starting from zero, this hit would set it off.
  hp->GetDamage(-1.f);
  EXPECT_EQ(Blasts(), 0);
  Step();
  // The first frame must not fill the hit points up again, or the early hit would be lost.
  EXPECT_FLOAT_EQ(hp->hp(), hp->_maxHp - 1.f);
}

TEST_F(GrenadeTest, ABulletAndThePanelInTheSameFrameSetOffOneBlast) {
  game::PlayerHP* part = Part({1, 0});
  GameObject* go = Spawn(BlocksNames::FuelBarrel, {0, 0});
  go->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  Step();
  // Far more damage than the barrel can take, so it goes off inside this call. Use then finds an
  // item that has already blown up but is still in the world.
  game::DamageTakableOf(*go)->GetDamage(-1000.f);
  go->GetComponent<game::GrenedeConnection>()->Use();
  EXPECT_EQ(Blasts(), 1);
  EXPECT_EQ(Effects("Barrel-01"), 1);
  // The part is one unit away, so a single blast costs it 50; two would cost 100.
  EXPECT_NEAR(Loss(part), 50.f, 1e-3f);
}

// ---- The panel -------------------------------------------------------------------------------

TEST_F(GrenadeTest, UseDetonatesTheSelectionAfterTheDelayWithShakeAndSoundAndClearsTheMarkOnly) {
  GameObject* go = Spawn(BlocksNames::GRENADE, {0, 0});
  go->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  auto* con = go->GetComponent<game::GrenedeConnection>();
  con->NeedShowAds = true;
  con->BlockName = BlocksNames::GRENADE;
  con->CountMax = 4;
  // Non-zero counts make a reset visible: the advertisement's reward sets HowMuchWasSpawn to 0,
  // and detonating the item must not do the same.
  for (game::Block& b : store->_blocks)
    if (b.BlockName == BlocksNames::GRENADE) b.HowMuchWasSpawn = 7;
  const game::Block before = Record(BlocksNames::GRENADE);
  Step();
  con->Connect();
  ASSERT_TRUE(grenadePanel->activeSelf());
  EXPECT_TRUE(panel->AdsBtn->gameObject().activeSelf()) << "the mark shows the ad button";
  const glm::vec3 camAt = camera->transform().position();
  Ref<GameObject> ref(go);
  panel->Use();
  EXPECT_FALSE(grenadePanel->activeSelf()) << "every panel closes at once";
  // The delay is 1.5 s, so the item must be there at 1.45 s and be gone at 1.55 s.
  StepSeconds(1.45);
  EXPECT_TRUE(ref.Get()) << "not before the delay";
  EXPECT_EQ(ExplosionSounds(), 0);
  StepSeconds(0.1);
  EXPECT_FALSE(ref.Get());
  EXPECT_EQ(Blasts(), 1);
  EXPECT_EQ(ExplosionSounds(), 1);
  EXPECT_FALSE(con->NeedShowAds);
  const game::Block after = Record(BlocksNames::GRENADE);
  EXPECT_EQ(after.HowMuchWasSpawn, before.HowMuchWasSpawn) << "the record is left alone";
  EXPECT_EQ(after.HowOftenAds, before.HowOftenAds);
  StepSeconds(0.3);
  // The camera is compared with where it stood before Use, so a shake that had not yet faded after
  // 0.3 s shows as a distance.
  EXPECT_GT(glm::length(camera->transform().position() - camAt), 0.01f) << "the camera shakes";
}

TEST_F(GrenadeTest, AGrenadeSelectedDuringTheDelayIsTheOneThatGoesOff) {
  GameObject* first = Spawn(BlocksNames::GRENADE, {-3, 0});
  GameObject* second = Spawn(BlocksNames::GRENADE, {3, 0});
  // Static, so the two grenades stay 6 units apart and neither falls while the delay runs.
  for (GameObject* g : {first, second}) g->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  Ref<GameObject> a(first), b(second);
  Step();
  first->GetComponent<game::GrenedeConnection>()->Connect();
  panel->Use();
  auto* firstFuse = first->GetComponent<game::FuseLight>();
  auto* secondFuse = second->GetComponent<game::FuseLight>();
  EXPECT_TRUE(firstFuse->IsLit());
  StepSeconds(0.7);
  // Selecting the second grenade doesn't start the delay anew: of 1.5 s, 0.7 are gone and its fuse
  // shows the remaining 0.8.
  second->GetComponent<game::GrenedeConnection>()->Connect();
  // The fuse shows on the one that is to go off, burning for what is left of the delay.
  EXPECT_FALSE(firstFuse->IsLit());
  EXPECT_TRUE(secondFuse->IsLit());
  EXPECT_NEAR(secondFuse->SecondsLeft(), game::GrenedeController::kUseDelay - 0.7f, 0.05f);
  // Now 1.7 s after Use, past the delay. The first grenade survives although Use was pressed for
  // it, because the selection is read when the delay ends.
  StepSeconds(1.0);
  EXPECT_TRUE(a.Get());
  EXPECT_FALSE(b.Get());
  EXPECT_FALSE(firstFuse->IsLit());
}

TEST_F(GrenadeTest, AnItemGoneWhenTheDelayEndsIsNotDetonatedAndMakesNoShakeOrSound) {
  GameObject* go = Spawn(BlocksNames::GRENADE, {0, 0});
  Step();
  go->GetComponent<game::GrenedeConnection>()->Connect();
  panel->Use();
  StepSeconds(0.5);
  go->GetComponent<game::GrenedeConnection>()->DestroyGrenade();
  const glm::vec3 camAt = camera->transform().position();
  // With the 0.5 s before, 2 s have passed since Use, so the delay has run out and found its item
  // gone.
  StepSeconds(1.5);
  EXPECT_EQ(Blasts(), 0);
  EXPECT_EQ(ExplosionSounds(), 0);
  EXPECT_LT(glm::length(camera->transform().position() - camAt), 1e-5f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GrenadeTest, APressSelectsAGrenadeADragMovesItAndOneWithoutAConnectionIsOnlyDragged) {
  // Without gravity the grenade stays under the pointer and the check that a press doesn't move it
  // isn't upset by a fall.
  physics->SetGravity({0, 0});
  GameObject* grenade = Spawn(BlocksNames::GRENADE, {0, 0});
  GameObject* bare = Bare({3, 0});
  bare->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
  // Input without a GrenedeConnection: the object can be dragged, but there is nothing to hand to
  // the panel.
  bare->AddComponent<game::GranadeInput>();
  Step();
  Click(Pixel({0, 0}));
  EXPECT_TRUE(grenadePanel->activeSelf());
  EXPECT_EQ(panel->_grenadeConnection.Get(), grenade->GetComponent<game::GrenedeConnection>());
  EXPECT_LT(glm::length(glm::vec2(grenade->transform().position())), 1e-3f) << "a press alone leaves it where it was";
  // Closed again, so that an open panel after the drag could only come from the drag.
  switcher->CloseAll();
  log.Clear();
  MouseDown(Pixel({3, 0}));
  // Six moves of 0.25 units bring the pointer down to y = -1.5. The drag goes through several
  // frames so the body can follow it.
  for (int i = 1; i <= 6; ++i) MouseMove(Pixel({3.f, -0.25f * float(i)}));
  MouseUp(Pixel({3, -1.5f}));
  EXPECT_FALSE(grenadePanel->activeSelf()) << "nothing to select";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << "and nothing said about it";
  EXPECT_LT(bare->transform().position().y, -1.2f) << "still dragged (and let go with the pointer's speed)";
}

TEST_F(GrenadeTest, UsePressedTwiceOnASmokeGrenadeSmokesOnceWithOneSound) {
  GameObject* can = Spawn(BlocksNames::SMOKEGRENADE, {0, 0});
  can->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  Step();
  auto* con = can->GetComponent<game::GrenedeConnection>();
  con->Connect();
  panel->Use();
  StepSeconds(0.5);
  // The second press comes 0.5 s after the first, so a delay of its own would end at 2.0 s. The
  // wait runs to 2.5 s, past both ends, and must still find one cloud and one sound.
  con->Connect();  // pressed again before it went off
  panel->Use();
  StepSeconds(2.0);
  EXPECT_EQ(can->GetComponentsInChildren<game::SmokeDrift>().size(), 1u);
  EXPECT_EQ(ExplosionSounds(), 1);
}

TEST_F(GrenadeTest, PanelOperationsWithNothingOrADestroyedSelectionWarnAndDoNothingElse) {
  GameObject* bystander = Spawn(BlocksNames::FuelBarrel, {2, 0});
  bystander->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing and get the
    // panel as an argument.
    void (*op)(game::GrenedeController&);
  };
  const Case cases[] = {{"use", [](game::GrenedeController& p) { p.Use(); }},
                        {"rotate right", [](game::GrenedeController& p) { p.Rotate(-1); }},
                        {"rotate left", [](game::GrenedeController& p) { p.Rotate(1); }},
                        {"freeze", [](game::GrenedeController& p) { p.Freeze(true); }},
                        {"advertisement", [](game::GrenedeController& p) { p.ShowAds(); }},
                        {"reward", [](game::GrenedeController& p) { p.OnRewarded(); }}};
  // The first pass has never had a selection, the second has one that was destroyed; both must
  // behave as if nothing were selected.
  for (bool destroyedSelection : {false, true}) {
    if (destroyedSelection) {
      GameObject* gone = Spawn(BlocksNames::GRENADE, {-2, 0});
      Step();
      // Hands the selection to the panel directly, and the grenade is then destroyed behind the
      // panel's back.
      panel->GunConnection(gone->GetComponent<game::GrenedeConnection>());
      gone->Destroy();
      Step();
    }
    for (const Case& c : cases) {
      grenadePanel->SetActive(true);
      log.Clear();
      const glm::quat turn = bystander->transform().rotation();
      c.op(*panel);
      // Longer than the delay of 1.5 s, so a detonation that Use had wrongly started would happen
      // before the checks.
      StepSeconds(2.0);
      EXPECT_FALSE(log.Contains("advertisement shown")) << c.name << ": no advertisement";
      const std::string what = std::string(c.name) + (destroyedSelection ? " after destroy" : "");
      EXPECT_TRUE(log.Contains("Не выбрано Оружие", LogLevel::Warning)) << what;
      EXPECT_EQ(log.Count(LogLevel::Error), 0) << what;
      EXPECT_EQ(Blasts(), 0) << what;
      EXPECT_TRUE(grenadePanel->activeSelf()) << what << ": the panels stay as they were";
      // The barrel was never selected, so a panel that fell back on some other item in the scene
      // would show by freezing or turning it.
      EXPECT_FALSE(bystander->GetComponent<game::GrenedeConnection>()->IsFreeze()) << what;
      EXPECT_EQ(bystander->transform().rotation(), turn) << what;
    }
    // Destroy only closes the panels.
    grenadePanel->SetActive(true);
    log.Clear();
    panel->DestroyGun();
    Step();
    EXPECT_FALSE(grenadePanel->activeSelf());
    EXPECT_NE(bystander->GetComponent<game::GrenedeConnection>(), nullptr);
  }
}

TEST_F(GrenadeTest, TheAdButtonShowsForAMarkedItemAndAWatchedAdvertisementRewritesItsRecord) {
  GameObject* plain = Spawn(BlocksNames::SMOKEGRENADE, {-2, 0});
  GameObject* marked = Spawn(BlocksNames::STUNGRENADE, {2, 0});
  Step();
  auto* mark = marked->GetComponent<game::GrenedeConnection>();
  // The 5 given here is the value that the record's HowOftenAds must hold after the advertisement.
  EXPECT_EQ(game::MarkDueAdvertisement(*marked, BlocksNames::STUNGRENADE, 5), 1);
  // Set to 9 so that the reset to 0 by the reward can be seen.
  for (game::Block& b : store->_blocks)
    if (b.BlockName == BlocksNames::STUNGRENADE) b.HowMuchWasSpawn = 9;
  // The unmarked item comes first: the button has to hide for it and then show for the marked one,
  // so it follows the selection each time.
  plain->GetComponent<game::GrenedeConnection>()->Connect();
  EXPECT_FALSE(panel->AdsBtn->gameObject().activeSelf());
  mark->Connect();
  EXPECT_TRUE(panel->AdsBtn->gameObject().activeSelf());
  panel->AdsBtn->onClick.Emit();
  // Time for the advertisement to finish and its reward to reach the panel.
  StepSeconds(0.5);
  EXPECT_FALSE(panel->AdsBtn->gameObject().activeSelf());
  EXPECT_FALSE(mark->NeedShowAds);
  const game::Block after = Record(BlocksNames::STUNGRENADE);
  EXPECT_TRUE(after.IsUnlock);
  EXPECT_EQ(after.HowUnclock, game::BlockWayToUnclock::useForAds);
  EXPECT_EQ(after.HowOftenAds, 5);
  EXPECT_EQ(after.HowMuchWasSpawn, 0);
}

TEST_F(GrenadeTest, TheUseButtonIsWiredAndPanelSelectionShowsTheFreezeFlag) {
  GameObject* go = Spawn(BlocksNames::GRENADE, {0, 0});
  Step();
  auto* con = go->GetComponent<game::GrenedeConnection>();
  // The flag is set on the item before it is selected, so the toggle can only have learned it from
  // the selection.
  con->SetIsFreeze(true);
  con->Connect();
  EXPECT_TRUE(panel->_freezeToggle->isOn());
  EXPECT_EQ(go->GetComponent<Rigidbody2D>()->constraints(), RigidbodyConstraints2D::FreezeAll);
  panel->_rotateLeft->onClick.Emit();
  // One press to the left turns the item by 30 degrees counter-clockwise, even though its body is
  // frozen at the time.
  EXPECT_NEAR(EulerFromQuat(go->transform().rotation()).z, 30.f, 0.01f);
  Ref<GameObject> ref(go);
  panel->_useBtn->onClick.Emit();
  StepSeconds(1.6);
  EXPECT_FALSE(ref.Get());
}

}  // namespace
