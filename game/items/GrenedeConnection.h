#pragma once
// A grenade's or explosive's connection: its freeze flag, its selection (it hands itself to the
// grenade panel), its turn and removal, the ad mark, the detonation and the explosion wave that
// pushes bodies away.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "game/ads/AdMark.h"
#include "game/shop/AdMarkCarrier.h"

namespace game {

class GrenedeConnection : public eng::Component, public IAdMarkCarrier, public AdMark {
 public:
  /// The preferences key set to 1 when the first grenade comes into play.
  static constexpr const char* kFirstGrenadeKey = "firstGren";
  /// Nearer than this a body is taken to be on the blast: it has no direction to be pushed in.
  static constexpr float kNoDirection = 0.00001f;
  /// The most speed the waves before one physics step give a body, world units a second, however
  /// many reach it and however near. Faster, the thinnest limb would move more than twice its
  /// thickness in a step, past what it meets, and every limb of a pile that flies apart that fast
  /// meets every other part on its way: ten grenades in a pile of ragdolls held up play for a
  /// tenth of a second.
  static constexpr float kMaxPushSpeed = 12.f;
  /// Within this distance of the blast a body may get the whole kMaxPushSpeed; farther out the
  /// most falls off as kFullPushReach / distance. The rows' forces are strong enough to move a
  /// car, so a limb would otherwise be thrown as hard at the edge of the reach as beside the blast.
  static constexpr float kFullPushReach = 1.5f;

  /// While set, physics no longer moves or turns the item; the panel can still turn it.
  bool isFreeze = false;
  /// Reach and strength of the explosion wave (world units; the push is explosionForce / distance).
  float explosionRadius = 5;
  float explosionForce = 700;
  /// Layers whose colliders the wave reaches; the template sets them.
  uint32_t affectedLayers = eng::Layers::kDefaultQueryMask;

  bool IsFreeze() const { return isFreeze; }
  void SetIsFreeze(bool freeze);
  /// Hands this item to the scene's grenade panel, which opens for it.
  void Connect();
  /// Turns the item by degrees (positive: counter-clockwise).
  void Rotate(int value);
  /// Removes the item's object from the scene.
  void DestroyGrenade();
  /// After a watched advertisement: rewrites the item's catalogue records from its mark.
  void UpdateBlock();

  /// The detonation, in this order: the blast, the smoke, the flash (each when the item carries
  /// it), then the explosion wave. An item detonates once; an item already on its way out (blown
  /// up by a bullet, destroyed) does not.
  void UseAfterAdd();
  /// Detonates at once; a set ad mark is cleared (the catalogue record is left alone).
  void Use();
  /// The detonation as every way of setting the item off has it (bullets, its own fuse, another
  /// blast): UseAfterAdd with the camera's shake and the explosion's sound. False when the item
  /// had already gone off or is on its way out.
  bool GoOff();
  /// Another blast reached it: it goes off kChainSeconds later (its fuse shows meanwhile), once
  /// however many blasts reach it.
  void GoOffAfter(float seconds);
  /// Seconds from the blast that reaches an explosive to that explosive's own.
  static constexpr float kChainSeconds = 0.2f;
  /// Pushes every body in reach away from the item for the next physics step, by
  /// explosionForce / distance, once per collider in reach (the push a body gets before one step
  /// stays within kMaxPushSpeed, less beyond kFullPushReach). A glass block the push would give kBlastSpeed or more breaks.
  void CreateExplosionWave();
  /// True once the item was detonated.
  bool HasDetonated() const { return detonated_; }

  AdMark& GetAdMark() override { return *this; }
  AdMarkOrder AdMarkRank() const override { return AdMarkOrder::Grenede; }

  void OnStart() override;

 private:
  bool detonated_ = false;
  bool chainPending_ = false;
};

}  // namespace game
