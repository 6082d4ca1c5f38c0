// Renders a small scene of every kind of drawing to a PNG (for looking at) and checks key pixels.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/Render.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

// Measures each texel's centre from the middle of the square: inside r - 2 it takes the fill, from
// there to r the rim, and the corners beyond r stay as Texture::Create made them. For size 32, r
// is 16 and the rim starts at 14.
std::shared_ptr<Texture> Disc(int size, Color32 fill, Color32 rim) {
  auto t = Texture::Create(size, size);
  float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      if (d < r - 2) t->SetPixel32(x, y, fill);
      else if (d < r) t->SetPixel32(x, y, rim);
    }
  return t;
}

// Starts full of the fill colour and repaints the outer texels, so the frame is exactly border
// texels wide. A sliced sprite made from it needs a nine-slice border at least that wide, or part
// of the frame falls in the stretched middle.
std::shared_ptr<Texture> Panel(int size, int border, Color32 fill, Color32 edge) {
  auto t = Texture::Create(size, size, fill);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (x < border || y < border || x >= size - border || y >= size - border) t->SetPixel32(x, y, edge);
  t->filterMode = FilterMode::Point;
  return t;
}

// Two courses of eight rows, with upright joints at x 0 in the lower and x 16 in the upper, half a
// brick apart. Joints are painted on the low side of a brick only, so repeated tiles meet in a
// joint one texel wide.
std::shared_ptr<Texture> Bricks() {
  auto t = Texture::Create(32, 16, Color32(150, 90, 60));
  for (int x = 0; x < 32; ++x) t->SetPixel32(x, 0, Color32(90, 60, 40)), t->SetPixel32(x, 8, Color32(90, 60, 40));
  for (int y = 0; y < 8; ++y) t->SetPixel32(0, y, Color32(90, 60, 40)), t->SetPixel32(16, y + 8, Color32(90, 60, 40));
  t->filterMode = FilterMode::Point;
  return t;
}

// Position and angle are local to the parent, the angle in degrees about z. The renderer is
// returned so that callers can go on to set its draw mode, size or scale.
SpriteRenderer* Put(World& w, const char* name, std::shared_ptr<Sprite> s, glm::vec3 pos, float angle = 0, GameObject* parent = nullptr) {
  GameObject* go = w.CreateObject(name, parent);
  go->transform().SetLocalPosition(pos);
  go->transform().SetLocalRotation(QuatFromZ(angle));
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = std::move(s);
  return sr;
}

// Along an axis where both anchors are equal, size is the element's own extent; where they differ
// it is added to the span between them, so a negative size insets the element.
GameObject* UI(World& w, const char* name, GameObject* parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 size, glm::vec2 pos) {
  GameObject* go = CreateUIObject(w, name, parent);
  auto* rt = go->GetComponent<RectTransform>();
  rt->anchorMin = aMin;
  rt->anchorMax = aMax;
  rt->sizeDelta = size;
  rt->anchoredPosition = pos;
  return go;
}

