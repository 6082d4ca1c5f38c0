#include <filesystem>
#include <cmath>
#include <fstream>

#include "engine/core/Log.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

TEST_F(RenderFixture, SpriteShowsAtItsWorldPlaceInItsTint) {
  SpriteRenderer* sr = Block({2, 1}, {2, 2}, kWhite);
  sr->color = Color(0, 1, 0, 1);
  Draw();
  // Centre at pixel (140, 120); 2 units = 40 pixels wide.
  EXPECT_EQ(At(140, 120), kGreen);
  // The block covers columns 120 to 159 and rows 100 to 139. These two probes lie two pixels
  // inside opposite corners, and the black ones at least three pixels outside an edge, so both a
  // shift and a wrong size would show.
  EXPECT_EQ(At(122, 102), kGreen);
  EXPECT_EQ(At(157, 137), kGreen);
  EXPECT_EQ(At(117, 120), kBlack);
  EXPECT_EQ(At(163, 120), kBlack);
  EXPECT_EQ(At(140, 143), kBlack);
  EXPECT_EQ(At(100, 100), kBlack);
}

// Opaque pictures at full alpha are copied without blending; everything else must still blend.
TEST_F(RenderFixture, OpaquePicturesCoverWhatIsBelowAndAllOthersStillBlend) {
  struct Case {
    const char* name;
    float tintAlpha;
    bool holeInTexture;  // one clear texel at the lower left
    float turn;          // degrees
    float scale;         // stretched far past the frame when large
    bool flip;
    // Expected at the frame's middle. Red at half alpha over blue gives 255 * 0.5 = 127.5 in both
    // channels, hence 128 and 127; the comparison allows 2 for rounding.
    Color32 centre;
  } cases[] = {
      {"opaque", 1.f, false, 0, 1, false, kRed},
      {"opaque, half alpha", 0.5f, false, 0, 1, false, Color32(128, 0, 127, 255)},
      {"clear texel", 1.f, true, 0, 1, false, kRed},
      {"opaque, turned", 1.f, false, 45, 1, false, kRed},
      {"opaque, stretched past the frame", 1.f, false, 0, 12, false, kRed},
      {"opaque, mirrored", 1.f, false, 0, 1, true, kRed},
      {"opaque, stretched and mirrored, half alpha", 0.5f, false, 0, 12, true, Color32(128, 0, 127, 255)},
  };
  cam->backgroundColor = Color(0, 0, 1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteRenderer* back = Block({0, 0}, {8, 8}, kBlue);  // the same blue, as a sprite below
    back->sortingOrder = -1;
    SpriteRenderer* sr = Block({0, 0}, {2, 2}, kRed);  // 8 x 8 texels over 40 x 40 pixels
    // Block makes a new texture for each call, so the hole does not carry over to later cases. The
    // texel spans 5 x 5 pixels from (80, 80), which puts the probe at (81, 81) inside it.
    if (c.holeInTexture) sr->sprite->texture()->SetPixel32(0, 0, Color32(0, 0, 0, 0));
    sr->color = Color(1, 1, 1, c.tintAlpha);
    sr->flipX = c.flip;
    sr->transform().SetRotation(QuatFromZ(c.turn));
    sr->transform().SetLocalScale({c.scale, c.scale, 1});
    Draw();
    Color32 mid = At(100, 100);
    EXPECT_NEAR(mid.r, c.centre.r, 2);
    EXPECT_NEAR(mid.b, c.centre.b, 2);
    if (c.holeInTexture) {
      EXPECT_EQ(At(81, 81), kBlue);  // the clear texel shows what is below
    }
    // Turned 45 degrees, the 40-pixel square becomes a diamond reaching 28.3 pixels from the
    // centre along each axis. Pixel (82, 82) is 18 + 18 = 36 away by that measure: outside the
    // diamond but inside its bounding box, where a plain copy of the box would overwrite the blue.
    if (c.turn != 0) {
      EXPECT_EQ(At(82, 82), kBlue);  // the corners a turn leaves are not cleared
    }
    // Only the unscaled, unturned block is sure to end at column 80. At scale 12 it is 480 pixels
    // wide and covers the whole 200-pixel frame, this probe included.
    if (c.scale == 1 && c.turn == 0) {
      EXPECT_EQ(At(70, 100), kBlue);
    }
    // Both sprites must go before the next case: a stretched red block left behind would cover the
    // places where later cases expect blue.
    sr->gameObject().Destroy();
    back->gameObject().Destroy();
  }
  // A picture that loses its opacity after it was drawn blends from its next upload on.
  SpriteRenderer* sr = Block({0, 0}, {2, 2}, kRed);
  Draw();
  EXPECT_EQ(At(81, 81), kRed);
  sr->sprite->texture()->SetPixel32(0, 0, Color32(0, 0, 0, 0));
  Draw();
  EXPECT_EQ(At(81, 81), kBlue);
}

