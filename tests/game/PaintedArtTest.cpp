// The painters made faster must paint the very same pictures: each map card and every effect frame
// is checked against a checksum of the pixels the plain per-pixel painter gave, and the outline is
// checked against a plain search of every pixel's neighbourhood on random pictures.
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "content/art/Raster.h"
#include "content/art/CatalogueArt.h"
#include "content/art/MenuArt.h"
#include "content/art/RagdollArt.h"
#include "content/effects/EffectTemplates.h"
#include "content/maps/MapPicture.h"
#include "content/maps/MapRows.h"
#include "content/maps/MapTable.h"

namespace {

using content::Picture;

uint64_t Checksum(const Picture& p) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  mix(uint64_t(p.width));
  mix(uint64_t(p.height));
  for (const eng::Color32& c : p.pixels) mix(uint64_t(c.r) | uint64_t(c.g) << 8 | uint64_t(c.b) << 16 | uint64_t(c.a) << 24);
  return h;
}

// The card the level selection shows, painted the way MapThumbnail paints it.
Picture Card(int index) {
  const content::MapSpec& map = content::Maps()[size_t(index)];
  return content::PaintMapPicture(map, {320, 180}, map.cameraStart + glm::vec2(0.f, 0.3f * map.cameraSize), map.cameraSize * 1.15f);
}

// Checksums of the pictures as the plain painter (every pixel through the shape's distance, the
// full neighbourhood search for outlines) painted them; any change to what is painted fails here.
constexpr uint64_t kCards[] = {0xf85e116c8b9ac95eull, 0x34804ac749aff641ull, 0x48f2c9290dfc9b3bull, 0xd49ad68af38ffc2full,
                               0xd06b5dbf4b950837ull, 0xb436c6ad6ca95d9cull, 0x765f6b72f500ae48ull, 0x8bb3c265a0c9a862ull,
                               0x1239828086216a20ull, 0x11ab63b9fe985818ull};

struct EffectSum {
  const char* path;
  uint64_t sum;
};
constexpr EffectSum kEffects[] = {
    {"VFX/BloodHit", 0x432d8fd36511e7b3ull},
    {"VFX/GrenadeExp", 0x8f563dd3df49ed40ull},
    {"VFX/GrenadeAnimDestroy", 0x4a4fa136b7f6735dull},
    {"VFX/Grenade01-01", 0xf162c4e8c32e120aull},
    {"VFX/Bomb-01-3", 0x3df94f1c2709faa2ull},
    {"VFX/SmokeVfx", 0x8b0ae05106851d04ull},
    {"VFX/Barrel-01", 0xc0485c9ffb792195ull},
    {"VFX/Muzzle-flash-assault-rifle", 0xb6430153df93bc6bull},
    {"VFX/Muzzle-flash-gun", 0x3deab347585f3ce8ull},
    {"VFX/Muzzle-flash-shotgun", 0xa970b28126c3b52eull},
    {"VFX/Muzzle-flash-sniper-rifle", 0x3126dc20c5ce19d7ull},
    {"VFX/BulletPuff", 0x361048b767ffc915ull},
    {"VFX/BloodSplat", 0xaa3b7ea52a06e478ull},
};

TEST(PaintedArt, EveryMapCardIsPaintedAsBefore) {
  ASSERT_EQ(content::MapCount(), int(std::size(kCards)));
  for (int i = 0; i < content::MapCount(); ++i)
    EXPECT_EQ(Checksum(Card(i)), kCards[i]) << "card of " << content::MapId(i) << " changed";
}

TEST(PaintedArt, EveryEffectIsPaintedAsBefore) {
  const auto& rows = content::EffectRows();
  ASSERT_EQ(rows.size(), std::size(kEffects));
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(std::string(rows[i].path), kEffects[i].path);
    uint64_t h = 0;
    for (const Picture& p : content::PaintEffectFrames(rows[i].look)) h = h * 31 + Checksum(p);
    EXPECT_EQ(h, kEffects[i].sum) << rows[i].path << " changed";
  }
}

// The outline as first written: every opaque pixel searches its whole round neighbourhood.
Picture PlainOutline(const Picture& in, float width, float darken, bool bordersOpaque) {
  Picture out = in;
  int reach = int(std::ceil(width));
  auto isOutside = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= in.width || y >= in.height) return !bordersOpaque;
    return in.At(x, y).ToColor().a < 0.5f;
  };
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      eng::Color c = in.At(x, y).ToColor();
      if (c.a <= 0.f) continue;
      bool edge = c.a < 0.5f;
      for (int dy = -reach; dy <= reach && !edge; ++dy)
        for (int dx = -reach; dx <= reach && !edge; ++dx)
          if (float(dx * dx + dy * dy) <= width * width + 1e-3f && isOutside(x + dx, y + dy)) edge = true;
      if (edge) {
        eng::Color32 d = eng::Color32::From(content::art::Scale(c, darken));
        out.pixels[size_t(y) * size_t(in.width) + size_t(x)] = d.a ? d : eng::Color32(0, 0, 0, 0);
      }
    }
  return out;
}

