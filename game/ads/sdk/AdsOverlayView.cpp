/*
 * Builds the advertising widgets once and then copies the host's state into them on every update.
 * OnCreate makes the canvas and the hidden card; Sync then fetches the visible banners and the
 * current card, fills one strip per banner, and lays out and fills the card while there is one.
 * Strips are created on demand and reused, so a strip belongs to a place in the banner list and
 * not to a particular banner. Control flows back only through the close button, which calls the
 * host.
 */
#include "game/ads/sdk/AdsOverlayView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/sdk/AdsHost.h"
#include "game/ads/sdk/AdsManager.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/locolize/Phrasebook.h"

namespace game {

namespace {
// Interface units: the canvas is laid out for a 640 x 360 phone screen in landscape.
constexpr glm::vec2 kReference{640.f, 360.f};
const eng::Color kBackdrop{0.f, 0.f, 0.f, 0.78f};
const eng::Color kPanel{0.96f, 0.95f, 0.9f, 1.f};
const eng::Color kInk{0.12f, 0.12f, 0.16f, 1.f};
const eng::Color kAccent{0.95f, 0.55f, 0.1f, 1.f};
const eng::Color kBannerBack{0.13f, 0.2f, 0.33f, 0.95f};
const eng::Color kTrack{0.82f, 0.8f, 0.74f, 1.f};
const eng::Color kDisabled{0.6f, 0.6f, 0.6f, 1.f};
// The card's panel: its widest, its narrowest, and the room kept free around it on every side.
// The canvas blends width and height, so an upright phone gets a canvas far narrower than the
// 640 units of the reference (about 326 units at 390 x 844): the panel follows the canvas width
// instead of a fixed 440, and its texts wrap inside it at their own size.
constexpr float kPanelWidth = 440.f;
constexpr float kPanelMinWidth = 240.f;
constexpr float kPanelHeight = 260.f;
constexpr float kCardMargin = 16.f;
constexpr float kInset = 18.f;

// Uses one point as both anchor and pivot, so a corner of the widget sits on the same corner of
// its parent and size is its real size. Offsets count from there with y upwards: {18, -16} from
// the top left corner {0, 1} is 18 right and 16 down.
eng::RectTransform& Place(eng::GameObject& go, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0}) {
  eng::RectTransform& rt = eng::RectTransform::Of(go);
  rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
  rt.sizeDelta = size;
  rt.anchoredPosition = offset;
  return rt;
}

eng::Text* AddText(eng::World& w, eng::GameObject* parent, const char* name, int size, eng::TextAnchor align,
                   const eng::Color& color) {
  eng::GameObject* go = eng::CreateUIObject(w, name, parent);
  auto* t = go->AddComponent<eng::Text>();
  t->fontSize = size;
  t->alignment = align;
  t->color = color;
  // Texts take no pointer hits; otherwise the label stretched over the close button would catch
  // the press meant for the button.
  t->raycastTarget = false;
  return t;
}
// The game's text of key in the player's language, or the configured text when the key is
// empty or not among the game's texts.
std::string Shown(const std::string& key, const std::string& configured) {
  return !key.empty() && Phrasebook::Find(key) ? Say(key) : configured;
}
}  // namespace

glm::vec2 BannerAnchor(BannerPosition position) {
  switch (position) {
    case BannerPosition::TopLeft: return {0.f, 1.f};
    case BannerPosition::TopCenter: return {0.5f, 1.f};
    case BannerPosition::TopRight: return {1.f, 1.f};
    case BannerPosition::Center: return {0.5f, 0.5f};
    case BannerPosition::BottomLeft: return {0.f, 0.f};
    case BannerPosition::BottomCenter: return {0.5f, 0.f};
    case BannerPosition::BottomRight: return {1.f, 0.f};
  }
  // Reached only by a value outside the enum; it gives the top centre, the position a new
  // BannerView starts with.
  return {0.5f, 1.f};
}

glm::vec2 BannerUnits(BannerSize) { return {320.f, 50.f}; }

void AdsCloseButton::OnPointerClick(const eng::PointerEventData&) {
  // CanClose is not asked here: a press on the greyed button reaches Close too, and the host
  // decides what comes of it.
  if (AdsHost* h = host.Get()) h->Close();
}

