#pragma once
// The first-run tutorial hand: until the player has dragged a first item out of the catalogue, a
// hand slides from its resting place to a target marker, changes its picture, slides back, and
// repeats. The catalogue button stops it for good on the first spawn ("wasTuto").
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class GameObject;
class Image;
class Sprite;
}  // namespace eng

namespace game {

class TutoController : public eng::Component {
 public:
  // Set by the scene.
  /// The object whose world position is the hand's placement (usually the hand image's object).
  eng::Ref<eng::GameObject> _hand;
  /// The hand image; its object is shown only while the animation plays.
  eng::Ref<eng::Image> _arrowImg;
  /// Picture on the way out and on the way back.
  std::shared_ptr<eng::Sprite> _arrowFinger;
  std::shared_ptr<eng::Sprite> _arrowHand;
  /// The marker the hand slides to (raised by 100 world units before the first frame).
  eng::Ref<eng::GameObject> _pointToMoveTo;

  /// Starts the animation unless the tutorial is done ("wasTuto" not 0) or it already plays.
  void StartAnim();
  /// Stops a playing animation, puts the hand back at its start and hides it; nothing when idle.
  void StopAnimation();

  /// True while the animation routine runs.
  bool IsPlayingAnimation() const { return _isPlayingAnimation; }
  /// The hand's world position at start-up, or as last moved by SetStartPos.
  const glm::vec3& StartPos() const { return _startPos; }
  /// Moves the hand's resting place (the interface was laid out anew under it): later slides
  /// home end there, and a hand at rest moves there at once.
  void SetStartPos(const glm::vec3& position);

  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  eng::Routine Animate();
  // One slide towards target; returns when within reach (or when the hand is gone).
  bool StepTowards(const glm::vec3& target);
  void SetPicture(const std::shared_ptr<eng::Sprite>& sprite);
  void ShowHand(bool on);

  glm::vec3 _startPos{0.f};
  bool _isPlayingAnimation = false;
  eng::RoutineHandle _routine;
};

}  // namespace game
