/*
 * Reads tile looks, prop looks and maps from the game's maps.json and the mods' files into one
 * MapTables, checks the values against limits, and answers lookups by name or index from the
 * tables in use. A row is read field by field through RowFields and stored only if no check
 * failed; a later row of the same name replaces the earlier one. Looks are read before the maps
 * that name them. The tables in use are one shared static, filled by UseMapsFor or by the first
 * lookup, and replaced tables are kept so that references into them stay good.
 */
#include "content/maps/MapRows.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "content/data/RowFields.h"
#include "engine/core/GameData.h"
#include "engine/core/Log.h"

// The maps and their looks are rows of maps.json. Units are world units (a ragdoll stands about two
// high); the ground's top is y = 0 on every map, and two walls end it left and right.
namespace content {

namespace {

// The position of a name is cast to TilePattern, so this list must keep the enum's order; a new
// pattern needs its place in both.
constexpr std::array<std::string_view, 12> kPatternNames{"bricks", "planks", "concrete", "metal", "ice",    "rock",
                                                          "stripes", "crate", "rubber",   "water", "sand", "grating"};
// Cast to PieceKind by position in the same way, so the order must match that enum.
constexpr std::array<std::string_view, 6> kPieceNames{"block", "water", "spinner", "prop", "floater", "chain"};

// The largest map anything is built for, and the most of anything in one: a row past these is damage.
constexpr float kFar = 10000.f;
// A prop or a spinner is painted into a picture at 40 pixels a unit, a block is tiled: past these
// the picture (or the tiles of one frame) would not fit in memory.
constexpr glm::vec2 kLargestProp{64.f, 32.f};
// A spinner is painted centred on its hub, so an arm of 16 units needs 32 across, or 1280 pixels
// at 40 a unit. The largest prop, 64 by 32, comes to 2560 by 1280.
constexpr float kLargestPiece = 500.f, kLongestArm = 16.f;
constexpr int kMostLinks = 200;
constexpr size_t kMostPieces = 500, kMostShapes = 500;

// Gives -1 for an unknown name, which must be checked or clamped before the result is cast to an
// enum.
template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return int(i);
  return -1;
}

Rgb8 ToRgb8(glm::u8vec4 c) { return {c.r, c.g, c.b, c.a}; }

// Replaces the whole row, not single fields: what the later row leaves out gets its default, not
// the earlier row's value. The replaced row keeps its place, so a mod's new version of a map keeps
// the index and new maps come after the old ones.
template <typename Row>
void Put(std::vector<Row>& rows, Row row) {
  for (Row& r : rows)
    if (r.name == row.name) {
      r = std::move(row);
      return;
    }
  rows.push_back(std::move(row));
}

// The unnamed last parameter is never read; its type alone picks the tile or the prop overload.
// The pointer returned goes stale when the list grows, so while rows are still being read it is
// only tested for null.
const TileLook* FindIn(const MapTables& t, std::string_view name, const TileLook*) {
  for (const TileLook& l : t.tiles)
    if (l.name == name) return &l;
  return nullptr;
}
const PropLook* FindIn(const MapTables& t, std::string_view name, const PropLook*) {
  for (const PropLook& l : t.props)
    if (l.name == name) return &l;
  return nullptr;
}

// Each list of a file is an array of rows; anything else is named and skipped.
const nlohmann::json* List(const DataFile& file, const char* name) {
  // A list that is absent is no error, so a mod may hold just "tiles" or just "maps".
  if (!file.json.is_object() || !file.json.contains(name)) return nullptr;
  const nlohmann::json& list = file.json[name];
  if (list.is_array()) return &list;
  eng::Debug::LogError(eng::LogText(file.path.filename().string(), ": \"", name, "\" is not a list; none of it read"));
  return nullptr;
}

// Names a row for log messages before it has been checked, so it has to cope with a row that is no
// object or has no name.
std::string RowName(const nlohmann::json& row, const char* key) {
  if (row.is_object() && row.contains(key) && row[key].is_string()) return row[key].get<std::string>();
  return "?";
}

void ReadTile(RowFields& f, MapTables& tables) {
  TileLook t;
  t.name = f.Text("name", "", true);
  if (f.ok() && t.name.empty()) f.Fail("name", "empty");
  const std::string pattern = f.Text("pattern", "", true);
  const int p = IndexOf(kPatternNames, pattern);
  if (f.ok() && p < 0) f.Fail("pattern", "no such pattern");
  // An unknown pattern is -1; the clamp keeps the cast in range until the failed row is discarded
  // below.
  t.pattern = TilePattern(std::max(p, 0));
  t.base = ToRgb8(f.Bytes("base", {}, true));
  t.accent = ToRgb8(f.Bytes("accent", {}, true));
  t.surface = f.Int("surface", 0, false, 0, 128);
  if (f.ok()) Put(tables.tiles, std::move(t));
}

// A shape is an object with exactly one member: its key is the kind and its value holds the
// fields, as in {"circle": {...}}. The fields share a, b, c, d and r, whose meaning depends on the
// kind: a circle has its centre in a and its radius in r, a box its corners in a and b and its
// rounding in r.
bool ReadShape(RowFields& f, PropShape& s) {
  // In the order of ShapeKind, since the position is cast to it below.
  static constexpr std::array<std::string_view, 7> kinds{"box", "circle", "ellipse", "line", "triangle", "quad", "windows"};
  const nlohmann::json& o = f.object();
  if (!o.is_object() || o.size() != 1 || IndexOf(kinds, o.begin().key()) < 0) {
    f.Fail("kind", "one of box, circle, ellipse, line, triangle, quad, windows");
    return false;
  }
  const std::string kind = o.begin().key();
  RowFields g = f.Part(o.begin().value(), kind);
  s.kind = ShapeKind(IndexOf(kinds, kind));
  s.colour = ToRgb8(g.Bytes("colour", {}, true));
  // Reads exactly n corners into a, b, c and, for a quad, d; a triangle leaves d as it was. A list
  // that is longer or shorter fails instead of being cut or filled.
  auto points = [&](size_t n) {
    const nlohmann::json* list = g.object().is_object() && g.object().contains("points") ? &g.object()["points"] : nullptr;
    if (!list || !list->is_array() || list->size() != n) {
      g.Fail("points", n == 3 ? "not three points" : "not four points");
      return;
    }
    std::array<glm::vec2*, 4> out{&s.a, &s.b, &s.c, &s.d};
    for (size_t i = 0; i < n && g.ok(); ++i) {
      const nlohmann::json& pt = (*list)[i];
      if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number() || !pt[1].is_number()) g.Fail("points", "not pairs of numbers");
      else *out[i] = {pt[0].get<float>(), pt[1].get<float>()};
    }
  };
  switch (s.kind) {
    case ShapeKind::Box:
      s.a = g.Vec2("from", {}, true), s.b = g.Vec2("to", {}, true), s.r = g.Number("round", 0.f, false, 0.f, kFar);
      break;
    case ShapeKind::Circle: s.a = g.Vec2("centre", {}, true), s.r = g.Number("radius", 0.f, true, 0.f, kFar); break;
    case ShapeKind::Ellipse: s.a = g.Vec2("centre", {}, true), s.b = g.Vec2("radii", {}, true); break;
    case ShapeKind::Line:
      s.a = g.Vec2("from", {}, true), s.b = g.Vec2("to", {}, true), s.r = g.Number("thick", 0.f, true, 0.f, kFar);
      break;
    case ShapeKind::Triangle: points(3); break;
    case ShapeKind::Quad: points(4); break;
    case ShapeKind::Windows:
      s.a = g.Vec2("from", {}, true), s.b = g.Vec2("to", {}, true);
      // For windows c holds two counts, columns and rows, each from 1 to 200, and not a point.
      s.c = {float(g.Int("columns", 1, true, 1, 200)), float(g.Int("rows", 1, true, 1, 200))};
      s.r = g.Number("gap", 0.35f, false, 0.f, 0.95f);
      break;
  }
  if (g.ok()) {
    for (glm::vec2 v : {s.a, s.b, s.c, s.d})
      if (s.kind != ShapeKind::Windows || v != s.c)
        if (std::abs(v.x) > kLargestProp.x || std::abs(v.y) > kLargestProp.x) g.Fail("points", "outside any prop");
    if (g.ok() && s.r > kLargestProp.x) g.Fail("radius", "larger than any prop");
    if (g.ok() && s.kind == ShapeKind::Ellipse && !(s.b.x > 0.001f && s.b.y > 0.001f)) g.Fail("radii", "not above zero");
  }
  return g.ok();
}

