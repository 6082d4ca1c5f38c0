#pragma once
// A catalogue button. Pressing an unlocked button and dragging out of it spawns the item at the
// finger; the item follows the finger until it lifts (a ragdoll held frozen on the way). Pressing a
// locked button tries to unlock it by crystals or by one rewarded advertisement. The button shows a
// price or ad badge while locked, counts spawns in the catalogue store, and marks spawns of
// advertisement-funded items as due an advertisement from the HowOftenAds-th spawn on.
//
// Scene set-up: the button is an interface object three levels below the scroll view that holds it
// (scroll view -> viewport -> content -> button), and gets pointer hits on its own object.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/catalogue/Block.h"

namespace eng {
class GameObject;
class ScrollRect;
}  // namespace eng

namespace game {

class CameraController;

/// Resource paths of the two badges a locked button shows.
inline constexpr const char* kPriceBadgePath = "UI/Price";
inline constexpr const char* kAdBadgePath = "UI/RewAdImage";
/// Preferences key: 1 once the first item ever was spawned (the tutorial hand is done).
inline constexpr const char* kWasTutoKey = "wasTuto";

class CreateItem : public eng::Component,
                   public eng::IPointerDownHandler,
                   public eng::IDragHandler,
                   public eng::IPointerUpHandler {
 public:
  // Set by the scene. The lock values are the fallback when the store has no record of the item.
  BlocksNames _blockName = BlocksNames::unlockOnStart;
  /// Resource path of the item's template.
  std::string _path;
  /// The item is a ragdoll.
  bool _isDoll = false;

  // Copied from the item's first catalogue record when the button becomes active.
  bool _isLock = false;
  BlockWayToUnclock _blockWayToUnlock = BlockWayToUnclock::rewardAds;
  int32_t _costToUnclok = 0;
  int32_t _howMuchSpawnToAds = 0;
  int32_t _howMuchWasSpawn = 0;

  // Found and loaded when the button becomes active.
  /// The scroll view three levels up; empty when the button sits elsewhere.
  eng::Ref<eng::ScrollRect> _scrollRect;
  eng::TemplateRef itemTemplate;
  eng::TemplateRef rewImgPref;
  eng::TemplateRef pricePref;

  // Run-time state.
  /// The badges on this button, or empty.
  eng::Ref<eng::GameObject> priceGo;
  eng::Ref<eng::GameObject> rewGo;
  /// The item spawned last (kept after release).
  eng::Ref<eng::GameObject> spawnedObject;
  /// The spawned item follows the pointer.
  bool isDragging = false;
  /// Armed: the next drag spawns an item.
  bool _startDragFirst = false;
  /// The camera controller switched off for the current press.
  eng::Ref<CameraController> camController;

  /// Copies the first catalogue record of _blockName into the lock fields (unchanged without one).
  void ReadRecord();
  /// Unlocks the item in the store (record {unlocked, rewardAds, 0, 0, 1}), saves, and clears _isLock.
  void Unlock();
  /// Destroys the ad badge and the price badge, if there are any.
  void RemoveBadges();
  /// A locked button whose item the store now holds unlocked (a prize, a popup offer) takes the
  /// record and drops its badges; anything else is left as the button has it.
  void TakeUnlockFromStore();
  /// Spawns the item at a screen point; returns it, or nullptr when it cannot be spawned (logged).
  eng::GameObject* Spawn(glm::vec2 screenPosition, bool dueAdvertisement);

  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnDrag(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;

 private:
  void LoadBadgeTemplates();
  // Logs why and returns false when the item has no template or there is no camera to place it with.
  bool CanSpawn();
  void UnlockByCrystals();
  void UnlockByAdvertisement();
  void WriteSpawnRecord();
  void SetScrollEnabled(bool on);
  void EndGesture();
  // True between a press and its release.
  bool pressed_ = false;
  // The store's change event, heard while the button is active.
  eng::ScopedConnection storeChanged_;
  bool warnedNoScroll_ = false;
  bool warnedNoTemplate_ = false;
};

}  // namespace game