// Two separate ways to hide a sprite: switching off the component, and deactivating the object
// that holds it. Each has its own block, the second centred at pixel 160.
TEST_F(RenderFixture, DisabledOrInactiveSpriteIsHidden) {
  SpriteRenderer* a = Block({0, 0}, {1, 1}, kRed);
  SpriteRenderer* b = Block({3, 0}, {1, 1}, kRed);
  a->SetEnabled(false);
  b->gameObject().SetActive(false);
  Draw();
  EXPECT_EQ(At(100, 100), kBlack);
  EXPECT_EQ(At(160, 100), kBlack);
}

TEST_F(RenderFixture, RotatedSpriteTurnsWithItsTransform) {
  SpriteRenderer* sr = Block({0, 0}, {4, 1}, kRed);
  Draw();
  // The bar is 80 x 20 pixels. A point 35 pixels from the centre is inside its half length of 40
  // but outside its half width of 10, so the two probes swap colours after a quarter turn.
  EXPECT_EQ(At(135, 100), kRed);
  EXPECT_EQ(At(100, 135), kBlack);
  sr->transform().SetRotation(QuatFromZ(90));
  Draw();
  EXPECT_EQ(At(135, 100), kBlack);
  EXPECT_EQ(At(100, 135), kRed);
}

TEST_F(RenderFixture, ParentScaleAndPositionApply) {
  GameObject* parent = world.CreateObject("Parent");
  parent->transform().SetPosition({-2, 0, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  SpriteRenderer* sr = Block({0, 0}, {1, 1}, kRed);
  // With false the block keeps its local values instead of its place in the world, so its local
  // scale of 1 is doubled by the parent. Its centre is then -2 + 2 * 1 = 0 and it spans columns 80
  // to 119, which is what the probes at 81 and 77 test.
  sr->transform().SetParent(&parent->transform(), false);
  sr->transform().SetLocalPosition({1, 0, 0});
  Draw();
  // World centre (0, 0), 2 units wide.
  EXPECT_EQ(At(100, 100), kRed);
  EXPECT_EQ(At(81, 100), kRed);
  EXPECT_EQ(At(77, 100), kBlack);
}

// Left half red, right half blue: which side is red tells whether the picture is mirrored.
struct MirrorCase {
  const char* name;
  bool flipX;
  float turnY;
  float scaleX;
  // True when an odd number of flipX, half turn about y and negative x scale apply; two of them
  // cancel out.
  bool mirrored;
};

class MirrorTest : public RenderFixture, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirrorTest, LeftHalfShowsOnTheExpectedSide) {
  const MirrorCase& mc = GetParam();
  auto tex = Texture::FromPixels(2, 1, {kRed, kBlue});
  tex->filterMode = FilterMode::Point;
  GameObject* go = world.CreateObject("Two colours");
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(tex, {0.5f, 0.5f}, 1.f);  // 2 x 1 units
  sr->flipX = mc.flipX;
  go->transform().SetEulerAngles({0, mc.turnY, 0});
  go->transform().SetLocalScale({mc.scaleX, 1, 1});
  Draw();
  // The picture spans columns 80 to 119 with the colours meeting at 100, so there is one probe
  // well inside each half.
  Color32 left = At(85, 100), right = At(115, 100);
  EXPECT_EQ(left, mc.mirrored ? kBlue : kRed) << mc.name;
  EXPECT_EQ(right, mc.mirrored ? kRed : kBlue) << mc.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MirrorTest,
                         ::testing::Values(MirrorCase{"plain", false, 0, 1, false},
                                           MirrorCase{"flipX", true, 0, 1, true},
                                           MirrorCase{"turned 180 about y", false, 180, 1, true},
                                           MirrorCase{"turned -180 about y", false, -180, 1, true},
                                           MirrorCase{"negative x scale", false, 0, -1, true},
                                           MirrorCase{"flipX and negative scale cancel", true, 0, -1, false},
                                           MirrorCase{"turn and flipX cancel", true, 180, 1, false}));

TEST_F(RenderFixture, MirroredSpritesTurnTheRightWay) {
  auto tex = Texture::FromPixels(2, 1, {kRed, kBlue});
  tex->filterMode = FilterMode::Point;
  GameObject* go = world.CreateObject("Two colours");
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(tex, {0.5f, 0.5f}, 1.f);
  go->transform().SetRotation(QuatFromZ(90));
  Draw();
  EXPECT_EQ(At(100, 85), kRed);  // the left end turned down
  EXPECT_EQ(At(100, 115), kBlue);
  // The flip acts along the sprite's own x axis, before the turn. On screen the quarter turn has
  // made that axis vertical, so the colours swap between bottom and top.
  sr->flipX = true;
  Draw();
  EXPECT_EQ(At(100, 85), kBlue);
  EXPECT_EQ(At(100, 115), kRed);
  sr->flipX = false;
  // Mirrored by its own y turn inside a parent turned a quarter: the same as flipX.
  GameObject* parent = world.CreateObject("Turned parent");
  parent->transform().SetRotation(QuatFromZ(90));
  go->transform().SetParent(&parent->transform(), false);
  // This replaces the object's earlier quarter turn; that turn now comes from the parent. The red
  // end at local (-1, 0) goes to (1, 0) by the half turn about y, then to (0, 1) by the parent, so
  // red shows at the top.
  go->transform().SetLocalRotation(QuatFromEuler({0, 180, 0}));
  Draw();
  EXPECT_EQ(At(100, 85), kBlue);
  EXPECT_EQ(At(100, 115), kRed);
}

// A picture shown far smaller than its texels and turned (a zoomed-out view of a tumbling part): its
// quarters still show in the right places, mirrored and tinted as asked, and a repaint shows at once.
struct SmallTurnedCase {
  const char* name;
  float degrees;
  bool flipX;
  Color tint;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name for the
// parameter instead of its raw bytes.
void PrintTo(const SmallTurnedCase& c, std::ostream* os) { *os << c.name; }

class SmallTurnedSprite : public RenderFixture, public ::testing::WithParamInterface<SmallTurnedCase> {};

TEST_P(SmallTurnedSprite, QuartersLandWhereTheTurnPutsThem) {
  const SmallTurnedCase& c = GetParam();
  // 200 x 200 texels over 2 x 2 units: 40 x 40 screen pixels, five texels to a pixel.
  const Color32 quarter[4] = {kRed, kGreen, kBlue, kWhite};  // lower left, lower right, upper left, upper right
  auto tex = Texture::Create(200, 200);
  // The row half adds 2 and the column half adds 1 to the index: texel (20, 150) gives 2, the blue
  // upper left.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) tex->SetPixel32(x, y, quarter[(y >= 100) * 2 + (x >= 100)]);
  tex->filterMode = FilterMode::Point;
  GameObject* go = world.CreateObject("Quarters");
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(tex, {0.5f, 0.5f}, 100.f);
  sr->flipX = c.flipX;
  sr->color = c.tint;
  go->transform().SetRotation(QuatFromZ(c.degrees));
  Draw();
  // Takes a point in the unflipped picture's units and follows it to the screen: mirror, turn, 20
  // pixels per unit, offset by 100. The mirror must come first because the flip is along the
  // sprite's own axis. For example (0.5, -0.5) turned 30 degrees becomes (0.683, -0.183), which is
  // pixel (114, 96).
  auto expect = [&](Color32 want, glm::vec2 local, const char* what) {
    if (c.flipX) local.x = -local.x;
    float a = glm::radians(c.degrees);
    glm::vec2 w(local.x * std::cos(a) - local.y * std::sin(a), local.x * std::sin(a) + local.y * std::cos(a));
    // Tinted, then blended over the black background by the tint's alpha.
    Color32 tinted = Color32::From(Color::Lerp(Color::Black(), want.ToColor() * Color(c.tint.r, c.tint.g, c.tint.b), c.tint.a));
    Color32 got = At(100 + int(std::lround(w.x * 20.f)), 100 + int(std::lround(w.y * 20.f)));
    EXPECT_NEAR(got.r, tinted.r, 2) << c.name << " " << what;
    EXPECT_NEAR(got.g, tinted.g, 2) << c.name << " " << what;
    EXPECT_NEAR(got.b, tinted.b, 2) << c.name << " " << what;
  };
  expect(kRed, {-0.5f, -0.5f}, "lower left");
  expect(kGreen, {0.5f, -0.5f}, "lower right");
  expect(kBlue, {-0.5f, 0.5f}, "upper left");
  expect(kWhite, {0.5f, 0.5f}, "upper right");
  // The picture's corners reach 1.41 units from its centre, so a point 1.6 units out is background
  // at whatever angle it is turned. Black stays black under the tint and the blend.
  expect(kBlack, {1.6f, 0.f}, "outside");
  // Repainted, it shows the new picture in the next frame.
  tex->Fill(kGreen);
  Draw();
  // This quarter was red before the repaint, so green here can only come from the new texels, not
  // from a turned or shrunken copy kept from the earlier frame.
  expect(kGreen, {-0.5f, -0.5f}, "repainted");
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallTurnedSprite,
                         ::testing::Values(SmallTurnedCase{"turned 30", 30.f, false, Color::White()},
                                           SmallTurnedCase{"turned 120 and mirrored", 120.f, true, Color::White()},
                                           SmallTurnedCase{"turned -75 and tinted", -75.f, false, Color(1.f, 0.5f, 0.5f, 1.f)},
                                           SmallTurnedCase{"turned 200, half see-through", 200.f, false, Color(1, 1, 1, 0.5f)}));

TEST_F(RenderFixture, FlipYTurnsUpsideDown) {
  auto tex = Texture::FromPixels(1, 2, {kRed, kBlue});  // bottom red, top blue
  tex->filterMode = FilterMode::Point;
  auto* sr = world.CreateObject("Tall")->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(tex, {0.5f, 0.5f}, 1.f);
  Draw();
  EXPECT_EQ(At(100, 85), kRed);
  EXPECT_EQ(At(100, 115), kBlue);
  sr->flipY = true;
  Draw();
  EXPECT_EQ(At(100, 85), kBlue);
  EXPECT_EQ(At(100, 115), kRed);
}

TEST_F(RenderFixture, WorldBoundsFollowFlipsAboutAnOffCentrePivot) {
  struct Case {
    bool flipX, flipY;
    Rect box;  // world units; the 2 x 1 block's pivot is its lower-left corner, at the origin
  } cases[] = {{false, false, Rect(0, 0, 2, 1)}, {true, false, Rect(-2, 0, 2, 1)}, {false, true, Rect(0, -1, 2, 1)},
               {true, true, Rect(-2, -1, 2, 1)}};
  SpriteRenderer* sr = Block({0, 0}, {2, 1}, kRed);
  // Block centres its pivot, which would leave the box unchanged by a flip. With the pivot at the
  // lower-left corner a flip reflects the block to the other side of the origin: x from 0..2
  // becomes -2..0.
  sr->sprite = Sprite::Create(sr->sprite->texture(), {0.f, 0.f}, 4.f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
    sr->flipX = c.flipX;
    sr->flipY = c.flipY;
    Draw();
    EXPECT_EQ(sr->worldBounds(), c.box);
    // The box is where the pixels are: 20 pixels per unit, world (0, 0) at pixel (100, 100).
    glm::vec2 mid = c.box.center() * 20.f + glm::vec2(100.f);
    // For flipX alone the box's centre is (-1, 0.5), which is pixel (80, 110).
    EXPECT_EQ(At(int(mid.x), int(mid.y)), kRed);
  }
}

// 12 x 12 texture, 4-pixel borders: corners red, edges green, centre blue; 4 pixels per unit, so a
// border is 1 unit = 20 screen pixels whatever the drawn size.
std::shared_ptr<Sprite> NineSliceSprite() {
  std::vector<Color32> px(144);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      // True in the outer four columns and the outer four rows. Both together mark a corner, just
      // one an edge strip, neither the centre.
      bool ex = x < 4 || x >= 8, ey = y < 4 || y >= 8;
      px[size_t(y * 12 + x)] = ex && ey ? kRed : (ex || ey) ? kGreen : kBlue;
    }
  auto tex = Texture::FromPixels(12, 12, px);
  tex->filterMode = FilterMode::Point;
  return Sprite::Create(tex, {0.5f, 0.5f}, 4.f, glm::vec4(4.f));
}

TEST_F(RenderFixture, SlicedKeepsCornersUnstretched) {
  auto* sr = world.CreateObject("Panel")->AddComponent<SpriteRenderer>();
  sr->sprite = NineSliceSprite();
  sr->drawMode = SpriteDrawMode::Sliced;
  sr->size = {8, 4};  // 160 x 80 pixels: from (20, 60) to (180, 140)
  Draw();
  // Lower-left corner: 20 x 20 red, then the edges.
  EXPECT_EQ(At(21, 61), kRed);
  EXPECT_EQ(At(38, 78), kRed);
  // Just past the corner's end at column 40. Had the whole picture been stretched, its border
  // would take a third of the 160-pixel width, about 53 pixels, and this probe would still be red.
  EXPECT_EQ(At(42, 70), kGreen);
  EXPECT_EQ(At(30, 82), kGreen);
  // Upper-right corner the same size.
  EXPECT_EQ(At(178, 138), kRed);
  EXPECT_EQ(At(162, 122), kRed);
  EXPECT_EQ(At(158, 130), kGreen);
  // The centre stretches.
  EXPECT_EQ(At(100, 100), kBlue);
  // The centre field runs from (40, 80) to (160, 120), so this probe near its lower-left corner
  // shows that it fills all the room the borders leave.
  EXPECT_EQ(At(45, 85), kBlue);
  EXPECT_EQ(At(18, 100), kBlack);
}

TEST_F(RenderFixture, SimpleModeIgnoresSizeAndSlicedShrinksBordersThatDoNotFit) {
  auto* sr = world.CreateObject("Panel")->AddComponent<SpriteRenderer>();
  sr->sprite = NineSliceSprite();  // natural size 3 x 3 units
  sr->size = {8, 8};
  Draw();
  EXPECT_EQ(At(100, 100), kBlue);
  EXPECT_EQ(At(45, 100), kBlack);  // Simple: 60 pixels wide, not 160
  sr->drawMode = SpriteDrawMode::Sliced;
  sr->size = {1, 1};  // borders 1 + 1 in a 1-unit box: halved
  Draw();
  // The box covers pixels 90 to 109 both ways. Each border is cut from 20 to 10 pixels, so the
  // four corners meet in the middle and both probes are red, with no green or blue left between
  // them.
  EXPECT_EQ(At(92, 92), kRed);
  EXPECT_EQ(At(108, 108), kRed);
  EXPECT_EQ(At(100, 80), kBlack);
}

TEST_F(RenderFixture, TiledRepeatsAtNaturalSizeAndZeroSizeDrawsNothing) {
  auto tex = Texture::FromPixels(2, 1, {kRed, kBlue});
  tex->filterMode = FilterMode::Point;
  auto* sr = world.CreateObject("Floor")->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(tex, {0.5f, 0.5f}, 4.f);  // 0.5 x 0.25 units, 10 x 5 pixels
  sr->drawMode = SpriteDrawMode::Tiled;
  sr->size = {2, 1};  // 40 x 20 pixels from (80, 90)
  Draw();
  EXPECT_EQ(At(82, 95), kRed);
  EXPECT_EQ(At(87, 95), kBlue);
  EXPECT_EQ(At(92, 95), kRed);
  // Column 117 is 37 pixels from the left edge, 7 into the fourth tile and so in its blue half;
  // row 108 is in the fourth row of tiles. This checks repetition in both directions.
  EXPECT_EQ(At(117, 108), kBlue);
  EXPECT_EQ(At(122, 95), kBlack);
  // A height of zero must draw nothing, not fall back to the sprite's natural size.
  sr->size = {2, 0};
  Draw();
  EXPECT_EQ(At(82, 95), kBlack);
}

TEST_F(RenderFixture, TextureWritesShowNextFrameWithOneUpload) {
  auto tex = SolidTexture(8, 8, kRed);
  auto* sr = world.CreateObject("Canvas of paint")->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(tex, {0.5f, 0.5f}, 4.f);  // 2 x 2 units, 40 pixels
  Draw();
  EXPECT_EQ(tex->uploadCount(), 1u);
  EXPECT_EQ(At(100, 100), kRed);

  // Writes all 64 texels five times, 320 writes in all, to show that the cost is one upload for
  // the frame and not one for each write.
  for (int i = 0; i < 5; ++i)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, Color(0, 0, 1, 1));
  tex->Apply();
  EXPECT_EQ(tex->uploadCount(), 1u);  // nothing goes to the screen before the draw
  Draw();
  EXPECT_EQ(tex->uploadCount(), 2u);
  // This counter covers the last frame alone, while uploadCount adds up over the texture's life;
  // that is why the unchanged frame below gives 0 here but still 2 there.
  EXPECT_EQ(renderer->stats().textureUploads, 1);
  EXPECT_EQ(At(100, 100), kBlue);

  Draw();  // unchanged: no upload
  EXPECT_EQ(tex->uploadCount(), 2u);
  EXPECT_EQ(renderer->stats().textureUploads, 0);
}

