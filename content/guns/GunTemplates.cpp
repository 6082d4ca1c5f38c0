/*
 * Builds the guns and their bullet as templates, and paints the guns' catalogue cards.
 * RegisterGunTemplates sets up the collision layers, then ties each gun row that has a catalogue
 * entry to BuildGun, and the single bullet template to BuildBullet. A gun and its bullet meet
 * through the bullet's name and the muzzle child: the gun carries speed, damage and flash, while
 * the bullet's body is the same for every gun. Sprites are painted on first use and then shared.
 */
#include "content/guns/GunTemplates.h"

#include <map>
#include <string>

#include "content/art/PictureTexture.h"
#include "content/art/Raster.h"
#include "content/catalogue/CatalogueTable.h"
#include "content/guns/GunArt.h"
#include "content/guns/GunRows.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/health/DropBloodTriggers.h"
#include "game/items/BulletCollisions.h"
#include "game/items/BulletLifetime.h"
#include "game/items/GunConnection.h"
#include "game/items/GunFastInc.h"
#include "game/items/GunFreeze.h"
#include "game/items/GunInput.h"
#include "game/items/GunShoot.h"
#include "game/items/GripPoint.h"

namespace content {

namespace {

constexpr int kGunSortingOrder = 4;
constexpr int kBulletSortingOrder = 44;
constexpr int kCardPixels = 128;
constexpr float kCardTurn = 18.f;

// The cache goes by id and not by record, because mods' guns share record 0 and would get each
// other's picture. The returned reference stays good as more guns are added, since a std::map does
// not move its entries.
const std::shared_ptr<eng::Sprite>& GunSprite(const GunRow& row) {
  static std::map<std::string, std::shared_ptr<eng::Sprite>> cache;
  auto it = cache.find(row.id);
  if (it == cache.end()) {
    GunPicture p = PaintGun(row);
    it = cache.emplace(row.id, ToSprite(p.picture, row.id, p.pivot, kGunPixelsPerUnit)).first;
  }
  return it->second;
}

// A brass slug at the head of a long hot tracer streak, pointing along -x (where it flies): 0.7
// units long and 0.055 thick where it is brightest, so at the start zoom (some 44 pixels a unit on
// a 1280x592 screen, more on bigger ones) it reads as a streak of 30 by 2.5 pixels, not a speck.
const std::shared_ptr<eng::Sprite>& BulletSprite() {
  // Painted from the widest, faintest layer to the narrow bright ones, since later fills cover
  // earlier ones. The pivot is the slug's centre, 3.5 of 84 pixels from the left, so the bullet's
  // position and its round collider sit on the slug while the streak trails behind by about 80
  // pixels, or 0.67 units.
  static const std::shared_ptr<eng::Sprite> sprite = [] {
    constexpr float kPixelsPerUnit = 120.f;
    art::Canvas c(84, 14);
    const float mid = 7.f;
    c.Fill(art::Segment({8.f, mid}, {82.f, mid}, 5.5f), art::Rgb(255, 170, 70, 60));     // glow
    c.Fill(art::Segment({8.f, mid}, {80.f, mid}, 3.3f), art::Rgb(255, 206, 110, 170));   // streak
    c.Fill(art::Segment({7.f, mid}, {46.f, mid}, 3.3f), art::Rgb(255, 226, 150, 235));   // its hot front half
    c.Fill(art::Segment({6.f, mid}, {30.f, mid}, 1.8f), art::Rgb(255, 250, 228));        // white-hot core
    c.Fill(art::Segment({3.5f, mid}, {9.f, mid}, 2.8f), art::Rgb(214, 168, 70));         // the slug
    c.Fill(art::Circle({3.5f, mid}, 2.8f), art::Rgb(232, 196, 110));
    return ToSprite(c.ToPicture(), "MAGNUMAMMO357", {3.5f / 84.f, 0.5f}, kPixelsPerUnit);
  }();
  return sprite;
}

void BuildGun(eng::GameObject& root, const GunRow& row) {
  auto* sr = root.AddComponent<eng::SpriteRenderer>();
  sr->sprite = GunSprite(row);
  sr->sortingOrder = kGunSortingOrder;
  auto* rb = root.AddComponent<eng::Rigidbody2D>();
  for (const auto& [lo, hi] : row.boxes) {
    auto* box = root.AddComponent<eng::BoxCollider2D>();
    box->SetSize(hi - lo);
    // A box from (0, 0) to (1, 0.2) gets size (1, 0.2) and offset (0.5, 0.1). The size is positive
    // because ReadRow refuses a box whose low corner is not below its high one.
    box->SetOffset((lo + hi) * 0.5f);
    box->SetMaterial({0.5f, 0.05f});
  }
  // Automatic mass is turned off so that the row's mass counts, and not one worked out from the
  // boxes.
  rb->SetUseAutoMass(false);
  rb->SetMass(row.mass);
  rb->SetAngularDrag(0.3f);
  // The first child: where bullets leave, turned so its -x axis points out of the barrel.
  eng::GameObject* muzzle = root.world().CreateObject("BulletSpawnPoint", &root);
  muzzle->transform().SetLocalPosition(glm::vec3(row.muzzlePoint, 0.f));
  muzzle->transform().SetLocalRotation(eng::QuatFromZ(180.f));
  auto* connection = root.AddComponent<game::GunConnection>();
  connection->_reloadTime = row.reloadTime;
  auto* shoot = root.AddComponent<game::GunShoot>();
  // Has to be the name RegisterGunTemplates registers the bullet under, as that is the one bullet
  // template made here.
  shoot->_bulletName = game::BuletName::MAGNUMAMMO357;
  shoot->_muzzleName = row.muzzle;
  shoot->_bulletSpeed = row.bulletSpeed;
  shoot->_bulletDamage = row.bulletDamage;
  root.AddComponent<game::GunInput>();
  root.AddComponent<game::GunFreeze>();
  root.AddComponent<game::GunFastInc>();
  root.AddComponent<game::GripPoint>()->point = row.gripPoint;
}

void BuildBullet(eng::GameObject& root) {
  // Runs again for each bullet built, so whatever is added to SetUpGunLayers must bear being
  // repeated in the same world.
  SetUpGunLayers(root.world());
  root.tag = game::BulletCollisions::kBulletTag;
  root.layer = root.world().layers().Define(kBulletLayer);
  auto* sr = root.AddComponent<eng::SpriteRenderer>();
  sr->sprite = BulletSprite();
  sr->sortingOrder = kBulletSortingOrder;
  auto* rb = root.AddComponent<eng::Rigidbody2D>();
  root.AddComponent<eng::CircleCollider2D>()->SetRadius(kBulletRadius);
  rb->SetUseAutoMass(false);
  rb->SetMass(kBulletMass);
  rb->SetGravityScale(kBulletGravity);
  // A glancing hit would otherwise spin the round body, and the streak would no longer lie along
  // the flight.
  rb->SetConstraints(eng::RigidbodyConstraints2D::FreezeRotation);
  // At 100 units a second a bullet covers a whole unit in a hundredth of a second, so checks at
  // the end of each step alone could jump over a thin body.
  rb->SetCollisionDetectionMode(eng::CollisionDetectionMode2D::Continuous);
  root.AddComponent<game::BulletCollisions>();
  root.AddComponent<game::BulletLifetime>();
}

}  // namespace

void SetUpGunLayers(eng::World& world) {
  const int guns = world.layers().Define(game::GunFastInc::kGunLayer);
  const int bullets = world.layers().Define(kBulletLayer);
  const int blood = world.layers().Define(game::DropBloodTriggers::kBloodLayer);
  auto* physics = world.GetSystem<eng::PhysicsWorld>();
  // The layers are defined above even in a world without physics. A missing gun or bullet layer
  // drops all the pairs, a missing blood layer only its own.
  if (!physics || guns < 0 || bullets < 0) return;
  // A bullet leaves through its own gun (and the gun in the other hand), and a burst does not
  // knock its own bullets aside.
  physics->IgnoreLayerCollision(bullets, guns);
  physics->IgnoreLayerCollision(bullets, bullets);
  if (blood >= 0) physics->IgnoreLayerCollision(bullets, blood);
}

void RegisterGunTemplates(eng::World& world) {
  SetUpGunLayers(world);
  for (const GunRow& row : GunRows()) {
    const CatalogueEntry* entry = FindCatalogueItem(row.id);
    if (!entry) continue;
    // The row is captured by value, so the template outlives a reload of the table; it also keeps
    // the old numbers until the templates are registered again.
    world.resources().RegisterTemplate(std::string(entry->templatePath),
                                       eng::MakeTemplate(row.id, [row](eng::GameObject& root) { BuildGun(root, row); }));
  }
  world.resources().RegisterTemplate(game::BulletTemplatePath(game::BuletName::MAGNUMAMMO357),
                                     eng::MakeTemplate("MAGNUMAMMO357", BuildBullet));
}

std::shared_ptr<eng::Sprite> GunCataloguePicture(eng::World& world, const CatalogueEntry& entry) {
  // The kind is checked before the name, so an item of another kind that shares a gun's name gets
  // nullptr and not the gun's card.
  const GunRow* row = entry.kind == ItemKind::Gun ? FindGunRow(entry.id) : nullptr;
  if (!row) return nullptr;
  const std::string path = "UI/Sprites/Icons/" + row->id;
  if (auto cached = world.resources().LoadAsset<eng::Sprite>(path)) return cached;
  auto sprite = ToSprite(PaintGunIcon(*row, kCardPixels, kCardTurn), path);
  // Registering under the same path that LoadAsset tried above is what spares the next call in
  // this world the painting.
  world.resources().RegisterAsset<eng::Sprite>(path, sprite);
  return sprite;
}

}  // namespace content
