#pragma once
// Wounds painted into a sprite: a hard touch punches a transparent hole at the contact point, rims it
// red and coarsens the pixels around it. Paints a private copy of the sprite's texture.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class SpriteRenderer;
class Texture;
}  // namespace eng

namespace game {

class DamageController : public eng::Component {
 public:
  /// Hole radius in texture pixels: read once before the first frame, then set by every contact.
  int radiusOfImpact = 5;
  /// Width of the rim around the hole, in texture pixels.
  int redBorderWidth = 2;
  /// Relative speed (world units per second) a touch must pass to paint, unless it is a bullet or an attack.
  float forceRequired = 1;
  /// Colour of the rim.
  eng::Color borderColor = eng::Color(1, 0, 0, 1);
  /// Edge of the pixel blocks in texture pixels (at least 1).
  int pixelationFactor = 2;

  /// The sprite of this object, taken before the first frame.
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  /// This component's own copy of the sprite's whole texture; empty when the sprite could not be copied.
  std::shared_ptr<eng::Texture> texture;
  /// What the latest contact was: a bullet; an attack item or another ragdoll.
  bool isBullet = false;
  bool isAtackItem = false;
  /// Half the initial radiusOfImpact, rounded toward zero.
  int reducedAttackImpact = 0;

  /// One painted wound: its centre in texture pixels and its hole's radius.
  struct Wound {
    int x = 0, y = 0, radius = 0;
    bool operator==(const Wound&) const = default;
  };
  /// The most wounds a part keeps a note of; later ones still paint, and a part so torn shows it anyway.
  static constexpr size_t kMaxWoundNotes = 64;

  /// Paints one wound at a world point, when force passes forceRequired or the touch is a bullet or an attack.
  void ApplyDamage(glm::vec2 worldPoint, float force);
  /// Paints a wound at a texture point with a hole of this radius (noted like any other).
  void PaintWound(const Wound& w);
  /// The wounds painted so far, oldest first (at most kMaxWoundNotes), so a part brought back
  /// (an undone removal, a restored sandbox) shows them again.
  const std::vector<Wound>& wounds() const { return _wounds; }
  /// The texture pixel under a world point as the sprite is drawn (its mirror flags included); whole numbers.
  glm::vec2 WorldToTexturePoint(glm::vec2 worldPoint) const;

  void OnStart() override;
  void OnCollisionBegin(const eng::Collision2D& c) override;

 private:
  std::vector<Wound> _wounds;
};

}  // namespace game
