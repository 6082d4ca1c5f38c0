/*
 * Draws canvases into a headless frame and reads pixels back to check text, images, masks and the
 * canvas cache. UiDrawFixture owns the world and the renderer; tests place widgets, let Draw
 * advance the world and render it, then sample pixels on both sides of an expected edge.
 * CanvasCacheTest builds on it with two widget trees and compares cached frames with directly
 * drawn ones while counting redraws. Those counts depend on what was drawn before, so the order of
 * the draws matters. A last test, outside the fixtures, checks that fonts are closed at exit.
 */
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Render.h"
#include "engine/ui/Font.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

// A 400 x 200 headless frame, no camera (black), one pixel-for-unit canvas.
class UiDrawFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use the renderer
    // without checking it.
    renderer = Renderer::CreateHeadless(400, 200);
    ASSERT_NE(renderer, nullptr);
    canvasObj = world.CreateObject("Canvas");
    canvas = canvasObj->AddComponent<Canvas>();
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
  }
  template <class T>
  T* Widget(const char* name, Rect r, GameObject* parent = nullptr) {
    GameObject* go = CreateUIObject(world, name, parent ? parent : canvasObj);
    auto* rt = go->GetComponent<RectTransform>();
    // With both anchors and the pivot at the parent's lower-left corner, sizeDelta is the size
    // itself and anchoredPosition the offset from that corner. Nested rects are therefore
    // relative: (0, 0) inside a parent at (10, 10) lands on pixel (10, 10).
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = r.size();
    rt->anchoredPosition = r.min();
    return go->AddComponent<T>();
  }
  void Draw() {
    // Frame comes first so that changes made by the test reach the components before they are
    // drawn.
    world.Frame(0.02f);
    renderer->Render(world);
  }
  // The right and top edges are exclusive, and the rect must lie within the frame. A pixel counts
  // when its channels add up to more than 200 of 765, so faint glyph edges are left out while full
  // red, at 255, still counts.
  int CountLit(Rect r) {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
      for (int x = int(r.x); x < int(r.x + r.width); ++x) {
        Color32 c = renderer->ReadPixel(x, y);
        n += (c.r + c.g + c.b) > 200;
      }
    return n;
  }
  World world;
  std::unique_ptr<Renderer> renderer;
  GameObject* canvasObj = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(UiDrawFixture, CyrillicTextDrawsAndIsRenderedOnce) {
  Text* t = Widget<Text>("Label", Rect(0, 0, 400, 200));
  t->text = "Не выбрано Оружие";
  t->fontSize = 24;
  t->alignment = TextAnchor::MiddleCenter;
  Draw();
  int lit = CountLit(Rect(0, 0, 400, 200));
  EXPECT_GT(lit, 300);
  EXPECT_GT(t->renderedSize().x, 150.f);
  EXPECT_LT(t->renderedSize().x, 400.f);
  // Centred: ink on both sides of the middle, none in the far corners.
  EXPECT_GT(CountLit(Rect(100, 80, 100, 40)), 50);
  EXPECT_GT(CountLit(Rect(200, 80, 100, 40)), 50);
  EXPECT_EQ(CountLit(Rect(0, 0, 40, 40)), 0);
  Draw();
  t->color = Color(1, 0, 0, 1);  // a tint needs no new glyphs
  Draw();
  // Three draws so far, the last with a new tint, share one rendering of the glyphs; only the new
  // text below raises the count.
  EXPECT_EQ(t->renderCount(), 1);
  EXPECT_EQ(renderer->ReadPixel(5, 5), kBlack);
  t->text = "Ağıt çiçeği ş İ — ação — Größe Übermaß";
  Draw();
  EXPECT_EQ(t->renderCount(), 2);
  // The text is still red here, so only pixels with more than 200 in the red channel count.
  EXPECT_GT(CountLit(Rect(0, 0, 400, 200)), 300);
}

TEST_F(UiDrawFixture, TextWrapsAtTheRectWidthAndAlignsLow) {
  Text* t = Widget<Text>("Label", Rect(0, 0, 120, 200));
  t->text = "Выбрать карту и начать игру";
  t->fontSize = 20;
  t->alignment = TextAnchor::LowerLeft;
  Draw();
  EXPECT_LE(t->renderedSize().x, 120.f);
  EXPECT_GT(t->renderedSize().y, 40.f);  // more than one line
  EXPECT_GT(CountLit(Rect(0, 0, 120, 30)), 20);
  // Lower alignment makes the lines end at the bottom of the rect, so the top 50 rows stay empty.
  EXPECT_EQ(CountLit(Rect(0, 150, 400, 50)), 0);
  // Starts 5 pixels past the wrap width, leaving room for a glyph that slightly overhangs its
  // advance.
  EXPECT_EQ(CountLit(Rect(125, 0, 275, 200)), 0);
}

