// Ragdoll freezing, balance, holding, collision ignoring, the build record and stretching.
#include <cmath>

#include <gtest/gtest.h>

#include "content/art/RagdollArt.h"
#include "content/ragdolls/RagdollBuild.h"
#include "content/ragdolls/RagdollTemplates.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ragdoll/FreezePlayer.h"
#include "game/ragdoll/PlayerBalance.h"
#include "game/ragdoll/PlayerConnection.h"
#include "game/ragdoll/PlayerHold.h"
#include "game/ragdoll/IgnoreCollision.h"
#include "game/ragdoll/PlayerIgnoreCollisions.h"
#include "game/ragdoll/RecalculateHingeAnchors.h"
#include "game/ragdoll/RotateRagdoll.h"
#include "game/ragdoll/SpriteColliderSizeChecker.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using namespace game;

namespace {

// Builds ragdolls from their templates, runs them through physics and checks their poses, joints
// and flags. SetUp adds physics and registers the templates; Spawn makes a ragdoll and Part picks
// a part by name. PlayerConnection records parts, joints and colliders in the first frame, so
// tests that stretch, mirror or freeze a ragdoll through it call Step first, and a part switched
// off before that is left out. The collision tests throw one ragdoll at another and watch pass
// groups and logged touches. Smaller tests assemble bare objects by hand for missing components
// and anchor arithmetic.
class RagdollTest : public test::WorldFixture {
 protected:
  PhysicsWorld* physics = nullptr;
  void SetUp() override {
    // Physics and templates must both be in place before Spawn, which loads a template by its path
    // and puts bodies into the world.
    physics = &world->AddSystem<PhysicsWorld>();
    content::RegisterRagdollTemplates(*world);
  }
  // The height given is the centre of a box one unit high, so the surface lies half a unit above
  // it: at -2.5 for the default of -3.
  GameObject* Ground(float y = -3.f) {
    GameObject* g = world->CreateObject("Ground");
    g->transform().SetPosition({0, y, 0});
    g->AddComponent<BoxCollider2D>()->SetSize({200, 1});
    return g;
  }
  // Returns before any frame has run, so the ragdoll's record is still empty and a test can change
  // parts before the first Step.
  GameObject* Spawn(const char* name, glm::vec2 at) {
    return world->Instantiate(world->resources().LoadTemplate(content::RagdollTemplatePath(name)), {at, 0.f});
  }
  // The name must exist in the ragdoll, as the result of Find is used unchecked.
  GameObject* Part(GameObject* root, const char* name) {
    return &root->transform().Find(name)->gameObject();
  }
};

void ExpectNear2(glm::vec2 a, glm::vec2 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace

TEST(PlayerBalanceTurn, TakesTheShortWayRound) {
  // Turns lie above -180 and up to 180. Both half turns, to 180 and to -180, give +180; whole
  // turns drop out, so -720 to 30 is 30; and 179 to -179 crosses the seam as 2, not -358.
  struct Case {
    float from, to, turn;
  } cases[] = {{350, 0, 10}, {10, 0, -10}, {0, 180, 180}, {0, -180, 180}, {90, 270, 180}, {-720, 30, 30}, {0, 0, 0}, {179, -179, 2}};
  for (auto& c : cases) EXPECT_NEAR(PlayerBalance::ShortestTurn(c.from, c.to), c.turn, 1e-3f) << c.from << " -> " << c.to;
}

TEST_F(RagdollTest, EveryRagdollTemplateBuildsTheSharedHumanoid) {
  for (const char* name : {"Scientist", "Stive", "TVhead", "SpiderMan", "CameraMan", "Shrek"}) {
    GameObject* r = Spawn(name, {0, 0});
    ASSERT_NE(r, nullptr) << name;
    EXPECT_EQ(r->GetComponentsInChildren<Rigidbody2D>().size(), size_t(content::kRagdollPartCount)) << name;
    // One joint fewer than parts: the parts form a tree, and its root hangs on nothing.
    EXPECT_EQ(r->GetComponentsInChildren<HingeJoint2D>().size(), size_t(content::kRagdollPartCount - 1)) << name;
    EXPECT_EQ(r->GetComponentsInChildren<PlayerHold>().size(), 2u) << name;
    EXPECT_EQ(r->GetComponentsInChildren<PlayerBalance>().size(), 2u) << name;
    for (auto* sr : r->GetComponentsInChildren<SpriteRenderer>()) {
      // Touches between ragdolls are recognised by this tag, as TouchLog below does, so a part
      // without it would be overlooked.
      EXPECT_EQ(sr->gameObject().tag, "Player");
      ASSERT_TRUE(sr->sprite);
    }
    EXPECT_NE(r->GetComponent<PlayerConnection>(), nullptr);
    EXPECT_NE(r->GetComponent<FreezePlayer>(), nullptr);
    // No frame runs inside the loop, so the six ragdolls made at the same spot do not push each
    // other. The Step after it carries out the removals before the bodies are counted.
    r->Destroy();
  }
  Step();
  EXPECT_EQ(physics->bodyCount(), 0);
}

TEST_F(RagdollTest, FallsAndLiesOnTheGroundWithoutFlyingApart) {
  Ground(-3.f);
  GameObject* r = Spawn("Scientist", {0, 2});
  StepSeconds(4.0);
  for (auto* rb : r->GetComponentsInChildren<Rigidbody2D>()) {
    glm::vec2 p = rb->position();
    // The surface is at -2.5, so the bound allows a part's position to lie up to 0.2 below it.
    EXPECT_GT(p.y, -2.7f) << rb->gameObject().name;  // on, not in, the ground
    EXPECT_LT(p.y, 0.5f) << rb->gameObject().name;   // it came down
    // Parts that fought their joints or overlapped would be flung far sideways; a plain fall stays
    // near x = 0.
    EXPECT_LT(std::fabs(p.x), 3.f) << rb->gameObject().name;
  }
  // Jointed parts stay together: the head is near the body.
  EXPECT_LT(glm::length(Part(r, "Head")->GetComponent<Rigidbody2D>()->position() - r->GetComponent<Rigidbody2D>()->position()), 0.8f);
}

TEST_F(RagdollTest, FrozenRagdollHangsStillThenFallsWhenFreed) {
  GameObject* r = Spawn("Stive", {0, 2});
  Step();
  auto* freeze = r->GetComponent<FreezePlayer>();
  freeze->Freze(true);
  EXPECT_TRUE(log.Contains("заморозка", LogLevel::Info));
  // Position is locked but rotation is not, so a frozen part may still turn in place.
  for (auto* rb : r->GetComponentsInChildren<Rigidbody2D>())
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints2D::FreezePosition) << rb->gameObject().name;
  glm::vec2 headBefore = Part(r, "Head")->GetComponent<Rigidbody2D>()->position();
  Rigidbody2D* arm = Part(r, "ArmFrontLow")->GetComponent<Rigidbody2D>();
  // A hard push and a spin on one arm: if the lock held just that part, or gave way, the pull
  // through the joints would move the head by more than 0.02.
  arm->AddForce({0, 400}, ForceMode2D::Impulse);
  arm->SetAngularVelocity(200);
  StepSeconds(1.0);
  ExpectNear2(Part(r, "Head")->GetComponent<Rigidbody2D>()->position(), headBefore, 0.02f);
  freeze->Freze(false);
  EXPECT_TRUE(log.Contains("Разморозка", LogLevel::Info));
  for (auto* rb : r->GetComponentsInChildren<Rigidbody2D>()) EXPECT_EQ(rb->constraints(), RigidbodyConstraints2D::None);
  StepSeconds(0.5);
  // Half a second of free fall at 9.81 is about 1.2 units, so a drop of 0.5 shows release even if
  // joints and spin slow it.
  EXPECT_LT(Part(r, "Head")->GetComponent<Rigidbody2D>()->position().y, headBefore.y - 0.5f);
}

TEST_F(RagdollTest, UnfreezeAlsoClearsLocksSetByOthers) {
  GameObject* r = Spawn("Scientist", {0, 0});
  Step();
  Part(r, "Belly")->GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeAll);
  // Called without an earlier freeze: releasing writes None to every part, and does not bring back
  // the locks they had before.
  r->GetComponent<FreezePlayer>()->Freze(false);
  EXPECT_EQ(Part(r, "Belly")->GetComponent<Rigidbody2D>()->constraints(), RigidbodyConstraints2D::None);
}

