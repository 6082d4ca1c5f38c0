// Cars in the game scene as a player meets them: dragged out of the catalogue, pressed to open the
// car panel, driven on every map, flipped, frozen, marked for an advertisement and destroyed.
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "content/maps/MapRows.h"
#include "content/maps/MapTable.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/camera/CameraController.h"
#include "game/catalogue/BlockHolder.h"
#include "game/effects/AudioManager.h"
#include "game/items/CarConnection.h"
#include "game/items/CarController.h"
#include "game/items/CarInput.h"
#include "game/items/CarMove.h"
#include "game/world/MapBounds.h"
#include "tests/game/ItemSceneFixture.h"

using namespace eng;
using game::BlocksNames;
using game::CarConnection;
using game::CarMove;

namespace {

// The spawn, drive and map tests loop over this list, one car at a time, so a car added here is
// put through all of them. The other tests name the car they use.
constexpr BlocksNames kCars[] = {BlocksNames::CarAventodor, BlocksNames::CarCornette};

// The helpers look up the panel and the car's components afresh on each call and dereference them
// without a check. A test therefore asserts that its car is not null before it calls Con, Move or
// Body.
class CarScene : public test::ItemScene {
 protected:
  game::CarController& panel() { return *world->FindObjectOfType<game::CarController>(); }
  GameObject& carPanel() { return *switcher()._carController.Get(); }
  static CarConnection& Con(GameObject& car) { return *car.GetComponent<CarConnection>(); }
  static CarMove& Move(GameObject& car) { return *car.GetComponent<CarMove>(); }
  static Rigidbody2D& Body(GameObject& car) { return *car.GetComponent<Rigidbody2D>(); }
  static glm::vec2 At(GameObject& go) { return glm::vec2(go.transform().position()); }

  // A car from its template, settled on the ground at x.
  GameObject* Parked(BlocksNames name, float x, float settleFrames = 90, float floor = 0.f) {
    // The car starts 1.2 units above the floor, so that it drops onto its wheels instead of
    // starting inside the ground. With a floor at 3 it is placed at 4.2.
    GameObject* car = Place(name, {x, floor + 1.2f});
    // Nothing here checks that the car has come to rest. A caller that passes 1 or 2 frames gets
    // it back almost where it was placed and has to run more steps itself.
    if (car) Step(int(settleFrames));
    return car;
  }
  // Selects the car by a press on it, as a player does.
  void Select(GameObject& car) { Tap(ScreenOf(At(car))); }
  // The button acts on the car selected in the panel, so Select has to come first. Tests that only
  // need a running engine call Con(car).Use() instead, which takes no selection.
  void PressUse() { PressButton(panel()._useBtn->gameObject()); }
  void PressFlip() { PressButton(panel()._rotateYBtn->gameObject()); }

  // How far the wheels have come off their axles (world units; 0 when whole).
  static float WorstAxleGap(GameObject& car) {
    // A car with no hinges at all also gives 0, so the tests that could lose a wheel count
    // WheelJoints as well.
    float worst = 0;
    for (HingeJoint2D* h : car.GetComponentsInChildren<HingeJoint2D>()) {
      Rigidbody2D* own = h->gameObject().GetComponent<Rigidbody2D>();
      Rigidbody2D* other = h->connectedBody();
      // A hinge with a body missing at either end counts as torn off. The huge value fails every
      // upper limit the tests set, where skipping the hinge would hide the loss.
      if (!own || !other) return 1e9f;
      // Each anchor is given in its own body's space. Turned into world points the two should
      // coincide, so the distance between them is the gap: points at (1, 0.5) and (1.03, 0.5) give
      // 0.03, within the 0.05 allowed at rest.
      worst = std::max(worst, glm::length(own->GetRelativePoint(h->anchor()) - other->GetRelativePoint(h->connectedAnchor())));
    }
    return worst;
  }
  static int WheelJoints(GameObject& car) { return int(car.GetComponentsInChildren<HingeJoint2D>().size()); }
};

}  // namespace

