// Generated art: every ragdoll part and interface picture has the size the game expects, a clean
// transparent background, a visible outline, and the characters hold together when assembled.
// One test also writes a contact sheet PNG (RP_ART_SHEET, or art_contact_sheet.png in the working
// folder) to look at.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "content/art/PanelArt.h"
#include "content/art/RagdollArt.h"
#include "content/art/Raster.h"
#include "content/art/UiArt.h"

namespace {

using content::Picture;
using content::RagdollLook;
using content::RagdollPart;
using eng::Color32;

// The tests and the contact sheet walk this list. The sheet has a fixed width of six columns and a
// loop to six, so both change along with a new look.
constexpr RagdollLook kLooks[] = {RagdollLook::Scientist, RagdollLook::Builder, RagdollLook::ScreenHead,
                                  RagdollLook::MaskedAcrobat, RagdollLook::CameraHead, RagdollLook::Ogre};

// Puts the painted pixels together with the size they should have. It does not check that the two
// agree; the first test below does that on the raw pixels.
Picture PartPicture(RagdollLook look, RagdollPart part) {
  glm::ivec2 size = content::PartTextureSize(part);
  return {size.x, size.y, content::PaintRagdollPart(look, part)};
}

// Brightness by the usual weights for red, green and blue. They add up to 1, so the result stays
// between 0 and 255; alpha plays no part.
float Luma(Color32 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Names a case in failure messages, the look by its number and the part by the name in its spec.
std::string Name(RagdollLook look, RagdollPart part) {
  return "look " + std::to_string(int(look)) + " part " + std::string(content::PartSpec(part).name);
}

// An inclusive box that starts inside out, so the first pixel found sets all four sides. If none
// is found, x1 - x0 + 1 is -1048576, and checks for a minimum size fail as they should.
struct Bounds {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};

// The default counts even the faintest pixel. The tests pass 64 or 128 to measure the solid shape
// without its soft edge. Row 0 is the bottom of the picture, so y1 is the top.
Bounds OpaqueBounds(const Picture& p, int minAlpha = 1) {
  Bounds b;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.At(x, y).a >= minAlpha) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

void ExpectClearCorners(const Picture& p, const std::string& what) {
  EXPECT_EQ(p.At(0, 0).a, 0) << what;
  EXPECT_EQ(p.At(p.width - 1, 0).a, 0) << what;
  EXPECT_EQ(p.At(0, p.height - 1).a, 0) << what;
  EXPECT_EQ(p.At(p.width - 1, p.height - 1).a, 0) << what;
}

// The share of pixels that differ clearly between two same-sized pictures.
float DifferentShare(const Picture& a, const Picture& b) {
  int differ = 0;
  // Pixels are matched by index, so both pictures must have the same width and height.
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    Color32 p = a.pixels[i], q = b.pixels[i];
    // Sums the differences of all four channels: 12 in each makes 48 and does not count, 13 in
    // each makes 52 and does.
    if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a) > 48) ++differ;
  }
  return float(differ) / float(a.pixels.size());
}

}  // namespace

TEST(RagdollArt, EveryPartHasItsTextureSizeAClearBackgroundAndAnOpaqueCentre) {
  for (RagdollLook look : kLooks)
    for (const auto& spec : content::kRagdollParts) {
      glm::ivec2 size = content::PartTextureSize(spec.part);
      std::vector<Color32> pixels = content::PaintRagdollPart(look, spec.part);
      // Stops here on a wrong pixel count, because the corner and centre checks below find their
      // pixels through the expected width and height.
      ASSERT_EQ(pixels.size(), size_t(size.x) * size_t(size.y)) << Name(look, spec.part);
      Picture p{size.x, size.y, std::move(pixels)};
      ExpectClearCorners(p, Name(look, spec.part));
      EXPECT_EQ(p.At(size.x / 2, size.y / 2).a, 255) << Name(look, spec.part);
    }
}

