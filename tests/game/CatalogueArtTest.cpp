// The pictures of the catalogue's page row: every kind and clean-up icon is a shape of its own,
// clear around it and inside its square, painted the same every time; the plates have a square
// bottom to stand on the strip, and the open page's plate reads brighter than the others.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "content/art/CatalogueArt.h"

using content::CatalogueIcon;
using content::Picture;
using content::TabPlate;
using eng::Color32;

namespace {

std::string Name(CatalogueIcon icon) { return "icon " + std::to_string(int(icon)); }

double Coverage(const Picture& p) {
  double a = 0;
  for (Color32 c : p.pixels) a += c.a / 255.0;
  return a / double(p.pixels.size());
}

// The mean colour of the opaque pixels, weighted by their alpha.
glm::dvec3 Mean(const Picture& p) {
  glm::dvec3 sum(0.0);
  double w = 0;
  for (Color32 c : p.pixels) {
    sum += glm::dvec3(c.r, c.g, c.b) * double(c.a);
    w += c.a;
  }
  return w > 0 ? sum / w : sum;
}

// The share of pixels whose opacity differs clearly between the two pictures.
double ShapeDifference(const Picture& a, const Picture& b) {
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) n += std::abs(int(a.pixels[i].a) - int(b.pixels[i].a)) > 128;
  return double(n) / double(a.pixels.size());
}

}  // namespace

TEST(CatalogueArt, EveryIconIsItsOwnShapeClearAroundItAndPaintedTheSameEachTime) {
  std::vector<Picture> icons;
  for (CatalogueIcon icon : content::kAllCatalogueIcons) {
    SCOPED_TRACE(Name(icon));
    Picture p = content::PaintCatalogueIcon(icon);
    ASSERT_EQ(p.width, content::kCatalogueIconSize);
    ASSERT_EQ(p.height, content::kCatalogueIconSize);
    ASSERT_EQ(p.pixels.size(), size_t(p.width) * size_t(p.height));
    EXPECT_EQ(p.pixels, content::PaintCatalogueIcon(icon).pixels);
    // Something to see, yet a shape and not a filled square.
    double cover = Coverage(p);
    EXPECT_GT(cover, 0.12);
    EXPECT_LT(cover, 0.75);
    // Nothing cut off at the edges: the outermost ring of pixels stays clear.
    int touching = 0;
    for (int i = 0; i < p.width; ++i)
      touching += (p.At(i, 0).a > 64) + (p.At(i, p.height - 1).a > 64) + (p.At(0, i).a > 64) + (p.At(p.width - 1, i).a > 64);
    EXPECT_LE(touching, 2);
    icons.push_back(std::move(p));
  }
  // Pairwise by outline; the two clean-up bins share theirs on purpose (the next test tells them apart).
  auto bin = [](size_t k) {
    return content::kAllCatalogueIcons[k] == CatalogueIcon::ClearRagdolls || content::kAllCatalogueIcons[k] == CatalogueIcon::ClearAll;
  };
  for (size_t i = 0; i < icons.size(); ++i)
    for (size_t j = i + 1; j < icons.size(); ++j)
      if (!(bin(i) && bin(j))) {
        EXPECT_GT(ShapeDifference(icons[i], icons[j]), 0.05) << Name(content::kAllCatalogueIcons[i]) << " looks like "
                                                           << Name(content::kAllCatalogueIcons[j]);
      }
}

TEST(CatalogueArt, TheTwoCleanUpIconsShareTheBinAndDifferInWhatIsOnIt) {
  Picture ragdolls = content::PaintCatalogueIcon(CatalogueIcon::ClearRagdolls);
  Picture all = content::PaintCatalogueIcon(CatalogueIcon::ClearAll);
  // The lid, the handle and the bin's sides are the same; the front shows a figure or two items.
  for (glm::ivec2 p : {glm::ivec2(48, 67), glm::ivec2(40, 77), glm::ivec2(20, 58), glm::ivec2(76, 58)})
    EXPECT_EQ(ragdolls.At(p.x, p.y), all.At(p.x, p.y)) << p.x << ", " << p.y;
  Color32 figure = ragdolls.At(48, 30), crate = all.At(38, 26);
  EXPECT_GT(figure.r, figure.b + 100) << "the figure on the ragdolls' bin is red";
  EXPECT_GT(crate.r, crate.b + 60) << "the crate is wooden";
  EXPECT_NE(ragdolls.pixels, all.pixels);
}

TEST(CatalogueArt, PlatesStandOnASquareBottomAndTheOpenPageReadsBrightest) {
  struct Case {
    TabPlate plate;
    const char* name;
  } cases[] = {{TabPlate::Page, "page"}, {TabPlate::OpenPage, "open page"}, {TabPlate::CleanUp, "clean-up"}};
  std::vector<glm::dvec3> means;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture p = content::PaintTabPlate(c.plate);
    ASSERT_EQ(p.width, content::kPageTabWidth);
    ASSERT_EQ(p.height, content::kPageTabHeight);
    EXPECT_LT(p.At(0, p.height - 1).a, 40) << "rounded top left";
    EXPECT_LT(p.At(p.width - 1, p.height - 1).a, 40) << "rounded top right";
    for (int x = 0; x < p.width; ++x) ASSERT_GT(p.At(x, 0).a, 200) << "square bottom at x " << x;
    EXPECT_GT(p.At(p.width / 2, p.height / 2).a, 200);
    means.push_back(Mean(p));
  }
  auto brightness = [](glm::dvec3 c) { return c.r + c.g + c.b; };
  EXPECT_GT(brightness(means[1]), brightness(means[0]) + 200) << "the open page's plate stands out from the others";
  EXPECT_GT(means[2].r, 1.8 * means[2].g) << "the clean-up plates are red";
}
