// A world that goes away with a ragdoll in it (quit, a scene load, a test's end) takes its joints
// down in whatever order the objects fall: Box2D removes joints with their bodies, and every joint
// component left must then hold no handle to a b2Joint Box2D has already freed.
#include <memory>

#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

bool InBox2D(b2World& w, const b2Joint* j) {
  for (b2Joint* k = w.GetJointList(); k; k = k->GetNext())
    if (k == j) return true;
  return false;
}

// Sits on each jointed object ahead of its joint: when the object dies, it looks at every joint of
// the scene still alive just before that joint's own OnDisable reaches Box2D.
class JointHandleProbe : public Component {
 public:
  PhysicsWorld* physics = nullptr;
  std::vector<Ref<Joint2D>>* joints = nullptr;
  int* checks = nullptr;
  int* stale = nullptr;
  void OnDisable() override {
    for (const Ref<Joint2D>& r : *joints)
      if (Joint2D* j = r.Get(); j && j->joint()) {
        ++*checks;
        if (!InBox2D(physics->box2d(), j->joint())) ++*stale;
      }
  }
};

struct Scene {
  std::vector<Ref<Joint2D>> joints;
  int checks = 0;
  int stale = 0;
};

GameObject* Part(World& w, const char* name, glm::vec2 pos, glm::vec2 size, GameObject* parent) {
  GameObject* go = w.CreateObject(name, parent);
  go->transform().SetPosition(glm::vec3(pos, 0));
  go->AddComponent<Rigidbody2D>();
  go->AddComponent<BoxCollider2D>()->SetSize(size);
  return go;
}

template <class J>
J* Joint(World& w, Scene& s, GameObject* on, GameObject* to, glm::vec2 anchor) {
  auto* probe = on->AddComponent<JointHandleProbe>();
  probe->physics = w.GetSystem<PhysicsWorld>();
  probe->joints = &s.joints;
  probe->checks = &s.checks;
  probe->stale = &s.stale;
  J* j = on->AddComponent<J>();
  if (to) j->SetConnectedBody(to->GetComponent<Rigidbody2D>());
  j->SetAnchor(anchor);
  s.joints.emplace_back(j);
  return j;
}

// A ragdoll held up by its torso (a frozen body: Box2D's own lock joint), arms and a leg hinged to
// it, a hand on the forearm, and a gun welded into the hand. The gun is its own root, made before or
// after the ragdoll so that either one dies first; the weld sits on the gun or on the hand.
void Build(World& w, Scene& s, bool gunFirst, bool weldOnGun) {
  GameObject* gun = nullptr;
  auto makeGun = [&] { gun = Part(w, "Gun", {1.4f, 5.f}, {0.6f, 0.2f}, nullptr); };
  if (gunFirst) makeGun();
  GameObject* root = w.CreateObject("Ragdoll");
  GameObject* torso = Part(w, "Torso", {0, 5}, {0.4f, 1}, root);
  torso->GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeAll);
  GameObject* arm = Part(w, "Arm", {0.5f, 5.3f}, {0.6f, 0.15f}, root);
  GameObject* forearm = Part(w, "Forearm", {1.0f, 5.3f}, {0.5f, 0.12f}, arm);
  GameObject* hand = Part(w, "Hand", {1.3f, 5.3f}, {0.15f, 0.15f}, forearm);
  GameObject* leg = Part(w, "Leg", {0, 4.2f}, {0.2f, 0.8f}, root);
  Joint<HingeJoint2D>(w, s, arm, torso, {-0.3f, 0});
  Joint<HingeJoint2D>(w, s, forearm, arm, {-0.25f, 0});
  Joint<HingeJoint2D>(w, s, hand, forearm, {-0.07f, 0});
  Joint<HingeJoint2D>(w, s, leg, torso, {0, 0.4f});
  if (!gunFirst) makeGun();
  if (weldOnGun) Joint<FixedJoint2D>(w, s, gun, hand, {-0.2f, 0});
  else Joint<FixedJoint2D>(w, s, hand, gun, {0, 0});
}

struct Case {
  const char* name;
  bool gunFirst;
  bool weldOnGun;
};

class RagdollTeardownTest : public ::testing::TestWithParam<Case> {};

TEST_P(RagdollTeardownTest, WorldDestroyedWholeLeavesNoJointOnFreedBox2D) {
  auto world = std::make_unique<World>();
  PhysicsWorld& physics = world->AddSystem<PhysicsWorld>();
  Scene s;
  Build(*world, s, GetParam().gunFirst, GetParam().weldOnGun);
  for (int i = 0; i < 10; ++i) world->Frame(0.02f);
  ASSERT_EQ(physics.jointCount(), 6);  // four hinges, the weld and the frozen torso's lock
  world.reset();
  EXPECT_GT(s.checks, 0);  // the probes saw live joints while the objects fell
  EXPECT_EQ(s.stale, 0);
}

TEST_P(RagdollTeardownTest, SceneLoadTakesEveryJointAndBodyAway) {
  World world;
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  Scene s;
  world.RegisterScene(0, "Menu", [](World& w) { w.CreateObject("MenuRoot"); });
  world.RegisterScene(1, "Game", [&](World& w) { Build(w, s, GetParam().gunFirst, GetParam().weldOnGun); });
  world.LoadSceneNow(1);
  for (int i = 0; i < 10; ++i) world.Frame(0.02f);
  ASSERT_EQ(physics.jointCount(), 6);
  world.LoadSceneNow(0);
  EXPECT_GT(s.checks, 0);
  EXPECT_EQ(s.stale, 0);
  EXPECT_EQ(physics.jointCount(), 0);
  EXPECT_EQ(physics.bodyCount(), 0);
  for (const Ref<Joint2D>& j : s.joints) EXPECT_FALSE(j);
  world.Frame(0.02f);  // the menu steps on an empty Box2D world
  EXPECT_EQ(physics.jointCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, RagdollTeardownTest,
                         ::testing::Values(Case{"RagdollFirstWeldOnHand", false, false},
                                           Case{"RagdollFirstWeldOnGun", false, true},
                                           Case{"GunFirstWeldOnHand", true, false},
                                           Case{"GunFirstWeldOnGun", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng::test
