#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

TEST_F(PhysicsTest, ContactBeginCarriesTheOtherSidePointsAndRelativeVelocity) {
  GameObject* floor = Box("Floor", {0, -0.5f}, {10, 1}, RigidbodyType2D::Static);
  GameObject* box = Box("Box", {0, 2}, {1, 1});
  auto* probe = box->AddComponent<ContactProbe>();
  auto* floorProbe = floor->AddComponent<ContactProbe>();
  Step(60);
  ASSERT_EQ(probe->collisions.size(), 1u);
  const Collision2D& c = probe->collisions[0];
  EXPECT_EQ(c.gameObject.Get(), floor);
  EXPECT_EQ(c.rigidbody.Get(), Rb(floor));
  EXPECT_EQ(c.collider.Get(), floor->GetComponent<BoxCollider2D>());
  EXPECT_EQ(c.ownCollider.Get(), box->GetComponent<BoxCollider2D>());
  EXPECT_EQ(c.ownRigidbody.Get(), Rb(box));
  ASSERT_GE(c.contactCount(), 1);
  EXPECT_NEAR(c.GetContact(0).point.y, 0.f, 0.05f);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.f, 1e-4f);  // from the floor towards the box
  // Falling 1.5 units: about 5.4 units per second when the touch began; the floor is still.
  EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.4f);
  ASSERT_EQ(floorProbe->collisions.size(), 1u);
  EXPECT_EQ(floorProbe->collisions[0].gameObject.Get(), box);
  EXPECT_NEAR(floorProbe->collisions[0].relativeVelocity.y, -c.relativeVelocity.y, 1e-5f);
  EXPECT_NEAR(floorProbe->collisions[0].GetContact(0).normal.y, -1.f, 1e-4f);
}

TEST_F(PhysicsTest, ColliderOnAChildReportsToTheChildAndTheBodyObject) {
  Ground();
  GameObject* body = Box("Body", {0, 2}, {0.2f, 0.2f});
  GameObject* foot = world.CreateObject("Foot", body);
  foot->transform().SetLocalPosition({0, -0.5f, 0});
  foot->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.2f});
  auto* bodyProbe = body->AddComponent<ContactProbe>();
  auto* footProbe = foot->AddComponent<ContactProbe>();
  Step(60);
  ASSERT_EQ(footProbe->collisions.size(), 1u);
  ASSERT_EQ(bodyProbe->collisions.size(), 1u);
  EXPECT_EQ(bodyProbe->collisions[0].ownCollider.Get(), foot->GetComponent<BoxCollider2D>());
}

TEST_F(PhysicsTest, TriggerEnterAndLeaveInOrderOnBothSides) {
  GameObject* zone = world.CreateObject("Water");
  zone->transform().SetPosition({0, 2, 0});
  auto* zc = zone->AddComponent<BoxCollider2D>();
  zc->SetSize({10, 1});
  zc->SetIsTrigger(true);
  auto* zoneProbe = zone->AddComponent<ContactProbe>();
  GameObject* box = Box("Stone", {0, 4}, {0.3f, 0.3f});
  auto* boxProbe = box->AddComponent<ContactProbe>();
  Step(100);
  EXPECT_EQ(zoneProbe->log, (std::vector<std::string>{"enter:Stone", "exit:Stone"}));
  EXPECT_EQ(boxProbe->log, (std::vector<std::string>{"enter:Water", "exit:Water"}));
  EXPECT_TRUE(zoneProbe->collisions.empty());
}

TEST_F(PhysicsTest, DisablingAnOverlappingTriggerReportsTheLeave) {
  GameObject* zone = world.CreateObject("Zone");
  auto* zc = zone->AddComponent<BoxCollider2D>();
  zc->SetSize({4, 4});
  zc->SetIsTrigger(true);
  auto* probe = zone->AddComponent<ContactProbe>();
  GameObject* box = Box("Box", {0, 0}, {0.5f, 0.5f});
  Rb(box)->SetGravityScale(0);
  Step(2);
  zc->SetEnabled(false);
  Step(2);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"enter:Box", "exit:Box"}));
  zc->SetEnabled(true);
  Step(2);
  box->SetActive(false);
  Step(2);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"enter:Box", "exit:Box", "enter:Box", "exit:Box"}));
}