void ReadProp(RowFields& f, MapTables& tables) {
  PropLook look;
  look.name = f.Text("name", "", true);
  if (f.ok() && look.name.empty()) f.Fail("name", "empty");
  look.size = f.Vec2("size", {}, true);
  if (f.ok() && !(look.size.x > 0.f && look.size.y > 0.f)) f.Fail("size", "not above zero");
  if (f.ok() && (look.size.x > kLargestProp.x || look.size.y > kLargestProp.y)) f.Fail("size", "larger than any prop (64 by 32)");
  const nlohmann::json* shapes = f.ok() && f.Has("shapes") ? &f.object()["shapes"] : nullptr;
  // A prop needs between 1 and 500 shapes; an empty list fails like a missing one.
  if (f.ok() && (!shapes || !shapes->is_array() || shapes->empty() || shapes->size() > kMostShapes)) f.Fail("shapes", "not a list of shapes");
  // The order of the two tests matters: shapes may be null after a failure, and f.ok() stops the
  // loop before it is used.
  for (size_t i = 0; f.ok() && i < shapes->size(); ++i) {
    RowFields g = f.Part((*shapes)[i], "shapes[" + std::to_string(i) + "]");
    PropShape s;
    if (ReadShape(g, s)) look.shapes.push_back(s);
  }
  if (f.ok()) Put(tables.props, std::move(look));
}

