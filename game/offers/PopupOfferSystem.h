#pragma once
// Timed popup offers: every popupInterval seconds of game time a small popup offers one catalogue
// item for one rewarded advertisement, with the item's picture and a countdown. Tapping it starts
// the advertisement; when that is watched to the end the item is unlocked for good in the
// catalogue store. Ignored, the popup goes when its countdown ends and the next offer of the
// cycle follows after the interval. The offers come round in a fixed cycle, whether or not the
// item is already unlocked.
//
// Scene set-up: the component sits on an object that stays active; popupUI is a separate object
// (usually a child) that carries a button covering it, and is shown and hidden by the cycle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/catalogue/BlocksNames.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace eng

namespace game {

/// Phrasebook key of the countdown: "{0}" is the whole seconds left.
inline constexpr const char* kOfferCountdownKey = "offer.countdown";

/// One entry of the cycle.
struct Offer {
  /// The picture the popup shows.
  std::shared_ptr<eng::Sprite> offerIcon;
  /// The catalogue item the offer unlocks.
  BlocksNames block = BlocksNames::unlockOnStart;
  /// Phrasebook key of the item's name, shown on the popup when it has a name label (may be empty).
  std::string nameKey;
};

class PopupOfferSystem : public eng::Component {
 public:
  // Set by the scene.
  /// The popup; it carries a button that covers it.
  eng::Ref<eng::GameObject> popupUI;
  /// Shows the current offer's picture.
  eng::Ref<eng::Image> offerIconUI;
  /// Shows the countdown.
  eng::Ref<eng::Text> timerText;
  /// Shows the current offer's item name (optional).
  eng::Ref<eng::Text> nameText;
  /// The offers in cycle order. An empty list shows nothing.
  std::vector<Offer> offers;
  /// Game seconds between the end of one offer and the next.
  float popupInterval = 60.f;
  /// Game seconds an offer stays on screen.
  float popupDuration = 10.f;

  // Run-time state.
  /// The button on popupUI.
  eng::Ref<eng::Button> _rewardBtn;
  /// The offer shown last.
  Offer currentOffer;
  /// Index of the next offer to show.
  int32_t currentOfferIndex = 0;
  /// Game seconds left for the shown offer.
  float countdownTimer = 0.f;

  /// Starts the cycle (stopping one that runs) and keeps its handle.
  void StartPopupRoutine();
  /// Makes offers[currentOfferIndex] the current offer, shows its picture and the popup.
  void ShowOffer();
  /// Hides the popup.
  void HideOffer();
  /// The popup's button: asks for a rewarded advertisement; once it is watched to the end the
  /// popup hides and the item offered at the tap is unlocked in the catalogue store, exactly once,
  /// also when the popup or the whole scene is gone by then.
  void Reward();
  /// Moves to the next offer of the cycle, wrapping round.
  void GoToNextOffer();

  /// True while the popup is on screen.
  bool IsShown() const;
  /// True while the cycle runs.
  bool IsRunning() const { return bool(routine_); }

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine PopupCycle();
  void ShowCountdown();

  eng::RoutineHandle routine_;
  eng::ScopedConnection click_;
  bool started_ = false;
  bool shownOnce_ = false;
  bool warnedEmpty_ = false;
};

}  // namespace game
