/*
 * Paints the car panel's engine, flip and ad buttons and lays them into the panel's actions
 * object. BuildCarPanelActions makes each one through MakeButton, which takes its picture from
 * CarButtonSprite; plate and icon are painted only when the resource store has no sprite at that
 * path yet. The engine button also carries a second, lit picture on a child object that starts
 * hidden. Presses are not handled here: the buttons are only handed back to the caller.
 */
#include "content/cars/CarPanelActions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/art/PanelArt.h"
#include "content/art/PictureTexture.h"
#include "content/art/Raster.h"
#include "content/art/UiArt.h"
#include "content/scenes/ControlPanels.h"
#include "content/ui/MenuWidgets.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {
using eng::Color;

constexpr float kButton = 80.f;  // as the panels' own buttons
constexpr float kGap = 10.f;
constexpr float kPi = 3.14159265f;

// The number of each value ends up in its sprite's path (Engine gives CarButton0, Ad gives
// CarButton2), so no two may share one.
enum class CarIcon { Engine, Flip, Ad };

// The power sign: a ring open at the top with a bar through the gap.
void PaintPower(art::Canvas& c) {
  const glm::vec2 o(32.f, 30.f);
  std::vector<glm::vec2> ring;
  for (int i = 0; i <= 28; ++i) {
    // The sweep starts 0.7 rad past straight up and covers 2 pi - 1.4, so it runs from about 130
    // degrees round to 410 and leaves an 80 degree gap for the bar.
    const float a = kPi * 0.5f + 0.7f + (2.f * kPi - 1.4f) * float(i) / 28.f;
    ring.push_back(o + 18.f * glm::vec2(std::cos(a), std::sin(a)));
  }
  c.Fill(art::Polyline(ring, 3.f), Color::White());
  c.Fill(art::Segment({32.f, 30.f}, {32.f, 54.f}, 3.f), Color::White());
}

// Two arrows pointing away from a dashed middle line: turn to face the other way.
void PaintFlip(art::Canvas& c) {
  for (float y = 10.f; y < 56.f; y += 10.f) c.Fill(art::Segment({32.f, y}, {32.f, y + 5.f}, 1.6f), Color::White());
  for (float s : {-1.f, 1.f}) {
    const float tip = 32.f + s * 26.f, base = 32.f + s * 14.f;
    c.Fill(art::Segment({32.f + s * 6.f, 32.f}, {base, 32.f}, 3.5f), Color::White());
    // The right head runs (58,32), (46,44), (46,20); the left one swaps its base corners, so both
    // wind counterclockwise although they mirror each other.
    c.Fill(art::Polygon(s > 0 ? std::vector<glm::vec2>{{tip, 32.f}, {base, 44.f}, {base, 20.f}}
                              : std::vector<glm::vec2>{{tip, 32.f}, {base, 20.f}, {base, 44.f}}),
           Color::White());
  }
}

Picture PaintCarButton(CarIcon icon, bool lit) {
  Picture plate = PaintPanelButton(lit);
  art::Canvas c(plate.width, plate.height);
  c.Draw(plate, 0, 0);
  if (icon == CarIcon::Ad) {
    // The rewarded-advertisement badge the catalogue cards wear, as on the other panels' ad buttons.
    const Picture full = PaintRewardedAdBadge();
    const int side = plate.width * 3 / 4;
    // The height keeps the badge's proportions: 100 by 50 drawn 60 wide becomes 30 high. The two
    // max calls rule out a division by zero and a height of zero.
    const Picture badge = art::Resample(full, side, std::max(1, full.height * side / std::max(1, full.width)));
    c.Draw(badge, (plate.width - badge.width) / 2, (plate.height - badge.height) / 2);
    return c.ToPicture();
  }
  art::Canvas face(kPanelIconSize, kPanelIconSize);
  if (icon == CarIcon::Engine) PaintPower(face);
  else PaintFlip(face);
  // Outlined on its own canvas before it joins the plate, so the line follows the icon's shape and
  // not the plate's edge.
  face.Outline(1.2f, 0.5f);
  c.Draw(face.ToPicture(), (plate.width - kPanelIconSize) / 2, (plate.height - kPanelIconSize) / 2);
  return c.ToPicture();
}

std::shared_ptr<eng::Sprite> CarButtonSprite(eng::World& world, CarIcon icon, bool lit = false) {
  const std::string path = "UI/Sprites/Panels/CarButton" + std::to_string(int(icon)) + (lit ? "Lit" : "");
  if (auto cached = world.resources().LoadAsset<eng::Sprite>(path)) return cached;
  auto sprite = ToSprite(PaintCarButton(icon, lit), path, {0.5f, 0.5f}, 100.f);
  world.resources().RegisterAsset<eng::Sprite>(path, sprite);
  return sprite;
}

eng::Button* MakeButton(eng::World& world, eng::GameObject& parent, const char* name, CarIcon icon, glm::vec2 anchor,
                        glm::vec2 at) {
  eng::GameObject* go = eng::CreateUIObject(world, name, &parent);
  Place(go, anchor, anchor, anchor, {kButton, kButton}, at);
  auto* image = go->AddComponent<eng::Image>();
  image->sprite = CarButtonSprite(world, icon);
  image->raycastTarget = true;
  return go->AddComponent<eng::Button>();
}

}  // namespace

CarPanelButtons BuildCarPanelActions(eng::World& world, eng::GameObject& actions) {
  CarPanelButtons out;
  out.engine = MakeButton(world, actions, "Engine", CarIcon::Engine, {0, 1}, {0, 0});
  // The lit face lies over the button and lets presses through to it.
  out.engineOn = eng::CreateUIObject(world, "On", &out.engine->gameObject());
  eng::RectTransform::Of(*out.engineOn).StretchToParent();
  auto* lit = out.engineOn->AddComponent<eng::Image>();
  lit->sprite = CarButtonSprite(world, CarIcon::Engine, true);
  lit->raycastTarget = false;
  out.engineOn->SetActive(false);
  // Starts 90 units in: the engine button's 80 plus the gap of 10.
  out.flip = MakeButton(world, actions, "Flip", CarIcon::Flip, {0, 1}, {kButton + kGap, 0});
  out.ad = MakeButton(world, actions, "Watch Ad", CarIcon::Ad, {1, 1}, {0, 0});
  AddButtonCaption(world, out.engine->gameObject(), "panel.engine");
  AddButtonCaption(world, out.flip->gameObject(), "panel.flip");
  AddButtonCaption(world, out.ad->gameObject(), "panel.ad");
  return out;
}

}  // namespace content
