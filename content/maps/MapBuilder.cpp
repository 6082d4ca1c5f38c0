/*
 * Turns one map row into live objects under a root: scenery, ground, walls and bounds first, then
 * the map's pieces, one builder function per kind. The looks a row names are found in the loaded
 * map tables, painted as shared pictures and turned into sprites by SpriteOf, which keeps them in
 * the world's resources so that equal parts share one. Positions are local to the root, and the
 * sorting orders set here decide what covers what. The sizes are taken as given, since the limits
 * on them are checked when the rows are read.
 */
#include "content/maps/MapBuilder.h"

#include <cmath>
#include <string>

#include "content/art/PictureTexture.h"
#include "content/art/UiArt.h"
#include "content/maps/MapPaint.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/world/BackdropFollowCamera.h"
#include "game/world/GroundFollowCamera.h"
#include "game/world/MapBounds.h"
#include "game/world/MapObjectRotation.h"
#include "game/world/WaterFloatGiver.h"
#include "game/world/WaterPhysics.h"

namespace content {

namespace {

// Mass of a chain's link, whatever its length; only an end weight has its own.
constexpr float kLinkMass = 0.4f;

// One sprite per picture, placing point and scale, shared by every object of the world that shows it.
std::shared_ptr<eng::Sprite> SpriteOf(eng::World& world, const std::shared_ptr<const Picture>& pic, glm::vec2 pivot, float ppu,
                                      glm::vec4 border = glm::vec4(0.f)) {
  // The picture's address stands for its content in the key. That works because a picture is
  // painted once and then shared; a picture freed and another painted at the same address would be
  // given the old sprite.
  char key[160];
  // Of the border only w is in the key, which is enough while water is the one caller with a
  // border and sets only w. A caller that sets another side must add it to the key.
  std::snprintf(key, sizeof key, "MapArt/%p/%.3f/%.3f/%.3f/%.1f", static_cast<const void*>(pic.get()), double(pivot.x), double(pivot.y), double(ppu),
                double(border.w));
  eng::Resources& res = world.resources();
  if (auto s = res.LoadAsset<eng::Sprite>(key)) return s;
  auto s = ToSprite(*pic, key, pivot, ppu, border);
  res.RegisterAsset<eng::Sprite>(key, s);
  return s;
}

// Gives a usable look for any name, so builders need no null check. Even "concrete" can be absent,
// for instance when the tables hold just the fallback's stone tile, and then a built-in look is
// returned; it is static because callers get a reference.
const TileLook& TileOr(std::string_view name) {
  if (const TileLook* t = FindTileLook(name)) return *t;
  eng::Debug::LogWarning(eng::LogText("No tile look \"", name, "\"; using concrete"));
  if (const TileLook* t = FindTileLook("concrete")) return *t;
  static const TileLook plain{"plain concrete", TilePattern::Concrete, {168, 166, 158}, {130, 128, 120}};
  return plain;
}

// tileUnits: how wide one tile of the look is drawn, in world units.
eng::SpriteRenderer* Tiled(eng::GameObject& go, const TileLook& look, glm::vec2 size, int order, float tileUnits = 1.f) {
  auto* sr = go.AddComponent<eng::SpriteRenderer>();
  // The tile's pixels are spread over tileUnits: 64 pixels over 2 units is 32 pixels per unit, so
  // the tile is drawn two units wide and a quarter as many are needed for the same area.
  sr->sprite = SpriteOf(go.world(), BlockTile(look), {0.5f, 0.5f}, float(kBlockTilePixels) / tileUnits);
  sr->drawMode = eng::SpriteDrawMode::Tiled;
  sr->size = size;
  sr->sortingOrder = order;
  return sr;
}

// Paints a picture one pixel wide and 64 high, with the horizon's colour in row 0 and the top
// colour in row 63, and lets the camera follower stretch it over the view. Its order of -1000 puts
// it behind the skyline at -900 and the ground at -10.
void BuildSky(eng::GameObject& root, const MapSpec& m) {
  eng::World& world = root.world();
  std::vector<eng::Color32> px;
  const int h = 64;
  for (int y = 0; y < h; ++y) {
    float t = float(y) / float(h - 1);
    glm::vec3 c = glm::mix(m.skyHorizon, m.skyTop, t);
    px.push_back(eng::Color32::From({c.r, c.g, c.b, 1.f}));
  }
  auto tex = eng::Texture::FromPixels(1, h, px);
  tex->name = "sky";
  eng::GameObject* sky = world.CreateObject("Sky", &root);
  auto* sr = sky->AddComponent<eng::SpriteRenderer>();
  sr->sprite = eng::Sprite::Create(tex, {0.5f, 0.f}, 1.f);
  sr->drawMode = eng::SpriteDrawMode::Sliced;
  sr->sortingOrder = -1000;
  sky->AddComponent<game::BackdropFollowCamera>();
}

// A map without a skyline name gets none, silently; an unknown name is logged and the rest of the
// map is still built.
void BuildSkyline(eng::GameObject& root, const MapSpec& m) {
  if (m.skyline.empty()) return;
  const PropLook* look = FindPropLook(m.skyline);
  if (!look) {
    eng::Debug::LogWarning(eng::LogText("No skyline \"", m.skyline, "\""));
    return;
  }
  eng::GameObject* line = root.world().CreateObject("Skyline", &root);
  auto pic = SkylinePicture(*look);
  auto* sr = line->AddComponent<eng::SpriteRenderer>();
  sr->sprite = SpriteOf(root.world(), pic, {0.5f, 0.f}, kPropPixelsPerUnit);
  sr->drawMode = eng::SpriteDrawMode::Tiled;
  glm::vec2 tile = glm::vec2(float(pic->width), float(pic->height)) / kPropPixelsPerUnit;
  sr->size = tile;
  sr->sortingOrder = -900;
  auto* follow = line->AddComponent<game::GroundFollowCamera>();
  follow->tile = tile;
  // The base is where the picture's bottom stands, while the follower takes its top: a picture of
  // 320 pixels is 8 units high, so a base of -1 gives a top of 7.
  follow->top = m.skylineBase + tile.y;
  follow->height = tile.y;
}

void BuildGround(eng::GameObject& root, const MapSpec& m) {
  eng::World& world = root.world();
  auto tile = SurfaceTile(m.surface);
  float ppu = float(kGroundSurfaceY);  // one unit from the bottom of the tile to the surface line
  eng::GameObject* ground = world.CreateObject("Ground", &root);
  const float depth = kGroundDepth;
  // The box is centred on its object, so lowering it by half its depth puts its top at y = 0.
  ground->transform().SetLocalPosition({0, -depth * 0.5f, 0});
  auto* col = ground->AddComponent<eng::BoxCollider2D>();
  col->SetSize({m.groundWidth, depth});
  col->SetFriction(m.groundFriction);
  eng::GameObject* top = world.CreateObject("GroundTop", ground);
  // Seen from the map's root this is -depth/2 + depth/2 - 1 = -1. The sprite is placed by its
  // bottom edge and its surface line is one unit up, so the line falls on y = 0, the top of the
  // collider.
  top->transform().SetLocalPosition({0, depth * 0.5f - 1.f, 0});
  auto* sr = top->AddComponent<eng::SpriteRenderer>();
  sr->sprite = SpriteOf(world, tile, {0.5f, 0.f}, ppu);
  sr->drawMode = eng::SpriteDrawMode::Tiled;
  glm::vec2 tileUnits = glm::vec2(float(tile->width), float(tile->height)) / ppu;
  sr->size = {m.groundWidth, tileUnits.y};
  sr->sortingOrder = -10;
  auto* edge = top->AddComponent<game::GroundFollowCamera>();
  edge->tile = tileUnits;
  edge->top = tileUnits.y - 1.f;
  edge->height = tileUnits.y;
  // Tiled earth below the edge, down past the bottom of whatever the camera shows.
  auto earth = EarthTile(m.earth);
  eng::GameObject* dirt = world.CreateObject("Dirt", ground);
  auto* dsr = dirt->AddComponent<eng::SpriteRenderer>();
  dsr->sprite = SpriteOf(world, earth, {0.5f, 0.f}, ppu);
  dsr->drawMode = eng::SpriteDrawMode::Tiled;
  dsr->size = {m.groundWidth, depth - 1.f};
  dsr->sortingOrder = -11;
  auto* below = dirt->AddComponent<game::GroundFollowCamera>();
  below->tile = glm::vec2(float(earth->width), float(earth->height)) / ppu;
  // The edge picture starts at -1, so the earth begins where it ends; order -11 keeps it behind
  // the edge.
  below->top = -1.f;
}

// The two walls that end the map: from the bottom of the ground's box up past the highest view the
// camera can show, far thicker than a body moves in a physics step, and wide enough that a view
// panned up to one at the start zoom shows wall beyond it, not more open land. Tiles of two units
// keep the quads few. The picture starts just under the grass, so at a far zoom the earth runs on
// beneath them as it does beneath everything.
void BuildWalls(eng::GameObject& root, const MapSpec& m) {
  const float top = WallTop(m), bottom = -kGroundDepth, pictureBottom = -1.f;
  const TileLook& look = TileOr(m.wallLook);
  // These are the inner faces. The sign of x picks the side the wall grows to and its name, so the
  // thickness goes outward and takes nothing from the playing area.
  for (float inner : {m.walls.x, m.walls.y}) {
    const float outer = inner < 0.f ? inner - kWallThickness : inner + kWallThickness;
    const float mid = (inner + outer) * 0.5f;
    eng::GameObject* wall = root.world().CreateObject(inner < 0.f ? "WallLeft" : "WallRight", &root);
    wall->transform().SetLocalPosition({mid, (top + bottom) * 0.5f, 0.f});
    auto* col = wall->AddComponent<eng::BoxCollider2D>();
    col->SetSize({kWallThickness, top - bottom});
    col->SetMaterial({0.6f, 0.f});
    eng::GameObject* face = root.world().CreateObject("WallFace", wall);
    // The collider reaches deeper than the picture, so their centres differ. With a top of 40 and
    // a bottom of -6 the wall's centre is at 17 and the picture's at 19.5, which is the 2.5
    // computed here.
    face->transform().SetLocalPosition({0.f, (pictureBottom - bottom) * 0.5f, 0.f});
    constexpr float kWallTileUnits = 2.f;
    Tiled(*face, look, {kWallThickness, top - pictureBottom}, -5, kWallTileUnits);
  }
}

// What leaves the map's area anyway (thrown over a wall by a blast) is brought back or removed.
void AddBounds(eng::GameObject& root, const MapSpec& m) {
  auto* bounds = root.AddComponent<game::MapBounds>();
  constexpr float kBelowGround = 1.5f;  // a body's centre this far under the ground's top is in it
  // The sides are the walls' inner faces and the top is the same WallTop the walls are built to,
  // so the area and the walls change together.
  bounds->area = eng::Rect::MinMax({m.walls.x, -kBelowGround}, {m.walls.y, WallTop(m)});
}

// Common start of the pieces made as one object: position and angle in degrees, both relative to
// the root. Chains place their links themselves.
eng::GameObject* Place(eng::GameObject& root, const char* name, const Piece& p) {
  eng::GameObject* go = root.world().CreateObject(name, &root);
  go->transform().SetLocalPosition({p.at, 0.f});
  if (p.angle != 0.f) go->transform().SetLocalRotation(eng::QuatFromZ(p.angle));
  return go;
}

void BuildBlock(eng::GameObject& root, const Piece& p) {
  eng::GameObject* go = Place(root, "Block", p);
  auto* col = go->AddComponent<eng::BoxCollider2D>();
  col->SetSize(p.size);
  col->SetMaterial({p.friction, p.bounce});
  // Order 0 lands at -5, in front of the ground's edge at -10 and behind spinners at -4; an order
  // of -6 or less puts the block behind that edge.
  Tiled(*go, TileOr(p.look), p.size, -5 + p.order);
}

void BuildWater(eng::GameObject& root, const Piece& p) {
  eng::GameObject* go = Place(root, "Water", p);
  go->tag = game::WaterPhysics::kWaterTag;
  auto* col = go->AddComponent<eng::BoxCollider2D>();
  col->SetSize(p.size);
  // A trigger reports overlaps without pushing back, so bodies sink into the water instead of
  // standing on it.
  col->SetIsTrigger(true);
  go->AddComponent<game::WaterFloatGiver>();
  auto* sr = go->AddComponent<eng::SpriteRenderer>();
  constexpr float kWaterPixelsPerUnit = 24.f;
  // The border keeps the surface band from stretching with the water's size: 6 pixels at 24 per
  // unit stay a quarter of a unit high.
  sr->sprite = SpriteOf(root.world(), WaterPicture(TileOr(p.look)), {0.5f, 0.5f}, kWaterPixelsPerUnit, {0.f, 0.f, 0.f, float(kWaterSurfacePixels)});
  sr->drawMode = eng::SpriteDrawMode::Sliced;
  sr->size = p.size;
  // In front of what is in it, so what sinks looks under water.
  sr->sortingOrder = 100 + p.order;
}

void BuildSpinner(eng::GameObject& root, const Piece& p) {
  eng::GameObject* go = Place(root, "Spinner", p);
  auto* rb = go->AddComponent<eng::Rigidbody2D>();
  // A kinematic body moves others but is not moved by them, so hits do not slow or shift the
  // spinner.
  rb->SetBodyType(eng::RigidbodyType2D::Kinematic);
  auto* spin = go->AddComponent<game::MapObjectRotation>();
  spin->rotationSpeed = p.speed;
  spin->rotateClockwise = p.clockwise;
  // Without arms the piece is a wheel and size.x is its radius. With arms, size.x is an arm's
  // length from the hub and size.y its thickness.
  if (p.arms <= 0) {
    auto* wheel = go->AddComponent<eng::CircleCollider2D>();
    wheel->SetRadius(p.size.x);
    wheel->SetMaterial({p.friction, p.bounce});
  } else {
    for (int i = 0; i < p.arms; ++i) {
      // Three arms stand at 0, 120 and 240 degrees, on top of the piece's own angle.
      float a = 360.f * float(i) / float(p.arms);
      eng::GameObject* arm = root.world().CreateObject("Arm", go);
      arm->transform().SetLocalRotation(eng::QuatFromZ(a));
      auto* col = arm->AddComponent<eng::BoxCollider2D>();
      col->SetSize({p.size.x, p.size.y * 0.8f});
      // The box is moved out by half its length, so it starts at the hub and ends at the tip;
      // without this it would stick out on both sides.
      col->SetOffset({p.size.x * 0.5f, 0.f});
      col->SetMaterial({p.friction, p.bounce});
    }
  }
  auto* sr = go->AddComponent<eng::SpriteRenderer>();
  sr->sprite = SpriteOf(root.world(), SpinnerPicture(p, TileOr(p.look)), {0.5f, 0.5f}, kPropPixelsPerUnit);
  sr->sortingOrder = -4 + p.order;
}

// Scenery only: it gets no collider, so bodies pass it. The sprite is placed by the middle of its
// bottom edge, so the piece's position is where the prop stands.
void BuildProp(eng::GameObject& root, const Piece& p) {
  const PropLook* look = FindPropLook(p.look);
  if (!look) {
    eng::Debug::LogWarning(eng::LogText("No prop look \"", p.look, "\""));
    return;
  }
  eng::GameObject* go = Place(root, "Prop", p);
  go->name = std::string(look->name);
  auto* sr = go->AddComponent<eng::SpriteRenderer>();
  sr->sprite = SpriteOf(root.world(), PropPicture(*look), {0.5f, 0.f}, kPropPixelsPerUnit);
  sr->sortingOrder = p.order;
}

void BuildFloater(eng::GameObject& root, const Piece& p) {
  eng::GameObject* go = Place(root, "Floater", p);
  auto* rb = go->AddComponent<eng::Rigidbody2D>();
  if (p.round) {
    auto* c = go->AddComponent<eng::CircleCollider2D>();
    c->SetRadius(p.size.x * 0.5f);
    c->SetMaterial({p.friction, p.bounce});
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    // The picture is asked for as a spinner's, where size.x is a radius, while a round floater's
    // size.x is its diameter: 2 gives a collider and a disc of radius 1. Its size.y is not used.
    Piece disc;
    disc.kind = PieceKind::Spinner;
    disc.size = {p.size.x * 0.5f, p.size.x * 0.18f};
    sr->sprite = SpriteOf(root.world(), SpinnerPicture(disc, TileOr(p.look)), {0.5f, 0.5f}, kPropPixelsPerUnit);
  } else {
    auto* c = go->AddComponent<eng::BoxCollider2D>();
    c->SetSize(p.size);
    c->SetMaterial({p.friction, p.bounce});
    Tiled(*go, TileOr(p.look), p.size, 0);
  }
  rb->SetMass(p.mass);
  rb->SetAngularDrag(1.f);
  go->AddComponent<game::WaterPhysics>();
}

void BuildChain(eng::GameObject& root, const Piece& p) {
  if (p.links <= 0) return;
  const TileLook& look = TileOr(p.look);
  eng::Rigidbody2D* previous = nullptr;
  for (int i = 0; i < p.links; ++i) {
    // The chain's curve is cut into equal steps of its parameter: with 4 links, the second runs
    // from 0.25 to 0.5. A link is as long as its step, so neighbours meet end to end.
    glm::vec2 a = ChainPoint(p, float(i) / float(p.links)), b = ChainPoint(p, float(i + 1) / float(p.links));
    glm::vec2 d = b - a;
    float length = glm::length(d);
    // Such a step has no direction to turn a link to. It is skipped without touching previous, so
    // the next link hangs from the last one built.
    if (length <= 1e-4f) continue;
    bool weight = i == p.links - 1 && p.endMass > 0.f;
    eng::GameObject* link = root.world().CreateObject(weight ? "ChainWeight" : "ChainLink", &root);
    link->transform().SetLocalPosition({(a + b) * 0.5f, 0.f});
    link->transform().SetLocalRotation(eng::QuatFromZ(glm::degrees(std::atan2(d.y, d.x))));
    auto* rb = link->AddComponent<eng::Rigidbody2D>();
    glm::vec2 size{length, p.size.y};
    // The weight is at least 0.6 thick, so it shows as a lump even on a thin chain.
    if (weight) size = {length, std::max(p.size.y, 0.6f)};
    auto* col = link->AddComponent<eng::BoxCollider2D>();
    col->SetSize(size);
    col->SetMaterial({p.friction, p.bounce});
    rb->SetMass(weight ? p.endMass : kLinkMass);
    rb->SetAngularDrag(2.f);
    Tiled(*link, look, size, -3);
    auto* hinge = link->AddComponent<eng::HingeJoint2D>();
    hinge->SetConnectedBody(previous);  // the first link hangs from the world
    // The hinge sits at the link's start, in the link's own coordinates, which is the point where
    // the previous link ends.
    hinge->SetAnchor({-length * 0.5f, 0.f});
    // A pinned chain gets a second hinge, to the world, at its far end and spans like a bridge; an
    // unpinned one swings from its start.
    if (i == p.links - 1 && p.pinEnd) {
      auto* end = link->AddComponent<eng::HingeJoint2D>();
      end->SetConnectedBody(nullptr);
      end->SetAnchor({length * 0.5f, 0.f});
    }
    previous = rb;
  }
}

}  // namespace

// Falling back to map 0 needs at least one map, which LoadMapTables ensures. The reference stays
// good after the maps are read again, because replaced tables are kept.
const MapSpec& MapAt(int index) {
  auto maps = Maps();
  return maps[index >= 0 && index < int(maps.size()) ? size_t(index) : 0];
}

void BuildMapInto(eng::GameObject& root, const MapSpec& m) {
  BuildSky(root, m);
  BuildSkyline(root, m);
  BuildGround(root, m);
  BuildWalls(root, m);
  AddBounds(root, m);
  for (const Piece& p : m.pieces) {
    // A new kind needs a case here as well as its name in kPieceNames; without a case its pieces
    // are read but nothing is built.
    switch (p.kind) {
      case PieceKind::Block: BuildBlock(root, p); break;
      case PieceKind::Water: BuildWater(root, p); break;
      case PieceKind::Spinner: BuildSpinner(root, p); break;
      case PieceKind::Prop: BuildProp(root, p); break;
      case PieceKind::Floater: BuildFloater(root, p); break;
      case PieceKind::Chain: BuildChain(root, p); break;
    }
  }
}

}  // namespace content
