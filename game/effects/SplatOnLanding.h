#pragma once
// On a falling drop: the first time it touches something it does not fall through, leaves a
// splash there (an effect template that removes itself). Bodies on the pass-through layers
// (the ragdolls, whose blood it is) and other drops do not count.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

class SplatOnLanding : public eng::Component {
 public:
  /// The splash left where it lands; empty leaves none.
  eng::TemplateRef _splat;
  /// Layers (a mask) it falls on past without a splash.
  uint32_t _passLayers = 0;

  /// True once it has splashed (it splashes only once).
  bool Landed() const { return landed_; }

  void OnCollisionBegin(const eng::Collision2D& collision) override;

 private:
  bool landed_ = false;
};

}  // namespace game
