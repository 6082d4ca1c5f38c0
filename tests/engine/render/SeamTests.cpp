// Tiled and sliced pictures are drawn as many pieces; at scales that put piece edges between
// pixels, neighbouring pieces must still meet: no pixel of the background between them, and no
// row or column of the texture from outside the piece.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Render.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

constexpr Color32 kBackground{255, 0, 255, 255};

// Every texel a colour of its own, none the background: column x, row y -> (20 + 25x, 20 + 25y, 90).
std::shared_ptr<Texture> CodedTexture(int w, int h) {
  std::vector<Color32> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px.push_back(Color32(uint8_t(20 + 25 * x), uint8_t(20 + 25 * y), 90));
  auto tex = Texture::FromPixels(w, h, px);
  tex->filterMode = FilterMode::Point;
  return tex;
}

struct Texel {
  int x = -1, y = -1;
};

Texel DecodeTexel(Color32 c) {
  if (c.b != 90 || (c.r - 20) % 25 != 0 || (c.g - 20) % 25 != 0) return {};
  return {(c.r - 20) / 25, (c.g - 20) / 25};
}

// Checks one line of pixels across a tiled picture: texel indices must count up 0, 1, ... n-1
// within each tile without a skip, wrap from n-1 to 0 between tiles, and the first tile starts at 0.
// The last tile may be cut short.
std::string CheckTiledLine(const std::vector<int>& texels, int n) {
  if (texels.empty()) return "empty line";
  if (texels.front() != 0) return "starts at texel " + std::to_string(texels.front());
  for (size_t i = 1; i < texels.size(); ++i) {
    int a = texels[i - 1], b = texels[i];
    bool ok = b == a || b == a + 1 || (a == n - 1 && b == 0);
    if (!ok) return "texel " + std::to_string(a) + " then " + std::to_string(b) + " at " + std::to_string(i);
  }
  return "";
}

struct TiledCase {
  float ppu;        // texture pixels per world unit
  glm::vec2 pos;    // world position of the lower-left corner
  glm::vec2 size;   // drawn size in world units
};

class TiledSeamTest : public RenderFixture, public ::testing::WithParamInterface<TiledCase> {};

