// Wounds painted into sprites: the private copy, the hole, rim and pixel blocks, which touches paint,
// the mapping from the world to the texture (mirrors included), bad input, and one upload a frame.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Render.h"
#include "engine/scene/World.h"
#include "game/health/DamageController.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using namespace game;

namespace {

// Every pixel its own colour, so a copied or kept pixel shows where it came from.
Color32 Pattern(int x, int y) { return Color32(uint8_t(x), uint8_t(y), 77, 255); }

std::shared_ptr<Texture> PatternTexture(int w, int h) {
  auto t = Texture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel32(x, y, Pattern(x, y));
  t->filterMode = FilterMode::Point;
  t->name = "pattern";
  return t;
}

// What a wound should leave, worked out pixel by pixel: a pixel inside the blocks of the impact
// square takes the fate of its block's lower-left pixel; every other pixel keeps its colour.
std::vector<Color32> ExpectedAfter(const std::vector<Color32>& before, int W, int H, int px, int py, int R, int B,
                                   int f, Color32 rim) {
  std::vector<Color32> out = before;
  auto at = [&](int x, int y) { return before[size_t(y) * size_t(W) + size_t(x)]; };
  int x0 = std::clamp(px - R - B, 0, W), x1 = std::clamp(px + R + B, 0, W);
  int y0 = std::clamp(py - R - B, 0, H), y1 = std::clamp(py + R + B, 0, H);
  if (x0 >= x1 || y0 >= y1) return out;
  int xEnd = x0 + (x1 - x0 + f - 1) / f * f, yEnd = y0 + (y1 - y0 + f - 1) / f * f;
  for (int y = y0; y < std::min(yEnd, H); ++y)
    for (int x = x0; x < std::min(xEnd, W); ++x) {
      int bx = x0 + (x - x0) / f * f, by = y0 + (y - y0) / f * f;
      float d = std::hypot(float(bx - px), float(by - py));
      Color32 c = at(bx, by);
      if (d <= float(R)) c.a = 0;
      else if (c.a != 0 && d <= float(R + B)) c = rim;
      out[size_t(y) * size_t(W) + size_t(x)] = c;
    }
  return out;
}

class DamageTest : public test::WorldFixture {
 protected:
  // A sprite of a w x h pattern at ppu pixels per unit, centred on the object's origin.
  DamageController* Target(int w = 200, int h = 200, float ppu = 100.f) {
    original = PatternTexture(w, h);
    target = world->CreateObject("Arm");
    sr = target->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(original, {0.5f, 0.5f}, ppu);
    return target->AddComponent<DamageController>();
  }
  // The world point at the centre of texture pixel (x, y) of the unmoved target.
  glm::vec2 PixelCentre(int x, int y) const {
    const Sprite& s = *sr->sprite;
    return {(float(x) + 0.5f - s.rect().width * 0.5f) / s.pixelsPerUnit(),
            (float(y) + 0.5f - s.rect().height * 0.5f) / s.pixelsPerUnit()};
  }
  // A touch by a body with this tag at a world point and relative speed, as the physics reports it.
  void Touch(DamageController* dc, const std::string& tag, glm::vec2 point, float speed) {
    GameObject* other = world->CreateObject("Other");
    other->tag = tag;
    Collision2D c;
    c.gameObject.Reset(other);
    c.contacts.push_back({point, {0, 1}});
    c.relativeVelocity = {0.6f * speed, -0.8f * speed};
    dc->OnCollisionBegin(c);
  }

  std::shared_ptr<Texture> original;
  GameObject* target = nullptr;
  SpriteRenderer* sr = nullptr;
};

constexpr Color32 kRim{255, 0, 0, 255};

}  // namespace

