#include "content/scenes/GameScene.h"

#include "content/art/RagdollArt.h"
#include "content/art/PictureTexture.h"
#include "content/art/UiArt.h"
#include "content/blades/BladeTemplates.h"
#include "content/blocks/BlockTemplates.h"
#include "content/cars/CarTemplates.h"
#include "content/catalogue/CatalogueTable.h"
#include "content/effects/EffectScene.h"
#include "content/effects/EffectTemplates.h"
#include "content/guns/GunTemplates.h"
#include "content/explosives/ExplosiveTemplates.h"
#include "content/art/LookRows.h"
#include "content/locale/GameTexts.h"
#include "content/joins/JoinHud.h"
#include "content/maps/MapBuilder.h"
#include "content/maps/MapTable.h"
#include "content/ragdolls/RagdollHurt.h"
#include "content/ragdolls/RagdollTemplates.h"
#include "content/scenes/CataloguePage.h"
#include "content/scenes/ControlPanels.h"
#include "content/scenes/GameHudLayout.h"
#include "content/scenes/GameMenuButton.h"
#include "content/scenes/OfferPopup.h"
#include "content/scenes/SandboxButtons.h"
#include "content/scenes/TimeControls.h"
#include "content/scenes/TutorialPlacement.h"
#include "content/ui/MenuWidgets.h"
#include "content/ui/UiTemplates.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsService.h"
#include "game/ads/InterstitialPacer.h"
#include "game/ads/ShowInter.h"
#include "game/locolize/GameLanguage.h"
#include "game/menu/SelectionPanelInteraction.h"
#include "game/camera/CameraController.h"
#include "game/catalogue/BlockHolder.h"
#include "game/crystals/CrystalCounter.h"
#include "game/wheel/FortuneWheel.h"
#include "game/crystals/CrystalTextController.h"
#include "game/shop/CreateItem.h"
#include "game/tutorial/TutoController.h"
#include "game/world/GravityScaler.h"
#include "game/joins/JoinTool.h"
#include "game/world/MapLoader.h"

namespace content {

namespace {

// The map's view: where the camera starts, how far it pans and zooms.
void AimCamera(eng::World& world, eng::GameObject* cam, const MapSpec& map) {
  cam->transform().SetPosition({map.cameraStart, -10.f});
  auto* camera = cam->GetComponent<eng::Camera>();
  camera->orthographicSize = map.cameraSize;
  camera->backgroundColor = eng::Color(map.skyHorizon.r, map.skyHorizon.g, map.skyHorizon.b);
  auto* controller = cam->GetComponent<game::CameraController>();
  controller->SetCameraBounds({map.cameraBounds.x, map.cameraBounds.y, map.cameraBounds.z, map.cameraBounds.w});
  controller->minZoom = map.minZoom;
  controller->maxZoom = map.maxZoom;
  controller->moveSpeed = PanFactorFor(float(eng::Screen::Height(world)), map.cameraSize);
  controller->groundLevel = RestingGround(map);
  // Beside the banner, a bar in the banner's own colours rather than sky cut off.
  camera->outsideColor = eng::Color(0.05f, 0.06f, 0.1f);
}

eng::GameObject* BuildCamera(eng::World& world) {
  eng::GameObject* cam = world.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<eng::Camera>();
  cam->AddComponent<game::CameraController>();
  return cam;
}

// The chosen map, loaded by the scene's map loader at once (the camera is set to fit it before
// the first frame); the world's gravity starts as ordinary gravity. Gives the map's index.
int LoadChosenMap(eng::World& world) {
  eng::GameObject* go = world.CreateObject("MapLoader");
  auto* loader = go->AddComponent<game::MapLoader>();
  if (!world.resources().HasTemplate(MapTemplatePath(0))) RegisterMapTemplates(world);  // a scene built without RegisterTemplates
  for (int i = 0; i < MapCount(); ++i) loader->maps.push_back(world.resources().LoadTemplate(MapTemplatePath(i)));
  loader->LoadMap();
  go->AddComponent<game::GravityScaler>();
  return loader->mapIndex;
}

constexpr glm::vec2 kCrystalsOffset{-24.f, -24.f};

eng::RectTransform* BuildCrystalLabel(eng::World& world, eng::GameObject* canvas) {
  eng::GameObject* panel = eng::CreateUIObject(world, "Crystals", canvas);
  eng::RectTransform* placed = &Place(panel, {1, 1}, {1, 1}, {1, 1}, {300, 84}, kCrystalsOffset);
  auto* bg = panel->AddComponent<eng::Image>();
  bg->color = eng::Color(0.f, 0.f, 0.f, 0.35f);
  bg->raycastTarget = false;
  eng::GameObject* icon = eng::CreateUIObject(world, "Icon", panel);
  Place(icon, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {64, 64}, {12, 0});
  auto* iconImage = icon->AddComponent<eng::Image>();
  iconImage->sprite = UiSprite(world, kCrystalSpritePath);
  iconImage->raycastTarget = false;
  eng::GameObject* label = eng::CreateUIObject(world, "Count", panel);
  Place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-96, 0}, {40, 0});
  auto* text = label->AddComponent<eng::Text>();
  text->fontSize = 44;
  text->alignment = eng::TextAnchor::MiddleRight;
  text->raycastTarget = false;
  label->AddComponent<game::CrystalTextController>();
  return placed;
}

