#pragma once
// The joins a player makes: one row of values per kind, their pictures, and the builder.
#include <memory>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "game/joins/Join.h"

namespace eng {
class Rigidbody2D;
class Sprite;
class World;
}  // namespace eng

namespace content {

struct JoinRow {
  game::JoinKind kind;
  /// Text key of the kind's name.
  const char* nameKey;
  /// The load that breaks it (newtons of the joint's reaction).
  float breakForce;
  /// A spring's stiffness (hertz) and damping ratio; unused by the other kinds.
  float frequency, dampingRatio;
  /// Drawn thickness, world units.
  float thickness;
};

/// Every kind's row, in kind order.
std::span<const JoinRow> JoinRows();
const JoinRow& JoinRowFor(game::JoinKind kind);

/// The picture a kind's line is drawn of (a drag under way shows it too).
std::shared_ptr<eng::Sprite> JoinLinePiece(game::JoinKind kind);

/// The most joins a map holds at once: past it a new join is refused with a message.
inline constexpr int kMaxJoins = 250;

/// What making a join found.
struct MadeJoin {
  game::Join* join = nullptr;
  /// Text key of the reason when nothing was made ("join.self", "join.full").
  std::string refusal;
};

/// Joins the first body at a world point to the second body at a world point, or to the fixed world
/// at that point when second is null. A rope is as long as the two points are apart, a spring rests
/// at that length; a weld holds the two as they are; a hinge turns about the first point.
MadeJoin MakeJoin(eng::World& world, game::JoinKind kind, eng::Rigidbody2D* first, glm::vec2 firstPoint,
                  eng::Rigidbody2D* second, glm::vec2 secondPoint);

}  // namespace content
