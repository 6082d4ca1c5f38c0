/*
 * Finds its object's sprite and collider at start and disables itself unless both exist and the
 * sprite is sliced or tiled; each update then compares their world heights and resets the sprite's
 * when they differ.
 */
#include "game/ragdoll/SpriteColliderSizeChecker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace game {

bool SpriteColliderSizeChecker::Approximately(float a, float b) {
  float eps = std::numeric_limits<float>::denorm_min();
  // The floor lets two zeros pass the strict comparison, as their relative term is 0.
  return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), eps * 8.f);
}

float SpriteColliderSizeChecker::GetColliderHeight(const eng::Collider2D* c) const {
  if (!c) return 0;
  float h = 0;
  if (auto* box = dynamic_cast<const eng::BoxCollider2D*>(c)) h = box->size().y;
  else if (auto* circle = dynamic_cast<const eng::CircleCollider2D*>(c)) h = 2.f * circle->radius();
  else if (auto* capsule = dynamic_cast<const eng::CapsuleCollider2D*>(c)) h = capsule->size().y;
  return h * std::fabs(transform().lossyScale().y);
}

void SpriteColliderSizeChecker::OnStart() {
  spriteRenderer = gameObject().GetComponent<eng::SpriteRenderer>();
  collider2D = gameObject().GetComponent<eng::Collider2D>();
  eng::SpriteRenderer* sr = spriteRenderer.Get();
  if (!sr || !collider2D ||
      (sr->drawMode != eng::SpriteDrawMode::Sliced && sr->drawMode != eng::SpriteDrawMode::Tiled))
    SetEnabled(false);
}

void SpriteColliderSizeChecker::OnUpdate() {
  eng::SpriteRenderer* sr = spriteRenderer.Get();
  eng::Collider2D* c = collider2D.Get();
  if (!sr || !c) return;  // removed since the first frame
  float scaleY = transform().lossyScale().y;
  float hs = sr->size.y * scaleY;
  float hc = GetColliderHeight(c);
  // A zero y scale also makes hs zero, so the division below is not reached with it.
  if (Approximately(hs, 0.f)) return;
  // A box 2 high at scale 2 has hc 4, so size.y becomes 4 / 2 * 1.2 = 2.4.
  if (!Approximately(hc, hs)) sr->size = {sr->size.x, hc / scaleY * 1.2f};
}

}  // namespace game