// A piece that is bad is dropped from its map (named in the log); the rest of the map stays.
void ReadPiece(const DataFile& file, size_t index, const std::string& mapName, size_t at, const nlohmann::json& o, const MapTables& tables,
               std::vector<Piece>& out) {
  // The piece has its own RowFields, separate from the map's, so its failure leaves the map's row
  // intact. The prefix makes messages name the place, such as "pieces[3].size".
  RowFields f(file, index, "map " + mapName, o, "pieces[" + std::to_string(at) + "].", "piece");
  Piece p;
  const int kind = IndexOf(kPieceNames, f.Text("kind", "", true));
  if (f.ok() && kind < 0) f.Fail("kind", "one of block, water, spinner, prop, floater, chain");
  // An unknown kind goes on as kind 0 so that the checks below can run; the failure already noted
  // keeps the piece out of the map.
  p.kind = PieceKind(std::max(kind, 0));
  p.at = f.Vec2("at", {}, true);
  if (f.ok() && (std::abs(p.at.x) > kFar || std::abs(p.at.y) > kFar)) f.Fail("at", "out of range");
  // A prop's size comes from its look, so the piece gives none.
  if (p.kind != PieceKind::Prop) {
    p.size = f.Vec2("size", {}, true);
    if (f.ok() && !(p.size.x > 0.f && p.size.y > 0.f)) f.Fail("size", "not above zero");
    if (f.ok() && (p.size.x > kLargestPiece || p.size.y > kLargestPiece)) f.Fail("size", "larger than a map");
    // The limit also covers a wheel, where size.x is the radius.
    if (f.ok() && p.kind == PieceKind::Spinner && (p.size.x > kLongestArm || p.size.y > kLongestArm / 2.f)) f.Fail("size", "longer than a spinner's arm (16 by 8)");
  }
  p.angle = f.Number("angle", 0.f, false, -360.f, 360.f);
  p.look = f.Text("look", "", true);
  if (f.ok()) {
    const bool isProp = p.kind == PieceKind::Prop;
    // Searches the tables being filled, not those in use. A piece can therefore use looks of its
    // own file or of files read before it, but not of a later mod.
    if (isProp ? !FindIn(tables, p.look, static_cast<const PropLook*>(nullptr)) : !FindIn(tables, p.look, static_cast<const TileLook*>(nullptr)))
      f.Fail("look", isProp ? "no prop look of that name" : "no tile look of that name");
  }
  // The piece's own default is passed in, so an absent field leaves it unchanged.
  p.friction = f.Number("friction", p.friction, false, 0.f, 10.f);
  p.bounce = f.Number("bounce", p.bounce, false, 0.f, 1.f);
  p.order = f.Int("order", p.order, false, -10000, 10000);
  // Fields that belong to one kind are read just for that kind; blocks, water and props have none
  // of their own.
  switch (p.kind) {
    case PieceKind::Spinner:
      // Zero is allowed and makes a wheel.
      p.arms = f.Int("arms", 0, true, 0, 32);
      p.speed = f.Number("speed", 0.f, true, -3600.f, 3600.f);
      p.clockwise = f.Bool("clockwise", true);
      break;
    case PieceKind::Floater:
      p.mass = f.Number("mass", 1.f, true, 0.001f, 10000.f);
      p.round = f.Bool("round", false);
      break;
    case PieceKind::Chain:
      p.to = f.Vec2("to", {}, true);
      p.links = f.Int("links", 0, true, 1, kMostLinks);
      // Both ends are fixed unless the row says otherwise, so a chain with an end weight needs
      // "pinEnd" false to swing.
      p.pinEnd = f.Bool("pinEnd", true);
      p.endMass = f.Number("endMass", 0.f, false, 0.f, 10000.f);
      p.sag = f.Number("sag", 0.f, false, -kFar, kFar);
      if (f.ok() && p.to == p.at) f.Fail("to", "the same point as \"at\"");
      break;
    default: break;
  }
  if (f.ok()) out.push_back(std::move(p));
}