TEST_F(RenderFixture, SharedTextureUploadsOnceForManySprites) {
  auto tex = SolidTexture(4, 4, kRed);
  for (int i = 0; i < 10; ++i) {
    auto* sr = world.CreateObject("Shared")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(tex, {0.5f, 0.5f}, 4.f);
    // Centres run from -4.5 to 3.6, so each one-unit sprite stays within the view's -5 to 5 and
    // all ten are expected in spritesDrawn.
    sr->transform().SetPosition({float(i - 5) * 0.9f, 0, 0});
  }
  Draw();
  tex->SetPixel(0, 0, Color(0, 1, 0, 1));
  Draw();
  EXPECT_EQ(tex->uploadCount(), 2u);
  EXPECT_EQ(renderer->stats().textureUploads, 1);
  EXPECT_EQ(renderer->stats().spritesDrawn, 10);
}

struct SortCase {
  const char* name;
  int orderA, orderB;
  float zA, zB;
  bool aOnTop;
};

class SortTest : public RenderFixture, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortTest, OrderThenDepthThenCreation) {
  const SortCase& sc = GetParam();
  SpriteRenderer* a = Block({0, 0}, {2, 2}, kRed, sc.zA);  // created first
  SpriteRenderer* b = Block({0.5f, 0}, {2, 2}, kBlue, sc.zB);
  a->sortingOrder = sc.orderA;
  b->sortingOrder = sc.orderB;
  Draw();
  // The blocks cover columns 80 to 119 and 90 to 129, so column 105 belongs to both and shows
  // whichever was drawn last. Higher sortingOrder wins, then smaller z, then later creation: in
  // "order beats depth" a is nearer at z -5, yet b's order of 1 puts it on top.
  EXPECT_EQ(At(105, 100), sc.aOnTop ? kRed : kBlue) << sc.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SortTest,
                         ::testing::Values(SortCase{"later created on top", 0, 0, 0, 0, false},
                                           SortCase{"higher order wins", 1, 0, 0, 0, true},
                                           SortCase{"order beats depth", 0, 1, -5, 5, false},
                                           SortCase{"smaller z on top", 0, 0, -1, 0, true},
                                           SortCase{"larger z behind", 0, 0, 2, 1, false},
                                           SortCase{"negative orders", -3, -4, 0, 0, true}));