TEST_F(RagdollTest, BalanceTurnsTheBodyTheShortWayAndLogsWithoutABody) {
  GameObject* go = world->CreateObject("part");
  auto* rb = go->AddComponent<Rigidbody2D>();
  go->AddComponent<BoxCollider2D>();
  // Without gravity, the turning seen below comes from the balance component.
  rb->SetGravityScale(0);
  rb->SetRotation(350);
  auto* b = go->AddComponent<PlayerBalance>();
  b->_targetRotation = 0;
  b->_force = 5;
  Step(1);
  Step(1);
  // Brings the angle into 0 to 360 whatever its sign or number of turns: 352 becomes 1072, then
  // 352 again. Turning the long way would give less than 350.
  float a = std::fmod(rb->rotation() + 720.f, 360.f);
  EXPECT_GT(a, 350.f);  // turned toward 360, not back through 180
  StepSeconds(3);
  // Measured as a turn, because the body settles near 360 and not near 0, though both are the same
  // direction.
  EXPECT_NEAR(PlayerBalance::ShortestTurn(rb->rotation(), 0), 0, 1.f);

  GameObject* bare = world->CreateObject("bare");
  bare->AddComponent<PlayerBalance>();
  Step();
  EXPECT_TRUE(log.Contains("has no rigid body", LogLevel::Error));
}