TEST_F(CarScene, EachCarCardSpawnsItsCarWhichLandsOnItsWheelsAndOpensTheCarPanel) {
  ShowPage(content::ItemKind::Car);
  float x = -4.f;
  for (BlocksNames name : kCars) {
    SCOPED_TRACE(std::string(game::BlocksNamesName(name)));
    // Released at height 4, the car has a real fall before it lands, which is what the axle and
    // upright checks below are about.
    GameObject* car = SpawnFromCard(name, {x, 4.f});
    ASSERT_NE(car, nullptr) << "the card's drag spawns it";
    Step(120);
    EXPECT_NE(car->GetComponent<game::CarInput>(), nullptr);
    EXPECT_EQ(WheelJoints(*car), 2);
    EXPECT_LT(WorstAxleGap(*car), 0.05f) << "a drop from the card does not pull it apart";
    EXPECT_LT(glm::length(Body(*car).velocity()), 0.3f) << "at rest";
    // The tolerance accepts heights from 0.25 to 0.95, so both cars pass with one figure although
    // their bodies need not rest at the same height.
    EXPECT_NEAR(At(*car).y, 0.6f, 0.35f) << "on its wheels, on the ground";
    EXPECT_LT(AngleApart(Angle(*car), 0.f), 3.f) << "upright";
    // Cleared before the press, so the message found next belongs to this car and not to the drag
    // or to the car before it.
    log.Clear();
    Select(*car);
    EXPECT_TRUE(log.Contains("Клик", LogLevel::Info));
    EXPECT_TRUE(carPanel().activeInHierarchy());
    // The open panel alone would not prove much on the second pass, since the first car opened it
    // already. The panel must also hold this very car.
    EXPECT_EQ(panel()._carConnection.Get(), &Con(*car));
    // The cars land at x -4 and 2, far enough apart that the second does not come down on the
    // first.
    x += 6.f;
  }
  // The default of 0 is what a missing entry would give, so reading 1 shows that the entry was
  // really written.
  EXPECT_EQ(world->prefs().GetInt("firstCar", 0), 1) << "noted that a car appeared";
  EXPECT_TRUE(app->renderer().SaveScreenshot("Cars.png"));
  // A close look at both.
  world->FindObjectOfType<game::CameraController>()->SetEnabled(false);
  switcher().CloseAll();
  cam().orthographicSize = 2.5f;
  // x -1 is halfway between the cars at -4 and 2. The camera controller is switched off above so
  // that it does not move the view again during the Step.
  cam().transform().SetPosition({-1.f, 1.2f, -10.f});
  Step();
  EXPECT_TRUE(app->renderer().SaveScreenshot("CarsClose.png"));
}

TEST_F(CarScene, EngineOnDrivesTheWayTheCarFacesWithSpinningWheelsAndItsSoundLoops) {
  auto* audio = world->GetSystem<AudioSystem>();
  ASSERT_NE(audio, nullptr);
  // Read before any car has run, so that each pass of the loop can begin from the same view.
  const glm::vec3 startView = cam().transform().position();
  for (BlocksNames name : kCars) {
    SCOPED_TRACE(std::string(game::BlocksNamesName(name)));
    // The view followed the car before while its engine ran and stayed where that car stopped; the
    // player pans back to bring the next one in where it can be pressed.
    cam().transform().SetPosition(startView);
    GameObject* car = Parked(name, -4.f);
    ASSERT_NE(car, nullptr);
    // Select taps the point on the screen where the car is drawn, so a car outside the view would
    // be missed and the later failures would point at the wrong cause.
    ASSERT_TRUE(cam().ShowsScreenPoint(ScreenOf(At(*car)))) << "the car is in view";
    Select(*car);
    ASSERT_TRUE(carPanel().activeInHierarchy()) << "the press on the car opens its panel";
    GameObject* wheel = Move(*car).wheel2.Get();
    ASSERT_NE(wheel, nullptr);
    // Both readings are taken before the engine starts, so the distance and the wheel's turn below
    // come from driving alone and not from settling.
    const float x0 = At(*car).x, wheelAngle0 = Angle(*wheel);
    PressUse();
    EXPECT_TRUE(Con(*car).IsWorkEngine());
    Step(90);
    EXPECT_GT(At(*car).x - x0, 2.f) << "driven forward (to the right)";
    EXPECT_GT(Body(*car).velocity().x, 3.f);
    EXPECT_GT(AngleApart(Angle(*wheel), wheelAngle0), 5.f) << "the wheels roll";
    EXPECT_LT(WorstAxleGap(*car), 0.05f);
    AudioSource* engine = Move(*car).engineSource.Get();
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_TRUE(engine->loop());
    Step(240);  // longer than the clip: it goes on
    EXPECT_TRUE(engine->isPlaying());
    // The extra 0.5 leaves room for small overshoots of the physics. The check reads the car's own
    // limit, so a change of _maxSpeed needs no change here.
    EXPECT_LT(Body(*car).velocity().x, Move(*car)._maxSpeed + 0.5f) << "no faster than its top speed";

    // Flipped, it drives back the other way.
    PressFlip();
    // The car is still moving right when it is flipped. The steps have to cover losing that speed
    // as well as gathering more than 3 units a second to the left.
    Step(300);
    EXPECT_LT(Body(*car).velocity().x, -3.f);
    EXPECT_LT(AngleApart(Angle(*car), 0.f), 10.f) << "still on its wheels";
    EXPECT_TRUE(cam().ShowsScreenPoint(ScreenOf(At(*car)))) << "the view went along with the running car";
    PressUse();
    // The source was fetched before the flip, so this also shows that the same source served the
    // car on both facings.
    EXPECT_FALSE(engine->isPlaying()) << "off stops the sound";
    // The next car is parked at the same x, so this one has to be gone first. The Step lets the
    // removal go through before anything new is placed.
    car->Destroy();
    Step();
  }
}

