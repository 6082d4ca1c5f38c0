#include "content/scenes/WheelPanel.h"

#include <algorithm>
#include <string>

#include "content/art/DeferredPicture.h"
#include "content/art/PictureTexture.h"
#include "content/art/WheelArt.h"
#include "content/locale/GameTexts.h"
#include "content/ui/MenuWidgets.h"
#include "content/ui/UiTemplates.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/crystals/CrystalTextController.h"
#include "game/locolize/Phrasebook.h"
#include "game/wheel/FortuneWheel.h"
#include "game/wheel/WheelPrizes.h"
#include "game/ads/sdk/AdsOverlayView.h"

namespace content {

namespace {

// Canvas units. BuildWheel sizes the wheel with it and WheelLayout reserves room by it, so both
// follow a change made here.
constexpr float kWheelSide = 500.f;
const eng::Color kSpinColour{0.95f, 0.58f, 0.16f, 1.f};
const eng::Color kAdColour{0.3f, 0.33f, 0.45f, 1.f};
const eng::Color kCardColour{0.14f, 0.17f, 0.29f, 1.f};

// Hides the reward panel whenever the wheel is shown again, so an old prize does not greet the
// player the next time the shop opens.
class RewardPanelReset : public eng::Component {
 public:
  eng::Ref<eng::GameObject> panel;
  void OnEnable() override {
    // The component sits on the wheel's root rather than on the reward panel, because a hidden
    // panel would not be enabled along with the shop. An unset reference is skipped, which does no
    // harm during building: BuildRewardPanel has already hidden the panel.
    if (eng::GameObject* p = panel.Get()) p->SetActive(false);
  }
};

// Keeps the wheel and its controls apart on any screen: side by side on a wide body, the wheel
// above the controls on an upright one, both scaled down together when even that does not fit.
// The reward card sits over the controls either way, so the wheel stays in sight.
class WheelLayout : public eng::Component {
 public:
  eng::Ref<eng::GameObject> wheel, controls, card;
  void OnUpdate() override {
    auto* rt = gameObject().GetComponent<eng::RectTransform>();
    if (!rt) return;
    glm::vec2 size = rt->rect().size();
    // Places the parts only when the body's size changes. A part resized or moved by other code in
    // between stays as it is until the next change.
    if (size == lastSize_) return;
    lastSize_ = size;
    constexpr float gap = 40.f;
    // Must match the size BuildControls gives its column. The reward card, 600 by 540, fits in the
    // same room.
    const glm::vec2 controlSize{620.f, 540.f};
    // The larger of the two arrangements wins.
    float wide = std::min({1.f, size.x / (kWheelSide + controlSize.x + gap * 2.f), size.y / (std::max(kWheelSide, controlSize.y) + gap)});
    // Side by side needs 1200 by 580 units, one above the other 660 by 1120. A body of 700 by 1000
    // gives wide = 700 / 1200 = 0.58 and tall = 1000 / 1120 = 0.89, so the parts are stacked at
    // 0.89. A body of 1200 by 700 gives 1 against 0.63 and puts them side by side. When both reach
    // 1, the tie goes to side by side.
    float tall = std::min({1.f, size.x / (std::max(kWheelSide, controlSize.x) + gap), size.y / (kWheelSide + controlSize.y + gap * 2.f)});
    const bool sideBySide = wide >= tall;
    // The floor keeps the scale above zero while the body has no size yet, when both candidates
    // are 0.
    const float scale = std::max(0.1f, sideBySide ? wide : tall);
    auto put = [scale](eng::GameObject* go, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 offset) {
      if (!go) return;
      // Both anchor corners are the same point, so the part keeps its own size and only the local
      // scale shrinks it. The scale does not touch the offset, which is why callers multiply
      // theirs by it.
      Place(go, anchor, anchor, pivot, eng::RectTransform::Of(*go).sizeDelta, offset);
      go->transform().SetLocalScale({scale, scale, 1.f});
    };
    if (sideBySide) {
      put(wheel.Get(), {0.3f, 0.5f}, {0.5f, 0.5f}, {0.f, -10.f * scale});
      put(controls.Get(), {0.74f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f});
      put(card.Get(), {0.74f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f});
    } else {
      // The reserved height holds two gaps: half of one above the wheel, half of one below the
      // controls, and a whole one between them. At full scale that is 20, 20 and 40 units.
      put(wheel.Get(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -gap * 0.5f * scale});
      put(controls.Get(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, gap * 0.5f * scale});
      put(card.Get(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, gap * 0.5f * scale});
    }
  }