TEST_F(PhysicsTest, LayerMatrixStopsContactsBetweenLayers) {
  int gun = world.layers().Define("Gun");
  int ground = world.layers().Define("Floor");
  GameObject* floor = Ground();
  floor->layer = ground;
  GameObject* item = Box("Pistol", {0, 2}, {0.5f, 0.2f});
  item->layer = gun;
  GameObject* crate = Box("Crate", {3, 2}, {0.5f, 0.5f});
  physics.IgnoreLayerCollision(gun, ground);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(gun, ground));
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(ground, gun));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(gun, 0));
  EXPECT_EQ(physics.GetLayerCollisionMask(gun) & (1u << ground), 0u);
  Step(60);
  EXPECT_LT(item->transform().position().y, -1.f);
  EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.03f);
  // Restored: a new item on that layer lands again; changing an object's layer applies at the next step.
  physics.IgnoreLayerCollision(gun, ground, false);
  GameObject* second = Box("Rifle", {-3, 2}, {0.5f, 0.2f});
  second->layer = gun;
  crate->layer = gun;
  physics.IgnoreLayerCollision(gun, ground, true);
  Step(60);
  EXPECT_LT(second->transform().position().y, -1.f);
  EXPECT_LT(crate->transform().position().y, -1.f);  // was resting, now falls through
}

TEST_F(PhysicsTest, IgnoreCollisionAffectsOnlyThatPair) {
  Ground();
  GameObject* low = Box("Low", {0, 0.5f}, {1, 1});
  GameObject* high = Box("High", {0, 3}, {0.5f, 0.5f});
  GameObject* other = Box("Other", {3, 0.5f}, {1, 1});
  GameObject* dropped = Box("Dropped", {3, 3}, {0.5f, 0.5f});
  auto* a = low->GetComponent<BoxCollider2D>();
  auto* b = high->GetComponent<BoxCollider2D>();
  physics.IgnoreCollision(*a, *b);
  EXPECT_TRUE(physics.GetIgnoreCollision(*b, *a));
  EXPECT_FALSE(physics.GetIgnoreCollision(*a, *other->GetComponent<BoxCollider2D>()));
  Step(100);
  EXPECT_NEAR(high->transform().position().y, 0.25f, 0.03f);  // through the low box, onto the ground
  EXPECT_NEAR(dropped->transform().position().y, 1.25f, 0.03f);  // lands on the other box
  // Ignoring a pair that is touching now ends the touch.
  physics.IgnoreCollision(*other->GetComponent<BoxCollider2D>(), *dropped->GetComponent<BoxCollider2D>());
  Step(60);
  EXPECT_NEAR(dropped->transform().position().y, 0.25f, 0.03f);
}

TEST_F(PhysicsTest, PassGroupsThatIgnoreEachOtherNeverTouch) {
  Ground();
  auto group = [&](GameObject* go, uint32_t g) {
    go->GetComponent<BoxCollider2D>()->SetPassGroup(g);
    return go;
  };
  // Three columns: a group-1 box on the ground in each.
  group(Box("Low", {0, 0.5f}, {1, 1}), 1);
  group(Box("LowRight", {3, 0.5f}, {1, 1}), 1);
  group(Box("LowLeft", {-3, 0.5f}, {1, 1}), 1);
  GameObject* high = group(Box("High", {0, 3}, {0.5f, 0.5f}), 2);
  GameObject* resting = group(Box("Resting", {-3, 3}, {0.5f, 0.5f}), 3);
  physics.IgnoreGroupCollision(1, 2);
  EXPECT_TRUE(physics.GetIgnoreGroupCollision(2, 1));
  EXPECT_FALSE(physics.GetIgnoreGroupCollision(1, 3));
  Step(100);
  EXPECT_NEAR(high->transform().position().y, 0.25f, 0.03f);     // through the group-1 box
  EXPECT_NEAR(resting->transform().position().y, 1.25f, 0.03f);  // another group lands on it
  // Groups told to ignore each other while touching: the touch ends.
  physics.IgnoreGroupCollision(3, 1);
  Step(60);
  EXPECT_NEAR(resting->transform().position().y, 0.25f, 0.03f);
  // Told to touch again: a group-2 box dropped now lands on the group-1 box.
  physics.IgnoreGroupCollision(1, 2, false);
  GameObject* late = group(Box("Late", {3, 3}, {0.5f, 0.5f}), 2);
  Step(100);
  EXPECT_NEAR(late->transform().position().y, 1.25f, 0.03f);
}

