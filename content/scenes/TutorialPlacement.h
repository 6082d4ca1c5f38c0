#pragma once
// Keeps the tutorial hand's gesture on the catalogue card it shows, whatever the screen's size
// and however the row is scrolled: the hand rests on the card's middle and slides up to a point
// above it, out of the row into the world, as a player drags an item out.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

namespace game {
class TutoController;
}

namespace content {

class TutorialPlacement : public eng::Component {
 public:
  eng::Ref<game::TutoController> tutorial;
  /// The card the gesture starts on.
  eng::Ref<eng::RectTransform> card;
  /// The marker the hand slides to.
  eng::Ref<eng::GameObject> target;
  /// How far above the card's middle the gesture ends, in canvas units.
  float rise = 320.f;

  /// Where the hand rests and where it slides to now, in screen pixels.
  glm::vec2 RestPoint() const;
  glm::vec2 TargetPoint() const;

  void OnUpdate() override;

 private:
  glm::vec2 placed_{-1e9f};
};

}  // namespace content