TEST_F(RenderFixture, CameraPositionAndSizeMoveTheView) {
  Block({3, 0}, {1, 1}, kRed);
  camObj->transform().SetPosition({3, 0, -10});
  Draw();
  EXPECT_EQ(At(100, 100), kRed);
  cam->orthographicSize = 10;  // 10 pixels per unit: the block is 10 pixels wide
  Draw();
  EXPECT_EQ(At(104, 100), kRed);
  // The block now covers columns 95 to 104. At the earlier 20 pixels per unit it would have
  // reached 109 and still been red here.
  EXPECT_EQ(At(107, 100), kBlack);
  cam->backgroundColor = Color(0, 0, 1, 1);
  Draw();
  EXPECT_EQ(At(10, 10), kBlue);
}

TEST_F(RenderFixture, CameraConversionsRoundTrip) {
  Screen::SetSize(world, {320, 180});
  camObj->transform().SetPosition({3, -2, -10});
  camObj->transform().SetRotation(QuatFromZ(30));
  cam->orthographicSize = 4;
  for (glm::vec2 sp : {glm::vec2(0, 0), glm::vec2(320, 180), glm::vec2(17.5f, 150), glm::vec2(160, 90)}) {
    // The screen point's z is the distance in front of the camera: 0 gives the camera's own plane
    // at z -10, as the centre check below confirms, and 10 gives world z 0.
    glm::vec3 w = cam->ScreenToWorldPoint({sp, 0});
    glm::vec3 back = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, sp.x, 1e-3f);
    EXPECT_NEAR(back.y, sp.y, 1e-3f);
  }
  glm::vec3 centre = cam->ScreenToWorldPoint({160, 90, 0});
  EXPECT_NEAR(centre.x, 3, 1e-5f);
  EXPECT_NEAR(centre.y, -2, 1e-5f);
  EXPECT_NEAR(centre.z, -10, 1e-5f);
  // Unturned: the top edge is orthographicSize above, the right edge aspect times that.
  camObj->transform().SetRotation(QuatFromZ(0));
  glm::vec3 topRight = cam->ScreenToWorldPoint({320, 180, 10});
  EXPECT_NEAR(topRight.x, 3 + 4 * 320.f / 180.f, 1e-4f);
  EXPECT_NEAR(topRight.y, 2, 1e-4f);
  EXPECT_NEAR(topRight.z, 0, 1e-5f);
  // Four units above the camera is the top edge, row 180, and world z 5 is 15 in front of a camera
  // at z -10.
  glm::vec3 s = cam->WorldToScreenPoint({3, -2 + 4, 5});
  EXPECT_NEAR(s.y, 180, 1e-3f);
  EXPECT_NEAR(s.z, 15, 1e-5f);
}

