#pragma once
// The guns' templates ("Items/Guns/<id>"), the one bullet's template ("Bullets/MAGNUMAMMO357"),
// the physics layers bullets fly on, and the guns' catalogue card pictures.
#include <memory>

namespace eng {
class Sprite;
class World;
}  // namespace eng

namespace content {

struct CatalogueEntry;

/// The physics layer bullets fly on: it touches neither guns and blades, nor other bullets, nor blood drops.
constexpr const char* kBulletLayer = "Bullet";
/// The bullet's radius, mass and the share of gravity it feels.
constexpr float kBulletRadius = 0.03f;
constexpr float kBulletMass = 0.02f;
constexpr float kBulletGravity = 0.15f;

/// Defines the guns' and bullets' layers and what they ignore (again whenever called).
void SetUpGunLayers(eng::World& world);
/// Registers every gun's template at its catalogue path and the bullet at "Bullets/MAGNUMAMMO357".
void RegisterGunTemplates(eng::World& world);
/// The card picture of a gun row (the gun itself, turned a little); nullptr for other rows.
std::shared_ptr<eng::Sprite> GunCataloguePicture(eng::World& world, const CatalogueEntry& row);

}  // namespace content
