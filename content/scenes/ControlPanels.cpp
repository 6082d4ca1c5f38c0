#include "content/scenes/ControlPanels.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "content/art/PanelArt.h"
#include "content/art/DeferredPicture.h"
#include "content/art/PictureTexture.h"
#include "content/art/Raster.h"
#include "content/cars/CarPanelActions.h"
#include "content/scenes/FireButtonLight.h"
#include "content/scenes/GrenadePanel.h"
#include "content/ui/MenuWidgets.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/camera/CameraController.h"
#include "content/ui/UiTemplates.h"
#include "game/items/BlockController.h"
#include "game/items/CarController.h"
#include "game/items/KnifeController.h"
#include "game/items/GunsController.h"
#include "game/panels/CloseOnClick.h"
#include "game/panels/OpenController.h"
#include "game/ragdoll/PlayerController.h"

namespace content {

namespace {

// Layout, in canvas units. Every panel is five buttons wide and only as tall as its rows of buttons
// (each with its caption's line under it), hanging from the area's top left corner; the area is the
// tallest panel's (the ragdoll panel's) size. It starts just above the catalogue in the lower left
// corner (the scene's layout moves it up below the menu button).
constexpr float kCatalogueHeight = 184.f;
constexpr float kMargin = 24.f;
constexpr float kPad = 16.f;
constexpr float kButton = 80.f;
constexpr float kGap = 10.f;
constexpr int kColumns = 5;
constexpr float kStep = kButton + kGap;
constexpr float kRow = kButton + kPanelCaptionHeight;
constexpr float kPanelWidth = kPad * 2 + kButton * kColumns + kGap * (kColumns - 1);
constexpr float kSliderRow = 64.f;
constexpr float kRagdollPanelHeight = kPad * 3 + kSliderRow * 2 + kGap + kRow;
constexpr float kIcon = 56.f;
// The grenade panel's use button is larger than the others (GrenadePanel).
constexpr float kGrenadeRow = 112.f + kPanelCaptionHeight;
// The common row's buttons: turns on the left, freeze and destroy on the right, mirror between.
constexpr float kColRotateLeft = kPad, kColRotateRight = kPad + kStep, kColMirror = kPad + kStep * 2,
                kColFreeze = kPad + kStep * 3, kColDestroy = kPad + kStep * 4;
// A button row's buttons stand above their captions' line.
constexpr float kRowBase = kPad + kPanelCaptionHeight;

// A panel with its action rows above the common row: as tall as its rows.
constexpr float ItemPanelHeight(float actionsHeight) { return kPad * 2 + kRow + (actionsHeight > 0.f ? actionsHeight + kGap : 0.f); }


// The panels' pictures, painted when the first panel opens (each panel fills them all as it shows:
// the first to open paints, the rest find them painted), not while the scene loads; a scene built
// again shares them. Collected here while the panels are built.
std::vector<std::shared_ptr<DeferredPicture>>* gPanelPictures = nullptr;

std::shared_ptr<eng::Sprite> PanelSprite(eng::World& world, const std::string& key, glm::ivec2 size, std::function<Picture()> paint,
                                         glm::vec4 border = glm::vec4(0.f)) {
  auto picture = DeferredPictureAt(world, "UI/Sprites/Panels/" + key, size, std::move(paint), border);
  if (gPanelPictures && std::find(gPanelPictures->begin(), gPanelPictures->end(), picture) == gPanelPictures->end())
    gPanelPictures->push_back(picture);
  return picture->sprite();
}

// A button plate with an icon laid over its middle.
Picture PlateWithIcon(Picture plate, PanelIcon icon) {
  art::Canvas c(plate.width, plate.height);
  c.Draw(plate, 0, 0);
  Picture i = PaintPanelIcon(icon);
  c.Draw(i, (plate.width - i.width) / 2, (plate.height - i.height) / 2);
  return c.ToPicture();
}

std::shared_ptr<eng::Sprite> ButtonSprite(eng::World& world, PanelIcon icon, bool lit, bool danger = false) {
  std::string key = "Button" + std::to_string(int(icon)) + (lit ? "Lit" : "") + (danger ? "Danger" : "");
  return PanelSprite(world, key, {kPanelButtonSize, kPanelButtonSize}, [=] {
    return PlateWithIcon(danger ? PaintDangerButton() : PaintPanelButton(lit), icon);
  });
}

eng::RectTransform& Place(eng::GameObject* go, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size, glm::vec2 position) {
  return content::Place(go, anchor, anchor, pivot, size, position);
}

eng::Image* AddImage(eng::GameObject* go, std::shared_ptr<eng::Sprite> sprite, bool takesHits, bool sliced = false) {
  auto* img = go->AddComponent<eng::Image>();
  img->sprite = std::move(sprite);
  img->raycastTarget = takesHits;
  if (sliced) img->type = eng::ImageType::Sliced;
  return img;
}

eng::GameObject* Plate(eng::World& world, eng::GameObject* parent, const std::string& name, glm::vec2 size) {
  eng::GameObject* go = eng::CreateUIObject(world, name, parent);
  Place(go, {0, 1}, {0, 1}, size, {0, 0});
  // The plate takes presses, so a press between its widgets neither reaches the world nor closes it.
  AddImage(go, PanelSprite(world, "Plate", {kPanelPlateSize, kPanelPlateSize}, PaintPanelPlate, glm::vec4(float(kPanelPlateBorder))), true, true);
  return go;
}

eng::Button* MakeButton(eng::World& world, eng::GameObject* parent, const std::string& name, PanelIcon icon, glm::vec2 at,
                        std::string_view caption, bool danger = false) {
  eng::GameObject* go = eng::CreateUIObject(world, name, parent);
  Place(go, {0, 0}, {0, 0}, {kButton, kButton}, at);
  AddImage(go, ButtonSprite(world, icon, false, danger), true);
  AddButtonCaption(world, *go, caption);
  return go->AddComponent<eng::Button>();
}

// A toggle that shows `off` while off and `on` while on (the on picture lies over the other).
eng::Toggle* MakeToggle(eng::World& world, eng::GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> off,
                        std::shared_ptr<eng::Sprite> on, glm::vec2 at, std::string_view caption) {
  eng::GameObject* go = eng::CreateUIObject(world, name, parent);
  Place(go, {0, 0}, {0, 0}, {kButton, kButton}, at);
  AddButtonCaption(world, *go, caption);
  AddImage(go, std::move(off), true);
  eng::GameObject* onGo = eng::CreateUIObject(world, "On", go);
  eng::RectTransform::Of(*onGo).StretchToParent();
  auto* onImage = AddImage(onGo, std::move(on), false);
  auto* toggle = go->AddComponent<eng::Toggle>();
  toggle->graphic = onImage;
  return toggle;
}

// A slider row: an icon on the left, then the groove with its fill and knob.
eng::Slider* MakeSlider(eng::World& world, eng::GameObject* parent, const std::string& name, PanelIcon icon, glm::vec2 at,
                        float width) {
  eng::GameObject* row = eng::CreateUIObject(world, name + " Row", parent);
  Place(row, {0, 0}, {0, 0}, {width, kSliderRow}, at);
  eng::GameObject* iconGo = eng::CreateUIObject(world, "Icon", row);
  Place(iconGo, {0, 0.5f}, {0, 0.5f}, {kIcon, kIcon}, {0, 0});
  AddImage(iconGo, PanelSprite(world, "Icon" + std::to_string(int(icon)), {kPanelIconSize, kPanelIconSize}, [icon] { return PaintPanelIcon(icon); }), false)
      ->preserveAspect = true;

  eng::GameObject* root = eng::CreateUIObject(world, name, row);
  eng::RectTransform& rt = eng::RectTransform::Of(*root);
  rt.anchorMin = {0, 0.5f};
  rt.anchorMax = {1, 0.5f};
  rt.pivot = {0, 0.5f};
  rt.sizeDelta = {-(kIcon + kGap), 28.f};
  rt.anchoredPosition = {kIcon + kGap, 0};
  // Only the round ends keep their size: the groove is drawn lower than the picture on small screens.
  const float end = float(kSliderKnobSize) / 4.f;
  AddImage(root, PanelSprite(world, "SliderTrack", {kSliderKnobSize, kSliderKnobSize / 2}, PaintSliderTrack, {end, 0.f, end, 0.f}), true, true);

  const float knob = float(kSliderKnobSize);
  eng::GameObject* area = eng::CreateUIObject(world, "Fill Area", root);
  eng::RectTransform& areaRt = eng::RectTransform::Of(*area);
  areaRt.StretchToParent();
  areaRt.sizeDelta = {-knob, -12.f};
  eng::GameObject* fill = eng::CreateUIObject(world, "Fill", area);
  eng::RectTransform& fillRt = eng::RectTransform::Of(*fill);
  fillRt.anchorMin = {0, 0};
  fillRt.anchorMax = {0, 1};
  fillRt.sizeDelta = {knob * 0.5f, 0};
  fillRt.pivot = {0, 0.5f};
  fillRt.anchoredPosition = {-knob * 0.5f, 0};  // from the groove's left end to the knob's centre
  auto* fillImage = fill->AddComponent<eng::Image>();
  fillImage->color = eng::Color(0.35f, 0.78f, 1.f, 0.95f);
  fillImage->raycastTarget = false;

  eng::GameObject* handleArea = eng::CreateUIObject(world, "Handle Slide Area", root);
  eng::RectTransform& handleAreaRt = eng::RectTransform::Of(*handleArea);
  handleAreaRt.StretchToParent();
  handleAreaRt.sizeDelta = {-knob, 0};
  eng::GameObject* handle = eng::CreateUIObject(world, "Handle", handleArea);
  eng::RectTransform& handleRt = eng::RectTransform::Of(*handle);
  handleRt.anchorMin = {0, 0.5f};
  handleRt.anchorMax = {0, 0.5f};
  handleRt.sizeDelta = {knob, knob};
  AddImage(handle, PanelSprite(world, "SliderKnob", {kSliderKnobSize, kSliderKnobSize}, PaintSliderKnob), false);
  return root->AddComponent<eng::Slider>();
}

ItemPanelWidgets BuildItemPanel(eng::World& world, eng::GameObject* area, const std::string& name, float actionsHeight,
                                bool mirror = false) {
  ItemPanelWidgets w;
  // The kind's own controls take the rows above, the common buttons the row along the bottom; a
  // panel with nothing of its own is that one row.
  const float height = ItemPanelHeight(actionsHeight);
  w.panel = Plate(world, area, name, {kPanelWidth, height});
  w.actions = eng::CreateUIObject(world, "Actions", w.panel);
  Place(w.actions, {0, 1}, {0, 1}, {kPanelWidth - kPad * 2, actionsHeight}, {kPad, -kPad});
  w.rotateLeft = MakeButton(world, w.panel, "Rotate Left", PanelIcon::RotateLeft, {kColRotateLeft, kRowBase}, "panel.rotate_left");
  w.rotateRight = MakeButton(world, w.panel, "Rotate Right", PanelIcon::RotateRight, {kColRotateRight, kRowBase}, "panel.rotate_right");
  if (mirror) w.mirror = MakeButton(world, w.panel, "Mirror", PanelIcon::Mirror, {kColMirror, kRowBase}, "panel.mirror");
  w.freeze = MakeToggle(world, w.panel, "Freeze", ButtonSprite(world, PanelIcon::Freeze, false),
                        ButtonSprite(world, PanelIcon::Freeze, true), {kColFreeze, kRowBase}, "panel.freeze");
  w.destroy = MakeButton(world, w.panel, "Destroy", PanelIcon::Destroy, {kColDestroy, kRowBase}, "panel.destroy", true);
  return w;
}

// The gun panel's own buttons in its "Actions" part: single shot and continuous fire on the left,
// the ad button (hidden until a gun due an advertisement is selected) on the right.
void BuildGunActions(eng::World& world, ControlPanels& out) {
  eng::GameObject* actions = out.guns.actions;
  out.oneShot = MakeButton(world, actions, "Single Shot", PanelIcon::SingleShot, {0, kPanelCaptionHeight}, "panel.shot");
  out.continuousFire =
      MakeButton(world, actions, "Continuous Fire", PanelIcon::ContinuousFire, {kStep, kPanelCaptionHeight}, "panel.burst");
  auto* light = out.continuousFire->gameObject().AddComponent<FireButtonLight>();
  light->image = out.continuousFire->gameObject().GetComponent<eng::Image>();
  light->plain = ButtonSprite(world, PanelIcon::ContinuousFire, false);
  light->lit = ButtonSprite(world, PanelIcon::ContinuousFire, true);
  eng::GameObject* ad = eng::CreateUIObject(world, "AdsBtn", actions);
  Place(ad, {0, 0}, {0, 0}, {kButton, kButton}, {kStep * (kColumns - 1), kPanelCaptionHeight});
  AddButtonCaption(world, *ad, "panel.ad");
  AddImage(ad, PanelSprite(world, "ButtonLitPlain", {kPanelButtonSize, kPanelButtonSize}, [] { return PaintPanelButton(true); }), true);
  eng::GameObject* badge = eng::CreateUIObject(world, "Badge", ad);
  eng::RectTransform::Of(*badge).StretchToParent();
  eng::RectTransform::Of(*badge).sizeDelta = {-24.f, -24.f};
  // The catalogue's ad badge, where the interface sprites are registered (panels built alone go without).
  if (auto sprite = world.resources().LoadAsset<eng::Sprite>(kAdBadgeSpritePath)) AddImage(badge, sprite, false)->preserveAspect = true;
  out.gunAds = ad->AddComponent<eng::Button>();

  out.gunPanel = AddItemPanel(*out.holder, out.guns, out.switcher, &game::GunsController::_destroyGunBtn);
  out.gunPanel->_oneShotBtn = out.oneShot;
  out.gunPanel->_shotsBtn = out.continuousFire;
  out.gunPanel->AdsBtn = out.gunAds;
  out.gunPanel->_mirrorBtn = out.guns.mirror;
  light->panel = out.gunPanel;
}

eng::GameObject* BuildRagdollPanel(eng::World& world, eng::GameObject* area, game::PlayerController& controller) {
  eng::GameObject* panel = Plate(world, area, "Ragdoll Panel", {kPanelWidth, kRagdollPanelHeight});
  const float sliderWidth = kPanelWidth - kPad * 2;
  const float topRow = kRagdollPanelHeight - kPad - kSliderRow;
  eng::Slider* x = MakeSlider(world, panel, "Stretch X", PanelIcon::StretchX, {kPad, topRow}, sliderWidth);
  eng::Slider* y = MakeSlider(world, panel, "Stretch Y", PanelIcon::StretchY, {kPad, topRow - kSliderRow - kGap}, sliderWidth);
  // Both ranges cover the same stretch factors, so a fresh ragdoll shows both knobs at one place.
  using PC = game::PlayerController;
  x->SetRange(PC::SliderXFor(PC::kMinStretch), PC::SliderXFor(PC::kMaxStretch));
  y->SetRange(PC::SliderYFor(PC::kMinStretch), PC::SliderYFor(PC::kMaxStretch));
  x->SetValueWithoutNotify(PC::SliderXFor(1.f));
  y->SetValueWithoutNotify(PC::SliderYFor(1.f));

  eng::Toggle* mirror = MakeToggle(world, panel, "Facing", ButtonSprite(world, PanelIcon::FaceLeft, false),
                                   ButtonSprite(world, PanelIcon::FaceRight, false), {kColRotateLeft, kRowBase}, "panel.facing");
  mirror->SetIsOnWithoutNotify(true);
  eng::Toggle* freeze = MakeToggle(world, panel, "Freeze", ButtonSprite(world, PanelIcon::Freeze, false),
                                   ButtonSprite(world, PanelIcon::Freeze, true), {kColFreeze, kRowBase}, "panel.freeze");
  eng::Button* destroy = MakeButton(world, panel, "Destroy", PanelIcon::Destroy, {kColDestroy, kRowBase}, "panel.destroy", true);

  controller._scaleXslider = x;
  controller._scaleYslider = y;
  controller._rotateToggle = mirror;
  controller._freezeToggle = freeze;
  controller._destroyBtn = destroy;
  // The x slider's handler is the scene's to attach; the y slider's the panel attaches itself.
  eng::Ref<game::PlayerController> ref(&controller);
  x->onValueChanged.Connect([ref](float v) {
    if (game::PlayerController* pc = ref.Get()) pc->OnChangeSliderX(v);
  });
  return panel;
}

}  // namespace

eng::Text* AddButtonCaption(eng::World& world, eng::GameObject& button, std::string_view key) {
  const glm::vec2 size = eng::RectTransform::Of(button).sizeDelta;
  eng::Text* text = AddLocalLabel(world, &button, "Caption", key, kPanelCaptionFont);
  text->wrap = false;
  text->color = eng::Color(0.92f, 0.95f, 1.f, 1.f);
  eng::GameObject& go = text->gameObject();
  content::Place(&go, {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 1.f}, {size.x + kPanelCaptionSpare, kPanelCaptionHeight}, {0.f, -1.f});
  return text;
}

ControlPanels BuildControlPanels(eng::World& world, eng::GameObject& canvas) {
  ControlPanels out;
  std::vector<std::shared_ptr<DeferredPicture>> pictures;
  gPanelPictures = &pictures;
  out.holder = eng::CreateUIObject(world, "Control Panels", &canvas);
  eng::RectTransform::Of(*out.holder).StretchToParent();
  out.area = eng::CreateUIObject(world, "Panel Area", out.holder);
  out.areaOffset = {kMargin, kCatalogueHeight + kMargin};
  Place(out.area, {0, 0}, {0, 0}, {kPanelWidth, kRagdollPanelHeight}, out.areaOffset);

  out.switcher = out.holder->AddComponent<game::OpenController>();
  out.ragdoll = out.holder->AddComponent<game::PlayerController>();
  out.ragdoll->openController = out.switcher;
  out.ragdollPanel = BuildRagdollPanel(world, out.area, *out.ragdoll);
  out.guns = BuildItemPanel(world, out.area, "Gun Panel", kRow, true);
  out.edgedWeapons = BuildItemPanel(world, out.area, "Edged Weapon Panel", 0.f, true);
  out.grenades = BuildItemPanel(world, out.area, "Grenade Panel", kGrenadeRow);
  out.blocks = BuildItemPanel(world, out.area, "Block Panel", 0.f);
  out.cars = BuildItemPanel(world, out.area, "Car Panel", kRow);
  out.switcher->_playerController = out.ragdollPanel;
  out.switcher->_gunsController = out.guns.panel;
  out.switcher->_edgedWeaponsController = out.edgedWeapons.panel;
  out.switcher->_grenadeController = out.grenades.panel;
  out.switcher->_blocksController = out.blocks.panel;
  out.switcher->_carController = out.cars.panel;
  out.blockPanel = AddItemPanel(*out.holder, out.blocks, out.switcher, &game::BlockController::_destroyBlockBtn);
  out.knifePanel = AddItemPanel(*out.holder, out.edgedWeapons, out.switcher, &game::KnifeController::_destroyGunBtn);
  out.knifePanel->_mirrorBtn = out.edgedWeapons.mirror;
  out.carPanel = AddItemPanel(*out.holder, out.cars, out.switcher, &game::CarController::_destroyCarBtn);
  const CarPanelButtons carButtons = BuildCarPanelActions(world, *out.cars.actions);
  out.carPanel->_useBtn = carButtons.engine;
  out.carPanel->_engineOnMark = carButtons.engineOn;
  out.carPanel->_rotateYBtn = carButtons.flip;
  out.carPanel->AdsBtn = carButtons.ad;
  BuildGunActions(world, out);
  out.grenadePanel = BuildGrenadePanel(world, *out.holder, out.grenades, out.switcher);
  gPanelPictures = nullptr;
  for (eng::GameObject* panel : {out.ragdollPanel, out.guns.panel, out.edgedWeapons.panel, out.grenades.panel, out.blocks.panel, out.cars.panel})
    if (panel) panel->AddComponent<FillWhenShown>()->pictures = pictures;
  // Hidden from the start; the switcher hides them again before its first frame.
  out.switcher->CloseAll();

  out.closer = out.holder->AddComponent<game::CloseOnClick>();
  // No rectangle of its own: each panel's plate takes the presses on it, and a press beside a panel
  // shorter than the area (most are) closes it like any press on nothing.
  out.closer->panelRect = nullptr;
  return out;
}

}  // namespace content