TEST_F(RagdollTest, AWeaponHeldTwiceComesFreeOnlyWhenBothJointsBreak) {
  GameObject* hand = world->CreateObject("hand");
  // A static hand does not fall, so any drop of the gun comes from its joints.
  hand->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  hand->AddComponent<BoxCollider2D>()->SetSize({0.1f, 0.1f});
  auto* hold = hand->AddComponent<PlayerHold>();
  GameObject* gun = world->CreateObject("gun");
  gun->transform().SetPosition({0.3f, 0, 0});
  auto* gunBody = gun->AddComponent<Rigidbody2D>();
  gun->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.1f});
  // Held through Ref because a joint is removed when it breaks; the Ref then reads as false, where
  // a raw pointer would dangle.
  Ref<FixedJoint2D> j1(hold->SetNewJoint(gunBody));
  Ref<FixedJoint2D> j2(hold->SetNewJoint(gunBody));
  EXPECT_FLOAT_EQ(j1->breakForce(), 250.f);
  EXPECT_EQ(j1->connectedBody(), gunBody);
  StepSeconds(0.5);
  EXPECT_TRUE(j1 && j2);
  EXPECT_NEAR(gunBody->position().y, 0.f, 0.05f);  // held against gravity
  // The first joint is taken away by hand and the gun must still hang on the second, so neither
  // joint may depend on the other.
  j1->Destroy();
  StepSeconds(0.2);
  EXPECT_TRUE(j2);
  EXPECT_NEAR(gunBody->position().y, 0.f, 0.05f);
  // A downward impulse far beyond the break force of 250 tears the remaining joint.
  gunBody->AddForce({0, -5000}, ForceMode2D::Impulse);
  StepSeconds(0.2);
  EXPECT_FALSE(j2);
  StepSeconds(0.5);
  EXPECT_LT(gunBody->position().y, -0.5f);
}

