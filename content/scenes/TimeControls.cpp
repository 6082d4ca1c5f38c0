#include "content/scenes/TimeControls.h"

#include "content/art/PanelArt.h"
#include "content/art/PictureTexture.h"
#include "content/art/Raster.h"
#include "content/art/TimeArt.h"
#include "content/scenes/ControlPanels.h"
#include "content/scenes/GameHudLayout.h"
#include "content/scenes/OfferPlacement.h"
#include "content/ui/MenuWidgets.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/time/TimeController.h"

namespace content {

namespace {

std::shared_ptr<eng::Sprite> TimeSprite(eng::World& world, TimeIcon icon, bool lit) {
  const std::string key = "Time" + std::to_string(int(icon)) + (lit ? "Lit" : "");
  const std::string path = "UI/Sprites/Panels/" + key;
  if (auto cached = world.resources().LoadAsset<eng::Sprite>(path)) return cached;
  Picture plate = PaintPanelButton(lit);
  art::Canvas c(plate.width, plate.height);
  c.Draw(plate, 0, 0);
  Picture i = PaintTimeIcon(icon);
  c.Draw(i, (plate.width - i.width) / 2, (plate.height - i.height) / 2);
  auto sprite = ToSprite(c.ToPicture(), key);
  world.resources().RegisterAsset<eng::Sprite>(path, sprite);
  return sprite;
}

eng::Button* TimeButton(eng::World& world, eng::GameObject* row, const char* name, int column, std::shared_ptr<eng::Sprite> face,
                        eng::Image*& image) {
  eng::GameObject* go = eng::CreateUIObject(world, name, row);
  Place(go, {0, 1}, {0, 1}, {0, 1}, {kTimeButton, kTimeButton}, {float(column) * (kTimeButton + kTimeGap), 0.f});
  image = go->AddComponent<eng::Image>();
  image->sprite = std::move(face);
  return go->AddComponent<eng::Button>();
}

// A slow speed's fraction on its button's face: the same in every language.
void FaceText(eng::World& world, eng::Button& button, const char* fraction) {
  eng::Text* text = AddLabel(world, &button.gameObject(), "Fraction", 44, eng::TextAnchor::MiddleCenter);
  text->text = fraction;
  text->color = eng::Color::White();
  text->raycastTarget = false;
  eng::RectTransform::Of(text->gameObject()).StretchToParent();
}

}  // namespace

void TimeButtons::OnUpdate() {
  const game::TimeController* c = controller.Get();
  if (c && (c->IsPaused() != shownPaused_ || c->Speed() != shownSpeed_)) Show();
}

void TimeButtons::Show() {
  const game::TimeController* c = controller.Get();
  if (!c) return;
  shownPaused_ = c->IsPaused();
  shownSpeed_ = c->Speed();
  if (eng::Image* i = pauseFace.Get()) i->sprite = shownPaused_ ? playSprite : pauseSprite;
  if (eng::GameObject* g = pauseCaption.Get()) g->SetActive(!shownPaused_);
  if (eng::GameObject* g = playCaption.Get()) g->SetActive(shownPaused_);
  if (eng::Image* i = halfFace.Get()) i->sprite = shownSpeed_ == game::TimeController::kHalf ? halfLitSprite : halfSprite;
  if (eng::Image* i = quarterFace.Get()) i->sprite = shownSpeed_ == game::TimeController::kQuarter ? quarterLitSprite : quarterSprite;
}

void PlaceBelow(eng::RectTransform& row, const eng::RectTransform& above, float gap) {
  row.anchorMin = row.anchorMax = row.pivot = {1.f, 1.f};
  row.anchoredPosition = {above.anchoredPosition.x, above.anchoredPosition.y - above.sizeDelta.y - gap};
}

TimeControls BuildTimeControls(eng::World& world, eng::GameObject& canvas, GameHudLayout& layout) {
  TimeControls out;
  out.row = eng::CreateUIObject(world, "Time Controls", &canvas);
  // Four buttons with their captions' line under them.
  const glm::vec2 size{kTimeButton * 4 + kTimeGap * 3, kTimeButton + kPanelCaptionHeight};
  eng::RectTransform& rowRect = Place(out.row, {1, 1}, {1, 1}, {1, 1}, size, {-24.f, -120.f});
  out.controller = out.row->AddComponent<game::TimeController>();
  auto* looks = out.row->AddComponent<TimeButtons>();
  looks->controller = out.controller;
  looks->pauseSprite = TimeSprite(world, TimeIcon::Pause, false);
  looks->playSprite = TimeSprite(world, TimeIcon::Play, true);
  looks->halfSprite = TimeSprite(world, TimeIcon::None, false);
  looks->halfLitSprite = TimeSprite(world, TimeIcon::None, true);
  looks->quarterSprite = TimeSprite(world, TimeIcon::None, false);
  looks->quarterLitSprite = TimeSprite(world, TimeIcon::None, true);

  eng::Image* face = nullptr;
  out.pause = TimeButton(world, out.row, "Pause", 0, looks->pauseSprite, face);
  looks->pauseFace = face;
  looks->pauseCaption = &AddButtonCaption(world, out.pause->gameObject(), "time.pause")->gameObject();
  looks->playCaption = &AddButtonCaption(world, out.pause->gameObject(), "time.play")->gameObject();
  out.half = TimeButton(world, out.row, "Half Speed", 1, looks->halfSprite, face);
  looks->halfFace = face;
  AddButtonCaption(world, out.half->gameObject(), "time.half");
  FaceText(world, *out.half, "½");
  out.quarter = TimeButton(world, out.row, "Quarter Speed", 2, looks->quarterSprite, face);
  looks->quarterFace = face;
  AddButtonCaption(world, out.quarter->gameObject(), "time.quarter");
  FaceText(world, *out.quarter, "¼");
  out.step = TimeButton(world, out.row, "Step", 3, TimeSprite(world, TimeIcon::Step, false), face);
  AddButtonCaption(world, out.step->gameObject(), "time.step");
  looks->Show();

  eng::Ref<game::TimeController> clock(out.controller);
  out.pause->onClick.Connect([clock] {
    PlayClick();
    if (auto* c = clock.Get()) c->TogglePause();
  });
  out.half->onClick.Connect([clock] {
    PlayClick();
    if (auto* c = clock.Get()) c->ToggleSpeed(game::TimeController::kHalf);
  });
  out.quarter->onClick.Connect([clock] {
    PlayClick();
    if (auto* c = clock.Get()) c->ToggleSpeed(game::TimeController::kQuarter);
  });
  out.step->onClick.Connect([clock] {
    PlayClick();
    if (auto* c = clock.Get()) c->StepOnce();
  });

  // Laid out with the corners, before the control panels look for their place.
  eng::Ref<eng::RectTransform> row(&rowRect), label(layout.crystals);
  const float gap = layout.gap;
  layout.groups.push_back([row, label, gap] {
    if (eng::RectTransform* r = row.Get())
      if (const eng::RectTransform* above = label.Get()) PlaceBelow(*r, *above, gap);
  });
  layout.keepClear.push_back(row);
  for (OfferPlacement* offers : world.FindObjectsOfType<OfferPlacement>()) offers->keepClear.push_back(row);
  layout.Apply();
  return out;
}

}  // namespace content
