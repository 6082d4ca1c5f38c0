#pragma once
// The side of an item connection that carries the ad mark. Gun, grenade and car connections derive
// from IAdMarkCarrier next to eng::Component; the catalogue button then marks a spawn that is due an
// advertisement without knowing the concrete kinds.
#include <vector>

#include "game/ads/AdMark.h"

namespace eng {
class GameObject;
}

namespace game {

/// The order in which the catalogue button visits the carriers of one spawned item.
enum class AdMarkOrder : int { Grenede = 0, Car = 1, Gun = 2, Other = 3 };

struct IAdMarkCarrier {
  virtual ~IAdMarkCarrier() = default;
  /// The mark this connection carries.
  virtual AdMark& GetAdMark() = 0;
  /// Where this kind comes in the visiting order (grenade, then car, then gun).
  virtual AdMarkOrder AdMarkRank() const = 0;
};

/// Every carrier on the object itself (not its children), in visiting order; equal ranks keep
/// their component order.
std::vector<IAdMarkCarrier*> AdMarkCarriersOf(const eng::GameObject& go);

/// Marks the first grenade, car and gun carrier of go as due an advertisement for this item (other
/// kinds are left alone); returns how many were marked.
int MarkDueAdvertisement(const eng::GameObject& go, BlocksNames blockName, int32_t countMax);

}  // namespace game