eng::Slider* BuildZoomSlider(eng::World& world, eng::GameObject* canvas, const MapSpec& map) {
  eng::GameObject* root = eng::CreateUIObject(world, "Zoom Slider", canvas);
  Place(root, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {360, 40}, {-24, 60});
  auto* bg = root->AddComponent<eng::Image>();
  bg->color = eng::Color(0.1f, 0.1f, 0.12f, 0.6f);
  eng::GameObject* area = eng::CreateUIObject(world, "Fill Area", root);
  Place(area, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-16, -16}, {0, 0});
  eng::GameObject* fill = eng::CreateUIObject(world, "Fill", area);
  Place(fill, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  fill->AddComponent<eng::Image>()->color = eng::Color(0.35f, 0.8f, 1.f, 0.9f);
  auto* slider = root->AddComponent<eng::Slider>();
  slider->SetRange(map.minZoom, map.maxZoom);
  slider->SetValueWithoutNotify(map.cameraSize);
  return slider;
}

// The first card of the row that the player can use now: the gesture shows how to drag from it.
eng::RectTransform* FirstUsableCard(eng::RectTransform* firstCard) {
  if (!firstCard || !firstCard->transform().parent()) return firstCard;
  for (eng::Transform* t : firstCard->transform().parent()->children())
    if (auto* button = t->gameObject().GetComponent<game::CreateItem>(); button && !button->_isLock)
      return t->gameObject().GetComponent<eng::RectTransform>();
  return firstCard;
}

void BuildTutorial(eng::World& world, eng::GameObject* canvas, eng::RectTransform* firstCard) {
  eng::GameObject* tutorial = eng::CreateUIObject(world, "Tutorial", canvas);
  tutorial->transform().SetAsLastSibling();
  tutorial->GetComponent<eng::RectTransform>()->StretchToParent();
  eng::GameObject* target = eng::CreateUIObject(world, "Target", tutorial);
  Place(target, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0});
  eng::GameObject* hand = eng::CreateUIObject(world, "Hand", tutorial);
  // The picture's fingertip is the point the hand is placed by, so it touches what it shows.
  Place(hand, {0, 0}, {0, 0}, {float(kTutorialHandTipX) / kTutorialHandSize, float(kTutorialHandTipY) / kTutorialHandSize},
        {120, 120}, {0, 0});
  auto* image = hand->AddComponent<eng::Image>();
  auto finger = ToSprite(PaintTutorialFinger(), "tutorial finger");
  auto open = ToSprite(PaintTutorialOpenHand(), "tutorial open hand");
  image->sprite = finger;
  image->raycastTarget = false;
  auto* tuto = tutorial->AddComponent<game::TutoController>();
  tuto->_hand = hand;
  tuto->_arrowImg = image;
  tuto->_arrowFinger = finger;
  tuto->_arrowHand = open;
  tuto->_pointToMoveTo = target;
  auto* placement = tutorial->AddComponent<TutorialPlacement>();
  placement->tutorial = tuto;
  placement->card = FirstUsableCard(firstCard);
  placement->target = target;
  // Laid out once now: a move made before an element's first layout would be laid over.
  if (auto* c = canvas->GetComponent<eng::Canvas>()) c->UpdateLayoutTree();
  if (placement->card) hand->transform().SetPosition(glm::vec3(placement->RestPoint(), 0.f));
  // The scene starts the hand shortly after it opens; the controller waits to be told.
  tuto->Invoke("StartAnim", 0.5f);
}

}  // namespace

float RestingGround(const MapSpec& map) {
  // The rows' start views put this height a quarter of the way up the screen, where the catalogue ends.
  return map.restingGround.value_or(map.cameraStart.y - map.cameraSize * 0.5f);
}

float PanFactorFor(float screenHeight, float orthographicSize) {
  constexpr float kFramesPerSecond = 60.f;
  // A pixel of finger movement is 2 * size / height world units; one frame lasts 1/60 s.
  return screenHeight > 0.f ? 2.f * orthographicSize / screenHeight * kFramesPerSecond : 0.f;
}

