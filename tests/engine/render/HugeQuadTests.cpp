// Sprites far larger than the frame (a zoomed-in camera, a long strip of ground, a sky) must show
// the same pixels as the exact picture, and cost SDL no temporary pictures the size of the sprite.
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Render.h"
#include "engine/render/SoftwareCopier.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

constexpr Color32 kBackground{255, 0, 255, 255};
constexpr int kTexW = 24, kTexH = 16;

// Every texel a colour of its own, none the background: column x, row y (from the bottom).
Color32 TexelColour(int x, int y) { return Color32(uint8_t(10 + 9 * x), uint8_t(10 + 9 * y), 90); }

struct Texel {
  int x = -1, y = -1;
  bool operator==(const Texel&) const = default;
};

Texel Decode(Color32 c) {
  if (c.b != 90 || (c.r - 10) % 9 != 0 || (c.g - 10) % 9 != 0) return {};
  return {(c.r - 10) / 9, (c.g - 10) / 9};
}

std::shared_ptr<Texture> CodedTexture() {
  std::vector<Color32> px;
  for (int y = 0; y < kTexH; ++y)
    for (int x = 0; x < kTexW; ++x) px.push_back(TexelColour(x, y));
  auto tex = Texture::FromPixels(kTexW, kTexH, px);
  tex->filterMode = FilterMode::Point;
  return tex;
}

enum class Mode { Straight, FlipX, FlipY, Turned30, Turned90, Sliced, Tiled };

struct HugeCase {
  std::string name;
  Mode mode;
  float scale;  // drawn size as a multiple of the 200-pixel frame's width
};

// Texels per unit and, for sliced and tiled drawing, the nine-slice border in texels.
constexpr float kPpu = 4.f;
constexpr float kBorder = 5.f;

// The texel the exact picture shows at local x (units from the drawn box's left edge) along an
// axis of `texels` texels drawn over `length` units.
float SlicedTexel(float p, float length, int texels) {
  float b = kBorder / kPpu;
  if (p < b) return p * kPpu;
  if (p > length - b) return float(texels) - (length - p) * kPpu;
  return kBorder + (p - b) / (length - 2 * b) * (float(texels) - 2 * kBorder);
}

class HugeQuadTest : public RenderFixture, public ::testing::WithParamInterface<HugeCase> {
 protected:
  // Places the sprite so the frame sees an off-centre part of it, no edge on a pixel's edge.
  void Build(const HugeCase& hc) {
    cam->backgroundColor = kBackground.ToColor();
    sr = world.CreateObject("Huge")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(CodedTexture(), {0.5f, 0.5f}, kPpu, glm::vec4(kBorder));
    // 10 units is the frame's width; the picture is scale times that wide.
    glm::vec2 size = glm::vec2(10.f, 10.f * kTexH / kTexW) * hc.scale;
    if (hc.mode == Mode::Sliced || hc.mode == Mode::Tiled) {
      sr->drawMode = hc.mode == Mode::Sliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Tiled;
      sr->size = size;
      scale = 1.f;
    } else {
      scale = size.x / sr->sprite->size().x;
      sr->transform().SetLocalScale({scale, scale, 1.f});
    }
    angle = hc.mode == Mode::Turned30 ? 30.f : hc.mode == Mode::Turned90 ? 90.f : 0.f;
    sr->transform().SetRotation(QuatFromZ(angle));
    sr->flipX = hc.mode == Mode::FlipX;
    sr->flipY = hc.mode == Mode::FlipY;
    pos = glm::vec2(0.613f, -0.287f) * hc.scale;
    sr->transform().SetPosition({pos.x, pos.y, 0});
  }