void AdsOverlayView::OnCreate() {
  // The host must already be on this object, since it is looked up only here; without it Sync
  // returns at once. It also has to be set before BuildCard, which copies the reference into the
  // close button.
  host_.Reset(gameObject().GetComponent<AdsHost>());
  eng::World& w = world();
  eng::GameObject* canvasGo = w.CreateObject("Ads Canvas", &gameObject());
  auto* canvas = canvasGo->AddComponent<eng::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->referenceResolution = kReference;
  canvas_.Reset(canvasGo);
  BuildCard();
}

// Creates the card's widgets once, under canvas_, which must exist by then. Most sizes here are
// starting values for the full-width panel that LayOutCard replaces, so a change to a row usually
// has to be made in both methods.
void AdsOverlayView::BuildCard() {
  eng::World& w = world();
  eng::GameObject* card = eng::CreateUIObject(w, "Ad Card", canvas_.Get());
  eng::RectTransform::Of(*card).StretchToParent();
  card->AddComponent<eng::Image>()->color = kBackdrop;
  card->AddComponent<AdsInputBlocker>();
  card_.Reset(card);

  eng::GameObject* panel = eng::CreateUIObject(w, "Panel", card);
  Place(*panel, {0.5f, 0.5f}, {kPanelWidth, kPanelHeight});
  panel->AddComponent<eng::Image>()->color = kPanel;
  panel_.Reset(panel);

  eng::GameObject* stripe = eng::CreateUIObject(w, "Stripe", panel);
  Place(*stripe, {0.f, 1.f}, {kPanelWidth, 8.f});
  stripe->AddComponent<eng::Image>()->color = kAccent;
  stripe_.Reset(stripe);

  // LayOutCard does not touch the badge: its 18 units of offset and 200 of width fit even the
  // narrowest panel of 240.
  eng::Text* badge = AddText(w, panel, "Badge", 11, eng::TextAnchor::UpperLeft, kAccent);
  Place(badge->gameObject(), {0.f, 1.f}, {200.f, 18.f}, {18.f, -16.f});
  badge_.Reset(badge);

  title_.Reset(AddText(w, panel, "Title", 24, eng::TextAnchor::UpperLeft, kInk));
  Place(title_->gameObject(), {0.f, 1.f}, {400.f, 34.f}, {18.f, -38.f});
  body_.Reset(AddText(w, panel, "Body", 16, eng::TextAnchor::UpperLeft, kInk));
  Place(body_->gameObject(), {0.f, 1.f}, {400.f, 90.f}, {18.f, -80.f});

  eng::GameObject* track = eng::CreateUIObject(w, "Track", panel);
  // 404 is the full panel width of 440 less an inset of 18 on both sides.
  Place(*track, {0.f, 0.f}, {404.f, 10.f}, {18.f, 62.f});
  track->AddComponent<eng::Image>()->color = kTrack;
  track_.Reset(track);
  eng::GameObject* fill = eng::CreateUIObject(w, "Fill", track);
  eng::RectTransform::Of(*fill).StretchToParent();
  auto* fillImage = fill->AddComponent<eng::Image>();
  // With the Filled type, fillAmount sets how much of the bar is drawn, so Sync never has to
  // resize it.
  fillImage->type = eng::ImageType::Filled;
  fillImage->color = kAccent;
  fillImage->raycastTarget = false;
  progress_.Reset(fillImage);

  countdown_.Reset(AddText(w, panel, "Countdown", 15, eng::TextAnchor::MiddleLeft, kInk));
  Place(countdown_->gameObject(), {0.f, 0.f}, {260.f, 36.f}, {18.f, 16.f});

  eng::GameObject* close = eng::CreateUIObject(w, "Close", panel);
  // The button keeps this size at every panel width; LayOutCard subtracts its 120 units, and a gap
  // of 8, from the countdown's row.
  Place(*close, {1.f, 0.f}, {120.f, 36.f}, {-18.f, 16.f});
  closeImage_.Reset(close->AddComponent<eng::Image>());
  close->AddComponent<AdsCloseButton>()->host = host_;
  close_.Reset(close);
  closeLabel_.Reset(AddText(w, close, "Label", 16, eng::TextAnchor::MiddleCenter, eng::Color::White()));
  eng::RectTransform::Of(closeLabel_->gameObject()).StretchToParent();

  card->SetActive(false);
  LayOutCard();
}

