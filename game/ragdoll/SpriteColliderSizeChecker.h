#pragma once
// Keeps a stretched sprite's drawn height in step with its collider (sliced and tiled sprites only).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Collider2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class SpriteColliderSizeChecker : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  eng::Ref<eng::Collider2D> collider2D;

  /// The collider's height in world units (box: size.y, circle: diameter, capsule: size.y, else 0),
  /// times the absolute world scale along y.
  float GetColliderHeight(const eng::Collider2D* collider) const;

  void OnStart() override;
  void OnUpdate() override;

  /// |a - b| < max(1e-6 * max(|a|, |b|), 8 * the smallest positive float).
  static bool Approximately(float a, float b);
};

}  // namespace game