TEST_F(DamageTest, SetUpPaintsAPrivateCopyShownThroughACentredSprite) {
  original = PatternTexture(200, 100);
  target = world->CreateObject("Atlas part");
  sr = target->AddComponent<SpriteRenderer>();
  auto shared = Sprite::Create(original, Rect(20, 10, 120, 60), {0.f, 0.f}, 50.f);
  sr->sprite = shared;
  auto* dc = target->AddComponent<DamageController>();
  Step();
  ASSERT_TRUE(dc->texture);
  EXPECT_NE(dc->texture, original);
  EXPECT_EQ(dc->spriteRenderer.Get(), sr);
  EXPECT_EQ(sr->sprite->texture(), dc->texture);
  EXPECT_EQ(dc->texture->GetPixels32(), original->GetPixels32()) << "the whole texture, not only the sprite's area";
  EXPECT_EQ(sr->sprite->rect(), shared->rect());
  EXPECT_EQ(sr->sprite->pivot(), glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(sr->sprite->pixelsPerUnit(), 50.f);

  // Painting changes the copy only.
  std::vector<Color32> before = original->GetPixels32();
  Touch(dc, "Bullet", target->transform().TransformPoint({0, 0, 0}), 10);
  EXPECT_EQ(original->GetPixels32(), before);
  EXPECT_NE(dc->texture->GetPixels32(), before);
}

TEST_F(DamageTest, ReducedImpactIsHalfTheInitialRadiusRoundedTowardZero) {
  struct Case {
    int radius, reduced;
  } cases[] = {{5, 2}, {4, 2}, {9, 4}, {1, 0}, {0, 0}, {-3, -1}};
  for (const Case& c : cases) {
    auto* dc = Target(20, 20);
    dc->radiusOfImpact = c.radius;
    Step();
    EXPECT_EQ(dc->reducedAttackImpact, c.reduced) << c.radius;
  }
}

TEST_F(DamageTest, ABulletAtPixel100PaintsTheDefaultHoleRimAndBlocks) {
  auto* dc = Target();
  Step();
  std::vector<Color32> before = dc->texture->GetPixels32();
  log.Clear();
  Touch(dc, "Bullet", PixelCentre(100, 100), 25);
  EXPECT_EQ(dc->radiusOfImpact, 4);
  EXPECT_TRUE(dc->isBullet);
  EXPECT_FALSE(dc->isAtackItem);
  EXPECT_TRUE(log.Contains("Bullet", LogLevel::Info));
  EXPECT_FALSE(log.Contains("Weak Atack"));
  const Texture& t = *dc->texture;
  EXPECT_EQ(t.GetPixels32(), ExpectedAfter(before, 200, 200, 100, 100, 4, 2, 2, kRim));

  // The pattern as it reads: blocks at 94, 96, ..., 104 covering 94..105.
  EXPECT_EQ(t.GetPixel32(100, 100).a, 0);
  EXPECT_EQ(t.GetPixel32(101, 101).a, 0);
  EXPECT_EQ(t.GetPixel32(96, 100).a, 0) << "distance 4: in the hole";
  EXPECT_EQ(t.GetPixel32(96, 100).r, 96) << "a hole keeps its colour, only alpha goes";
  EXPECT_EQ(t.GetPixel32(104, 100).a, 0);
  EXPECT_EQ(t.GetPixel32(94, 100), kRim) << "distance 6: the rim";
  EXPECT_EQ(t.GetPixel32(95, 101), kRim) << "takes its block's decision";
  EXPECT_EQ(t.GetPixel32(104, 104), kRim) << "distance 5.66";
  EXPECT_EQ(t.GetPixel32(94, 94), Pattern(94, 94)) << "distance 8.49: its own colour";
  EXPECT_EQ(t.GetPixel32(95, 95), Pattern(94, 94)) << "coarsened to the block's lower-left colour";
  EXPECT_EQ(t.GetPixel32(105, 105), kRim) << "block (104, 104), distance 5.66";
  EXPECT_EQ(t.GetPixel32(95, 105), Pattern(94, 104)) << "block (94, 104), distance 7.2";
  EXPECT_EQ(t.GetPixel32(93, 100), Pattern(93, 100)) << "outside the square";
  EXPECT_EQ(t.GetPixel32(106, 100), Pattern(106, 100));
  EXPECT_EQ(t.GetPixel32(100, 106), Pattern(100, 106));
}

struct TouchCase {
  const char* tag;
  float speed;
  bool paints;
  int radius;  // the hole's radius when it paints
};

void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.tag << " at " << c.speed; }

