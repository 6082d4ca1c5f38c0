// Nothing the player brings in is lost off a map: every map ends in two solid walls that rise past
// the highest view and has ground under all of it; what a blast throws out anyway is brought back
// (or, when it is no item of the player's, removed) with one log line; the camera reaches what lies
// at a wall; and the view follows a car while its engine runs until the player pans.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/maps/MapRows.h"
#include "content/maps/MapTable.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "game/camera/CameraController.h"
#include "game/items/CarConnection.h"
#include "game/items/CarController.h"
#include "game/ragdoll/PlayerHold.h"
#include "game/world/MapBounds.h"
#include "tests/game/ItemSceneFixture.h"

using namespace eng;
using game::BlocksNames;

namespace {

constexpr const char* kBroughtBack = "Brought back onto the map: ";
constexpr const char* kRemoved = "Removed off the map: ";

class MapEdges : public test::ItemScene {
 protected:
  game::MapBounds& bounds() { return *world->FindObjectOfType<game::MapBounds>(); }
  game::CameraController& controller() { return *world->FindObjectOfType<game::CameraController>(); }
  PhysicsWorld& physics() { return *world->GetSystem<PhysicsWorld>(); }
  static std::vector<Rigidbody2D*> BodiesOf(std::initializer_list<GameObject*> items) {
    std::vector<Rigidbody2D*> out;
    for (GameObject* go : items)
      for (Rigidbody2D* rb : go->GetComponentsInChildren<Rigidbody2D>()) out.push_back(rb);
    return out;
  }
  // What a blast over a wall does: every body of the items is put `by` further on, still moving.
  static void Throw(std::initializer_list<GameObject*> items, glm::vec2 by, glm::vec2 velocity) {
    std::vector<std::pair<Rigidbody2D*, glm::vec2>> moves;
    for (Rigidbody2D* rb : BodiesOf(items)) moves.emplace_back(rb, rb->position() + by);
    std::stable_sort(moves.begin(), moves.end(), [](auto& a, auto& b) { return a.first->transform().Depth() < b.first->transform().Depth(); });
    for (auto& [rb, to] : moves) {
      rb->SetPosition(to);
      rb->SetVelocity(velocity);
    }
  }
  // How many of the items' bodies lie outside the map's area.
  int OutOf(std::initializer_list<GameObject*> items) {
    int out = 0;
    for (Rigidbody2D* rb : BodiesOf(items)) out += !bounds().area.Contains(rb->position());
    return out;
  }
  // The top of whatever solid stands at x (the ground, a quay, a cliff), looking down past water.
  float FloorAt(float x) {
    glm::vec2 from{x, WallTopNow() - 0.5f};
    for (int i = 0; i < 16; ++i) {
      RaycastHit2D hit = physics().Raycast(from, {0.f, -1.f}, 200.f);
      if (!hit) return -1e9f;
      if (!hit.collider->isTrigger()) return hit.point.y;
      from.y = hit.point.y - 0.01f;
    }
    return -1e9f;
  }
  // A point of the screen where a press starts a pan: no item, block or widget under it.
  std::optional<glm::vec2> OpenSky(glm::ivec2 screen) {
    for (float fy = 0.95f; fy > 0.3f; fy -= 0.05f)
      for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
        glm::vec2 p{float(screen.x) * fx, float(screen.y) * fy};
        if (!physics().OverlapPoint(WorldOf(p)) && Canvas::RaycastAll(*world, p).empty()) return p;
      }
    return std::nullopt;
  }
  float WallTopNow() { return bounds().area.y + bounds().area.height; }
  int Lines(std::string_view start) const {
    return int(std::count_if(log.Entries().begin(), log.Entries().end(), [&](const LogEntry& e) { return e.text.starts_with(start); }));
  }
};

// ---------------------------------------------------------------------------------------------
// Every map, as built: its walls, its floor and its camera's reach.

class EveryMap : public MapEdges, public ::testing::WithParamInterface<int> {};

