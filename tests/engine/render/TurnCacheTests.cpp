// Turned parts drawn from the pictures kept for them must give the very pixels SDL's and the
// engine's own turning give: every case is drawn by a renderer that keeps nothing and by one that
// keeps turned pictures, and the frames are compared pixel for pixel once the pictures are in use.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Render.h"
#include "engine/render/TurnCache.h"
#include "engine/scene/World.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

// A picture with an edge of clear texels and a pattern, so a turn or a shift of one texel shows.
std::shared_ptr<Texture> PatternTexture(int w, int h) {
  auto t = Texture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      uint8_t a = edge ? 0 : (x + y) % 5 == 0 ? 128 : 255;
      t->SetPixel32(x, y, Color32(uint8_t(x * 255 / w), uint8_t(y * 255 / h), uint8_t((x * y) % 256), a));
    }
  t->filterMode = FilterMode::Point;
  return t;
}

struct TurnCase {
  const char* name;
  float angle;
  float scale;      // drawn size against the picture's own: below 1 the engine samples it, above SDL turns it
  glm::vec2 pos;    // world units; the camera shows -5..5
  bool flipX;
  Color tint;
  bool clip;        // the camera shows only part of the frame
};

const TurnCase kCases[] = {
    {"HalfDegree", 0.5f, 3.f, {0.13f, 0.07f}, false, Color::White(), false},
    {"Thirty", 30.f, 3.f, {-1.37f, 2.21f}, false, Color::White(), false},
    {"Right", 90.f, 3.f, {0.31f, -0.4f}, false, Color::White(), false},
    {"NearlyUpside", 179.5f, 2.5f, {0.5f, 0.5f}, false, Color::White(), false},
    {"Mirrored", 47.f, 3.f, {1.1f, -0.9f}, true, Color::White(), false},
    {"Tinted", 123.f, 3.f, {-0.77f, 0.61f}, false, Color(1.f, 0.5f, 0.25f, 0.7f), false},
    {"HalfOffTheEdge", 15.f, 3.f, {-4.9f, 4.8f}, false, Color::White(), false},
    {"Clipped", 65.f, 3.f, {0.2f, 3.9f}, false, Color::White(), true},
    {"SmallSampled", 33.f, 0.4f, {0.29f, 0.41f}, false, Color::White(), false},
    {"SmallMirroredTinted", 201.f, 0.3f, {-2.13f, -1.3f}, true, Color(0.2f, 1.f, 0.6f, 0.8f), false},
    {"SmallOffTheEdge", 77.f, 0.45f, {4.3f, -4.6f}, false, Color::White(), false},
};

class TurnCacheTest : public ::testing::TestWithParam<TurnCase> {
 protected:
  struct Scene {
    World world;
    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(200, 200);
    std::vector<SpriteRenderer*> sprites;
  };
  // Three copies of the case's sprite side by side over a grey backdrop, drawn by `scene`.
  static void Build(Scene& s, const TurnCase& c, std::shared_ptr<Texture> tex) {
    auto* camObj = s.world.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 5.f;
    cam->backgroundColor = Color(0.5f, 0.5f, 0.5f, 1.f);
    if (c.clip) cam->rect = Rect(0.1f, 0.2f, 0.7f, 0.6f);
    for (int i = 0; i < 3; ++i) {
      auto* go = s.world.CreateObject("Part");
      go->transform().SetPosition({c.pos.x + float(i) * 0.37f, c.pos.y - float(i) * 0.23f, 0.f});
      go->transform().SetRotation(QuatFromZ(c.angle + float(i) * 11.f));
      auto* sr = go->AddComponent<SpriteRenderer>();
      // 20 pixels a unit on the screen: a picture of 20 texels a unit is drawn at its own size.
      sr->sprite = Sprite::Create(tex, {0.5f, 0.5f}, 20.f / c.scale);
      sr->flipX = c.flipX;
      sr->color = c.tint;
      s.sprites.push_back(sr);
    }
  }
  static std::vector<Color32> Frame(Scene& s) {
    s.world.Frame(0.02f);
    s.renderer->Render(s.world);
    std::vector<Color32> px;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) px.push_back(s.renderer->ReadPixel(x, y));
    return px;
  }
  static int Apart(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  }
};

TEST_P(TurnCacheTest, KeptPicturesDrawTheSamePixels) {
  const TurnCase& c = GetParam();
  auto texDirect = PatternTexture(24, 16), texKept = PatternTexture(24, 16);
  Scene direct, kept;
  direct.renderer->SetTurnCache(false);
  ASSERT_TRUE(kept.renderer->turnCacheOn());  // on at first
  // The kept backdrop would soon stand for the still parts too: these frames draw every part.
  for (Scene* s : {&direct, &kept}) s->renderer->SetBackdropCache(false);
  Build(direct, c, texDirect);
  Build(kept, c, texKept);
  for (int f = 0; f < 5; ++f) {
    std::vector<Color32> a = Frame(direct), b = Frame(kept);
    EXPECT_EQ(Apart(a, b), 0) << "frame " << f;
  }
  EXPECT_EQ(kept.renderer->stats().turnedQuads, 3);
  EXPECT_EQ(kept.renderer->stats().turnedFromCache, 3) << "the still parts come from kept pictures";
  EXPECT_EQ(direct.renderer->stats().turnedFromCache, 0);
  EXPECT_GT(kept.renderer->turnCacheBytes(), 0u);

  // A wound painted into the picture is a new picture: the next frame shows it, still the same.
  for (Texture* t : {texDirect.get(), texKept.get()})
    for (int x = 3; x < 12; ++x) t->SetPixel32(x, 8, Color32(200, 0, 0, 255));
  for (int f = 0; f < 4; ++f) {
    std::vector<Color32> a = Frame(direct), b = Frame(kept);
    EXPECT_EQ(Apart(a, b), 0) << "after the wound, frame " << f;
  }
  // A part that turns on: new poses are drawn as before, also while the others stay kept.
  for (int f = 0; f < 4; ++f) {
    for (Scene* s : {&direct, &kept}) s->sprites[0]->transform().SetRotation(QuatFromZ(c.angle + 3.f * float(f + 1)));
    std::vector<Color32> a = Frame(direct), b = Frame(kept);
    EXPECT_EQ(Apart(a, b), 0) << "turning, frame " << f;
  }
  EXPECT_EQ(kept.renderer->stats().turnedFromCache, 2);
}

