// Where the popup offer goes on a screen with other elements on it: the highest clear spot along
// the right edge, else beside what is in the way, drawn smaller when nothing fits it whole.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/OfferPlacement.h"

using content::FindOfferSpot;
using content::OfferSpot;
using eng::Rect;

namespace {

struct SpotCase {
  const char* name;
  glm::vec2 screen;
  std::vector<Rect> keepClear;
  std::optional<OfferSpot> expected;
};

class OfferSpotTable : public ::testing::TestWithParam<SpotCase> {};

TEST_P(OfferSpotTable, PicksTheExpectedSpot) {
  const SpotCase& c = GetParam();
  const glm::vec2 size{100, 120};
  const float gap = 10;
  std::optional<OfferSpot> spot = FindOfferSpot(c.screen, size, c.keepClear, gap);
  ASSERT_EQ(spot.has_value(), c.expected.has_value());
  if (!spot) return;
  EXPECT_EQ(spot->rect, c.expected->rect);
  EXPECT_FLOAT_EQ(spot->scale, c.expected->scale);
  // Whatever the case: on the screen, gap away from its edges and from everything else.
  const Rect& r = spot->rect;
  EXPECT_GE(r.x, gap);
  EXPECT_GE(r.y, gap);
  EXPECT_LE(r.x + r.width, c.screen.x - gap + 0.01f);
  EXPECT_LE(r.y + r.height, c.screen.y - gap + 0.01f);
  for (const Rect& o : c.keepClear) {
    if (o.width <= 0 || o.height <= 0) continue;
    bool apart = r.x + r.width + gap <= o.x + 0.01f || o.x + o.width + gap <= r.x + 0.01f || r.y + r.height + gap <= o.y + 0.01f ||
                 o.y + o.height + gap <= r.y + 0.01f;
    EXPECT_TRUE(apart) << "too close to (" << o.x << ", " << o.y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfferSpotTable,
    ::testing::Values(
        SpotCase{"EmptyScreenTopRightCorner", {800, 600}, {}, OfferSpot{Rect(690, 470, 100, 120), 1}},
        SpotCase{"BelowALabelInTheCorner", {800, 600}, {Rect(600, 540, 190, 50)}, OfferSpot{Rect(690, 410, 100, 120), 1}},
        // A column down the whole right side: the popup goes to its left, at the top.
        SpotCase{"LeftOfAColumnAlongTheRightEdge", {800, 600}, {Rect(700, 10, 90, 580)}, OfferSpot{Rect(590, 470, 100, 120), 1}},
        // A label in the corner and a slider below it leave too little room between them on the
        // right edge: the popup goes below the slider.
        SpotCase{"PastASliderThatLeavesTooLittleRoom", {800, 600}, {Rect(600, 540, 190, 50), Rect(600, 400, 190, 40)},
                 OfferSpot{Rect(690, 270, 100, 120), 1}},
        // A short screen with a strip along the bottom: only a smaller popup fits above it.
        SpotCase{"SmallerOnAShortScreen", {400, 130}, {Rect(0, 0, 400, 20)}, OfferSpot{Rect(320, 36, 70, 84), 0.7f}},
        SpotCase{"NothingFitsAnywhere", {60, 60}, {}, std::nullopt},
        // An element with no size takes no room.
        SpotCase{"EmptyRectsAreIgnored", {800, 600}, {Rect(700, 500, 0, 0)}, OfferSpot{Rect(690, 470, 100, 120), 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
