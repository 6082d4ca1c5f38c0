#include "content/cars/CarTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/art/PictureTexture.h"
#include "content/art/Raster.h"
#include "content/catalogue/CatalogueTable.h"
#include "content/catalogue/ItemFiles.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/items/CarConnection.h"
#include "game/items/CarInput.h"
#include "game/items/CarMove.h"
#include "game/items/GunFreeze.h"

namespace content {

namespace {
using art::Rgb;
using game::BlocksNames;

constexpr int kMaxHull = 8;  // the most corners one collider shape takes

// One row per car (data/cars.json, then the player's mods), in world units about the car's origin,
// the nose to the right (+x, the way the drive pushes): the lower body and the cabin as convex
// outlines (they are also the colliders), the wheels, the masses and the drive, and the paint.
struct CarLook {
  BlocksNames item;
  std::array<glm::vec2, kMaxHull> hull;
  int hullCount;
  std::array<glm::vec2, 4> cabin;
  float wheelRadius;
  float wheelX;  // the wheels sit at -wheelX and +wheelX
  float wheelY;
  float mass, wheelMass;
  float speed, maxSpeed;
  eng::Color paint, trim, glass;
  // Two broad stripes from the nose over the roof.
  bool stripes;
  std::string id;
};

std::vector<CarLook>& Cars() {
  static std::vector<CarLook> rows;
  return rows;
}

const std::vector<CarLook>& CarRows() {
  EnsureItemFiles();
  return Cars();
}

// A car is a few units long; its picture is painted at 100 pixels a unit.
constexpr float kReach = 8.f;

std::optional<CarLook> ReadCar(RowReader& r, bool mod) {
  CarLook c{};
  const ItemIdentity id = ReadItemIdentity(r, mod);
  c.id = id.item;
  c.item = id.record;
  const std::vector<glm::vec2> hull = r.Points("hull", 3, kMaxHull, kReach);
  std::copy(hull.begin(), hull.end(), c.hull.begin());
  c.hullCount = int(hull.size());
  const std::vector<glm::vec2> cabin = r.Points("cabin", 4, 4, kReach);
  std::copy(cabin.begin(), cabin.end(), c.cabin.begin());
  c.wheelRadius = r.Float("wheelRadius", 0.05f, kReach);
  c.wheelX = r.Float("wheelX", 0.f, kReach);
  c.wheelY = r.Float("wheelY", -kReach, kReach);
  c.mass = r.Float("mass", 0.1f, 100000.f);
  c.wheelMass = r.Float("wheelMass", 0.1f, 100000.f);
  c.speed = r.Float("speed", 0.f, 1000.f);
  c.maxSpeed = r.Float("maxSpeed", 0.f, 1000.f);
  c.paint = r.Colour255("paint");
  c.trim = r.Colour255("trim");
  c.glass = r.Colour255("glass");
  c.stripes = r.Bool("stripes", false);
  if (!r.ok()) return std::nullopt;
  return c;
}

constexpr float kPixelsPerUnit = 100.f;
constexpr float kMargin = 0.06f;

std::vector<glm::vec2> Hull(const CarLook& c) { return {c.hull.begin(), c.hull.begin() + c.hullCount}; }
std::vector<glm::vec2> Cabin(const CarLook& c) { return {c.cabin.begin(), c.cabin.end()}; }

// The body's bounds in world units (wheels excluded: they are pictures of their own).
void Bounds(const CarLook& c, glm::vec2& lo, glm::vec2& hi) {
  lo = glm::vec2(1e9f);
  hi = glm::vec2(-1e9f);
  for (const auto& list : {Hull(c), Cabin(c)})
    for (glm::vec2 p : list) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  lo -= kMargin;
  hi += kMargin;
}

// The one painter of every car body: the cabin with its windows, the lower body in the row's
// paint shaded from below, wheel arches, lights, a door line and, on some rows, stripes.
Picture PaintCarBody(const CarLook& c, glm::vec2& pivot) {
  glm::vec2 lo, hi;
  Bounds(c, lo, hi);
  const int w = int(std::ceil((hi.x - lo.x) * kPixelsPerUnit)), h = int(std::ceil((hi.y - lo.y) * kPixelsPerUnit));
  pivot = -lo / (hi - lo);
  art::Canvas cv(w, h);
  auto P = [&](glm::vec2 p) { return (p - lo) * kPixelsPerUnit; };
  auto Poly = [&](const std::vector<glm::vec2>& pts) {
    std::vector<glm::vec2> out;
    for (glm::vec2 p : pts) out.push_back(P(p));
    return art::Polygon(out);
  };
  const std::vector<glm::vec2> cabin = Cabin(c);
  // The cabin in the paint, the glass inset into it, split by a pillar.
  cv.Fill(Poly(cabin), c.paint);
  glm::vec2 mid(0.f);
  for (glm::vec2 p : cabin) mid += p * 0.25f;
  std::vector<glm::vec2> glass;
  for (glm::vec2 p : cabin) glass.push_back(mid + (p - mid) * 0.78f + glm::vec2(0.f, -0.02f));
  cv.Fill(Poly(glass), c.glass);
  cv.FillInside(art::Segment(P({mid.x - 0.05f, c.cabin[0].y}), P({mid.x - 0.05f, c.cabin[2].y}), 4.f), c.paint);
  cv.FillInside(art::Segment(P(glass[3] + glm::vec2(0.1f, -0.05f)), P(glass[2] + glm::vec2(-0.15f, -0.12f)), 2.f),
                eng::Color(1.f, 1.f, 1.f, 0.35f));

  // The lower body, lit from above.
  float y0 = 1e9f, y1 = -1e9f;
  for (glm::vec2 p : Hull(c)) {
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  cv.Fill(Poly(Hull(c)), art::VerticalGradient(art::Scale(c.paint, 0.62f), art::Scale(c.paint, 1.12f), P({0, y0}).y, P({0, y1}).y));
  // A dark sill along the bottom, a door line and a handle.
  cv.FillInside(art::Box(P({-2.f, y0 - 0.1f}), P({2.f, y0 + 0.07f})), c.trim);
  cv.FillInside(art::Segment(P({mid.x + 0.35f, y0 + 0.08f}), P({mid.x + 0.4f, y1 - 0.05f}), 1.f), art::Scale(c.paint, 0.55f));
  cv.FillInside(art::Box(P({mid.x + 0.15f, y1 - 0.16f}), P({mid.x + 0.3f, y1 - 0.12f}), 1.5f), art::Scale(c.paint, 0.5f));
  if (c.stripes) {
    for (float dy : {0.05f, -0.09f}) {
      cv.FillInside(art::Box(P({mid.x + 0.6f, y1 - 0.09f + dy}), P({2.f, y1 - 0.04f + dy})), Rgb(245, 245, 240));
    }
    cv.FillInside(art::Box(P({cabin[3].x - 0.1f, cabin[3].y - 0.08f}), P({cabin[2].x + 0.1f, cabin[2].y + 0.1f})),
                  Rgb(245, 245, 240));
  }
  // Arches: the wheels' pictures lie over them.
  for (float s : {-1.f, 1.f}) cv.Fill(art::Circle(P({s * c.wheelX, c.wheelY}), c.wheelRadius * 1.12f * kPixelsPerUnit), Rgb(20, 20, 24));
  // Head lamp at the nose, tail lamp at the back.
  float noseX = -1e9f, tailX = 1e9f;
  for (glm::vec2 p : Hull(c)) {
    noseX = std::max(noseX, p.x);
    tailX = std::min(tailX, p.x);
  }
  const float lampY = (y0 + y1) * 0.5f + 0.05f;
  cv.FillInside(art::Box(P({noseX - 0.2f, lampY - 0.04f}), P({noseX + 0.1f, lampY + 0.05f}), 3.f), Rgb(255, 248, 210));
  cv.FillInside(art::Box(P({tailX - 0.1f, lampY}), P({tailX + 0.12f, lampY + 0.08f}), 3.f), Rgb(230, 40, 40));
  cv.Outline(2.f, 0.45f);
  return cv.ToPicture();
}

// A tyre with a five-spoke rim; the spokes show it turning.
Picture PaintWheel(const CarLook& c) {
  const int s = int(std::ceil(c.wheelRadius * 2.f * kPixelsPerUnit)) + 2;
  const glm::vec2 o(float(s) * 0.5f);
  const float r = c.wheelRadius * kPixelsPerUnit;
  art::Canvas cv(s, s);
  cv.Fill(art::Circle(o, r), Rgb(28, 28, 30));
  cv.Fill(art::Circle(o, r * 0.62f), Rgb(170, 174, 182));
  cv.Fill(art::Circle(o, r * 0.5f), Rgb(60, 62, 68));
  for (int i = 0; i < 5; ++i) {
    const float a = 6.2831853f * float(i) / 5.f;
    cv.Fill(art::Segment(o, o + r * 0.52f * glm::vec2(std::cos(a), std::sin(a)), r * 0.09f), Rgb(200, 204, 210));
  }
  cv.Fill(art::Circle(o, r * 0.14f), Rgb(210, 214, 220));
  cv.Outline(1.5f, 0.4f);
  return cv.ToPicture();
}

struct CarSprites {
  std::shared_ptr<eng::Sprite> body, wheel;
};

const CarSprites& SpritesFor(const CarLook& c) {
  static std::map<std::string, CarSprites> cache;
  auto it = cache.find(c.id);
  if (it == cache.end()) {
    glm::vec2 pivot;
    Picture body = PaintCarBody(c, pivot);
    const std::string& name = c.id;
    it = cache.emplace(c.id, CarSprites{ToSprite(body, name, pivot, kPixelsPerUnit),
                                          ToSprite(PaintWheel(c), name + " wheel", {0.5f, 0.5f}, kPixelsPerUnit)})
             .first;
  }
  return it->second;
}

eng::GameObject* BuildWheel(eng::GameObject& root, const CarLook& c, const char* name, float x, eng::Rigidbody2D& body) {
  eng::GameObject* wheel = root.world().CreateObject(name, &root);
  wheel->transform().SetLocalPosition({x, c.wheelY, -1.f});
  auto* sr = wheel->AddComponent<eng::SpriteRenderer>();
  sr->sprite = SpritesFor(c).wheel;
  sr->sortingOrder = 1;  // over the body's arches whichever way the car faces
  auto* rb = wheel->AddComponent<eng::Rigidbody2D>();
  auto* tyre = wheel->AddComponent<eng::CircleCollider2D>();
  tyre->SetRadius(c.wheelRadius);
  tyre->SetMaterial({1.0f, 0.05f});
  rb->SetUseAutoMass(false);
  rb->SetMass(c.wheelMass);
  // Some rolling resistance, so a car left alone comes to rest.
  rb->SetAngularDrag(0.6f);
  auto* axle = wheel->AddComponent<eng::HingeJoint2D>();
  axle->SetConnectedBody(&body);
  return wheel;
}

void BuildCar(eng::GameObject& root, const CarLook& c) {
  const CarSprites& sprites = SpritesFor(c);
  root.AddComponent<eng::SpriteRenderer>()->sprite = sprites.body;
  auto* rb = root.AddComponent<eng::Rigidbody2D>();
  auto* hull = root.AddComponent<eng::PolygonCollider2D>();
  hull->SetPoints(Hull(c));
  hull->SetMaterial({0.5f, 0.05f});
  auto* cabin = root.AddComponent<eng::PolygonCollider2D>();
  cabin->SetPoints(Cabin(c));
  cabin->SetMaterial({0.5f, 0.05f});
  rb->SetUseAutoMass(false);
  rb->SetMass(c.mass);
  rb->SetAngularDrag(0.5f);

  eng::GameObject* back = BuildWheel(root, c, "Wheel Back", -c.wheelX, *rb);
  eng::GameObject* front = BuildWheel(root, c, "Wheel Front", c.wheelX, *rb);
  eng::GameObject* check = root.world().CreateObject("Ground Check", &root);
  // Just under the tyres, midway between them.
  check->transform().SetLocalPosition({0.f, c.wheelY - c.wheelRadius - 0.05f, 0.f});

  root.AddComponent<game::CarConnection>();
  auto* move = root.AddComponent<game::CarMove>();
  move->groundCheckPoint = check;
  move->groundCheckDistance = 0.3f;
  move->_speed = c.speed;
  move->_maxSpeed = c.maxSpeed;
  move->wheel1 = back;
  move->wheel2 = front;
  root.AddComponent<game::CarInput>();
  root.AddComponent<game::GunFreeze>();
}

const CarLook* FindCar(std::string_view id) {
  for (const CarLook& c : CarRows())
    if (c.id == id) return &c;
  return nullptr;
}

// The whole car as one picture: the body with its wheels on, for the catalogue's card.
Picture PaintCarCard(const CarLook& c) {
  glm::vec2 pivot;
  const Picture body = PaintCarBody(c, pivot);
  const Picture wheel = PaintWheel(c);
  glm::vec2 lo, hi;
  Bounds(c, lo, hi);
  // The wheels hang below the body's lowest point.
  const int below = std::max(0, int(std::ceil((lo.y - (c.wheelY - c.wheelRadius)) * kPixelsPerUnit)) + 2);
  art::Canvas cv(body.width, body.height + below);
  cv.Draw(body, 0, below);
  for (float s : {-1.f, 1.f}) {
    const glm::vec2 at = (glm::vec2(s * c.wheelX, c.wheelY) - lo) * kPixelsPerUnit + glm::vec2(0.f, float(below));
    cv.Draw(wheel, int(std::lround(at.x)) - wheel.width / 2, int(std::lround(at.y)) - wheel.height / 2);
  }
  return cv.ToPicture();
}

}  // namespace

std::shared_ptr<eng::Sprite> CarCardPicture(eng::World& world, std::string_view id) {
  const CarLook* c = FindCar(id);
  if (!c) return nullptr;
  const std::string path = "UI/Sprites/Icons/" + c->id;
  if (auto cached = world.resources().LoadAsset<eng::Sprite>(path)) return cached;
  auto sprite = ToSprite(PaintCarCard(*c), path);
  world.resources().RegisterAsset<eng::Sprite>(path, sprite);
  return sprite;
}

void RegisterCarTemplates(eng::World& world) {
  for (const CarLook& c : CarRows()) {
    const CatalogueEntry* row = FindCatalogueItem(c.id);
    if (!row) continue;
    world.resources().RegisterTemplate(std::string(row->templatePath), eng::MakeTemplate(c.id, [c](eng::GameObject& root) { BuildCar(root, c); }));
  }
}

void LoadCarRows() {
  Cars() = ReadKindFiles<CarLook>("cars.json", ReadCar, [](const CarLook& c) { return std::string_view(c.id); });
}

bool HasCarRow(std::string_view id) { return FindCar(id) != nullptr; }

}  // namespace content