TEST(DemoScene, RendersWorldAndInterfaceToPng) {
  World world;
  auto renderer = Renderer::CreateHeadless(640, 360);
  ASSERT_NE(renderer, nullptr);
  GameObject* camObj = world.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0, 1, -10});
  auto* cam = camObj->AddComponent<Camera>();
  // Half the view's height: 8 units over 360 pixels is 45 pixels per unit, and with the camera at
  // y 1 the view runs from y -3 to 5.
  cam->orthographicSize = 4;
  cam->backgroundColor = Color(0.55f, 0.75f, 0.95f, 1);

  auto ground = Put(world, "Ground", Sprite::Create(Bricks(), {0.5f, 1.f}, 16.f), {0, -1.5f, 0});
  ground->drawMode = SpriteDrawMode::Tiled;
  ground->size = {16, 2};
  // A figure of plain shapes: body, head, two arms; a mirrored copy on the right.
  auto body = Sprite::Create(Panel(16, 2, Color32(230, 180, 60), Color32(120, 80, 20)), {0.5f, 0.5f}, 16.f);
  auto head = Sprite::Create(Disc(32, Color32(250, 220, 180), Color32(80, 60, 40)), {0.5f, 0.5f}, 40.f);
  auto limb = Sprite::Create(Panel(8, 1, Color32(60, 120, 200), Color32(20, 40, 90)), {0.5f, 1.f}, 16.f);
  for (int side = 0; side < 2; ++side) {
    GameObject* root = world.CreateObject(side ? "Figure mirrored" : "Figure");
    root->transform().SetPosition({side ? 2.5f : -2.5f, 0.2f, 0});
    // A half turn about y mirrors the figure and negates its children's depth too: the front arm
    // at z -0.2 ends at 0.2 in the world.
    if (side) root->transform().SetEulerAngles({0, 180, 0});
    auto* b = Put(world, "Body", body, {0, 0, 0}, 0, root);
    b->transform().SetLocalScale({0.8f, 1.4f, 1});
    Put(world, "Head", head, {0, 1.2f, -0.1f}, 0, root);
    Put(world, "Arm front", limb, {0.3f, 0.5f, -0.2f}, 40, root)->transform().SetLocalScale({0.5f, 2, 1});
    Put(world, "Arm back", limb, {-0.3f, 0.5f, 0.2f}, -20, root)->transform().SetLocalScale({0.5f, 2, 1});
  }
  // The sprite's border of 3 texels matches the painted edge, so slicing keeps the frame a quarter
  // unit wide (3 texels at 12 per unit) while the middle stretches.
  auto crate = Put(world, "Crate", Sprite::Create(Panel(12, 3, Color32(170, 120, 70), Color32(90, 60, 30)), {0.5f, 0.5f}, 12.f, glm::vec4(3)), {0, -0.4f, 0}, 15);
  crate->drawMode = SpriteDrawMode::Sliced;
  crate->size = {2.4f, 1.6f};
  crate->sortingOrder = 1;

  GameObject* canvasObj = world.CreateObject("Canvas");
  auto* canvas = canvasObj->AddComponent<Canvas>();
  // Twice the frame's 640 x 360 both ways, so a canvas unit is half a pixel; the pixel checks at
  // the end halve canvas positions for this.
  canvas->referenceResolution = {1280, 720};
  GameObject* bar = UI(world, "Top bar", canvasObj, {0, 1}, {1, 1}, {0, 90}, {0, -45});
  bar->AddComponent<Image>()->color = Color(0, 0, 0, 0.55f);
  GameObject* label = UI(world, "Label", bar, {0, 0}, {1, 1}, {-40, 0}, {0, 0});
  auto* text = label->AddComponent<Text>();
  text->text = "Не выбрано Оружие";
  text->fontSize = 40;
  text->alignment = TextAnchor::MiddleLeft;
  text->raycastTarget = false;

  auto panelSprite = Sprite::Create(Panel(12, 4, Color32(255, 255, 255), Color32(40, 40, 40)), {0.5f, 0.5f}, 100.f, glm::vec4(4));
  GameObject* btn = UI(world, "Button", canvasObj, {1, 0}, {1, 0}, {220, 80}, {-130, 60});
  auto* btnImage = btn->AddComponent<Image>();
  btnImage->sprite = panelSprite;
  btnImage->type = ImageType::Sliced;
  btnImage->pixelsPerUnitMultiplier = 2;
  btnImage->color = Color(0.3f, 0.8f, 0.4f, 1);
  btn->AddComponent<Button>();
  GameObject* btnLabel = UI(world, "Text", btn, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* bt = btnLabel->AddComponent<Text>();
  bt->text = "Играть";
  bt->fontSize = 34;
  bt->alignment = TextAnchor::MiddleCenter;

  GameObject* off = UI(world, "Disabled", canvasObj, {1, 0}, {1, 0}, {220, 80}, {-130, 160});
  auto* offImage = off->AddComponent<Image>();
  offImage->sprite = panelSprite;
  offImage->type = ImageType::Sliced;
  offImage->pixelsPerUnitMultiplier = 2;
  off->AddComponent<Button>()->interactable = false;

  GameObject* sliderObj = UI(world, "Slider", canvasObj, {0, 0}, {0, 0}, {400, 30}, {240, 60});
  sliderObj->AddComponent<Image>()->color = Color(0.15f, 0.15f, 0.2f, 1);
  // Insets the fill by 4 units on each side, which leaves it 392 of the slider's 400 units.
  GameObject* area = UI(world, "Fill Area", sliderObj, {0, 0}, {1, 1}, {-8, -8}, {0, 0});
  GameObject* fill = UI(world, "Fill", area, {0, 0}, {0, 1}, {0, 0}, {0, 0});
  fill->AddComponent<Image>()->color = Color(1, 0.6f, 0.1f, 1);
  auto* slider = sliderObj->AddComponent<Slider>();
  slider->SetValue(0.6f);

  GameObject* view = UI(world, "Scroll View", canvasObj, {0, 0}, {0, 0}, {180, 300}, {110, 330});
  view->AddComponent<Image>()->color = Color(1, 1, 1, 0.25f);
  view->AddComponent<RectMask2D>();
  GameObject* content = UI(world, "Content", view, {0, 1}, {1, 1}, {0, 900}, {0, 0});
  content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  for (int i = 0; i < 9; ++i) {
    GameObject* item = UI(world, "Item", content, {0, 1}, {1, 1}, {-20, 90}, {0, -55.f - 100.f * i + 50});
    item->AddComponent<Image>()->color = Color(0.2f + 0.08f * i, 0.3f, 0.9f - 0.08f * i, 1);
  }
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content->GetComponent<RectTransform>();
  scroll->horizontal = false;
  scroll->SetNormalizedPosition({0, 0.8f});

  world.Frame(0.02f);
  renderer->Render(world);
  auto path = std::filesystem::temp_directory_path() / "render_demo.png";
  ASSERT_TRUE(renderer->SaveScreenshot(path.string()));

  // Sky at the top middle, under the translucent bar; the button's green centre; the fill's orange.
  Color32 sky = renderer->ReadPixel(320, 200);
  // Rows count from the bottom, so row 200 lies below the bar (rows 315 to 359) and above the
  // crate.
  EXPECT_GT(sky.b, sky.r);
  Color32 button = renderer->ReadPixel(640 - 65, 30);
  EXPECT_GT(button.g, 150);
  EXPECT_LT(button.r, 120);
  // Halfway along the fill area: (40 + 4 + 196) / 2 is column 120, short of the fill's end, which
  // at value 0.6 is near column 139.
  Color32 bar60 = renderer->ReadPixel(int((240 - 200 + 4 + 0.5f * 392) * 0.5f), 30);
  EXPECT_GT(bar60.r, 200);
  // Canvas x 430, column 215, is past the fill but still on the slider, which ends at 440; its
  // dark background has a red of 0.15, about 38.
  Color32 beyond = renderer->ReadPixel(int((240 + 190) * 0.5f), 30);
  EXPECT_LT(beyond.r, 60);
  EXPECT_GT(renderer->stats().spritesDrawn, 8);
}

}  // namespace
}  // namespace eng::test
