/*
 * Records the ragdoll's positions, scales, hinge anchors and collider sizes at the start, then
 * applies them multiplied by the current factors. Each stretch begins from that record and not
 * from the present state, so repeated changes do not pile up. RecordBuild must have run before a
 * stretch has anything to work on. Turning and freezing are handed to other components on the same
 * object.
 */
#include "game/ragdoll/PlayerConnection.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ragdoll/FreezePlayer.h"
#include "game/ragdoll/PlayerController.h"
#include "game/ragdoll/RotateRagdoll.h"

namespace game {

// A circle leaves size at zero and the other two kinds leave radius at zero; AdjustColliders tests
// the same kinds and reads just the fields filled here.
Collider2DData Collider2DData::From(const eng::Collider2D& c) {
  Collider2DData d;
  if (auto* box = dynamic_cast<const eng::BoxCollider2D*>(&c)) {
    d.size = box->size();
    d.offset = box->offset();
  } else if (auto* circle = dynamic_cast<const eng::CircleCollider2D*>(&c)) {
    d.radius = circle->radius();
    d.offset = circle->offset();
  } else if (auto* capsule = dynamic_cast<const eng::CapsuleCollider2D*>(&c)) {
    d.size = capsule->size();
    d.offset = capsule->offset();
  }
  return d;
}

void PlayerConnection::OnStart() {
  eng::Preferences& prefs = world().prefs();
  // A missing key reads as 0, so the mark is written once and then left alone.
  if (prefs.GetInt("firstPl", 0) == 0) prefs.SetInt("firstPl", 1);
  freeze = gameObject().GetComponent<FreezePlayer>();
  RecordBuild();
}

void PlayerConnection::RecordBuild() {
  // A std::function, because the lambda has to call itself for the children.
  std::function<void(eng::GameObject&)> walk = [&](eng::GameObject& part) {
    uint64_t id = part.InstanceId();
    initialLocalPositions[id] = part.transform().localPosition();
    initialLocalScales[id] = part.transform().localScale();
    ragdollParts.emplace_back(&part);
    if (auto* joint = part.GetComponent<eng::HingeJoint2D>()) {
      hingeJoints.emplace_back(joint);
      initialAnchors[joint->InstanceId()] = joint->anchor();
      initialConnectedAnchors[joint->InstanceId()] = joint->connectedAnchor();
    }
    if (auto* collider = part.GetComponent<eng::Collider2D>())
      initialColliderData[collider->InstanceId()] = Collider2DData::From(*collider);
    // An inactive child is left out together with everything below it, so LocalScale has no record
    // of those parts.
    for (eng::Transform* child : part.transform().children())
      if (child->gameObject().activeSelf()) walk(child->gameObject());
  };
  walk(gameObject());
}

void PlayerConnection::OpenPlayerSettingsMenu() {
  PlayerController* panel = world().FindObjectOfType<PlayerController>();
  if (!panel) {
    eng::Debug::LogError(eng::LogText("No active PlayerController in the scene: the ragdoll \"", gameObject().name,
                                      "\" cannot be selected"));
    return;
  }
  panel->OpenPanel(this);
}

void PlayerConnection::SetScaleX(float v) {
  // Stored before the call, because AdjustColliders and RecalculateAnchors read the fields and not
  // LocalScale's arguments.
  _scaleX = v;
  LocalScale(v, _scaleY);
}

void PlayerConnection::SetScaleY(float v) {
  _scaleY = v;
  LocalScale(_scaleX, v);
}

void PlayerConnection::SetRotationY(float v) {
  // The angle is only kept for the panel to show; RotateRagdoll180 is not given it.
  _rotateY = v;
  auto* rotate = gameObject().GetComponent<RotateRagdoll>();
  if (!rotate) {
    eng::Debug::LogError(eng::LogText("PlayerConnection on \"", gameObject().name, "\" has no RotateRagdoll to turn"));
    return;
  }
  rotate->RotateRagdoll180();
}

void PlayerConnection::SetIsFreeze(bool v) {
  // Stored before the lookup, so IsFreeze reports the request even if there is no FreezePlayer to
  // carry it out.
  _isFreeze = v;
  FreezePlayer* f = freeze.Get();
  if (!f) {
    eng::Debug::LogError(eng::LogText("PlayerConnection on \"", gameObject().name, "\" has no FreezePlayer"));
    return;
  }
  f->Freze(v);
}

void PlayerConnection::LocalScale(float x, float y) {
  for (auto& ref : ragdollParts) {
    eng::GameObject* part = ref.Get();
    if (!part) continue;
    auto it = initialLocalScales.find(part->InstanceId());
    if (it == initialLocalScales.end()) continue;
    // A recorded scale of (1, 1) at factors 1.5 and 0.8 gives (1.5, 0.8), whatever the part's
    // scale is now; z stays as built.
    glm::vec3 s = it->second;
    part->transform().SetLocalScale({s.x * x, s.y * y, s.z});
  }
  for (auto& ref : ragdollParts) {
    eng::GameObject* part = ref.Get();
    // The root's local position is where the ragdoll stands; writing the recorded one would throw
    // it back to where it started.
    if (!part || part == &gameObject()) continue;
    auto it = initialLocalPositions.find(part->InstanceId());
    if (it == initialLocalPositions.end()) continue;
    glm::vec3 p = it->second;
    part->transform().SetLocalPosition({p.x * x, p.y * y, p.z});
  }
  AdjustColliders();
  RecalculateAnchors();
}

void PlayerConnection::AdjustColliders() {
  const float sx = _scaleX, sy = _scaleY;
  for (auto& ref : ragdollParts) {
    eng::GameObject* part = ref.Get();
    if (!part) continue;
    eng::Collider2D* c = part->GetComponent<eng::Collider2D>();
    if (!c) continue;
    // Looked up by the collider's own id, so one added after the record finds no entry and keeps
    // its size.
    auto it = initialColliderData.find(c->InstanceId());
    if (it == initialColliderData.end()) continue;
    const Collider2DData& d = it->second;
    glm::vec2 offset(d.offset.x * sx, d.offset.y * sy);
    if (auto* box = dynamic_cast<eng::BoxCollider2D*>(c)) {
      box->SetSize({d.size.x * sx, d.size.y * sy});
      box->SetOffset(offset);
    } else if (auto* circle = dynamic_cast<eng::CircleCollider2D*>(c)) {
      // A circle has a single radius, so it follows the larger factor: 0.2 at factors 1.5 and 0.8
      // becomes 0.3.
      circle->SetRadius(d.radius * (sx > sy ? sx : sy));
      circle->SetOffset(offset);
    } else if (auto* capsule = dynamic_cast<eng::CapsuleCollider2D*>(c)) {
      capsule->SetSize({d.size.x * sx, d.size.y * sy});
      capsule->SetOffset(offset);
    }
  }
}

void PlayerConnection::RecalculateAnchors() {
  const float sx = _scaleX, sy = _scaleY;
  for (auto& ref : hingeJoints) {
    eng::HingeJoint2D* joint = ref.Get();
    if (!joint) continue;  // came off with its part
    uint64_t id = joint->InstanceId();
    // Switched off so that the connected anchor is the one set below and not one the joint works
    // out for itself.
    joint->SetAutoConfigureConnectedAnchor(false);
    // The walk stored both anchors for every joint it put in hingeJoints, so [] finds an entry
    // here and does not add a zero one.
    glm::vec2 a = initialAnchors[id];
    glm::vec2 c = initialConnectedAnchors[id];
    joint->SetAnchor({a.x * sx, a.y * sy});
    joint->SetConnectedAnchor({c.x * sx, c.y * sy});
  }
}

void PlayerConnection::DestroyGO() { gameObject().Destroy(); }

}  // namespace game
