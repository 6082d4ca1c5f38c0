#pragma once
// The one humanoid build every ragdoll shares: its parts, where they sit, how they are jointed.
// Seen from the side, facing right; "Back" limbs are drawn behind the body, "Front" ones before it.
#include <array>
#include <string_view>

#include <glm/glm.hpp>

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

inline constexpr std::array<RagdollPartSpec, kRagdollPartCount> kRagdollParts{{
    {RagdollPart::Body, "Body", RagdollPart::Body, {0.36f, 0.56f}, {0.f, 0.f}, PartShape::Box, {0.f, 0.f}, 0, 0, 0, 0.f, 6.f, false},
    {RagdollPart::Head, "Head", RagdollPart::Body, {0.40f, 0.40f}, {0.02f, 0.48f}, PartShape::Circle, {-0.02f, -0.18f}, -35, 35, 3, 0.f, 4.f, false},
    {RagdollPart::Belly, "Belly", RagdollPart::Body, {0.34f, 0.34f}, {0.f, -0.44f}, PartShape::Box, {0.f, 0.15f}, -25, 35, 1, 0.f, 0.f, false},
    {RagdollPart::ArmBackUp, "ArmBackUp", RagdollPart::Body, {0.13f, 0.34f}, {0.f, 0.05f}, PartShape::Capsule, {0.f, 0.14f}, -160, 80, -2, 0.f, 0.f, false},
    {RagdollPart::ArmBackLow, "ArmBackLow", RagdollPart::ArmBackUp, {0.12f, 0.36f}, {0.f, -0.27f}, PartShape::Capsule, {0.f, 0.15f}, -150, 0, -3, 0.f, 0.f, true},
    {RagdollPart::ArmFrontUp, "ArmFrontUp", RagdollPart::Body, {0.13f, 0.34f}, {0.f, 0.05f}, PartShape::Capsule, {0.f, 0.14f}, -160, 80, 4, 0.f, 0.f, false},
    {RagdollPart::ArmFrontLow, "ArmFrontLow", RagdollPart::ArmFrontUp, {0.12f, 0.36f}, {0.f, -0.27f}, PartShape::Capsule, {0.f, 0.15f}, -150, 0, 5, 0.f, 0.f, true},
    {RagdollPart::LegBackUp, "LegBackUp", RagdollPart::Belly, {0.16f, 0.40f}, {0.f, -0.76f}, PartShape::Capsule, {0.f, 0.17f}, -30, 100, -1, 0.f, 0.f, false},
    {RagdollPart::LegBackLow, "LegBackLow", RagdollPart::LegBackUp, {0.15f, 0.42f}, {0.f, -1.14f}, PartShape::Capsule, {0.f, 0.18f}, -120, 0, -1, 0.f, 0.f, false},
    {RagdollPart::LegFrontUp, "LegFrontUp", RagdollPart::Belly, {0.16f, 0.40f}, {0.f, -0.76f}, PartShape::Capsule, {0.f, 0.17f}, -30, 100, 2, 0.f, 0.f, false},
    {RagdollPart::LegFrontLow, "LegFrontLow", RagdollPart::LegFrontUp, {0.15f, 0.42f}, {0.f, -1.14f}, PartShape::Capsule, {0.f, 0.18f}, -120, 0, 2, 0.f, 0.f, false},
}};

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

/// Rim width and pixel block edge of every wound, in texture pixels.
constexpr int kWoundRimWidth = 3;
constexpr int kWoundPixelation = 2;
/// A hit that takes at least this much health starts the part bleeding.
constexpr float kBleedDamage = 8.f;
/// Seconds a part whose health ran out stays before it goes.
constexpr float kDeadPartSeconds = 2.f;

// A drop of a few units paints a bruise and costs next to no health; a throw at the ground at 25 units
// a second takes over half of a limb's health, so a second one tears it off. The head is the most
// fragile, the torso the sturdiest: it is the ragdoll's root, and when it runs out the whole ragdoll goes.
inline constexpr std::array<RagdollHurtSpec, kRagdollPartCount> kRagdollHurt{{
    {RagdollPart::Body, 150.f, 8.f, 1.5f, 5.f, 11},
    {RagdollPart::Head, 34.f, 7.f, 1.6f, 4.f, 9},
    {RagdollPart::Belly, 110.f, 8.f, 1.5f, 5.f, 11},
    {RagdollPart::ArmBackUp, 40.f, 7.f, 1.5f, 5.f, 6},
    {RagdollPart::ArmBackLow, 36.f, 7.f, 1.5f, 5.f, 6},
    {RagdollPart::ArmFrontUp, 40.f, 7.f, 1.5f, 5.f, 6},
    {RagdollPart::ArmFrontLow, 36.f, 7.f, 1.5f, 5.f, 6},
    {RagdollPart::LegBackUp, 50.f, 7.f, 1.5f, 5.f, 7},
    {RagdollPart::LegBackLow, 44.f, 7.f, 1.5f, 5.f, 7},
    {RagdollPart::LegFrontUp, 50.f, 7.f, 1.5f, 5.f, 7},
    {RagdollPart::LegFrontLow, 44.f, 7.f, 1.5f, 5.f, 7},
}};

inline const RagdollHurtSpec& HurtSpec(RagdollPart p) { return kRagdollHurt[size_t(p)]; }

/// Texture size in pixels of a part's picture.
inline glm::ivec2 PartTextureSize(RagdollPart p) {
  glm::vec2 s = PartSpec(p).size * kRagdollPixelsPerUnit;
  return {int(s.x + 0.5f), int(s.y + 0.5f)};
}

}  // namespace content