void ReadMap(RowFields& f, const DataFile& file, size_t index, MapTables& tables) {
  MapSpec m;
  m.name = f.Text("id", "", true, 64);
  if (f.ok() && (m.name.empty() || m.name.find_first_of("/\\\"") != std::string::npos)) f.Fail("id", "empty or with / \\ or \"");
  m.groundWidth = f.Number("groundWidth", 0.f, true, 1.f, kFar);
  m.groundFriction = f.Number("groundFriction", m.groundFriction, false, 0.f, 10.f);
  m.skyTop = f.Vec3("skyTop", {}, true);
  m.skyHorizon = f.Vec3("skyHorizon", {}, true);
  if (f.ok() && f.Has("cameraBounds") && f.object()["cameraBounds"].is_object()) {
    RowFields b = f.Part(f.object()["cameraBounds"], "cameraBounds");
    m.cameraBounds = {b.Number("x", 0.f, true, -kFar, kFar), b.Number("y", 0.f, true, -kFar, kFar), b.Number("width", 0.f, true, 0.f, kFar),
                      b.Number("height", 0.f, true, 0.f, kFar)};
  } else if (f.ok()) {
    f.Fail("cameraBounds", "not {x, y, width, height}");
  }
  m.cameraStart = f.Vec2("cameraStart", {}, true);
  m.cameraSize = f.Number("cameraSize", 0.f, true, 0.1f, kFar);
  m.minZoom = f.Number("minZoom", 0.f, true, 0.1f, kFar);
  m.maxZoom = f.Number("maxZoom", 0.f, true, 0.1f, kFar);
  if (f.ok() && m.maxZoom < m.minZoom) f.Fail("maxZoom", "below minZoom");
  m.startCloser = f.Number("startCloser", m.startCloser, false, 0.1f, 10.f);
  // When absent, the value MapSpec starts with is kept.
  if (f.Has("restingGround")) m.restingGround = f.Number("restingGround", 0.f, true, -kFar, kFar);
  m.surface = f.Text("surface", "");
  m.earth = f.Text("earth", "");
  m.skyline = f.Text("skyline", "");
  m.skylineBase = f.Number("skylineBase", 0.f, false, -kFar, kFar);
  m.walls = f.Vec2("walls", m.walls, false);
  if (f.ok() && !(m.walls.x < m.walls.y)) f.Fail("walls", "the left wall is not left of the right one");
  m.wallLook = f.Text("wallLook", m.wallLook);
  const TileLook* noTile = nullptr;
  // Empty names pass, since for surface and earth they mean the meadow's grass and earth; a name
  // that is given must already be in the tables.
  for (const char* field : {"surface", "earth", "wallLook"}) {
    const std::string& look = std::string_view(field) == "surface" ? m.surface : std::string_view(field) == "earth" ? m.earth : m.wallLook;
    if (f.ok() && !look.empty() && !FindIn(tables, look, noTile)) f.Fail(field, "no tile look of that name");
  }
  if (f.ok() && !m.skyline.empty() && !FindIn(tables, m.skyline, static_cast<const PropLook*>(nullptr))) f.Fail("skyline", "no prop look of that name");
  // Null when the row has no pieces, which is allowed: such a map is just its ground, sky and
  // walls.
  const nlohmann::json* pieces = f.ok() && f.Has("pieces") ? &f.object()["pieces"] : nullptr;
  if (pieces && (!pieces->is_array() || pieces->size() > kMostPieces)) f.Fail("pieces", "not a list of pieces");
  // The map's own fields are settled before any piece is read, so a rejected map logs nothing
  // about its pieces. After this point a bad piece costs only itself.
  if (!f.ok()) return;
  if (pieces)
    for (size_t i = 0; i < pieces->size(); ++i) ReadPiece(file, index, m.name, i, (*pieces)[i], tables, m.pieces);
  Put(tables.maps, std::move(m));
}

