// The map components on their own: which map the loader picks, the lock picture of a locked map,
// the water's forces and drag, the gravity reset and the spinning parts.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Preferences.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "game/world/GravityScaler.h"
#include "game/world/MapLoader.h"
#include "game/world/MapObjectRotation.h"
#include "game/world/MapUclockChecker.h"
#include "game/world/WaterPhysics.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {

// Most tests set the component's fields first and then call Step, because the components start on
// the first frame and not when they are added.
class MapComponents : public test::WorldFixture {
 protected:
  // The physics system has to be in the world before a test adds bodies or asks for gravity.
  void SetUp() override { world->AddSystem<PhysicsWorld>(); }

  // A loader over `count` templates, each building an object named "Map <i>".
  game::MapLoader* Loader(int count) {
    // The maps can be pushed after the component is added because loading waits for the first
    // frame. With no map position set the map stays where the loader puts it by default.
    auto* loader = world->CreateObject("MapLoader")->AddComponent<game::MapLoader>();
    for (int i = 0; i < count; ++i)
      loader->maps.push_back(MakeTemplate("Map " + std::to_string(i), [](GameObject&) {}));
    return loader;
  }
  std::vector<std::string> Loaded() {
    std::vector<std::string> names;
    // rfind with position 0 is a prefix test. The space matters: without it the "MapLoader" object
    // would be counted as a map.
    for (GameObject* go : world->RootObjects())
      if (go->name.rfind("Map ", 0) == 0) names.push_back(go->name);
    return names;
  }
};

// What is stored under "MapIndex" before the scene starts.
struct StoredIndex {
  const char* name;
  enum { None, Int, Text } kind;
  int value;
  const char* text;
  int expectedMap;     // the map that loads
  bool invalidLogged;  // "Invalid map index: <value>" at error level
  bool unlocked = true;  // a locked map's unlock key is stored
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const StoredIndex& c, std::ostream* os) { *os << c.name; }

class MapLoaderChoice : public MapComponents, public ::testing::WithParamInterface<StoredIndex> {};

