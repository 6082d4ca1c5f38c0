/*
 * Stores each node's local position, rotation and scale, and works out world values on demand by
 * walking up the parents, with no cached matrix. The local setters mark the whole subtree
 * physicsDirty, and the world setters convert into the parent's frame and then use them.
 * ParentSpace decides whether a parent's scale reaches the child, while rotations combine up the
 * chain without regard to scale. SetParent relinks the tree first and then lets the GameObject
 * refresh its active state.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace eng {

// Takes degrees and turns about z first, then x, then y. EulerFromQuat relies on this order.
glm::quat QuatFromEuler(const glm::vec3& d) {
  glm::quat qx = glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

namespace {
// Brings an angle into 0 up to 360: -90 becomes 270. Values within 1e-4 of either end become 0, so
// rounding noise such as -0.00001 doesn't read as almost a full turn.
float Wrap360(float a) {
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360.f;
  if (a >= 360.f - 1e-4f) a = 0.f;
  if (std::fabs(a) < 1e-4f) a = 0.f;
  return a;
}
}  // namespace

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // M = Ry * Rx * Rz. Then M[2][1] (row 1, col 2 in glm's column-major: m[col][row]) = -sin(x).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = -m[2][1];
  // Rounding can push the value just past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold everything into y.
    z = 0.f;
    // With x at 90 only the difference of y and z matters, so y 30 and z 10 come back as about y
    // 20 and z 0: other numbers, same rotation.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// Takes the angle from the y column, so a mirror shows up as a negative x scale and not as a turn.
// A half-turn about y gives columns (-1, 0) and (0, 1), hence angle 0 and scale (-1, 1). The y
// scale is a length and never negative.
Pose2D DecomposePose2D(const glm::mat4& m) {
  Pose2D p;
  p.position = glm::vec2(m[3]);
  glm::vec2 c0(m[0]), c1(m[1]);
  float sy = glm::length(c1);
  // A y column of almost no length has no direction, so the x column supplies the angle.
  float theta = sy > 1e-12f ? std::atan2(-c1.x, c1.y) : std::atan2(c0.y, c0.x);
  glm::vec2 xdir(std::cos(theta), std::sin(theta));
  p.angleDeg = glm::degrees(theta);
  p.scale = {glm::dot(c0, xdir), sy};
  return p;
}

void Transform::SetInheritParentScale(bool on) {
  inheritParentScale_ = on;
  MarkDirty();
}

// Descendants are marked too, because their world pose moves with this one.
void Transform::MarkDirty() {
  physicsDirty = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPos_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  localRot_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkDirty();
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::mat4_cast(localRot_);
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = glm::vec4(localPos_, 1.f);
  return m;
}

// Makes the three axes unit length and leaves the translation alone. The length is positive, so a
// mirrored axis stays mirrored: -2 becomes -1. A zero axis is left as it is to avoid dividing by
// zero.
glm::mat4 WithoutScale(glm::mat4 m) {
  for (int i = 0; i < 3; ++i) {
    float len = glm::length(glm::vec3(m[i]));
    if (len > 0) m[i] /= len;
  }
  return m;
}

glm::mat4 Transform::ParentSpace() const {
  if (!parent_) return glm::mat4(1.f);
  glm::mat4 p = parent_->localToWorldMatrix();
  return inheritParentScale_ ? p : WithoutScale(p);
}

glm::mat4 Transform::localToWorldMatrix() const {
  if (!parent_) return localMatrix();
  if (inheritParentScale_) {
    glm::mat4 m = localMatrix();
    const Transform* p = parent_;
    // Multiply up the chain while every link takes its parent's scale; a link that does not
    // starts from its parent's unscaled frame.
    for (; p; p = p->parent_) {
      m = p->localMatrix() * m;
      // In a chain A, B, C where B doesn't take A's scale, C's matrix is the unscaled A times B
      // times C. ParentSpace already covers everything above B, so the walk ends here.
      if (!p->inheritParentScale_ && p->parent_) return p->ParentSpace() * m;
    }
    return m;
  }
  return ParentSpace() * localMatrix();
}

glm::vec3 Transform::position() const {
  if (!parent_) return localPos_;
  return glm::vec3(ParentSpace() * glm::vec4(localPos_, 1.f));
}

void Transform::SetPosition(const glm::vec3& p) {
  if (!parent_) SetLocalPosition(p);
  else SetLocalPosition(glm::vec3(glm::inverse(ParentSpace()) * glm::vec4(p, 1.f)));
}

glm::quat Transform::rotation() const {
  glm::quat q = localRot_;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRot_ * q;
  return q;
}

void Transform::SetRotation(const glm::quat& q) {
  if (!parent_) SetLocalRotation(q);
  else SetLocalRotation(glm::inverse(parent_->rotation()) * q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  // Multiplies axis by axis without regard to rotation and stops at the first link that doesn't
  // inherit: 2 under a parent of 3 gives 6.
  for (const Transform* t = this; t->parent_ && t->inheritParentScale_; t = t->parent_) s *= t->parent_->localScale_;
  return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}

// Writes the local fields directly instead of through the setters, so a pose that came from
// physics doesn't raise physicsDirty.
void Transform::SetPoseFromPhysics(const glm::vec2& worldPos, float worldAngleDeg) {
  // Turn the world rotation about the screen axis by the change the body made, so a mirrored
  // object (a y half-turn somewhere up the chain) keeps its mirror.
  float current = DecomposePose2D(localToWorldMatrix()).angleDeg;
  float delta = worldAngleDeg - current;
  if (std::fabs(delta) > 1e-6f) {
    glm::quat world = rotation();
    // Multiplying on the left turns about the world axis, not the object's own. A body going from
    // 10 to 25 degrees adds a turn of 15.
    glm::quat turned = QuatFromZ(delta) * world;
    localRot_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * turned : turned);
  }
  // The body supplies only x and y, so the present world z is kept.
  glm::vec3 wp(worldPos, position().z);
  localPos_ = parent_ ? glm::vec3(glm::inverse(ParentSpace()) * glm::vec4(wp, 1.f)) : wp;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // World values must be read before the relink, since they depend on the old parent.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    glm::vec3 ps = parent_ && inheritParentScale_ ? parent_->lossyScale() : glm::vec3(1.f);
    // Divides out the new parent's scale: a world scale of 6 under a parent of 3 becomes 2. On an
    // axis where the parent's scale is 0, the world value is taken as it is.
    localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    SetRotation(wr);
    SetPosition(wp);
  }
  MarkDirty();
  // Comes after the links are in place, because the active state is recomputed from the new
  // parent.
  go_->OnParentChanged();
}

// Follows direct children one name at a time: "A/B" looks for A here, then B under A. The first
// match among siblings wins, with no backtracking if a later name is missing. An empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->go_->name == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself, which is how SetParent also refuses an object as its
// own parent.
bool Transform::IsChildOf(const Transform& t) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &t) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

// Reorders only the parent's child list, so it does nothing for a root.
void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.push_back(this);
}

int Transform::Depth() const {
  int d = 0;
  for (const Transform* p = parent_; p; p = p->parent_) ++d;
  return d;
}

}  // namespace eng