void EnsureServices(eng::World& world) {
  // First: every localised label asks the language holder for its language.
  if (!game::GameLanguage::Instance) {
    RegisterTexts(world.dataFolder());
    world.CreateObject("GameLanguage")->AddComponent<game::GameLanguage>();
  }
  if (!game::BlockHolder::Instance) {
    eng::GameObject* go = world.CreateObject("BlocksController");
    go->AddComponent<game::BlockHolder>(InitialBlocks());
  }
  if (!game::CrystalCounter::Instance) {
    world.CreateObject("Crystals")->AddComponent<game::CrystalCounter>();
    // The run's first scene: a wheel spin the last run paid for and did not live to grant is
    // granted now that the wallet and the catalogue are there.
    game::FortuneWheel::GrantPendingPrize(world);
  }
  if (!game::AdsService::instance) {
    eng::GameObject* ads = world.CreateObject("ADS");
    ads->AddComponent<game::AdsService>();
    // The interstitial on the way back from a map: on the service's object, which outlives the
    // scene that asks for it.
    ads->AddComponent<game::ShowInter>();
    ads->AddComponent<game::InterstitialPacer>();
  }
}

void RegisterTemplates(eng::World& world) {
  RegisterTexts(world.dataFolder());
  UseRagdollLooksFor(world.dataFolder());
  SetUpBloodLayer(world);
  RegisterRagdollTemplates(world);
  RegisterBlockTemplates(world);
  RegisterBladeTemplates(world);
  RegisterCarTemplates(world);
  RegisterGunTemplates(world);
  RegisterExplosiveTemplates(world);
  RegisterUiTemplates(world);
  RegisterEffectTemplates(world);
  RegisterMapTemplates(world);
}

void BuildGameScene(eng::World& world) {
  EnsureServices(world);
  // The camera first: the ground and the sky follow it, and they must move after it in a frame.
  eng::GameObject* cam = BuildCamera(world);
  const int mapIndex = LoadChosenMap(world);
  const MapSpec& map = MapAt(mapIndex);
  AimCamera(world, cam, map);

  eng::GameObject* canvasGo = eng::CreateUIObject(world, "Canvas", nullptr);
  auto* canvas = canvasGo->AddComponent<eng::Canvas>();
  canvas->referenceResolution = {1920.f, 888.f};
  canvas->matchWidthOrHeight = 0.5f;
  game::JoinTool* joinTool = BuildJoinTool(world, *canvasGo);
  eng::RectTransform* crystals = BuildCrystalLabel(world, canvasGo);
  // Before the panels and the way back: their shades cover the sandbox's buttons too.
  SandboxParts sandbox = BuildSandbox(world, *canvasGo, crystals, mapIndex);
  eng::Slider* zoom = BuildZoomSlider(world, canvasGo, map);
  auto* controller = cam->GetComponent<game::CameraController>();
  controller->zoomSlider = zoom;
  eng::RectTransform* first = BuildCataloguePage(world, canvasGo);
  ControlPanels panels = BuildControlPanels(world, *canvasGo);
  BuildTutorial(world, canvasGo, first);
  game::SelectionPanelInteraction* back = BuildBackToMenu(world, *canvasGo);
  // Effects and sound: the flash overlay, the effects registry and the sound manager.
  BuildEffectsAndSound(world);
  eng::RectTransform* joinButtons = BuildJoinButtons(world, *canvasGo, *joinTool);
  if (auto* ads = game::AdsService::instance.Get()) ads->ShowBanner(game::BannerPosition::TopCenter);

  auto* layout = canvasGo->AddComponent<GameHudLayout>();
  layout->canvas = canvas;
  layout->crystals = crystals;
  layout->crystalsOffset = kCrystalsOffset;
  layout->menuButton = MenuButtonOf(*back);
  layout->panels = &eng::RectTransform::Of(*panels.area);
  layout->panelsOffset = panels.areaOffset;
  layout->keepClear.push_back(zoom->gameObject().GetComponent<eng::RectTransform>());
  layout->keepClear.push_back(sandbox.buttons);
  for (const char* part : {"Catalogue", "Catalogue Pages"})
    if (eng::GameObject* go = world.Find(part)) layout->keepClear.push_back(go->GetComponent<eng::RectTransform>());
  for (const char* part : {"Catalogue", "Catalogue Pages"})
    if (eng::GameObject* go = world.Find(part)) layout->catalogue.push_back(go->GetComponent<eng::RectTransform>());
  layout->camera = controller;
  layout->map = &map;
  layout->Apply();
  BuildOfferPopup(world, *canvasGo);
  // Down the right edge below the crystal label: the time buttons, the sandbox's, the joining tool's.
  TimeControls time = BuildTimeControls(world, *canvasGo, *layout);
  eng::RectTransform* timeRow = time.row ? &eng::RectTransform::Of(*time.row) : nullptr;
  PlaceSandboxButtons(*layout, sandbox, timeRow);
  PlaceJoinButtons(*layout, *joinButtons, sandbox.buttons ? sandbox.buttons : timeRow);
}

}  // namespace content