TEST(RagdollArt, EveryPartFillsItsColliderBox) {
  for (RagdollLook look : kLooks)
    for (const auto& spec : content::kRagdollParts) {
      Picture p = PartPicture(look, spec.part);
      // Within a tenth of the box (at least 3 px) of every side.
      int mx = std::max(3, p.width / 10), my = std::max(3, p.height / 10);
      // Half-covered pixels and stronger count as the part; a faint glow reaching the side would
      // not.
      Bounds b = OpaqueBounds(p, 128);
      // For a part 64 pixels wide the margin is max(3, 6) = 6, so the shape must begin at column 6
      // or before and end at column 57 or after. For one 20 pixels wide the minimum of 3 applies.
      EXPECT_LE(b.x0, mx) << Name(look, spec.part);
      EXPECT_LE(b.y0, my) << Name(look, spec.part);
      EXPECT_GE(b.x1, p.width - 1 - mx) << Name(look, spec.part);
      EXPECT_GE(b.y1, p.height - 1 - my) << Name(look, spec.part);
    }
}

TEST(RagdollArt, EveryPartHasADarkerOutline) {
  for (RagdollLook look : kLooks)
    for (const auto& spec : content::kRagdollParts) {
      Picture p = PartPicture(look, spec.part);
      double edgeSum = 0, innerSum = 0;
      int edgeCount = 0, innerCount = 0;
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
          // Half-transparent pixels are left out of both averages, as their colour may be a blend.
          if (p.At(x, y).a < 255) continue;
          // An edge pixel is opaque with a mostly clear neighbour on at least one side. At the
          // border of the picture the neighbours lie outside it, so At has to accept such
          // coordinates.
          bool edge = p.At(x - 1, y).a < 128 || p.At(x + 1, y).a < 128 || p.At(x, y - 1).a < 128 || p.At(x, y + 1).a < 128;
          // Inner pixels are opaque three pixels away in all four directions. Pixels between the
          // two groups belong to neither, which keeps the outline's own thickness out of the inner
          // average.
          bool inner = !edge && p.At(x - 3, y).a == 255 && p.At(x + 3, y).a == 255 && p.At(x, y - 3).a == 255 && p.At(x, y + 3).a == 255;
          if (edge) edgeSum += Luma(p.At(x, y)), ++edgeCount;
          if (inner) innerSum += Luma(p.At(x, y)), ++innerCount;
        }
      // Both counts are divisors below, so an empty group has to end the test first.
      ASSERT_GT(edgeCount, 0) << Name(look, spec.part);
      ASSERT_GT(innerCount, 0) << Name(look, spec.part);
      // The outline's average brightness must be under three quarters of the inside: an inside of
      // 160 needs an outline below 120.
      EXPECT_LT(edgeSum / edgeCount, 0.75 * innerSum / innerCount) << Name(look, spec.part);
    }
}

TEST(RagdollArt, EveryLookLooksDifferentFromTheOthers) {
  for (const auto& spec : content::kRagdollParts)
    for (size_t i = 0; i < std::size(kLooks); ++i)
      for (size_t j = i + 1; j < std::size(kLooks); ++j) {
        // Each pair is compared once, which makes 15 pairs of the six looks for every part.
        float share = DifferentShare(PartPicture(kLooks[i], spec.part), PartPicture(kLooks[j], spec.part));
        bool big = spec.part == RagdollPart::Head || spec.part == RagdollPart::Body || spec.part == RagdollPart::Belly;
        // The parts that give a look its character must differ in over a quarter of their pixels.
        // Limbs are allowed to be much more alike. Clear background counts in the total, so the
        // share of the shape itself is higher.
        EXPECT_GT(share, big ? 0.25f : 0.05f) << Name(kLooks[i], spec.part) << " vs look " << int(kLooks[j]);
      }
}

TEST(RagdollArt, PaintingIsDeterministic) {
  for (RagdollLook look : kLooks) {
    // Compares the complete pixel lists of two paintings, so any randomness that is not repeated
    // exactly would show.
    EXPECT_EQ(content::PaintRagdollPart(look, RagdollPart::Head), content::PaintRagdollPart(look, RagdollPart::Head));
    EXPECT_EQ(content::PaintRagdollIcon(look, 64), content::PaintRagdollIcon(look, 64));
  }
}