// The parameter is the map's index. The tests pass it to Open and use it again to read the same
// map's row, so the scene and the figures it is checked against belong together.
class CarOnMap : public CarScene, public ::testing::WithParamInterface<int> {
 protected:
  // The nearest stretch of open floor between the map's walls, `length` long, from the camera's
  // start: solid at one height all along (the ground, a quay, a roof), with nothing over it, water
  // included, for a few units. Gives its middle and its height, or nothing.
  std::optional<glm::vec2> OpenFloor(const content::MapSpec& map, float length) {
    auto* physics = world->GetSystem<PhysicsWorld>();
    // Looking down from just above the ground first (under a platform or a sweeping bar), then
    // from high up (a roof, a quay).
    auto floorAt = [&](float x, float from) -> std::optional<float> {
      // The ray is 2 units longer than its starting height, so it ends at y -2 whichever height it
      // began from: from 4 it is 6 long, from 60 it is 62.
      RaycastHit2D hit = physics->Raycast({x, from}, {0.f, -1.f}, from + 2.f);
      // Only fixed, solid ground counts. If the first thing hit is a trigger or belongs to a rigid
      // body, the whole column is refused, even when there is ground beneath it.
      if (!hit || hit.collider->isTrigger() || hit.collider->attachedRigidbody()) return std::nullopt;
      return hit.point.y;
    };
    // The search widens by one unit at a time, right before left and low before high, and returns
    // the first stretch that fits. That order is what makes the result the nearest one.
    for (float d = 0; d < map.walls.y - map.walls.x; d += 1.f)
      for (float s : {1.f, -1.f})
        for (float from : {4.f, 60.f}) {
          const float mid = map.cameraStart.x + s * d;
          // The whole stretch must lie half a unit inside both walls. With walls at -36 and 36 and
          // a length of 14, the middle may be anywhere from -28.5 to 28.5.
          if (mid - length * 0.5f < map.walls.x + 0.5f || mid + length * 0.5f > map.walls.y - 0.5f) continue;
          std::optional<float> floor = floorAt(mid, from);
          bool open = bool(floor);
          // The floor is sampled every half unit, both ends included, which makes 29 columns for a
          // length of 14. The loop stops at the first column that fails.
          for (float px = mid - length * 0.5f; open && px <= mid + length * 0.5f; px += 0.5f) {
            std::optional<float> f = floorAt(px, from);
            // Each column is compared with the floor at the middle, not with its neighbour, so a
            // gentle slope cannot creep away step by step. A column without a floor gives false
            // before the height is read.
            open = f && std::fabs(*f - *floor) < 0.3f;
            for (float py : {0.3f, 1.0f, 2.0f, 3.0f})
              open = open && physics->OverlapPointAll({px, *floor + py}, Layers::kDefaultQueryMask, true).empty();
          }
          // The height is that of the middle. Elsewhere along the stretch the floor may differ
          // from it by just under 0.3.
          if (open) return glm::vec2(mid, *floor);
        }
    return std::nullopt;
  }
};

TEST_P(CarOnMap, BothCarsDriveOnTheGroundOfTheMapAndStayWhole) {
  Open(GetParam());
  const content::MapSpec& map = content::Maps()[size_t(GetParam())];
  SCOPED_TRACE(std::string(map.name));
  // Room to drive on from the left end of a stretch of open floor.
  std::optional<glm::vec2> open = OpenFloor(map, 14.f);
  ASSERT_TRUE(open) << "open floor on the map";
  // The stretch reaches 7 units to each side of its middle, so the car starts 2 units from the
  // left end and has 12 units of open floor ahead of it.
  const float x = open->x - 5.f;
  for (BlocksNames name : kCars) {
    SCOPED_TRACE(std::string(game::BlocksNamesName(name)));
    GameObject* car = Parked(name, x, 90, open->y);
    ASSERT_NE(car, nullptr);
    EXPECT_LT(WorstAxleGap(*car), 0.05f);
    // The engine is switched on directly, so the car needs neither to be selected nor to be in
    // view, wherever on the map the open floor was found.
    Con(*car).Use();
    Step(75);
    EXPECT_GT(At(*car).x - x, 2.f) << "drives";
    // The car's position is compared with the floor that was found and not with 0, because on some
    // maps the stretch may be a roof or a quay.
    EXPECT_GT(At(*car).y, open->y - 0.5f) << "on the floor, not through it";
    EXPECT_LT(WorstAxleGap(*car), 0.05f);
    car->Destroy();
    Step();
  }
}

