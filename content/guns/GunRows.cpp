/*
 * Turns the guns' JSON rows into a checked table in memory and looks guns up in it. LoadGunRows
 * hands ReadRow to ReadKindFiles and stores the result in one static vector; a row with a bad
 * field yields no gun at all, never a half-filled one. Lookups go through GunRows, which calls
 * EnsureItemFiles before it gives out the table. A reload replaces the vector's contents, so a
 * pointer or reference from a lookup must not be kept across LoadGunRows.
 */
#include "content/guns/GunRows.h"

#include <array>

#include "content/catalogue/ItemFiles.h"
#include "engine/core/Log.h"

namespace content {

namespace {

using game::GunMuzzleName;
using M = GunMaterial;

// The count is part of the type, here and in the two tables below: a new material needs its pair
// and a higher number. A number set too high still compiles, but leaves entries with an empty name
// that stand for Steel.
constexpr std::array<std::pair<std::string_view, M>, 9> kMaterials = {{
    {"Steel", M::Steel}, {"DarkSteel", M::DarkSteel}, {"Black", M::Black}, {"Wood", M::Wood}, {"DarkWood", M::DarkWood},
    {"Tan", M::Tan}, {"Olive", M::Olive}, {"Chrome", M::Chrome}, {"Brass", M::Brass},
}};
constexpr std::array<std::pair<std::string_view, GunShape>, 5> kShapes = {{
    {"Box", GunShape::Box}, {"Segment", GunShape::Segment}, {"Polygon", GunShape::Polygon},
    {"Polyline", GunShape::Polyline}, {"Circle", GunShape::Circle},
}};
constexpr std::array<std::pair<std::string_view, GunMuzzleName>, 4> kMuzzles = {{
    {"MuzzleFlashAssaultRifle", GunMuzzleName::MuzzleFlashAssaultRifle}, {"MuzzleFlashGun", GunMuzzleName::MuzzleFlashGun},
    {"MuzzleFlashShotgun", GunMuzzleName::MuzzleFlashShotgun}, {"MuzzleFlashSniperRifle", GunMuzzleName::MuzzleFlashSniperRifle},
}};

// A gun is at most a few units long; its picture is painted at 100 pixels a unit.
constexpr float kReach = 4.f;
// The messages in ReadRow spell out 8 boxes and 64 shapes, so they have to change together with
// these limits.
constexpr size_t kMaxParts = 64, kMaxPoints = 32, kMaxBoxes = 8;

std::vector<GunRow>& Rows() {
  static std::vector<GunRow> rows;
  return rows;
}

// How many points each shape takes: Box and Segment two, Circle one, Polygon at least three.
bool PointsFit(GunShape shape, size_t n) {
  switch (shape) {
    case GunShape::Box:
    case GunShape::Segment: return n == 2;
    case GunShape::Circle: return n == 1;
    case GunShape::Polygon: return n >= 3;
    case GunShape::Polyline: return n >= 2;
  }
  // Reached only by a value outside the enum, as each named shape returns above.
  return false;
}

std::optional<GunRow> ReadRow(RowReader& r, bool mod) {
  GunRow g;
  const ItemIdentity id = ReadItemIdentity(r, mod);
  g.id = id.item;
  g.item = id.record;
  g.automatic = r.Bool("automatic", false);
  g.reloadTime = r.Float("reloadTime", 0.01f, 60.f);
  g.bulletSpeed = r.Float("bulletSpeed", 0.1f, 1000.f);
  g.bulletDamage = r.Float("bulletDamage", 0.f, 10000.f);
  g.muzzle = r.Choice<GunMuzzleName>("muzzle", kMuzzles);
  g.mass = r.Float("mass", 0.01f, 1000.f);
  g.muzzlePoint = r.Vec2("muzzlePoint", kReach);
  g.gripPoint = r.Vec2("gripPoint", kReach);
  const nlohmann::json* boxes = r.Raw("boxes");
  if (r.ok() && (!boxes || !boxes->is_array() || boxes->empty() || boxes->size() > kMaxBoxes)) r.Bad("boxes", "is not a list of 1 to 8 boxes");
  if (r.ok()) {
    for (const auto& box : *boxes) {
      // A box is a bare list, so it is wrapped in an object under the key "box" to let the
      // reader's own point check work on it: exactly two points within kReach.
      DataFile one{r.file().path, nlohmann::json{{"box", box}}};
      RowReader b(one, r.index(), one.json);
      const std::vector<glm::vec2> corners = b.Points("box", 2, 2, kReach);
      // b.ok() is tested first, because corners may hold fewer than two points after a failed
      // read. Equal edges are refused too: [[0, 0], [1, 0]] has no height.
      if (!b.ok() || corners[0].x >= corners[1].x || corners[0].y >= corners[1].y) {
        r.Bad("boxes", "a box is not [[low x, low y], [high x, high y]] with low below high");
        break;
      }
      g.boxes.emplace_back(corners[0], corners[1]);
    }
  }
  const nlohmann::json* parts = r.Raw("parts");
  if (r.ok() && (!parts || !parts->is_array() || parts->empty() || parts->size() > kMaxParts))
    r.Bad("parts", "is not a list of 1 to 64 shapes");
  // r.ok() has to come first: parts may be null or no list once a check above has failed.
  for (size_t i = 0; r.ok() && i < parts->size(); ++i) {
    DataFile one{r.file().path, (*parts)[i]};
    RowReader p(one, r.index(), one.json);
    GunPart part;
    part.shape = p.Choice<GunShape>("shape", kShapes);
    part.material = p.Choice<M>("material", kMaterials);
    part.points = p.Points("points", 1, kMaxPoints, kReach);
    part.radius = p.Float("radius", 0.f, kReach, 0.f);
    part.cut = p.Bool("cut", false);
    if (p.ok() && !PointsFit(part.shape, part.points.size())) p.Bad("points", "is not as many points as the shape takes");
    if (p.ok() && part.shape == GunShape::Circle && part.radius <= 0.f) p.Bad("radius", "a circle needs one");
    if (!p.ok()) {
      // The part's error is passed up with its place, so a Box with three points as the third part
      // is reported under parts[2].points.
      r.Bad(eng::LogText("parts[", i, "].", p.badField()), p.why());
      break;
    }
    g.parts.push_back(std::move(part));
  }
  if (!r.ok()) return std::nullopt;
  return g;
}

}  // namespace

void LoadGunRows() {
  Rows() = ReadKindFiles<GunRow>("guns.json", ReadRow, [](const GunRow& g) { return std::string_view(g.id); });
}

const std::vector<GunRow>& GunRows() {
  EnsureItemFiles();
  return Rows();
}

const GunRow* FindGunRow(game::BlocksNames item) {
  for (const GunRow& r : GunRows())
    if (r.item == item) return &r;
  return nullptr;
}

const GunRow* FindGunRow(std::string_view id) {
  for (const GunRow& r : GunRows())
    if (r.id == id) return &r;
  return nullptr;
}

}  // namespace content
