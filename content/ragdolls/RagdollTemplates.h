#pragma once
// The ragdoll templates, one per ragdoll row, built from the shared humanoid build and each
// character's pictures.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Template.h"
#include "game/ragdoll/RagdollLayer.h"

namespace eng {
class World;
}
namespace game {
enum class BlocksNames : int32_t;
}

namespace content {

enum class RagdollLook;

/// Resource path of a ragdoll's template ("Items/Ragdolls/Scientist"), as the catalogue table names it.
std::string RagdollTemplatePath(std::string_view catalogueName);

/// The look of a ragdoll catalogue item, or empty for items that are not ragdolls.
std::optional<RagdollLook> RagdollLookOf(game::BlocksNames item);
/// The look of the ragdoll item of this name, or empty.
std::optional<RagdollLook> RagdollLookOf(std::string_view id);

/// Paints every part picture once and registers every ragdoll's template in the world's resource store.
void RegisterRagdollTemplates(eng::World& world);

/// Builds one ragdoll with the given look into root (the Body part), for tests and tools.
void BuildRagdoll(eng::GameObject& root, RagdollLook look);

/// The physics layer every ragdoll part is on.
constexpr const char* kRagdollLayer = game::kRagdollLayer;

}  // namespace content