  // The texel the exact picture shows at a screen point (pixels from the bottom left), or none.
  Texel Expected(glm::vec2 screen) const {
    glm::vec2 w = (screen - glm::vec2(100.f)) / 20.f - pos;
    float a = glm::radians(-angle);
    glm::vec2 l(w.x * std::cos(a) - w.y * std::sin(a), w.x * std::sin(a) + w.y * std::cos(a));
    l /= scale;
    if (sr->flipX) l.x = -l.x;
    if (sr->flipY) l.y = -l.y;
    Rect box = sr->localBounds();
    glm::vec2 p = l - box.min();
    if (p.x < 0 || p.y < 0 || p.x >= box.width || p.y >= box.height) return {};
    glm::vec2 t;
    if (sr->drawMode == SpriteDrawMode::Sliced) {
      t = {SlicedTexel(p.x, box.width, kTexW), SlicedTexel(p.y, box.height, kTexH)};
    } else if (sr->drawMode == SpriteDrawMode::Tiled) {
      glm::vec2 tile = sr->sprite->size();
      t = glm::vec2(std::fmod(p.x, tile.x), std::fmod(p.y, tile.y)) * kPpu;
    } else {
      t = p * kPpu;
    }
    return {std::clamp(int(std::floor(t.x)), 0, kTexW - 1), std::clamp(int(std::floor(t.y)), 0, kTexH - 1)};
  }

  SpriteRenderer* sr = nullptr;
  glm::vec2 pos{0.f};
  float scale = 1.f, angle = 0.f;
};

TEST_P(HugeQuadTest, ShowsTheExactPictureWithinAPixel) {
  const HugeCase& hc = GetParam();
  Build(hc);
  Draw();
  int faults = 0, texelsSeen = 0;
  for (int y = 0; y < 200 && faults < 5; ++y)
    for (int x = 0; x < 200 && faults < 5; ++x) {
      Color32 c = At(x, y);
      Texel got = Decode(c);
      bool background = c == kBackground;
      if (!background && got.x < 0) {
        ++faults;
        ADD_FAILURE() << hc.name << ": pixel (" << x << ", " << y << ") is no texel: " << c;
        continue;
      }
      texelsSeen += background ? 0 : 1;
      // Unturned edges move to whole pixels, so within a pixel of an edge between texels (or of the
      // picture's edge) either side is right.
      glm::vec2 centre(float(x) + 0.5f, float(y) + 0.5f);
      bool ok = false;
      for (float dx : {-1.f, -0.5f, 0.f, 0.5f, 1.f})
        for (float dy : {-1.f, -0.5f, 0.f, 0.5f, 1.f}) {
          Texel want = Expected(centre + glm::vec2(dx, dy));
          ok = ok || (background ? want.x < 0 : want == got);
        }
      if (!ok) {
        ++faults;
        Texel want = Expected(centre);
        ADD_FAILURE() << hc.name << ": pixel (" << x << ", " << y << ") shows texel (" << got.x << ", " << got.y
                      << "), the picture has (" << want.x << ", " << want.y << ")";
      }
    }
  EXPECT_GT(texelsSeen, 0) << hc.name << ": nothing drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, HugeQuadTest,
    ::testing::Values(HugeCase{"straight_fits", Mode::Straight, 0.7f}, HugeCase{"straight_huge", Mode::Straight, 20.f},
                      HugeCase{"straight_vast", Mode::Straight, 400.f}, HugeCase{"flipx_fits", Mode::FlipX, 0.7f},
                      HugeCase{"flipx_huge", Mode::FlipX, 20.f}, HugeCase{"flipy_huge", Mode::FlipY, 20.f},
                      HugeCase{"turned30_fits", Mode::Turned30, 0.6f}, HugeCase{"turned30_huge", Mode::Turned30, 20.f},
                      HugeCase{"turned90_huge", Mode::Turned90, 20.f}, HugeCase{"sliced_fits", Mode::Sliced, 0.8f},
                      HugeCase{"sliced_huge", Mode::Sliced, 20.f}, HugeCase{"tiled_huge", Mode::Tiled, 6.f}),
    [](const ::testing::TestParamInfo<HugeCase>& info) { return info.param.name; });