TEST_F(UiDrawFixture, MissingFontLogsAndDrawsNothing) {
  Text* t = Widget<Text>("Label", Rect(0, 0, 400, 200));
  t->text = "x";
  t->fontPath = "/nonexistent/font.ttf";
  LogCapture log;
  Draw();
  // The second draw shows that a failed font is reported once, not every frame.
  Draw();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(CountLit(Rect(0, 0, 400, 200)), 0);
}

TEST_F(UiDrawFixture, ImagesDrawColourFillAndHierarchyOrder) {
  Image* back = Widget<Image>("Back", Rect(0, 0, 200, 100));
  back->color = Color(0, 0, 1, 1);
  Image* bar = Widget<Image>("Bar", Rect(0, 0, 200, 100));
  bar->color = Color(0, 1, 0, 1);
  bar->type = ImageType::Filled;
  // A quarter of 200 is 50 pixels from the left: x = 10 is inside the fill, and at x = 60 the
  // image behind shows.
  bar->fillAmount = 0.25f;
  Image* faded = Widget<Image>("Faded", Rect(300, 0, 100, 100));
  faded->color = Color(1, 1, 1, 0.5f);
  Draw();
  EXPECT_EQ(renderer->ReadPixel(10, 50), kGreen);  // later sibling on top
  EXPECT_EQ(renderer->ReadPixel(60, 50), kBlue);
  Color32 half = renderer->ReadPixel(350, 50);
  EXPECT_NEAR(half.r, 128, 2);
  // The order goes from Back, Bar, Faded to Back, Faded, Bar and then Faded, Bar, Back, so Back
  // now covers the bar.
  bar->transform().SetAsLastSibling();
  back->transform().SetAsLastSibling();
  Draw();
  EXPECT_EQ(renderer->ReadPixel(10, 50), kBlue);
}

TEST_F(UiDrawFixture, SlicedImageKeepsItsBorderInCanvasUnits) {
  std::vector<Color32> px(144);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) px[size_t(y * 12 + x)] = (x < 4 || x >= 8 || y < 4 || y >= 8) ? kRed : kBlue;
  auto tex = Texture::FromPixels(12, 12, px);
  tex->filterMode = FilterMode::Point;
  Image* img = Widget<Image>("Frame", Rect(0, 0, 300, 100));
  img->sprite = Sprite::Create(tex, {0.5f, 0.5f}, 100.f, glm::vec4(4));
  img->type = ImageType::Sliced;
  // 4 texels * 5 = 20, which puts the slice edges at x = 20 and 280 and at y = 20 and 80. The
  // samples lie 2 pixels to either side, and point filtering keeps the colours unmixed.
  img->pixelsPerUnitMultiplier = 5;  // 20-unit border
  Draw();
  EXPECT_EQ(renderer->ReadPixel(18, 50), kRed);
  EXPECT_EQ(renderer->ReadPixel(22, 50), kBlue);
  EXPECT_EQ(renderer->ReadPixel(150, 78), kBlue);
  EXPECT_EQ(renderer->ReadPixel(150, 82), kRed);
  EXPECT_EQ(renderer->ReadPixel(282, 50), kRed);
  EXPECT_EQ(renderer->ReadPixel(278, 50), kBlue);
}

TEST_F(UiDrawFixture, DisabledButtonLooksGreyAndCanvasDrawsOverTheWorld) {
  GameObject* camObj = world.CreateObject("Camera");
  camObj->AddComponent<Camera>()->backgroundColor = Color(0, 0, 0.5f, 1);
  auto* sr = world.CreateObject("Block")->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(SolidTexture(100, 100, kRed), {0.5f, 0.5f}, 10.f);  // covers the middle
  // An image without a sprite draws as a plain rect in its own colour, white by default, which
  // makes the button's grey easy to tell.
  Image* img = Widget<Image>("Button", Rect(150, 50, 100, 100));
  auto* button = img->gameObject().AddComponent<Button>();
  Draw();
  EXPECT_EQ(renderer->ReadPixel(200, 100), kWhite);
  EXPECT_EQ(renderer->ReadPixel(120, 100), kRed);
  EXPECT_EQ(renderer->ReadPixel(5, 5), Color32(0, 0, 128, 255));
  button->interactable = false;
  Draw();
  Color32 grey = renderer->ReadPixel(200, 100);
  // Wide limits: the test asks for a visible dimming, not for one exact tint.
  EXPECT_LT(grey.g, 200);
  EXPECT_GT(grey.g, 40);
  EXPECT_NE(grey, kWhite);
}