 private:
  // A size no laid-out body should have, so the first update does the placing.
  glm::vec2 lastSize_{-1.f};
};

// The wheel's pictures: the prize pictures are shared by the wheel's sectors and the reward panel,
// and a menu opened again reuses them all. Each is painted when the wheel first comes into view
// (the shop panel opening), not while the menu loads; `shown` fills them then.
class PrizePictures {
 public:
  std::shared_ptr<eng::Sprite> Sprite(eng::World& world, int picture) {
    std::string path = "UI/Sprites/WheelPrize" + std::to_string(picture);
    return Deferred(world, path, {kWheelPrizePictureSize, kWheelPrizePictureSize}, [picture] {
      return picture < kWheelPrizePictureCount - 1 ? PaintWheelPrize(picture) : PaintWheelNothing();
    });
  }
  std::shared_ptr<eng::Sprite> Deferred(eng::World& world, const std::string& path, glm::ivec2 size, std::function<Picture()> paint) {
    auto picture = DeferredPictureAt(world, path, size, std::move(paint));
    if (std::find(shown.begin(), shown.end(), picture) == shown.end()) shown.push_back(picture);
    return picture->sprite();
  }
  std::vector<std::shared_ptr<DeferredPicture>> shown;
};

// Keeps the prize pictures on the wheel upright on the screen while the wheel turns under them:
// each goes round with its sector, but its numbers and items read the right way up wherever it is.
class UprightPrizePictures : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> pictures;
  void OnUpdate() override {
    const glm::quat undo = glm::inverse(transform().localRotation());
    for (const eng::Ref<eng::GameObject>& p : pictures)
      if (eng::GameObject* go = p.Get()) go->transform().SetLocalRotation(undo);
  }
};

eng::Image* AddPicture(eng::World& world, eng::GameObject* parent, const char* name, std::shared_ptr<eng::Sprite> sprite) {
  eng::GameObject* go = eng::CreateUIObject(world, name, parent);
  auto* image = go->AddComponent<eng::Image>();
  image->sprite = std::move(sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// The wheel, its pointer and a caption above them.
eng::GameObject* BuildWheel(eng::World& world, eng::GameObject* body, WheelPanel& out, PrizePictures& prizes) {
  eng::GameObject* area = eng::CreateUIObject(world, "Wheel Area", body);
  Place(area, {0.3f, 0.5f}, {0.3f, 0.5f}, {0.5f, 0.5f}, {kWheelSide, kWheelSide}, {0.f, -10.f});
  // The wheel's faces alone; the prize pictures go over it as pictures of their own, kept upright.
  out.picture = &AddPicture(world, area, "Wheel Picture",
                            prizes.Deferred(world, "UI/Sprites/WheelFaces", {kWheelPictureSize, kWheelPictureSize}, [] {
                              return PaintWheel(kWheelPictureSize, 8, kWheelPointerAngle, {});
                            }))
                     ->gameObject();
  eng::RectTransform::Of(*out.picture).StretchToParent();
  auto* upright = out.picture->AddComponent<UprightPrizePictures>();
  const float faceRadius = kWheelSide * 0.5f * (float(kWheelPictureSize) * 0.5f - 2.f) / (float(kWheelPictureSize) * 0.5f);
  for (int sector = 1; sector <= game::kWheelPrizeSectors; ++sector) {
    WheelIconSpot spot = WheelSectorIconSpot(sector, game::kWheelPrizeSectors, kWheelPointerAngle, faceRadius);
    std::string name = "Sector " + std::to_string(sector) + " Prize";
    eng::Image* icon = AddPicture(world, out.picture, name.c_str(), prizes.Sprite(world, WheelSectorPicture(sector)));
    Place(&icon->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {spot.side, spot.side}, spot.offset);
    upright->pictures.emplace_back(&icon->gameObject());
    out.sectorPictures.push_back(icon);
  }
  out.picture->transform().SetLocalRotation(eng::QuatFromZ(world.random().Range(0.f, 360.f)));
  upright->OnUpdate();

  // The pointer's tip is the middle of its bottom edge; it reaches into the band that shows only
  // the sector's colour.
  const float radius = kWheelSide * 0.5f * (float(kWheelPictureSize) * 0.5f - 2.f) / (float(kWheelPictureSize) * 0.5f);
  const float scale = kWheelSide / float(kWheelPictureSize) * 1.15f;
  eng::Image* pointer = AddPicture(world, area, "Wheel Pointer",
                                   prizes.Deferred(world, "UI/Sprites/WheelPointer", {kWheelPointerWidth, kWheelPointerHeight}, PaintWheelPointer));
  out.pointer = &pointer->gameObject();
  Place(out.pointer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.f}, {kWheelPointerWidth * scale, kWheelPointerHeight * scale},
        {0.f, radius * kWheelPointerReach});
  return area;
}

// The right-hand column: balance, spin count, the spin button with its marker, the ad button.
eng::GameObject* BuildControls(eng::World& world, eng::GameObject* body, WheelPanel& out, PrizePictures& prizes) {
  eng::GameObject* column = eng::CreateUIObject(world, "Wheel Controls", body);
  Place(column, {0.74f, 0.5f}, {0.74f, 0.5f}, {0.5f, 0.5f}, {620.f, 540.f}, {0.f, 0.f});

  eng::GameObject* wallet = eng::CreateUIObject(world, "Crystals", column);
  Place(wallet, {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {560.f, 110.f}, {0.f, 0.f});
  AddPlate(world, wallet, eng::Color(0.16f, 0.19f, 0.3f, 1.f), false);
  eng::Image* icon = AddPicture(world, wallet, "Icon", UiSprite(world, kCrystalSpritePath));
  Place(&icon->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {80.f, 80.f}, {20.f, 0.f});
  eng::Text* caption = AddLocalLabel(world, wallet, "Caption", "shop.crystals", 34, eng::TextAnchor::MiddleLeft);
  Place(&caption->gameObject(), {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.5f}, {-240.f, 0.f}, {116.f, 0.f});
  caption->wrap = false;
  eng::Text* count = AddLabel(world, wallet, "Count", 48, eng::TextAnchor::MiddleRight);
  Place(&count->gameObject(), {1.f, 0.f}, {1.f, 1.f}, {1.f, 0.5f}, {160.f, 0.f}, {-24.f, 0.f});
  count->gameObject().AddComponent<game::CrystalTextController>();

  eng::GameObject* spins = eng::CreateUIObject(world, "Spins", column);
  Place(spins, {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {560.f, 70.f}, {0.f, -128.f});
  eng::Text* spinsCaption = AddLocalLabel(world, spins, "Caption", "wheel.spins", 36, eng::TextAnchor::MiddleRight);
  Place(&spinsCaption->gameObject(), {0.f, 0.f}, {0.72f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
  spinsCaption->wrap = false;
  out.spinsCount = AddLabel(world, spins, "Spins Count", 44, eng::TextAnchor::MiddleLeft);
  Place(&out.spinsCount->gameObject(), {0.74f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
  out.spinsCount->wrap = false;

  out.spin = MakeButton(world, column, "Spin Button", "wheel.spin", kSpinColour, 52);
  Place(&out.spin->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {420.f, 120.f}, {0.f, -214.f});
  eng::Image* dot = AddPicture(world, &out.spin->gameObject(), "Red Point",
                               prizes.Deferred(world, "UI/Sprites/SpinMarker", {kSpinMarkerSize, kSpinMarkerSize}, PaintSpinMarker));
  out.redPoint = &dot->gameObject();
  Place(out.redPoint, {1.f, 1.f}, {1.f, 1.f}, {0.5f, 0.5f}, {46.f, 46.f}, {-10.f, -10.f});

  out.adSpin = MakeButton(world, column, "Ad Spin Button", "wheel.ad_spin", kAdColour, 38);
  Place(&out.adSpin->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {420.f, 96.f}, {0.f, -360.f});
  eng::Image* badge = AddPicture(world, &out.adSpin->gameObject(), "Ad Badge", UiSprite(world, kAdBadgeSpritePath));
  Place(&badge->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {60.f, 60.f}, {16.f, 0.f});

  // One line in every language, the Russian one the longest.
  eng::Text* daily = AddLocalLabel(world, column, "Daily Hint", "wheel.daily", 26);
  Place(&daily->gameObject(), {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 60.f}, {0.f, -472.f});
  return column;
}

// The caption under a prize picture: the item's name, or the crystals won.
void AddPrizeCaption(eng::World& world, eng::GameObject* card, eng::GameObject* picture, const game::WheelPrize& prize) {
  std::string key;
  if (prize.kind == game::WheelPrizeKind::Item) key = ItemNameKey(prize.item);
  else key = "wheel.crystals." + std::to_string(prize.crystals);
  // A child of the picture, so switching the picture on or off takes its captions along.
  eng::Text* caption = AddLocalLabel(world, picture, "Caption", key, 40);
  Place(&caption->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 1.f}, {520.f, 56.f}, {0.f, -6.f});
  caption->wrap = false;
  if (prize.kind == game::WheelPrizeKind::Item) {
    eng::Text* unlocked = AddLocalLabel(world, picture, "Unlocked", "wheel.unlocked", 28);
    // Starts 62 below the picture, straight under the name, which takes 6 to 62. On the card it
    // ends at 404, and the take button begins at 428.
    Place(&unlocked->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 1.f}, {520.f, 40.f}, {0.f, -62.f});
    unlocked->wrap = false;
  }
  (void)card;
}

eng::GameObject* BuildRewardPanel(eng::World& world, eng::GameObject* body, WheelPanel& out, PrizePictures& prizes) {
  out.rewardPanel = eng::CreateUIObject(world, "Reward Panel", body);
  eng::RectTransform::Of(*out.rewardPanel).StretchToParent();
  // The shade is the card's sibling, not its parent: a press on the card would reach a parent's button.
  eng::GameObject* shadeGo = eng::CreateUIObject(world, "Shade", out.rewardPanel);
  eng::RectTransform::Of(*shadeGo).StretchToParent();
  auto* shade = shadeGo->AddComponent<eng::Image>();
  shade->color = eng::Color(0.02f, 0.03f, 0.08f, 0.45f);
  out.shade = shadeGo->AddComponent<eng::Button>();
  shadeGo->AddComponent<game::BannerDim>()->alpha = shade->color.a;

  eng::GameObject* card = eng::CreateUIObject(world, "Reward Card", out.rewardPanel);
  // Over the controls, so the wheel stays in sight with its prize under the pointer.
  Place(card, {0.74f, 0.5f}, {0.74f, 0.5f}, {0.5f, 0.5f}, {600.f, 540.f}, {0.f, 0.f});
  AddPlate(world, card, kCardColour);  // takes the press, so only the shade beside it closes
  eng::Text* title = AddLocalLabel(world, card, "Title", "wheel.won", 50);
  Place(&title->gameObject(), {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {-20.f, 70.f}, {0.f, -14.f});
  title->wrap = false;

  out.rewardPictures.assign(game::kWheelRewardPictures, nullptr);
  for (const game::WheelPrize& prize : game::WheelPrizes()) {
    if (prize.picture < 0 || prize.picture >= game::kWheelRewardPictures) continue;
    std::string name = "Prize " + std::to_string(prize.picture);
    eng::Image* picture = AddPicture(world, card, name.c_str(), prizes.Sprite(world, prize.picture));
    Place(&picture->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {210.f, 210.f}, {0.f, -92.f});
    AddPrizeCaption(world, card, &picture->gameObject(), prize);
    picture->gameObject().SetActive(false);
    out.rewardPictures[size_t(prize.picture)] = picture;
  }

  out.take = MakeButton(world, card, "Take Button", "wheel.take", kSpinColour, 40);
  Place(&out.take->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f}, {300.f, 90.f}, {0.f, 22.f});
  eng::Ref<eng::GameObject> panel(out.rewardPanel);
  auto close = [panel] {
    PlayClick();
    if (eng::GameObject* p = panel.Get()) p->SetActive(false);
  };
  out.take->onClick.Connect(close);
  out.shade->onClick.Connect(close);
  out.rewardPanel->SetActive(false);
  return card;
}

}  // namespace

WheelPanel BuildWheelPanel(eng::World& world, eng::GameObject* body) {
  WheelPanel out;
  eng::GameObject* root = eng::CreateUIObject(world, "Fortune Wheel", body);
  eng::RectTransform::Of(*root).StretchToParent();
  PrizePictures prizes;
  eng::GameObject* wheelArea = BuildWheel(world, root, out, prizes);
  eng::GameObject* controls = BuildControls(world, root, out, prizes);
  eng::GameObject* card = BuildRewardPanel(world, root, out, prizes);

  auto* layout = root->AddComponent<WheelLayout>();
  layout->wheel = wheelArea;
  layout->controls = controls;
  layout->card = card;
  auto* reset = root->AddComponent<RewardPanelReset>();
  reset->panel = out.rewardPanel;
  auto* wheel = root->AddComponent<game::FortuneWheel>();
  out.wheel = wheel;
  wheel->wheelTransform = out.picture;
  wheel->_panelReward = out.rewardPanel;
  for (eng::Image* picture : out.rewardPictures) wheel->_rewardImage.emplace_back(picture);
  wheel->_redPointGO = out.redPoint;
  wheel->_adsSpinBtn = out.adSpin;
  wheel->_spinsCountText = out.spinsCount;
  wheel->_dimondSprite = UiSprite(world, kCrystalSpritePath);
  wheel->_remingtonSprite = prizes.Sprite(world, 0);
  wheel->_kar98kSprite = prizes.Sprite(world, 2);
  wheel->_scientsSprite = prizes.Sprite(world, 4);
  wheel->_glBigSprite = prizes.Sprite(world, 5);
  // The wheel's pictures are painted when the wheel first shows, not while the menu loads.
  root->AddComponent<FillWhenShown>()->pictures = prizes.shown;

  eng::Ref<game::FortuneWheel> ref(wheel);
  out.spin->onClick.Connect([ref] {
    PlayClick();
    if (game::FortuneWheel* w = ref.Get()) w->StartSpin();
  });
  out.adSpin->onClick.Connect([] { PlayClick(); });
  return out;
}

}  // namespace content
