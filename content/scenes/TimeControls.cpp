/*
 * Builds a row of four buttons around a TimeController, paints their faces and fits the row to the
 * screen. Presses only call the controller; TimeButtons polls it and redraws the faces and
 * captions when its state differs from what was last shown, so the look is right whoever changed
 * the clock. Placement runs from a callback added to the layout's groups: it works out the growth,
 * then the number of columns, which depends on that growth, and then hangs the row below the
 * crystal label.
 */
#include "content/scenes/TimeControls.h"

#include "content/art/PanelArt.h"
#include "content/art/PictureTexture.h"
#include "content/art/Raster.h"
#include "content/art/TimeArt.h"
#include "content/scenes/ControlPanels.h"
#include "content/scenes/GameHudLayout.h"
#include "content/scenes/OfferPlacement.h"
#include "content/ui/MenuWidgets.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/time/TimeController.h"

namespace content {

namespace {

// Paints a face once and registers it under a path made from the icon's number and the lit flag;
// later requests for the same pair get the registered sprite. The half and quarter buttons both
// ask for TimeIcon::None, so they share their plates and differ only by the text FaceText lays on
// top.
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

// A button the width of its place in the row, its plate on top and its caption on the line below:
// a press on the caption presses it too, and the caption lies within what it names.
eng::Button* TimeButton(eng::World& world, eng::GameObject* row, const char* name, int column, std::shared_ptr<eng::Sprite> face,
                        std::string_view caption, eng::Image*& image) {
  eng::GameObject* go = eng::CreateUIObject(world, name, row);
  const float width = kTimeButton + kTimeGap;
  // Column 2, for example, starts at 2 * (80 + 10) = 180. The buttons touch one another, and the
  // visible gap comes from the 80 wide plate centred in its 90 wide button, 5 units free on either
  // side.
  Place(go, {0, 1}, {0, 1}, {0, 1}, {width, kTimeButton + kPanelCaptionHeight}, {float(column) * width, 0.f});
  go->AddComponent<eng::Image>()->color = eng::Color(0.f, 0.f, 0.f, 0.f);  // takes the presses, shows nothing
  eng::GameObject* plate = eng::CreateUIObject(world, "Face", go);
  Place(plate, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {kTimeButton, kTimeButton}, {0.f, 0.f});
  image = plate->AddComponent<eng::Image>();
  image->sprite = std::move(face);
  image->raycastTarget = false;
  eng::Text* text = AddLocalLabel(world, go, "Caption", caption, kPanelCaptionFont);
  text->wrap = false;
  text->color = eng::Color(0.92f, 0.95f, 1.f, 1.f);
  Place(&text->gameObject(), {0, 0}, {1, 0}, {0.5f, 0.f}, {0.f, kPanelCaptionHeight}, {0.f, 0.f});
  auto* button = go->AddComponent<eng::Button>();
  // The plate, not the transparent image on the button's own object, is the target graphic.
  // FaceText also finds the plate through this field, so it must be set before FaceText is called.
  button->targetGraphic = image;
  return button;
}

// A slow speed's fraction on its button's face: the same in every language.
void FaceText(eng::World& world, eng::Button& button, const char* fraction) {
  eng::Text* text = AddLabel(world, &button.targetGraphic->gameObject(), "Fraction", 44, eng::TextAnchor::MiddleCenter);
  text->text = fraction;
  text->color = eng::Color::White();
  text->raycastTarget = false;
  eng::RectTransform::Of(text->gameObject()).StretchToParent();
}

}  // namespace

void TimeButtons::OnUpdate() {
  const game::TimeController* c = controller.Get();
  // Comparing floats exactly is sound here, as shownSpeed_ is a plain copy of an earlier Speed()
  // and differs only once the controller's value does.
  if (c && (c->IsPaused() != shownPaused_ || c->Speed() != shownSpeed_)) Show();
}

void TimeButtons::Show() {
  const game::TimeController* c = controller.Get();
  if (!c) return;
  // The state is stored first and everything below is drawn from the stored copy, so OnUpdate
  // compares against exactly what is on screen.
  shownPaused_ = c->IsPaused();
  shownSpeed_ = c->Speed();
  if (eng::Image* i = pauseFace.Get()) i->sprite = shownPaused_ ? playSprite : pauseSprite;
  if (eng::GameObject* g = pauseCaption.Get()) g->SetActive(!shownPaused_);
  if (eng::GameObject* g = playCaption.Get()) g->SetActive(shownPaused_);
  // Any speed other than kHalf or kQuarter leaves both slow buttons unlit.
  if (eng::Image* i = halfFace.Get()) i->sprite = shownSpeed_ == game::TimeController::kHalf ? halfLitSprite : halfSprite;
  if (eng::Image* i = quarterFace.Get()) i->sprite = shownSpeed_ == game::TimeController::kQuarter ? quarterLitSprite : quarterSprite;
}

void PlaceBelow(eng::RectTransform& row, const eng::RectTransform& above, float gap) {
  row.anchorMin = row.anchorMax = row.pivot = {1.f, 1.f};
  // Heights count downwards from the top edge as negative numbers. A label at y -24 that is 60
  // high, with a gap of 16, puts the row at -24 - 60 - 16 = -100.
  row.anchoredPosition = {above.anchoredPosition.x, above.anchoredPosition.y - above.sizeDelta.y - gap};
}

void ArrangeTimeButtons(eng::RectTransform& row, int columns) {
  // Any request becomes 4 or 2, so 4 / columns below divides evenly into one or two lines and is
  // never a division by zero.
  columns = columns >= 4 ? 4 : 2;
  const glm::vec2 cell{kTimeButton + kTimeGap, kTimeButton + kPanelCaptionHeight};
  const glm::vec2 size{cell.x * float(columns), cell.y * float(4 / columns)};
  // Sizes and positions are written only when they differ, so running the layout again with the
  // same result leaves the rectangles untouched.
  if (row.sizeDelta != size) row.sizeDelta = size;
  int i = 0;
  for (eng::Transform* t : row.transform().children()) {
    auto* button = t->gameObject().GetComponent<eng::RectTransform>();
    // A child without a rectangle takes no cell: i advances only for those that are placed.
    if (!button) continue;
    const glm::vec2 at{float(i % columns) * cell.x, -float(i / columns) * cell.y};
    if (button->anchoredPosition != at) button->anchoredPosition = at;
    ++i;
  }
}

int TimeColumnsFor(float canvasWidth, float leftWidth, float rightMargin, float gap, float grow) {
  // One line takes 360 units times grow. On a canvas 1080 wide with a right margin of 24, a gap of
  // 16 and grow 1, 680 units remain: panels reaching to 600 allow four columns, panels reaching to
  // 700 force two.
  const float oneLine = (kTimeButton + kTimeGap) * 4.f * grow;
  return canvasWidth - rightMargin - oneLine - gap >= leftWidth ? 4 : 2;
}

float TimeButtonGrowth(float dpi, float canvasScale, float canvasWidth, float leftWidth, float rightMargin, float gap) {
  // Written as negated comparisons so that a NaN is turned away along with zero and negative
  // values, before canvasScale is used as a divisor.
  if (!(dpi > 0.f) || !(canvasScale > 0.f)) return 1.f;
  // Millimetres become pixels at 25.4 to the inch, then a ratio to the button's present width in
  // pixels. At 400 dpi, 8 mm is about 126 pixels; with a canvas scale of 1 the button is 90 pixels
  // wide, so want is about 1.4.
  const float want = dpi * kTimeButtonMm / 25.4f / ((kTimeButton + kTimeGap) * canvasScale);
  // Never so large that two lines of two leave the control panels no room.
  const float room = (canvasWidth - rightMargin - gap - leftWidth) / ((kTimeButton + kTimeGap) * 2.f);
  // The lower bound has the last word: when room falls below 1 the row keeps its normal size and
  // is not shrunk.
  return std::clamp(std::min(want, room), 1.f, 2.f);
}

TimeControls BuildTimeControls(eng::World& world, eng::GameObject& canvas, GameHudLayout& layout) {
  TimeControls out;
  out.row = eng::CreateUIObject(world, "Time Controls", &canvas);
  // Four buttons side by side, each with its caption's line under its plate.
  const glm::vec2 size{(kTimeButton + kTimeGap) * 4, kTimeButton + kPanelCaptionHeight};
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

  // One variable receives the plate of each button in turn, so it has to be copied into its looks
  // field before the next TimeButton call overwrites it.
  eng::Image* face = nullptr;
  out.pause = TimeButton(world, out.row, "Pause", 0, looks->pauseSprite, "time.pause", face);
  looks->pauseFace = face;
  // Found by the name TimeButton gives its caption; renaming it there would break this unchecked
  // lookup.
  looks->pauseCaption = &out.pause->transform().Find("Caption")->gameObject();
  // Lies on the same rectangle as the pause caption. Show keeps exactly one of the two active.
  eng::Text* play = AddLocalLabel(world, &out.pause->gameObject(), "Play Caption", "time.play", kPanelCaptionFont);
  play->wrap = false;
  play->color = eng::Color(0.92f, 0.95f, 1.f, 1.f);
  Place(&play->gameObject(), {0, 0}, {1, 0}, {0.5f, 0.f}, {0.f, kPanelCaptionHeight}, {0.f, 0.f});
  looks->playCaption = &play->gameObject();
  out.half = TimeButton(world, out.row, "Half Speed", 1, looks->halfSprite, "time.slow", face);
  looks->halfFace = face;
  FaceText(world, *out.half, "½");
  out.quarter = TimeButton(world, out.row, "Quarter Speed", 2, looks->quarterSprite, "time.slow", face);
  looks->quarterFace = face;
  FaceText(world, *out.quarter, "¼");
  out.step = TimeButton(world, out.row, "Step", 3, TimeSprite(world, TimeIcon::Step, false), "time.step", face);
  // Needs the faces and both captions set above; without it the two captions would overlap until
  // the component's first start or update.
  looks->Show();

  // The handlers keep a Ref and test it at each press instead of holding the raw pointer.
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
  // The gap and the panels' offset are copied into the callback, so later changes to those layout
  // fields don't reach the row.
  const float gap = layout.gap;
  eng::Ref<eng::RectTransform> panels(layout.panels);
  eng::Ref<eng::Canvas> canvasRef(layout.canvas);
  const float panelsLeft = layout.panelsOffset.x;
  layout.groups.push_back([row, label, panels, canvasRef, panelsLeft, gap] {
    eng::RectTransform* r = row.Get();
    const eng::RectTransform* above = label.Get();
    if (!r || !above) return;
    // Room for the control panels beside the row where they hang below the menu button.
    const eng::Canvas* c = canvasRef.Get();
    const eng::RectTransform* area = panels.Get();
    if (c && area) {
      // The floor keeps the division on the next line from dividing by zero.
      const float scale = std::max(c->ScaleFactor(), 1e-4f);
      const float width = eng::Screen::Size(r->world()).x / scale;
      // The label's x is negative, measured from the right edge, so -24 becomes a margin of 24.
      // The left value is the panels' right edge: their offset plus their width.
      const float left = panelsLeft + area->sizeDelta.x, right = -above->anchoredPosition.x;
      // As wide as a fingertip where the screen says how dense it is (a phone's small screen).
      const float grow = TimeButtonGrowth(r->world().systemInfo().displayDpi, scale, width, left, right, gap);
      if (r->transform().localScale().x != grow) r->transform().SetLocalScale({grow, grow, 1.f});
      ArrangeTimeButtons(*r, TimeColumnsFor(width, left, right, gap, grow));
    }
    PlaceBelow(*r, *above, gap);
  });
  layout.keepClear.push_back(row);
  for (OfferPlacement* offers : world.FindObjectsOfType<OfferPlacement>()) offers->keepClear.push_back(row);
  // Comes last, so that the group and the keep-clear entry added above are already there when the
  // layout is applied.
  layout.Apply();
  return out;
}

}  // namespace content
