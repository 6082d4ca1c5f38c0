/*
 * Paints the grenade panel's two button faces, builds the buttons from them and hands both to the
 * controller. Each face is a panel plate with a picture centred on it, painted on first use and
 * then kept in the world's resources under its key. The buttons go into the actions part, while
 * the controller is set up through AddItemPanel with the holder.
 */
#include "content/scenes/GrenadePanel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/PanelArt.h"
#include "content/art/PictureTexture.h"
#include "content/art/Raster.h"
#include "content/scenes/ControlPanels.h"
#include "content/ui/MenuWidgets.h"
#include "content/art/UiArt.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/items/GrenedeController.h"

namespace content {

namespace {

constexpr float kButton = 112.f;

// The use button's icon: a white burst with a dark edge, like the panel's other icons.
Picture PaintBurstIcon() {
  const float s = float(kPanelIconSize), m = s * 0.5f;
  std::vector<glm::vec2> star;
  for (int i = 0; i < 16; ++i) {
    const float a = float(i) * 3.14159265f / 8.f + 0.2f;
    // Sixteen points 22.5 degrees apart make eight spikes: odd points are notches at 0.2 of the
    // size, points 0, 4, 8 and 12 reach 0.46, the other even ones 0.38. Staying under 0.5 keeps
    // the tips inside the picture.
    const float r = (i % 2 ? 0.2f : (i % 4 ? 0.38f : 0.46f)) * s;
    star.push_back({m + r * std::cos(a), m + r * std::sin(a)});
  }
  art::Canvas c(kPanelIconSize, kPanelIconSize);
  c.Fill(art::Polygon(star), art::Rgb(255, 255, 255));
  c.Fill(art::Circle({m, m}, s * 0.13f), art::Rgb(255, 190, 60));
  c.Outline(2.f, 0.35f);
  return c.ToPicture();
}

// The key alone decides what comes back: a call with a key already stored returns that sprite
// without running paint, so two pictures must not share a key.
std::shared_ptr<eng::Sprite> CachedSprite(eng::World& world, const std::string& key, Picture (*paint)()) {
  const std::string path = "UI/Sprites/Panels/" + key;
  if (auto cached = world.resources().LoadAsset<eng::Sprite>(path)) return cached;
  auto sprite = ToSprite(paint(), key);
  world.resources().RegisterAsset<eng::Sprite>(path, sprite);
  return sprite;
}

// On the lit plate, apart from the red destroy button.
Picture PaintUsePlate() {
  Picture plate = PaintPanelButton(true);
  art::Canvas c(plate.width, plate.height);
  c.Draw(plate, 0, 0);
  Picture icon = PaintBurstIcon();
  c.Draw(icon, (plate.width - icon.width) / 2, (plate.height - icon.height) / 2);
  return c.ToPicture();
}

// The ad button: a plain plate with the rewarded-advertisement badge the catalogue cards wear.
Picture PaintAdPlate() {
  Picture plate = PaintPanelButton(false);
  art::Canvas c(plate.width, plate.height);
  c.Draw(plate, 0, 0);
  const Picture full = PaintRewardedAdBadge();
  const int side = plate.width * 3 / 4;
  // Keeps the badge's proportions: a 60 by 40 badge on a plate 100 wide becomes 75 by 50.
  // Multiplying before the whole-number division preserves the ratio, and the max calls prevent a
  // zero divisor or height.
  Picture badge = art::Resample(full, side, std::max(1, full.height * side / std::max(1, full.width)));
  c.Draw(badge, (plate.width - badge.width) / 2, (plate.height - badge.height) / 2);
  return c.ToPicture();
}

eng::Button* MakeButton(eng::World& world, eng::GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> plate,
                        glm::vec2 anchor, glm::vec2 at) {
  eng::GameObject* go = eng::CreateUIObject(world, name, parent);
  // One point serves as both anchors and pivot, so a zero offset puts the button flush in that
  // corner.
  Place(go, anchor, anchor, anchor, {kButton, kButton}, at);
  auto* image = go->AddComponent<eng::Image>();
  image->sprite = std::move(plate);
  image->raycastTarget = true;
  return go->AddComponent<eng::Button>();
}

}  // namespace

game::GrenedeController* BuildGrenadePanel(eng::World& world, eng::GameObject& holder, const ItemPanelWidgets& widgets,
                                            game::OpenController* switcher) {
  // Without a separate actions part the buttons go straight into the panel.
  eng::GameObject* actions = widgets.actions ? widgets.actions : widgets.panel;
  // Detonate on the left, where a thumb rests; the advertisement apart on the right; each with its
  // caption on the line below.
  eng::Button* use = MakeButton(world, actions, "Use", CachedSprite(world, "GrenadeUse", PaintUsePlate), {0, 1}, {0, 0});
  eng::Button* ads = MakeButton(world, actions, "AdsBtn", CachedSprite(world, "GrenadeAds", PaintAdPlate), {1, 1}, {0, 0});
  AddButtonCaption(world, use->gameObject(), "panel.use");
  AddButtonCaption(world, ads->gameObject(), "panel.ad");

  auto* panel = AddItemPanel(holder, widgets, switcher, &game::GrenedeController::_destroyGrenadeBtn);
  panel->_useBtn = use;
  panel->AdsBtn = ads;
  return panel;
}

}  // namespace content
