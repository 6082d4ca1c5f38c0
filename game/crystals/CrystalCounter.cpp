/*
 * Keeps one balance across scene loads: the first wallet registers itself and loads the stored
 * number, and UpdateCrystals then clamps, refreshes the labels and saves, in that order.
 */
#include "game/crystals/CrystalCounter.h"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/crystals/CrystalTextController.h"

namespace game {

eng::Ref<CrystalCounter> CrystalCounter::Instance;

namespace {
constexpr const char* kKey = "currentCrystals";
}

void CrystalCounter::OnCreate() {
  if (Instance && Instance.Get() != this) {
    // A wallet from an earlier scene already holds the balance; only this component goes.
    Destroy();
    return;
  }
  Instance.Reset(this);
  world().DontDestroyOnLoad(&gameObject());
  LoadCrystals();
}

void CrystalCounter::UpdateCrystals(int value) {
  // Added in 64 bits, because 2147483647 + 1 would overflow an int before the clamp could act;
  // here the balance stays at 2147483647.
  int64_t sum = int64_t(currentCrystals) + int64_t(value);
  currentCrystals = int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
  UpdateText();
  SaveCrystals();
}

void CrystalCounter::UpdateText() {
  // Labels read the balance back through Instance, so currentCrystals must be set before this
  // runs.
  for (CrystalTextController* label : world().FindObjectsOfType<CrystalTextController>()) label->UpdateText();
}

void CrystalCounter::SaveCrystals() {
  world().prefs().SetInt(kKey, currentCrystals);
  world().prefs().Flush();
}

void CrystalCounter::LoadCrystals() { currentCrystals = world().prefs().GetInt(kKey, 0); }

}  // namespace game
