#pragma once
// A sandbox as a file: the map's saved state between runs and the scenes players export and
// import. JSON with a format name and a version, so a later game still reads an older file; items
// by their catalogue names. A file from elsewhere is bad input: every size, count and number is
// checked, an item that cannot be read (an unknown name, a value out of range) is left out with a
// warning and the rest is kept; nothing in a file is ever run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/sandbox/ItemSnapshot.h"

namespace game {

/// The format name and version written; a reader takes versions 1 .. kSandboxVersion (and reads
/// what it knows of a newer one, with a warning).
inline constexpr const char* kSandboxFormat = "ragdoll-sandbox";
inline constexpr int kSandboxVersion = 1;

/// What a reader takes at most: a longer file, or more of anything, is not one of ours.
struct SceneLimits {
  static constexpr size_t kBytes = 16u << 20;
  static constexpr size_t kItems = 2000;
  static constexpr size_t kBodies = 64;  // per item
  static constexpr size_t kParts = 64;
  static constexpr size_t kWounds = DamageController::kMaxWoundNotes;  // per part
  static constexpr size_t kHeld = 8;
  static constexpr size_t kPath = 256;  // characters
  static constexpr float kPosition = 100000.f;  // world units from the origin
  static constexpr float kSpeed = 10000.f;      // units, or degrees, a second
  static constexpr float kHp = 1.0e6f;
  static constexpr float kScale = 100.f;
};

struct SandboxScene {
  /// The map the scene was made on (-1: not said).
  int map = -1;
  std::vector<ItemSnapshot> items;
  bool operator==(const SandboxScene&) const = default;
};

struct SceneRead {
  /// False when the text is not a sandbox file at all (not JSON, another format, no item list,
  /// too long): nothing of it is used.
  bool ok = false;
  int version = 0;
  SandboxScene scene;
  /// One line per thing left out or mended, naming the item and the field.
  std::vector<std::string> warnings;
  /// Items left out.
  int dropped = 0;
};

std::string SceneToJson(const SandboxScene& scene);
SceneRead SceneFromJson(std::string_view text);

}  // namespace game