TEST(RagdollArt, BuilderIsHardEdged) {
  for (const auto& spec : content::kRagdollParts)
    for (Color32 c : content::PaintRagdollPart(RagdollLook::Builder, spec.part))
      ASSERT_TRUE(c.a == 0 || c.a == 255) << Name(RagdollLook::Builder, spec.part);
}

// Assembled at the build offsets, a character is one connected figure: the head, hands and feet
// all join the body, and no stray pixels float apart from it.
TEST(RagdollArt, StandingFigureHoldsTogetherAtTheJoints) {
  for (RagdollLook look : kLooks) {
    content::StandingPicture standing = content::PaintRagdollStanding(look);
    const Picture& p = standing.picture;
    // A flood fill from the figure's origin marks every solid pixel that can be reached through
    // solid neighbours. Whatever stays unmarked is not joined to the body.
    std::vector<uint8_t> reached(p.pixels.size(), 0);
    std::vector<glm::ivec2> stack{{standing.originX, standing.originY}};
    // The fill starts at this pixel; if it were clear, nothing would be reached and the later
    // failures would mislead.
    ASSERT_GE(p.At(standing.originX, standing.originY).a, 128);
    int reachedCount = 0;
    while (!stack.empty()) {
      glm::ivec2 q = stack.back();
      stack.pop_back();
      // Neighbours are pushed without a check, so those outside the picture are dropped here,
      // before the index is worked out.
      if (q.x < 0 || q.y < 0 || q.x >= p.width || q.y >= p.height) continue;
      size_t i = size_t(q.y) * size_t(p.width) + size_t(q.x);
      // A pixel can be pushed by several neighbours; the mark makes it count once and lets the
      // loop end.
      if (reached[i] || p.pixels[i].a < 128) continue;
      reached[i] = 1;
      ++reachedCount;
      // Only the four direct neighbours are followed, so parts that touch at nothing but a corner
      // do not count as joined.
      stack.insert(stack.end(), {{q.x + 1, q.y}, {q.x - 1, q.y}, {q.x, q.y + 1}, {q.x, q.y - 1}});
    }
    int opaque = 0;
    for (Color32 c : p.pixels) opaque += c.a >= 128;
    // A few loose edge pixels are tolerated: of 10000 solid pixels more than 9950 must be reached.
    EXPECT_GT(float(reachedCount), 0.995f * float(opaque)) << "look " << int(look);
    // The tips of the figure: top of the head, the front hand, the front foot.
    auto reachedAt = [&](glm::vec2 world) {
      // Turns an offset from the origin in world units into a pixel of the picture. The index is
      // not range-checked, so the points tested must lie inside the picture.
      glm::ivec2 q = glm::ivec2(glm::round(world * content::kRagdollPixelsPerUnit)) + glm::ivec2(standing.originX, standing.originY);
      return reached[size_t(q.y) * size_t(p.width) + size_t(q.x)] != 0;
    };
    // The share above could hide a small missing limb, so a point on each extremity is tested as
    // well. Offsets are up from the origin, which puts the foot at -1.33.
    EXPECT_TRUE(reachedAt({0.02f, 0.55f})) << "head, look " << int(look);
    EXPECT_TRUE(reachedAt({0.f, -0.42f})) << "hand, look " << int(look);
    EXPECT_TRUE(reachedAt({0.04f, -1.33f})) << "foot, look " << int(look);
    EXPECT_TRUE(reachedAt({0.f, -0.76f})) << "thigh, look " << int(look);
  }
}

