#pragma once
// A thing that is only for show for a short while (a glass piece, a cut parachute): it fades out
// over its last fadeSeconds and is removed at the end of `seconds`. Without a body of its own it
// drifts at `drift` world units a second.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace game {

class FadeAway : public eng::Component {
 public:
  float seconds = 2.f;
  float fadeSeconds = 0.6f;
  glm::vec2 drift{0.f, 0.f};

  float Age() const { return age_; }
  /// Cuts its time short: it fades from now on and is gone fadeSeconds later.
  void Hurry();

  void OnUpdate() override;

 private:
  float age_ = 0;
};

/// A piece of a broken glass block; the world lists them so their number can be held down.
class GlassPiece : public FadeAway {
 public:
  using ListedType = GlassPiece;
};

}  // namespace game