TEST(PaintedArt, OutlineMatchesThePlainSearch) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> u(0.f, 1.f);
  for (float width : {0.5f, 1.f, 1.2f, 1.5f, 2.f, 2.5f, 3.f})
    for (bool bordersOpaque : {false, true})
      for (int round = 0; round < 3; ++round) {
        const int w = 23 + round * 9, h = 17 + round * 5;
        content::art::Canvas c(w, h);
        // Blobs, a few touching the border, and some half-transparent pixels.
        for (int k = 0; k < 6; ++k)
          c.Fill(content::art::Circle({u(gen) * float(w), u(gen) * float(h)}, 1.f + u(gen) * 6.f),
                 content::art::Rgb(40 + k * 30, 200 - k * 20, 90, 255));
        for (int k = 0; k < 20; ++k)
          c.Set(int(u(gen) * float(w)), int(u(gen) * float(h)), eng::Color(0.8f, 0.3f, 0.2f, u(gen)));
        Picture before = c.ToPicture();
        c.Outline(width, 0.6f, bordersOpaque);
        Picture expected = PlainOutline(before, width, 0.6f, bordersOpaque);
        Picture got = c.ToPicture();
        int differ = 0;
        for (size_t i = 0; i < got.pixels.size(); ++i) {
          const eng::Color32 a = got.pixels[i], b = expected.pixels[i];
          if (std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1 || std::abs(a.a - b.a) > 1) ++differ;
        }
        EXPECT_EQ(differ, 0) << "width " << width << (bordersOpaque ? ", borders opaque" : "") << ", round " << round;
        // The outline must darken something, or the comparison above proves nothing.
        EXPECT_NE(Checksum(got), Checksum(before));
      }
}

// The menu's backdrop at the size the menu paints it and at two odd sizes (a column or row
// that a figure only just reaches, a picture smaller than a figure), as the plain painter that
// worked every figure out at every pixel painted them.
struct BackdropSum {
  int width, height;
  uint64_t sum;
};
constexpr BackdropSum kBackdrops[] = {
    {960, 480, 0x809ace8e1e765d58ull},
    {333, 127, 0x620272ccdb433a17ull},
    {41, 23, 0x1e870ed372d473a4ull},
};

TEST(PaintedArt, TheMenuBackdropIsPaintedAsBefore) {
  for (const BackdropSum& b : kBackdrops)
    EXPECT_EQ(Checksum(content::PaintMenuBackdrop(b.width, b.height)), b.sum) << "backdrop " << b.width << " x " << b.height << " changed";
}

// Each character's bust at the catalogue card's size and at a small one, as painted from the whole
// standing figure (every part, the ones below the crop included).
constexpr int kBustSizes[] = {128, 37};
constexpr uint64_t kBusts[content::kRagdollLookCount][2] = {
    {0x0b81d8611085fc79ull, 0xd33c89559767d969ull}, {0xa9a8edda44d915d9ull, 0x4d80ef516f151546ull}, {0x506f07dd9c25770eull, 0x65fe1f4977711e74ull},
    {0xef37e152d9a4d8d5ull, 0x48f5790311635c9cull}, {0xa17d3a0d2907accaull, 0x3b2cebe74480015cull}, {0x71f2144fb6743179ull, 0x6f92a4f56b40f042ull},
};

TEST(PaintedArt, EveryBustIsPaintedAsBefore) {
  for (int look = 0; look < content::kRagdollLookCount; ++look)
    for (int s = 0; s < 2; ++s) {
      const int size = kBustSizes[s];
      Picture bust{size, size, content::PaintRagdollBust(content::RagdollLook(look), size)};
      EXPECT_EQ(Checksum(bust), kBusts[look][s]) << "look " << look << " at " << size << " changed";
    }
}

// Every catalogue page and clean-up icon, as painted stroke by stroke over the whole canvas.
constexpr uint64_t kCatalogueIcons[] = {0xf9168204c681578cull, 0xc71cd74e12fe26bfull, 0xd5e877a0f728186aull, 0x0666ee460808e244ull,
                                        0xda907fdaa3db4c18ull, 0x364f00924e2629bbull, 0xe502569b2c3927edull, 0xddc4f42c7b5f8a66ull};

TEST(PaintedArt, EveryCatalogueIconIsPaintedAsBefore) {
  for (int i = 0; i < int(std::size(kCatalogueIcons)); ++i) {
    const uint64_t sum = Checksum(content::PaintCatalogueIcon(content::CatalogueIcon(i)));
    EXPECT_EQ(sum, kCatalogueIcons[i]) << "icon " << i << " changed";
  }
}

}  // namespace
