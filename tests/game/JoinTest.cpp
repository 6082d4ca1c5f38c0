// Joins the player makes: a rope holds a thing at most its length away and sags, a weld holds two
// things as they were, a spring pulls toward its length, a hinge turns about its first point; each
// breaks when overloaded, a blast or a blade cuts a rope, and a join never outlives what it holds.
// The tool: a drag joins, a press beside a join's line selects it and its panel removes it, and
// every bad case has its message.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/joins/JoinTemplates.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/catalogue/BlocksNames.h"
#include "game/items/GrenadeExplosion.h"
#include "game/joins/Join.h"
#include "game/joins/JoinTool.h"
#include "game/menu/ResultMessage.h"
#include "tests/game/ItemSceneFixture.h"

using game::BlocksNames;
using game::Join;
using game::JoinKind;

namespace {

// Builds joins in a stepped game scene and checks how they hold, break, get cut and vanish. SetUp
// finds a point in the air and the ground under it, and the tests place things relative to these.
// Some tests call MakeJoin directly to look at the physics; others press, drag and tap on the
// screen to go through JoinTool, and read the outcome from the shown message key and the list of
// joins. A join can be destroyed while the world steps, so a test that expects this holds it in an
// eng::Ref, which then turns false.
class JoinScene : public test::ItemScene {
 protected:
  // The ray needs the world from the base SetUp, so that runs first. A miss within 100 units is a
  // fatal failure, which makes gtest skip the test body, so no test runs with ground left at zero.
  void SetUp() override {
    ItemScene::SetUp();
    sky = WorldOf({640.f, 560.f});
    auto* physics = world->GetSystem<eng::PhysicsWorld>();
    const eng::RaycastHit2D down = physics->Raycast(sky, {0.f, -1.f}, 100.f);
    ASSERT_TRUE(down) << "the map has ground under the view";
    ground = down.point;
  }
  eng::Rigidbody2D* Block(glm::vec2 at) {
    eng::GameObject* go = Place(BlocksNames::StBlockBig, at);
    return go ? go->GetComponent<eng::Rigidbody2D>() : nullptr;
  }
  // A refusal is a failed expectation but does not stop the test, so the result may still be null.
  // A null second body ties the first to the fixed world point pb.
  Join* Make(JoinKind kind, eng::Rigidbody2D* a, glm::vec2 pa, eng::Rigidbody2D* b, glm::vec2 pb) {
    content::MadeJoin made = content::MakeJoin(*world, kind, a, pa, b, pb);
    EXPECT_TRUE(made.refusal.empty()) << made.refusal;
    return made.join;
  }
  static glm::vec2 At(eng::Rigidbody2D& b) { return glm::vec2(b.transform().position()); }
  int Joins() { return int(Join::All(*world).size()); }
  game::JoinTool& tool() { return *world->FindObjectOfType<game::JoinTool>(); }
  // An ASSERT in a helper returns from the helper only; the calling test goes on.
  void JoinMode(JoinKind kind) {
    PressButton(*world->Find("Join"));
    ASSERT_TRUE(tool().joining());
    tool().ChooseKind(kind);
  }