// Pointers into the tables in use; tables replaced later are kept, so references stay good.
struct Loaded {
  std::filesystem::path game;  // the data folder read
  std::filesystem::path mods;
  std::unique_ptr<MapTables> tables;
  // Counts the loads, from 0 before the first, so that a holder of older data can tell that the
  // tables were replaced.
  int generation = 0;
};

Loaded& Current() {
  static Loaded loaded;
  return loaded;
}

// Grows by one with each replacement and is not emptied while the program runs. It holds pointers,
// so its own growth does not move the tables.
std::vector<std::unique_ptr<MapTables>>& Retired() {
  static std::vector<std::unique_ptr<MapTables>> retired;
  return retired;
}

// The first lookup loads the game's maps without mods if nothing was loaded yet. Calling
// UseMapsFor with the player's folder beforehand avoids that extra load.
const MapTables& Tables() {
  if (!Current().tables) UseMapsFor({});
  return *Current().tables;
}

}  // namespace

void ReadMapRows(const DataFile& file, MapTables& tables) {
  if (!file.json.is_object()) {
    eng::Debug::LogError(eng::LogText(file.path.filename().string(), ": not an object of \"tiles\", \"props\" and \"maps\"; none of it read"));
    return;
  }
  // Tiles, props, maps: the order is needed, because a map is rejected if it names a look not yet
  // in the tables.
  if (const nlohmann::json* list = List(file, "tiles"))
    for (size_t i = 0; i < list->size(); ++i) {
      RowFields f(file, i, "tile " + RowName((*list)[i], "name"), (*list)[i]);
      ReadTile(f, tables);
    }
  if (const nlohmann::json* list = List(file, "props"))
    for (size_t i = 0; i < list->size(); ++i) {
      RowFields f(file, i, "prop " + RowName((*list)[i], "name"), (*list)[i]);
      ReadProp(f, tables);
    }
  if (const nlohmann::json* list = List(file, "maps"))
    for (size_t i = 0; i < list->size(); ++i) {
      RowFields f(file, i, "map " + RowName((*list)[i], "id"), (*list)[i]);
      ReadMap(f, file, i, tables);
    }
}

