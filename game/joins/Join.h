#pragma once
// A join the player made between two things, or between a thing and the fixed world: a rope (holds
// the ends at most its length apart and sags when slack), a weld (holds the two as they were), a
// spring (pulls toward its length, with damping) or a hinge (the two turn about the first point).
//
// The join lives on an object of its own and draws itself; the physics joint sits on the first
// thing's body. It never outlives what it holds: when either body goes (removed, cleaned up, a torn
// limb's ragdoll removed) or the joint breaks under too much load, the join goes at the end of the
// frame. A blast in reach cuts a rope or a spring, and so does a blade that passes through one.
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Joint2D;
class Rigidbody2D;
class SpriteRenderer;
class Sprite;
class World;
}  // namespace eng

namespace game {

enum class JoinKind { Rope = 0, Weld = 1, Spring = 2, Hinge = 3 };
inline constexpr int kJoinKindCount = 4;
/// The kind's name ("rope", "weld", "spring", "hinge"): its text keys and its saved name.
std::string_view JoinKindName(JoinKind kind);

class Join : public eng::Component {
 public:
  using ListedType = Join;
  JoinKind kind = JoinKind::Rope;
  /// The body the join was drawn from (it carries the physics joint) and the one it was drawn to;
  /// toWorld joins have no second body and end at a fixed world point.
  eng::Ref<eng::Rigidbody2D> first, second;
  bool toWorld = false;
  /// The ends: in the first body's frame, and in the second's (a world point for toWorld joins).
  glm::vec2 firstAnchor{0.f}, secondAnchor{0.f};
  /// A rope's longest stretch, a spring's rest length (world units).
  float length = 0.f;
  /// The physics joint (on the first body's object).
  eng::Ref<eng::Joint2D> joint;
  /// How it is drawn: a picture stretched along each piece of its line, thickness in world units.
  std::shared_ptr<eng::Sprite> piece;
  float thickness = 0.06f;
  /// Drawn at the first end, for the joins that hold there (a weld's bolt, a hinge's pin); may be empty.
  std::shared_ptr<eng::Sprite> marker;
  int sortingOrder = 40;
  /// True for the join the player has selected (drawn brighter).
  bool selected = false;

  /// The two ends in the world now.
  glm::vec2 FirstEnd() const;
  glm::vec2 SecondEnd() const;
  /// The drawn line now: a rope's sag, a spring's coil, a straight line for the others.
  std::vector<glm::vec2> Line() const;
  /// The distance from a world point to the drawn line.
  float DistanceTo(glm::vec2 point) const;
  /// The distance from a path (a segment from a to b) to the drawn line: 0 when it crosses it.
  float DistanceToPath(glm::vec2 a, glm::vec2 b) const;
  /// Whether this join holds the body.
  bool Holds(const eng::Rigidbody2D* body) const;
  /// True once the join has lost what it holds or broke (it goes at the end of the frame).
  bool IsGone() const { return gone_; }
  /// Takes the join away now (the physics joint at once, the object at the end of the frame).
  void Remove();
  /// Cuts a rope or spring whose line passes within reach of the point (a blast); true when it did.
  bool CutNear(glm::vec2 point, float reach);

  void OnFixedUpdate() override;
  void OnUpdate() override;
  void OnDestroy() override;

  /// Every join of the world that is not gone.
  static std::vector<Join*> All(eng::World& world);
  /// Cuts every rope and spring a blade's middle passed through since the last call (from where each
  /// blade was then, kept in `was` by the blade's object, to where it is now); gives how many.
  static int CutByBlades(eng::World& world, std::unordered_map<uint64_t, glm::vec2>& was);
  /// Cuts every rope and spring a blast at the point reaches; gives how many.
  static int CutByBlast(eng::World& world, glm::vec2 point, float radius);

 private:
  void Draw();
  bool Lost() const;
  void RemoveLost();
  bool gone_ = false;
  bool hadSecond_ = false;
  std::vector<eng::Ref<eng::SpriteRenderer>> pieces_;
  eng::Ref<eng::SpriteRenderer> marker_;
};

}  // namespace game