TEST_P(MapLoaderChoice, LoadsTheStoredMapOrTheFirstWithAWarning) {
  const StoredIndex& c = GetParam();
  if (c.kind == StoredIndex::Int) world->prefs().SetInt("MapIndex", c.value);
  if (c.kind == StoredIndex::Text) world->prefs().SetString("MapIndex", c.text);
  if (c.unlocked) world->prefs().SetInt("map10", 0);
  const bool mended = c.kind == StoredIndex::Text || (c.kind == StoredIndex::Int && c.expectedMap != c.value);
  game::MapLoader* loader = Loader(10);
  Step();  // the loader loads before its first frame
  ASSERT_EQ(Loaded(), std::vector<std::string>{"Map " + std::to_string(c.expectedMap)}) << "exactly one map, the expected one";
  EXPECT_EQ(loader->mapIndex, c.expectedMap);
  ASSERT_NE(loader->loadedMap(), nullptr);
  EXPECT_TRUE(log.Contains("Loaded map: " + std::to_string(c.expectedMap), LogLevel::Info));
  if (c.invalidLogged) {
    EXPECT_TRUE(log.Contains("Invalid map index: " + std::to_string(c.value), LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  } else {
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), mended ? 1 : 0);
  }
  if (!c.unlocked) {
    EXPECT_TRUE(log.Contains("Map " + std::to_string(c.value) + " is locked", LogLevel::Warning));
  }
  Step(3);
  EXPECT_EQ(Loaded().size(), 1u) << "loaded once";
  // A choice that could not be started is mended on disk: the next start loads quietly.
  world->FlushSaves();
  EXPECT_EQ(eng::Preferences(dir.path() / "prefs.json").GetInt("MapIndex", 0), c.expectedMap);
  if (mended) {
    EXPECT_EQ(eng::Preferences(dir.path() / "prefs.json").GetString("MapIndex", "none"), "none") << "a number now";
    MakeWorld();
    log.Clear();
    Loader(10);
    Step();
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Stored, MapLoaderChoice,
                         ::testing::Values(StoredIndex{"Absent", StoredIndex::None, 0, "", 0, false},
                                           StoredIndex{"Three", StoredIndex::Int, 3, "", 3, false},
                                           StoredIndex{"Last", StoredIndex::Int, 9, "", 9, false},
                                           StoredIndex{"OnePastTheEnd", StoredIndex::Int, 10, "", 0, true},
                                           StoredIndex{"Twelve", StoredIndex::Int, 12, "", 0, true},
                                           StoredIndex{"Negative", StoredIndex::Int, -1, "", 0, true},
                                           StoredIndex{"Huge", StoredIndex::Int, 2147483647, "", 0, true},
                                           StoredIndex{"Text", StoredIndex::Text, 0, "three", 0, false},
                                           StoredIndex{"LockedSeven", StoredIndex::Int, 7, "", 0, false, false},
                                           StoredIndex{"LockedLast", StoredIndex::Int, 9, "", 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapComponents, DebugModeLoadsTheManualIndexWhateverIsStored) {
  world->prefs().SetInt("MapIndex", 5);
  game::MapLoader* loader = Loader(10);
  loader->DebugMode = true;
  // The manual index differs from both the stored 5 and the default 0, so loading "Map 3" can have
  // no other cause.
  loader->manualIndex = 3;
  Step();
  EXPECT_EQ(Loaded(), std::vector<std::string>{"Map 3"});
  EXPECT_EQ(loader->mapIndex, 3);
  EXPECT_TRUE(log.Contains("Loaded map: 3", LogLevel::Info));
}

TEST_F(MapComponents, ALoaderWithNoMapsLogsAndLoadsNothing) {
  world->prefs().SetInt("MapIndex", 2);
  // With an empty list even index 0 is out of range, so there is no first map to fall back to and
  // loadedMap stays null.
  game::MapLoader* loader = Loader(0);
  Step(2);
  EXPECT_TRUE(Loaded().empty());
  EXPECT_EQ(loader->loadedMap(), nullptr);
  EXPECT_TRUE(log.Contains("Invalid map index: 2", LogLevel::Error));
}

TEST_F(MapComponents, TheMapIsPlacedAtTheMapPosition) {
  game::MapLoader* loader = Loader(2);
  loader->mapPosition = {4.f, -2.f, 0.f};
  Step();
  ASSERT_NE(loader->loadedMap(), nullptr);
  EXPECT_EQ(loader->loadedMap()->transform().position(), glm::vec3(4.f, -2.f, 0.f));
}

// The picture hides only if the key's presence matches the checker's map, and only for some maps;
// hides holds the expected outcome.
struct LockCase {
  int map;
  const char* key;  // written a frame after the start, or nullptr
  int value;
  bool hides;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << "map " << c.map << " with " << (c.key ? c.key : "no key"); }

class MapLockPicture : public MapComponents, public ::testing::WithParamInterface<LockCase> {};

TEST_P(MapLockPicture, HidesOnceItsMapIsUnlocked) {
  const LockCase& c = GetParam();
  GameObject* picture = world->CreateObject("Lock");
  auto* checker = world->CreateObject("Card")->AddComponent<game::MapUclockChecker>();
  checker->map = c.map;
  checker->go = picture;
  // The checker runs two frames without the key first. Hiding the picture afterwards therefore
  // needs a check that is repeated and not made once at the start.
  Step(2);
  EXPECT_TRUE(picture->activeSelf()) << "locked until the key is there";
  // What counts is that the key exists, not its value: "map9" unlocks with 0 as well as with 7.
  if (c.key) world->prefs().SetInt(c.key, c.value);
  Step();
  EXPECT_EQ(!picture->activeSelf(), c.hides);
  Step(5);
  EXPECT_EQ(!picture->activeSelf(), c.hides) << "and stays so";
}

// Maps 8, 9 and 10 react to their own key. Map 9 ignores "map8", and maps 7 and 11 keep their
// picture even when their own key is there.
INSTANTIATE_TEST_SUITE_P(Keys, MapLockPicture,
                         ::testing::Values(LockCase{9, "map9", 0, true}, LockCase{9, "map9", 7, true}, LockCase{8, "map8", 0, true},
                                           LockCase{10, "map10", 0, true}, LockCase{9, nullptr, 0, false}, LockCase{9, "map8", 0, false},
                                           LockCase{7, "map7", 0, false}, LockCase{11, "map11", 0, false}),
                         [](const auto& info) {
                           // Test names must be unique and made of letters, digits and
                           // underscores. The value is part of the name because map 9 appears
                           // twice with the same key, as Map9_map9_0 and Map9_map9_7.
                           return "Map" + std::to_string(info.param.map) + "_" + (info.param.key ? info.param.key : "none") + "_" +
                                  std::to_string(info.param.value);
                         });

TEST_F(MapComponents, ALockPictureWhoseObjectIsGoneIsLeftAlone) {
  GameObject* picture = world->CreateObject("Lock");
  auto* checker = world->CreateObject("Card")->AddComponent<game::MapUclockChecker>();
  checker->go = picture;
  // The picture goes before the checker's first frame, so the checker holds a reference to a
  // destroyed object the whole time it runs. It has to notice that and log no error.
  picture->Destroy();
  world->prefs().SetInt("map8", 0);
  Step(2);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The water's pull on one body: one physics step from rest, in water, with the water's drag.
struct WaterForceCase {
  float mass;
  float upward;    // the water's upward force
  float downward;  // its extra downward force
};

void PrintTo(const WaterForceCase& c, std::ostream* os) { *os << "mass " << c.mass; }

class WaterForce : public MapComponents, public ::testing::WithParamInterface<WaterForceCase> {};

TEST_P(WaterForce, LiftsLightBodiesAndHoldsHeavyOnesLevel) {
  const WaterForceCase& c = GetParam();
  GameObject* go = world->CreateObject("Body");
  auto* rb = go->AddComponent<Rigidbody2D>();
  go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  rb->SetMass(c.mass);
  auto* water = go->AddComponent<game::WaterPhysics>();
  // The flag is set by hand, so the force is tested without a water area or its trigger events.
  water->isInWater = true;
  // A frame of zero length runs the start code without advancing the physics, so the measured step
  // below is the first one that moves the body.
  Step(1, 0.f);  // starts: the body is found
  ASSERT_TRUE(water->rb);
  rb->SetVelocity({0.f, 0.f});
  const float h = world->time().fixedDeltaTime;
  // A frame exactly as long as the fixed step runs one physics step, which the formula below
  // relies on.
  Step(1, h);
  // Box2D adds gravity and force over the step, then damps by 1 / (1 + h * drag).
  float net = c.upward - c.downward - c.mass * 9.81f;
  // For mass 1 the net force is 19.62 - 9.81 = 9.81, an acceleration of 9.81 upwards. Mass 0.25
  // gives 4.905 - 2.4525 = 2.4525, and divided by the mass again 9.81. For mass 3 it is 58.86 -
  // 29.43 - 29.43 = 0, so the body stays level.
  float expected = h * (net / c.mass) / (1.f + h * water->dragInWater);
  EXPECT_NEAR(rb->velocity().y, expected, 1e-4f) << "net force " << net;
  EXPECT_NEAR(rb->velocity().x, 0.f, 1e-6f);
  EXPECT_FLOAT_EQ(rb->drag(), 2.f);
}

// The upward force is twice the body's weight in each row, and the mass 3 row alone has an extra
// downward force, equal to one weight. The names use the mass times 100, as a test name can't hold
// a decimal point: 0.25 becomes Mass25.
INSTANTIATE_TEST_SUITE_P(Masses, WaterForce,
                         ::testing::Values(WaterForceCase{1.f, 19.62f, 0.f}, WaterForceCase{3.f, 58.86f, 29.43f}, WaterForceCase{2.f, 39.24f, 0.f},
                                           WaterForceCase{0.25f, 4.905f, 0.f}),
                         [](const auto& info) { return "Mass" + std::to_string(int(info.param.mass * 100)); });

TEST_F(MapComponents, TheWaterPushesUpWhateverWayGravityPoints) {
  auto* physics = world->GetSystem<PhysicsWorld>();
  physics->SetGravity({0.f, 9.81f});  // upside down: weight pulls up, the water still pushes up
  GameObject* go = world->CreateObject("Body");
  auto* rb = go->AddComponent<Rigidbody2D>();
  go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  rb->SetMass(1.f);
  go->AddComponent<game::WaterPhysics>()->isInWater = true;
  Step(1, 0.f);
  rb->SetVelocity({0.f, 0.f});
  const float h = world->time().fixedDeltaTime;
  Step(1, h);
  // Both forces point up now: 19.62 from the water and 9.81 from the weight of mass 1. Had the
  // push followed the sign of gravity, it would point down and the speed would be negative.
  EXPECT_NEAR(rb->velocity().y, h * (19.62f + 9.81f) / (1.f + 2.f * h), 1e-4f);
}

TEST_F(MapComponents, OutOfWaterTheDragIsZeroAtEveryStepAndInWaterItIsTheWatersDrag) {
  GameObject* go = world->CreateObject("Body");
  auto* rb = go->AddComponent<Rigidbody2D>();
  go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  auto* water = go->AddComponent<game::WaterPhysics>();
  water->dragInWater = 3.5f;
  for (int i = 0; i < 4; ++i) {
    // The drag is spoiled before each step, so reading 0 after every one shows that the component
    // writes it at each physics step and not just when the water state changes.
    rb->SetDrag(5.f);  // whatever the template or a game component sets
    Step(1, world->time().fixedDeltaTime);
    EXPECT_FLOAT_EQ(rb->drag(), 0.f) << "step " << i;
  }
  water->isInWater = true;
  Step(1, world->time().fixedDeltaTime);
  EXPECT_FLOAT_EQ(rb->drag(), 3.5f);
}

TEST_F(MapComponents, ABodyFloatsWhileInsideAWaterAreaAndNotAfterLeavingIt) {
  GameObject* pool = world->CreateObject("Pool");
  // The tag makes this trigger water. The second area differs from it in having another tag.
  pool->tag = "Water";
  auto* area = pool->AddComponent<BoxCollider2D>();
  area->SetSize({10.f, 4.f});
  area->SetIsTrigger(true);
  GameObject* dry = world->CreateObject("NotWater");  // a trigger of another tag is not water
  dry->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  dry->transform().SetPosition({20.f, 0.f, 0.f});

  GameObject* go = world->CreateObject("Body");
  go->transform().SetPosition({0.f, 0.f, 0.f});
  auto* rb = go->AddComponent<Rigidbody2D>();
  go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  // Without gravity the body does not fall before the contact is noticed, and in three short steps
  // the water's push can't lift it out of a pool 4 units high.
  rb->SetGravityScale(0.f);
  auto* water = go->AddComponent<game::WaterPhysics>();
  Step(3, world->time().fixedDeltaTime);
  EXPECT_TRUE(water->isInWater);
  // The jump leaves the pool and lands in the other trigger. Leaving has to clear the flag, and
  // entering an area without the tag must not set it again.
  rb->SetPosition({20.f, 0.f});
  Step(3, world->time().fixedDeltaTime);
  EXPECT_FALSE(water->isInWater) << "left the water; the other trigger is no water";
}

TEST_F(MapComponents, GravChangeSetsOrdinaryGravityWhateverTheValue) {
  auto* physics = world->GetSystem<PhysicsWorld>();
  auto* scaler = world->CreateObject("Gravity")->AddComponent<game::GravityScaler>();
  Step();
  EXPECT_TRUE(log.Contains("(0.00, -9.81)", LogLevel::Info)) << "logged at the start";
  // The argument has no effect at all. NAN is the sharpest case, as it would spread through any
  // calculation it took part in.
  for (float value : {0.f, 1.f, -5.f, 1e9f, NAN}) {
    physics->SetGravity({3.f, 7.f});
    scaler->GravChange(value);
    EXPECT_FLOAT_EQ(physics->gravity().x, 0.f) << value;
    EXPECT_FLOAT_EQ(physics->gravity().y, -9.81f) << value;
  }
  // Gravity is spoiled once more so that the check below proves the call by name really ran the
  // operation. It is called without an argument.
  physics->SetGravity({1.f, 1.f});
  EXPECT_TRUE(scaler->CallOperation("GravChange")) << "scene controls reach it by name";
  EXPECT_FLOAT_EQ(physics->gravity().y, -9.81f);
}

TEST_F(MapComponents, TheSceneStartsWithOrdinaryGravity) {
  world->GetSystem<PhysicsWorld>()->SetGravity({0.f, -1.f});
  world->CreateObject("Gravity")->AddComponent<game::GravityScaler>();
  Step();
  EXPECT_FLOAT_EQ(world->GetSystem<PhysicsWorld>()->gravity().y, -9.81f);
}

// The angle is in degrees and wraps around, so two angles are compared through Turned: from 170 to
// -170 the difference is -340, and its remainder by 360 is 20. This holds for turns of less than
// half a circle, which the tests below keep to.
float AngleOf(const GameObject& go) { return eng::EulerFromQuat(go.transform().rotation()).z; }

// Degrees turned from a to b the short way, counter-clockwise positive.
float Turned(float from, float to) { return std::remainder(to - from, 360.f); }

TEST_F(MapComponents, APartTurnsItsSpeedInOneSecondOfFramesCounterClockwiseWhenClockwiseIsSet) {
  struct Case {
    float speed;
    bool clockwise;
    float degrees;  // after one second
  };
  // The flag works against its name: with rotateClockwise set the angle grows, which is
  // counter-clockwise. The maps' parts depend on that direction, so 100 with the flag expects
  // +100.
  for (Case c : {Case{100.f, true, 100.f}, Case{100.f, false, -100.f}, Case{45.f, true, 45.f}}) {
    GameObject* go = world->CreateObject("Sail");
    auto* spin = go->AddComponent<game::MapObjectRotation>();
    spin->rotationSpeed = c.speed;
    spin->rotateClockwise = c.clockwise;
    // The zero-length frame starts the component, so the start angle is read before any turning
    // and the 60 frames make up the full second.
    Step(1, 0.f);
    float start = AngleOf(*go);
    Step(60, 1.f / 60.f);
    EXPECT_NEAR(Turned(start, AngleOf(*go)), c.degrees, 0.05f) << c.speed << (c.clockwise ? " clockwise" : " other way");
    go->Destroy();
    // One more frame lets the destroyed part go before the next case makes its own.
    Step(1, 0.f);
  }
}

TEST_F(MapComponents, AKinematicPartTurnsAtItsSpeedAndCarriesWhatLiesOnIt) {
  GameObject* wheel = world->CreateObject("Wheel");
  auto* rb = wheel->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  wheel->AddComponent<CircleCollider2D>()->SetRadius(1.f);
  auto* spin = wheel->AddComponent<game::MapObjectRotation>();
  spin->rotationSpeed = 100.f;
  GameObject* box = world->CreateObject("Box");
  // The wheel's radius of 1 and half the box's height, 0.25, add up to 1.25, so the box starts
  // 0.05 above the wheel and drops onto it.
  box->transform().SetPosition({0.f, 1.3f, 0.f});
  box->AddComponent<Rigidbody2D>();
  box->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  Step(1, 0.f);
  float start = rb->rotation();
  StepSeconds(1.0);
  EXPECT_NEAR(Turned(start, rb->rotation()), 100.f, 1.f);
  // Box2D's friction works on the speeds of the touching surfaces. The box is carried along only
  // if the wheel has a real angular velocity; a wheel whose angle was merely set anew each step
  // would turn beneath it.
  EXPECT_LT(box->transform().position().x, -0.2f) << "a counter-clockwise wheel carries what sits on top to the left";
}

}  // namespace
