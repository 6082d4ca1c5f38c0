/*
 * Holds the table of guns: each row ties an item to its figures and to the list of parts that the
 * gun painter draws. The short helpers build single parts, MakeRows lists them gun by gun, GunRows
 * builds the table on its first call and keeps it, and FindGunRow searches it by item. The table
 * is constant once built, so references and pointers into it stay good while the program runs.
 * Part coordinates are in world units around the gun's own origin, with x growing towards the
 * muzzle and y upwards.
 */
#include "content/guns/GunRows.h"

namespace content {

namespace {

using game::BlocksNames;
using game::GunMuzzleName;
using M = GunMaterial;

// Takes two opposite corners. The radius only rounds the corners and does not enlarge the box, so
// {0.55, 0.005} to {0.63, 0.065} is 0.08 by 0.06 units whatever r is, or about 13 by 10 pixels in
// the world picture.
GunPart Bx(M m, glm::vec2 lo, glm::vec2 hi, float r = 0.f) { return {GunShape::Box, m, {lo, hi}, r}; }
// A bar with round ends. The radius is half its thickness and also reaches past both end points: a
// barrel from x 0.1 to 0.76 with radius 0.025 is 0.05 thick and really ends at 0.785. Allow for
// that when lining a bar up with a box.
GunPart Sg(M m, glm::vec2 a, glm::vec2 b, float r) { return {GunShape::Segment, m, {a, b}, r}; }
// A closed outline whose last point joins the first, so the first need not be repeated. It may
// bend inwards, as the sniper rifle's stock does. The radius is fixed at 0 because the painter's
// distance for a polygon ignores it, while the bounds would still grow by it and leave empty space
// around the gun.
GunPart Pg(M m, std::vector<glm::vec2> p) { return {GunShape::Polygon, m, std::move(p), 0.f}; }
// An open line through the points in the order given, with r as half its thickness. It suits bent
// strips such as trigger guards and carry handles: the shotgun's guard goes down, along and up
// again through four points. As with a bar, the thickness adds r beyond the points on each side.
GunPart Pl(M m, std::vector<glm::vec2> p, float r) { return {GunShape::Polyline, m, std::move(p), r}; }
// The centre is the only point in the list, and the painter reads just that one. The bolt knob's
// radius of 0.022 makes it about 7 pixels across in the world picture.
GunPart Ci(M m, glm::vec2 c, float r) { return {GunShape::Circle, m, {c}, r}; }
// Works on its own copy and marks it as a hole, so it can wrap any of the helpers above. The
// painter then erases the shape instead of filling it, and its material no longer matters. A cut
// belongs after the part it opens and before those that must stay whole, since it erases what has
// been painted up to then. It does not count towards the gun's bounds.
GunPart Cut(GunPart p) {
  p.cut = true;
  return p;
}

// Within a gun the list runs from back to front. The rifle with the curved magazine lists the
// magazine before the receiver: the magazine's top is at y -0.02 and the receiver reaches down to
// -0.025, so the overlap hides the seam. The machine gun's bipod legs come first for the same
// reason, with the barrel covering their hinge. Swapping such lines changes the picture even
// though no number does.
std::vector<GunRow> MakeRows() {
  // The rows are filled by position, so the values must stay in the order of GunRow's fields. The
  // coordinates of one gun share a single origin, which becomes the pivot of its sprite. A part
  // that sticks out further makes the picture larger but leaves the pivot on the same point of the
  // gun. The shotgun's parts span 1.43 by 0.248 units, which gives a picture of 235 by 46 pixels
  // with its margin.
  std::vector<GunRow> rows;
  // A modern rifle in desert polymer: folding stock, long top rail, straight magazine.
  rows.push_back({BlocksNames::SCAR, true, 0.12f, 60.f, 8.f, GunMuzzleName::MuzzleFlashAssaultRifle, 3.5f, {0.66f, 0.035f}, {-0.17f, -0.08f},
                  {{{-0.55f, -0.06f}, {0.6f, 0.12f}}, {{-0.06f, -0.22f}, {0.09f, -0.06f}}},
                  {
                      Pg(M::Tan, {{-0.25f, 0.1f}, {-0.53f, 0.07f}, {-0.55f, -0.07f}, {-0.45f, -0.08f}, {-0.25f, -0.02f}}),
                      Cut(Pg(M::Tan, {{-0.3f, 0.06f}, {-0.46f, 0.045f}, {-0.47f, -0.02f}, {-0.31f, 0.01f}})),
                      Pg(M::Black, {{-0.2f, -0.02f}, {-0.12f, -0.02f}, {-0.15f, -0.17f}, {-0.23f, -0.16f}}),
                      Pg(M::Black, {{-0.05f, -0.02f}, {0.07f, -0.02f}, {0.09f, -0.22f}, {-0.02f, -0.23f}}),
                      Sg(M::Black, {0.3f, 0.035f}, {0.58f, 0.035f}, 0.018f),
                      Bx(M::Black, {0.55f, 0.005f}, {0.63f, 0.065f}, 0.01f),
                      Bx(M::Tan, {-0.25f, -0.03f}, {0.42f, 0.1f}, 0.02f),
                      Bx(M::Black, {-0.24f, 0.1f}, {0.4f, 0.13f}),
                      Bx(M::Black, {-0.06f, 0.13f}, {0.05f, 0.19f}, 0.01f),
                      Bx(M::Black, {0.32f, 0.13f}, {0.36f, 0.18f}),
                      Bx(M::DarkSteel, {-0.08f, 0.03f}, {0.12f, 0.06f}),
                  }});
  // A pump shotgun: wooden stock and slide under a long steel barrel and tube.
  rows.push_back({BlocksNames::REMINGTON870, false, 0.9f, 45.f, 20.f, GunMuzzleName::MuzzleFlashShotgun, 3.2f, {0.8f, 0.05f}, {-0.2f, 0.0f},
                  {{{-0.64f, -0.06f}, {0.77f, 0.09f}}, {{-0.6f, -0.14f}, {-0.3f, -0.06f}}},
                  {
                      Pg(M::Wood, {{-0.2f, 0.07f}, {-0.62f, 0.02f}, {-0.64f, -0.14f}, {-0.56f, -0.15f}, {-0.2f, -0.04f}}),
                      Bx(M::DarkWood, {-0.645f, -0.15f}, {-0.6f, 0.03f}, 0.01f),
                      Sg(M::Steel, {0.1f, 0.05f}, {0.76f, 0.05f}, 0.025f),
                      Sg(M::DarkSteel, {0.1f, -0.005f}, {0.62f, -0.005f}, 0.022f),
                      Bx(M::Steel, {-0.22f, -0.04f}, {0.13f, 0.08f}, 0.02f),
                      Pl(M::DarkSteel, {{-0.1f, -0.04f}, {-0.1f, -0.1f}, {0.0f, -0.1f}, {0.02f, -0.04f}}, 0.01f),
                      Bx(M::Wood, {0.24f, -0.045f}, {0.46f, 0.03f}, 0.025f),
                      Bx(M::DarkWood, {0.28f, -0.045f}, {0.29f, 0.03f}),
                      Bx(M::DarkWood, {0.34f, -0.045f}, {0.35f, 0.03f}),
                      Bx(M::DarkWood, {0.4f, -0.045f}, {0.41f, 0.03f}),
                      Ci(M::Chrome, {0.74f, 0.085f}, 0.013f),
                  }});
  // A long sniper rifle in green: thumbhole stock, big scope, muzzle brake, folded bipod.
  rows.push_back({BlocksNames::AWP, false, 1.5f, 110.f, 34.f, GunMuzzleName::MuzzleFlashSniperRifle, 5.f, {1.06f, 0.04f}, {-0.25f, -0.07f},
                  {{{-0.72f, -0.12f}, {1.03f, 0.09f}}, {{-0.24f, 0.09f}, {0.24f, 0.23f}}},
                  {
                      Pg(M::Olive, {{-0.72f, 0.07f}, {-0.2f, 0.085f}, {0.22f, 0.085f}, {0.22f, -0.03f}, {-0.18f, -0.035f},
                                    {-0.28f, -0.13f}, {-0.44f, -0.13f}, {-0.5f, -0.05f}, {-0.72f, -0.11f}}),
                      Cut(Pg(M::Olive, {{-0.3f, 0.04f}, {-0.42f, 0.04f}, {-0.46f, -0.02f}, {-0.36f, -0.04f}, {-0.3f, -0.01f}})),
                      Bx(M::DarkSteel, {-0.73f, -0.11f}, {-0.69f, 0.075f}, 0.01f),
                      Sg(M::Black, {0.2f, 0.04f}, {0.96f, 0.04f}, 0.02f),
                      Bx(M::Black, {0.94f, 0.012f}, {1.03f, 0.068f}, 0.008f),
                      Bx(M::DarkSteel, {0.96f, 0.03f}, {1.03f, 0.05f}),
                      Bx(M::Black, {-0.08f, -0.12f}, {0.03f, -0.03f}, 0.01f),
                      Bx(M::Black, {-0.12f, 0.085f}, {-0.08f, 0.13f}),
                      Bx(M::Black, {0.08f, 0.085f}, {0.12f, 0.13f}),
                      Sg(M::Black, {-0.16f, 0.165f}, {0.16f, 0.165f}, 0.04f),
                      Bx(M::Black, {-0.24f, 0.11f}, {-0.14f, 0.225f}, 0.015f),
                      Bx(M::Black, {0.12f, 0.115f}, {0.24f, 0.22f}, 0.015f),
                      Bx(M::Chrome, {0.225f, 0.13f}, {0.24f, 0.205f}),
                      Sg(M::DarkSteel, {0.56f, 0.015f}, {0.36f, -0.01f}, 0.01f),
                      Sg(M::DarkSteel, {0.56f, 0.0f}, {0.38f, -0.03f}, 0.01f),
                  }});
  // A rotary gun: a bulky motor housing, a cluster of three barrels, a carry handle and an ammo box.
  rows.push_back({BlocksNames::MINIGUN, true, 0.05f, 70.f, 5.f, GunMuzzleName::MuzzleFlashGun, 10.f, {0.96f, 0.01f}, {-0.47f, -0.065f},
                  {{{-0.52f, -0.1f}, {0.92f, 0.13f}}, {{-0.32f, -0.32f}, {-0.02f, -0.1f}}},
                  {
                      Bx(M::Olive, {-0.32f, -0.32f}, {-0.03f, -0.1f}, 0.02f),
                      Bx(M::DarkSteel, {-0.3f, -0.2f}, {-0.05f, -0.19f}),
                      Pl(M::Brass, {{-0.03f, -0.15f}, {0.04f, -0.12f}, {0.08f, -0.07f}}, 0.022f),
                      Sg(M::Black, {-0.42f, 0.0f}, {-0.52f, -0.13f}, 0.032f),
                      Bx(M::DarkSteel, {-0.44f, -0.1f}, {0.06f, 0.12f}, 0.035f),
                      Bx(M::Steel, {-0.38f, -0.06f}, {-0.3f, 0.08f}, 0.01f),
                      Sg(M::Chrome, {0.05f, 0.065f}, {0.9f, 0.065f}, 0.024f),
                      Sg(M::Steel, {0.05f, 0.01f}, {0.92f, 0.01f}, 0.026f),
                      Sg(M::Chrome, {0.05f, -0.045f}, {0.9f, -0.045f}, 0.024f),
                      Bx(M::Black, {0.06f, -0.09f}, {0.2f, 0.11f}, 0.02f),
                      Bx(M::Black, {0.44f, -0.085f}, {0.5f, 0.105f}, 0.01f),
                      Bx(M::Black, {0.82f, -0.08f}, {0.87f, 0.1f}, 0.01f),
                      Pl(M::Black, {{-0.3f, 0.12f}, {-0.24f, 0.22f}, {-0.02f, 0.22f}, {0.03f, 0.12f}}, 0.022f),
                  }});
  // A bolt-action rifle: a long wooden stock almost to the muzzle, a bent bolt handle.
  rows.push_back({BlocksNames::KAR98K, false, 1.2f, 95.f, 26.f, GunMuzzleName::MuzzleFlashSniperRifle, 4.f, {0.97f, 0.055f}, {-0.2f, -0.01f},
                  {{{-0.78f, -0.08f}, {0.94f, 0.09f}}, {{-0.72f, -0.15f}, {-0.35f, -0.08f}}},
                  {
                      Sg(M::Steel, {0.3f, 0.055f}, {0.93f, 0.055f}, 0.015f),
                      Pg(M::Wood, {{-0.77f, 0.035f}, {-0.3f, 0.05f}, {0.6f, 0.045f}, {0.62f, 0.0f}, {-0.05f, -0.025f},
                                   {-0.22f, -0.06f}, {-0.7f, -0.15f}, {-0.78f, -0.13f}}),
                      Bx(M::DarkWood, {-0.79f, -0.14f}, {-0.75f, 0.035f}, 0.01f),
                      Bx(M::DarkSteel, {0.2f, 0.0f}, {0.23f, 0.055f}),
                      Bx(M::DarkSteel, {0.5f, 0.0f}, {0.53f, 0.05f}),
                      Bx(M::Steel, {-0.22f, 0.03f}, {0.2f, 0.085f}, 0.015f),
                      Pl(M::DarkSteel, {{-0.1f, -0.03f}, {-0.1f, -0.08f}, {0.0f, -0.08f}, {0.01f, -0.03f}}, 0.009f),
                      Sg(M::Steel, {-0.1f, 0.07f}, {-0.06f, -0.0f}, 0.011f),
                      Ci(M::Steel, {-0.055f, -0.01f}, 0.022f),
                      Bx(M::DarkSteel, {0.88f, 0.06f}, {0.905f, 0.095f}),
                      Bx(M::DarkSteel, {0.02f, 0.085f}, {0.06f, 0.11f}),
                  }});
  // A battle rifle: wooden stock, grip and handguard, a black receiver, a strongly curved magazine.
  rows.push_back({BlocksNames::AK47, true, 0.1f, 55.f, 9.f, GunMuzzleName::MuzzleFlashAssaultRifle, 3.8f, {0.74f, 0.045f}, {-0.16f, -0.08f},
                  {{{-0.64f, -0.07f}, {0.71f, 0.1f}}, {{0.0f, -0.26f}, {0.18f, -0.07f}}},
                  {
                      Pg(M::Wood, {{-0.24f, 0.07f}, {-0.62f, 0.0f}, {-0.64f, -0.13f}, {-0.56f, -0.13f}, {-0.24f, -0.02f}}),
                      Bx(M::DarkWood, {-0.645f, -0.13f}, {-0.6f, 0.005f}, 0.01f),
                      Sg(M::DarkSteel, {0.2f, 0.045f}, {0.71f, 0.045f}, 0.016f),
                      Sg(M::DarkSteel, {0.2f, 0.085f}, {0.46f, 0.085f}, 0.014f),
                      Bx(M::DarkSteel, {0.62f, 0.06f}, {0.65f, 0.11f}),
                      Pg(M::DarkSteel, {{0.0f, -0.02f}, {0.1f, -0.02f}, {0.16f, -0.14f}, {0.19f, -0.25f}, {0.09f, -0.27f},
                                        {0.06f, -0.15f}}),
                      Pg(M::Wood, {{-0.19f, -0.02f}, {-0.11f, -0.02f}, {-0.14f, -0.16f}, {-0.22f, -0.15f}}),
                      Bx(M::Black, {-0.26f, -0.025f}, {0.21f, 0.08f}, 0.015f),
                      Bx(M::Wood, {0.2f, -0.01f}, {0.43f, 0.07f}, 0.022f),
                      Bx(M::DarkWood, {0.26f, 0.02f}, {0.37f, 0.03f}),
                      Pl(M::DarkSteel, {{-0.06f, -0.025f}, {-0.06f, -0.08f}, {0.0f, -0.08f}}, 0.008f),
                  }});
  // A belt-fed machine gun: a heavy fluted barrel, skeleton stock, carry handle, ammo box and bipod.
  rows.push_back({BlocksNames::PKPPECHENEG, true, 0.08f, 65.f, 7.f, GunMuzzleName::MuzzleFlashAssaultRifle, 7.5f, {1.07f, 0.04f}, {-0.21f, -0.09f},
                  {{{-0.72f, -0.1f}, {1.04f, 0.1f}}, {{-0.13f, -0.23f}, {0.11f, -0.1f}}},
                  {
                      Sg(M::DarkSteel, {0.7f, 0.02f}, {0.8f, -0.22f}, 0.012f),
                      Sg(M::DarkSteel, {0.7f, 0.02f}, {0.6f, -0.22f}, 0.012f),
                      Pg(M::Black, {{-0.3f, 0.08f}, {-0.7f, 0.04f}, {-0.72f, -0.1f}, {-0.62f, -0.11f}, {-0.3f, -0.03f}}),
                      Cut(Pg(M::Black, {{-0.36f, 0.045f}, {-0.62f, 0.02f}, {-0.63f, -0.05f}, {-0.36f, -0.0f}})),
                      Pg(M::Black, {{-0.24f, -0.03f}, {-0.16f, -0.03f}, {-0.19f, -0.17f}, {-0.27f, -0.16f}}),
                      Bx(M::Olive, {-0.13f, -0.23f}, {0.11f, -0.03f}, 0.015f),
                      Bx(M::DarkSteel, {-0.1f, -0.16f}, {0.08f, -0.15f}),
                      Sg(M::DarkSteel, {0.15f, 0.04f}, {0.96f, 0.04f}, 0.032f),
                      Sg(M::Steel, {0.25f, 0.04f}, {0.85f, 0.04f}, 0.008f),
                      Bx(M::Black, {0.94f, 0.0f}, {1.04f, 0.08f}, 0.01f),
                      Bx(M::Black, {-0.3f, -0.03f}, {0.16f, 0.09f}, 0.015f),
                      Pl(M::Black, {{0.0f, 0.09f}, {0.05f, 0.17f}, {0.3f, 0.17f}, {0.35f, 0.07f}}, 0.016f),
                  }});
  // The order of the calls above is the order callers see through GunRows. A gun added before this
  // return is found by both lookups below without further changes there.
  return rows;
}

}  // namespace

const std::vector<GunRow>& GunRows() {
  // Built on the first call and not at program start, so other static objects can ask for it at
  // any time. The language guarantees that the initialisation runs once, even if several threads
  // arrive together.
  static const std::vector<GunRow> rows = MakeRows();
  return rows;
}

// The pointer leads into the shared table, so the caller must not delete it and may keep it. An
// item that is no gun gives nullptr, which callers have to check for.
const GunRow* FindGunRow(game::BlocksNames item) {
  // A plain search is enough for seven rows. The first match wins, so each item should appear
  // once; a second row for the same item would never be returned.
  for (const GunRow& r : GunRows())
    if (r.item == item) return &r;
  return nullptr;
}

}  // namespace content
