#include "content/scenes/OfferPopup.h"

#include <array>
#include <string>

#include "content/art/DeferredPicture.h"
#include "content/locale/GameTexts.h"
#include "content/scenes/OfferPlacement.h"
#include "content/ui/MenuWidgets.h"
#include "content/ui/UiTemplates.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/offers/PopupOfferSystem.h"
#include "game/shop/CreateItem.h"
#include "game/ads/sdk/AdsOverlayView.h"

namespace content {

namespace {

using game::BlocksNames;

// The offers are handed to the offer system in this order. The array lives as long as the program,
// so the span OfferCycle returns stays valid.
constexpr std::array kCycle = {
    BlocksNames::CameraMan, BlocksNames::MINIGUN,      BlocksNames::TVhead,      BlocksNames::AWP,
    BlocksNames::SpiderMan, BlocksNames::PKPPECHENEG,  BlocksNames::Shrek,       BlocksNames::BombBig,
    BlocksNames::CarAventodor, BlocksNames::StoneBlockBig, BlocksNames::AK47,    BlocksNames::PFVillagePropsStairsX40,
};

// The popup's parts, top to bottom (canvas units).
constexpr float kEdge = (kOfferWidth - kOfferTextWidth) / 2.f;
// With the small gaps of 4 and 2, the parts add up to 34 + 4 + 140 + 2 + 30 + 30 = 240.
// kOfferHeight has to hold that plus kEdge at the top and bottom, so a change here may need one
// there.
constexpr float kTitleHeight = 34.f;
constexpr float kWellSize = 140.f;
constexpr float kLineHeight = 30.f;
constexpr float kBadgeSize = 46.f;

const eng::Color kPlateColour{0.16f, 0.13f, 0.30f, 0.94f};
const eng::Color kHighlight{1.f, 0.82f, 0.28f, 1.f};

// The first object named name at or below t, active or not.
eng::GameObject* FindBelow(eng::Transform& t, std::string_view name) {
  // Goes depth first, so with duplicate names a match deep inside an earlier child wins over a
  // direct child that comes later.
  if (t.gameObject().name == name) return &t.gameObject();
  for (eng::Transform* child : t.children())
    if (eng::GameObject* found = FindBelow(*child, name)) return found;
  return nullptr;
}

// The picture on the item's catalogue card (the cards of hidden pages too), or empty.
std::shared_ptr<eng::Sprite> CardPicture(eng::GameObject& canvas, BlocksNames item) {
  for (game::CreateItem* card : canvas.GetComponentsInChildren<game::CreateItem>(true)) {
    if (card->_blockName != item) continue;
    eng::Transform* pic = card->transform().Find("Picture");
    eng::Image* image = pic ? pic->gameObject().GetComponent<eng::Image>() : nullptr;
    // A card without a picture is passed over and the search goes on, so another card of the same
    // item can still supply one.
    if (image && image->sprite) return image->sprite;
  }
  return nullptr;
}

// Adds a line of centred text whose top is fromTop below the popup's top. Taking kEdge off both
// sides leaves a width of exactly kOfferTextWidth. The height is kLineHeight whatever the font
// size, so a larger font needs a taller line.
eng::Text* Line(eng::World& world, eng::GameObject* popup, const char* name, float fromTop, int fontSize) {
  eng::Text* text = AddLabel(world, popup, name, fontSize, eng::TextAnchor::MiddleCenter);
  text->wrap = false;
  Place(&text->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {-2 * kEdge, kLineHeight}, {0, -fromTop});
  return text;
}

}  // namespace

std::span<const game::BlocksNames> OfferCycle() { return kCycle; }

game::PopupOfferSystem* BuildOfferPopup(eng::World& world, eng::GameObject& canvas) {
  // The offers' own object stays active and runs the cycle; the popup below it comes and goes.
  eng::GameObject* host = eng::CreateUIObject(world, "Popup Offers", &canvas);
  eng::RectTransform::Of(*host).StretchToParent();

  eng::GameObject* popup = eng::CreateUIObject(world, "Popup Offer", host);
  Place(popup, {1, 1}, {1, 1}, {1, 1}, {kOfferWidth, kOfferHeight}, {-16, -120});
  AddPlate(world, popup, kPlateColour);
  popup->AddComponent<eng::Button>();
  // It asks the player something: the banner steps back while it shows.
  popup->AddComponent<game::BannerDim>()->alpha = 0.45f;

  eng::Text* title = AddLocalLabel(world, popup, "Title", "offer.title", kOfferTitleFontSize);
  title->wrap = false;
  title->color = kHighlight;
  Place(&title->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {-2 * kEdge, kTitleHeight}, {0, -kEdge});

  // The picture sits in a card's frame, as it does in the catalogue row.
  eng::GameObject* well = eng::CreateUIObject(world, "Card", popup);
  const float wellTop = kEdge + kTitleHeight + 4.f;
  Place(well, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {kWellSize, kWellSize}, {0, -wellTop});
  auto* frame = well->AddComponent<eng::Image>();
  frame->sprite = UiSprite(world, kButtonFrameSpritePath);
  frame->type = eng::ImageType::Sliced;
  frame->raycastTarget = false;
  eng::GameObject* picture = eng::CreateUIObject(world, "Picture", well);
  eng::RectTransform::Of(*picture).StretchToParent();
  eng::RectTransform::Of(*picture).sizeDelta = {-28.f, -28.f};
  auto* pictureImage = picture->AddComponent<eng::Image>();
  pictureImage->preserveAspect = true;
  pictureImage->raycastTarget = false;
  // The ad badge of a locked card, on the frame's corner: the popup is paid by one advertisement.
  eng::GameObject* badge = eng::CreateUIObject(world, "Ad Badge", well);
  Place(badge, {1, 1}, {1, 1}, {1, 1}, {kBadgeSize, kBadgeSize}, {-4, -4});
  auto* badgeImage = badge->AddComponent<eng::Image>();
  badgeImage->sprite = UiSprite(world, kAdBadgeSpritePath);
  badgeImage->preserveAspect = true;
  badgeImage->raycastTarget = false;

  const float nameTop = wellTop + kWellSize + 2.f;
  eng::Text* name = Line(world, popup, "Item Name", nameTop, kOfferNameFontSize);
  eng::Text* timer = Line(world, popup, "Timer", nameTop + kLineHeight, 26);
  timer->color = kHighlight;

  auto* offers = host->AddComponent<game::PopupOfferSystem>();
  offers->popupUI = popup;
  offers->offerIconUI = pictureImage;
  offers->timerText = timer;
  offers->nameText = name;
  offers->popupInterval = kOfferInterval;
  offers->popupDuration = kOfferDuration;
  // A card on a page not opened yet has its picture still to paint: the popup paints it as it shows.
  auto* fill = popup->AddComponent<FillWhenShown>();
  for (BlocksNames item : kCycle) {
    auto icon = CardPicture(canvas, item);
    if (!icon) eng::Debug::LogWarning(eng::LogText("Popup offers: the catalogue has no card picture of ", game::BlocksNamesName(item)));
    if (auto deferred = DeferredOf(world, icon.get())) fill->pictures.push_back(std::move(deferred));
    offers->offers.push_back(game::Offer{std::move(icon), item, ItemNameKey(item)});
  }
  popup->SetActive(false);

  auto* placement = host->AddComponent<OfferPlacement>();
  placement->canvas = canvas.GetComponent<eng::Canvas>();
  placement->popup = &eng::RectTransform::Of(*popup);
  for (const char* part : {"Crystals", "Zoom Slider", "Catalogue", "Catalogue Pages", "Panel Area", "Menu Button"}) {
    if (eng::GameObject* go = FindBelow(canvas.transform(), part)) placement->keepClear.push_back(&eng::RectTransform::Of(*go));
    else eng::Debug::LogWarning(eng::LogText("Popup offers: the game scene has no \"", part, "\" to keep clear of"));
  }
  if (auto* c = canvas.GetComponent<eng::Canvas>()) c->UpdateLayoutTree();
  placement->Apply();
  return offers;
}

}  // namespace content