TEST_F(UiDrawFixture, MaskClipsDrawing) {
  Image* view = Widget<Image>("Viewport", Rect(100, 50, 100, 100));
  // A fully transparent image still clips its children, as the mask goes by the rect and not by
  // what is drawn.
  view->color = Color(0, 0, 0, 0);
  view->gameObject().AddComponent<RectMask2D>();
  Image* item = Widget<Image>("Item", Rect(0, 0, 400, 200), &view->gameObject());
  // Cancels the viewport's offset, so the item would cover the whole frame; black outside x 100 to
  // 200 and y 50 to 150 can then only come from clipping.
  item->rectTransform()->anchoredPosition = {-100, -50};
  Draw();
  EXPECT_EQ(renderer->ReadPixel(150, 100), kWhite);
  EXPECT_EQ(renderer->ReadPixel(90, 100), kBlack);
  EXPECT_EQ(renderer->ReadPixel(210, 100), kBlack);
  EXPECT_EQ(renderer->ReadPixel(150, 160), kBlack);
}

// The canvas keeps its parts as pictures; what they show must be what drawing them directly shows.
class CanvasCacheTest : public UiDrawFixture {
 protected:
  void SetUp() override {
    // Must run first: Widget hangs new objects on the canvas made there.
    UiDrawFixture::SetUp();
    // A coloured world below, so blending shows.
    GameObject* camObj = world.CreateObject("Camera");
    camObj->AddComponent<Camera>()->backgroundColor = Color(0.2f, 0.6f, 0.3f, 1);
    // Panel and Glass are the direct children of the canvas, and each is one cached part along
    // with everything below it: Label and Icon belong to the first, View and Inside to the second.
    panel = Widget<Image>("Panel", Rect(10, 10, 180, 120));
    panel->color = Color(0, 0, 0, 0.35f);
    label = Widget<Text>("Label", Rect(0, 0, 180, 60), &panel->gameObject());
    label->text = "123";
    label->fontSize = 30;
    icon = Widget<Image>("Icon", Rect(120, 60, 40, 40), &panel->gameObject());
    icon->sprite = Sprite::Create(SolidTexture(8, 8, Color32(255, 200, 0, 255)));
    glass = Widget<Image>("Glass", Rect(220, 20, 150, 150));
    glass->color = Color(1, 0.5f, 0.2f, 0.6f);
    view = Widget<Image>("View", Rect(240, 40, 60, 60), &glass->gameObject());
    view->color = Color(0, 0, 1, 1);
    mask = view->gameObject().AddComponent<RectMask2D>();
    // Starts switched off so that a test can turn it on. Inside is 120 units wide in a 60-unit
    // View, so the mask then visibly cuts it.
    mask->SetEnabled(false);
    inside = Widget<Image>("Inside", Rect(0, 0, 120, 120), &view->gameObject());
    inside->color = Color(1, 1, 1, 0.8f);
  }
  std::vector<Color32> Snapshot() {
    std::vector<Color32> px;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 400; ++x) px.push_back(renderer->ReadPixel(x, y));
    return px;
  }
  // Draws once through the cache, then once directly; returns how many parts the first redrew
  // and expects the two frames to match (within rounding on blended pixels).
  int DrawAndCompare(const char* what) {
    int before = canvas->cacheRedraws();
    Draw();
    // Taken before the two renders below, because cacheRedraws is a running total and only the
    // first draw is to be counted.
    int redrawn = canvas->cacheRedraws() - before;
    std::vector<Color32> cached = Snapshot();
    canvas->cacheDrawing = false;
    // Renders without another Frame, so both snapshots show the same state of the world.
    renderer->Render(world);
    std::vector<Color32> direct = Snapshot();
    canvas->cacheDrawing = true;
    renderer->Render(world);  // back to a cached state for the next step
    int worst = 0;
    for (size_t i = 0; i < cached.size(); ++i)
      for (int d : {cached[i].r - direct[i].r, cached[i].g - direct[i].g, cached[i].b - direct[i].b})
        worst = std::max(worst, std::abs(d));
    EXPECT_LE(worst, 3) << what;  // blended pixels round once more through the picture
    return redrawn;
  }
  Image* panel = nullptr;
  Text* label = nullptr;
  Image* icon = nullptr;
  Image* glass = nullptr;
  Image* view = nullptr;
  RectMask2D* mask = nullptr;
  Image* inside = nullptr;
};