TEST_F(RagdollTest, OwnPartsNeverCollideOtherRagdollsOnlyUntilFirstTouch) {
  GameObject* a = Spawn("Scientist", {0, 0});
  GameObject* b = Spawn("Shrek", {5, 0});
  GameObject* c = Spawn("Stive", {-5, 0});
  Step();
  auto parts = a->GetComponentsInChildren<Collider2D>();
  // Visits each pair of parts once, not just jointed neighbours: an arm must pass through a leg
  // too.
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = i + 1; j < parts.size(); ++j) EXPECT_TRUE(physics->GetIgnoreCollision(*parts[i], *parts[j]));
  auto others = b->GetComponentsInChildren<Collider2D>();
  // Every part of a ragdoll is in its ragdoll's group; two ragdolls are two groups.
  uint32_t ga = parts[0]->passGroup(), gb = others[0]->passGroup(), gc = c->GetComponent<Collider2D>()->passGroup();
  // Checked first, because parts that had all been left in group 0 would satisfy the loop after
  // it.
  ASSERT_NE(ga, 0u);
  for (auto* p : parts) EXPECT_EQ(p->passGroup(), ga);
  for (auto* p : others) EXPECT_EQ(p->passGroup(), gb);
  EXPECT_NE(ga, gb);
  EXPECT_FALSE(physics->GetIgnoreGroupCollision(ga, gb));
  // Throw b into a: the first touch is resolved, then the two ragdolls pass through each other whole.
  a->GetComponent<FreezePlayer>()->Freze(true);
  // Starting 5 units away at 15 units per second, b arrives after about a third of a second. Since
  // a is frozen, it stays in the way.
  for (auto* rb : b->GetComponentsInChildren<Rigidbody2D>()) rb->SetVelocity({-15, 0});
  StepSeconds(1.0);
  EXPECT_TRUE(physics->GetIgnoreGroupCollision(ga, gb));
  EXPECT_FALSE(physics->GetIgnoreGroupCollision(gb, gc));  // only the pair that met
  EXPECT_FALSE(physics->GetIgnoreGroupCollision(ga, gc));
}

// Records each touch of this part with another ragdoll's part: the step, the other ragdoll, and how
// much the step's solve pushed this part back along the touch's normal.
struct Touch {
  // The physics step of the touch; equal numbers mean that the touches were found in the same
  // step.
  uint64_t step;
  GameObject* otherRagdoll;
  // A change of speed along the contact normal; above zero means this part was pushed in the
  // normal's direction.
  float push;
};
class TouchLog : public Component {
 public:
  // Not owned. Set it before the first step, as the callback writes through it unchecked, and keep
  // the vector alive for as long as physics runs.
  std::vector<Touch>* touches = nullptr;
  void OnCollisionBegin(const Collision2D& c) override {
    GameObject* other = c.gameObject.Get();
    Rigidbody2D* own = c.ownRigidbody.Get();
    // Leaves out ground and other untagged things, partners already gone, and touches without a
    // contact point, whose normal is needed below.
    if (!other || !other->CompareTag("Player") || !own || c.contactCount() == 0) return;
    // The velocities when the touch began (before the solve), against the velocity after it.
    glm::vec2 before = c.rigidbody ? c.rigidbody->velocity() - c.relativeVelocity : -c.relativeVelocity;
    // The relative velocity is the other's minus this part's, so other minus relative gives back
    // this part's velocity before the solve. Against a still part, arriving at -8 gives relative 8
    // and before -8; if it leaves at -3 with a normal of +1, the push is 5. The other's velocity
    // is read after the solve, so the figure fits a partner that the solve does not move, like the
    // frozen ragdoll here.
    float push = glm::dot(own->velocity() - before, c.GetContact(0).normal);
    touches->push_back({world().GetSystem<PhysicsWorld>()->stepCount(), &other->transform().root()->gameObject(), push});
  }
};

TEST_F(RagdollTest, TwoRagdollsMeetOnceThenPassThroughEachOtherWhole) {
  // In the air: a held in place, b thrown at it side on.
  GameObject* a = Spawn("Scientist", {0, 0});
  GameObject* b = Spawn("Shrek", {3, 0});
  std::vector<Touch> touches;
  // One log per body, all writing to the same vector, so touches of any part of b come out in
  // order.
  for (auto* rb : b->GetComponentsInChildren<Rigidbody2D>()) rb->gameObject().AddComponent<TouchLog>()->touches = &touches;
  // Lets both ragdolls set themselves up before one is frozen and the other thrown.
  Step();
  a->GetComponent<FreezePlayer>()->Freze(true);
  for (auto* rb : b->GetComponentsInChildren<Rigidbody2D>()) rb->SetVelocity({-8, 0});
  StepSeconds(1.5);
  ASSERT_FALSE(touches.empty()) << "b never reached a";
  // Every touch between the two came in one step, and that step's solve pushed b back: the first
  // touch is resolved. After it no part of b met a part of a: they passed through each other whole.
  float strongest = 0;
  for (const Touch& t : touches) {
    EXPECT_EQ(t.otherRagdoll, a);
    // Each touch must share the first one's step: a later number would mean that some part still
    // collided after the pair had met.
    EXPECT_EQ(t.step, touches.front().step);
    strongest = std::max(strongest, t.push);
  }
  // Shows that the touch was solved and not just reported; ragdolls that ignored each other from
  // the start would give no push.
  EXPECT_GT(strongest, 1.f);
  auto* bodyA = a->GetComponent<Rigidbody2D>();
  auto* bodyB = b->GetComponent<Rigidbody2D>();
  // Thrown from x = 3, b has to end at least one unit beyond a, which it cannot do if it is
  // stopped or bounced back.
  EXPECT_LT(bodyB->position().x, bodyA->position().x - 1.f) << "b went on through a";
  for (auto* x : a->GetComponentsInChildren<Collider2D>())
    for (auto* y : b->GetComponentsInChildren<Collider2D>()) EXPECT_FALSE(x->IsTouching(*y));
}

