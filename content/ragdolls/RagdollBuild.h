#pragma once
// The one humanoid build every ragdoll shares: its parts, where they sit, how they are jointed, how
// hard each is to hurt (data/ragdolls.json), and the ragdoll items that use it, one row each.
// Seen from the side, facing right; "Back" limbs are drawn behind the body, "Front" ones before it.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "game/catalogue/BlocksNames.h"

namespace content {

enum class RagdollPart {
  Body,  // upper torso: the ragdoll's root object
  Head,
  Belly,  // lower torso
  ArmBackUp,
  ArmBackLow,  // forearm with the hand at its lower end
  ArmFrontUp,
  ArmFrontLow,
  LegBackUp,
  LegBackLow,  // shin with the foot at its lower end
  LegFrontUp,
  LegFrontLow,
};
constexpr int kRagdollPartCount = 11;

enum class PartShape { Box, Circle, Capsule };

struct RagdollPartSpec {
  RagdollPart part;
  std::string_view name;
  /// The part it hangs from (Body hangs from nothing).
  RagdollPart parent;
  /// Size of the part's picture and collider in world units (for a circle, x is the diameter).
  glm::vec2 size;
  /// Centre of the part relative to the body's centre, standing pose.
  glm::vec2 offset;
  PartShape shape;
  /// The joint's pin in the part's own local space (ignored for Body).
  glm::vec2 jointAnchor;
  /// Angle limits of the joint in degrees, relative to the parent.
  float lowerLimit, upperLimit;
  /// Draw order within the ragdoll: lower draws behind.
  int sortingOrder;
  /// Balance (0 force: none): target angle and turning rate.
  float balanceTarget, balanceForce;
  /// A hand that can hold a gun or blade.
  bool hand;
};

/// Texture pixels per world unit of every ragdoll part.
constexpr float kRagdollPixelsPerUnit = 160.f;
/// The palm of a forearm's fist, in the forearm's frame: the fist is painted over the lowest
/// 19 pixels of the 58-pixel-tall picture, so its middle is 0.12 units below the forearm's centre.
inline constexpr glm::vec2 kHandHoldPoint{0.f, -0.12f};

/// The build's rows as data/ragdolls.json has them ("parts"), in RagdollPart order; read on first use.
struct RagdollPartRows {
  const RagdollPartSpec* begin() const;
  const RagdollPartSpec* end() const { return begin() + kRagdollPartCount; }
  size_t size() const { return kRagdollPartCount; }
  const RagdollPartSpec& operator[](size_t i) const { return begin()[i]; }
};
inline constexpr RagdollPartRows kRagdollParts{};

inline const RagdollPartSpec& PartSpec(RagdollPart p) { return kRagdollParts[size_t(p)]; }

/// How hard a part is to hurt and how its wounds look (see game/health).
struct RagdollHurtSpec {
  RagdollPart part;
  /// Full health (PlayerHP).
  float maxHp;
  /// Impacts faster than this (world units per second) take health: so much per unit above it (ImpactDamage).
  float hurtSpeed, damagePerSpeed;
  /// Touches faster than this paint a wound (DamageController); ragdolls, bullets and blades always do.
  float woundSpeed;
  /// Wound hole radius in texture pixels (halved for a touch by another ragdoll or a blade).
  int woundRadius;
};

/// What every wound shares (data/ragdolls.json, "wounds").
struct RagdollWoundSpec {
  /// Rim width and pixel block edge of every wound, in texture pixels, and the rim's colour.
  int rimWidth = 0, pixelation = 1;
  eng::Color rimColour;
  /// A hit that takes at least this much health starts the part bleeding.
  float bleedDamage = 0;
  /// Seconds a part whose health ran out stays before it goes.
  float deadPartSeconds = 0;
};
const RagdollWoundSpec& RagdollWounds();

// How hard each part is to hurt (data/ragdolls.json, in each part's row). A drop of a few units
// paints a bruise and costs next to no health; a throw at the ground at 25 units a second takes
// over half of a limb's health, so a second one tears it off. The head is the most fragile, the
// torso the sturdiest: it is the ragdoll's root, and when it runs out the whole ragdoll goes.
struct RagdollHurtRows {
  const RagdollHurtSpec* begin() const;
  const RagdollHurtSpec* end() const { return begin() + kRagdollPartCount; }
  size_t size() const { return kRagdollPartCount; }
  const RagdollHurtSpec& operator[](size_t i) const { return begin()[i]; }
};
inline constexpr RagdollHurtRows kRagdollHurt{};

inline const RagdollHurtSpec& HurtSpec(RagdollPart p) { return kRagdollHurt[size_t(p)]; }

/// Texture size in pixels of a part's picture.
inline glm::ivec2 PartTextureSize(RagdollPart p) {
  glm::vec2 s = PartSpec(p).size * kRagdollPixelsPerUnit;
  return {int(s.x + 0.5f), int(s.y + 0.5f)};
}

enum class RagdollLook;

/// One ragdoll item: the build above with one look.
struct RagdollRow {
  game::BlocksNames item;
  RagdollLook look;
  /// The item's name ("Scientist"; a mod's ragdoll shares record 0 and is told apart by it).
  std::string id;
};
/// Every ragdoll item (data/ragdolls.json "rows", then the player's mods); none when the build is
/// not whole.
const std::vector<RagdollRow>& RagdollRows();
const RagdollRow* FindRagdollRow(std::string_view id);
/// Reads the ragdolls' files again (see content/catalogue/ItemFiles.h). Mods add ragdolls, not parts.
void LoadRagdollRows();

}  // namespace content