// A car left running drives to the map's end and stays there: against the wall, on its wheels, whole,
// and never out of the map's area (nothing needs bringing back). One drives each way.
TEST_P(CarOnMap, ACarWithItsEngineOnForTenSecondsStaysOnTheMap) {
  Open(GetParam());
  const content::MapSpec& map = content::Maps()[size_t(GetParam())];
  SCOPED_TRACE(std::string(map.name));
  auto* bounds = world->FindObjectOfType<game::MapBounds>();
  ASSERT_NE(bounds, nullptr);
  // The cars start 3 units either side of the middle, so 11 units of open floor leave 2.5 units
  // beyond each of them.
  std::optional<glm::vec2> open = OpenFloor(map, 11.f);
  ASSERT_TRUE(open) << "open floor on the map";
  const float x = open->x;
  // One step is enough here, because the 60 steps below settle both cars together after the left
  // one has been turned.
  GameObject* right = Parked(BlocksNames::CarAventodor, x + 3.f, 1, open->y);
  GameObject* left = Parked(BlocksNames::CarCornette, x - 3.f, 1, open->y);
  ASSERT_TRUE(right && left);
  // A car faces right when placed, so only this one is flipped. It happens before either engine
  // starts, so that the two drive apart from the first step.
  Con(*left).RotateY();
  Step(60);
  Con(*right).Use();
  Con(*left).Use();
  StepSeconds(10.f);
  for (GameObject* car : {right, left}) {
    SCOPED_TRACE(car == right ? "driving right" : "driving left");
    // The wheels have bodies of their own, so each body is checked against the area. A wheel that
    // slipped past the wall would not show in the car's own position.
    for (Rigidbody2D* rb : car->GetComponentsInChildren<Rigidbody2D>())
      EXPECT_TRUE(bounds->area.Contains(rb->position())) << rb->gameObject().name << " at " << rb->position().x << ", " << rb->position().y;
    EXPECT_LT(WorstAxleGap(*car), 0.05f);
    EXPECT_TRUE(Con(*car).IsWorkEngine());
  }
  // The car started at x + 3, so this asks for more than one unit of travel. Obstacles on a map
  // may stop it early, which is why no more is asked of every map.
  EXPECT_GT(At(*right).x, x + 3.f + 1.f) << "it went somewhere";
  EXPECT_LT(At(*left).x, x - 3.f - 1.f);
  if (map.name == "Meadow") {
    // Nothing in the way: both ran into their wall and stand there.
    EXPECT_GT(At(*right).x, map.walls.y - 4.f);
    EXPECT_LT(At(*left).x, map.walls.x + 4.f);
  }
  // The whole log since the start of the test is searched, so a car that left the area and was put
  // back in time for the checks above still fails.
  for (const LogEntry& e : log.Entries()) EXPECT_FALSE(e.text.starts_with("Brought back")) << e.text;
}

// The range leaves out its upper end, so it covers the indices 0 to 9, and a further map needs it
// raised. The map's identifier becomes part of the test's name, where GoogleTest accepts only
// letters, digits and underscores and wants no two alike.
INSTANTIATE_TEST_SUITE_P(EveryMap, CarOnMap, ::testing::Range(0, 10), [](const auto& info) {
  return std::string(content::MapId(info.param));
});

TEST_F(CarScene, InTheAirARunningCarDropsStraightDownWithStillWheelsThenDrivesOnLanding) {
  // With the template's ground search and with one wide enough to take in the car's own body.
  for (float reach : {0.f, 2.f}) {
    SCOPED_TRACE(reach > 0 ? "a wide ground search" : "the template's ground search");
    // The height has to keep the car in the air for all 30 steps below, so that the ground search
    // has no real ground to find.
    GameObject* car = Place(BlocksNames::CarCornette, {0.f, 25.f});
    ASSERT_NE(car, nullptr);
    // 0 stands for leaving the template's distance as it is. With 2 the search reaches the car's
    // own colliders, which must not be taken for ground.
    if (reach > 0) Move(*car).groundCheckDistance = reach;
    Step();
    // Without this push the sideways speed would be 0 anyway. Starting from 6, the checks below
    // show that the running car cancels it in the air.
    Body(*car).SetVelocity({6.f, 0.f});
    GameObject* wheel = Move(*car).wheel1.Get();
    log.Clear();
    Con(*car).Use();
    const float wheelAngle = Angle(*wheel);
    for (int i = 0; i < 30; ++i) {
      Step();
      // Checked after every step, so that a single step of drive in mid-air fails the test with
      // its index, even if the speed is back at 0 by the end.
      EXPECT_NEAR(Body(*car).velocity().x, 0.f, 1e-3f) << i;
    }
    EXPECT_NEAR(At(*car).x, 0.f, 0.05f) << "straight down";
    EXPECT_LT(Body(*car).velocity().y, -3.f) << "falling";
    EXPECT_LT(AngleApart(Angle(*wheel), wheelAngle), 0.5f) << "the wheels do not spin in the air";
    EXPECT_TRUE(log.Contains("isGr False", LogLevel::Info));
    EXPECT_FALSE(log.Contains("isGr True", LogLevel::Info));
    int falseLines = 0;
    // The comparison is with the whole text, and each match adds 1 to the count.
    for (const LogEntry& e : log.Entries()) falseLines += e.text == "isGr False";
    EXPECT_EQ(falseLines, 1) << "said once, not every physics step";
    Step(240);
    // The log has not been cleared since the engine started, and the line was absent after the
    // first 30 steps, so it must have been written during these 240.
    EXPECT_TRUE(log.Contains("isGr True", LogLevel::Info)) << "landed";
    EXPECT_GT(At(*car).x, 2.f) << "and drives on";
    EXPECT_LT(WorstAxleGap(*car), 0.05f) << "a long drop does not pull it apart";
    car->Destroy();
    Step();
  }
}