TEST_F(RagdollTest, IgnoreCollisionWithoutOwnColliderLogsAnError) {
  GameObject* lonely = world->CreateObject("lonely");
  lonely->AddComponent<Rigidbody2D>();
  // The collider sits on a child, so the body still collides while the object carrying
  // IgnoreCollision has no collider of its own to hand to the ignore call.
  GameObject* child = world->CreateObject("shape", lonely);
  child->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
  lonely->AddComponent<IgnoreCollision>();
  GameObject* other = world->CreateObject("other");
  other->tag = "Player";
  // The surface is at -0.75 and the circle's lower edge at -0.3, so the fall of 0.45 ends well
  // within the second stepped below.
  other->transform().SetPosition({0, -1, 0});
  other->AddComponent<BoxCollider2D>()->SetSize({4, 0.5f});
  StepSeconds(1.0);
  EXPECT_TRUE(log.Contains("no collider to ignore", LogLevel::Error));
}

TEST_F(RagdollTest, RecordsTheBuildBeforeTheFirstFrame) {
  GameObject* r = Spawn("TVhead", {1, 1});
  auto* pc = r->GetComponent<PlayerConnection>();
  // Nothing is recorded when the ragdoll is made; the first frame does it, and sets the stored
  // firstPl along with it.
  EXPECT_TRUE(pc->ragdollParts.empty());
  EXPECT_EQ(world->prefs().GetInt("firstPl"), 0);
  Step();
  EXPECT_EQ(world->prefs().GetInt("firstPl"), 1);
  ASSERT_EQ(pc->ragdollParts.size(), size_t(content::kRagdollPartCount));
  // The root is itself a part and comes first in the record.
  EXPECT_EQ(pc->ragdollParts[0].Get(), r);
  EXPECT_EQ(pc->hingeJoints.size(), size_t(content::kRagdollPartCount - 1));
  // Size is checked before the lookup below, because indexing a map with an unknown id would add
  // an entry.
  EXPECT_EQ(pc->initialColliderData.size(), size_t(content::kRagdollPartCount));
  EXPECT_EQ(pc->freeze.Get(), r->GetComponent<FreezePlayer>());
  auto* head = Part(r, "Head")->GetComponent<CircleCollider2D>();
  // Colliders are found by their instance id. A missing one would read as an empty entry and fail
  // on the radius.
  EXPECT_FLOAT_EQ(pc->initialColliderData[head->InstanceId()].radius, 0.2f);
}

