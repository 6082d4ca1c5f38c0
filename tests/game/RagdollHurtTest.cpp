// Ragdolls get hurt: every part has health, impact damage and wounds from its row; a hard fall bruises,
// hard throws tear a limb off, hard hits bleed, and a mirrored ragdoll's wound shows where it was hit.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/art/RagdollArt.h"
#include "content/effects/EffectTemplates.h"
#include "content/ragdolls/RagdollBuild.h"
#include "content/ragdolls/RagdollHurt.h"
#include "content/ragdolls/RagdollTemplates.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "game/effects/VfxHolder.h"
#include "game/health/DamageController.h"
#include "game/health/DropBlodInstanse.h"
#include "game/health/DropBloodTriggers.h"
#include "game/health/ImpactDamage.h"
#include "game/health/PlayerHP.h"
#include "game/ragdoll/FreezePlayer.h"
#include "game/ragdoll/PlayerConnection.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using namespace game;

namespace {

// The scene tests spawn ragdolls above a flat ground, step the world and then read back health,
// joints, textures and log entries; one further test calls the damage rule directly, with no
// world. The spawned root object is itself the torso and the other parts are found under it by
// name, which is why the part loops treat Body apart. Throw supplies the hard landings, and
// WoundPixels measures their marks by comparing a part's own texture with freshly painted art.
// Effects are absent until AddEffects is called, so tests that do not call it run without blood.
const char* kNames[] = {"Scientist", "Stive", "TVhead", "SpiderMan", "CameraMan", "Shrek"};

class RagdollHurtTest : public test::WorldFixture {
 protected:
  PhysicsWorld* physics = nullptr;
  void SetUp() override {
    physics = &world->AddSystem<PhysicsWorld>();
    content::SetUpBloodLayer(*world);
    content::RegisterRagdollTemplates(*world);
    GameObject* ground = world->CreateObject("Ground");
    // The box is one unit high and centred at y = -0.5, so its top lies at y = 0 and spawn heights
    // in the tests are heights above the ground.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({200, 1});
  }
  void TearDown() override {
    // The holder reference is static and outlives the world of one test, so it is cleared before
    // the base class tears down, or the next test could meet this one's holder.
    VfxHolder::Inctance.Reset();
    WorldFixture::TearDown();
  }
  GameObject* Spawn(const char* name, glm::vec2 at) {
    return world->Instantiate(world->resources().LoadTemplate(content::RagdollTemplatePath(name)), {at, 0.f});
  }
  // Lifts every part of the ragdoll by `up` and sends it at the ground, turning, as a hard throw does.
  static void Throw(GameObject& doll, float up, glm::vec2 velocity, float spin) {
    // Every body gets the same shift, so the parts keep their places relative to each other and
    // the move itself does not stretch the joints.
    for (Rigidbody2D* rb : doll.GetComponentsInChildren<Rigidbody2D>()) {
      rb->SetPosition(rb->position() + glm::vec2(0, up));
      // The velocity replaces the old one instead of adding to it, so repeated throws start
      // equally fast however the ragdoll was moving.
      rb->SetVelocity(velocity);
      rb->SetAngularVelocity(spin);
    }
  }
  // Pixels a wound made see-through or red in a part's copy, against the part's own art.
  static int WoundPixels(const DamageController& dc, content::RagdollLook look, content::RagdollPart part) {
    // A part without a texture counts as unmarked; that each part has one is asserted in the row
    // test.
    if (!dc.texture) return 0;
    std::vector<Color32> art = content::PaintRagdollPart(look, part);
    std::vector<Color32> now = dc.texture->GetPixels32();
    int n = 0;
    // Pixels that are clear in the art are skipped, so only changes inside the figure count. A
    // hole and a change of colour each count once per pixel.
    for (size_t i = 0; i < art.size() && i < now.size(); ++i)
      if (art[i].a != 0 && (now[i].a == 0 || now[i] != art[i])) ++n;
    return n;
  }
  // The game's own effects, blood drops included, and the registry that hands them out.
  void AddEffects() {
    content::RegisterEffectTemplates(*world);
    world->CreateObject("VFX")->AddComponent<VfxHolder>();
  }
  int CountDrops() const {
    int n = 0;
    // Drops are searched for in the whole world, not under one ragdoll, and one already marked for
    // destruction no longer counts even while it is still listed.
    for (Component* c : world->AllComponents())
      if (dynamic_cast<DropBloodTriggers*>(c) && !c->gameObject().IsDestroying()) ++n;
    return n;
  }
};

}  // namespace