TEST_F(CarScene, SwitchingTheEngineOffStopsTheHorizontalSpeedOnceThenTheCarMovesFreely) {
  GameObject* car = Parked(BlocksNames::CarAventodor, -6.f);
  ASSERT_NE(car, nullptr);
  Select(*car);
  PressUse();
  Step(60);
  ASSERT_GT(Body(*car).velocity().x, 3.f);
  const float vy = Body(*car).velocity().y;
  // Called directly and not through the button, so that no step comes between reading vy and the
  // checks. Gravity and contacts would otherwise change the speeds, and exact equality could not
  // be asked for.
  panel().Use();  // off
  EXPECT_FALSE(Con(*car).IsWorkEngine());
  EXPECT_EQ(Body(*car).velocity().x, 0.f);
  EXPECT_EQ(Body(*car).velocity().y, vy);
  // The search covers the car's own body and its wheels. Wheels left turning forward would pull
  // the stopped body along again through their hinges.
  for (Rigidbody2D* wheel : car->GetComponentsInChildren<Rigidbody2D>()) EXPECT_EQ(wheel->velocity().x, 0.f) << wheel->gameObject().name;
  // Pushed afterwards, it rolls on: nothing holds it still any more.
  Body(*car).SetVelocity({4.f, 0.f});
  // Losing some speed to friction is fine, and 2 of the 4 units a second is enough. An engine that
  // went on stopping the car would leave it at 0.
  Step(10);
  EXPECT_GT(Body(*car).velocity().x, 2.f);
}

TEST_F(CarScene, PressingUseTwiceStartsTheSoundOnlyWhenSwitchingOn) {
  GameObject* car = Parked(BlocksNames::CarAventodor, 0.f);
  ASSERT_NE(car, nullptr);
  Select(*car);
  auto* audio = world->GetSystem<AudioSystem>();
  // Other sounds may be playing already, so the total is compared with this starting figure and
  // the engine's own voice is counted by its id.
  const int before = audio->VoiceCount();
  PressUse();
  AudioSource* engine = Move(*car).engineSource.Get();
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(audio->VoiceCountOf(engine->InstanceId()), 1);
  EXPECT_EQ(audio->VoiceCount(), before + 1);
  PressUse();
  EXPECT_EQ(audio->VoiceCountOf(engine->InstanceId()), 0);
  EXPECT_EQ(audio->VoiceCount(), before);
}

TEST_F(CarScene, TheEngineButtonIsLitWhileTheSelectedCarsEngineRuns) {
  // Two frames are enough, because parking the second car runs another 90 steps in which this one
  // settles too.
  GameObject* first = Parked(BlocksNames::CarAventodor, -3.f, 2);
  GameObject* second = Parked(BlocksNames::CarCornette, 3.f);
  ASSERT_TRUE(first && second);
  GameObject& lit = *panel()._engineOnMark.Get();
  Select(*first);
  EXPECT_FALSE(lit.activeSelf());
  PressUse();
  EXPECT_TRUE(lit.activeSelf());
  // The first car's engine is still running here, so the mark has to be worked out again from the
  // newly selected car and not merely left as the last press set it.
  Select(*second);
  EXPECT_FALSE(lit.activeSelf()) << "the other car's engine is off";
  Select(*first);
  EXPECT_TRUE(lit.activeSelf());
  PressUse();
  EXPECT_FALSE(lit.activeSelf());
}