TEST_F(PhysicsTest, GroupZeroIsNoGroupAndAFreedSlotLeavesItsGroupBehind) {
  LogCapture log;
  physics.IgnoreGroupCollision(0, 4);
  EXPECT_TRUE(log.Contains("group 0", LogLevel::Error));
  EXPECT_FALSE(physics.GetIgnoreGroupCollision(0, 4));
  Ground();
  GameObject* a = Box("A", {0, 0.5f}, {1, 1});
  a->GetComponent<BoxCollider2D>()->SetPassGroup(5);
  physics.IgnoreGroupCollision(5, 6);
  a->Destroy();
  Step();
  // A new collider may take the freed slot; it is in no group, so group 6 still lands on it.
  GameObject* b = Box("B", {0, 0.5f}, {1, 1});
  EXPECT_EQ(b->GetComponent<BoxCollider2D>()->passGroup(), 0u);
  GameObject* c = Box("C", {0, 3}, {0.5f, 0.5f});
  c->GetComponent<BoxCollider2D>()->SetPassGroup(6);
  Step(100);
  EXPECT_NEAR(c->transform().position().y, 1.25f, 0.03f);
}

TEST_F(PhysicsTest, IgnoredPairsAreForgottenWithTheirColliders) {
  GameObject* a = Box("A", {0, 0});
  GameObject* b = Box("B", {0, 3});
  physics.IgnoreCollision(*a->GetComponent<BoxCollider2D>(), *b->GetComponent<BoxCollider2D>());
  b->Destroy();
  Step();
  // A new collider may reuse the slot: it must not inherit the ignored pair.
  GameObject* c = Box("C", {0, 3});
  EXPECT_FALSE(physics.GetIgnoreCollision(*a->GetComponent<BoxCollider2D>(), *c->GetComponent<BoxCollider2D>()));
}

TEST_F(PhysicsTest, OverlapQueriesHonourMaskTriggersAndIgnoreRaycast) {
  GameObject* solid = world.CreateObject("Solid");
  solid->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  GameObject* hidden = world.CreateObject("Hidden");
  hidden->transform().SetPosition({0.5f, 0, 0});
  hidden->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  hidden->layer = Layers::kIgnoreRaycast;
  GameObject* zone = world.CreateObject("Zone");
  zone->transform().SetPosition({-0.5f, 0, 0});
  auto* zc = zone->AddComponent<BoxCollider2D>();
  zc->SetIsTrigger(true);
  GameObject* far = world.CreateObject("Far");
  far->transform().SetPosition({10, 0, 0});
  far->AddComponent<CircleCollider2D>();

  auto names = [](const std::vector<Collider2D*>& v) {
    std::vector<std::string> out;
    for (auto* c : v) out.push_back(c->gameObject().name);
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(physics.OverlapCircleAll({0, 0}, 1)), (std::vector<std::string>{"Solid", "Zone"}));
  EXPECT_EQ(names(physics.OverlapCircleAll({0, 0}, 1, ~0u)), (std::vector<std::string>{"Hidden", "Solid", "Zone"}));
  EXPECT_EQ(names(physics.OverlapCircleAll({0, 0}, 1, ~0u, false)), (std::vector<std::string>{"Hidden", "Solid"}));
  EXPECT_EQ(names(physics.OverlapCircleAll({0, 0}, 1, Layers::kDefaultQueryMask & ~1u)), std::vector<std::string>{});
  EXPECT_EQ(names(physics.OverlapPointAll({0.7f, 0})), std::vector<std::string>{});  // only Hidden is there
  EXPECT_EQ(names(physics.OverlapPointAll({0.7f, 0}, ~0u)), std::vector<std::string>{"Hidden"});
  EXPECT_EQ(physics.OverlapPoint({-0.8f, 0}), zc);
  EXPECT_EQ(physics.OverlapPointAll({-0.8f, 0}, ~0u, false).size(), 0u);
  EXPECT_EQ(physics.OverlapPoint({5, 5}), nullptr);
  EXPECT_TRUE(physics.OverlapCircleAll({0, 0}, NAN).empty());
  RaycastHit2D hit = physics.Raycast({-5, 0.1f}, {1, 0}, 20, ~0u);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, zc);
  EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
}