TEST_F(RagdollHurtTest, EveryPartCarriesHealthImpactDamageAndWoundsFromItsRow) {
  for (const char* name : kNames) {
    GameObject* doll = Spawn(name, {0, 2});
    Step();
    for (const content::RagdollPartSpec& spec : content::kRagdollParts) {
      GameObject& part = spec.part == content::RagdollPart::Body ? *doll : doll->transform().Find(spec.name)->gameObject();
      const content::RagdollHurtSpec& row = content::HurtSpec(spec.part);
      auto* hp = part.GetComponent<PlayerHP>();
      auto* impact = part.GetComponent<ImpactDamage>();
      auto* dc = part.GetComponent<DamageController>();
      ASSERT_TRUE(hp && impact && dc) << name << " " << spec.name;
      EXPECT_EQ(hp->_maxHp, row.maxHp);
      EXPECT_EQ(hp->HP, row.maxHp) << "full health from the first frame";
      EXPECT_EQ(hp->_timeToDestroy, content::RagdollWounds().deadPartSeconds);
      EXPECT_EQ(impact->_hurtSpeed, row.hurtSpeed);
      EXPECT_EQ(impact->_damagePerSpeed, row.damagePerSpeed);
      EXPECT_EQ(dc->forceRequired, row.woundSpeed);
      // The component holds half the row's radius: a row with 0.2 is expected to give 0.1 here.
      EXPECT_EQ(dc->reducedAttackImpact, row.woundRadius / 2);
      // Each part paints its own copy of the shared picture.
      ASSERT_TRUE(dc->texture) << name << " " << spec.name;
      // The sprite must draw the very texture the wounds are painted into, or they would never be
      // seen.
      EXPECT_EQ(part.GetComponent<SpriteRenderer>()->sprite->texture(), dc->texture);
    }
    // The step lets the destruction take effect before the next ragdoll is spawned at the same
    // place.
    doll->Destroy();
    Step();
  }
  // The head goes first: of every part it has the least health and is hurt by the slowest hits.
  const content::RagdollHurtSpec& head = content::HurtSpec(content::RagdollPart::Head);
  for (const content::RagdollHurtSpec& row : content::kRagdollHurt) {
    if (row.part == content::RagdollPart::Head) continue;
    // Health is compared strictly but the hurt speed is not: another part may share the head's
    // threshold, never its health.
    EXPECT_LT(head.maxHp, row.maxHp);
    EXPECT_LE(head.hurtSpeed, row.hurtSpeed);
  }
}

