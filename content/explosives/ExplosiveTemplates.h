#pragma once
// The grenades and explosives: one row per item (its shape, size and weight, the push of its
// explosion wave, its blast, smoke, flash, hit points and fuse), one painter for every look, and
// the templates "Items/Explosives/<id>" built from the rows.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "content/art/Picture.h"
#include "game/catalogue/BlocksNames.h"
#include "game/items/GrenadeExplosion.h"

namespace eng {
class Sprite;
class World;
}  // namespace eng

namespace content {

struct CatalogueEntry;

enum class ExplosiveShape { Frag, SmokeCan, StunCan, AerialBomb, Barrel };

struct ExplosiveRow {
  game::BlocksNames item;
  ExplosiveShape shape;
  /// Size of the picture and the collider, world units; mass in kilograms.
  glm::vec2 size;
  float mass;
  /// The explosion wave: reach (world units) and strength (push = force / distance).
  float waveRadius, waveForce;
  /// The blast (when blastRadius > 0): reach, destruction effect, and the health change
  /// damage / distance * scale that ragdoll parts in reach take (negative hurts).
  float blastRadius;
  game::grenade blastEffect;
  float damage, scale;
  /// Seconds the smoke hangs (0: no smoke); whether it blinds the screen.
  float smokeSeconds;
  bool flash;
  /// Hit points bullets take (0: bullets pass it by; needs a blast).
  float maxHp;
  /// Seconds it hangs still after it appears before it falls and, 3 s later, blows up (0: no fuse).
  float fuse;
  /// The item's name ("GRENADE"; a mod's explosive shares record 0 and is told apart by it).
  std::string id;
};

/// Every row, in the file's order (data/explosives.json, then the player's mods).
std::span<const ExplosiveRow> ExplosiveRows();
/// The first row of this record, or nullptr.
const ExplosiveRow* FindExplosiveRow(game::BlocksNames item);
/// The row of the item of this name, or nullptr.
const ExplosiveRow* FindExplosiveRow(std::string_view id);
/// Reads the explosives' files again (see content/catalogue/ItemFiles.h).
void LoadExplosiveRows();

/// The one painter: the row's look at pixelsPerUnit.
Picture PaintExplosive(const ExplosiveRow& row, float pixelsPerUnit);

/// Registers every explosive's template at its catalogue path.
void RegisterExplosiveTemplates(eng::World& world);

/// The catalogue card picture of an explosive row (painted once per world), or nullptr for the
/// other kinds.
std::shared_ptr<eng::Sprite> ExplosiveCataloguePicture(eng::World& world, const CatalogueEntry& row);

}  // namespace content