TEST_P(TiledSeamTest, TilesMeetWithoutGapsAndShowEveryColumnInOrder) {
  const TiledCase& tc = GetParam();
  cam->backgroundColor = kBackground.ToColor();
  constexpr int kW = 8, kH = 4;
  auto* sr = world.CreateObject("Floor")->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(CodedTexture(kW, kH), {0.f, 0.f}, tc.ppu);
  sr->drawMode = SpriteDrawMode::Tiled;
  sr->size = tc.size;
  sr->transform().SetPosition({tc.pos.x, tc.pos.y, 0});
  Draw();

  // 20 pixels per unit, world (0, 0) at pixel (100, 100); look one pixel inside the drawn box.
  glm::vec2 lo = glm::vec2(100.f) + tc.pos * 20.f, hi = lo + tc.size * 20.f;
  int x0 = int(std::ceil(lo.x)) + 1, x1 = std::min(int(std::floor(hi.x)) - 1, 199);
  int y0 = int(std::ceil(lo.y)) + 1, y1 = std::min(int(std::floor(hi.y)) - 1, 199);
  ASSERT_LT(x0, x1);
  ASSERT_LT(y0, y1);
  std::map<int, std::vector<int>> rows, cols;  // texel columns along each row, texel rows along each column
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Color32 c = At(x, y);
      ASSERT_NE(c, kBackground) << "background shows through at (" << x << ", " << y << ")";
      Texel t = DecodeTexel(c);
      ASSERT_GE(t.x, 0) << "not a texel of the tile at (" << x << ", " << y << "): " << c;
      rows[y].push_back(t.x);
      cols[x].push_back(t.y);
    }
  for (auto& [y, v] : rows) {
    std::string err = CheckTiledLine(v, kW);
    EXPECT_EQ(err, "") << "row " << y;
    if (!err.empty()) break;
  }
  for (auto& [x, v] : cols) {
    std::string err = CheckTiledLine(v, kH);
    EXPECT_EQ(err, "") << "column " << x;
    if (!err.empty()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, TiledSeamTest,
    ::testing::Values(TiledCase{3.f, {-4.03f, -3.21f}, {8.6f, 6.3f}},      // 53.3 x 26.7 px tiles
                      TiledCase{6.f, {-4.71f, -2.17f}, {9.1f, 4.9f}},      // 26.7 x 13.3 px tiles
                      TiledCase{1.7f, {-4.96f, -4.48f}, {9.9f, 9.7f}},     // 94.1 x 47.1 px tiles
                      TiledCase{2.1f, {-3.333f, -1.111f}, {7.77f, 4.44f}}  // 76.2 x 38.1 px tiles
                      ));

// The frame's nine parts in colours of their own: index = 3 * row + column, rows and columns
// counted from the lower left; a stray texel from a neighbouring part shows as a wrong index.
constexpr int kFrame = 32, kBorder = 6;
int PartOf(int i) { return i < kBorder ? 0 : i >= kFrame - kBorder ? 2 : 1; }
Color32 PartColour(int part) { return Color32(uint8_t(30 + 25 * part), uint8_t(200 - 20 * part), 60); }
int DecodePart(Color32 c) {
  for (int p = 0; p < 9; ++p)
    if (c == PartColour(p)) return p;
  return -1;
}

std::shared_ptr<Sprite> NineParts() {
  std::vector<Color32> px;
  for (int y = 0; y < kFrame; ++y)
    for (int x = 0; x < kFrame; ++x) px.push_back(PartColour(3 * PartOf(y) + PartOf(x)));
  auto tex = Texture::FromPixels(kFrame, kFrame, px);
  tex->filterMode = FilterMode::Point;
  return Sprite::Create(tex, {0.5f, 0.5f}, 100.f, glm::vec4(float(kBorder)));
}

struct SlicedCase {
  float scale;  // canvas pixels per unit
  Rect rect;    // in canvas units
};

class SlicedSeamTest : public ::testing::TestWithParam<SlicedCase> {};

TEST_P(SlicedSeamTest, PartsMeetWithoutGapsAndKeepToTheirSlices) {
  const SlicedCase& sc = GetParam();
  auto renderer = Renderer::CreateHeadless(300, 200);
  ASSERT_NE(renderer, nullptr);
  World world;
  GameObject* camObj = world.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->AddComponent<Camera>()->backgroundColor = kBackground.ToColor();
  auto* canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
  canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
  canvas->scaleFactor = sc.scale;
  GameObject* go = CreateUIObject(world, "Frame", &canvas->gameObject());
  auto* rt = go->GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->anchoredPosition = sc.rect.min();
  rt->sizeDelta = sc.rect.size();
  auto* img = go->AddComponent<Image>();
  img->sprite = NineParts();
  img->type = ImageType::Sliced;
  img->pixelsPerUnitMultiplier = 1.7f;  // a border of 10.2 canvas units
  world.Frame(0.02f);
  renderer->Render(world);

  Rect screen = rt->GetScreenRect();
  float border = kBorder * 1.7f * sc.scale;
  float xs[2] = {screen.x + border, screen.x + screen.width - border};
  float ys[2] = {screen.y + border, screen.y + screen.height - border};
  auto expectedPart = [](float p, const float (&edges)[2]) { return p < edges[0] ? 0 : p < edges[1] ? 1 : 2; };
  int x0 = int(std::ceil(screen.x)) + 1, x1 = int(std::floor(screen.x + screen.width)) - 2;
  int y0 = int(std::ceil(screen.y)) + 1, y1 = int(std::floor(screen.y + screen.height)) - 2;
  ASSERT_LT(x0, x1);
  int faults = 0;
  for (int y = y0; y <= y1 && faults < 5; ++y)
    for (int x = x0; x <= x1 && faults < 5; ++x) {
      Color32 c = renderer->ReadPixel(x, y);
      int part = DecodePart(c);
      // Within half a pixel of a slice edge either side's part is right; elsewhere only one is.
      glm::vec2 centre(float(x) + 0.5f, float(y) + 0.5f);
      bool ok = false;
      for (float dx : {-0.5f, 0.f, 0.5f})
        for (float dy : {-0.5f, 0.f, 0.5f})
          ok = ok || part == 3 * expectedPart(centre.y + dy, ys) + expectedPart(centre.x + dx, xs);
      if (!ok) {
        ++faults;
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") shows " << c << " (part " << part << "), expected part "
                      << 3 * expectedPart(centre.y, ys) + expectedPart(centre.x, xs);
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SlicedSeamTest,
                         ::testing::Values(SlicedCase{1.f, {10.f, 10.f, 128.f, 128.f}},
                                           SlicedCase{0.8125f, {12.4f, 14.7f, 128.f, 128.f}},
                                           SlicedCase{1.37f, {3.3f, 5.9f, 97.5f, 101.3f}},
                                           SlicedCase{0.6667f, {20.f, 20.f, 256.f, 200.f}},
                                           SlicedCase{1.5f, {7.77f, 2.2f, 61.1f, 45.3f}}));

}  // namespace
}  // namespace eng::test