// The largest single block SDL asks for while a frame draws.
std::atomic<size_t> gLargest{0};
SDL_malloc_func gMalloc;
SDL_calloc_func gCalloc;
SDL_realloc_func gRealloc;
SDL_free_func gFree;
void Note(size_t n) {
  size_t seen = gLargest.load();
  while (n > seen && !gLargest.compare_exchange_weak(seen, n)) {
  }
}
void* NoteMalloc(size_t n) { Note(n); return gMalloc(n); }
void* NoteCalloc(size_t n, size_t k) { Note(n * k); return gCalloc(n, k); }
void* NoteRealloc(void* p, size_t n) { Note(n); return gRealloc(p, n); }

TEST_P(HugeQuadTest, DrawsWithoutLargeTemporaryPictures) {
  Build(GetParam());
  Draw();  // the first frame makes the textures and the scratch picture
  SDL_GetMemoryFunctions(&gMalloc, &gCalloc, &gRealloc, &gFree);
  gLargest = 0;
  SDL_SetMemoryFunctions(NoteMalloc, NoteCalloc, NoteRealloc, gFree);
  Draw();
  SDL_SetMemoryFunctions(gMalloc, gCalloc, gRealloc, gFree);
  // Past the frame: a tenth of the 200 x 200 frame, bookkeeping, never a picture of the drawn size.
  // Within it, a turned copy may still use temporaries of its own on-screen size.
  size_t frameBytes = 200 * 200 * 4;
  EXPECT_LT(gLargest.load(), GetParam().scale > 1.f ? frameBytes / 10 : frameBytes) << GetParam().name;
}

struct SpanCase {
  CopySpan whole;
  bool mirrored;
  int lo, hi;
  std::vector<CopySpan> parts;
};

TEST(ClipCopySpanTest, CutsToTheWindowKeepingTexelEdgesInPlace) {
  // Four texels over 40 pixels from -10: texel t covers pixels [-10 + 10t, 10t).
  const std::vector<SpanCase> cases = {
      {{0, 4, -10, 40}, false, 0, 100, {{1, 1, 0, 10}, {2, 1, 10, 10}, {3, 1, 20, 10}}},
      {{0, 4, -10, 40}, false, 0, 25, {{1, 1, 0, 10}, {2, 1, 10, 10}, {3, 1, 20, 5}}},
      {{0, 4, -10, 40}, false, 3, 7, {{1, 1, 3, 4}}},
      {{0, 4, -10, 40}, false, 30, 50, {}},
      {{2, 4, 5, 40}, false, 0, 100, {{2, 4, 5, 40}}},
      // Mirrored: pixels [-10, 0) show texel 3, [0, 10) texel 2, [10, 20) texel 1, [20, 30) texel 0.
      {{0, 4, -10, 40}, true, 0, 25, {{0, 1, 20, 5}, {1, 1, 10, 10}, {2, 1, 0, 10}}},
      {{0, 4, -10, 40}, true, -100, 100, {{0, 4, -10, 40}}},
      // A texel of 2.5 pixels starting mid-pixel on the window's edge.
      {{0, 8, -9, 20}, false, 0, 11, {{3, 1, 0, 1}, {4, 3, 1, 7}, {7, 1, 8, 3}}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const SpanCase& sc = cases[i];
    CopySpan out[3];
    int n = ClipCopySpan(sc.whole, sc.mirrored, sc.lo, sc.hi, out);
    ASSERT_EQ(n, int(sc.parts.size())) << "case " << i;
    for (int k = 0; k < n; ++k) {
      const CopySpan& want = sc.parts[size_t(k)];
      EXPECT_EQ(out[k].src, want.src) << "case " << i << " part " << k;
      EXPECT_EQ(out[k].srcLen, want.srcLen) << "case " << i << " part " << k;
      EXPECT_EQ(out[k].dst, want.dst) << "case " << i << " part " << k;
      EXPECT_EQ(out[k].dstLen, want.dstLen) << "case " << i << " part " << k;
    }
  }
}

}  // namespace
}  // namespace eng::test