class DamageTouch : public DamageTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(DamageTouch, TagAndSpeedDecideWhetherAndHowBigItPaints) {
  const TouchCase& c = GetParam();
  auto* dc = Target();
  Step();
  log.Clear();
  std::vector<Color32> before = dc->texture->GetPixels32();
  Touch(dc, c.tag, PixelCentre(100, 100), c.speed);
  EXPECT_EQ(dc->radiusOfImpact, c.radius);
  bool weak = std::string(c.tag) == "Player" || std::string(c.tag) == "ItemToAttack";
  EXPECT_EQ(dc->isAtackItem, weak);
  EXPECT_EQ(log.Contains("Weak Atack", LogLevel::Info), weak);
  if (!c.paints) {
    EXPECT_EQ(dc->texture->GetPixels32(), before);
    return;
  }
  EXPECT_EQ(dc->texture->GetPixels32(), ExpectedAfter(before, 200, 200, 100, 100, c.radius, 2, 2, kRim));
  // Pixel (104, 100) tells the sizes apart: in the hole of radius 4, outside the square of radius 2.
  EXPECT_EQ(dc->texture->GetPixel32(104, 100).a == 0, c.radius == 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamageTouch,
                         ::testing::Values(TouchCase{"Untagged", 1.f, false, 4}, TouchCase{"Untagged", 0.3f, false, 4},
                                           TouchCase{"Untagged", 1.01f, true, 4}, TouchCase{"Ground", 9.f, true, 4},
                                           TouchCase{"Bullet", 0.f, true, 4}, TouchCase{"ItemToAttack", 0.f, true, 2},
                                           TouchCase{"Player", 0.f, true, 2}, TouchCase{"Player", 30.f, true, 2}));

TEST_F(DamageTest, ASecondHitAtTheSamePointChangesNothingAndARimNeverCoversAHole) {
  auto* dc = Target();
  Step();
  Touch(dc, "Bullet", PixelCentre(100, 100), 5);
  std::vector<Color32> once = dc->texture->GetPixels32();
  Touch(dc, "Bullet", PixelCentre(100, 100), 5);
  EXPECT_EQ(dc->texture->GetPixels32(), once);

  // A hit six pixels to the right: its rim reaches back into the first hole and leaves it clear.
  Touch(dc, "Bullet", PixelCentre(106, 100), 5);
  EXPECT_EQ(dc->texture->GetPixels32(), ExpectedAfter(once, 200, 200, 106, 100, 4, 2, 2, kRim));
  EXPECT_EQ(dc->texture->GetPixel32(102, 100).a, 0) << "old hole, new rim's distance";
  EXPECT_EQ(dc->texture->GetPixel32(98, 96), kRim) << "the old rim stays red";
}

TEST_F(DamageTest, AHitNearTheEdgePaintsOnlyInsideTheTexture) {
  struct Case {
    int px, py;
  } cases[] = {{1, 1}, {0, 100}, {198, 198}, {199, 3}, {-3, 50}, {100, 203}};
  for (const Case& c : cases) {
    auto* dc = Target();
    Step();
    std::vector<Color32> before = dc->texture->GetPixels32();
    // A point up to a few pixels off the picture still paints the part of the square inside.
    glm::vec2 p = PixelCentre(c.px, c.py);
    Touch(dc, "Bullet", p, 5);
    EXPECT_EQ(dc->WorldToTexturePoint(p), glm::vec2(float(c.px), float(c.py)));
    std::vector<Color32> after = dc->texture->GetPixels32();
    EXPECT_EQ(after, ExpectedAfter(before, 200, 200, c.px, c.py, 4, 2, 2, kRim)) << c.px << "," << c.py;
    EXPECT_NE(after, before) << c.px << "," << c.py;
    target->Destroy();
    Step();
  }
}

TEST_F(DamageTest, BadInputPaintsNothingAndDoesNotCrash) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    glm::vec2 point;
    int radius;  // initial radiusOfImpact
    int pixelation;
    bool readable;
    bool sprite;
  } cases[] = {
      {"point far off the picture", {3.5f, 0}, 5, 2, true, true},
      {"point at a huge distance", {1e30f, -1e30f}, 5, 2, true, true},
      {"point not a number", {nan, 0}, 5, 2, true, true},
      {"point at infinity", {inf, inf}, 5, 2, true, true},
      {"radius zero", {0, 0}, 1, 2, true, true},
      {"negative radius", {0, 0}, -8, 2, true, true},
      {"unreadable texture", {0, 0}, 5, 2, false, true},
      {"no sprite", {0, 0}, 5, 2, true, false},
  };
  for (const Case& c : cases) {
    auto* dc = Target();
    dc->radiusOfImpact = c.radius;
    dc->pixelationFactor = c.pixelation;
    original->isReadable = c.readable;
    if (!c.sprite) sr->sprite.reset();
    log.Clear();
    Step();
    std::vector<Color32> before = dc->texture ? dc->texture->GetPixels32() : std::vector<Color32>{};
    for (const char* tag : {"Bullet", "Player", "Untagged"}) Touch(dc, tag, c.point, 50);
    dc->ApplyDamage(c.point, 1e9f);
    if (dc->texture) {
      EXPECT_EQ(dc->texture->GetPixels32(), before) << c.what;
    } else {
      EXPECT_TRUE(!c.sprite || sr->sprite->texture() == original) << c.what << ": the picture stays as it was";
    }
    if (!c.readable || !c.sprite) {
      EXPECT_FALSE(dc->texture) << c.what;
      EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.what << ": said once, at set-up";
    }
    original->isReadable = true;
    target->Destroy();
    Step();
  }
}

