// A car's drive on its own, with a plain box for a body and wheels that are pictures only: the push
// per physics step, the straight drop in the air, the wheels' turn and depth, and a car without a
// drive.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "game/items/CarConnection.h"
#include "game/items/CarMove.h"
#include "game/items/GunFreeze.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using game::CarConnection;
using game::CarMove;

namespace {

class CarMoveTest : public test::WorldFixture {
 protected:
  CarMoveTest() {
    physics = &world->AddSystem<PhysicsWorld>();
    GameObject* ground = world->CreateObject("Ground");
    ground->transform().SetPosition({0.f, -0.5f, 0.f});
    auto* floor = ground->AddComponent<BoxCollider2D>();
    floor->SetSize({400.f, 1.f});
    floor->SetMaterial({0.f, 0.f});  // no grip: only the drive moves the car along
  }

  // A box of 100 mass resting on the ground at x, with a drive whose check point is under it.
  GameObject* Car(float x, float y = 0.25f, bool withDrive = true) {
    GameObject* car = world->CreateObject("Car");
    car->transform().SetPosition({x, y, 0.f});
    auto* rb = car->AddComponent<Rigidbody2D>();
    auto* box = car->AddComponent<BoxCollider2D>();
    box->SetSize({2.f, 0.5f});
    box->SetMaterial({0.f, 0.f});
    rb->SetUseAutoMass(false);
    rb->SetMass(100.f);
    car->AddComponent<CarConnection>();
    car->AddComponent<game::GunFreeze>();
    if (!withDrive) return car;
    auto* move = car->AddComponent<CarMove>();
    GameObject* check = world->CreateObject("Ground Check", car);
    check->transform().SetLocalPosition({0.f, -0.35f, 0.f});
    move->groundCheckPoint = check;
    move->groundCheckDistance = 0.2f;
    move->_maxSpeed = 1e6f;
    for (const char* name : {"Wheel 1", "Wheel 2"}) {
      GameObject* w = world->CreateObject(name, car);
      w->transform().SetLocalPosition({name[6] == '1' ? -0.7f : 0.7f, -0.25f, 0.f});
      (name[6] == '1' ? move->wheel1 : move->wheel2) = w;
    }
    return car;
  }

  PhysicsWorld* physics = nullptr;
};

float ZAngle(GameObject& go) { return EulerFromQuat(go.transform().localRotation()).z; }

}  // namespace

TEST_F(CarMoveTest, EachGroundedStepPushesAlongTheCarByTenThousandTimesItsSpeedTimesTheStep) {
  struct Case {
    float speed;
    bool flipped;
    float expectedDv;  // 10000 x speed x 0.02 s of force for 0.02 s on a mass of 100
  };
  const Case cases[] = {{5.f, false, 0.2f}, {2.f, false, 0.08f}, {5.f, true, -0.2f}};
  float x = -60.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << (c.flipped ? " flipped" : ""));
    GameObject* car = Car(x);
    auto& move = *car->GetComponent<CarMove>();
    move._speed = c.speed;
    if (c.flipped) car->GetComponent<CarConnection>()->RotateY();
    Step(30, 0.02f);  // settled; one physics step a frame from here on
    car->GetComponent<CarConnection>()->Use();
    auto& rb = *car->GetComponent<Rigidbody2D>();
    for (int i = 0; i < 3; ++i) {
      const float before = rb.velocity().x;
      Step(1, 0.02f);
      EXPECT_NEAR(rb.velocity().x - before, c.expectedDv, 1e-3f) << "step " << i;
    }
    x += 40.f;
  }
}

TEST_F(CarMoveTest, InTheAirEveryStepTakesTheHorizontalSpeedAndTheWheelsStayStill) {
  GameObject* car = Car(0.f, 20.f);
  Step(1, 0.02f);
  auto& rb = *car->GetComponent<Rigidbody2D>();
  car->GetComponent<CarConnection>()->Use();
  GameObject* wheel = car->GetComponent<CarMove>()->wheel1.Get();
  for (int i = 0; i < 10; ++i) {
    rb.SetVelocity({7.f, rb.velocity().y});  // something keeps pushing it sideways
    Step(1, 0.02f);
    EXPECT_EQ(rb.velocity().x, 0.f) << i;
    EXPECT_FLOAT_EQ(ZAngle(*wheel), 0.f) << i;
  }
  EXPECT_LT(rb.velocity().y, -1.f) << "falling";
  EXPECT_TRUE(log.Contains("isGr False", LogLevel::Info));
}

TEST_F(CarMoveTest, OnTheGroundPictureWheelsTurnClockwiseByTheCarsSpeedEachStep) {
  for (float vx : {10.f, -10.f}) {
    SCOPED_TRACE(vx);
    GameObject* car = Car(vx > 0 ? -50.f : 50.f);
    Step(30, 0.02f);
    auto& rb = *car->GetComponent<Rigidbody2D>();
    auto& move = *car->GetComponent<CarMove>();
    move._speed = 0.f;  // no push: the speed stays as set
    car->GetComponent<CarConnection>()->Use();
    rb.SetVelocity({vx, 0.f});
    for (GameObject* w : {move.wheel1.Get(), move.wheel2.Get()}) w->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    Step(1, 0.02f);
    // 3.6 degrees a second for each unit of speed, clockwise whichever way it goes.
    for (GameObject* w : {move.wheel1.Get(), move.wheel2.Get()}) {
      const float turned = std::remainder(ZAngle(*w), 360.f);
      EXPECT_NEAR(turned, -10.f * 0.01f * 0.02f * 360.f, 1e-3f) << w->name;
      EXPECT_FLOAT_EQ(w->transform().position().z, -1.f) << "in front of the body";
    }
  }
}

TEST_F(CarMoveTest, ACarWithoutADriveOnlySwitchesItsEngineFlag) {
  GameObject* car = Car(0.f, 0.25f, false);
  Step(60, 0.02f);
  auto& con = *car->GetComponent<CarConnection>();
  const glm::vec2 at(car->transform().position());
  con.Use();
  EXPECT_TRUE(con.IsWorkEngine());
  Step(30, 0.02f);
  con.Use();
  EXPECT_FALSE(con.IsWorkEngine());
  EXPECT_LT(glm::length(glm::vec2(car->transform().position()) - at), 1e-3f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}