INSTANTIATE_TEST_SUITE_P(Poses, TurnCacheTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TurnCase>& i) { return std::string(i.param.name); });

TEST(TurnCacheCanvas, TurnedPicturesInAMaskedInterfacePartDrawTheSamePixels) {
  // An interface part at rest is drawn into its own cached picture, under its own clip: turned
  // pictures in it, larger and smaller than their texels, must come out as SDL draws them there.
  auto tex = PatternTexture(24, 16);
  struct Ui {
    World world;
    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(240, 160);
    Image* backing = nullptr;
  } on, off;
  off.renderer->SetTurnCache(false);
  for (Ui* u : {&on, &off}) {
    GameObject* canvasObj = u->world.CreateObject("Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    GameObject* panel = CreateUIObject(u->world, "Panel", canvasObj);
    auto* rt = panel->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = {150, 110};
    rt->anchoredPosition = {20, 15};
    panel->AddComponent<RectMask2D>();
    u->backing = panel->AddComponent<Image>();
    u->backing->color = Color(0.2f, 0.2f, 0.3f, 1.f);
    const float sizes[][2] = {{72, 48}, {10, 7}, {60, 40}};
    for (int i = 0; i < 3; ++i) {
      GameObject* pic = CreateUIObject(u->world, "Picture", panel);
      auto* prt = pic->GetComponent<RectTransform>();
      prt->anchorMin = prt->anchorMax = prt->pivot = {0.5f, 0.5f};
      prt->sizeDelta = {sizes[i][0], sizes[i][1]};
      prt->anchoredPosition = {float(i * 50 - 50), float(i * 30 - 30)};  // the last one reaches past the mask
      pic->transform().SetRotation(QuatFromZ(23.f + 41.f * float(i)));
      auto* img = pic->AddComponent<Image>();
      img->sprite = Sprite::Create(tex, {0.5f, 0.5f}, 1.f);
    }
  }
  for (int f = 0; f < 6; ++f) {
    int apart = 0;
    for (Ui* u : {&on, &off}) {
      // The part shows, then its backing changes twice: drawn into its picture three frames in a row.
      if (f == 1 || f == 2) u->backing->color = Color(0.2f, 0.2f + 0.1f * float(f), 0.3f, 1.f);
      u->world.Frame(0.02f);
      u->renderer->Render(u->world);
    }
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 240; ++x) apart += on.renderer->ReadPixel(x, y) != off.renderer->ReadPixel(x, y);
    EXPECT_EQ(apart, 0) << "frame " << f;
  }
}

TEST(TurnCacheBudget, ManyStillPosesStayWithinTheBudgetAndDrawRight) {
  // Far more still poses than one page holds: pages are emptied and filled again, never more than the budget.
  World world, worldDirect;
  auto kept = Renderer::CreateHeadless(400, 400), direct = Renderer::CreateHeadless(400, 400);
  direct->SetTurnCache(false);
  kept->SetBackdropCache(false);
  direct->SetBackdropCache(false);
  auto tex = PatternTexture(120, 100);
  for (World* w : {&world, &worldDirect}) {
    auto* camObj = w->CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->orthographicSize = 10.f;
    for (int i = 0; i < 400; ++i) {
      auto* go = w->CreateObject("Part");
      go->transform().SetPosition({float(i % 20) - 9.5f, float(i / 20) - 9.5f, 0.f});
      go->transform().SetRotation(QuatFromZ(float(i) * 0.9f + 1.f));
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->sprite = Sprite::Create(tex, {0.5f, 0.5f}, 20.f);  // 6 x 5 units: 120 x 100 pixels, overlapping
    }
  }
  for (int f = 0; f < 6; ++f) {
    world.Frame(0.02f);
    worldDirect.Frame(0.02f);
    kept->Render(world);
    direct->Render(worldDirect);
    EXPECT_LE(kept->turnCacheBytes(), TurnCache::kDefaultBudget);
  }
  int apart = 0;
  for (int y = 0; y < 400; y += 3)
    for (int x = 0; x < 400; x += 3) apart += kept->ReadPixel(x, y) != direct->ReadPixel(x, y);
  EXPECT_EQ(apart, 0);
  EXPECT_GT(kept->stats().turnedFromCache, 0);
  EXPECT_LT(kept->stats().turnedFromCache, 400) << "400 turned pictures of this size do not fit the budget";
}

}  // namespace
}  // namespace eng::test