// A bullet box 0.05 x 0.02 at 300 units per second towards a limb 0.2 wide, 15 units away.
struct Shot {
  GameObject* bullet;
  GameObject* limb;
  ContactProbe* probe;
};
Shot FireAtLimb(PhysicsTest& t, World& world, CollisionDetectionMode2D mode) {
  GameObject* limb = world.CreateObject("Limb");
  limb->transform().SetPosition({15, 0, 0});
  auto* lrb = limb->AddComponent<Rigidbody2D>();
  lrb->SetGravityScale(0);
  limb->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.6f});
  GameObject* bullet = world.CreateObject("Bullet");
  auto* brb = bullet->AddComponent<Rigidbody2D>();
  bullet->AddComponent<BoxCollider2D>()->SetSize({0.05f, 0.02f});
  brb->SetCollisionDetectionMode(mode);
  brb->SetGravityScale(0);
  brb->SetVelocity({300, 0});
  auto* probe = bullet->AddComponent<ContactProbe>();
  (void)t;
  return {bullet, limb, probe};
}

TEST_F(PhysicsTest, ContinuousBulletHitsAThinLimbInsteadOfPassingThrough) {
  Shot s = FireAtLimb(*this, world, CollisionDetectionMode2D::Continuous);
  Step();
  // Box2D alone would cap the bullet at 2 units a step; it keeps its full speed in flight.
  EXPECT_NEAR(Rb(s.bullet)->velocity().x, 300.f, 1e-3f);
  EXPECT_NEAR(s.bullet->transform().position().x, 6.f, 1e-3f);
  Step();
  EXPECT_TRUE(s.probe->collisions.empty());  // at 12
  Step();
  ASSERT_EQ(s.probe->collisions.size(), 1u);
  EXPECT_EQ(s.probe->collisions[0].gameObject.Get(), s.limb);
  EXPECT_NEAR(s.probe->collisions[0].GetContact(0).point.x, 14.9f, 0.02f);
  EXPECT_NEAR(s.probe->collisions[0].GetContact(0).normal.x, -1.f, 1e-3f);
  EXPECT_NEAR(s.probe->collisions[0].relativeVelocity.x, -300.f, 1.f);
  EXPECT_LT(s.bullet->transform().position().x, 14.9f);
  EXPECT_GT(s.bullet->transform().position().x, 14.8f);
  Step(5);
  EXPECT_EQ(s.probe->collisions.size(), 1u);  // Box2D's own begin of the same touch is not repeated
  EXPECT_GT(Rb(s.limb)->velocity().x, 0.f);  // the touch was resolved: the limb was pushed
}

TEST_F(PhysicsTest, DiscreteBulletTunnelsWhichIsWhyBulletsAreContinuous) {
  Shot s = FireAtLimb(*this, world, CollisionDetectionMode2D::Discrete);
  Step(10);
  EXPECT_TRUE(s.probe->collisions.empty());
  EXPECT_GT(s.bullet->transform().position().x, 15.5f);
}

TEST_F(PhysicsTest, FastOrdinaryBodyDoesNotPassThroughAThinWall) {
  GameObject* wall = world.CreateObject("Wall");
  wall->transform().SetPosition({5, 0, 0});
  wall->AddComponent<BoxCollider2D>()->SetSize({0.1f, 4});
  GameObject* box = Box("Box", {0, 0}, {0.3f, 0.3f});
  Rb(box)->SetGravityScale(0);
  Rb(box)->SetVelocity({90, 0});  // 1.8 units a step, six times its own size
  Step(10);
  EXPECT_LT(box->transform().position().x, 5.f);
}

