// The ten maps as a player meets them: every template builds cleanly, water floats light bodies
// and ragdolls and lets heavy ones sink, spinning parts spin, the game scene loads the chosen map
// with a camera that fits it, ground and sky fill every view, and each map is rendered with two
// ragdolls dropped in (Map_<id>.png in the build folder, to look at).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "content/maps/MapBuilder.h"
#include "content/maps/MapPaint.h"
#include "content/maps/MapRows.h"
#include "content/maps/MapTable.h"
#include "content/ragdolls/RagdollTemplates.h"
#include "content/scenes/GameHudLayout.h"
#include "content/scenes/GameScene.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Render.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "game/camera/CameraController.h"
#include "game/world/MapLoader.h"
#include "game/world/MapObjectRotation.h"
#include "game/world/WaterPhysics.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {

// A bare physics world with the ragdoll and map templates registered and no game scene. Tests on
// it build a map with Build, step the world and read positions and rotations back, so a failure
// points at the map's own parts. The suites further down that need stored preferences, the camera
// or the interface start a whole App instead.
class MapsTest : public test::WorldFixture {
 protected:
  void SetUp() override {
    world->AddSystem<PhysicsWorld>();
    // Build and the water test load templates by path, so both sets are registered before any test
    // body runs.
    content::RegisterRagdollTemplates(*world);
    content::RegisterMapTemplates(*world);
  }
  // Goes through the template path as well as the builder. The map is placed at the origin, which
  // is what lets tests use a row's piece positions directly as world positions.
  GameObject* Build(int index) { return world->Instantiate(world->resources().LoadTemplate(content::MapTemplatePath(index)), glm::vec3(0.f)); }
  // A half-unit square whose only variable is its mass: mass 1 over 0.25 square units is a density
  // of 4, mass 5 is 20. That difference alone decides which box floats.
  GameObject* Box(glm::vec2 at, float mass) {
    GameObject* go = world->CreateObject("Box");
    go->transform().SetPosition({at, 0.f});
    go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    go->AddComponent<Rigidbody2D>()->SetMass(mass);
    return go;
  }
  // A column from top down to bottom at x with no solid collider in it (water is a trigger).
  bool Clear(float x, float bottom, float top) {
    // The circles are 0.9 wide and 0.25 apart, so they overlap into a strip. At its narrowest,
    // halfway between two centres, it still reaches sqrt(0.45² - 0.125²), about 0.43, to each
    // side, which leaves room for a box of half-width 0.25 even when it is turned.
    auto* physics = world->GetSystem<PhysicsWorld>();
    for (float y = bottom; y <= top; y += 0.25f)
      if (!physics->OverlapCircleAll({x, y}, 0.45f, Layers::kDefaultQueryMask, false).empty()) return false;
    return true;
  }
};

// Indices of the maps with at least one piece of this kind, in table order. A map with several
// such pieces is listed once, which matters because the index gives the test case its name and
// gtest wants those unique. It is also called while gtest registers the suites, before any world
// exists, so it may read only the static table.
std::vector<int> MapsWith(content::PieceKind kind) {
  std::vector<int> out;
  for (int i = 0; i < int(content::Maps().size()); ++i)
    if (std::any_of(content::Maps()[size_t(i)].pieces.begin(), content::Maps()[size_t(i)].pieces.end(),
                    [kind](const content::Piece& p) { return p.kind == kind; }))
      out.push_back(i);
  return out;
}

// Identifiers and map rows are matched purely by index, so a row inserted or moved on one side
// only fails here. Identifiers must be alphanumeric and unique because they also serve as gtest
// case names, where spaces and dashes are not accepted.
TEST(MapTable, TenMapsWithTheirIdentifiersNamesAndTemplatePaths) {
  ASSERT_EQ(content::MapCount(), 10);
  ASSERT_EQ(int(content::Maps().size()), content::MapCount()) << "a name for every map row";
  std::set<std::string> ids, english;
  for (int i = 0; i < content::MapCount(); ++i) {
    std::string id(content::MapId(i));
    EXPECT_EQ(id, content::Maps()[size_t(i)].name);
    // The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be.
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) << id;
    ids.insert(id);
    EXPECT_EQ(content::MapTemplatePath(i), "Maps/" + id);
    auto names = content::MapNames(i);
    for (std::string_view n : names) EXPECT_FALSE(n.empty()) << id;
    english.insert(std::string(names[1]));
  }
  EXPECT_EQ(ids.size(), 10u);
  EXPECT_EQ(english.size(), 10u);
  EXPECT_EQ(content::MapNames(1)[0], "Городская улица") << "Russian first";
  EXPECT_EQ(content::MapNames(7)[4], "Fabrik") << "German last";
  // Out of range reads as the first map rather than past the table.
  EXPECT_EQ(content::MapId(-1), content::MapId(0));
  EXPECT_EQ(content::MapId(99), content::MapId(0));
}