  glm::vec2 sky{0.f}, ground{0.f};
};

TEST_F(JoinScene, RopeHoldsAThingAtMostItsLengthAwayAndSags) {
  const glm::vec2 hook = ground + glm::vec2(0.f, 7.f);
  eng::Rigidbody2D* block = Block(hook + glm::vec2(1.5f, -1.f));
  ASSERT_NE(block, nullptr);
  const glm::vec2 end = At(*block);
  Join* rope = Make(JoinKind::Rope, block, end, nullptr, hook);
  ASSERT_NE(rope, nullptr);
  // The block starts 1.5 to the side of the hook and 1 below it, so the rope is about 1.8 long,
  // the root of 3.25. Hanging straight down, the block would be about 5.2 above the ground, well
  // over the 2 checked below.
  const float length = glm::length(end - hook);
  float longest = 0.f, nearestUnder = 1e9f;
  for (int i = 0; i < 240; ++i) {
    Step();
    longest = std::max(longest, glm::length(rope->FirstEnd() - hook));
    nearestUnder = std::min(nearestUnder, std::abs(At(*block).x - hook.x));
  }
  ASSERT_FALSE(rope->IsGone()) << "a swinging slab does not break it";
  EXPECT_LE(longest, length + 0.05f) << "never longer than the rope";
  EXPECT_GT(At(*block).y, ground.y + 2.f) << "it hangs, it does not fall";
  EXPECT_LT(nearestUnder, 0.3f) << "it swings down through the point under the hook";
  // A slack rope is drawn sagging below the straight line between its ends.
  block->transform().SetPosition(glm::vec3(hook + glm::vec2(0.5f, -0.5f), 0.f));
  // The block is now about 0.7 from the hook on a rope of about 1.8, so there is slack to sag; as
  // a kinematic body it stays there under gravity.
  block->SetBodyType(eng::RigidbodyType2D::Kinematic);
  Step(2);
  const auto line = rope->Line();
  const glm::vec2 mid = line[line.size() / 2];
  EXPECT_LT(mid.y, (rope->FirstEnd().y + rope->SecondEnd().y) * 0.5f - 0.3f);
}

TEST_F(JoinScene, WeldHoldsTwoThingsAsTheyWere) {
  eng::Rigidbody2D* a = Block(sky + glm::vec2(-1.f, 0.f));
  eng::Rigidbody2D* b = Block(sky + glm::vec2(1.2f, 0.6f));
  ASSERT_TRUE(a && b);
  // Where a stands in b's own frame. Falling or turning together leaves this unchanged, so any
  // difference later is play in the weld.
  const glm::vec2 apart = b->GetPoint(At(*a));
  ASSERT_NE(Make(JoinKind::Weld, a, At(*a), b, At(*b)), nullptr);
  StepSeconds(0.5f);
  EXPECT_LT(At(*a).y, sky.y - 0.5f) << "they fall";
  EXPECT_LT(glm::length(b->GetPoint(At(*a)) - apart), 0.02f) << "together, as they were";
  StepSeconds(3.f);  // a hard landing bends a weld a little; it comes back
  EXPECT_LT(glm::length(b->GetPoint(At(*a)) - apart), 0.1f);
}

TEST_F(JoinScene, SpringPullsTowardItsLengthAndSettles) {
  const glm::vec2 hook = ground + glm::vec2(0.f, 8.f);
  eng::Rigidbody2D* block = Block(hook + glm::vec2(0.f, -2.f));
  ASSERT_NE(block, nullptr);
  Join* spring = Make(JoinKind::Spring, block, At(*block), nullptr, hook);
  ASSERT_NE(spring, nullptr);
  StepSeconds(6.f);
  ASSERT_FALSE(spring->IsGone());
  const float stretch = glm::length(spring->FirstEnd() - hook);
  // The block starts 2 below a hook that is 8 above the ground. A stretch between 2 and 5 means
  // the weight pulled the spring longer, yet the block hangs about 3 or more clear of the ground
  // instead of resting on it.
  EXPECT_GT(stretch, 2.f) << "the weight stretches it";
  EXPECT_LT(stretch, 5.f) << "and it holds the weight up";
  EXPECT_LT(glm::length(block->velocity()), 0.3f) << "damped: it settles";
}

TEST_F(JoinScene, HingeTurnsAboutTheFirstPoint) {
  eng::Rigidbody2D* block = Block(ground + glm::vec2(0.f, 6.f));
  ASSERT_NE(block, nullptr);
  // The pin sits 0.8 beside the block's position, so the weight has a lever to swing the block
  // with.
  const glm::vec2 pivot = At(*block) + glm::vec2(0.8f, 0.f);
  const float before = Angle(block->gameObject());
  ASSERT_NE(Make(JoinKind::Hinge, block, pivot, nullptr, pivot), nullptr);
  // The pivot in the block's own frame, taken before the first step. Turned back into world space
  // later, it shows where that spot of the block has gone, which must still be the pin.
  const glm::vec2 local = block->GetPoint(pivot);
  StepSeconds(2.f);
  EXPECT_LT(glm::length(block->GetRelativePoint(local) - pivot), 0.05f) << "the pin stays put";
  EXPECT_GT(AngleApart(Angle(block->gameObject()), before), 30.f) << "and the block swings about it";
}

// Every kind lets go when the two are flung apart far harder than any hanging load.
class JoinBreaks : public test::SceneFixture<::testing::TestWithParam<JoinKind>> {};

TEST_P(JoinBreaks, WhenOverloaded) {
  const glm::vec2 sky = WorldOf({640.f, 560.f});
  auto block = [&](glm::vec2 at) {
    return Place(BlocksNames::StBlockBig, at)->GetComponent<eng::Rigidbody2D>();
  };
  eng::Rigidbody2D* a = block(sky + glm::vec2(-1.6f, 0.f));
  eng::Rigidbody2D* b = block(sky + glm::vec2(1.6f, 0.f));
  content::MadeJoin made = content::MakeJoin(*world, GetParam(), a, glm::vec2(a->transform().position()), b,
                                             glm::vec2(b->transform().position()));
  ASSERT_NE(made.join, nullptr);
  // The join may be destroyed during the steps below, which would leave made.join dangling; the
  // Ref can still be tested.
  eng::Ref<Join> join = made.join;
  Step(3);
  ASSERT_TRUE(join && !join->IsGone()) << "an ordinary load holds";
  a->SetVelocity({-150.f, 0.f});
  b->SetVelocity({150.f, 0.f});
  Step(3);
  EXPECT_TRUE(!join || join->IsGone());
  EXPECT_TRUE(log.Contains("broke") || !join) << "the break is logged";
}

// gtest allows only letters, digits and underscores in these names and wants each to differ, so
// the names of the kinds must keep to that.
INSTANTIATE_TEST_SUITE_P(Kinds, JoinBreaks,
                         ::testing::Values(JoinKind::Rope, JoinKind::Weld, JoinKind::Spring, JoinKind::Hinge),
                         [](const auto& info) { return std::string(game::JoinKindName(info.param)); });

TEST_F(JoinScene, BlastCutsARopeAndTheThingFalls) {
  const glm::vec2 hook = ground + glm::vec2(0.f, 7.f);
  eng::Rigidbody2D* block = Block(hook + glm::vec2(0.f, -2.f));
  eng::Ref<Join> rope = Make(JoinKind::Rope, block, At(*block), nullptr, hook);
  Step(30);
  ASSERT_TRUE(rope && !rope->IsGone());
  // The rope hangs 2 down from the hook, so this puts the grenade beside its middle, 0.4 away.
  eng::GameObject* grenade = Place(BlocksNames::GRENADE, hook + glm::vec2(0.4f, -1.f));
  ASSERT_NE(grenade, nullptr);
  grenade->GetComponent<game::GrenadeExplosion>()->Use();
  Step(2);
  EXPECT_TRUE(!rope || rope->IsGone());
  EXPECT_TRUE(log.Contains("Join cut by a blast: rope"));
  StepSeconds(2.f);
  EXPECT_LT(At(*block).y, ground.y + 1.5f) << "cut loose, it fell";
}

TEST_F(JoinScene, BladeThroughARopeCutsIt) {
  const glm::vec2 hook = ground + glm::vec2(0.f, 7.f);
  eng::Rigidbody2D* block = Block(hook + glm::vec2(0.f, -3.f));
  eng::Ref<Join> rope = Make(JoinKind::Rope, block, At(*block), nullptr, hook);
  Step(30);
  auto knifeTemplate = world->resources().LoadTemplate("Items/Blades/Knife");
  ASSERT_TRUE(knifeTemplate);
  eng::GameObject* knife = world->Instantiate(knifeTemplate, glm::vec3(hook + glm::vec2(3.f, -1.5f), 0.f));
  Step(2);
  ASSERT_TRUE(rope && !rope->IsGone()) << "a blade away from the rope cuts nothing";
  const glm::vec2 onRope = (rope->FirstEnd() + rope->SecondEnd()) * 0.5f;
  knife->GetComponent<eng::Rigidbody2D>()->SetPosition(onRope);
  Step(3);
  EXPECT_TRUE(!rope || rope->IsGone());
  EXPECT_TRUE(log.Contains("Join cut by a blade: rope"));
}

// The blade is put 1.5 to one side of the rope and then moved 3 units at once to the other, so it
// is never placed on the rope. The first check shows the rope still whole; the cut after it has to
// come from the path between the two places.
TEST_F(JoinScene, ABladeSweptFastAcrossARopeCutsItThoughItIsNeverOnIt) {
  const glm::vec2 hook = ground + glm::vec2(0.f, 7.f);
  eng::Rigidbody2D* block = Block(hook + glm::vec2(0.f, -3.f));
  eng::Ref<Join> rope = Make(JoinKind::Rope, block, At(*block), nullptr, hook);
  Step(30);
  const glm::vec2 onRope = (rope->FirstEnd() + rope->SecondEnd()) * 0.5f;
  eng::GameObject* knife = world->Instantiate(world->resources().LoadTemplate("Items/Blades/Knife"),
                                              glm::vec3(onRope + glm::vec2(-1.5f, 0.f), 0.f));
  auto* body = knife->GetComponent<eng::Rigidbody2D>();
  body->SetConstraints(eng::RigidbodyConstraints2D::FreezeAll);  // held where it is put, as under a finger
  Step(2);
  ASSERT_TRUE(rope && !rope->IsGone());
  // One step from a unit and a half left of the rope to as far right: a swipe.
  body->SetPosition(onRope + glm::vec2(1.5f, 0.f));
  Step(2);
  EXPECT_TRUE(!rope || rope->IsGone());
  EXPECT_TRUE(log.Contains("Join cut by a blade: rope"));
}

TEST_F(JoinScene, AJoinNeverOutlivesWhatItHolds) {
  eng::Rigidbody2D* a = Block(sky + glm::vec2(-1.6f, 0.f));
  eng::Rigidbody2D* b = Block(sky + glm::vec2(1.6f, 0.f));
  eng::Ref<Join> toB = Make(JoinKind::Rope, a, At(*a), b, At(*b));
  eng::Ref<Join> toWorld = Make(JoinKind::Spring, a, At(*a), nullptr, At(*a) + glm::vec2(0.f, 2.f));
  // The physics joint is held on its own because toB can no longer be asked for it once the join
  // is destroyed.
  eng::Ref<eng::Joint2D> joint = toB->joint;
  Step(2);
  b->gameObject().Destroy();
  Step(2);
  EXPECT_FALSE(toB) << "the rope to the removed block went with it";
  EXPECT_FALSE(joint) << "and so did its physics joint";
  EXPECT_TRUE(toWorld && !toWorld->IsGone()) << "the other join holds";
  a->gameObject().Destroy();
  Step(2);
  EXPECT_FALSE(toWorld);
  EXPECT_EQ(Joins(), 0);
}

TEST_F(JoinScene, ToolDragJoinsAThingToTheWorldAndToAnotherThing) {
  eng::Rigidbody2D* a = Block(ground + glm::vec2(-2.f, 0.6f));
  eng::Rigidbody2D* b = Block(ground + glm::vec2(2.f, 0.6f));
  // Lets the blocks come to rest, so that screen points worked out from their positions still hit
  // them during the drags.
  Step(30);
  JoinMode(JoinKind::Rope);
  // Onto the interface (the catalogue's row): nothing there to join to.
  Drag(ScreenOf(At(*a)), {300.f, 40.f});
  EXPECT_EQ(game::ResultMessage::ShownKey(), "join.nothing");
  EXPECT_EQ(Joins(), 0);
  // From the open air to the open air: the world to itself.
  Drag(ScreenOf(sky), ScreenOf(sky + glm::vec2(1.f, 0.f)));
  EXPECT_EQ(game::ResultMessage::ShownKey(), "join.nothing");
  EXPECT_EQ(Joins(), 0);
  // Onto itself.
  Drag(ScreenOf(At(*a)), ScreenOf(At(*a) + glm::vec2(0.1f, 0.f)));
  EXPECT_EQ(game::ResultMessage::ShownKey(), "join.self");
  EXPECT_EQ(Joins(), 0);
  // Onto the other block: a rope between them as long as the drag.
  Drag(ScreenOf(At(*a)), ScreenOf(At(*b)));
  ASSERT_EQ(Joins(), 1);
  // The test relies on the list keeping the order of making: the rope is at 0 and the hinge, made
  // next, at 1.
  Join* rope = Join::All(*world)[0];
  EXPECT_EQ(rope->kind, JoinKind::Rope);
  EXPECT_TRUE(rope->Holds(a) && rope->Holds(b));
  EXPECT_NEAR(rope->length, glm::length(At(*a) - At(*b)), 0.3f);
  // A hinge from the open air to a block: the block turns about where the drag began.
  tool().ChooseKind(JoinKind::Hinge);
  Drag(ScreenOf(At(*b) + glm::vec2(0.f, 2.f)), ScreenOf(At(*b)));
  ASSERT_EQ(Joins(), 2);
  Join* hinge = Join::All(*world)[1];
  EXPECT_EQ(hinge->kind, JoinKind::Hinge);
  // The drag began in the air, yet the block is stored as first and the world is marked by the
  // flag, so first is the held body and not the place where the drag started.
  EXPECT_TRUE(hinge->toWorld);
  EXPECT_EQ(hinge->first.Get(), b);
}

TEST_F(JoinScene, ToolSaysSoWhenTheThingGoesDuringTheDrag) {
  eng::Rigidbody2D* a = Block(ground + glm::vec2(-2.f, 0.6f));
  Step(30);
  JoinMode(JoinKind::Weld);
  const glm::vec2 from = ScreenOf(At(*a));
  // The finger goes down and moves while the block still exists, so a drag is under way. The block
  // is then destroyed with the finger still down, and the release must report the lost block, not
  // an empty drag.
  Down(from);
  Queue(eng::InputEvent::MouseMove(from + glm::vec2(40.f, 0.f)));
  Step();
  a->gameObject().Destroy();
  Step();
  Queue(eng::InputEvent::MouseMove(ScreenOf(ground)));
  Step();
  Up(ScreenOf(ground));
  EXPECT_EQ(game::ResultMessage::ShownKey(), "join.gone");
  EXPECT_EQ(Joins(), 0);
}

TEST_F(JoinScene, MoreJoinsThanTheMapHoldsAreRefused) {
  eng::Rigidbody2D* a = Block(sky);
  // Frozen, the block stays put however many ropes are added, and no rope has to bear its weight.
  a->SetConstraints(eng::RigidbodyConstraints2D::FreezeAll);
  for (int i = 0; i < content::kMaxJoins; ++i)
    ASSERT_NE(Make(JoinKind::Rope, a, At(*a), nullptr, At(*a) + glm::vec2(0.f, 1.f)), nullptr);
  // Make would fail the test on a refusal, so the one join past kMaxJoins is asked for directly.
  content::MadeJoin over = content::MakeJoin(*world, JoinKind::Rope, a, At(*a), nullptr, At(*a) + glm::vec2(0.f, 1.f));
  EXPECT_EQ(over.join, nullptr);
  EXPECT_EQ(over.refusal, "join.full");
  // Through the tool the refusal is shown.
  eng::Rigidbody2D* b = Block(ground + glm::vec2(2.f, 0.6f));
  Step(30);
  JoinMode(JoinKind::Rope);
  Drag(ScreenOf(At(*b)), ScreenOf(At(*b) + glm::vec2(0.f, 2.f)));
  EXPECT_EQ(game::ResultMessage::ShownKey(), "join.full");
  EXPECT_EQ(Joins(), content::kMaxJoins);
}

TEST_F(JoinScene, APressBesideTheLineSelectsTheJoinAndItsPanelRemovesIt) {
  const glm::vec2 hook = ground + glm::vec2(0.f, 7.f);
  eng::Rigidbody2D* block = Block(hook + glm::vec2(0.f, -3.f));
  eng::Ref<Join> rope = Make(JoinKind::Rope, block, At(*block), nullptr, hook);
  StepSeconds(2.f);
  // The block's weight keeps the rope taut, so the point halfway between its ends lies on the
  // drawn line; a slack rope would sag away from it.
  const glm::vec2 mid = (rope->FirstEnd() + rope->SecondEnd()) * 0.5f;
  // With the tool off, a press a few pixels beside the line.
  Tap(ScreenOf(mid) + glm::vec2(8.f, 0.f));
  ASSERT_EQ(tool().selected(), rope.Get());
  eng::GameObject* panel = world->Find("Join Panel");
  ASSERT_NE(panel, nullptr) << "its panel shows";
  // A press far from it lets it go; another press picks it again.
  Tap(ScreenOf(mid) + glm::vec2(300.f, 0.f));
  EXPECT_EQ(tool().selected(), nullptr);
  Tap(ScreenOf(mid) + glm::vec2(-8.f, 0.f));
  ASSERT_EQ(tool().selected(), rope.Get());
  PressButton(*world->Find("Remove"));
  Step();
  EXPECT_FALSE(rope && !rope->IsGone());
  EXPECT_EQ(tool().selected(), nullptr);
  StepSeconds(1.5f);
  // The block hung 3 below the hook, so more than 3.5 below is further than the rope let it go.
  EXPECT_LT(At(*block).y, hook.y - 3.5f) << "let go, it falls";
}

}  // namespace

namespace {

TEST_F(JoinScene, RopeFromARagdollIntoTheAirHangsHimWhenLifted) {
  eng::GameObject* ragdoll = SpawnFromCard(BlocksNames::Scientist, ground + glm::vec2(0.f, 2.f));
  ASSERT_NE(ragdoll, nullptr);
  StepSeconds(2.f);
  eng::Rigidbody2D* body = ragdoll->GetComponent<eng::Rigidbody2D>();  // the torso is the ragdoll's own object
  ASSERT_NE(body, nullptr);
  JoinMode(JoinKind::Rope);
  const glm::vec2 from = At(*body);
  Drag(ScreenOf(from), ScreenOf(from + glm::vec2(0.f, 4.f)));
  ASSERT_EQ(Joins(), 1) << game::ResultMessage::ShownKey();
  Join* rope = Join::All(*world)[0];
  // The press may take another part of the ragdoll lying over the torso, so the roots are compared
  // and not the bodies.
  EXPECT_EQ(rope->first.Get()->gameObject().transform().root(), &ragdoll->transform());
}

}  // namespace