TEST_F(RenderFixture, MainCameraPrefersTagAndSkipsInactive) {
  // A world of its own, because the fixture's already holds a tagged camera and could not show the
  // empty and untagged cases.
  World w;
  EXPECT_EQ(Camera::main(w), nullptr);
  Camera* plain = w.CreateObject("Cam A")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(w), plain);
  GameObject* tagged = w.CreateObject("Cam B");
  tagged->tag = "MainCamera";
  Camera* main = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(w), main);
  // With the tagged camera inactive the search falls back to the untagged one instead of returning
  // null.
  tagged->SetActive(false);
  EXPECT_EQ(Camera::main(w), plain);
}

TEST_F(RenderFixture, ScreenshotIsAPngOfTheFrame) {
  Block({0, 0}, {2, 2}, kRed);
  Draw();
  auto path = std::filesystem::temp_directory_path() / "render_test_shot.png";
  ASSERT_TRUE(renderer->SaveScreenshot(path.string()));
  auto tex = Texture::Load(path.string());
  ASSERT_EQ(tex->width(), 200);
  // Red in the middle and black near the corner show that the file holds the drawn frame, not
  // merely an image of the right size.
  EXPECT_EQ(tex->GetPixel32(100, 100), kRed);
  EXPECT_EQ(tex->GetPixel32(5, 5), kBlack);
  std::filesystem::remove(path);
}

