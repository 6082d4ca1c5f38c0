#include <cstdlib>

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
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = r.size();
    rt->anchoredPosition = r.min();
    return go->AddComponent<T>();
  }
  void Draw() {
    world.Frame(0.02f);
    renderer->Render(world);
  }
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
  EXPECT_EQ(t->renderCount(), 1);
  EXPECT_EQ(renderer->ReadPixel(5, 5), kBlack);
  t->text = "Ağıt çiçeği ş İ — ação — Größe Übermaß";
  Draw();
  EXPECT_EQ(t->renderCount(), 2);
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
  EXPECT_EQ(CountLit(Rect(0, 150, 400, 50)), 0);
  EXPECT_EQ(CountLit(Rect(125, 0, 275, 200)), 0);
}

TEST_F(UiDrawFixture, MissingFontLogsAndDrawsNothing) {
  Text* t = Widget<Text>("Label", Rect(0, 0, 400, 200));
  t->text = "x";
  t->fontPath = "/nonexistent/font.ttf";
  LogCapture log;
  Draw();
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
  bar->fillAmount = 0.25f;
  Image* faded = Widget<Image>("Faded", Rect(300, 0, 100, 100));
  faded->color = Color(1, 1, 1, 0.5f);
  Draw();
  EXPECT_EQ(renderer->ReadPixel(10, 50), kGreen);  // later sibling on top
  EXPECT_EQ(renderer->ReadPixel(60, 50), kBlue);
  Color32 half = renderer->ReadPixel(350, 50);
  EXPECT_NEAR(half.r, 128, 2);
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
  Image* img = Widget<Image>("Button", Rect(150, 50, 100, 100));
  auto* button = img->gameObject().AddComponent<Button>();
  Draw();
  EXPECT_EQ(renderer->ReadPixel(200, 100), kWhite);
  EXPECT_EQ(renderer->ReadPixel(120, 100), kRed);
  EXPECT_EQ(renderer->ReadPixel(5, 5), Color32(0, 0, 128, 255));
  button->interactable = false;
  Draw();
  Color32 grey = renderer->ReadPixel(200, 100);
  EXPECT_LT(grey.g, 200);
  EXPECT_GT(grey.g, 40);
  EXPECT_NE(grey, kWhite);
}

TEST_F(UiDrawFixture, MaskClipsDrawing) {
  Image* view = Widget<Image>("Viewport", Rect(100, 50, 100, 100));
  view->color = Color(0, 0, 0, 0);
  view->gameObject().AddComponent<RectMask2D>();
  Image* item = Widget<Image>("Item", Rect(0, 0, 400, 200), &view->gameObject());
  item->rectTransform()->anchoredPosition = {-100, -50};
  Draw();
  EXPECT_EQ(renderer->ReadPixel(150, 100), kWhite);
  EXPECT_EQ(renderer->ReadPixel(90, 100), kBlack);
  EXPECT_EQ(renderer->ReadPixel(210, 100), kBlack);
  EXPECT_EQ(renderer->ReadPixel(150, 160), kBlack);
}

// Opened fonts are closed when the program ends; a leak checker (the AddressSanitizer build)
// turns anything left open into a failing exit code.
TEST(FontCacheDeathTest, FontsOpenedDuringARunAreClosedAtExit) {
  EXPECT_EXIT(
      {
        bool opened = FontCache::Get(kDefaultFontPath, 20) != nullptr && FontCache::Get(kDefaultFontPath, 31) != nullptr;
        std::exit(opened ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace eng::test