TEST_F(PhysicsTest, HandlersMayChangeThePhysicsBecauseEventsComeAfterTheStep) {
  Ground();
  GameObject* box = Box("Box", {0, 1}, {0.5f, 0.5f});
  GameObject* other = Box("Other", {2, 1}, {0.5f, 0.5f});
  auto* probe = box->AddComponent<ContactProbe>();
  bool lockedInside = true;
  int spawned = 0;
  probe->onHit = [&](const Collision2D& c) {
    lockedInside = physics.box2d().IsLocked();
    if (c.gameObject) c.gameObject->Destroy();
    other->SetActive(false);  // removes a body's contacts at once
    GameObject* fresh = Box("Fresh", {0, 4}, {0.5f, 0.5f});
    fresh->AddComponent<HingeJoint2D>();
    ++spawned;
    box->GetComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
    Rb(box)->AddForce({0, 100}, ForceMode2D::Impulse);
  };
  Step(60);
  EXPECT_GE(spawned, 1);
  EXPECT_FALSE(lockedInside);
  Step(30);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// A body with its collisions off falls through the floor and a trigger without a word, while a
// point query still finds it; turned back on, the next touch is reported and resolved again.
TEST_F(PhysicsTest, ABodyWithCollisionsOffPassesThroughEverythingUntilTurnedBackOn) {
  Ground();
  GameObject* zone = world.CreateObject("Water");
  zone->transform().SetPosition({0, 1.5f, 0});
  auto* zc = zone->AddComponent<BoxCollider2D>();
  zc->SetSize({10, 1});
  zc->SetIsTrigger(true);
  GameObject* box = Box("Crate", {0, 3}, {0.5f, 0.5f});
  auto* probe = box->AddComponent<ContactProbe>();
  Rb(box)->SetCollisionsEnabled(false);
  EXPECT_FALSE(Rb(box)->collisionsEnabled());
  Step(45);
  EXPECT_TRUE(probe->log.empty()) << probe->log.front();
  EXPECT_LT(Rb(box)->position().y, -0.5f) << "fell through the ground";
  EXPECT_EQ(physics.OverlapPoint(Rb(box)->position()), box->GetComponent<BoxCollider2D>());

  // Lifted above the ground and let touch again: it lands on it.
  Rb(box)->SetPosition({0, 0.6f});
  Rb(box)->SetVelocity({0, 0});
  Rb(box)->SetCollisionsEnabled(true);
  Step(60);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"hit:Ground"}));
  EXPECT_NEAR(Rb(box)->position().y, 0.25f, 0.03f);
}

// Turning collisions off ends a resting contact at once: the body does not stay propped up.
TEST_F(PhysicsTest, TurningCollisionsOffDropsAContactThatAlreadyHolds) {
  Ground();
  GameObject* box = Box("Crate", {0, 0.25f}, {0.5f, 0.5f});
  Step(30);
  ASSERT_NEAR(Rb(box)->position().y, 0.25f, 0.03f);
  Rb(box)->SetCollisionsEnabled(false);
  Step(10);
  EXPECT_LT(Rb(box)->position().y, 0.1f);
}


// A body kept out of one layer's contacts passes through what is on it and still lands on the rest;
// a collider added to the body later, and one moved onto that layer, follow the rule; cleared, the
// layer is touched again.
TEST_F(PhysicsTest, ABodyThatIgnoresALayerPassesThroughItsCollidersOnlyUntilCleared) {
  const int ghosts = world.layers().Define("Ghosts");
  Ground();
  GameObject* shelf = Box("Shelf", {0, 1.5f}, {4, 0.2f}, RigidbodyType2D::Static);
  shelf->layer = ghosts;
  GameObject* box = Box("Crate", {0, 3}, {0.5f, 0.5f});
  auto* probe = box->AddComponent<ContactProbe>();
  Rb(box)->SetIgnoredLayers(1u << ghosts);
  EXPECT_EQ(Rb(box)->ignoredLayers(), 1u << ghosts);
  Step(90);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"hit:Ground"})) << "through the shelf, onto the ground";
  EXPECT_NEAR(Rb(box)->position().y, 0.25f, 0.03f);

  // A second shape added now, and a shelf moved onto the layer, pass through as well.
  GameObject* plank = Box("Plank", {0, 2.5f}, {4, 0.2f}, RigidbodyType2D::Static);
  Rb(box)->SetPosition({0, 3.f});
  Rb(box)->SetVelocity({0, 0});
  box->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  plank->layer = ghosts;
  probe->log.clear();
  Step(90);
  EXPECT_NEAR(Rb(box)->position().y, 0.25f, 0.03f) << "through both, onto the ground";

  // Cleared while inside the shelf's reach: dropped from above, it lands on the shelf.
  Rb(box)->SetIgnoredLayers(0);
  Rb(box)->SetPosition({0, 2.f});
  Rb(box)->SetVelocity({0, 0});
  Step(60);
  EXPECT_NEAR(Rb(box)->position().y, 1.6f + 0.25f, 0.05f) << "it rests on the shelf again";
}
}  // namespace
}  // namespace eng::test