TEST_F(CarScene, ACarTakenOutOfPlayWithItsEngineRunningFallsSilentAndTakesUpAgainOnReturn) {
  GameObject* car = Parked(BlocksNames::CarAventodor, 0.f);
  ASSERT_NE(car, nullptr);
  Con(*car).Use();
  AudioSource* engine = Move(*car).engineSource.Get();
  ASSERT_TRUE(engine && engine->isPlaying());
  car->SetActive(false);
  Step();
  EXPECT_FALSE(engine->isPlaying());
  // Nothing calls Use again, so the sound can only resume if the car remembers across the pause
  // that its engine was on.
  car->SetActive(true);
  Step();
  EXPECT_TRUE(engine->isPlaying());
  EXPECT_TRUE(engine->loop());
}

TEST_F(CarScene, ACarDestroyedWithItsEngineRunningFallsSilent) {
  GameObject* car = Parked(BlocksNames::CarCornette, 0.f);
  ASSERT_NE(car, nullptr);
  Select(*car);
  PressUse();
  auto* audio = world->GetSystem<AudioSystem>();
  ASSERT_GT(audio->VoiceCount(), 0);
  // The plain pointer is of no use once the car is gone, whereas the Ref can still be asked and
  // then gives null.
  Ref<GameObject> ref(car);
  PressButton(panel()._destroyCarBtn->gameObject());
  Step();
  EXPECT_FALSE(ref.Get());
  // The total is checked and not only the engine's voice, since the source goes together with the
  // car and its id can no longer be read from it.
  EXPECT_EQ(audio->VoiceCount(), 0);
  EXPECT_FALSE(carPanel().activeSelf()) << "destroy closes the panels";
}

TEST_F(CarScene, FlippingTwiceRestoresTheRotationAndAFlipKeepsTheTilt) {
  GameObject* car = Place(BlocksNames::CarAventodor, {0.f, 4.f});  // held up in the air, clear of the ground
  ASSERT_NE(car, nullptr);
  Step();
  Select(*car);
  // Frozen, the car neither falls nor swings back, so any change in its angles below comes from
  // the flip.
  PressButton(panel()._freezeToggle->gameObject());
  ASSERT_TRUE(Con(*car).IsFreeze());
  // With a tilt other than 0, a flip that simply reset the rotation about z would be noticed.
  PressButton(panel()._rotateLeft->gameObject());  // tilted 30 degrees, held there
  Step();
  const glm::quat before = car->transform().rotation();
  const glm::vec3 e0 = car->transform().eulerAngles();
  PressFlip();
  Step();
  const glm::vec3 e1 = car->transform().eulerAngles();
  EXPECT_TRUE(Con(*car).isRotateY);
  // The angles are compared by how far apart they are, so a reading that lies a whole turn away
  // would still count as equal.
  EXPECT_NEAR(AngleApart(e1.y, 180.f), 0.f, 0.01f);
  EXPECT_NEAR(AngleApart(e1.z, e0.z), 0.f, 0.01f) << "the tilt about z stays";
  EXPECT_NEAR(AngleApart(e1.x, e0.x), 0.f, 0.01f);
  EXPECT_LT(car->transform().right().x, 0.f) << "its nose points the other way";
  PressFlip();
  Step();
  EXPECT_FALSE(Con(*car).isRotateY);
  // A quaternion and its negative describe the same rotation, hence the absolute value. 0.9999
  // allows a difference of about 1.6 degrees.
  EXPECT_GT(std::fabs(glm::dot(before, car->transform().rotation())), 0.9999f) << "back as it was";
  EXPECT_LT(WorstAxleGap(*car), 0.05f);
}

TEST_F(CarScene, AFrozenCarWithItsEngineOnStaysWhereItIs) {
  GameObject* car = Parked(BlocksNames::CarCornette, 0.f);
  ASSERT_NE(car, nullptr);
  Select(*car);
  PressButton(panel()._freezeToggle->gameObject());
  ASSERT_TRUE(Con(*car).IsFreeze());
  const glm::vec2 at = At(*car);
  const float angle = Angle(*car);
  PressUse();
  Step(120);
  // This shows that the engine really is on. Without it, a press that did nothing would pass the
  // checks for standing still as well.
  EXPECT_TRUE(Move(*car).isWork);
  EXPECT_LT(glm::length(At(*car) - at), 1e-3f);
  EXPECT_LT(AngleApart(Angle(*car), angle), 0.05f);
}

TEST_F(CarScene, WhileTheEngineRunsTheWheelsSitInFrontOnEitherFacing) {
  GameObject* car = Parked(BlocksNames::CarAventodor, 0.f);
  ASSERT_NE(car, nullptr);
  Con(*car).Use();
  for (bool flipped : {false, true, false}) {
    // RotateY turns the car over from whichever way it faces, so it is called only when the facing
    // has to change. The first pass leaves the car alone.
    if (flipped != Con(*car).isRotateY) Con(*car).RotateY();
    Step(3);
    for (const Ref<GameObject>* w : {&Move(*car).wheel1, &Move(*car).wheel2}) {
      EXPECT_FLOAT_EQ(w->Get()->transform().position().z, flipped ? 1.f : -1.f) << flipped;
      // Drawn over the body's arches whichever way the car faces.
      EXPECT_GT(w->Get()->GetComponent<SpriteRenderer>()->sortingOrder, car->GetComponent<SpriteRenderer>()->sortingOrder);
    }
  }
}

