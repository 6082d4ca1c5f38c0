#pragma once
// Draws the advertising layer: the banner strips and the full-screen card, as interface widgets
// on a canvas above everything else. It only reads AdsHost's state; its close button calls Close().
// The card's backdrop takes every pointer hit, so while it shows input reaches only the card.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"
#include "engine/scene/Ref.h"
#include "game/ads/sdk/AdsTypes.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace game {

class AdsHost;

/// The anchor (and pivot) of a banner at this position, as a fraction of the screen.
glm::vec2 BannerAnchor(BannerPosition position);
/// The banner's size in interface units.
glm::vec2 BannerUnits(BannerSize size);

/// The card's backdrop: swallows presses so nothing below the card sees them.
class AdsInputBlocker : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerClickHandler {
 public:
  void OnPointerDown(const eng::PointerEventData&) override {}
  void OnPointerClick(const eng::PointerEventData&) override {}
};

/// The card's close button.
class AdsCloseButton : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerClickHandler {
 public:
  eng::Ref<AdsHost> host;
  void OnPointerDown(const eng::PointerEventData&) override {}
  void OnPointerClick(const eng::PointerEventData&) override;
};

/// On a dialog (or its shade): while it is active, the banner strips are dimmed as much as the
/// dialog dims the game under it. The banners are drawn above every game canvas, so a dialog's own
/// shade cannot reach them.
class BannerDim : public eng::Component {
 public:
  /// Kept on the world's own list: the ads layer looks for dialogs every frame.
  using ListedType = BannerDim;
  /// Opacity of the black laid over the banners.
  float alpha = 0.55f;
};

class AdsOverlayView : public eng::Component {
 public:
  /// Canvas order of the layer: above every game canvas.
  static constexpr int kSortingOrder = 30000;

  void OnCreate() override;
  void OnUpdate() override { Sync(); }
  /// Brings the widgets in line with the host's state now (the frame does this every update).
  void Sync();

  /// The card's root object (inactive while no card shows), and its texts, for checks and tests.
  eng::GameObject* cardObject() const { return card_.Get(); }
  eng::GameObject* closeObject() const { return close_.Get(); }
  std::string countdownText() const;
  std::string closeText() const;
  /// How many banner strips are on screen.
  int visibleBannerStrips() const;
  /// Where the banner strips on screen are, in screen pixels (for keeping the game's interface clear of them).
  std::vector<eng::Rect> BannerScreenRects() const;
  /// How dark the banners are laid over now (0: not dimmed), from the dialogs that show.
  float bannerDim() const { return dim_; }

 private:
  struct Strip {
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::Text> label;
    eng::Ref<eng::Image> dim;
  };
  void BuildCard();
  /// Sizes the card's panel and its rows to the canvas (upright screens get a narrower, taller panel).
  void LayOutCard();
  Strip& StripAt(size_t i);

  eng::Ref<AdsHost> host_;
  eng::Ref<eng::GameObject> canvas_;
  eng::Ref<eng::GameObject> card_;
  eng::Ref<eng::GameObject> close_;
  eng::Ref<eng::GameObject> panel_;
  eng::Ref<eng::GameObject> stripe_;
  eng::Ref<eng::GameObject> track_;
  eng::Ref<eng::Text> badge_;
  eng::Ref<eng::Text> title_;
  eng::Ref<eng::Text> body_;
  eng::Ref<eng::Text> countdown_;
  eng::Ref<eng::Text> closeLabel_;
  eng::Ref<eng::Image> progress_;
  eng::Ref<eng::Image> closeImage_;
  std::vector<Strip> strips_;
  float dim_ = 0.f;
};

}  // namespace game