TEST_F(RagdollTest, StretchScalesFromTheRecordAndOneOneRestoresItExactly) {
  Ground(-3.f);
  GameObject* r = Spawn("SpiderMan", {0, 0});
  Step();
  auto* pc = r->GetComponent<PlayerConnection>();
  GameObject* head = Part(r, "Head");
  GameObject* arm = Part(r, "ArmBackUp");
  auto* headCollider = head->GetComponent<CircleCollider2D>();
  auto* armCollider = arm->GetComponent<CapsuleCollider2D>();
  auto* armJoint = arm->GetComponent<HingeJoint2D>();
  // The values to compare with are read here, before the fall changes the pose.
  glm::vec3 headPos = head->transform().localPosition();
  glm::vec2 armSize = armCollider->size();
  glm::vec2 anchor = armJoint->anchor();
  // Once crumpled, the parts no longer lie where the record has them, so a stretch that scaled the
  // present pose would fail the position checks.
  StepSeconds(2.0);  // let it crumple on the ground

  // Two calls, one per axis: the second must keep the first's factor, as the checks on both axes
  // show.
  pc->SetScaleY(0.8f);
  pc->SetScaleX(1.3f);
  EXPECT_FLOAT_EQ(pc->ScaleX(), 1.3f);
  EXPECT_FLOAT_EQ(pc->ScaleY(), 0.8f);
  EXPECT_NEAR(head->transform().localPosition().x, headPos.x * 1.3f, 1e-5f);
  EXPECT_NEAR(head->transform().localPosition().y, headPos.y * 0.8f, 1e-5f);
  EXPECT_NEAR(head->transform().localScale().x, 1.3f, 1e-6f);
  // A circle cannot stretch along one axis, so the larger of 1.3 and 0.8 counts: 0.2 becomes 0.26.
  EXPECT_NEAR(headCollider->radius(), 0.2f * 1.3f, 1e-6f);  // the larger factor
  EXPECT_NEAR(armCollider->size().x, armSize.x * 1.3f, 1e-6f);
  EXPECT_NEAR(armCollider->size().y, armSize.y * 0.8f, 1e-6f);
  // Left on, this would let the engine work out the connected anchor itself and override the
  // scaled one.
  EXPECT_FALSE(armJoint->autoConfigureConnectedAnchor());
  EXPECT_NEAR(armJoint->anchor().y, anchor.y * 0.8f, 1e-6f);
  StepSeconds(0.5);

  // The fields are written directly and LocalScale called once, so both axes go back in a single
  // pass and not through a half-restored shape.
  pc->_scaleX = pc->_scaleY = 1;
  pc->LocalScale(1, 1);
  // Exact equality works because a recorded value times 1 is the same float. Dividing the stretch
  // out again, x * 1.3 / 1.3, could be off in the last digit.
  EXPECT_EQ(head->transform().localPosition(), headPos);
  EXPECT_EQ(head->transform().localScale(), glm::vec3(1.f));
  EXPECT_EQ(headCollider->radius(), 0.2f);
  EXPECT_EQ(armCollider->size(), armSize);
  EXPECT_EQ(armJoint->anchor(), anchor);
}