TEST(RagdollArt, IconIsASquareWithTheWholeFigure) {
  for (RagdollLook look : kLooks)
    for (int size : {96, 48, 3}) {
      std::vector<Color32> pixels = content::PaintRagdollIcon(look, size);
      // Requests below 8 pixels are raised to 8, so the size 3 case must come back as 64 pixels
      // and not 9.
      int expected = std::max(size, 8);
      ASSERT_EQ(pixels.size(), size_t(expected * expected));
      Picture p{expected, expected, std::move(pixels)};
      ExpectClearCorners(p, "icon of look " + std::to_string(int(look)));
      Bounds b = OpaqueBounds(p, 64);
      // The figure nearly fills the height: at least 81 of 96 rows, or 6 of 8.
      EXPECT_GE(b.y1 - b.y0 + 1, int(expected * 0.85f)) << "look " << int(look) << " size " << size;
      // The middle of the figure may be off by 12% of the width, about 11 pixels at 96. At 8
      // pixels that would be under one, so 1.5 is the least allowed.
      EXPECT_NEAR((b.x0 + b.x1) * 0.5f, expected * 0.5f, std::max(1.5f, expected * 0.12f)) << "look " << int(look);
    }
}

TEST(RagdollArt, BustShowsTheHeadLargerThanTheWholeFigureIcon) {
  for (RagdollLook look : kLooks) {
    const int size = 96;
    Picture bust{size, size, content::PaintRagdollBust(look, size)};
    Picture icon{size, size, content::PaintRagdollIcon(look, size)};
    ASSERT_EQ(bust.pixels.size(), size_t(size * size));
    ExpectClearCorners(bust, "bust of look " + std::to_string(int(look)));
    Bounds b = OpaqueBounds(bust, 64);
    // The same look as an icon of the same size is the yardstick: if its box spans 30 columns, the
    // bust's has to span more than 45.
    Bounds f = OpaqueBounds(icon, 64);
    EXPECT_GE(b.y1 - b.y0 + 1, int(size * 0.85f)) << "look " << int(look);
    // A bust crops the legs away, so the same height shows the figure about twice as wide.
    EXPECT_GT(b.x1 - b.x0, (f.x1 - f.x0) * 3 / 2) << "look " << int(look);
  }
}

namespace {

struct UiCase {
  const char* name;
  // A plain function pointer. Painters that need an argument are wrapped in lambdas without
  // captures, which convert to one.
  Picture (*paint)();
  int width, height;
  bool roundedOnClear;  // a badge shape: clear corners, opaque middle
};

// Both the size test and the contact sheet walk this table, so a new row is checked and drawn. The
// sheet treats the rows named ground and sky specially, so those names have to stay in step with
// it.
const UiCase kUiCases[] = {
    {"crystal", content::PaintCrystal, content::kCrystalSize, content::kCrystalSize, true},
    {"price badge", content::PaintPriceBadge, content::kPriceBadgeWidth, content::kPriceBadgeHeight, true},
    {"ad badge", content::PaintRewardedAdBadge, content::kAdBadgeSize, content::kAdBadgeSize, true},
    {"button frame", content::PaintButtonFrame, content::kButtonFrameSize, content::kButtonFrameSize, true},
    {"lock", content::PaintLockOverlay, content::kLockSize, content::kLockSize, true},
    {"tutorial finger", content::PaintTutorialFinger, content::kTutorialHandSize, content::kTutorialHandSize, true},
    {"tutorial open hand", content::PaintTutorialOpenHand, content::kTutorialHandSize, content::kTutorialHandSize, true},
    {"banner", content::PaintBannerStrip, content::kBannerWidth, content::kBannerHeight, false},
    {"ad card", content::PaintAdCard, content::kAdCardWidth, content::kAdCardHeight, true},
    {"ground", content::PaintGroundTile, content::kGroundTileSize, content::kGroundTileSize, false},
    {"earth", content::PaintDirtTile, content::kGroundTileSize, content::kGroundTileSize, false},
    {"sky", content::PaintSkyGradient, content::kSkyWidth, content::kSkyHeight, false},
    {"panel plate", content::PaintPanelPlate, content::kPanelPlateSize, content::kPanelPlateSize, true},
    {"panel button", [] { return content::PaintPanelButton(false); }, content::kPanelButtonSize, content::kPanelButtonSize, true},
    {"lit panel button", [] { return content::PaintPanelButton(true); }, content::kPanelButtonSize, content::kPanelButtonSize, true},
    {"destroy button", content::PaintDangerButton, content::kPanelButtonSize, content::kPanelButtonSize, true},
    {"slider groove", content::PaintSliderTrack, content::kSliderKnobSize, content::kSliderKnobSize / 2, true},
    {"slider knob", content::PaintSliderKnob, content::kSliderKnobSize, content::kSliderKnobSize, true},
};

// Also the order of the bottom row of the contact sheet. Eleven icons at 62 pixels each end at
// column 686 of 740; a twelfth would run over the edge.
constexpr content::PanelIcon kPanelIcons[] = {
    content::PanelIcon::RotateLeft, content::PanelIcon::RotateRight, content::PanelIcon::Freeze,   content::PanelIcon::Destroy,
    content::PanelIcon::FaceRight,  content::PanelIcon::FaceLeft,    content::PanelIcon::StretchX, content::PanelIcon::StretchY,
    content::PanelIcon::Settings,   content::PanelIcon::Volume,      content::PanelIcon::ZoomSpeed,
};

}  // namespace

