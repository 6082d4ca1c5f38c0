#include "game/items/ItemAim.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/items/GripPoint.h"
#include "game/ragdoll/HeldItem.h"
#include "game/ragdoll/PlayerHold.h"

namespace game {

namespace {

// The grip of an item a hand holds in its palm, else nullptr.
const GripPoint* GripInPalm(const eng::GameObject& item) {
  const GripPoint* grip = item.GetComponent<GripPoint>();
  const PlayerHold* hand = grip ? grip->palm.Get() : nullptr;
  const eng::Rigidbody2D* rb = item.GetComponent<eng::Rigidbody2D>();
  return hand && rb && hand->InPalm() == rb ? grip : nullptr;
}

// After a move about the pivot: a holding hand keeps the item as it is now.
void KeepInHand(eng::GameObject& item) {
  if (HeldItem* held = item.GetComponent<HeldItem>()) held->KeepPose();
}

}  // namespace

glm::vec2 AimPivot(const eng::GameObject& item) {
  const eng::Transform& t = item.transform();
  if (const GripPoint* grip = GripInPalm(item)) return glm::vec2(t.TransformPoint(glm::vec3(grip->point, 0.f)));
  return glm::vec2(t.position());
}

void TurnItem(eng::GameObject& item, int degrees) {
  eng::Transform& t = item.transform();
  const glm::vec2 pivot = AimPivot(item);
  const glm::quat turn = eng::QuatFromZ(float(degrees));
  const glm::vec3 p = t.position();
  const glm::vec3 fromPivot = turn * glm::vec3(glm::vec2(p) - pivot, 0.f);
  // About the world's screen axis, applied on the outside, so a mirror stays a mirror.
  t.SetRotation(turn * t.rotation());
  t.SetPosition({pivot + glm::vec2(fromPivot), p.z});
  KeepInHand(item);
}

void MirrorItem(eng::GameObject& item) {
  eng::Transform& t = item.transform();
  const glm::vec2 pivot = AimPivot(item);
  const glm::vec3 p = t.position();
  // A half-turn about the screen's vertical axis, on the outside: left and right swap as seen, up
  // stays up. The physics mirrors the colliders and the muzzle child follows.
  t.SetRotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0.f, 1.f, 0.f)) * t.rotation());
  t.SetPosition({2.f * pivot.x - p.x, p.y, p.z});
  KeepInHand(item);
  eng::Debug::Log(eng::LogText("\"", item.name, "\" mirrored: ", IsMirrored(item) ? "it faces the other way" : "it faces the way it came"));
}

bool IsMirrored(const eng::GameObject& item) { return eng::DecomposePose2D(item.transform().localToWorldMatrix()).scale.x < 0.f; }

}  // namespace game