TEST_F(RagdollTest, StretchSkipsPartsThatCameOff) {
  GameObject* r = Spawn("CameraMan", {0, 0});
  Step();
  Part(r, "LegFrontLow")->Destroy();
  // Carries out the removal, so the record now holds references to a leg and a joint that are
  // gone, and the stretch has to pass over them.
  Step();
  auto* pc = r->GetComponent<PlayerConnection>();
  pc->SetScaleX(1.2f);
  StepSeconds(0.2);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(RagdollTest, EveryRotationWriteMirrorsTheSprites) {
  GameObject* r = Spawn("Scientist", {0, 0});
  Step();
  auto* pc = r->GetComponent<PlayerConnection>();
  auto sprites = r->GetComponentsInChildren<SpriteRenderer>();
  pc->SetRotationY(0);
  for (auto* sr : sprites) EXPECT_TRUE(sr->flipX);
  EXPECT_EQ(pc->RotationY(), 0.f);
  // The same value again flips the sprites back: each write toggles the mirror, and the value
  // itself does not decide the side. Setting it twice by accident is therefore visible.
  pc->SetRotationY(0);
  for (auto* sr : sprites) EXPECT_FALSE(sr->flipX);
  pc->SetRotationY(-180);
  EXPECT_EQ(pc->RotationY(), -180.f);
}

TEST_F(RagdollTest, MissingRotateOrFreezeIsLoggedAfterTheValueIsStored) {
  GameObject* bare = world->CreateObject("bare");
  auto* pc = bare->AddComponent<PlayerConnection>();
  Step();
  pc->SetRotationY(-180);
  pc->SetIsFreeze(true);
  EXPECT_EQ(pc->RotationY(), -180.f);
  EXPECT_TRUE(pc->IsFreeze());
  // One error from each setter, for the missing rotate and the missing freeze component; the value
  // is stored before either is looked for.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(RagdollTest, RecalculateHingeAnchorsPinsEveryJointAtItsPartsOrigin) {
  GameObject* a = world->CreateObject("a");
  auto* ra = a->AddComponent<Rigidbody2D>();
  a->AddComponent<BoxCollider2D>();
  GameObject* b = world->CreateObject("b", a);
  b->transform().SetLocalPosition({2, 0, 0});
  b->AddComponent<Rigidbody2D>();
  b->AddComponent<BoxCollider2D>();
  auto* j1 = b->AddComponent<HingeJoint2D>();
  j1->SetConnectedBody(ra);
  // Starts off-centre, so the zero anchor below must come from the recalculation.
  j1->SetAnchor({0.5f, 0.5f});
  auto* j2 = b->AddComponent<HingeJoint2D>();  // pinned to the world
  a->AddComponent<RecalculateHingeAnchors>()->RecalculateAnchors();
  for (HingeJoint2D* j : {j1, j2}) {
    EXPECT_FALSE(j->autoConfigureConnectedAnchor());
    ExpectNear2(j->anchor(), {0, 0}, 1e-5f);
  }
  ExpectNear2(j1->connectedAnchor(), {2, 0}, 1e-5f);
  // With no connected body the anchor is a world point. It equals j1's here because a stands
  // unturned at the origin.
  ExpectNear2(j2->connectedAnchor(), {2, 0}, 1e-5f);
}

TEST_F(RagdollTest, SlicedSpriteHeightFollowsItsCollider) {
  auto tex = Texture::Create(8, 8, Color32(255, 255, 255, 255));
  auto sprite = Sprite::Create(tex, {0.5f, 0.5f}, 8.f);
  struct Case {
    SpriteDrawMode mode;
    glm::vec2 drawSize;
    float expectedHeight;
    // Whether the checker is still on afterwards; for a Simple sprite it is expected to leave the
    // size alone and switch itself off.
    bool enabledAfter;
  } cases[] = {
      {SpriteDrawMode::Sliced, {1, 1}, 2.4f, true},
      {SpriteDrawMode::Tiled, {1, 0}, 0.f, true},
      {SpriteDrawMode::Simple, {1, 1}, 1.f, false},
  };
  for (auto& c : cases) {
    GameObject* go = world->CreateObject("stretched");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->drawMode = c.mode;
    sr->size = c.drawSize;
    go->AddComponent<BoxCollider2D>()->SetSize({1, 2});
    auto* checker = go->AddComponent<SpriteColliderSizeChecker>();
    Step();
    EXPECT_NEAR(sr->size.y, c.expectedHeight, 1e-5f);
    // More frames must give the same height: a result computed from the last frame's size would
    // keep growing.
    Step(3);
    EXPECT_NEAR(sr->size.y, c.expectedHeight, 1e-5f);
    EXPECT_EQ(checker->enabled(), c.enabledAfter);
    EXPECT_NEAR(checker->GetColliderHeight(go->GetComponent<Collider2D>()), 2.f, 1e-6f);
  }
  // Without a collider the height is 0, and the checker needs no object or world to answer.
  EXPECT_EQ(SpriteColliderSizeChecker().GetColliderHeight(nullptr), 0.f);
}

TEST_F(RagdollTest, APartSwitchedOffBeforeTheFirstFrameIsLeftOutOfTheRecordFreezeAndMirror) {
  GameObject* r = Spawn("Scientist", {0, 0});
  GameObject* arm = Part(r, "ArmFrontLow");
  // Switched off before the first frame, because the record is taken in that frame from the active
  // parts.
  arm->SetActive(false);
  Step();
  auto* pc = r->GetComponent<PlayerConnection>();
  ASSERT_EQ(pc->ragdollParts.size(), size_t(content::kRagdollPartCount - 1));
  for (auto& part : pc->ragdollParts) EXPECT_NE(part.Get(), arm);
  // Two below the part count: the root has no joint, and the arm's own joint is left out with it.
  EXPECT_EQ(pc->hingeJoints.size(), size_t(content::kRagdollPartCount - 2));
  EXPECT_FALSE(pc->initialColliderData.count(arm->GetComponent<Collider2D>()->InstanceId()));
  glm::vec3 armPos = arm->transform().localPosition();
  pc->SetScaleX(1.5f);
  // Parts missing from the record keep their place, size, mirror and constraints, while the head,
  // checked beside it, changes.
  EXPECT_EQ(arm->transform().localPosition(), armPos);
  EXPECT_EQ(arm->transform().localScale(), glm::vec3(1.f));
  pc->SetRotationY(-180);
  EXPECT_FALSE(arm->GetComponent<SpriteRenderer>()->flipX);
  EXPECT_TRUE(Part(r, "Head")->GetComponent<SpriteRenderer>()->flipX);
  pc->SetIsFreeze(true);
  EXPECT_EQ(arm->GetComponent<Rigidbody2D>()->constraints(), RigidbodyConstraints2D::None);
  EXPECT_EQ(Part(r, "Head")->GetComponent<Rigidbody2D>()->constraints(), RigidbodyConstraints2D::FreezePosition);
}

// Joint anchors live in a body's frame (unit axes), so the connected anchor must put the pin back on
// the part's origin even when the connected body's object is scaled and turned.
TEST_F(RagdollTest, RecalculateHingeAnchorsPinsAtThePartEvenOnAScaledTurnedBody) {
  GameObject* a = world->CreateObject("a");
  a->transform().SetPosition({1, 1, 0});
  a->transform().SetLocalScale({2, 3, 1});
  // With a scaled by (2, 3) and turned by 30 degrees, b's local (0.5, 0.25) becomes (1, 0.75) in
  // a's unit axes and about (1.49, 2.15) in the world. The connected anchor has to be (1, 0.75);
  // using the local position unscaled would miss the pin.
  a->transform().SetLocalEulerAngles({0, 0, 30});
  auto* ra = a->AddComponent<Rigidbody2D>();
  a->AddComponent<BoxCollider2D>();
  GameObject* b = world->CreateObject("b", a);
  b->transform().SetLocalPosition({0.5f, 0.25f, 0});
  b->AddComponent<Rigidbody2D>();
  b->AddComponent<BoxCollider2D>();
  auto* j = b->AddComponent<HingeJoint2D>();
  j->SetConnectedBody(ra);
  j->SetAnchor({0.3f, -0.2f});
  a->AddComponent<RecalculateHingeAnchors>()->RecalculateAnchors();
  glm::vec2 origin(b->transform().position());
  ExpectNear2(j->anchor(), {0, 0}, 1e-5f);
  // Turned back into a world point and compared with b's origin, so the check does not repeat the
  // conversion it tests.
  ExpectNear2(ra->GetRelativePoint(j->connectedAnchor()), origin, 1e-4f);
}

TEST_F(RagdollTest, AnAbsurdStretchIsSurvived) {
  Ground(-3.f);
  GameObject* r = Spawn("Scientist", {0, 0});
  StepSeconds(1.0);
  auto* pc = r->GetComponent<PlayerConnection>();
  // X is set before Y, so the physics also runs on lopsided shapes: 20 by 1, then 40 by 20, then
  // 0.01 by 40. The last factor returns to 1 after the extremes.
  for (float f : {20.f, 40.f, 0.01f, 1.f}) {
    pc->SetScaleX(f);
    StepSeconds(0.3);
    pc->SetScaleY(f);
    StepSeconds(0.3);
  }
  // A frozen ragdoll is stretched as well, where its joints pull on bodies that cannot move.
  pc->SetIsFreeze(true);
  pc->SetScaleX(25.f);
  StepSeconds(0.3);
  for (auto* rb : r->GetComponentsInChildren<Rigidbody2D>()) {
    // Asks just for finite numbers, not for a sensible pose: one NaN or infinity from an
    // overloaded joint would spread to the parts joined to it.
    EXPECT_TRUE(std::isfinite(rb->position().x)) << rb->gameObject().name;
    EXPECT_TRUE(std::isfinite(rb->position().y)) << rb->gameObject().name;
  }
}