TEST_F(RenderFixture, ScreenshotToAnImpossiblePathFailsWithAnError) {
  Draw();
  // Created after the draw, so only messages from the failed save are counted.
  LogCapture log;
  EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-folder/x/shot.png"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(RenderFixture, ResizeChangesOutputAndReuploads) {
  auto* sr = Block({0, 0}, {2, 2}, kRed);
  Draw();
  renderer->Resize(100, 50);
  Draw();
  EXPECT_EQ(renderer->OutputSize(), glm::ivec2(100, 50));
  EXPECT_EQ(Screen::Size(world), glm::vec2(100, 50));
  // The middle of the new frame. The view is still 10 units high, now over 50 pixels, so the block
  // shrinks to 10 x 10 pixels around this point.
  EXPECT_EQ(At(50, 25), kRed);
  // The texels did not change between the draws; the second upload comes from the resize.
  EXPECT_EQ(sr->sprite->texture()->uploadCount(), 2u);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {

// A camera shown in the lower three quarters of the screen (a banner over the top quarter): the
// world is drawn only there, centred on that part, at its height; outside it the screen is the
// camera's outside colour; screen and world points convert through the same part.
TEST_F(RenderFixture, ACameraRectKeepsTheWorldToItsPartOfTheScreen) {
  cam->rect = Rect(0.f, 0.f, 1.f, 0.75f);
  cam->backgroundColor = Color(0.f, 0.f, 1.f, 1.f);
  cam->outsideColor = Color(0.f, 1.f, 0.f, 1.f);
  Block({0.f, 0.f}, {40.f, 40.f}, kRed);  // far larger than the view
  Draw();
  EXPECT_EQ(cam->pixelRect(), Rect(0.f, 0.f, 200.f, 150.f));
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 15.f) << "150 pixels for 10 units";
  EXPECT_FLOAT_EQ(cam->aspect(), 200.f / 150.f);
  EXPECT_EQ(At(100, 10), kRed) << "inside the rect";
  EXPECT_EQ(At(100, 149), kRed);
  EXPECT_EQ(At(100, 151), kGreen) << "above it: the outside colour, no world";
  EXPECT_EQ(At(5, 195), kGreen);
  // World (0, 0) is the rect's middle; the visible box ends at the rect's top.
  glm::vec3 s = cam->WorldToScreenPoint({0.f, 0.f, 0.f});
  EXPECT_NEAR(s.x, 100.f, 1e-4f);
  EXPECT_NEAR(s.y, 75.f, 1e-4f);
  glm::vec3 w = cam->ScreenToWorldPoint({130.f, 120.f, 0.f});
  EXPECT_NEAR(w.x, 2.f, 1e-4f);
  EXPECT_NEAR(w.y, 3.f, 1e-4f);
  EXPECT_NEAR(cam->VisibleWorldBox().w, 5.f, 1e-4f);
  EXPECT_TRUE(cam->ShowsScreenPoint({100.f, 140.f}));
  EXPECT_FALSE(cam->ShowsScreenPoint({100.f, 160.f}));

  // A small sprite just above the rect's edge is not drawn there.
  Block({0.f, 5.5f}, {1.f, 1.f}, kWhite);
  Draw();
  EXPECT_EQ(At(100, 157), kGreen);
}

struct BadRect {
  Rect rect;
  Rect pixels;
};
class CameraBadRect : public RenderFixture, public ::testing::WithParamInterface<BadRect> {};

// A rect off the screen or inside out still leaves a pixel to draw in; one that is not a number
// leaves the whole screen.
TEST_P(CameraBadRect, StillGivesAPlaceToDrawIn) {
  cam->rect = GetParam().rect;
  Draw();
  EXPECT_EQ(cam->pixelRect(), GetParam().pixels);
  EXPECT_GT(cam->PixelsPerUnit(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraBadRect,
                         ::testing::Values(BadRect{Rect(0.f, 0.f, 1.f, 1.f), Rect(0.f, 0.f, 200.f, 200.f)},
                                           BadRect{Rect(0.f, 0.f, 2.f, 3.f), Rect(0.f, 0.f, 200.f, 200.f)},
                                           BadRect{Rect(0.5f, 0.5f, -1.f, -1.f), Rect(100.f, 100.f, 1.f, 1.f)},
                                           BadRect{Rect(std::nanf(""), 0.f, 1.f, 1.f), Rect(0.f, 0.f, 200.f, 200.f)},
                                           BadRect{Rect(0.f, 0.f, 1.f, 0.f), Rect(0.f, 0.f, 200.f, 1.f)}));

}  // namespace eng::test
