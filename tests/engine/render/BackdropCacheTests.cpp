// The kept backdrop (the headless frame as it stands after the unchanged sprites at the back) must
// never show a stale picture: each case changes something behind the front sprite once the backdrop
// is in use, and every frame is compared pixel for pixel with a renderer that keeps nothing.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Render.h"
#include "engine/scene/World.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

// One complete picture to render: a world, its own renderer and the pieces the cases alter. The
// test makes two and feeds both the same steps, so that their renderers' settings are the one
// difference. The raw pointers refer to objects the world holds, so they are good only while it
// lives.
struct Scene {
  World world;
  std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(160, 120);
  Camera* cam = nullptr;
  SpriteRenderer* sky = nullptr;
  SpriteRenderer* hill = nullptr;
  SpriteRenderer* front = nullptr;
  std::shared_ptr<Texture> hillTexture;
};

void Build(Scene& s) {
  auto* camObj = s.world.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0, 0, -10});
  s.cam = camObj->AddComponent<Camera>();
  s.cam->orthographicSize = 3.f;  // 20 pixels a unit
  s.cam->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1.f);
  auto sprite = [&](const char* name, std::shared_ptr<Texture> tex, int order, glm::vec2 pos, float ppu) {
    auto* go = s.world.CreateObject(name);
    go->transform().SetPosition({pos.x, pos.y, 0.f});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(std::move(tex), {0.5f, 0.5f}, ppu);
    sr->sortingOrder = order;
    return sr;
  };
  // Eight by six units fills the 160 x 120 view, but raised by 0.5 it leaves the bottom 10 pixel
  // rows uncovered. There the camera's background colour shows, so a change of that colour alters
  // pixels.
  s.sky = sprite("Sky", SolidTexture(8, 6, Color32(90, 150, 230, 255)), -1000, {0.f, 0.5f}, 1.f);
  s.hillTexture = Texture::Create(16, 8);
  // Alpha 200 lets the sky blend through, and the upper edge is jagged: column 0 is clear from row
  // 4 up, column 3 only at row 7.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) s.hillTexture->SetPixel32(x, y, Color32(40, uint8_t(120 + x * 6), 50, y < 4 + (x % 4) ? 200 : 0));
  s.hillTexture->filterMode = FilterMode::Point;
  s.hill = sprite("Hill", s.hillTexture, -900, {0.3f, -1.1f}, 2.f);
  s.front = sprite("Front", SolidTexture(4, 4, kRed), 0, {0.7f, 0.2f}, 4.f);
}

struct Change {
  const char* name;
  std::function<void(Scene&)> apply;
};

// Each entry is applied to both scenes, so it may touch only the scene it is given. A new entry
// must alter something other than the front sprite, or the test's demand that no sprite comes from
// the backdrop has no ground.
const Change kChanges[] = {
    {"HillMovesALittle", [](Scene& s) { s.hill->transform().SetPosition({0.31f, -1.1f, 0.f}); }},
    {"HillPainted", [](Scene& s) { s.hillTexture->SetPixel32(3, 2, Color32(255, 255, 0, 255)); }},
    {"HillTinted", [](Scene& s) { s.hill->color = Color(1.f, 0.6f, 0.6f, 0.9f); }},
    {"HillMirrored", [](Scene& s) { s.hill->flipX = true; }},
    {"HillGone", [](Scene& s) { s.hill->gameObject().SetActive(false); }},
    {"SomethingNewBehind",
     [](Scene& s) {
       auto* go = s.world.CreateObject("Cloud");
       go->transform().SetPosition({-1.f, 1.f, 0.f});
       auto* sr = go->AddComponent<SpriteRenderer>();
       sr->sprite = Sprite::Create(SolidTexture(6, 3, kWhite), {0.5f, 0.5f}, 4.f);
       // Between the sky at -1000 and the hill at -900, so the new sprite belongs inside the kept
       // part although it was created last.
       sr->sortingOrder = -950;
     }},
    {"CameraPans", [](Scene& s) { s.cam->transform().SetPosition({0.05f, 0.f, -10.f}); }},
    {"CameraZooms", [](Scene& s) { s.cam->orthographicSize = 3.2f; }},
    {"CameraKeepsToPartOfTheScreen", [](Scene& s) { s.cam->rect = Rect(0.f, 0.f, 1.f, 0.8f); }},
    {"SkyColourChanges", [](Scene& s) { s.cam->backgroundColor = Color(0.3f, 0.2f, 0.1f, 1.f); }},
    {"FrameResized", [](Scene& s) { s.renderer->Resize(150, 130); }},
};

class BackdropCacheTest : public ::testing::TestWithParam<Change> {};

// Counts the differing pixels. Unequal frame sizes give -1, which fails the comparison with 0
// without reading pixels outside the smaller frame.
int Apart(Scene& a, Scene& b) {
  glm::ivec2 size = a.renderer->OutputSize();
  if (size != b.renderer->OutputSize()) return -1;
  int n = 0;
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) n += a.renderer->ReadPixel(x, y) != b.renderer->ReadPixel(x, y);
  return n;
}

void Frame(Scene& s, glm::vec2 frontAt) {
  s.front->transform().SetPosition({frontAt.x, frontAt.y, 0.f});  // the front sprite moves every frame
  s.world.Frame(0.02f);
  s.renderer->Render(s.world);
}

TEST_P(BackdropCacheTest, NeverShowsAStaleBackdrop) {
  Scene direct, kept;
  direct.renderer->SetBackdropCache(false);
  ASSERT_TRUE(kept.renderer->backdropCacheOn());  // on at first
  Build(direct);
  Build(kept);
  int frame = 0;
  // The position is worked out once and the counter raised once per pair, so both scenes get the
  // same front sprite. It moves one pixel right a frame (0.05 x 20), which would expose a front
  // sprite caught in the backdrop.
  auto both = [&] {
    glm::vec2 at(0.7f + 0.05f * float(frame), 0.2f - 0.03f * float(frame));
    ++frame;
    Frame(direct, at);
    Frame(kept, at);
    EXPECT_EQ(Apart(direct, kept), 0) << "frame " << frame;
  };
  for (int f = 0; f < 8; ++f) both();
  EXPECT_EQ(kept.renderer->stats().spritesFromBackdrop, 2) << "the sky and the hill come with the kept frame";
  EXPECT_EQ(kept.renderer->stats().spritesDrawn, 3) << "counted as drawn all the same";
  EXPECT_EQ(direct.renderer->stats().spritesFromBackdrop, 0);
  EXPECT_GT(kept.renderer->backdropBytes(), 0u);

  GetParam().apply(direct);
  GetParam().apply(kept);
  // The very first frame after the change must already match. None of it may come from the
  // backdrop, not even a sky that did not change itself.
  both();
  EXPECT_EQ(kept.renderer->stats().spritesFromBackdrop, 0) << "what changed is drawn anew";
  // As many frames as brought the backdrop into use at the start, so one kept anew after the
  // change is compared too.
  for (int f = 0; f < 8; ++f) both();
}

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Changes, BackdropCacheTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace eng::test
