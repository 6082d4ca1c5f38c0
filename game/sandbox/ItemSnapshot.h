#pragma once
// A thing the player brought in, as a value: what it is (its catalogue name), its number in the
// map, where every body of it is and how fast it goes, and the player's changes to it (freeze,
// stretch, mirror, a car's engine, the ad mark); for a ragdoll also each part's health, the parts
// it has lost, the wounds painted into them and what its hands hold. Captured from the live item
// and brought back as a fresh copy of its template that takes all of that before its first step.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/catalogue/BlocksNames.h"
#include "game/health/DamageController.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace game {

/// One object of an item with a body (or the item's root): its place as the world sees it.
struct BodyState {
  /// Names from the item's root down ("" for the root itself, "Torso/Arm L" below it); a name
  /// shared by siblings gets "#n" after it for its n-th copy (from 1).
  std::string path;
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec2 velocity{0.f};
  float angularVelocity = 0.f;
  bool operator==(const BodyState&) const = default;
};

/// One ragdoll part with health: how much is left and the wounds painted into it.
struct PartState {
  std::string path;
  float hp = 0.f;
  std::vector<DamageController::Wound> wounds;
  bool operator==(const PartState&) const = default;
};

/// A hand that holds another item of the sandbox, by that item's number.
struct HeldLink {
  std::string hand;
  uint32_t item = 0;
  bool operator==(const HeldLink&) const = default;
};

struct ItemSnapshot {
  BlocksNames name = BlocksNames::unlockOnStart;
  uint32_t id = 0;
  /// The root's own scale (a mirror of a car or a gun lives in its rotation).
  glm::vec3 scale{1.f};
  std::vector<BodyState> bodies;  // the root first
  bool frozen = false;
  /// A ragdoll's stretch along x and y, and whether it faces the other way.
  glm::vec2 stretch{1.f};
  bool mirrored = false;
  /// A car whose engine runs.
  bool engineOn = false;
  /// Due an advertisement (guns, explosives, cars), with the record's rate at the spawn.
  bool dueAds = false;
  int32_t adsCountMax = 1;
  /// A ragdoll's parts with health that are still on it; a part of its template not listed here was
  /// torn off (an empty list says nothing of its parts: all of them are whole).
  std::vector<PartState> parts;
  std::vector<HeldLink> held;
  bool operator==(const ItemSnapshot&) const = default;
};

/// The item's number in the sandbox, or 0 when it has none (it did not come out of the catalogue).
uint32_t SandboxIdOf(const eng::GameObject& item);
/// The live item with this number (not being removed), or nullptr.
eng::GameObject* FindSandboxItem(eng::World& world, uint32_t id);
/// A number no live item of the world has yet.
uint32_t NextSandboxId(eng::World& world);
/// Every item the player brought in that is in the world now (not being removed), in world order.
std::vector<eng::GameObject*> SandboxItems(eng::World& world);

/// Takes the item's state; empty for an object that did not come out of the catalogue.
std::optional<ItemSnapshot> CaptureItem(eng::GameObject& item);

/// An item's state as the frame takes it: numbers only, the parts named by their index in a table
/// of paths the item made once and never changes. Expand makes it an ItemSnapshot, anywhere (a
/// save does it off the frame).
struct CapturedItem {
  struct Body {
    uint16_t path = 0;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec2 velocity{0.f};
    float angularVelocity = 0.f;
  };
  struct Part {
    uint16_t path = 0;
    float hp = 0.f;
    std::vector<DamageController::Wound> wounds;
  };
  ItemSnapshot head;  // everything but the bodies, parts and held items
  std::shared_ptr<const std::vector<std::string>> paths;
  std::vector<Body> bodies;
  std::vector<Part> parts;
  std::vector<std::pair<uint16_t, uint32_t>> held;  // hand, item number
};
std::optional<CapturedItem> CaptureRaw(eng::GameObject& item);
ItemSnapshot Expand(const CapturedItem& captured);

/// Where an item's template is found by its catalogue name (the catalogue's table, given by the scene).
using TemplatePathOf = std::function<std::string(BlocksNames)>;

/// Brings the item back: its template at its place, marked as the player's with the same number,
/// taking the rest of its state before its first physics step (its hands take their items then,
/// if those are in the world by that time). nullptr, with a warning, when there is no template.
eng::GameObject* RestoreItem(eng::World& world, const ItemSnapshot& snapshot, const TemplatePathOf& templatePath);

/// The freeze flag the item's connection keeps (false for an item without one), and the way to set
/// it through that connection, as its panel's toggle does.
bool IsItemFrozen(eng::GameObject& item);
void SetItemFrozen(eng::GameObject& item, bool frozen);

/// The object at a path below root ("" is root itself), or nullptr.
eng::GameObject* FindByPath(eng::GameObject& root, std::string_view path);

}  // namespace game