TEST_F(CarScene, TheFirstUseOfAMarkedCarClearsTheMarkWithoutTouchingTheRecord) {
  // The mode is shared by the whole program and not held by the scene. It lets the advertisement
  // run to its end with no one there to watch it.
  game::AdsSdk::SetMode(game::AdsMode::Complete);
  // A failed ASSERT leaves the test at once, so a reset written at the end could be skipped. A
  // destructor runs on that way out too.
  struct Restore {
    ~Restore() { game::AdsSdk::SetMode(game::AdsMode::Interactive); }
  } restore;  // for the tests after this one, however it ends
  GameObject* car = Parked(BlocksNames::CarAventodor, 0.f);
  ASSERT_NE(car, nullptr);
  game::BlockHolder* store = game::BlockHolder::Instance.Get();
  ASSERT_NE(store, nullptr);
  // Looks the record up anew and returns a copy, so each call shows the store as it is at that
  // moment. If the car has no record, a default one comes back.
  auto record = [&] {
    for (const game::Block& b : store->_blocks)
      if (b.BlockName == BlocksNames::CarAventodor) return b;
    return game::Block{};
  };
  // 7 differs from the 0 that a watched advertisement writes, so an untouched record and a
  // rewritten one can be told apart.
  for (game::Block& b : store->_blocks)
    if (b.BlockName == BlocksNames::CarAventodor) b.HowMuchWasSpawn = 7;
  // The 3 turns up again below as HowOftenAds, which shows that the reward takes that figure from
  // the car's mark.
  Con(*car).mark = game::AdMark{true, BlocksNames::CarAventodor, 3};
  GameObject& ad = panel().AdsBtn->gameObject();

  Select(*car);
  EXPECT_TRUE(ad.activeSelf()) << "a marked car shows the ad button";
  EXPECT_TRUE(app->renderer().SaveScreenshot("CarPanelWithAd.png"));
  PressUse();
  EXPECT_TRUE(Con(*car).IsWorkEngine()) << "the engine runs without an advertisement";
  EXPECT_FALSE(Con(*car).mark.NeedShowAds) << "the first use clears the mark";
  EXPECT_EQ(record().HowMuchWasSpawn, 7) << "the record is left alone";
  EXPECT_TRUE(ad.activeSelf()) << "the button stays until the car is selected again";

  // Pressed meanwhile, it still shows an advertisement, and a watched one rewrites the record.
  PressButton(ad);
  Step(3);
  EXPECT_FALSE(ad.activeSelf());
  EXPECT_EQ(record().HowMuchWasSpawn, 0);
  // The engine's first use has cleared NeedShowAds by now, so the other values of the mark must
  // outlast it for the reward to write them.
  EXPECT_EQ(record().HowOftenAds, 3);
  EXPECT_TRUE(record().IsUnlock);
  EXPECT_EQ(record().HowUnclock, game::BlockWayToUnclock::useForAds);

  // Used again: no mark, so the button stays hidden the next time the car is selected.
  Con(*car).mark.NeedShowAds = true;
  // The mark was set again just above, so this press has to clear it once more before the new
  // selection decides whether the button shows.
  PressUse();
  Select(*car);
  EXPECT_FALSE(ad.activeSelf());
}

