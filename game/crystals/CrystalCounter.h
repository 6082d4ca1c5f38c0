#pragma once
// The crystal wallet: the player's crystal balance for the whole run, kept in the preferences
// store under "currentCrystals" and pushed to every crystal label on each change.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class CrystalCounter : public eng::Component {
 public:
  /// The single live wallet; empty before the first wallet exists and after its world is gone.
  static eng::Ref<CrystalCounter> Instance;

  /// The balance.
  int CurrentCrystals() const { return currentCrystals; }
  /// Adds value (negative spends; no lower bound, callers check first), refreshes the labels, saves.
  /// The sum saturates at the limits of a 32-bit integer instead of wrapping.
  void UpdateCrystals(int value);
  /// Refreshes every active crystal label in the loaded scenes.
  void UpdateText();
  /// Stores the balance and flushes the preferences store at once (handed to the save writer, so it
  /// reaches the disk after every save made before it).
  void SaveCrystals();
  /// Sets the balance from the preferences store (0 when the key is absent).
  void LoadCrystals();

  void OnCreate() override;

 private:
  int32_t currentCrystals = 0;
};

}  // namespace game
