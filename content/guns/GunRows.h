#pragma once
// The guns: one row per gun (data/guns.json, then the player's mods) with what it does (reload, bullet speed, damage, muzzle flash, mass) and
// how it looks (its parts as shapes in the gun's own units, painted by one painter). Guns face +x:
// the muzzle is at the right end, and the spawn point there is turned so its -x points ahead.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/catalogue/BlocksNames.h"
#include "game/items/GunNames.h"

namespace content {

enum class GunMaterial { Steel, DarkSteel, Black, Wood, DarkWood, Tan, Olive, Chrome, Brass };

enum class GunShape { Box, Segment, Polygon, Polyline, Circle };

/// One shape of a gun's picture, in world units from the gun's origin. Box: points[0] low corner,
/// points[1] high corner, radius rounds the corners; Segment: a thick line from points[0] to points[1];
/// Polygon: the points; Polyline: a thick line through the points; Circle: centre points[0].
struct GunPart {
  GunShape shape;
  GunMaterial material;
  std::vector<glm::vec2> points;
  float radius = 0;
  /// Cut out of what was painted before instead of painted (a thumbhole, a skeleton stock).
  bool cut = false;
};

struct GunRow {
  game::BlocksNames item;
  /// Fires in bursts by design: a short reload, meant for the continuous-fire button.
  bool automatic;
  float reloadTime;
  float bulletSpeed;
  float bulletDamage;
  game::GunMuzzleName muzzle;
  float mass;
  /// Where the bullets leave, just past the barrel's end.
  glm::vec2 muzzlePoint;
  /// Where a hand holds it: the middle of the pistol grip, or the stock's wrist behind the trigger.
  glm::vec2 gripPoint;
  /// The collider: boxes from low to high corner.
  std::vector<std::pair<glm::vec2, glm::vec2>> boxes;
  /// Painted in order, later ones over earlier ones.
  std::vector<GunPart> parts;
  /// The item's name ("SCAR"; a mod's gun shares record 0 and is told apart by it).
  std::string id;
};

/// Every gun, in the file's order.
const std::vector<GunRow>& GunRows();
/// The first gun of this record, or nullptr.
const GunRow* FindGunRow(game::BlocksNames item);
/// The gun of this name, or nullptr.
const GunRow* FindGunRow(std::string_view id);
/// Reads the guns' files again (see content/catalogue/ItemFiles.h).
void LoadGunRows();

}  // namespace content