TEST(UiArt, PicturesHaveTheirDocumentedSizesAndShapes) {
  for (const UiCase& c : kUiCases) {
    Picture p = c.paint();
    EXPECT_EQ(p.width, c.width) << c.name;
    EXPECT_EQ(p.height, c.height) << c.name;
    // The middle pixel is read through these dimensions, so a wrong count ends the test before
    // that.
    ASSERT_EQ(p.pixels.size(), size_t(c.width) * size_t(c.height)) << c.name;
    if (c.roundedOnClear) {
      ExpectClearCorners(p, c.name);
      // Asks for over 200 and not for 255, which leaves room for a plate that lets a little of
      // what is behind it through.
      EXPECT_GT(p.At(c.width / 2, c.height / 2).a, 200) << c.name;
    }
  }
  // Only these two must be opaque throughout. The ground tile, also marked as not rounded, has a
  // clear top row.
  for (Picture (*paint)() : {content::PaintBannerStrip, content::PaintSkyGradient})
    for (Color32 px : paint().pixels) ASSERT_EQ(px.a, 255) << "strips are opaque";
}

TEST(UiArt, PanelIconsAreLightShapesOnClearThatTellEachOtherApart) {
  std::vector<Picture> icons;
  for (content::PanelIcon icon : kPanelIcons) {
    Picture p = content::PaintPanelIcon(icon);
    ASSERT_EQ(p.width, content::kPanelIconSize);
    ASSERT_EQ(p.height, content::kPanelIconSize);
    int covered = 0, light = 0;
    for (Color32 c : p.pixels)
      if (c.a > 128) {
        ++covered;
        // A pixel is light when even its weakest channel is above 200, which a bright but coloured
        // pixel does not manage.
        light += std::min({c.r, c.g, c.b}) > 200;
      }
    double share = double(covered) / double(p.pixels.size());
    EXPECT_GT(share, 0.06) << int(icon) << ": a mark that shows on a button";
    EXPECT_LT(share, 0.6) << int(icon) << ": a shape, not a plate";
    // More than half of the covered pixels must be light, which leaves the rest for the dark edge.
    EXPECT_GT(light, covered / 2) << int(icon) << ": white with a dark edge";
    ExpectClearCorners(p, "panel icon");
    icons.push_back(std::move(p));
  }
  // Any two differ in a good part of their covered pixels; mirrored pairs too.
  for (size_t i = 0; i < icons.size(); ++i)
    for (size_t j = i + 1; j < icons.size(); ++j) {
      int differ = 0;
      // Compares only which pixels are covered and not their colours, since icons drawn in the
      // same white can differ by shape alone.
      for (size_t k = 0; k < icons[i].pixels.size(); ++k) differ += (icons[i].pixels[k].a > 128) != (icons[j].pixels[k].a > 128);
      EXPECT_GT(differ, 100) << int(kPanelIcons[i]) << " and " << int(kPanelIcons[j]);
    }
}

