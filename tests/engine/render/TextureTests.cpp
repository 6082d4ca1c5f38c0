/*
 * Checks textures and sprites through their own calls, without drawing a frame: where pixels lie,
 * what bad input does, and how the halved levels are averaged and kept up to date. Pictures are
 * made in memory except in the loading test, which writes broken files to a temporary directory.
 * Expected failures show as a logged error together with an unchanged texture or a magenta
 * fallback picture, so a LogCapture is set up before the faulty call.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

TEST(Texture, PixelsHaveTheirOriginAtTheBottomLeft) {
  auto t = Texture::Create(3, 2);
  t->SetPixel(0, 0, Color(1, 0, 0, 1));
  t->SetPixel(2, 1, Color(0, 0, 1, 1));
  EXPECT_EQ(t->GetPixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(t->GetPixel32(2, 1), kBlue);
  // The upload order is top row first: (0, 0) is the first pixel of the last row.
  EXPECT_EQ(t->rawTopDown()[3], kRed);
  // The index is (height - 1 - y) * width + x: (2, 1) gives 0 * 3 + 2 = 2, the end of the top row.
  EXPECT_EQ(t->rawTopDown()[2], kBlue);
  // GetPixels counts from the bottom row up, so here (2, 1) is 1 * 3 + 2 = 5.
  auto all = t->GetPixels();
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[0], Color(1, 0, 0, 1));
  EXPECT_EQ(all[5], Color(0, 0, 1, 1));
}

TEST(Texture, OutsideReadsClampAndOutsideWritesAreIgnored) {
  auto t = Texture::Create(2, 2, Color32(0, 0, 0, 255));
  t->SetPixel32(1, 1, kRed);
  // Each coordinate clamps by itself: (5, 9) reads (1, 1), and (-3, -3) reads (0, 0).
  EXPECT_EQ(t->GetPixel32(5, 9), kRed);
  EXPECT_EQ(t->GetPixel32(-3, -3), kBlack);
  auto before = t->GetPixels32();
  t->SetPixel32(2, 0, kGreen);
  // Without a bounds check this would hit a real texel: in top-down order (-1, 0) works out as 1 *
  // 2 - 1 = 1, which is (1, 1). Hence the whole picture is compared afterwards.
  t->SetPixel32(-1, 0, kGreen);
  t->SetPixel32(0, 2, kGreen);
  EXPECT_EQ(t->GetPixels32(), before);
}

TEST(Texture, SetPixelsRoundTripsAndRejectsAWrongCount) {
  auto t = Texture::Create(2, 2);
  std::vector<Color> px = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 1, 0.5f)};
  t->SetPixels(px);
  auto back = t->GetPixels();
  for (size_t i = 0; i < px.size(); ++i) {
    // Channels are stored as bytes, so 0.5 falls between 127 and 128 and can't come back exactly.
    EXPECT_NEAR(back[i].r, px[i].r, 1.f / 255);
    EXPECT_NEAR(back[i].a, px[i].a, 1.f / 255);
  }
  EXPECT_EQ(t->GetPixel(1, 0), px[1]);
  LogCapture log;
  t->SetPixels(std::vector<Color>(3));
  EXPECT_TRUE(log.Contains("SetPixels got 3 pixels", LogLevel::Error));
  EXPECT_EQ(t->GetPixel(1, 0), px[1]);
}

TEST(Texture, CopyIsIndependent) {
  auto a = Texture::Create(4, 4, kRed);
  a->filterMode = FilterMode::Point;
  // A locked source can still be copied, and the copy comes out readable while keeping the filter
  // mode.
  a->isReadable = false;
  auto b = a->Copy();
  EXPECT_TRUE(b->isReadable);
  EXPECT_EQ(b->filterMode, FilterMode::Point);
  b->SetPixel32(1, 1, kBlue);
  a->isReadable = true;
  EXPECT_EQ(a->GetPixel32(1, 1), kRed);
  EXPECT_EQ(b->GetPixel32(1, 1), kBlue);
  EXPECT_EQ(b->width(), 4);
}

TEST(Texture, UnreadableTextureRefusesWithAnError) {
  auto t = Texture::Create(2, 2, kRed);
  t->isReadable = false;
  LogCapture log;
  EXPECT_EQ(t->GetPixel(0, 0), Color::Clear());
  t->SetPixel(0, 0, Color(0, 1, 0, 1));
  EXPECT_TRUE(t->GetPixels().empty());
  // One error for each refused call: GetPixel, SetPixel and GetPixels.
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  t->isReadable = true;
  EXPECT_EQ(t->GetPixel32(0, 0), kRed);
}

TEST(Texture, MissingOrBrokenFileGivesTheMissingPictureAndAnError) {
  auto dir = std::filesystem::temp_directory_path() / "render_texture_test";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "broken.png") << "\x89PNG\r\n garbage that is not an image";
  // The unnamed streams close at the end of their statements, so both files are complete before
  // Load opens them.
  std::ofstream(dir / "empty.png");
  for (auto path : {dir / "nope.png", dir / "broken.png", dir / "empty.png"}) {
    // A fresh capture per path, so a message from an earlier file can't satisfy the check.
    LogCapture log;
    auto t = Texture::Load(path.string());
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(log.Contains("cannot load \"" + path.string() + "\"", LogLevel::Error)) << path;
    EXPECT_EQ(t->width(), 8);
    EXPECT_EQ(t->GetPixel32(0, 0), Color32(255, 0, 255));
  }
  std::filesystem::remove_all(dir);
}

TEST(Texture, FromPixelsWithAWrongCountFallsBack) {
  LogCapture log;
  auto t = Texture::FromPixels(4, 4, std::vector<Color32>(15));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(t->GetPixel32(0, 0), Color32(255, 0, 255));
}

TEST(Sprite, BoundsFollowPivotAndPixelsPerUnit) {
  auto tex = Texture::Create(64, 32);
  auto s = Sprite::Create(tex, Rect(16, 0, 32, 16), {0.25f, 0.5f}, 16.f);
  EXPECT_EQ(s->size(), glm::vec2(2, 1));
  // 32 x 16 pixels at 16 per unit are 2 x 1 units; the pivot lies 0.25 * 2 = 0.5 from the left and
  // 0.5 * 1 = 0.5 from the bottom, which puts the corner at (-0.5, -0.5).
  EXPECT_EQ(s->localBounds(), Rect(-0.5f, -0.5f, 2, 1));
  EXPECT_EQ(s->pivotPixels(), glm::vec2(8, 8));
  LogCapture log;
  // 48 + 32 = 80 runs past the width of 64, so the rect is cut to 16 pixels with a warning.
  auto clipped = Sprite::Create(tex, Rect(48, 0, 32, 16));
  EXPECT_EQ(clipped->rect(), Rect(48, 0, 16, 16));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  auto none = Sprite::Create(nullptr);
  EXPECT_TRUE(log.Contains("no texture", LogLevel::Error));
  EXPECT_EQ(none->texture()->width(), 8);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {

TEST(Texture, ReducedLevelsAverageByAlphaAndEndAtOnePixel) {
  // 3 x 3, top-down: an opaque red and an opaque blue beside see-through texels.
  auto t = Texture::Create(3, 3, Color32(0, 255, 0, 0));
  t->SetPixel32(0, 2, Color32(255, 0, 0, 255));  // top left
  t->SetPixel32(1, 2, Color32(0, 0, 255, 255));
  const Texture::Reduced& half = t->ReducedLevel(1);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 2);
  // The top-left texel covers red, blue and two clear texels: their colour alone, half their alpha.
  EXPECT_EQ(half.topDown[0], Color32(127, 0, 127, 127));
  EXPECT_EQ(half.topDown[3], Color32(0, 0, 0, 0)) << "all clear: no colour from the clear texels";
  // Level 2 is already 1 x 1; asking for more keeps giving one pixel.
  for (int level : {2, 3, 9}) {
    const Texture::Reduced& r = t->ReducedLevel(level);
    EXPECT_EQ(r.width, 1) << level;
    EXPECT_EQ(r.height, 1) << level;
  }
}

TEST(Texture, ReducedLevelsFollowEveryKindOfWrite) {
  // Levels kept across writes must always equal levels made afresh from the same pixels.
  auto t = Texture::Create(37, 23, Color32(10, 20, 30, 255));
  // Builds the levels before any write; otherwise they would first be made after it, and stale
  // ones could never show. Rounding halves up, 37 goes 19, 10, 5, 3, 2, 1, so level 6 is the
  // single pixel.
  for (int level = 1; level <= 6; ++level) t->ReducedLevel(level);
  uint32_t seed = 7;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  std::function<void()> writes[] = {
      [&] {
        for (int k = 0; k < 40; ++k)
          t->SetPixel32(int(next() % 37), int(next() % 23), Color32(uint8_t(next()), uint8_t(next()), 0, uint8_t(next())));
      },
      [&] { t->SetPixel32(36, 22, Color32(255, 255, 255, 255)); },  // the odd corner
      [&] { t->Fill(Color32(1, 2, 3, 4)); },
      [&] { t->SetPixels32(std::vector<Color32>(37 * 23, Color32(200, 100, 50, 255))); },
      [&] { t->SetPixel32(0, 0, Color32(0, 0, 0, 0)); },
  };
  // The writes build on one another: the last one clears a corner of the picture filled by the one
  // before.
  for (auto& write : writes) {
    write();
    auto fresh = t->Copy();
    for (int level = 1; level <= 6; ++level) {
      const Texture::Reduced& kept = t->ReducedLevel(level);
      const Texture::Reduced& made = fresh->ReducedLevel(level);
      ASSERT_EQ(kept.width, made.width) << level;
      ASSERT_EQ(kept.height, made.height) << level;
      EXPECT_EQ(kept.topDown, made.topDown) << "level " << level;
    }
  }
}

}  // namespace eng::test