TEST_F(CanvasCacheTest, APartIsDrawnAgainOnlyWhenSomethingInItChanges) {
  EXPECT_EQ(DrawAndCompare("first frame"), 2);  // the two children of the canvas
  EXPECT_EQ(DrawAndCompare("nothing changed"), 0);
  // The changes add up and rely on their order: an object must be hidden before it can be shown,
  // and the pixel write goes to the sprite set just before it. The expected count is 1 for a
  // change within Panel or Glass, 0 when a part merely disappears, and 2 when the scale or the
  // screen size affects both.
  struct Change {
    const char* what;
    std::function<void()> apply;
    int parts;  // how many parts must be drawn again
  } changes[] = {
      {"text", [&] { label->text = "4567"; }, 1},
      {"colour", [&] { panel->color = Color(0.5f, 0, 0, 0.5f); }, 1},
      {"tint of a widget state", [&] { icon->SetStateTint(Color(0.5f, 0.5f, 0.5f, 1)); }, 1},
      {"sprite", [&] { icon->sprite = Sprite::Create(SolidTexture(8, 8, kBlue)); }, 1},
      {"pixels of the sprite", [&] { icon->sprite->texture()->SetPixel32(2, 2, kRed); }, 1},
      {"position", [&] { icon->rectTransform()->anchoredPosition += glm::vec2(7, -3); }, 1},
      {"size", [&] { glass->rectTransform()->sizeDelta = {120, 170}; }, 1},
      {"turn", [&] { view->transform().SetRotation(QuatFromZ(20)); }, 1},
      {"object hidden", [&] { icon->gameObject().SetActive(false); }, 1},
      {"object shown", [&] { icon->gameObject().SetActive(true); }, 1},
      {"element disabled", [&] { inside->SetEnabled(false); }, 1},
      {"element enabled", [&] { inside->SetEnabled(true); }, 1},
      {"mask switched on", [&] { mask->SetEnabled(true); }, 1},
      {"order of siblings", [&] { label->transform().SetAsLastSibling(); }, 1},
      {"new element", [&] { Widget<Image>("Dot", Rect(5, 5, 10, 10), &panel->gameObject())->color = kRed.ToColor(); }, 1},
      {"a whole part hidden", [&] { glass->gameObject().SetActive(false); }, 0},
      {"and shown again", [&] { glass->gameObject().SetActive(true); }, 1},
      {"canvas scale", [&] { canvas->scaleFactor = 0.8f; }, 2},
      {"screen size", [&] { renderer->Resize(360, 180); }, 2},
  };
  for (const Change& c : changes) {
    c.apply();
    // This has to stay the last entry: the frame is 360 x 180 from here on, too small for another
    // Snapshot.
    if (std::string(c.what) == "screen size") {
      // The snapshot reads 400 x 200: compare at the new size by hand.
      int before = canvas->cacheRedraws();
      Draw();
      EXPECT_EQ(canvas->cacheRedraws() - before, c.parts) << c.what;
      continue;
    }
    EXPECT_EQ(DrawAndCompare(c.what), c.parts) << c.what;
    // Besides proving that the picture is reused, this quiet frame keeps the changes from
    // following one another directly, which would make the canvas draw the part live instead of
    // redrawing its picture.
    EXPECT_EQ(DrawAndCompare(c.what), 0) << c.what << ", a frame later";
  }
}

TEST_F(CanvasCacheTest, APartThatChangesEveryFrameIsDrawnDirectlyUntilItRests) {
  Draw();
  int redraws = canvas->cacheRedraws();
  // Moves 1 and 2 each redraw the picture; moves 3 to 10 bypass it and leave the count alone.
  for (int i = 0; i < 10; ++i) {
    glass->rectTransform()->anchoredPosition += glm::vec2(1, 0);
    Draw();
  }
  // Two redraws, then at the third change in a row it is drawn directly; the other part stayed in
  // its picture all along.
  EXPECT_EQ(canvas->cacheRedraws() - redraws, 2);
  // Glass is the live part; Panel never moved.
  EXPECT_EQ(canvas->liveParts(), 1);
  Draw();  // at rest: kept as a picture again
  // The first frame without a change costs one more redraw, 2 + 1 = 3, to make the picture that
  // the next frames reuse.
  EXPECT_EQ(canvas->cacheRedraws() - redraws, 3);
  EXPECT_EQ(canvas->liveParts(), 0);
  Draw();
  EXPECT_EQ(canvas->cacheRedraws() - redraws, 3);
  EXPECT_EQ(DrawAndCompare("at rest"), 0);
}

// Opened fonts are closed when the program ends; a leak checker (the AddressSanitizer build)
// turns anything left open into a failing exit code.
TEST(FontCacheDeathTest, FontsOpenedDuringARunAreClosedAtExit) {
  // The statement runs in a child process, so std::exit ends only that one, and it runs the static
  // destructors that a plain return from the test would not reach. Code 3 tells a font that failed
  // to open from a leak report.
  EXPECT_EXIT(
      {
        bool opened = FontCache::Get(kDefaultFontPath, 20) != nullptr && FontCache::Get(kDefaultFontPath, 31) != nullptr;
        std::exit(opened ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace eng::test