// A playable field that needs no file: one map and one tile look, used when the files give no map
// at all.
MapTables FallbackMapTables() {
  MapTables t;
  t.tiles.push_back({"stone", TilePattern::Bricks, {150, 146, 136}, {104, 100, 92}});
  MapSpec m{.name = "Meadow", .groundWidth = 400.f, .skyTop = {0.36f, 0.62f, 0.93f}, .skyHorizon = {0.78f, 0.90f, 0.98f},
            .cameraBounds = {-35.f, 0.f, 70.f, 20.f}, .cameraStart = {0.f, 3.5f}, .cameraSize = 7.f, .minZoom = 3.f, .maxZoom = 20.f};
  t.maps.push_back(std::move(m));
  return t;
}

// Reads the game's file first so that mod rows replace its rows. The result has at least one map,
// which callers falling back to map 0 rely on; looks that were read are kept even when the map is
// the fallback.
MapTables LoadMapTables(const std::filesystem::path& playerFolder) {
  MapTables tables;
  if (auto file = ReadGameFile(kMapsFile)) ReadMapRows(*file, tables);
  for (const DataFile& mod : ReadModFiles(playerFolder, kMapsFile)) ReadMapRows(mod, tables);
  if (tables.maps.empty()) {
    eng::Debug::LogError(eng::LogText("No map could be read from ", kMapsFile, "; the game plays on a plain field"));
    MapTables field = FallbackMapTables();
    for (TileLook& t : field.tiles)
      if (!FindIn(tables, t.name, static_cast<const TileLook*>(nullptr))) tables.tiles.push_back(std::move(t));
    tables.maps = std::move(field.maps);
  }
  return tables;
}

bool UseMapsFor(const std::filesystem::path& playerFolder) {
  std::error_code ec;
  // A folder without a "mods" directory counts as no folder, so switching between two such players
  // reads nothing again. The error code keeps a failing check from throwing; it then counts as not
  // a directory.
  const std::filesystem::path mods = !playerFolder.empty() && std::filesystem::is_directory(playerFolder / "mods", ec) ? playerFolder : std::filesystem::path();
  Loaded& loaded = Current();
  // Only the folders are compared, so files edited inside the same folder are not noticed.
  if (loaded.tables && loaded.mods == mods && loaded.game == eng::GameData::Folder()) return false;
  // The tables in use are null from here until loading ends. Code called by LoadMapTables must not
  // use Maps or FindTileLook, since that would start another load.
  if (loaded.tables) Retired().push_back(std::move(loaded.tables));
  loaded.tables = std::make_unique<MapTables>(LoadMapTables(mods));
  loaded.mods = mods;
  loaded.game = eng::GameData::Folder();
  ++loaded.generation;
  return true;
}

// Does not load anything itself, unlike the lookups below.
int MapTablesGeneration() { return Current().generation; }

// The span shows the tables in use at the time of the call. After UseMapsFor returns true it can
// still be read but shows the old maps, so fetch it again.
std::span<const MapSpec> Maps() { return Tables().maps; }
std::span<const TileLook> TileLooks() { return Tables().tiles; }
std::span<const PropLook> PropLooks() { return Tables().props; }

// Null for an unknown name; callers choose their own fallback.
const TileLook* FindTileLook(std::string_view name) { return FindIn(Tables(), name, static_cast<const TileLook*>(nullptr)); }

const PropLook* FindPropLook(std::string_view name) { return FindIn(Tables(), name, static_cast<const PropLook*>(nullptr)); }

}  // namespace content