TEST_F(CarScene, EveryPanelOperationWithNoLiveCarOnlyWarns) {
  GameObject* car = Parked(BlocksNames::CarCornette, 0.f);
  ASSERT_NE(car, nullptr);
  // The operations are plain function pointers, which lambdas without captures convert to. Each is
  // handed the panel when it runs and can hold no stale reference.
  struct Case {
    const char* name;
    void (*op)(game::CarController&);
  };
  const Case cases[] = {{"use", [](game::CarController& p) { p.Use(); }},
                        {"rotate right", [](game::CarController& p) { p.Rotate(-1); }},
                        {"rotate left", [](game::CarController& p) { p.Rotate(1); }},
                        {"flip", [](game::CarController& p) { p.RotateY(); }},
                        {"freeze", [](game::CarController& p) { p.Freeze(true); }},
                        {"destroy", [](game::CarController& p) { p.DestroyCar(); }},
                        {"reward", [](game::CarController& p) { p.OnRewarded(); }}};
  // The order matters: the first pass needs a panel that has never had a car selected, and the
  // second leaves it with a selection whose car is gone.
  for (bool destroyedSelection : {false, true}) {
    if (destroyedSelection) {
      GameObject* gone = Parked(BlocksNames::CarAventodor, 6.f, 2);
      ASSERT_NE(gone, nullptr);
      Select(*gone);
      gone->Destroy();
      Step();
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (destroyedSelection ? " after the car was destroyed" : " with nothing selected"));
      // Opened again for each operation, so that one which closed the panel fails under its own
      // name and does not disturb the next.
      carPanel().SetActive(true);
      log.Clear();
      // The parked car was never selected. Its position and rotation are noted to show that an
      // operation without a target does not fall back on the nearest car.
      const glm::vec2 at = At(*car);
      const glm::quat rot = car->transform().rotation();
      c.op(panel());
      Step();
      EXPECT_TRUE(log.Contains("Не выбрана машина", LogLevel::Warning));
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
      EXPECT_TRUE(carPanel().activeSelf()) << "the panel stays open, destroy included";
      EXPECT_FALSE(Con(*car).IsFreeze());
      EXPECT_FALSE(Con(*car).IsWorkEngine());
      EXPECT_FALSE(Con(*car).isRotateY);
      EXPECT_LT(glm::length(At(*car) - at), 0.01f);
      EXPECT_GT(std::fabs(glm::dot(rot, car->transform().rotation())), 0.9999f);
    }
  }
}

TEST_F(CarScene, ARagdollPutOnACarRidesAlong) {
  GameObject* car = Parked(BlocksNames::CarCornette, -8.f);
  ASSERT_NE(car, nullptr);
  // Dropped from 3.5 at the car's own x, the doll comes down on top of the car, and the 90 steps
  // give it time to settle there.
  GameObject* doll = Place(BlocksNames::Scientist, {-8.f, 3.5f});
  ASSERT_NE(doll, nullptr);
  Step(90);
  GameObject* body = nullptr;
  // Only the doll's direct children are looked at. The root need not move along with the parts, so
  // the part named Body is preferred and the root is only a fallback.
  for (Transform* t : doll->transform().children())
    if (t->gameObject().name == "Body") body = &t->gameObject();
  if (!body) body = doll;
  ASSERT_GT(body->transform().position().y, At(*car).y) << "it stands or lies on the car";
  Con(*car).Use();
  Step(60);
  EXPECT_GT(At(*car).x, -5.f);
  // The car has to cover more than 3 units but the doll only 1.5, because it may slide back a
  // little as the car pulls away.
  EXPECT_GT(body->transform().position().x, -6.5f) << "carried along";
  EXPECT_LT(WorstAxleGap(*car), 0.05f);
  EXPECT_TRUE(app->renderer().SaveScreenshot("CarWithRagdoll.png"));
}

TEST_F(CarScene, ACarDraggedAboutByItsBodyKeepsItsWheels) {
  GameObject* car = Parked(BlocksNames::CarAventodor, 0.f);
  ASSERT_NE(car, nullptr);
  const glm::vec2 from = ScreenOf(At(*car));
  // The last argument keeps the pointer down at the end, so the next drag carries on from the same
  // point with the car still in hand. Up lets go further below.
  Drag(from, from + glm::vec2(300.f, -250.f), 6, false);
  Drag(from + glm::vec2(300.f, -250.f), from + glm::vec2(-200.f, -50.f), 4, false);
  // While the body is pulled about, the wheels may lag twice as far as at rest. After release and
  // 120 steps the usual 0.05 applies again.
  EXPECT_LT(WorstAxleGap(*car), 0.1f) << "while held";
  Up(from + glm::vec2(-200.f, -50.f));
  Step(120);
  EXPECT_LT(WorstAxleGap(*car), 0.05f);
  EXPECT_EQ(WheelJoints(*car), 2);
}

TEST_F(CarScene, TheRunningEngineFollowsTheCarVolumeOfTheSoundManager) {
  game::AudioManager* sound = game::AudioManager::Instance.Get();
  ASSERT_NE(sound, nullptr);
  GameObject* car = Parked(BlocksNames::CarAventodor, 0.f);
  ASSERT_NE(car, nullptr);
  Con(*car).Use();
  AudioSource* engine = Move(*car).engineSource.Get();
  ASSERT_NE(engine, nullptr);
  EXPECT_FLOAT_EQ(engine->volume(), sound->CarSoundValue);
  EXPECT_EQ(engine->clip(), sound->carSound);
  // The three volumes all differ, so picking up the wrong one would show. The car's is the third.
  sound->SetVolume(0.2f, 0.1f, 0.05f);  // the volume slider moved
  // The new volume reaches a source that is already playing on the next step, and the engine is
  // not switched off and on for it.
  Step();
  EXPECT_FLOAT_EQ(engine->volume(), 0.05f);
}
