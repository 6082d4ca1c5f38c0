#pragma once
// One body part's health. Weapons and hard impacts change it through UpdateHP; at zero or below the
// part tears loose (its joint goes at once) and is removed a moment later.
#include <limits>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Joint2D;
}

namespace game {

class PlayerHP : public eng::Component {
 public:
  PlayerHP();

  /// Full health; the templates set it per part.
  float _maxHp = 10;
  /// Seconds from the lethal change to the part's removal.
  float _timeToDestroy = 2;
  /// The health as of the last change (0 until the first frame); nothing in the game reads it.
  float HP = 0;

  /// Adds value to the health (negative hurts, positive heals up to _maxHp). At zero or below, the
  /// joint is removed and DestroyObj is scheduled _timeToDestroy seconds later, on every such call.
  void UpdateHP(float value);
  /// Writes the change to the log: damage for a negative value, healing otherwise.
  void DebugLog(float value);
  /// Destroys the part's object with everything below it (blood emitters included).
  void DestroyObj();

  /// The health itself (for tools and tests; the same as HP after every change).
  float hp() const { return _hp; }
  /// True once the health has run out: the part has torn loose and is about to go.
  bool dead() const { return _dead; }
  /// Puts the health back to a value kept earlier (an undone removal, a restored sandbox) without
  /// a log line: within (0, _maxHp] as it is, at zero or below the part tears loose as in UpdateHP.
  /// Call it after the first frame, once the part took its full health.
  void SetHealth(float hp);

  void OnStart() override;

 private:
  float _hp = 0;
  bool _dead = false;
  double removalAt_ = std::numeric_limits<double>::infinity();  // world time of the removal asked for, if any
  eng::Ref<eng::Joint2D> _joint;
};

}  // namespace game
