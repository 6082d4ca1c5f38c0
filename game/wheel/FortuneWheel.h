#pragma once
// The fortune wheel: spins come from a stored count that grows by one free spin a day and by one
// for each rewarded advertisement watched through the wheel's ad button; a spin turns the wheel
// fast, slows it evenly to a stop, and the sector under the pointer grants its prize at once and
// shows it on the reward panel.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/catalogue/BlocksNames.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class World;
}  // namespace eng

namespace game {

class FortuneWheel : public eng::Component {
 public:
  static constexpr const char* LastFreeSpinKey = "lastFreeSpinDate";
  static constexpr const char* SpinsCountKey = "spinsCount";
  static constexpr double FreeSpinIntervalHours = 24;
  /// Spins available, stored after every change.
  static constexpr const char* kWheelSpinsCountKey = "wheelSpinsCount";
  /// Set to 1 at the first spin ever.
  static constexpr const char* kFirstWheelKey = "firstWheel";
  /// The sector a paid spin is to stop at, stored with its payment in one write and removed once
  /// its prize is saved: a spin cut short (the game killed, the wheel put away) still wins it.
  static constexpr const char* kPendingPrizeKey = "wheelPendingPrize";

  /// The turning wheel picture.
  eng::Ref<eng::GameObject> wheelTransform;
  /// Length of a spin in seconds.
  float spinDuration = 5.f;
  /// Speed at the start of a spin, degrees per second.
  float maxSpinSpeed = 500.f;
  /// Sectors on the wheel, all of equal angle.
  int numberOfSectors = 8;
  /// The reward panel, shown when a prize is won.
  eng::Ref<eng::GameObject> _panelReward;
  /// The prize pictures on the reward panel (indices 0 to 6).
  std::vector<eng::Ref<eng::Image>> _rewardImage;
  /// Shown while spins are available.
  eng::Ref<eng::GameObject> _redPointGO;
  /// Watch an advertisement for one spin.
  eng::Ref<eng::Button> _adsSpinBtn;
  /// Shows the spin count.
  eng::Ref<eng::Text> _spinsCountText;
  /// Spins available (loaded when the wheel becomes active).
  int _spinsCount = 0;
  /// A spin is running.
  bool isSpinning = false;
  /// The start speed of the running spin.
  float currentSpinSpeed = 0.f;
  /// Seconds since the running spin started.
  float spinTimeElapsed = 0.f;

  /// Prize pictures the scene keeps with the wheel (the spin does not read them).
  std::shared_ptr<eng::Sprite> _dimondSprite, _scientsSprite, _glBigSprite, _kar98kSprite, _remingtonSprite;

  /// Starts a spin when none runs and a spin is left; "No spins left." when none is.
  void StartSpin();
  /// Asks for a rewarded advertisement that grants one spin, once, when watched to the end.
  void AdsSpin();
  /// Grants one spin when none was ever granted or 24 hours have passed since the last free one.
  void GrantDailyFreeSpin();
  /// Shows the marker while spins are left and the count on its label.
  void UpdateUI();
  /// The sector number for a wheel angle: floor(angle / (360 / numberOfSectors)) + 1.
  int DetermineWinningSector(float finalRotation) const;
  /// Unlocks a catalogue item as a prize: every record of it becomes {blockName, unlocked, all
  /// else 0}, blocks.json saved after each; nothing saved when no record matches.
  void OpenBlock(BlocksNames blockName);
  /// The spin, advancing once per frame.
  eng::Routine SpinWheel();

  /// The wheel picture's angle about the screen's normal, in [0, 360).
  float WheelAngle() const;
  /// The angle the running spin stops at, decided when it was paid.
  float PlannedStop() const { return plannedStop_; }

  /// Grants the prize a spin paid in an earlier run did not live to give (the game was cut short),
  /// with the wallet and the catalogue store of this world. Runs once at the start.
  static void GrantPendingPrize(eng::World& world);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void StoreSpinsCount();
  void AddSpin();
  void GrantPrize(int sector);
  /// Saves the prize of sector (crystals or an unlock), then forgets the pending prize; false, with
  /// the pending prize kept for the next start, when the wallet or the store is missing.
  static bool SavePrize(eng::World& world, int sector);
  void FinishSpin();
  eng::ScopedConnection adsLink_;
  float plannedStop_ = 0.f;
  int plannedSector_ = 0;
};

}  // namespace game
