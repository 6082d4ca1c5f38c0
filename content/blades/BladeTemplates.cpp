#include "content/blades/BladeTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "content/art/PictureTexture.h"
#include "content/art/Raster.h"
#include "content/catalogue/CatalogueTable.h"
#include "content/catalogue/ItemFiles.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/items/FastKniffeCreator.h"
#include "game/items/GripPoint.h"
#include "game/items/GunFreeze.h"
#include "game/items/KnifeConnection.h"
#include "game/items/KnifeDamage.h"
#include "game/items/KnifeInput.h"

namespace content {

namespace {
using game::BlocksNames;
using art::Rgb;

// One row per blade (data/blades.json, then the player's mods): the handle's and the blade's
// length and height in world units, how far the blade's back drops to the tip (0: a square end)
// and how far from the end, as a share of the blade's length, the back meets the tip, the guard's
// height, the mass, the cut (health per unit of impact speed and the slowest impact that hurts),
// its colours, and where a hand holds it (on the grip, a little nearer the guard than the pommel).
struct BladeLook {
  BlocksNames item;
  std::string templatePath;
  float handleLength, handleHeight;
  float bladeLength, bladeHeight;
  float tipDrop, tipBack;
  float guardHeight;
  float mass;
  float damageScale, minSpeed;
  eng::Color steel, edge, handle, guard;
  glm::vec2 grip;
  std::string id;
};

std::vector<BladeLook>& Blades() {
  static std::vector<BladeLook> rows;
  return rows;
}

const std::vector<BladeLook>& BladeRows() {
  EnsureItemFiles();
  return Blades();
}

// A blade is at most a few units long.
constexpr float kReach = 4.f;

std::optional<BladeLook> ReadBlade(RowReader& r, bool mod) {
  BladeLook b{};
  const ItemIdentity id = ReadItemIdentity(r, mod);
  b.id = id.item;
  b.item = id.record;
  b.templatePath = "Items/Blades/" + id.item;
  const glm::vec2 handle = r.Vec2("handle", kReach), blade = r.Vec2("blade", kReach);
  b.handleLength = handle.x, b.handleHeight = handle.y;
  b.bladeLength = blade.x, b.bladeHeight = blade.y;
  if (r.ok() && (handle.x <= 0.f || handle.y <= 0.f)) r.Bad("handle", "is not a length and height above 0");
  if (r.ok() && (blade.x <= 0.f || blade.y <= 0.f)) r.Bad("blade", "is not a length and height above 0");
  b.tipDrop = r.Float("tipDrop", 0.f, kReach);
  b.tipBack = r.Float("tipBack", 0.f, 1.f);
  b.guardHeight = r.Float("guardHeight", 0.f, kReach);
  b.mass = r.Float("mass", 0.01f, 100.f);
  b.damageScale = r.Float("damageScale", 0.f, 1000.f);
  b.minSpeed = r.Float("minSpeed", 0.f, 1000.f);
  b.steel = r.Colour255("steel");
  b.edge = r.Colour255("edge");
  b.handle = r.Colour255("handleColour");
  b.guard = r.Colour255("guard");
  b.grip = r.Vec2("grip", kReach);
  if (!r.ok()) return std::nullopt;
  return b;
}

constexpr float kPixelsPerUnit = 100.f;

float TotalLength(const BladeLook& b) { return b.handleLength + b.bladeLength; }
float TotalHeight(const BladeLook& b) { return std::max({b.handleHeight, b.bladeHeight, b.guardHeight}); }

// The blade's outline in world units, the object's origin at the middle of the whole length with
// the handle to the left and the tip to the right: a straight edge along the bottom, the back
// sweeping down to the point.
std::vector<glm::vec2> BladeOutline(const BladeLook& b) {
  const float x0 = -TotalLength(b) * 0.5f + b.handleLength, x1 = TotalLength(b) * 0.5f;
  const float lo = -b.bladeHeight * 0.5f, hi = b.bladeHeight * 0.5f;
  return {{x0, lo}, {x1, lo + b.tipDrop * 0.3f}, {x1 - b.bladeLength * b.tipBack, hi - b.tipDrop}, {x0, hi}};
}

// The one painter of every blade: a wooden grip with rivets, a dark guard, then the steel with a
// bright cutting edge and a soft shine along the flat. Turned by angle degrees (the catalogue's
// card shows it slanted), on a canvas just large enough for it.
Picture PaintBlade(const BladeLook& b, float angle = 0.f) {
  const float a = angle * 3.14159265f / 180.f, ca = std::cos(a), sa = std::sin(a);
  const float halfL = TotalLength(b) * 0.5f, halfH = TotalHeight(b) * 0.5f;
  const float extentX = std::fabs(ca) * halfL + std::fabs(sa) * halfH, extentY = std::fabs(sa) * halfL + std::fabs(ca) * halfH;
  const int w = int(std::lround(extentX * 2.f * kPixelsPerUnit)) + 4;
  const int h = int(std::lround(extentY * 2.f * kPixelsPerUnit)) + 4;
  art::Canvas c(w, h);
  auto P = [&](glm::vec2 p) {
    const glm::vec2 r(p.x * ca - p.y * sa, p.x * sa + p.y * ca);
    return r * kPixelsPerUnit + glm::vec2(float(w), float(h)) * 0.5f;
  };
  const float px = kPixelsPerUnit;
  const float left = -halfL, guardX = left + b.handleLength;

  // The grip, rounded at its end, with a lighter top and three rivets.
  const float hh = b.handleHeight * 0.5f;
  c.Fill(art::Segment(P({left + hh, 0.f}), P({guardX, 0.f}), hh * px), b.handle);
  c.FillInside(art::Segment(P({left + hh, hh * 0.45f}), P({guardX - 0.02f, hh * 0.45f}), hh * 0.25f * px), art::Scale(b.handle, 1.25f));
  for (int i = 0; i < 3; ++i) {
    const float x = left + b.handleLength * (0.22f + 0.28f * float(i));
    c.Fill(art::Circle(P({x, 0.f}), 0.018f * px), Rgb(210, 200, 170));
  }

  // The steel, its bright edge along the bottom and a shine along the flat.
  const std::vector<glm::vec2> outline = BladeOutline(b);
  std::vector<glm::vec2> steel;
  for (glm::vec2 p : outline) steel.push_back(P(p));
  c.Fill(art::Polygon(steel), b.steel);
  c.FillInside(art::Segment(P(outline[0] + glm::vec2(0.f, 0.015f)), P(outline[1] + glm::vec2(-0.02f, 0.015f)), 0.022f * px), b.edge);
  c.FillInside(art::Segment(P({guardX + 0.05f, 0.01f}), P({guardX + b.bladeLength * 0.6f, 0.f}), 0.016f * px),
               eng::Color(1.f, 1.f, 1.f, 0.45f));

  // The guard across the join.
  const float gh = b.guardHeight * 0.5f;
  c.Fill(art::Segment(P({guardX, -gh + 0.025f}), P({guardX, gh - 0.025f}), 0.025f * px), b.guard);
  c.Outline(1.5f, 0.45f);
  return c.ToPicture();
}

const std::shared_ptr<eng::Sprite>& SpriteFor(const BladeLook& b) {
  static std::map<std::string, std::shared_ptr<eng::Sprite>> cache;
  auto it = cache.find(b.templatePath);
  if (it == cache.end()) it = cache.emplace(b.templatePath, ToSprite(PaintBlade(b), b.templatePath, {0.5f, 0.5f}, kPixelsPerUnit)).first;
  return it->second;
}

void BuildBlade(eng::GameObject& root, const BladeLook& b) {
  // An attack item: the parts it cuts take their health from the cut alone, not from the knock too,
  // and their wounds are the small ones.
  root.tag = "ItemToAttack";
  root.AddComponent<eng::SpriteRenderer>()->sprite = SpriteFor(b);
  auto* rb = root.AddComponent<eng::Rigidbody2D>();
  const float left = -TotalLength(b) * 0.5f;
  auto* grip = root.AddComponent<eng::BoxCollider2D>();
  grip->SetSize({b.handleLength, b.handleHeight});
  grip->SetOffset({left + b.handleLength * 0.5f, 0.f});
  grip->SetMaterial({0.6f, 0.05f});
  auto* steel = root.AddComponent<eng::PolygonCollider2D>();
  steel->SetPoints(BladeOutline(b));
  steel->SetMaterial({0.3f, 0.05f});
  rb->SetUseAutoMass(false);
  rb->SetMass(b.mass);
  rb->SetAngularDrag(0.3f);
  root.AddComponent<game::KnifeConnection>();
  root.AddComponent<game::KnifeInput>();
  root.AddComponent<game::GunFreeze>();
  auto* cut = root.AddComponent<game::KnifeDamage>();
  cut->_damageScale = b.damageScale;
  cut->_minVelocityForDamage = b.minSpeed;
  root.AddComponent<game::FastKniffeCreator>();
  root.AddComponent<game::GripPoint>()->point = b.grip;
}

const BladeLook* FindBlade(std::string_view templatePath) {
  for (const BladeLook& b : BladeRows())
    if (templatePath == b.templatePath) return &b;
  return nullptr;
}

}  // namespace

std::shared_ptr<eng::Sprite> BladeCardPicture(eng::World& world, std::string_view templatePath) {
  const BladeLook* b = FindBlade(templatePath);
  if (!b) return nullptr;
  const std::string path = "UI/Sprites/Icons/" + std::string(templatePath);
  if (auto cached = world.resources().LoadAsset<eng::Sprite>(path)) return cached;
  // Slanted up to the right, as it would be held.
  auto sprite = ToSprite(PaintBlade(*b, 40.f), path);
  world.resources().RegisterAsset<eng::Sprite>(path, sprite);
  return sprite;
}

void RegisterBladeTemplates(eng::World& world) {
  for (const BladeLook& b : BladeRows())
    world.resources().RegisterTemplate(b.templatePath, eng::MakeTemplate(b.id, [b](eng::GameObject& root) { BuildBlade(root, b); }));
}

void LoadBladeRows() {
  Blades() = ReadKindFiles<BladeLook>("blades.json", ReadBlade, [](const BladeLook& b) { return std::string_view(b.id); });
}

bool HasBladeRow(std::string_view id) {
  for (const BladeLook& b : BladeRows())
    if (b.id == id) return true;
  return false;
}

}  // namespace content