TEST(UiArt, CrystalIsBlueAndTheAdBadgeOrangeWithAWhitePlayMark) {
  Picture crystal = content::PaintCrystal();
  double r = 0, b = 0;
  // Weighting by alpha keeps the colour stored in clear pixels out of the totals and gives soft
  // edge pixels a partial say.
  for (Color32 c : crystal.pixels) r += c.r * c.a, b += c.b * c.a;
  EXPECT_GT(b, 1.5 * r);

  Picture badge = content::PaintRewardedAdBadge();
  // A point on the plate near its top left, away from the play mark. High red with low blue is
  // what tells orange from white here.
  Color32 plate = badge.At(13, badge.height - 8);
  EXPECT_GT(plate.r, 200);
  EXPECT_LT(plate.b, 100);
  Color32 play = badge.At(24, 24);
  EXPECT_GT(std::min({play.r, play.g, play.b}), 240);
}

TEST(UiArt, ButtonFrameStretchesCleanlyBetweenItsBorders) {
  Picture p = content::PaintButtonFrame();
  // The middle band between the borders is what gets stretched, so each row in it must equal its
  // first row exactly, and each column likewise. Even a faint gradient there would show as a smear
  // on a large button.
  const int b = content::kButtonFrameBorder, s = content::kButtonFrameSize;
  // Rows inside the middle band are all alike (the side pieces stretch upwards)...
  for (int y = b; y < s - b; ++y)
    for (int x = 0; x < s; ++x) ASSERT_EQ(p.At(x, y), p.At(x, b)) << x << "," << y;
  // ...and so are columns (the top and bottom pieces stretch sideways).
  for (int x = b; x < s - b; ++x)
    for (int y = 0; y < s; ++y) ASSERT_EQ(p.At(x, y), p.At(b, y)) << x << "," << y;
  // The border is darker than the plate.
  EXPECT_LT(Luma(p.At(1, s / 2)), Luma(p.At(s / 2, s / 2)) - 80.f);
}

TEST(UiArt, TutorialHandFingertipIsAtItsConstant) {
  for (Picture (*paint)() : {content::PaintTutorialFinger, content::PaintTutorialOpenHand}) {
    Picture p = paint();
    EXPECT_EQ(p.At(content::kTutorialHandTipX, content::kTutorialHandTipY).a, 255);
    // The row directly above the tip is skipped, as it may hold a soft edge. The bounds below
    // still require that edge to be under half covered.
    EXPECT_EQ(p.At(content::kTutorialHandTipX, content::kTutorialHandTipY + 2).a, 0);
    Bounds b = OpaqueBounds(p, 128);
    // No other finger may reach higher than the tip, since this is the topmost solid row of the
    // whole picture.
    EXPECT_EQ(b.y1, content::kTutorialHandTipY);
  }
}

TEST(UiArt, TheTutorialPointsWithOneFingerAndOpensTheHandWithFour) {
  // Opaque runs across a row above the palm: the raised finger alone, or the fanned fingers.
  auto fingersAt = [](const Picture& p, int y) {
    int runs = 0;
    bool in = false;
    for (int x = 0; x < p.width; ++x) {
      bool solid = p.At(x, y).a > 128;
      // Adds one at each change from clear to solid, so a row like clear, solid, solid, clear,
      // solid counts as two runs.
      runs += solid && !in;
      in = solid;
    }
    return runs;
  };
  Picture finger = content::PaintTutorialFinger(), open = content::PaintTutorialOpenHand();
  // The rows belong to these drawings: one crosses the raised finger, the other all four fanned
  // fingers. Moving the hand within its picture means choosing them again.
  EXPECT_EQ(fingersAt(finger, 72), 1);
  EXPECT_EQ(fingersAt(open, 68), 4);
  size_t differ = 0;
  // Compares outlines only, so a mere change of shading would not pass as a second picture.
  for (size_t i = 0; i < finger.pixels.size(); ++i) differ += (finger.pixels[i].a > 128) != (open.pixels[i].a > 128);
  EXPECT_GT(differ, finger.pixels.size() / 10) << "two pictures, not one drawn twice";
}