TEST_F(DamageTest, APixelationBelowOnePaintsPixelByPixel) {
  for (int f : {0, -4}) {
    auto* dc = Target();
    dc->pixelationFactor = f;
    Step();
    std::vector<Color32> before = dc->texture->GetPixels32();
    Touch(dc, "Bullet", PixelCentre(50, 60), 5);
    EXPECT_EQ(dc->texture->GetPixels32(), ExpectedAfter(before, 200, 200, 50, 60, 4, 2, 1, kRim)) << f;
    target->Destroy();
    Step();
  }
}

TEST_F(DamageTest, TheMappingUndoesPositionTurnScaleParentsAndTheSpritesArea) {
  struct Case {
    const char* what;
    glm::vec3 parentPos;
    glm::vec3 pos;  // local, under the parent
    float degrees;
    glm::vec3 scale;
    glm::vec2 worldPoint;
    glm::vec2 pixel;
  } cases[] = {
      // Points at pixel centres, so rounding cannot tip them into a neighbour.
      {"unmoved", {0, 0, 0}, {0, 0, 0}, 0, {1, 1, 1}, {0.005f, 0.005f}, {60, 30}},
      {"moved under a parent", {2, 1, 0}, {1, 0, 0}, 0, {1, 1, 1}, {3.305f, 1.105f}, {90, 40}},
      {"turned a quarter", {0, 0, 0}, {0, 0, 0}, 90, {1, 1, 1}, {-0.105f, 0.305f}, {90, 40}},
      {"stretched", {0, 0, 0}, {0, 0, 0}, 0, {2, 0.5f, 1}, {0.61f, 0.0525f}, {90, 40}},
      {"left of the area", {0, 0, 0}, {0, 0, 0}, 0, {1, 1, 1}, {-0.655f, -0.295f}, {-6, 0}},
  };
  for (const Case& c : cases) {
    GameObject* parent = world->CreateObject("Parent");
    parent->transform().SetPosition(c.parentPos);
    original = PatternTexture(200, 100);
    target = world->CreateObject("Part", parent);
    target->transform().SetLocalPosition(c.pos);
    target->transform().SetLocalEulerAngles({0, 0, c.degrees});
    target->transform().SetLocalScale(c.scale);
    sr = target->AddComponent<SpriteRenderer>();
    // An area of an atlas: 120 x 60 pixels from (0, 0), at 100 pixels a unit, pivot off-centre.
    sr->sprite = Sprite::Create(original, Rect(0, 0, 120, 60), {0.f, 0.f}, 100.f);
    auto* dc = target->AddComponent<DamageController>();
    Step();
    // Set-up re-centred the pivot: the object's origin is now the area's centre, pixel (60, 30).
    EXPECT_EQ(dc->WorldToTexturePoint(c.worldPoint), c.pixel) << c.what;
    parent->Destroy();
    Step();
  }
}

