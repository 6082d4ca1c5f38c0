#pragma once
// The maps as data: each map is a row of values and a table of pieces (ground, platforms, water,
// spinning parts, props, floating bodies, chains), and each look is a row of a look table, all read
// from the data folder's maps.json (and the player's mods/maps.json). One builder lays a map out
// (MapBuilder.h), one painter paints every look (MapPaint.h).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/data/DataFiles.h"

namespace content {

/// A colour as bytes, for readable tables.
struct Rgb8 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

/// The pattern a tile look is painted with.
enum class TilePattern { Bricks, Planks, Concrete, Metal, Ice, Rock, Stripes, Crate, Rubber, Water, Sand, Grating };

/// A square tile repeated over blocks, floating bodies and chain links; also the ground's surface and
/// the earth below it (with `surface` > 0 the top `surface` pixels are a band of `accent`).
struct TileLook {
  std::string name;
  TilePattern pattern;
  Rgb8 base, accent;
  /// Band of the surface colour at the top of a ground tile, in pixels of 128; 0 for other tiles.
  int surface = 0;
};

enum class ShapeKind { Box, Circle, Ellipse, Line, Triangle, Quad, Windows };

/// One shape of a painted prop, in world units with the origin at the prop's bottom centre.
/// Box: a to b, corners rounded by r. Circle: centre a, radius r. Ellipse: centre a, radii b.
/// Line: a to b, r thick. Triangle: a, b, c. Quad: a, b, c, d. Windows: a grid of c.x by c.y
/// panes filling the box a to b, r the gap between them as a fraction of a pane.
struct PropShape {
  ShapeKind kind;
  glm::vec2 a{0.f}, b{0.f};
  float r = 0.f;
  Rgb8 colour;
  glm::vec2 c{0.f}, d{0.f};
};

/// A picture made of shapes: props, and the skylines that repeat along the horizon.
struct PropLook {
  std::string name;
  /// Width and height in world units; the picture's bottom centre is its placing point.
  glm::vec2 size;
  std::vector<PropShape> shapes;
};

enum class PieceKind {
  /// A static box (platform, rooftop, wall, ramp): `at` its centre, `size`, `angle`, `look` a tile.
  Block,
  /// A water area (a trigger tagged "Water"): `at` its centre, `size`; `look` a tile of the Water pattern.
  Water,
  /// A kinematic part that spins (`speed` degrees a second, `clockwise`): `at` the hub; `arms` arms
  /// of length `size.x` and thickness `size.y`, or with arms 0 a wheel of radius `size.x`.
  Spinner,
  /// A picture with no body: `at` its bottom centre, `look` a prop, `order` its drawing order.
  Prop,
  /// A dynamic box (or with `round` a disc of diameter `size.x`) of `mass` that floats in water.
  Floater,
  /// `links` hinged planks from `at` to `to`, pinned to the world at `at` and, with `pinEnd`, at
  /// `to`; `size.y` thick; with `endMass` > 0 the last link is a weight of that mass.
  Chain,
};

struct Piece {
  PieceKind kind = PieceKind::Block;
  glm::vec2 at{0.f};
  glm::vec2 size{1.f};
  float angle = 0.f;
  std::string look;
  float friction = 0.6f;
  float bounce = 0.f;
  int order = 0;
  // Spinner
  int arms = 0;
  float speed = 0.f;
  bool clockwise = true;
  // Floater
  float mass = 1.f;
  bool round = false;
  // Chain
  glm::vec2 to{0.f};
  int links = 0;
  bool pinEnd = true;
  float endMass = 0.f;
  /// How far the middle of the chain hangs below the straight line from `at` to `to`.
  float sag = 0.f;
};

struct MapSpec {
  std::string name;
  /// Width of the ground in world units, centred on x = 0; its top is at y = 0.
  float groundWidth;
  /// Colours of the sky at the top and at the horizon (RGB 0..1).
  glm::vec3 skyTop, skyHorizon;
  /// Where the camera's centre may go: x, y, width, height.
  glm::vec4 cameraBounds;
  /// Camera centre and orthographic size at the start.
  glm::vec2 cameraStart;
  float cameraSize;
  /// The closest and the farthest zoom (orthographic sizes) the player can reach.
  float minZoom, maxZoom;
  /// The ground's surface tile and the earth below it (tile looks); the meadow's grass when empty.
  std::string surface = {}, earth = {};
  /// A prop repeated along the horizon behind everything, or empty.
  std::string skyline = {};
  /// Friction of the ground.
  float groundFriction = 0.8f;
  std::vector<Piece> pieces = {};
  /// World y of the skyline's foot (the water line of a map that looks out over water).
  float skylineBase = 0.f;
  /// World y the view rests on the catalogue's top edge (the ground the zoom keeps in sight); when
  /// absent, the height the start view puts a quarter of the way up: cameraStart.y - cameraSize / 2.
  std::optional<float> restingGround = {};
  /// How much closer than cameraSize (and than minZoom) the view starts (and may come): the sizes
  /// were set for a view that showed a ragdoll too small to play with. A map whose play stands tall
  /// starts farther.
  float startCloser = 1.65f;
  /// x of the inner faces of the two walls that end the map, left and right. Nothing the player
  /// brings in gets past them; the camera pans far enough to show what lies against them.
  glm::vec2 walls{-36.f, 36.f};
  /// The walls' tile look.
  std::string wallLook = "stone";
};

/// How thick the end walls are and how far the ground's box reaches down from its top (y = 0):
/// more than a body can move in one physics step, so nothing passes through either; the walls fill
/// the start view of a camera panned up to one.
constexpr float kWallThickness = 16.f;
constexpr float kGroundDepth = 6.f;
/// How far the end walls rise above the highest view the camera can show (its bounds' top plus its
/// farthest zoom's half height).
constexpr float kWallHeadroom = 12.f;
/// The y of the end walls' tops.
inline float WallTop(const MapSpec& m) { return m.cameraBounds.y + m.cameraBounds.w + m.maxZoom + kWallHeadroom; }

/// Where a chain is at t (0 at `at`, 1 at `to`): the straight line, hanging `sag` at the middle.
inline glm::vec2 ChainPoint(const Piece& p, float t) { return p.at + (p.to - p.at) * t - glm::vec2(0.f, p.sag * 4.f * t * (1.f - t)); }

/// The file the maps and their looks are read from, in the data folder and in mods.
inline constexpr const char* kMapsFile = "maps.json";

/// Every look and every map read from the files.
struct MapTables {
  std::vector<TileLook> tiles;
  std::vector<PropLook> props;
  std::vector<MapSpec> maps;
};

/// Reads the "tiles", "props" and "maps" lists of one parsed file into the tables: a row whose name
/// is already there replaces it, a new one is added. A bad row (or a bad piece of a map) is dropped
/// with a message naming the file, the row and the field; the rest loads. A map's looks must be in
/// the tables by the time it is read (the game's, or ones given earlier in the same file).
void ReadMapRows(const DataFile& file, MapTables& tables);
/// The game's maps.json, then the player's mods/maps.json files. With no map left (the game's file
/// missing or unreadable) the tables hold one plain field so the game still has a map to play on.
MapTables LoadMapTables(const std::filesystem::path& playerFolder);
/// The plain field: flat ground between two walls, nothing on it.
MapTables FallbackMapTables();

/// Makes the maps those of the game's file with the player's additions in "<playerFolder>/mods"
/// (none for an empty folder). Read again only when the folder with mods (or the data folder) changes; tables in use
/// before stay alive, so references to them stay good. Returns true when the tables changed.
bool UseMapsFor(const std::filesystem::path& playerFolder);
/// How many times the tables were replaced (pictures painted from older ones are painted again).
int MapTablesGeneration();

/// Every map, by index.
std::span<const MapSpec> Maps();
/// Every tile look and every prop look.
std::span<const TileLook> TileLooks();
std::span<const PropLook> PropLooks();
/// The look of that name, or nullptr.
const TileLook* FindTileLook(std::string_view name);
const PropLook* FindPropLook(std::string_view name);

}  // namespace content