// Pixels rows from the bottom up, as textures keep them.
bool SavePng(int width, int height, const std::vector<Color32>& pixels, const std::string& path) {
  // An SDL surface runs from the top row down, so output row y takes input row height - 1 - y: in
  // a sheet 360 high, row 0 takes row 359. Rows are copied one at a time because the surface's
  // pitch may be larger than width * 4.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), &pixels[size_t(height - 1 - y) * size_t(width)], size_t(width) * 4);
  // IMG_SavePNG returns 0 on success. The result is kept rather than returned at once so that the
  // surface is freed after a failed write too.
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// The ten cards side by side in two rows (MapCards.png in the build folder, to look at).
TEST(MapTable, EveryMapHasItsOwnCardPicturePaintedOnce) {
  const int cw = 320, ch = 180;
  std::vector<Color32> sheet(size_t(cw * 5) * size_t(ch * 2), Color32(0, 0, 0, 255));
  std::set<uint64_t> looks;
  for (int i = 0; i < content::MapCount(); ++i) {
    auto card = content::MapThumbnail(i);
    ASSERT_NE(card, nullptr);
    // Compares pointers, not pixels: the second request has to hand back the very same sprite.
    EXPECT_EQ(card, content::MapThumbnail(i)) << "shared";
    const Texture& t = *card->texture();
    EXPECT_EQ(t.width(), 320);
    EXPECT_EQ(t.height(), 180);
    std::set<uint32_t> colours;
    // A running hash over every third pixel, 107 by 60 samples. Multiplying by 31 at each sample
    // makes the order count, so two cards with the same colours in different places still differ.
    // Overflow simply wraps, as the type is unsigned.
    uint64_t sum = 0;
    for (int y = 0; y < t.height(); y += 3)
      for (int x = 0; x < t.width(); x += 3) {
        Color32 c = t.GetPixel32(x, y);
        EXPECT_EQ(c.a, 255);
        colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        sum = sum * 31 + c.r + c.g * 7 + c.b * 13;
      }
    EXPECT_GT(colours.size(), 60u) << content::MapId(i) << " is a picture, not a flat fill";
    looks.insert(sum);
    // The sheet is kept bottom row first, so maps 0 to 4 go in the upper half at oy = 180 and maps
    // 5 to 9 at oy = 0. Map 7, for instance, starts at (640, 0).
    int ox = (i % 5) * cw, oy = (1 - i / 5) * ch;
    // The size checks above do not stop the test, so the limits keep a card of the wrong size from
    // writing into its neighbour or past the sheet.
    for (int y = 0; y < std::min(ch, t.height()); ++y)
      for (int x = 0; x < std::min(cw, t.width()); ++x) sheet[size_t(oy + y) * size_t(cw * 5) + size_t(ox + x)] = t.GetPixel32(x, y);
  }
  EXPECT_EQ(looks.size(), 10u) << "no two cards alike";
  EXPECT_TRUE(SavePng(cw * 5, ch * 2, sheet, "MapCards.png")) << IMG_GetError();
}

// A skyline repeats along the horizon: its two sides meet without a step.
TEST(MapLooks, EverySkylineMeetsItselfAtItsSides) {
  for (const content::MapSpec& map : content::Maps()) {
    if (map.skyline.empty()) continue;
    const content::PropLook* look = content::FindPropLook(map.skyline);
    ASSERT_NE(look, nullptr) << map.name;
    auto pic = content::SkylinePicture(*look);
    int steps = 0;
    // Counts the rows whose alpha in the first and last columns differs by more than 100. Soft
    // edges pass, while a roof cut off at the side does not. The limit below is two rows in a
    // hundred, rounded down: 5 rows for a picture 256 high, none for one under 50.
    for (int y = 0; y < pic->height; ++y) steps += std::abs(int(pic->At(0, y).a) - int(pic->At(pic->width - 1, y).a)) > 100;
    EXPECT_LE(steps, pic->height / 50) << map.skyline << ": rows where one side is open and the other is not";
  }
}

// WaterMap and SpinnerMap take their cases from the same lists, so a map that lost its pieces
// would just drop out of those suites. These minimums make such a loss show.
TEST(MapTable, AtLeastThreeMapsHaveWaterAndThreeHaveSpinningParts) {
  EXPECT_GE(MapsWith(content::PieceKind::Water).size(), 3u);
  EXPECT_GE(MapsWith(content::PieceKind::Spinner).size(), 3u);
}

TEST_F(MapsTest, EveryMapTemplateBuildsWithoutWarningsOrErrors) {
  for (int i = 0; i < content::MapCount(); ++i) {
    SCOPED_TRACE(std::string(content::MapId(i)));
    GameObject* map = Build(i);
    ASSERT_NE(map, nullptr);
    for (const char* part : {"Sky", "Ground", "GroundTop", "Dirt"}) EXPECT_NE(world->Find(part), nullptr) << part;
    Step(30);
    // The log is not cleared between maps, so a warning from one map also fails the maps after it;
    // the first trace reported is the one to look at. The test for an empty log is needed because
    // back() on an empty list is undefined.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << (log.Entries().empty() ? "" : log.Entries().back().text);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().text);
    // Nothing of the map falls out of the world: floating bodies and chains stay near where they were put.
    for (Rigidbody2D* rb : map->GetComponentsInChildren<Rigidbody2D>()) EXPECT_GT(rb->position().y, -1.f) << rb->gameObject().name;
    map->Destroy();
    // Lets the removal run before the next map is built. The parts are looked up by name in the
    // whole world, so a leftover "Ground" could stand in for one the next map lacks.
    Step();
  }
}

class WaterMap : public MapsTest, public ::testing::WithParamInterface<int> {};

// Each stretch of water gets its own light box, heavy box and ragdoll, dropped in separate columns
// so that they do not land on each other. Heights are compared with that water's own surface,
// which may differ from one piece to the next on the same map.
TEST_P(WaterMap, LightBodiesAndRagdollsFloatAndHeavyOnesSink) {
  const content::MapSpec& spec = content::Maps()[size_t(GetParam())];
  Build(GetParam());
  Step(1);
  for (const content::Piece& water : spec.pieces) {
    if (water.kind != content::PieceKind::Water) continue;
    float surface = water.at.y + water.size.y * 0.5f;
    float left = water.at.x - water.size.x * 0.5f;
    // Three clear columns over the water, away from the map's floating bodies, piers and ice.
    std::vector<float> columns;
    // Starts 0.6 in from the bank, more than the probe's radius of 0.45, and looks at no more than
    // the first 40 units of a long stretch. Columns are over 1.5 apart. The empty() test has to
    // come before back().
    for (float x = left + 0.6f; x < left + std::min(water.size.x, 40.f) - 0.6f && columns.size() < 3; x += 0.25f)
      if (Clear(x, surface - 1.6f, surface + 2.5f) && (columns.empty() || x - columns.back() > 1.5f)) columns.push_back(x);
    ASSERT_EQ(columns.size(), 3u) << "room over the water at y " << surface;
    GameObject* light = Box({columns[0], surface + 1.f}, 1.f);
    GameObject* heavy = Box({columns[1], surface + 1.f}, 5.f);
    GameObject* ragdoll = world->Instantiate(world->resources().LoadTemplate(std::string("Items/Ragdolls/Scientist")),
                                             glm::vec3(columns[2], surface + 2.f, 0.f));
    // Time to fall in, bob and come to rest. The bounds below are wide because the bodies may
    // still be rocking, or leaning on something that floats.
    StepSeconds(6.0);
    float lightY = light->transform().position().y, heavyY = heavy->transform().position().y;
    EXPECT_NE(light->GetComponent<game::WaterPhysics>(), nullptr) << "the water gave the body its floating";
    EXPECT_GT(lightY, surface - 0.9f) << "the light box floats at the surface";
    EXPECT_LT(lightY, surface + 1.5f);
    EXPECT_LT(heavyY, surface - 1.f) << "the heavy box sinks below it";
    EXPECT_LT(heavyY, lightY);
    EXPECT_GT(ragdoll->transform().position().y, surface - 1.5f) << "a ragdoll floats";
    // Held level, the heavy box only drifts: it does not come back up.
    float before = heavy->transform().position().y;
    StepSeconds(2.0);
    // Only rising fails: a box still sinking or already on the bottom passes, and 0.05 allows for
    // jitter.
    EXPECT_LE(heavy->transform().position().y, before + 0.05f);
    // Cleared away before the next water piece, whose search for open columns would otherwise find
    // these bodies in the way.
    for (GameObject* go : {light, heavy, ragdoll}) go->Destroy();
    Step();
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Maps, WaterMap, ::testing::ValuesIn(MapsWith(content::PieceKind::Water)),
                         [](const auto& info) { return std::string(content::MapId(info.param)); });

class SpinnerMap : public MapsTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpinnerMap, EverySpinningPartTurnsAtItsSpeed) {
  GameObject* map = Build(GetParam());
  Step(1);
  auto spinners = map->GetComponentsInChildren<game::MapObjectRotation>();
  ASSERT_FALSE(spinners.empty());
  std::vector<float> start;
  // Kept in the order of spinners, as the loop below pairs the two by index. The angles are read
  // after one step, so the second that is measured starts with the parts already running.
  for (auto* s : spinners) start.push_back(s->gameObject().GetComponent<Rigidbody2D>()->rotation());
  StepSeconds(1.0);
  for (size_t i = 0; i < spinners.size(); ++i) {
    // Both angles are folded into -180 to 180 so that whole turns cancel: a part at 270 degrees a
    // second is expected at -90, and a measured 270 folds to -90 as well. With rotateClockwise
    // set, the body's rotation grows.
    float turned = std::remainder(spinners[i]->gameObject().GetComponent<Rigidbody2D>()->rotation() - start[i], 360.f);
    float expected = std::remainder((spinners[i]->rotateClockwise ? 1.f : -1.f) * spinners[i]->rotationSpeed, 360.f);
    EXPECT_NEAR(turned, expected, 2.f) << "part " << i;
    // Without this a part that stands still would pass if its speed were 0. It also means a speed
    // close to a whole number of turns a second cannot be used, since it folds to about 0.
    EXPECT_GT(std::abs(turned), 10.f);
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, SpinnerMap, ::testing::ValuesIn(MapsWith(content::PieceKind::Spinner)),
                         [](const auto& info) { return std::string(content::MapId(info.param)); });

AppConfig Headless(const std::filesystem::path& dataDir, glm::ivec2 size) {
  AppConfig c;
  c.headless = true;
  // Far more frames than these tests ever step, so each test decides for itself when to stop.
  c.frames = 1'000'000;
  c.size = size;
  c.dataDir = dataDir;
  return c;
}

// The game scene, whichever scene the game starts in (a map is chosen before it is opened).
void OpenGameScene(App& app) { app.world().LoadSceneNow(content::kGameSceneIndex); }

// The value is pasted into the JSON as it stands, so a caller can store a wrong type:
// "\"garbage\"" becomes a string, "2.5" a fraction. Call it before App::Init; the temporary stream
// is closed when the statement ends, so the file is complete by then.
void StoreMapIndex(const std::filesystem::path& dir, const std::string& value) {
  // The three maps an advertisement unlocks are unlocked: a player who chose one watched it.
  std::ofstream(dir / "prefs.json") << "{\"MapIndex\": " << value
                                    << ", \"wasTuto\": 1, \"map8\": 0, \"map9\": 0, \"map10\": 0}";
}

// A map's zooms as the game scene fits them to the view it shows now and its interface's scale.
content::ViewZooms FittedZooms(World& world, const content::MapSpec& map) {
  // Needs the game scene open, since it reads the live camera and the object named "Canvas". The
  // expected values come from FitZooms itself, so tests using them check that the scene agrees
  // with it, not that its arithmetic is right.
  Canvas* hud = world.Find("Canvas")->GetComponent<Canvas>();
  return content::FitZooms(map, Camera::main(world)->pixelRect().height, hud->ScaleFactor(), hud->referenceResolution.y);
}

class SceneMap : public ::testing::TestWithParam<int> {};

// The game scene with map i chosen: the map loads, the camera starts and pans where the map says,
// and at the nearest and farthest zoom at every corner of its bounds, on a wide and a tall screen,
// the sky fills the view and the ground lies under all of it.
TEST_P(SceneMap, TheGameSceneLoadsTheChosenMapAndTheViewIsAlwaysFilled) {
  const int index = GetParam();
  const content::MapSpec& spec = content::Maps()[size_t(index)];
  // One view 7.5 times as wide as it is high, to strain the sides, and one twice as high as wide,
  // to strain top and bottom. Each gets its own folder, log and App, so nothing carries over.
  for (glm::ivec2 size : {glm::ivec2(3000, 400), glm::ivec2(400, 800)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    test::TempDir dir;
    LogCapture log;
    StoreMapIndex(dir.path(), std::to_string(index));
    App app(Headless(dir.path(), size));
    ASSERT_TRUE(app.Init(RegisterGame));
    OpenGameScene(app);
    app.Step();
    World& world = app.world();
    EXPECT_TRUE(log.Contains("Loaded map: " + std::to_string(index), LogLevel::Info));
    auto* loader = world.FindObjectOfType<game::MapLoader>();
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->loadedMap(), nullptr);
    EXPECT_EQ(loader->loadedMap()->name, spec.name);
    Camera* cam = Camera::main(world);
    auto* controller = world.FindObjectOfType<game::CameraController>();
    ASSERT_TRUE(cam && controller);
    // The row's zooms, fitted to this screen's view and interface.
    const content::ViewZooms zooms = FittedZooms(world, spec);
    EXPECT_FLOAT_EQ(cam->orthographicSize, zooms.start);
    EXPECT_EQ(controller->cameraBounds.x, spec.cameraBounds.x);
    // The row keeps its bounds as x, y, width, height in a vec4, so z is the width and not a right
    // edge.
    EXPECT_EQ(controller->cameraBounds.width, spec.cameraBounds.z);
    EXPECT_FLOAT_EQ(controller->maxZoom, zooms.farthest);
    // Fitting may bring the farthest zoom closer than the row allows, but must not push it beyond.
    EXPECT_LE(controller->maxZoom, spec.maxZoom);
    EXPECT_FLOAT_EQ(world.GetSystem<PhysicsWorld>()->gravity().y, -9.81f);

    GameObject* ground = world.Find("Ground");
    ASSERT_NE(ground, nullptr);
    // Used below as the span from -halfGround to halfGround, so it counts on the ground's box
    // being centred on x = 0 and not scaled.
    float halfGround = ground->GetComponent<BoxCollider2D>()->size().x * 0.5f;
    const Rect b = controller->cameraBounds;
    // The bounds limit the camera's centre, so the view reaches past them. Two zooms at four
    // corners give the eight extreme views; whatever is covered in these is covered in between.
    for (float zoom : {controller->minZoom, controller->maxZoom})
      for (glm::vec2 at : {glm::vec2(b.x, b.y), glm::vec2(b.x + b.width, b.y), glm::vec2(b.x, b.y + b.height), glm::vec2(b.x + b.width, b.y + b.height)}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom << " at " << at.x << ", " << at.y);
        cam->orthographicSize = zoom;
        cam->transform().SetPosition({at, -10.f});
        // The view and the sprites' bounds are read only after a frame has run with the camera in
        // its new place.
        app.Step();
        glm::vec4 view = cam->VisibleWorldBox();
        Rect sky = world.Find("Sky")->GetComponent<SpriteRenderer>()->worldBounds();
        Rect edge = world.Find("GroundTop")->GetComponent<SpriteRenderer>()->worldBounds();
        Rect earth = world.Find("Dirt")->GetComponent<SpriteRenderer>()->worldBounds();
        // VisibleWorldBox gives min x, min y, max x, max y. Both rectangles are upright, so
        // holding two opposite corners means holding the whole view.
        EXPECT_TRUE(sky.Contains({view.x, view.y}) && sky.Contains({view.z, view.w}));
        EXPECT_TRUE(edge.x <= view.x && edge.x + edge.width >= view.z && earth.x <= view.x && earth.x + earth.width >= view.z);
        EXPECT_LE(earth.y, view.y) << "the earth reaches below the view";
        EXPECT_TRUE(-halfGround <= view.x && halfGround >= view.z) << "ground to stand on wherever it shows";
        // Optional, as a map row may leave its skyline empty.
        if (GameObject* skyline = world.Find("Skyline")) {
          Rect r = skyline->GetComponent<SpriteRenderer>()->worldBounds();
          EXPECT_TRUE(r.x <= view.x && r.x + r.width >= view.z) << "the skyline runs the width of the view";
        }
      }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_TRUE(app.Shutdown());
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, SceneMap, ::testing::Range(0, 10), [](const auto& info) { return std::string(content::MapId(info.param)); });

// One stored value that is no map index: name becomes the gtest case name, so letters and digits
// only, and stored is the raw JSON text handed to StoreMapIndex.
struct BadIndex {
  const char* name;
  const char* stored;
};

class SceneBadMapIndex : public ::testing::TestWithParam<BadIndex> {};

TEST_P(SceneBadMapIndex, AStoredIndexThatIsNoMapShowsTheFirstMapWithAWarning) {
  test::TempDir dir;
  LogCapture log;
  StoreMapIndex(dir.path(), GetParam().stored);
  App app(Headless(dir.path(), {1280, 592}));
  ASSERT_TRUE(app.Init(RegisterGame));
  OpenGameScene(app);
  for (int i = 0; i < 30; ++i) app.Step();
  auto* loader = app.world().FindObjectOfType<game::MapLoader>();
  ASSERT_NE(loader, nullptr);
  ASSERT_NE(loader->loadedMap(), nullptr);
  EXPECT_EQ(loader->loadedMap()->name, content::Maps()[0].name);
  // The loader's own index has to be corrected too, so that whatever reads it later agrees with
  // the map on show.
  EXPECT_EQ(loader->mapIndex, 0);
  EXPECT_TRUE(log.Contains("Loaded map: 0", LogLevel::Info));
  EXPECT_GE(log.Count(LogLevel::Warning), 1);
  EXPECT_FLOAT_EQ(Camera::main(app.world())->orthographicSize, FittedZooms(app.world(), content::Maps()[0]).start)
      << "the camera fits the map shown";
  ASSERT_TRUE(app.Shutdown());
}

// 10 is the first index past the last map, 9. The fraction must not be cut down to 2, which would
// quietly show another map; the text and the object are not numbers at all.
INSTANTIATE_TEST_SUITE_P(Stored, SceneBadMapIndex,
                         ::testing::Values(BadIndex{"Negative", "-3"}, BadIndex{"TooLarge", "10"}, BadIndex{"Text", "\"garbage\""},
                                           BadIndex{"Fraction", "2.5"}, BadIndex{"Object", "{\"a\": 1}"}),
                         [](const auto& info) { return std::string(info.param.name); });

class MapShot : public ::testing::TestWithParam<int> {};

// Each map as a player first sees it, with two ragdolls dropped into the view: the picture is kept
// in the build folder, and what the camera shows is more than sky.
TEST_P(MapShot, RendersWithTwoRagdollsDroppedIn) {
  const int index = GetParam();
  const content::MapSpec& spec = content::Maps()[size_t(index)];
  test::TempDir dir;
  LogCapture log;
  StoreMapIndex(dir.path(), std::to_string(index));
  const std::string shot = "Map_" + std::string(spec.name) + ".png";
  // A picture left by an earlier run would satisfy the check at the end, so it is removed first.
  std::filesystem::remove(shot);
  // Uses the real command line, so the flags are tested along with the picture. No size is given,
  // and the sampling below counts on a default view at least 1280 wide and 460 high.
  auto parsed = ParseCommandLine(std::vector<std::string>{"--headless", "--frames", "150", "--data-dir", dir.path().string(), "--screenshot", shot});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  App app(parsed.config);
  ASSERT_TRUE(app.Init(RegisterGame));
  OpenGameScene(app);
  World& world = app.world();
  auto ragdoll = world.resources().LoadTemplate(std::string("Items/Ragdolls/Scientist"));
  auto builder = world.resources().LoadTemplate(std::string("Items/Ragdolls/Stive"));
  ASSERT_TRUE(ragdoll && builder);
  // Both ragdolls are put in before the first frame, so they have all 150 frames to fall and
  // settle before the picture.
  world.Instantiate(ragdoll, glm::vec3(spec.cameraStart + glm::vec2(-3.f, 3.f), 0.f));
  world.Instantiate(builder, glm::vec3(spec.cameraStart + glm::vec2(4.f, 4.f), 0.f));
  // Step returns false once the frame count is used up.
  while (app.Step()) {
  }
  std::set<uint32_t> colours;
  for (int y = 100; y < 460; y += 7)
    for (int x = 0; x < 1280; x += 7) {
      Color32 c = app.renderer().ReadPixel(x, y);
      // Each channel is cut to 32 levels, so 200 and 207 count as one. The fine shades of a sky
      // gradient merge into few colours, and more than 80 takes real scenery.
      colours.insert(uint32_t(c.r / 8) << 10 | uint32_t(c.g / 8) << 5 | uint32_t(c.b / 8));
    }
  EXPECT_GT(colours.size(), 80u) << "the map shows its places, not a bare sky";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  ASSERT_TRUE(app.Shutdown());
  EXPECT_TRUE(std::filesystem::exists(shot));
}

INSTANTIATE_TEST_SUITE_P(Maps, MapShot, ::testing::Range(0, 10), [](const auto& info) { return std::string(content::MapId(info.param)); });

}  // namespace