TEST_P(EveryMap, WallsEndTheMapAbovEveryViewWithGroundUnderAllOfItAndAThingAtAWallCanBeSeen) {
  const content::MapSpec& map = content::Maps()[size_t(GetParam())];
  for (glm::ivec2 screen : {glm::ivec2(1280, 592), glm::ivec2(592, 1280)}) {
    SCOPED_TRACE(testing::Message() << map.name << " " << screen.x << "x" << screen.y);
    Open(GetParam(), screen);
    GameObject* left = world->Find("WallLeft");
    GameObject* right = world->Find("WallRight");
    ASSERT_TRUE(left && right);
    const Bounds2D l = left->GetComponent<BoxCollider2D>()->bounds(), r = right->GetComponent<BoxCollider2D>()->bounds();
    constexpr float kSkin = 0.02f;  // Box2D's polygon skin around a box
    EXPECT_NEAR(l.max.x, map.walls.x, kSkin);
    EXPECT_NEAR(r.min.x, map.walls.y, kSkin);
    EXPECT_GE(std::min(l.size().x, r.size().x), 2.f * 2.f) << "thicker than twice Box2D's largest move in a step";
    EXPECT_LE(std::max(l.min.y, r.min.y), -content::kGroundDepth + kSkin) << "from the bottom of the ground";
    EXPECT_NEAR(bounds().area.x, map.walls.x, 1e-3f);
    EXPECT_NEAR(bounds().area.x + bounds().area.width, map.walls.y, 1e-3f);

    // The highest view: the top of the pan bounds at the farthest zoom.
    Camera& c = cam();
    const Rect b = controller().cameraBounds;
    c.orthographicSize = controller().maxZoom;
    c.transform().SetPosition({b.x + b.width, b.y + b.height, -10.f});
    Step();
    const float viewTop = c.VisibleWorldBox().w;
    EXPECT_GT(std::min(l.max.y, r.max.y), viewTop + 5.f) << "the walls rise past every view";
    EXPECT_NEAR(WallTopNow(), std::min(l.max.y, r.max.y), kSkin) << "the map's area reaches the walls' tops";

    // Solid ground everywhere between the walls: under water, under holes in the ice, in the canyon.
    for (float x = map.walls.x + 0.25f; x < map.walls.y; x += 0.5f) {
      bool solid = false;
      for (Collider2D* col : physics().OverlapPointAll({x, -0.5f}, Layers::kDefaultQueryMask, false))
        solid |= !col->attachedRigidbody() || col->attachedRigidbody()->bodyType() == RigidbodyType2D::Static;
      ASSERT_TRUE(solid) << "no floor at x = " << x;
    }
    for (const content::Piece& p : map.pieces)
      if (p.kind == content::PieceKind::Water) {
        EXPECT_GE(p.at.x - p.size.x * 0.5f, map.walls.x) << "water inside the walls";
        EXPECT_LE(p.at.x + p.size.x * 0.5f, map.walls.y);
      }

    // A thing lying at either wall: pans from the start view (zooming out only where a building
    // fills the whole view) bring it into the part of the view the interface leaves clear.
    c.orthographicSize = map.cameraSize;
    for (float side : {-1.f, 1.f}) {
      SCOPED_TRACE(side < 0 ? "left wall" : "right wall");
      const float wall = side < 0 ? map.walls.x : map.walls.y;
      const glm::vec2 thing{wall - side * 0.4f, FloorAt(wall - side * 0.4f) + 0.3f};
      ASSERT_GT(thing.y, -1.f);
      c.transform().SetPosition({map.cameraStart, -10.f});
      Step();
      // As a player does: drags on open sky that pull the thing toward the middle of the screen.
      const glm::vec2 middle = glm::vec2(screen) * 0.5f;
      for (int i = 0; i < 16; ++i) {
        std::optional<glm::vec2> sky = OpenSky(screen);
        for (int notch = 0; !sky && notch < 40; ++notch) {
          // A building fills the whole view (the City on an upright screen): zoom out to find sky.
          Queue(InputEvent::Wheel(1.f));
          Step();
          sky = OpenSky(screen);
        }
        ASSERT_TRUE(sky) << "somewhere to start a pan, camera at " << c.transform().position().x << ", " << c.transform().position().y;
        glm::vec2 pull = middle - ScreenOf(thing);
        pull = glm::clamp(pull, -glm::vec2(screen) * 0.4f, glm::vec2(screen) * 0.4f);
        if (i < 10) pull.y = 0.f;  // along the ground first, then down to it
        else pull.x = 0.f;
        if (glm::length(pull) < 4.f) continue;
        Drag(*sky, *sky + pull, 6);
        Step(20);  // the glide runs out
      }
      glm::vec2 p = ScreenOf(thing);
      EXPECT_TRUE(p.x > 0 && p.x < float(screen.x) && p.y > 0 && p.y < float(screen.y)) << "at " << p.x << ", " << p.y;
      EXPECT_TRUE(Canvas::RaycastAll(*world, p).empty()) << "not under the interface";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, EveryMap, ::testing::Range(0, 10), [](const auto& info) { return std::string(content::MapId(info.param)); });

// ---------------------------------------------------------------------------------------------
// What still gets out.

TEST_F(MapEdges, ARagdollHoldingAGunThrownOverAWallIsBroughtBackWholeWithOneLogLine) {
  ShowPage(content::ItemKind::Ragdoll);
  GameObject* doll = SpawnFromCard(BlocksNames::Scientist, {6.f, 2.f});
  ShowPage(content::ItemKind::Gun);
  GameObject* gun = SpawnFromCard(BlocksNames::AK47, {-6.f, 2.f});
  ASSERT_TRUE(doll && gun);
  Step(60);
  game::PlayerHold* hand = doll->GetComponentInChildren<game::PlayerHold>();
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(hand->SetNewJoint(gun->GetComponent<Rigidbody2D>()), nullptr);
  Step(30);
  const size_t parts = BodiesOf({doll}).size();
  ASSERT_GT(parts, 5u);

  const float wall = bounds().area.x + bounds().area.width;
  Throw({doll, gun}, {wall + 12.f - doll->transform().position().x, 30.f}, {6.f, 8.f});
  StepSeconds(2.5f);
  EXPECT_EQ(Lines(kBroughtBack), 0) << "a few seconds out first";
  EXPECT_EQ(OutOf({doll, gun}), int(parts) + 1);
  StepSeconds(1.f);
  EXPECT_EQ(Lines(kBroughtBack), 1);
  EXPECT_EQ(OutOf({doll, gun}), 0) << "every part back, and the gun in the hand with it";
  EXPECT_LT(doll->transform().position().x, wall);
  EXPECT_GT(doll->transform().position().x, wall - 8.f) << "just inside the wall it went over";
  StepSeconds(2.f);
  EXPECT_EQ(Lines(kBroughtBack), 1) << "one line";
  EXPECT_EQ(OutOf({doll, gun}), 0);
  EXPECT_EQ(hand->InPalm(), gun->GetComponent<Rigidbody2D>()) << "still held";
  EXPECT_GT(doll->transform().position().y, -0.5f) << "on the ground, not in it";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MapEdges, ACarPushedIntoTheGroundComesBackOnItsWheelsAndAStrayBodyIsRemoved) {
  ShowPage(content::ItemKind::Car);
  GameObject* car = SpawnFromCard(BlocksNames::CarAventodor, {-4.f, 2.f});
  ASSERT_NE(car, nullptr);
  Step(90);
  const size_t bodies = BodiesOf({car}).size();
  ASSERT_EQ(bodies, 3u) << "a frame and two wheels";
  // No item of the player's: a gun straight from its template, not out of the catalogue.
  GameObject* stray = Place(BlocksNames::AK47, {8.f, 2.f});
  ASSERT_NE(stray, nullptr);
  Ref<GameObject> strayRef(stray);
  Step(30);

  const float left = bounds().area.x;
  Throw({car}, {0.f, -4.f}, {0.f, 0.f});  // into the ground's box, under its top
  for (Rigidbody2D* rb : BodiesOf({car})) rb->SetGravityScale(0.f);  // it stays there
  Throw({stray}, {left - 15.f - 8.f, 0.f}, {-3.f, 0.f});
  StepSeconds(3.5f);
  EXPECT_EQ(Lines(kBroughtBack), 1);
  EXPECT_EQ(Lines(kRemoved), 1);
  EXPECT_FALSE(strayRef) << "the stray gun is gone";
  EXPECT_EQ(OutOf({car}), 0);
  EXPECT_GT(car->transform().position().y, 0.f) << "back on top of the ground";
  for (Rigidbody2D* rb : BodiesOf({car})) rb->SetGravityScale(1.f);
  StepSeconds(1.f);
  for (HingeJoint2D* h : car->GetComponentsInChildren<HingeJoint2D>()) {
    Rigidbody2D* own = h->gameObject().GetComponent<Rigidbody2D>();
    ASSERT_TRUE(own && h->connectedBody());
    EXPECT_LT(glm::length(own->GetRelativePoint(h->anchor()) - h->connectedBody()->GetRelativePoint(h->connectedAnchor())), 0.05f)
        << "the wheels came with it";
  }
}

// A finger that holds a thing out over the map's end is the player's business: nothing is taken.
TEST_F(MapEdges, AThingHeldByTheFingerIsLeftAloneAndOneInsideIsNeverTouched) {
  ShowPage(content::ItemKind::Ragdoll);
  GameObject* doll = SpawnFromCard(BlocksNames::Scientist, {0.f, 2.f});
  ASSERT_NE(doll, nullptr);
  Step(60);
  auto* grip = doll->AddComponent<TargetJoint2D>();
  const float wall = bounds().area.x + bounds().area.width;
  Throw({doll}, {wall + 10.f, 0.f}, {0.f, 0.f});  // over the wall, onto the ground beyond it
  grip->SetTarget(glm::vec2(doll->transform().position()));
  StepSeconds(4.f);
  EXPECT_EQ(Lines(kBroughtBack), 0);
  grip->Destroy();
  StepSeconds(3.5f);
  EXPECT_EQ(Lines(kBroughtBack), 1) << "let go, it is brought back in its turn";
  EXPECT_EQ(OutOf({doll}), 0);
  StepSeconds(5.f);
  EXPECT_EQ(Lines(kBroughtBack), 1) << "lying on the map, it stays where it is";
}

// ---------------------------------------------------------------------------------------------
// The camera and a running car.

TEST_F(MapEdges, TheCameraFollowsTheSelectedCarWhileItsEngineRunsUntilThePlayerPans) {
  ShowPage(content::ItemKind::Car);
  GameObject* car = SpawnFromCard(BlocksNames::CarAventodor, {-6.f, 2.f});
  ASSERT_NE(car, nullptr);
  Step(90);
  auto& panel = *world->FindObjectOfType<game::CarController>();
  Tap(ScreenOf(glm::vec2(car->transform().position())));
  ASSERT_EQ(panel._carConnection.Get(), car->GetComponent<game::CarConnection>());
  PressButton(panel._useBtn->gameObject());
  ASSERT_TRUE(car->GetComponent<game::CarConnection>()->IsWorkEngine());
  EXPECT_EQ(controller().followed(), car);
  const float startY = cam().transform().position().y;

  StepSeconds(4.f);
  const glm::vec2 at(car->transform().position());
  EXPECT_GT(at.x, 25.f) << "driven well past the first view";
  glm::vec4 view = cam().VisibleWorldBox();
  EXPECT_TRUE(at.x > view.x + 2.f && at.x < view.z - 2.f) << "the car is in view: " << at.x << " in " << view.x << ".." << view.z;
  EXPECT_NEAR(cam().transform().position().y, startY, 1.5f) << "the view keeps its height over the car";

  // A pan takes the view over.
  const glm::vec2 sky{640.f, 560.f};  // screen y counts up from the bottom
  Drag(sky, sky + glm::vec2(300.f, 0.f), 6);
  EXPECT_EQ(controller().followed(), nullptr);
  Step(60);  // the glide runs out
  const float left = cam().transform().position().x;
  StepSeconds(1.f);
  EXPECT_NEAR(cam().transform().position().x, left, 0.05f) << "the view stays where the pan left it";

  // Selected again with the engine running: followed again; switched off: no longer.
  Tap(ScreenOf(glm::vec2(car->transform().position())));
  EXPECT_EQ(controller().followed(), car);
  PressButton(panel._useBtn->gameObject());
  EXPECT_EQ(controller().followed(), nullptr);
  // A car that goes while followed leaves the view where it is.
  PressButton(panel._useBtn->gameObject());
  EXPECT_EQ(controller().followed(), car);
  car->Destroy();
  Step(2);
  EXPECT_EQ(controller().followed(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