TEST(ImpactDamageRule, HealthTakenGrowsWithTheSpeedAboveTheThreshold) {
  ImpactDamage impact;
  impact._hurtSpeed = 7;
  impact._damagePerSpeed = 1.5f;
  // Only the excess over the threshold costs health: 7.5 gives (7.5 - 7) * 1.5 = 0.75 and 25 gives
  // 18 * 1.5 = 27, while exactly 7 is still free. A negative or NaN speed must give 0, so that a
  // bad reading can neither heal a part nor turn its health into NaN.
  struct Case {
    float speed, damage;
  } cases[] = {{0, 0}, {6.9f, 0}, {7, 0}, {7.5f, 0.75f}, {25, 27}, {-30, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(impact.DamageFor(c.speed), c.damage) << c.speed;
}

TEST_F(RagdollHurtTest, SettlingGentlyOnTheGroundCostsNothingAndPaintsNothing) {
  GameObject* doll = Spawn("Scientist", {0, 1.55f});  // the feet just above the ground
  StepSeconds(3);
  for (PlayerHP* hp : doll->GetComponentsInChildren<PlayerHP>()) EXPECT_EQ(hp->hp(), hp->_maxHp) << hp->gameObject().name;
  for (const content::RagdollPartSpec& spec : content::kRagdollParts) {
    GameObject& part = spec.part == content::RagdollPart::Body ? *doll : doll->transform().Find(spec.name)->gameObject();
    EXPECT_EQ(WoundPixels(*part.GetComponent<DamageController>(), content::RagdollLook::Scientist, spec.part), 0)
        << spec.name;
  }
  // The Russian text means "damage received"; the tearing test expects the same words after a
  // lethal hit.
  EXPECT_FALSE(log.Contains("Получено урона"));
}

TEST_F(RagdollHurtTest, AHardFallBruisesButTearsNothingOff) {
  GameObject* doll = Spawn("Stive", {0, 5.5f});
  StepSeconds(3);
  int wounds = 0;
  float lost = 0;
  for (const content::RagdollPartSpec& spec : content::kRagdollParts) {
    GameObject& part = spec.part == content::RagdollPart::Body ? *doll : doll->transform().Find(spec.name)->gameObject();
    // The ragdoll named Stive is painted with the Builder look, and the comparison needs that same
    // look, or differences between two characters would count as wounds.
    wounds += WoundPixels(*part.GetComponent<DamageController>(), content::RagdollLook::Builder, spec.part);
    auto* hp = part.GetComponent<PlayerHP>();
    EXPECT_GT(hp->hp(), 0.75f * hp->_maxHp) << spec.name;
    lost += hp->_maxHp - hp->hp();
  }
  EXPECT_GT(wounds, 0) << "the landing shows";
  EXPECT_GT(lost, 0.f);
  // Each part except the torso hangs on one hinge, so a full count of parts minus one means that
  // nothing came off.
  EXPECT_EQ(doll->GetComponentsInChildren<HingeJoint2D>().size(), size_t(content::kRagdollPartCount - 1));
}

TEST_F(RagdollHurtTest, ThrownHardAtTheGroundALimbTearsOffAndGoesTwoSecondsLater) {
  auto renderer = Renderer::CreateHeadless(960, 540);
  ASSERT_TRUE(renderer);
  GameObject* cam = world->CreateObject("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 1.6f;
  camera->backgroundColor = Color(0.55f, 0.75f, 0.95f);
  GameObject* earth = world->CreateObject("Earth picture");
  earth->transform().SetPosition({0, -0.5f, 0});
  // The one-pixel sprite is stretched over the same 200 by 1 box as the ground collider, which has
  // no picture of its own.
  earth->transform().SetLocalScale({200, 1, 1});
  earth->AddComponent<SpriteRenderer>()->sprite =
      Sprite::Create(Texture::Create(1, 1, Color32(96, 140, 70)), {0.5f, 0.5f}, 1.f);
  GameObject* doll = Spawn("Scientist", {0, 1.6f});
  GameObject* bystander = Spawn("Shrek", {6, 1.6f});
  Step();
  // The references are gathered before the first throw, so a limb can still be followed once it
  // has left the ragdoll, and they test false when their object is gone.
  std::vector<Ref<PlayerHP>> parts;
  for (PlayerHP* hp : doll->GetComponentsInChildren<PlayerHP>()) parts.push_back(hp);

  Ref<PlayerHP> torn;
  Ref<HingeJoint2D> tornHinge;
  double tornAt = 0;
  for (int throwNo = 0; throwNo < 6 && !torn; ++throwNo) {
    // Each throw differs, so that another part may take the landing: throw 0 goes left without
    // spin, throw 3 goes right with a spin of 180. The downward speed stays at 24.
    Throw(*doll, 2.f, {throwNo % 2 ? 3.f : -3.f, -24.f}, 60.f * float(throwNo));
    for (int frame = 0; frame < 72 && !torn; ++frame) {
      Step();
      for (Ref<PlayerHP>& hp : parts)
        if (hp && hp->hp() <= 0.f) {
          torn = hp;
          // The lookup comes after the step that emptied the health, so a joint that has already
          // been removed gives null here.
          tornHinge = hp->gameObject().GetComponent<HingeJoint2D>();
          tornAt = world->time().time;
          break;
        }
    }
  }
  ASSERT_TRUE(torn) << "six hard throws tear something off";
  ASSERT_NE(torn->gameObject().name, "Scientist") << "a limb, not the torso, goes first";
  EXPECT_FALSE(tornHinge) << "its joint went in the frame of the lethal hit";
  Ref<GameObject> tornPart(&torn->gameObject());
  EXPECT_TRUE(log.Contains("Получено урона: ", LogLevel::Info));

  // Wounds are painted where the throws landed.
  int wounded = 0;
  for (const content::RagdollPartSpec& spec : content::kRagdollParts) {
    Transform* t = spec.part == content::RagdollPart::Body ? &doll->transform() : doll->transform().Find(spec.name);
    // A limb that is gone or no longer found under the torso gives null and is simply not counted.
    if (t && WoundPixels(*t->gameObject().GetComponent<DamageController>(), content::RagdollLook::Scientist, spec.part) > 0)
      ++wounded;
  }
  EXPECT_GE(wounded, 3);

  StepSeconds(1.0);
  // An orthographic size of 1.6 shows 3.2 units of height, so a camera at y = 0.8 sees from -0.8
  // to 2.4, with the ground's surface in view.
  cam->transform().SetPosition({doll->transform().position().x, 0.8f, -10});
  renderer->Render(*world);
  ASSERT_TRUE(renderer->SaveScreenshot("ragdoll_limb_torn_off.png"));  // kept in the build folder
  EXPECT_TRUE(tornPart) << "still there a second later";
  while (tornPart && world->time().time < tornAt + 3) Step();
  // The loop above gives up three seconds after the tear, so a limb that never goes fails here
  // instead of stepping forever.
  EXPECT_FALSE(tornPart);
  // The tolerance is one and a half frames, 0.025 seconds, because both moments are only seen at
  // the end of a step.
  EXPECT_NEAR(world->time().time - tornAt, 2.0, 1.5 / 60.0);
  EXPECT_TRUE(doll->activeInHierarchy()) << "the rest of the ragdoll stays";
  for (PlayerHP* hp : bystander->GetComponentsInChildren<PlayerHP>()) EXPECT_EQ(hp->hp(), hp->_maxHp);
}

TEST_F(RagdollHurtTest, HardHitsBleedOnlyWhereTheSceneHasBlood) {
  // The pass without blood has to come first: both share one world, and the effects stay in it
  // once they are added.
  for (bool blood : {false, true}) {
    if (blood) AddEffects();
    GameObject* doll = Spawn("Scientist", {0, 1.6f});
    Step();
    log.Clear();
    Throw(*doll, 2.f, {0, -26.f}, 0);
    int mostEmitters = 0, dropsSeen = 0;
    for (int frame = 0; frame < 90; ++frame) {
      Step();
      int emitters = 0;
      for (DropBlodInstanse* e : doll->GetComponentsInChildren<DropBlodInstanse>()) {
        ++emitters;
        EXPECT_EQ(e->gameObject().name, "VFXblodDrop");
      }
      // Emitters and drops come and go, so the peak over the 90 frames is kept instead of the
      // count at the end.
      mostEmitters = std::max(mostEmitters, emitters);
      dropsSeen = std::max(dropsSeen, CountDrops());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "blood " << blood;
    if (!blood) {
      EXPECT_EQ(mostEmitters, 0);
      doll->Destroy();
      Step();
      continue;
    }
    EXPECT_GT(mostEmitters, 0);
    EXPECT_LE(mostEmitters, content::kRagdollPartCount) << "one emitter a part at most";
    EXPECT_GT(dropsSeen, 0);
    // Drops run over the ragdoll and go where they land on the ground; none goes on a ragdoll part.
    StepSeconds(6);
    EXPECT_TRUE(log.Contains("Ground", LogLevel::Info));
    // A landing drop logs just the name of what it hit, so whole entries are compared; a part's
    // name inside a longer message does not count.
    for (const LogEntry& e : log.Entries())
      for (const content::RagdollPartSpec& spec : content::kRagdollParts)
        EXPECT_NE(e.text, std::string(spec.name)) << "a drop landed on a ragdoll part";
    // The emitters seen during the throw have had more than six seconds by now, longer than their
    // five-second life.
    EXPECT_EQ(doll->GetComponentsInChildren<DropBlodInstanse>().size(), 0u) << "emitters go after five seconds";
  }
}

TEST_F(RagdollHurtTest, AMirroredRagdollsWoundShowsWhereTheBulletHit) {
  for (bool mirrored : {false, true}) {
    GameObject* doll = Spawn("Scientist", {0, 2});
    Step();
    auto* pc = doll->GetComponent<PlayerConnection>();
    // The ragdoll is frozen in both passes, which leaves the turn as the only difference between
    // them.
    pc->SetIsFreeze(true);
    if (mirrored) pc->SetRotationY(-180);
    Step();
    // The turn must reach the sprite as a horizontal flip, since the choice of texture half below
    // depends on it.
    ASSERT_EQ(doll->GetComponent<SpriteRenderer>()->flipX, mirrored);
    // A bullet from the right strikes the torso's right side.
    GameObject* bullet = world->CreateObject("Bullet");
    bullet->tag = "Bullet";
    bullet->transform().SetPosition({1.0f, 1.95f, 0});
    auto* rb = bullet->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    // At 30 units a second the bullet covers half a unit in a sixtieth of a second, far more than
    // its radius of 0.02, so without continuous detection it could pass the torso between two
    // steps.
    rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    bullet->AddComponent<CircleCollider2D>()->SetRadius(0.02f);
    rb->SetVelocity({-30, 0});
    StepSeconds(0.2);
    auto* dc = doll->GetComponent<DamageController>();
    // This is checked before any holes are counted, so a bullet that missed is not mistaken for a
    // wound on the wrong side.
    ASSERT_TRUE(dc->isBullet) << "mirrored " << mirrored;
    // Holes in the copy: on the drawn right, which is the texture's left half when mirrored.
    const Texture& t = *dc->texture;
    // The art is in texture order, as is the copy, because the flip happens only in drawing. In a
    // texture 64 pixels wide, column 60 is drawn at column 3 when flipped, so a hit on the drawn
    // right lands in the low columns.
    const std::vector<Color32> art = content::PaintRagdollPart(content::RagdollLook::Scientist, content::RagdollPart::Body);
    int left = 0, right = 0;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x)
        if (t.GetPixel32(x, y).a == 0 && art[size_t(y) * size_t(t.width()) + size_t(x)].a != 0)
          (x < t.width() / 2 ? left : right) += 1;
    if (mirrored) {
      EXPECT_GT(left, 0);
      EXPECT_EQ(right, 0);
    } else {
      EXPECT_GT(right, 0);
      EXPECT_EQ(left, 0);
    }
    doll->Destroy();
    bullet->Destroy();
    Step();
  }
}
