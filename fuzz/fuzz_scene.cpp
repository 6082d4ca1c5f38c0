// Fuzz target: the sandbox scene reader (the map's saved sandbox and the scenes players import).
// Whatever the text, the reader either refuses it or gives items whose every value is in range,
// and what it gives writes out and reads back to the same scene with nothing left out.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/sandbox/SceneFile.h"

namespace {
bool Finite(glm::vec3 v, float limit) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) <= limit && std::fabs(v.y) <= limit &&
         std::fabs(v.z) <= limit;
}

bool InRange(const game::ItemSnapshot& s) {
  using L = game::SceneLimits;
  if (game::BlocksNamesName(s.name).empty() || s.name == game::BlocksNames::unlockOnStart) return false;
  if (s.bodies.empty() || s.bodies.size() > L::kBodies || s.parts.size() > L::kParts || s.held.size() > L::kHeld) return false;
  if (!Finite(s.scale, L::kScale) || s.stretch.x < 0.5f || s.stretch.x > 2.f || s.stretch.y < 0.5f || s.stretch.y > 2.f) return false;
  for (const game::BodyState& b : s.bodies)
    if (!Finite(b.position, L::kPosition) || b.path.size() > L::kPath || std::fabs(glm::length(b.rotation) - 1.f) > 1e-3f ||
        !Finite(glm::vec3(b.velocity, b.angularVelocity), L::kSpeed))
      return false;
  for (const game::PartState& p : s.parts) {
    if (!std::isfinite(p.hp) || std::fabs(p.hp) > L::kHp || p.wounds.size() > L::kWounds) return false;
    for (const auto& w : p.wounds)
      if (w.radius < 1 || w.radius > 64) return false;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  game::SceneRead r = game::SceneFromJson(text);
  if (!r.ok) return 0;
  for (const game::ItemSnapshot& s : r.scene.items)
    if (!InRange(s)) std::abort();
  game::SceneRead again = game::SceneFromJson(game::SceneToJson(r.scene));
  if (!again.ok || again.dropped != 0 || again.scene.items.size() != r.scene.items.size()) std::abort();
  return 0;
}
