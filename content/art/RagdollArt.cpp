#include "content/art/RagdollArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/LookRows.h"

namespace content {

namespace {

Picture PaintPart(RagdollLook look, RagdollPart part) { return PaintLookPart(FindRagdollLook(RagdollLookId(look)), part); }

// Where a part's picture sits in the standing figure: its bottom-left pixel relative to the
// body's centre.
glm::ivec2 PartCorner(const RagdollPartSpec& spec) {
  glm::vec2 centre = spec.offset * kRagdollPixelsPerUnit;
  glm::vec2 size = glm::vec2(PartTextureSize(spec.part));
  // The bounds and the drawing both use this rounding, so they agree to the pixel. An odd width of
  // 25 at offset 0 gives -12.5, which rounds away from zero to -13.
  return glm::ivec2(int(std::lround(centre.x - size.x * 0.5f)), int(std::lround(centre.y - size.y * 0.5f)));
}

}  // namespace

std::string_view RagdollLookId(RagdollLook look) {
  static constexpr std::array<std::string_view, kRagdollLookCount> kIds{"Scientist", "Builder", "ScreenHead", "MaskedAcrobat", "CameraHead", "Ogre"};
  const size_t i = size_t(look);
  return i < kIds.size() ? kIds[i] : kIds[0];
}

std::vector<eng::Color32> PaintRagdollPart(RagdollLook look, RagdollPart part) {
  Picture picture = PaintPart(look, part);
  glm::ivec2 size = PartTextureSize(part);
  // The painter works on a canvas of the part's size; a mismatch is a programmer mistake caught by tests.
  if (picture.width != size.x || picture.height != size.y) picture = art::Resample(picture, size.x, size.y);
  // A member of a local isn't moved on return by itself; without std::move the pixels would be
  // copied.
  return std::move(picture.pixels);
}

namespace {

// The standing figure's box: the lowest and highest pixel corners of its parts, about the body's centre.
void StandingBox(glm::ivec2& lo, glm::ivec2& hi) {
  lo = glm::ivec2(1 << 20);
  hi = glm::ivec2(-(1 << 20));
  for (const RagdollPartSpec& spec : kRagdollParts) {
    glm::ivec2 corner = PartCorner(spec);
    lo = glm::min(lo, corner);
    hi = glm::max(hi, corner + PartTextureSize(spec.part));
  }
}

// The standing figure, leaving out the parts that lie wholly below row `keepFrom` of it (the rows
// from keepFrom up come out the same as with every part).
StandingPicture PaintStanding(RagdollLook look, int keepFrom) {
  glm::ivec2 lo, hi;
  StandingBox(lo, hi);
  std::array<const RagdollPartSpec*, kRagdollPartCount> order;
  for (size_t i = 0; i < order.size(); ++i) order[i] = &kRagdollParts[i];
  std::stable_sort(order.begin(), order.end(), [](const RagdollPartSpec* a, const RagdollPartSpec* b) { return a->sortingOrder < b->sortingOrder; });

  art::Canvas canvas(hi.x - lo.x, hi.y - lo.y);
  for (const RagdollPartSpec* spec : order) {
    glm::ivec2 size = PartTextureSize(spec->part);
    glm::ivec2 corner = PartCorner(*spec) - lo;
    if (corner.y + size.y <= keepFrom) continue;
    Picture part{size.x, size.y, PaintRagdollPart(look, spec->part)};
    canvas.Draw(part, corner.x, corner.y);
  }
  return {canvas.ToPicture(), -lo.x, -lo.y};
}

}  // namespace

StandingPicture PaintRagdollStanding(RagdollLook look) { return PaintStanding(look, 0); }

std::vector<eng::Color32> PaintRagdollIcon(RagdollLook look, int size) {
  size = std::max(size, 8);
  StandingPicture standing = PaintRagdollStanding(look);
  const Picture& figure = standing.picture;
  // The longer side fills 94% of the square. A 120 by 300 figure at size 100 becomes 38 by 94 and
  // is drawn at (31, 3).
  float scale = float(size) * 0.94f / float(std::max(figure.width, figure.height));
  int w = std::max(1, int(std::lround(figure.width * scale)));
  int h = std::max(1, int(std::lround(figure.height * scale)));
  Picture small = art::Resample(figure, w, h);
  art::Canvas icon(size, size);
  icon.Draw(small, (size - w) / 2, (size - h) / 2);
  return icon.ToPicture().pixels;
}

std::vector<eng::Color32> PaintRagdollBust(RagdollLook look, int size) {
  size = std::max(size, 8);
  // From the top of the head down to just below the chest: the part that tells the characters apart.
  // The legs below that are not painted at all.
  glm::ivec2 lo, hi;
  StandingBox(lo, hi);
  const int keepFrom = std::clamp(-lo.y - int(0.12f * kRagdollPixelsPerUnit), 0, hi.y - lo.y - 1);
  StandingPicture standing = PaintStanding(look, keepFrom);
  const Picture& figure = standing.picture;
  int bottom = std::clamp(standing.originY - int(0.12f * kRagdollPixelsPerUnit), 0, figure.height - 1);
  Picture bust;
  bust.width = figure.width;
  bust.height = figure.height - bottom;
  bust.pixels.assign(figure.pixels.begin() + ptrdiff_t(bottom) * figure.width, figure.pixels.end());
  float scale = float(size) * 0.94f / float(std::max(bust.width, bust.height));
  int w = std::max(1, int(std::lround(bust.width * scale)));
  int h = std::max(1, int(std::lround(bust.height * scale)));
  Picture small = art::Resample(bust, w, h);
  art::Canvas icon(size, size);
  icon.Draw(small, (size - w) / 2, (size - h) / 2);
  return icon.ToPicture().pixels;
}

}  // namespace content