TEST(UiArt, EarthTileWrapsSeamlesslyBothWays) {
  Picture e = content::PaintDirtTile();
  const int n = content::kGroundTileSize;
  auto step = [&](Color32 p, Color32 q) { return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b); };
  double inside = 0, acrossX = 0, acrossY = 0;
  for (int i = 0; i < n; ++i) {
    // Adds up the colour steps between neighbours along row i and along column i, leaving out the
    // wrap from the last pixel to the first.
    for (int j = 0; j + 1 < n; ++j) inside += step(e.At(j, i), e.At(j + 1, i)) + step(e.At(i, j), e.At(i, j + 1));
    acrossX += step(e.At(n - 1, i), e.At(0, i));
    acrossY += step(e.At(i, n - 1), e.At(i, 0));
  }
  // The inside total covers n - 1 seams in each direction, so this is the average over one full
  // seam of n pixel pairs, the same length as acrossX and acrossY. For n = 64 the divisor is 126.
  double perSeam = inside / (2.0 * (n - 1));
  EXPECT_LE(acrossX, 2.0 * perSeam) << "the right edge meets the left";
  EXPECT_LE(acrossY, 2.0 * perSeam) << "the top edge meets the bottom";
  // It continues the grass tile's earth without a visible line.
  Picture g = content::PaintGroundTile();
  double r = 0, gg = 0, b = 0;
  // The earth's top row meets the bottom row of the grass tile. The differences keep their sign,
  // so speckles cancel out and only a shift of the average colour remains.
  for (int x = 0; x < n; ++x) r += e.At(x, n - 1).r - g.At(x, 0).r, gg += e.At(x, n - 1).g - g.At(x, 0).g, b += e.At(x, n - 1).b - g.At(x, 0).b;
  // The three average shifts together must stay under 30: 8 in each channel makes 24 and passes.
  EXPECT_LT(std::abs(r) / n + std::abs(gg) / n + std::abs(b) / n, 30.0);
}