struct MirrorCase {
  bool flipX, flipY;
  glm::vec2 pixel;  // the texture pixel under world point (1.0, 0.5) as drawn
};

void PrintTo(const MirrorCase& c, std::ostream* os) { *os << "flipX " << c.flipX << " flipY " << c.flipY; }

class DamageMirror : public DamageTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(DamageMirror, TheWoundShowsUnderTheContactPointAsDrawn) {
  const MirrorCase& c = GetParam();
  auto renderer = Renderer::CreateHeadless(200, 200);
  GameObject* cam = world->CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 5.f;  // 20 screen pixels a unit
  cam->GetComponent<Camera>()->backgroundColor = Color::Black();
  // A 4 x 4 unit picture, 10 texture pixels a unit: a hole of radius 4 is 8 screen pixels wide.
  auto* dc = Target(40, 40, 10.f);
  sr->flipX = c.flipX;
  sr->flipY = c.flipY;
  Step();
  const glm::vec2 hit(1.0f, 0.5f);
  EXPECT_EQ(dc->WorldToTexturePoint(hit), c.pixel);
  Touch(dc, "Bullet", hit, 0);
  EXPECT_EQ(dc->texture->GetPixel32(int(c.pixel.x), int(c.pixel.y)).a, 0);
  renderer->Render(*world);
  // World (0, 0) is screen pixel (100, 100): the hit point shows the background through the hole,
  // the mirrored place shows the picture.
  EXPECT_EQ(renderer->ReadPixel(120, 110), Color32(0, 0, 0, 255));
  EXPECT_NE(renderer->ReadPixel(80, 110), Color32(0, 0, 0, 255));
  EXPECT_NE(renderer->ReadPixel(120, 90), Color32(0, 0, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamageMirror,
                         ::testing::Values(MirrorCase{false, false, {30, 25}}, MirrorCase{true, false, {10, 25}},
                                           MirrorCase{false, true, {30, 15}}, MirrorCase{true, true, {10, 15}}));

TEST_F(DamageTest, TwentyWoundsInOneFrameGoToTheScreenOnceAndShowInTheNextFrame) {
  auto renderer = Renderer::CreateHeadless(200, 200);
  GameObject* cam = world->CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 5.f;
  cam->GetComponent<Camera>()->backgroundColor = Color::Black();
  auto* dc = Target(40, 40, 10.f);
  Step();
  renderer->Render(*world);
  const uint64_t uploads = dc->texture->uploadCount();
  ASSERT_EQ(uploads, 1u);
  for (int i = 0; i < 20; ++i) Touch(dc, "Bullet", {-1.5f + 0.15f * float(i), 0.2f * float(i % 5) - 0.4f}, 0);
  EXPECT_EQ(dc->texture->uploadCount(), uploads) << "nothing goes to the screen before the draw";
  Step();
  renderer->Render(*world);
  EXPECT_EQ(dc->texture->uploadCount(), uploads + 1);
  EXPECT_EQ(renderer->stats().textureUploads, 1);
  EXPECT_EQ(renderer->ReadPixel(70, 92), Color32(0, 0, 0, 255)) << "the first wound is in this frame";
  renderer->Render(*world);
  EXPECT_EQ(dc->texture->uploadCount(), uploads + 1);
}
