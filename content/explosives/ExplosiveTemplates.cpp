#include "content/explosives/ExplosiveTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "content/art/PictureTexture.h"
#include "content/art/Raster.h"
#include "content/catalogue/CatalogueTable.h"
#include "content/catalogue/ItemFiles.h"
#include "content/sounds/GameSounds.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/health/DropBloodTriggers.h"
#include "game/items/DamageTakable.h"
#include "game/items/ExploseTime.h"
#include "game/items/FuseLight.h"
#include "game/items/GranadeInput.h"
#include "game/items/GrenadeExplosion.h"
#include "game/items/GrenadeFlash.h"
#include "game/items/GrenadeHp.h"
#include "game/items/GrenadeSmoke.h"
#include "game/items/GrenedeConnection.h"
#include "game/items/GunFreeze.h"

namespace content {

namespace {

using game::BlocksNames;
using game::grenade;
using S = ExplosiveShape;

// A frag grenade hurts within a few units; the big bomb reaches across a room, the fuel barrel
// burns wide. Health changes are per collider of a part: a limb (about 40 health) a unit from a
// grenade loses most of it, one at half a unit is torn off. The smoke and flash grenades hurt
// nobody: they only pop.
// The wave's push is a force for one step, so what it does falls with the mass: a limb of a
// fraction of a kilogram is thrown at the most push speed from anywhere in reach, while a stone
// block (70 kg) or a car (up to 160 kg) needs forces of tens of thousands to move at all. A frag
// grenade tips a gun over and nudges a stone block beside it; the barrel topples a tower of
// blocks beside it; the big bomb rolls a car over from a few units off.
// The big bomb hangs under its parachute for two seconds from when it appears (about a second
// after the finger lets it go), then falls and goes off three seconds later.
// The rows are in data/explosives.json (then the player's mods).
std::vector<ExplosiveRow>& Rows() {
  static std::vector<ExplosiveRow> rows;
  return rows;
}

constexpr std::array<std::pair<std::string_view, ExplosiveShape>, 5> kShapes = {{
    {"Frag", S::Frag}, {"SmokeCan", S::SmokeCan}, {"StunCan", S::StunCan}, {"AerialBomb", S::AerialBomb}, {"Barrel", S::Barrel},
}};
constexpr std::array<std::pair<std::string_view, grenade>, 4> kEffects = {{
    {"hegrenade", grenade::hegrenade}, {"grenade", grenade::grenade}, {"bombBig", grenade::bombBig}, {"FuelBarrel", grenade::FuelBarrel},
}};

std::optional<ExplosiveRow> ReadRow(RowReader& r, bool mod) {
  ExplosiveRow e{};
  const ItemIdentity id = ReadItemIdentity(r, mod);
  e.id = id.item;
  e.item = id.record;
  e.shape = r.Choice<ExplosiveShape>("shape", kShapes);
  e.size = r.Vec2("size", 10.f);
  if (r.ok() && (e.size.x < 0.05f || e.size.y < 0.05f)) r.Bad("size", "is not a width and height of at least 0.05");
  e.mass = r.Float("mass", 0.01f, 10000.f);
  e.waveRadius = r.Float("waveRadius", 0.f, 100.f);
  e.waveForce = r.Float("waveForce", 0.f, 1e7f);
  e.blastRadius = r.Float("blastRadius", 0.f, 100.f, 0.f);
  e.blastEffect = r.Choice<grenade>("blastEffect", kEffects, grenade::grenade);
  e.damage = r.Float("damage", -1e5f, 1e5f, 0.f);
  e.scale = r.Float("scale", 0.f, 1000.f, 1.f);
  e.smokeSeconds = r.Float("smokeSeconds", 0.f, 600.f, 0.f);
  e.flash = r.Bool("flash", false);
  e.maxHp = r.Float("maxHp", 0.f, 1e6f, 0.f);
  e.fuse = r.Float("fuse", 0.f, 600.f, 0.f);
  if (r.ok() && e.maxHp > 0.f && e.blastRadius <= 0.f) r.Bad("maxHp", "bullets can only set off an item with a blast (blastRadius above 0)");
  if (!r.ok()) return std::nullopt;
  return e;
}

constexpr float kPixelsPerUnit = 128.f;
/// The parachute's picture, world units (its foot is the bomb's tail).
constexpr glm::vec2 kParachuteSize{1.3f, 1.1f};

// The ring starts well clear of the item, so that even a small grenade at the farthest zoom shows
// it, and closes in on the item's own size at the blast.
float FuseRingDiameter(const ExplosiveRow& row) { return std::max(row.size.x, row.size.y) * 1.6f + 0.9f; }
// The light's height on the item, as a share of its height from its middle: on a grenade's fuse
// head, on a barrel's lid, on a bomb's body below the tail.
float FuseLightHeight(const ExplosiveRow& row) {
  switch (row.shape) {
    case S::AerialBomb: return 0.05f;
    case S::Barrel: return 0.38f;
    default: return 0.36f;
  }
}
constexpr int kIconPixels = 128;
constexpr int kIconMargin = 10;

using art::Rgb;

// The ring of a pin: a circle with its middle cut out.
art::Shape Ring(glm::vec2 centre, float outer, float inner) {
  return art::Subtract(art::Circle(centre, outer), art::Circle(centre, inner));
}

// The striker lever and pin every hand grenade carries at its top.
void PaintFuseHead(art::Canvas& c, float w, float h, float topOfBody) {
  // Positions are fractions of the whole picture, so the head keeps its place on any body; only
  // the foot of the column follows topOfBody. It starts two pixels below that height to overlap
  // the body and leave no gap.
  const eng::Color steel = Rgb(150, 154, 150), dark = Rgb(88, 92, 90);
  c.Fill(art::Box({w * 0.34f, topOfBody - 2.f}, {w * 0.66f, h * 0.90f}, 2.f), steel);
  c.Fill(art::Box({w * 0.30f, h * 0.88f}, {w * 0.70f, h * 0.95f}, 2.f), dark);
  c.Fill(art::Polyline({{w * 0.66f, h * 0.92f}, {w * 0.86f, h * 0.86f}, {w * 0.88f, h * 0.55f}}, w * 0.045f), steel);
  c.Fill(Ring({w * 0.22f, h * 0.90f}, w * 0.13f, w * 0.07f), Rgb(196, 170, 80));
}

// Works in pixels with y running upwards, so small fractions of h are the bottom of the item.
// Later fills cover earlier ones, which makes the order within each case part of the look.
Picture Paint(const ExplosiveRow& row, float ppu) {
  // Each side is rounded to whole pixels and kept at 8 or more, so a tiny scale still gives a
  // canvas that can be drawn on.
  const int W = std::max(8, int(std::lround(row.size.x * ppu))), H = std::max(8, int(std::lround(row.size.y * ppu)));
  const float w = float(W), h = float(H);
  art::Canvas c(W, H);
  switch (row.shape) {
    case S::Frag: {
      // An olive egg cut into squares by grooves, the fuse on top.
      const glm::vec2 centre{w * 0.5f, h * 0.40f};
      // With the centre at 0.40 h this egg spans 0.01 h to 0.79 h, leaving the top fifth for the
      // fuse head.
      const glm::vec2 radii{w * 0.47f, h * 0.39f};
      c.Fill(art::Ellipse(centre, radii), Rgb(92, 108, 58));
      const eng::Color groove = Rgb(58, 70, 36);
      // The grooves sit at a quarter, half and three quarters of the egg's height. They are two
      // pixels thick at any scale, so they look finer on a larger picture.
      for (int i = 1; i <= 3; ++i)
        c.FillInside(art::Box({0, centre.y - radii.y + radii.y * 0.5f * float(i) - 1.f}, {w, centre.y - radii.y + radii.y * 0.5f * float(i) + 1.f}),
                     groove);
      for (float x : {0.3f, 0.5f, 0.7f}) c.FillInside(art::Box({w * x - 1.f, 0}, {w * x + 1.f, h}), groove);
      c.FillInside(art::Ellipse(centre + glm::vec2(-radii.x * 0.35f, radii.y * 0.35f), radii * 0.22f), Rgb(140, 156, 96));
      PaintFuseHead(c, w, h, centre.y + radii.y);
      break;
    }
    case S::SmokeCan:
    case S::StunCan: {
      const bool stun = row.shape == S::StunCan;
      // The can ends here and the fuse head fills the rest. Marks on the can are placed below this
      // height.
      const float top = h * 0.80f;
      c.Fill(art::Box({w * 0.10f, 1.f}, {w * 0.90f, top}, w * 0.1f), stun ? Rgb(62, 66, 72) : Rgb(118, 128, 116));
      if (stun) {
        // Vent holes in three rows and a yellow band.
        for (int r = 0; r < 3; ++r)
          for (int k = 0; k < 3; ++k)
            c.FillInside(art::Circle({w * (0.28f + 0.22f * float(k)), h * (0.16f + 0.15f * float(r))}, w * 0.06f), Rgb(20, 22, 26));
        c.FillInside(art::Box({0, h * 0.62f}, {w, h * 0.68f}), Rgb(232, 196, 40));
      } else {
        // A white band and a grey cloud mark.
        c.FillInside(art::Box({0, h * 0.60f}, {w, h * 0.66f}), Rgb(236, 236, 228));
        c.FillInside(art::Union(art::Circle({w * 0.40f, h * 0.34f}, w * 0.14f), art::Circle({w * 0.60f, h * 0.36f}, w * 0.16f)),
                     Rgb(206, 210, 204));
      }
      PaintFuseHead(c, w, h, top);
      break;
    }
    case S::AerialBomb: {
      // A fat teardrop nose down, a yellow band, and a box tail of fins.
      const glm::vec2 centre{w * 0.5f, h * 0.40f};
      const eng::Color body = Rgb(74, 84, 72), fin = Rgb(58, 66, 58);
      // The tail goes first because the body must cover its root: the body's ellipse reaches up to
      // 0.78 h, while this box already starts at 0.70 h.
      c.Fill(art::Box({w * 0.40f, h * 0.70f}, {w * 0.60f, h * 0.90f}), fin);
      c.Fill(art::Polygon({{w * 0.40f, h * 0.74f}, {w * 0.06f, h * 0.97f}, {w * 0.40f, h * 0.97f}}), fin);
      c.Fill(art::Polygon({{w * 0.60f, h * 0.74f}, {w * 0.94f, h * 0.97f}, {w * 0.60f, h * 0.97f}}), fin);
      c.Fill(art::Box({w * 0.06f, h * 0.93f}, {w * 0.94f, h * 0.99f}, 1.f), fin);
      c.Fill(art::Ellipse(centre, {w * 0.44f, h * 0.38f}), body);
      c.FillInside(art::Box({0, h * 0.58f}, {w, h * 0.62f}), Rgb(226, 190, 48));
      c.FillInside(art::Circle({w * 0.5f, h * 0.06f}, w * 0.10f), Rgb(140, 146, 140));
      c.FillInside(art::Ellipse({w * 0.34f, h * 0.48f}, {w * 0.07f, h * 0.14f}), Rgb(112, 124, 110));
      break;
    }
    case S::Barrel: {
      // A red drum with two ribs, rims, and a yellow flame warning in the middle.
      c.Fill(art::Box({w * 0.04f, 1.f}, {w * 0.96f, h - 1.f}, w * 0.06f), Rgb(186, 42, 32));
      const eng::Color rib = Rgb(128, 26, 22);
      // The outer two heights are the rims and the inner two the ribs; all four share one colour
      // and a thickness of four pixels.
      for (float y : {0.04f, 0.30f, 0.70f, 0.96f}) c.FillInside(art::Box({0, h * y - 2.f}, {w, h * y + 2.f}), rib);
      const glm::vec2 m{w * 0.5f, h * 0.5f};
      const float r = w * 0.2f;
      c.FillInside(art::Polygon({{m.x, m.y + r}, {m.x + r, m.y}, {m.x, m.y - r}, {m.x - r, m.y}}), Rgb(240, 206, 40));
      // The dark flame's corners stay within the yellow diamond: the lower ones lie 0.34 r across
      // and 0.4 r down, and 0.74 r in total is less than the diamond's r.
      c.FillInside(art::Polygon({{m.x, m.y + r * 0.62f}, {m.x + r * 0.34f, m.y - r * 0.4f}, {m.x - r * 0.34f, m.y - r * 0.4f}}),
                   Rgb(30, 24, 20));
      break;
    }
  }
  // Shading and outline run once, after the switch, so the marks and the body share the same light
  // and each shape is finished alike.
  c.ShadeAcross(0.72f, 1.18f);
  c.Outline(2.f, 0.5f);
  return c.ToPicture();
}

// The fuse's light: a red lamp in a dark rim, with a bright spot and a soft glow about it, so that
// it reads on a red barrel as on the sky.
const std::shared_ptr<eng::Sprite>& FuseLightSprite() {
  static const std::shared_ptr<eng::Sprite> sprite = [] {
    const int n = 48;
    art::Canvas c(n, n);
    const glm::vec2 m{n * 0.5f, n * 0.5f};
    c.Fill(art::Circle(m, n * 0.48f), eng::Color(1.f, 0.45f, 0.15f, 0.45f));
    c.Fill(art::Circle(m, n * 0.32f), Rgb(40, 20, 18));
    c.Fill(art::Circle(m, n * 0.25f), Rgb(255, 44, 24));
    c.Fill(art::Circle(m + glm::vec2(-3.f, 3.f), n * 0.1f), Rgb(255, 236, 214));
    return ToSprite(c.ToPicture(), "FuseLight", {0.5f, 0.5f}, kPixelsPerUnit);
  }();
  return sprite;
}

// The ring that shrinks as the fuse burns: a red circle about the whole item.
std::shared_ptr<eng::Sprite> FuseRingSprite(const ExplosiveRow& row) {
  static std::map<std::string, std::shared_ptr<eng::Sprite>> cache;
  auto& sprite = cache[row.id];
  if (!sprite) {
    const int n = std::max(16, int(std::lround(FuseRingDiameter(row) * kPixelsPerUnit)));
    art::Canvas c(n, n);
    const glm::vec2 m{n * 0.5f, n * 0.5f};
    c.Fill(Ring(m, n * 0.5f - 1.f, n * 0.5f - 15.f), Rgb(255, 70, 40));
    sprite = ToSprite(c.ToPicture(), "FuseRing", {0.5f, 0.5f}, kPixelsPerUnit);
  }
  return sprite;
}

Picture PaintParachute(float ppu) {
  const int W = int(std::lround(kParachuteSize.x * ppu)), H = int(std::lround(kParachuteSize.y * ppu));
  const float w = float(W), h = float(H);
  art::Canvas c(W, H);
  // Four cords from the canopy's rim and seams down to the bomb's tail, then a dome of panels in
  // two colours that alternate, with a darker hem.
  const glm::vec2 tail{w * 0.5f, 1.f};
  const float rim = h * 0.58f;
  for (float x : {0.06f, 0.34f, 0.66f, 0.94f}) c.Fill(art::Segment(tail, {w * x, rim + 2.f}, 1.1f), Rgb(70, 64, 58));
  const art::Shape dome = art::Intersect(art::Ellipse({w * 0.5f, rim}, {w * 0.48f, h * 0.40f}),
                                         art::Box({0.f, rim}, {w, h}));
  c.Fill(dome, Rgb(236, 232, 220));
  for (int k = 0; k < 5; k += 2)
    c.FillInside(art::Box({w * (0.02f + 0.192f * float(k)), rim}, {w * (0.02f + 0.192f * float(k + 1)), h}), Rgb(232, 106, 36));
  c.FillInside(art::Box({0.f, rim}, {w, rim + h * 0.06f}), Rgb(150, 60, 26));
  c.Outline(2.f, 0.5f);
  return c.ToPicture();
}

const std::shared_ptr<eng::Sprite>& ParachuteSprite() {
  static const std::shared_ptr<eng::Sprite> sprite = ToSprite(PaintParachute(kPixelsPerUnit), "Parachute", {0.5f, 0.f}, kPixelsPerUnit);
  return sprite;
}

eng::SpriteRenderer* AddShown(eng::GameObject& root, const char* name, const std::shared_ptr<eng::Sprite>& sprite, glm::vec2 at) {
  eng::GameObject* go = root.world().CreateObject(name, &root);
  go->transform().SetLocalPosition({at, 0.f});
  auto* sr = go->AddComponent<eng::SpriteRenderer>();
  sr->sprite = sprite;
  sr->sortingOrder = 1;
  return sr;
}

const std::shared_ptr<eng::Sprite>& SpriteFor(const ExplosiveRow& row) {
  static std::map<std::string, std::shared_ptr<eng::Sprite>> cache;
  auto it = cache.find(row.id);
  if (it == cache.end())
    it = cache.emplace(row.id, ToSprite(Paint(row, kPixelsPerUnit), row.id, {0.5f, 0.5f},
                                          kPixelsPerUnit))
             .first;
  return it->second;
}

void BuildExplosive(eng::GameObject& root, const ExplosiveRow& row) {
  eng::World& world = root.world();
  root.AddComponent<eng::SpriteRenderer>()->sprite = SpriteFor(row);
  auto* rb = root.AddComponent<eng::Rigidbody2D>();
  if (row.shape == S::Barrel) {
    root.AddComponent<eng::BoxCollider2D>()->SetSize(row.size);
  } else {
    auto* capsule = root.AddComponent<eng::CapsuleCollider2D>();
    capsule->SetSize(row.shape == S::AerialBomb ? glm::vec2(row.size.x * 0.88f, row.size.y * 0.95f) : row.size * 0.95f);
  }
  rb->SetUseAutoMass(false);
  rb->SetMass(row.mass);
  rb->SetAngularDrag(0.3f);

  auto* con = root.AddComponent<game::GrenedeConnection>();
  con->explosionRadius = row.waveRadius;
  con->explosionForce = row.waveForce;
  // Everything queries see but blood drops: a push meant for bodies would fling them off the map.
  con->affectedLayers = eng::Layers::kDefaultQueryMask;
  if (int blood = world.layers().Define(game::DropBloodTriggers::kBloodLayer); blood >= 0) con->affectedLayers &= ~(1u << blood);

  game::GrenadeExplosion* blast = nullptr;
  if (row.blastRadius > 0.f) {
    blast = root.AddComponent<game::GrenadeExplosion>();
    blast->_radius = row.blastRadius;
    blast->grenadeType = row.blastEffect;
    blast->_damage = row.damage;
    blast->_scale = row.scale;
  }
  if (row.smokeSeconds > 0.f) root.AddComponent<game::GrenadeSmoke>()->_duration = row.smokeSeconds;
  if (row.flash) root.AddComponent<game::GrenadeFlash>();
  if (row.maxHp > 0.f && blast) {
    root.tag = game::kDamageTakableTag;
    root.AddComponent<game::GrenadeHp>()->_maxHp = row.maxHp;
  }
  // Every explosive shows its fuse while it burns: the panel's delay, the timed fuse, a blast
  // that reaches it. The light sits high on the item, the ring about its middle; both hidden
  // until the fuse is lit.
  eng::SpriteRenderer* light = AddShown(root, "Fuse Light", FuseLightSprite(), {0.f, row.size.y * FuseLightHeight(row)});
  eng::SpriteRenderer* ring = AddShown(root, "Fuse Ring", FuseRingSprite(row), {0.f, 0.f});
  light->gameObject().SetActive(false);
  ring->gameObject().SetActive(false);
  auto* fuseLight = root.AddComponent<game::FuseLight>();
  fuseLight->light = light;
  fuseLight->ring = ring;
  fuseLight->tick = Sounds().fuseTick;
  fuseLight->ringEndScale = std::max(row.size.x, row.size.y) / FuseRingDiameter(row);
  if (row.fuse > 0.f && blast) {
    // It hangs from a parachute until its time is up (the parachute is built first: the fuse takes it).
    eng::SpriteRenderer* chute = AddShown(root, "Parachute", ParachuteSprite(), {0.f, row.size.y * 0.46f});
    chute->sortingOrder = -1;
    auto* fuse = root.AddComponent<game::ExploseTime>();
    fuse->time = row.fuse;
    fuse->exp = blast;
    fuse->parachute = &chute->gameObject();
  }
  root.AddComponent<game::GranadeInput>();
  root.AddComponent<game::GunFreeze>();
}

}  // namespace

std::span<const ExplosiveRow> ExplosiveRows() {
  EnsureItemFiles();
  return Rows();
}

const ExplosiveRow* FindExplosiveRow(BlocksNames item) {
  for (const ExplosiveRow& r : ExplosiveRows())
    if (r.item == item) return &r;
  return nullptr;
}

const ExplosiveRow* FindExplosiveRow(std::string_view id) {
  for (const ExplosiveRow& r : ExplosiveRows())
    if (r.id == id) return &r;
  return nullptr;
}

void LoadExplosiveRows() {
  Rows() = ReadKindFiles<ExplosiveRow>("explosives.json", ReadRow, [](const ExplosiveRow& e) { return std::string_view(e.id); });
}

// Not cached: each call paints a new picture at the scale asked for.
Picture PaintExplosive(const ExplosiveRow& row, float pixelsPerUnit) { return Paint(row, pixelsPerUnit); }

void RegisterExplosiveTemplates(eng::World& world) {
  for (const ExplosiveRow& row : ExplosiveRows()) {
    const CatalogueEntry* entry = FindCatalogueItem(row.id);
    if (!entry) continue;
    world.resources().RegisterTemplate(std::string(entry->templatePath),
                                       eng::MakeTemplate(row.id, [row](eng::GameObject& root) { BuildExplosive(root, row); }));
  }
}

std::shared_ptr<eng::Sprite> ExplosiveCataloguePicture(eng::World& world, const CatalogueEntry& entry) {
  const ExplosiveRow* row = entry.kind == ItemKind::Explosive ? FindExplosiveRow(entry.id) : nullptr;
  if (!row) return nullptr;
  const std::string path = "UI/Sprites/Icons/" + row->id;
  if (auto cached = world.resources().LoadAsset<eng::Sprite>(path)) return cached;
  // The item as it lies in the world, as large as the card holds, in the middle of the card.
  const float fit = float(kIconPixels - 2 * kIconMargin) / std::max(row->size.x, row->size.y);
  Picture item = Paint(*row, fit);
  art::Canvas card(kIconPixels, kIconPixels);
  card.Draw(item, (kIconPixels - item.width) / 2, (kIconPixels - item.height) / 2);
  auto sprite = ToSprite(card.ToPicture(), path);
  world.resources().RegisterAsset<eng::Sprite>(path, sprite);
  return sprite;
}

}  // namespace content
