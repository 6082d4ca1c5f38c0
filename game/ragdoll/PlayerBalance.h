#pragma once
// Keeps a body part turned toward a target angle: the ragdoll's balance.
//
// The balance lets a settled ragdoll sleep. It does not drive a part that is asleep or already at its
// target. A part it cannot bring closer (held by the ground or by what lies on it: a second without
// coming closer, or a few seconds of driving since it was last pushed) it goes on holding where it is;
// once every balanced part of the ragdoll is held or at its target and the rest of the ragdoll is
// still, the whole ragdoll is put to sleep at once, in the pose the balance held (let go, a propped-up
// head would fall back). Whatever wakes it (a hit, a drag, a blast) starts the balance afresh.
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

class PlayerBalance : public eng::Component {
 public:
  /// Target angle in degrees, counter-clockwise.
  float _targetRotation = 0;
  /// Share of the remaining angle covered per second of frame time (the share is at most 1 per frame).
  float _force = 0;
  /// The body of the same object, taken before the first frame.
  eng::Ref<eng::Rigidbody2D> rb;

  /// Closer than this to its target (degrees), a part is not driven.
  static constexpr float kAtTarget = 0.5f;
  /// Driven this long (physics seconds) without coming kProgress degrees closer, a part is held; and
  /// whatever it does, once it has been driven kMostDriveSeconds since it was last pushed (a part that
  /// creeps up and slides back).
  static constexpr double kStuckSeconds = 1.0;
  static constexpr float kProgress = 1.f;
  static constexpr double kMostDriveSeconds = 3.0;
  /// A part pushed this many degrees further from its target than it had come starts afresh.
  static constexpr float kPushedTurn = 10.f;
  /// A ragdoll sleeps once every balanced part has been quiet this long (physics seconds): one just
  /// made, still in the air, has not started to fall.
  static constexpr double kQuietSeconds = 0.5;
  /// The ragdoll's other parts are still below these speeds (units and radians a second).
  static constexpr float kSettledSpeed = 0.05f;
  static constexpr float kSettledTurn = 0.1f;
  static bool Settled(glm::vec2 velocity, float angularVelocityRadians);

  /// What the balance remembers of a part to decide whether to drive it.
  struct Rest {
    float bestGap = std::numeric_limits<float>::infinity();  // the closest to the target lately (degrees)
    double bestAt = 0;  // physics time it came that close
    double since = 0;   // physics time of the last fresh start (first drive, a push, a wake)
    bool held = false;      // it cannot be brought closer: the ragdoll may sleep as it is
    bool atTarget = false;  // there: not driven
    bool slept = false;     // asleep at the last look
    double quietSince = std::numeric_limits<double>::infinity();  // physics time it became quiet
    /// Held or at its target: nothing more for the balance to do until something moves it.
    bool Quiet() const { return held || atTarget; }
    /// Quiet for `seconds` by physics time `now`.
    bool QuietFor(double now, double seconds) const { return Quiet() && now - quietSince >= seconds; }
  };
  /// Decides whether a part at `angleDeg`, awake or not, is driven toward `targetDeg` now (`now`: the
  /// world's physics time), updating `rest`. The same inputs give the same answer again, so frames
  /// without a physics step between them change nothing.
  static bool ShouldDrive(Rest& rest, float angleDeg, bool awake, float targetDeg, double now);

  void OnStart() override;
  void OnUpdate() override;

  /// True while the balance does not drive this part (asleep or at its target).
  bool Resting() const { return !driving_; }
  /// What the balance remembers of this part (a copy of the world, such as a benchmark's, takes it over).
  const Rest& rest() const { return rest_; }

  /// The shortest signed turn from a to b in degrees, in (-180, 180].
  static float ShortestTurn(float a, float b);

 private:
  // Puts the whole ragdoll to sleep when every balanced part is quiet and the others are still.
  // Returns true if it did.
  bool SleepRagdollIfSettled();
  void FindRagdoll();

  Rest rest_;
  bool driving_ = false;
  bool foundRagdoll_ = false;
  std::vector<eng::Ref<eng::Rigidbody2D>> ragdollBodies_;
  std::vector<eng::Ref<PlayerBalance>> ragdollBalances_;
};

}  // namespace game