void AdsOverlayView::LayOutCard() {
  eng::GameObject* panel = panel_.Get();
  auto* canvas = canvas_ ? canvas_->GetComponent<eng::Canvas>() : nullptr;
  if (!panel || !canvas) return;
  // The margin is taken off both sides. A canvas 326 units wide leaves 294, which becomes the
  // panel's width, with 258 for the texts inside the insets.
  glm::vec2 room = canvas->CanvasSize() - glm::vec2(2.f * kCardMargin);
  float width = std::clamp(room.x, kPanelMinWidth, kPanelWidth);
  float inner = width - 2.f * kInset;
  // A narrower panel wraps the title onto a second line and the text onto more lines: the texts
  // grow downwards and the panel grows with them.
  bool narrow = width < kPanelWidth;
  float titleHeight = narrow ? 62.f : 34.f;
  float bodyHeight = narrow ? 130.f : 90.f;
  // The base height already holds a title of 34 and a text of 90, so only the growth is added: a
  // narrow panel gets 260 + 28 + 40 = 328.
  float height = kPanelHeight + (titleHeight - 34.f) + (bodyHeight - 90.f);
  Place(*panel, {0.5f, 0.5f}, {width, height});
  // A screen too small even for the narrowest panel: the whole card is shrunk to fit, as one.
  float fit = std::min({1.f, room.x / width, room.y / height});
  glm::vec3 scale(fit, fit, 1.f);
  if (panel->transform().localScale() != scale) panel->transform().SetLocalScale(scale);
  if (stripe_) Place(*stripe_, {0.f, 1.f}, {width, 8.f});
  if (title_) Place(title_->gameObject(), {0.f, 1.f}, {inner, titleHeight}, {kInset, -38.f});
  // The text starts 46 units plus the title's height below the top: 80 under a one-line title, 108
  // under a two-line one.
  if (body_) Place(body_->gameObject(), {0.f, 1.f}, {inner, bodyHeight}, {kInset, -46.f - titleHeight});
  if (track_) Place(*track_, {0.f, 0.f}, {inner, 10.f}, {kInset, 62.f});
  // The countdown takes what the close button leaves on its row.
  if (countdown_) Place(countdown_->gameObject(), {0.f, 0.f}, {inner - 120.f - 8.f, 36.f}, {kInset, 16.f});
}

// Adds strips until index i exists; the list never shrinks. The returned reference is good only
// until a later call adds a strip, because growing the vector can move its elements.
AdsOverlayView::Strip& AdsOverlayView::StripAt(size_t i) {
  while (strips_.size() <= i) {
    eng::World& w = world();
    eng::GameObject* root = eng::CreateUIObject(w, "Banner", canvas_.Get());
    auto* back = root->AddComponent<eng::Image>();
    back->color = kBannerBack;
    eng::Text* label = AddText(w, root, "Label", 14, eng::TextAnchor::MiddleCenter, eng::Color::White());
    eng::RectTransform::Of(label->gameObject()).StretchToParent();
    // Over the label: a dialog that dims the game dims the banner too.
    eng::GameObject* dimGo = eng::CreateUIObject(w, "Dim", root);
    eng::RectTransform::Of(*dimGo).StretchToParent();
    auto* dim = dimGo->AddComponent<eng::Image>();
    dim->color = eng::Color(0.f, 0.f, 0.f, 0.f);
    dim->raycastTarget = false;
    dimGo->SetActive(false);
    strips_.push_back({eng::Ref<eng::GameObject>(root), eng::Ref<eng::Text>(label), eng::Ref<eng::Image>(dim)});
    // Banners sit under the card: a card that opens covers them.
    if (card_) card_->transform().SetAsLastSibling();
  }
  return strips_[i];
}