TEST(UiArt, GroundTileWrapsSeamlesslyAndTheSkyFadesToThePaleHorizon) {
  Picture g = content::PaintGroundTile();
  const int n = content::kGroundTileSize;
  auto columnStep = [&](int a, int b) {
    double sum = 0;
    // Stays 16 rows below the surface, where the earth is plain; the uneven grass edge is compared
    // separately further down.
    for (int y = 0; y < content::kGroundSurfaceY - 16; ++y) {
      Color32 p = g.At(a, y), q = g.At(b, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
    return sum;
  };
  double worstInside = 0;
  for (int x = 0; x + 1 < n; ++x) worstInside = std::max(worstInside, columnStep(x, x + 1));
  // The wrap from the last column to the first may be no rougher than the roughest step inside the
  // tile, so it does not stand out when tiles are laid side by side.
  EXPECT_LE(columnStep(n - 1, 0), worstInside);
  for (int x = 0; x < n; ++x) {
    ASSERT_EQ(g.At(x, 0).a, 255);
    ASSERT_EQ(g.At(x, n - 1).a, 0);
  }
  int topEdgeLeft = 0, topEdgeRight = 0;
  for (int y = 0; y < n; ++y) {
    // The loop runs upwards, so the last match is the highest solid row: the grass line at the
    // left side and at the right.
    if (g.At(0, y).a >= 128) topEdgeLeft = y;
    if (g.At(n - 1, y).a >= 128) topEdgeRight = y;
  }
  // A jump of more than two pixels here would show as a step wherever two tiles meet.
  EXPECT_LE(std::abs(topEdgeLeft - topEdgeRight), 2);
  Color32 grass = g.At(n / 2, content::kGroundSurfaceY - 6);
  EXPECT_GT(grass.g, grass.r + 40);

  Picture sky = content::PaintSkyGradient();
  // Row 0 is the bottom, so the last row is the top of the sky.
  Color32 top = sky.At(0, sky.height - 1), bottom = sky.At(0, 0);
  EXPECT_GT(Luma(bottom), Luma(top) + 40.f);
  EXPECT_GT(top.b, top.r + 80);
}

namespace {

bool SavePng(const Picture& p, const std::string& path) {
  // The RGBA32 format keeps the bytes in the order red, green, blue, alpha, which lets whole rows
  // of Color32 be copied without conversion.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  // Pictures start at the bottom row and PNG files at the top, so surface row 0 takes the
  // picture's last row. The pitch is used for the target because a surface row may be longer than
  // its pixels.
  for (int y = 0; y < p.height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), &p.pixels[size_t(p.height - 1 - y) * size_t(p.width)], size_t(p.width) * 4);
  // IMG_SavePNG returns 0 on success. The surface is freed afterwards in either case.
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// The six characters standing on the ground under the sky, their icons, and every interface picture.
Picture ContactSheet() {
  using namespace content::art;
  // Six columns of 120 pixels plus 20 for the margin make 740.
  const int width = 6 * 120 + 20, height = 1330;
  Canvas sheet(width, height);
  sheet.Fill(Box({0.f, 0.f}, {float(width), float(height)}), Rgb(232, 232, 236));
  Picture sky = content::PaintSkyGradient();
  Picture ground = content::PaintGroundTile();
  const int groundTop = 930;
  // Painted from back to front: the sky is stretched over the 400 rows from 930 to the top, then
  // ground and figures go over it.
  for (int x = 0; x < width; x += sky.width) sheet.Draw(Resample(sky, sky.width, height - groundTop), x, groundTop);
  // Shifted down by the tile's own surface height, so that the grass line falls on row 954
  // whatever that constant is.
  for (int x = 0; x < width; x += ground.width) sheet.Draw(ground, x, groundTop + 24 - content::kGroundSurfaceY);
  for (int i = 0; i < 6; ++i) {
    content::StandingPicture standing = content::PaintRagdollStanding(kLooks[i]);
    // Centred on its column by the figure's origin. The picture starts at row 950, four below the
    // grass line, so the feet stand in the grass and not on its edge.
    sheet.Draw(standing.picture, 20 + i * 120 + 50 - standing.originX, groundTop + 20);
    Picture icon{96, 96, content::PaintRagdollIcon(kLooks[i], 96)};
    sheet.Draw(icon, 20 + i * 120, groundTop - 120 - 96);
  }
  // Interface pictures in two rows under the icons.
  int x = 10, y = groundTop - 240, rowHeight = 0;
  for (const UiCase& c : kUiCases) {
    // Already drawn along the whole sheet above.
    if (std::string(c.name) == "ground") continue;
    Picture p = c.paint();
    // Only a narrow strip is needed, as the sky is shown in full behind the figures.
    if (std::string(c.name) == "sky") p = Resample(p, 24, p.height);
    // Starts a new row when the picture would cross the right edge. The step down uses the tallest
    // picture of the row just finished, so rows do not overlap.
    if (x + p.width > width) x = 10, y -= rowHeight + 10, rowHeight = 0;
    sheet.Draw(p, x, y - p.height);
    x += p.width + 10;
    rowHeight = std::max(rowHeight, p.height);
  }
  // The panel icons on button plates, in a row at the bottom.
  x = 10;
  for (content::PanelIcon icon : kPanelIcons) {
    Picture plate = content::PaintPanelButton(false);
    Picture i = content::PaintPanelIcon(icon);
    sheet.Draw(Resample(plate, 56, 56), x, 10);
    // The 40-pixel icon is centred on its 56-pixel plate by an offset of 8, which also gives row
    // 18 from the plate's row 10.
    sheet.Draw(Resample(i, 40, 40), x + 8, 18);
    x += 62;
  }
  return sheet.ToPicture();
}

}  // namespace

TEST(ArtSheet, ContactSheetIsWrittenAsAPng) {
  const char* env = std::getenv("RP_ART_SHEET");
  // A variable that is set but empty counts as not set; the sheet then goes into the working
  // folder.
  std::string path = env && *env ? env : "art_contact_sheet.png";
  Picture sheet = ContactSheet();
  ASSERT_TRUE(SavePng(sheet, path)) << IMG_GetError();
  // Reading the file back shows that it is a complete image of the right size, which a successful
  // save alone would not prove.
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, sheet.width);
  EXPECT_EQ(loaded->h, sheet.height);
  SDL_FreeSurface(loaded);
}