void AdsOverlayView::Sync() {
  AdsHost* host = host_.Get();
  if (!host || !canvas_) return;
  auto banners = host->VisibleBanners();
  dim_ = 0.f;
  // The darkest dialog counts and the values are not added up: 0.55 and 0.3 together give 0.55.
  for (BannerDim* d : world().FindObjectsOfType<BannerDim>()) dim_ = std::max(dim_, std::clamp(d->alpha, 0.f, 1.f));
  for (size_t i = 0; i < banners.size(); ++i) {
    Strip& s = StripAt(i);
    if (!s.root) continue;
    glm::vec2 anchor = BannerAnchor(banners[i]->position());
    // Placed anew each time, because a banner that goes away shifts the later ones to other
    // strips.
    Place(*s.root, anchor, BannerUnits(banners[i]->size()));
    s.label->text = Shown(AdsSdk::Config().bannerKey, AdsSdk::Config().bannerText);
    s.root->SetActive(true);
    if (eng::Image* dim = s.dim.Get()) {
      if (dim->color.a != dim_) dim->color = eng::Color(0.f, 0.f, 0.f, dim_);
      // At zero the shade is switched off rather than left as an invisible image.
      if (dim->gameObject().activeSelf() != (dim_ > 0.f)) dim->gameObject().SetActive(dim_ > 0.f);
    }
  }
  // Strips beyond the current number of banners are hidden and kept for reuse.
  for (size_t i = banners.size(); i < strips_.size(); ++i)
    if (strips_[i].root) strips_[i].root->SetActive(false);

  const AdCard* c = host->card();
  if (!card_) return;
  card_->SetActive(c != nullptr);
  if (!c) return;
  LayOutCard();
  // Written every frame the card shows, so a change of language reaches it at once.
  if (badge_) badge_->text = Say("ads.badge");
  // An empty key is passed on as empty; with the suffix added, Shown would look up ".title"
  // instead of going straight to the configured text.
  title_->text = Shown(c->creative.key.empty() ? "" : c->creative.key + ".title", c->creative.title);
  body_->text = Shown(c->creative.key.empty() ? "" : c->creative.key + ".text", c->creative.text);
  float left = host->SecondsLeft();
  // The bar fills as time runs out: with 12 of 30 seconds left it stands at 0.6. A duration of
  // zero shows a full bar and avoids the division.
  progress_->fillAmount = c->duration > 0 ? std::clamp(1.f - left / c->duration, 0.f, 1.f) : 1.f;
  countdown_->text = countdownText();
  closeLabel_->text = closeText();
  closeImage_->color = host->CanClose() ? kInk : kDisabled;
}

std::string AdsOverlayView::countdownText() const {
  AdsHost* host = host_.Get();
  const AdCard* c = host ? host->card() : nullptr;
  if (!c) return {};
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time is up.
  int seconds = int(std::ceil(host->SecondsLeft()));
  if (c->kind == AdKind::Rewarded) {
    if (c->rewardEarned) return Say("ads.reward_earned");
    return Say("ads.reward_in", {std::to_string(seconds)});
  }
  if (seconds > 0) return Say("ads.close_in", {std::to_string(seconds)});
  return Say("ads.thanks");
}

std::string AdsOverlayView::closeText() const {
  AdsHost* host = host_.Get();
  const AdCard* c = host ? host->card() : nullptr;
  if (!c) return {};
  // Tested before CanClose: until the reward is earned the button offers to skip, whether or not
  // the card may be closed yet.
  if (c->kind == AdKind::Rewarded && !c->rewardEarned) return Say("ads.skip");
  return host->CanClose() ? Say("ads.close") : Say("ads.wait");
}

int AdsOverlayView::visibleBannerStrips() const {
  int n = 0;
  // Looks only at the strip's own active flag, whereas BannerScreenRects also requires its parents
  // to be active.
  for (auto& s : strips_) n += s.root && s.root->activeSelf();
  return n;
}

std::vector<eng::Rect> AdsOverlayView::BannerScreenRects() const {
  std::vector<eng::Rect> out;
  for (auto& s : strips_)
    if (eng::GameObject* root = s.root.Get(); root && root->activeInHierarchy())
      if (auto* rt = root->GetComponent<eng::RectTransform>()) out.push_back(rt->GetScreenRect());
  return out;
}

}  // namespace game
