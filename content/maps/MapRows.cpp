#include <array>

#include "content/maps/MapRows.h"

// The ten maps and every look they use. Units are world units (a ragdoll stands about two high);
// the ground's top is y = 0 on every map, and two walls end it left and right. Each start view keeps the ground where items come to
// rest (or the pier, the ice, the river they float on) a quarter of the view or more above the
// bottom edge, clear of the catalogue strip on any screen. The camera's centre pans to within a unit
// of each wall, so whatever lies against one can be brought into view at any zoom.
namespace content {

namespace {

using glm::vec2;
using K = ShapeKind;

// Pieces, written the way one reads a map.
Piece Block(vec2 lo, vec2 hi, std::string_view look, float friction = 0.6f) {
  return Piece{.kind = PieceKind::Block, .at = (lo + hi) * 0.5f, .size = hi - lo, .look = look, .friction = friction};
}
Piece Ramp(vec2 centre, vec2 size, float angle, std::string_view look, float friction = 0.6f) {
  return Piece{.kind = PieceKind::Block, .at = centre, .size = size, .angle = angle, .look = look, .friction = friction};
}
Piece Water(vec2 lo, vec2 hi, std::string_view look) {
  return Piece{.kind = PieceKind::Water, .at = (lo + hi) * 0.5f, .size = hi - lo, .look = look};
}
Piece Sails(vec2 hub, int arms, float length, float thick, float speed, bool clockwise, std::string_view look, int order = 0) {
  return Piece{.kind = PieceKind::Spinner, .at = hub, .size = {length, thick}, .look = look, .order = order, .arms = arms, .speed = speed,
               .clockwise = clockwise};
}
Piece Wheel(vec2 hub, float radius, float rim, float speed, bool clockwise, std::string_view look) {
  return Piece{.kind = PieceKind::Spinner, .at = hub, .size = {radius, rim}, .look = look, .friction = 1.f, .arms = 0, .speed = speed,
               .clockwise = clockwise};
}
Piece Prop(vec2 foot, std::string_view look, int order = -100) {
  return Piece{.kind = PieceKind::Prop, .at = foot, .look = look, .order = order};
}
Piece Floater(vec2 centre, vec2 size, float mass, std::string_view look, bool round = false) {
  return Piece{.kind = PieceKind::Floater, .at = centre, .size = size, .look = look, .mass = mass, .round = round};
}
Piece Chain(vec2 from, vec2 to, int links, float thick, std::string_view look, bool pinEnd, float endMass = 0.f, float sag = 0.f) {
  return Piece{.kind = PieceKind::Chain, .at = from, .size = {1.f, thick}, .look = look, .to = to, .links = links, .pinEnd = pinEnd,
               .endMass = endMass, .sag = sag};
}

// Shapes.
PropShape Bx(vec2 lo, vec2 hi, Rgb8 c, float round = 0.f) { return {K::Box, lo, hi, round, c}; }
PropShape Ci(vec2 centre, float r, Rgb8 c) { return {K::Circle, centre, {}, r, c}; }
PropShape El(vec2 centre, vec2 radii, Rgb8 c) { return {K::Ellipse, centre, radii, 0.f, c}; }
PropShape Ln(vec2 a, vec2 b, float thick, Rgb8 c) { return {K::Line, a, b, thick, c}; }
PropShape Tr(vec2 a, vec2 b, vec2 c3, Rgb8 c) { return {K::Triangle, a, b, 0.f, c, c3}; }
PropShape Qd(vec2 a, vec2 b, vec2 c3, vec2 d, Rgb8 c) { return {K::Quad, a, b, 0.f, c, c3, d}; }
PropShape Win(vec2 lo, vec2 hi, int cols, int rows, Rgb8 c, float gap = 0.35f) { return {K::Windows, lo, hi, gap, c, {float(cols), float(rows)}}; }

const std::array<TileLook, 26> kTiles{{
    {"asphalt", TilePattern::Concrete, {62, 64, 70}, {150, 150, 146}, 14},
    {"pavement", TilePattern::Concrete, {120, 118, 112}, {90, 88, 84}},
    {"brick", TilePattern::Bricks, {160, 78, 58}, {200, 190, 170}},
    {"brick_dark", TilePattern::Bricks, {104, 72, 70}, {150, 140, 130}},
    {"roof", TilePattern::Metal, {90, 96, 104}, {60, 64, 70}},
    {"gravel", TilePattern::Rock, {128, 108, 84}, {160, 146, 124}, 10},
    {"earth", TilePattern::Rock, {110, 80, 52}, {86, 62, 40}},
    {"girder", TilePattern::Grating, {232, 176, 40}, {120, 84, 20, 0}},
    {"hazard", TilePattern::Stripes, {240, 190, 30}, {40, 40, 44}},
    {"concrete", TilePattern::Concrete, {168, 166, 158}, {130, 128, 120}},
    {"planks", TilePattern::Planks, {176, 124, 72}, {100, 66, 36}},
    {"crate", TilePattern::Crate, {196, 146, 84}, {126, 84, 44}},
    {"sand", TilePattern::Sand, {226, 190, 120}, {240, 214, 156}, 8},
    {"sandstone", TilePattern::Rock, {198, 140, 86}, {170, 110, 66}},
    {"rock_red", TilePattern::Rock, {168, 88, 58}, {132, 66, 44}},
    {"sea", TilePattern::Water, {20, 70, 130, 200}, {60, 150, 200, 140}},
    {"lake", TilePattern::Water, {40, 90, 130, 200}, {110, 170, 200, 130}},
    {"river", TilePattern::Water, {30, 100, 110, 200}, {80, 170, 160, 140}},
    {"snow", TilePattern::Ice, {214, 226, 236}, {250, 252, 255}, 16},
    {"ice", TilePattern::Ice, {170, 214, 236, 235}, {230, 246, 255}},
    {"rubber", TilePattern::Rubber, {170, 70, 60}, {200, 100, 84}, 12},
    {"steel", TilePattern::Metal, {120, 130, 140}, {70, 76, 84}},
    {"floor_plate", TilePattern::Grating, {110, 116, 122}, {80, 84, 90}, 12},
    {"arena_sand", TilePattern::Sand, {214, 176, 120}, {196, 156, 100}, 10},
    {"stone", TilePattern::Bricks, {150, 146, 136}, {104, 100, 92}},
    {"barrel", TilePattern::Metal, {60, 110, 170}, {200, 210, 220}},
}};

// Palette.
constexpr Rgb8 kTrunk{120, 80, 46}, kLeaf{58, 140, 60}, kLeafLight{96, 176, 72}, kWhite{245, 245, 240}, kPole{90, 94, 100};
constexpr Rgb8 kGlass{250, 226, 130}, kWood{150, 100, 56}, kSnow{246, 250, 255}, kPine{40, 100, 70};

std::vector<PropLook> MakeProps() {
  std::vector<PropLook> p;
  p.push_back({"tree", {4.f, 6.f}, {Bx({-0.3f, 0.f}, {0.3f, 3.f}, kTrunk, 0.1f), Ci({0.f, 3.6f}, 1.6f, kLeaf), Ci({-1.0f, 3.0f}, 1.0f, kLeaf),
                                     Ci({1.0f, 3.1f}, 1.1f, kLeaf), Ci({-0.4f, 4.2f}, 0.8f, kLeafLight), Ci({0.6f, 3.9f}, 0.6f, kLeafLight)}});
  p.push_back({"bush", {2.6f, 1.4f}, {El({0.f, 0.6f}, {1.2f, 0.6f}, kLeaf), El({-0.4f, 0.8f}, {0.6f, 0.45f}, kLeafLight)}});
  p.push_back({"fence", {6.f, 1.4f}, {Bx({-3.f, 0.5f}, {3.f, 0.7f}, kWood), Bx({-3.f, 1.0f}, {3.f, 1.2f}, kWood), Bx({-2.8f, 0.f}, {-2.5f, 1.35f}, kWood),
                                      Bx({-0.15f, 0.f}, {0.15f, 1.35f}, kWood), Bx({2.5f, 0.f}, {2.8f, 1.35f}, kWood)}});
  p.push_back({"cloud", {5.f, 2.f}, {El({0.f, 0.8f}, {2.2f, 0.6f}, kWhite), Ci({-0.8f, 1.1f}, 0.7f, kWhite), Ci({0.5f, 1.3f}, 0.8f, kWhite)}});
  p.push_back({"hills", {48.f, 5.f}, {El({-14.f, 0.f}, {12.f, 4.f}, {120, 176, 110}), El({8.f, 0.f}, {16.f, 3.2f}, {104, 164, 100}),
                                      El({22.f, 0.f}, {6.f, 2.f}, {130, 186, 120})}});
  // City.
  p.push_back({"city_far", {40.f, 12.f}, {Bx({-19.f, 0.f}, {-14.f, 9.f}, {160, 176, 196}), Win({-18.5f, 1.f}, {-14.5f, 8.5f}, 3, 7, {186, 200, 218}),
                                         Bx({-13.f, 0.f}, {-7.f, 11.5f}, {148, 164, 186}), Win({-12.5f, 1.f}, {-7.5f, 11.f}, 4, 9, {178, 192, 212}),
                                         Bx({-6.f, 0.f}, {0.f, 7.f}, {166, 180, 200}), Win({-5.5f, 1.f}, {-0.5f, 6.5f}, 4, 5, {186, 200, 218}),
                                         Bx({1.f, 0.f}, {6.f, 10.f}, {154, 170, 192}), Win({1.5f, 1.f}, {5.5f, 9.5f}, 3, 8, {178, 192, 212}),
                                         Bx({7.f, 0.f}, {13.f, 8.f}, {160, 176, 196}), Win({7.5f, 1.f}, {12.5f, 7.5f}, 4, 6, {186, 200, 218}),
                                         Bx({14.f, 0.f}, {19.f, 11.f}, {148, 164, 186}), Win({14.5f, 1.f}, {18.5f, 10.5f}, 3, 9, {178, 192, 212})}});
  p.push_back({"windows_9x8", {9.f, 8.f}, {Win({-4.3f, 0.6f}, {4.3f, 7.6f}, 5, 5, kGlass)}});
  p.push_back({"windows_7x11", {7.f, 11.f}, {Win({-3.2f, 0.8f}, {3.2f, 10.6f}, 4, 7, kGlass)}});
  p.push_back({"shop_front", {9.f, 3.f}, {Bx({-4.4f, 0.f}, {4.4f, 2.2f}, {60, 120, 150}), Win({-4.f, 0.2f}, {4.f, 1.9f}, 3, 1, {200, 230, 240}, 0.15f),
                                          Qd({-4.6f, 2.2f}, {4.6f, 2.2f}, {4.2f, 2.9f}, {-4.2f, 2.9f}, {220, 70, 60})}});
  p.push_back({"lamp", {1.6f, 5.f}, {Bx({-0.1f, 0.f}, {0.1f, 4.6f}, kPole), Ln({0.f, 4.6f}, {0.6f, 4.8f}, 0.16f, kPole), El({0.65f, 4.6f}, {0.3f, 0.15f}, kGlass)}});
  p.push_back({"hydrant", {0.8f, 1.f}, {Bx({-0.25f, 0.f}, {0.25f, 0.8f}, {200, 40, 40}, 0.1f), Ci({0.f, 0.8f}, 0.22f, {200, 40, 40}),
                                        Bx({-0.38f, 0.4f}, {0.38f, 0.55f}, {170, 30, 30})}});
  p.push_back({"water_tank", {3.f, 3.2f}, {Ln({-1.f, 0.f}, {-0.8f, 1.2f}, 0.15f, kPole), Ln({1.f, 0.f}, {0.8f, 1.2f}, 0.15f, kPole),
                                           Bx({-1.2f, 1.2f}, {1.2f, 2.8f}, {140, 96, 60}, 0.2f), Tr({-1.3f, 2.8f}, {1.3f, 2.8f}, {0.f, 3.2f}, {110, 76, 48})}});
  // Building site.
  p.push_back({"crane_tower", {3.f, 17.f}, {Bx({-0.8f, 0.f}, {0.8f, 16.f}, {232, 176, 40, 0}), Ln({-0.7f, 0.f}, {-0.7f, 16.f}, 0.18f, {232, 176, 40}),
                                            Ln({0.7f, 0.f}, {0.7f, 16.f}, 0.18f, {232, 176, 40}), Ln({-0.7f, 0.f}, {0.7f, 2.f}, 0.12f, {210, 156, 30}),
                                            Ln({0.7f, 2.f}, {-0.7f, 4.f}, 0.12f, {210, 156, 30}), Ln({-0.7f, 4.f}, {0.7f, 6.f}, 0.12f, {210, 156, 30}),
                                            Ln({0.7f, 6.f}, {-0.7f, 8.f}, 0.12f, {210, 156, 30}), Ln({-0.7f, 8.f}, {0.7f, 10.f}, 0.12f, {210, 156, 30}),
                                            Ln({0.7f, 10.f}, {-0.7f, 12.f}, 0.12f, {210, 156, 30}), Ln({-0.7f, 12.f}, {0.7f, 14.f}, 0.12f, {210, 156, 30}),
                                            Ln({0.7f, 14.f}, {-0.7f, 16.f}, 0.12f, {210, 156, 30}), Bx({-1.2f, 16.f}, {1.2f, 17.f}, {70, 80, 90}, 0.1f),
                                            Bx({-0.9f, 16.2f}, {0.2f, 16.8f}, {170, 220, 240})}});
  p.push_back({"scaffold", {6.f, 9.5f}, {Ln({-2.8f, 0.f}, {-2.8f, 9.4f}, 0.15f, kPole), Ln({2.8f, 0.f}, {2.8f, 9.4f}, 0.15f, kPole),
                                         Ln({-2.8f, 0.f}, {2.8f, 3.f}, 0.1f, kPole), Ln({2.8f, 3.f}, {-2.8f, 6.f}, 0.1f, kPole),
                                         Ln({-2.8f, 6.f}, {2.8f, 9.f}, 0.1f, kPole)}});
  p.push_back({"cone", {0.8f, 0.9f}, {Tr({-0.35f, 0.1f}, {0.35f, 0.1f}, {0.f, 0.85f}, {240, 110, 30}), Bx({-0.4f, 0.f}, {0.4f, 0.12f}, {200, 80, 20}),
                                      Bx({-0.18f, 0.4f}, {0.18f, 0.52f}, kWhite)}});
  p.push_back({"mixer_stand", {3.f, 2.4f}, {Qd({-1.2f, 0.f}, {1.2f, 0.f}, {0.3f, 1.6f}, {-0.3f, 1.6f}, {90, 110, 130}), Ci({-1.f, 0.3f}, 0.3f, {40, 40, 44}),
                                            Ci({1.f, 0.3f}, 0.3f, {40, 40, 44})}});
  // Desert.
  p.push_back({"dunes", {44.f, 6.f}, {El({-12.f, 0.f}, {14.f, 3.5f}, {230, 186, 120}), El({12.f, 0.f}, {12.f, 5.f}, {214, 168, 104}),
                                      Qd({-4.f, 0.f}, {0.f, 0.f}, {-0.6f, 5.5f}, {-3.4f, 5.5f}, {190, 120, 80})}});
  p.push_back({"windmill_tower", {4.f, 11.f}, {Qd({-1.6f, 0.f}, {1.6f, 0.f}, {0.6f, 10.5f}, {-0.6f, 10.5f}, {176, 130, 84}),
                                               Bx({-0.4f, 0.f}, {0.4f, 1.4f}, {96, 66, 40}, 0.1f), Ln({-1.4f, 3.f}, {1.2f, 6.f}, 0.12f, {120, 86, 54}),
                                               Ln({1.4f, 3.f}, {-1.2f, 6.f}, 0.12f, {120, 86, 54}), Tr({-1.f, 10.2f}, {1.f, 10.2f}, {0.f, 11.f}, {150, 70, 50})}});
  p.push_back({"cactus", {2.f, 3.2f}, {Bx({-0.3f, 0.f}, {0.3f, 3.f}, {70, 150, 80}, 0.3f), Bx({0.3f, 1.4f}, {0.9f, 1.7f}, {70, 150, 80}, 0.15f),
                                       Bx({0.6f, 1.4f}, {0.9f, 2.4f}, {70, 150, 80}, 0.15f), Bx({-0.8f, 1.0f}, {-0.3f, 1.3f}, {70, 150, 80}, 0.15f),
                                       Bx({-0.8f, 1.0f}, {-0.5f, 2.0f}, {70, 150, 80}, 0.15f)}});
  p.push_back({"skull_rock", {3.f, 1.6f}, {El({0.f, 0.6f}, {1.4f, 0.7f}, {176, 120, 80}), El({-0.4f, 0.5f}, {0.5f, 0.35f}, {200, 146, 100})}});
  p.push_back({"sun", {3.f, 3.f}, {Ci({0.f, 1.5f}, 1.4f, {255, 226, 120})}});
  // Harbour.
  p.push_back({"sea_far", {40.f, 4.f}, {Tr({-14.f, 0.f}, {-6.f, 0.f}, {-10.f, 2.5f}, {120, 150, 170}), Tr({-8.f, 0.f}, {2.f, 0.f}, {-3.f, 3.6f}, {110, 140, 162}),
                                        Bx({8.f, 0.f}, {9.f, 1.6f}, {140, 150, 160}), Tr({8.2f, 1.6f}, {8.8f, 1.6f}, {8.5f, 3.5f}, {230, 230, 226})}});
  p.push_back({"lighthouse", {3.f, 11.f}, {Qd({-1.1f, 0.f}, {1.1f, 0.f}, {0.7f, 8.f}, {-0.7f, 8.f}, kWhite), Qd({-1.f, 2.f}, {1.f, 2.f}, {0.9f, 3.5f}, {-0.9f, 3.5f}, {210, 50, 50}),
                                          Qd({-0.85f, 5.f}, {0.85f, 5.f}, {0.78f, 6.5f}, {-0.78f, 6.5f}, {210, 50, 50}), Bx({-0.9f, 8.f}, {0.9f, 8.3f}, {60, 60, 64}),
                                          Bx({-0.6f, 8.3f}, {0.6f, 9.6f}, kGlass), Tr({-0.9f, 9.6f}, {0.9f, 9.6f}, {0.f, 10.8f}, {210, 50, 50})}});
  p.push_back({"bollard", {0.8f, 0.8f}, {Bx({-0.25f, 0.f}, {0.25f, 0.6f}, {50, 54, 60}, 0.1f), El({0.f, 0.62f}, {0.36f, 0.14f}, {50, 54, 60})}});
  p.push_back({"pier_post", {0.6f, 9.f}, {Bx({-0.22f, 0.f}, {0.22f, 8.5f}, {110, 76, 44}), Bx({-0.22f, 0.f}, {0.22f, 8.5f}, {110, 76, 44})}});
  p.push_back({"gull", {1.f, 0.5f}, {Ln({-0.45f, 0.25f}, {0.f, 0.1f}, 0.08f, kWhite), Ln({0.45f, 0.25f}, {0.f, 0.1f}, 0.08f, kWhite)}});
  // Frozen lake.
  p.push_back({"mountains", {48.f, 10.f}, {Tr({-24.f, 0.f}, {-6.f, 0.f}, {-15.f, 9.f}, {120, 140, 170}), Tr({-18.f, 6.f}, {-12.f, 6.f}, {-15.f, 9.f}, kSnow),
                                           Tr({-8.f, 0.f}, {14.f, 0.f}, {3.f, 8.f}, {104, 124, 156}), Tr({-1.2f, 5.f}, {7.2f, 5.f}, {3.f, 8.f}, kSnow),
                                           Tr({10.f, 0.f}, {24.f, 0.f}, {17.f, 6.f}, {130, 150, 176})}});
  p.push_back({"pine", {3.f, 6.f}, {Bx({-0.2f, 0.f}, {0.2f, 1.f}, kTrunk), Tr({-1.4f, 0.8f}, {1.4f, 0.8f}, {0.f, 3.f}, kPine), Tr({-1.1f, 2.2f}, {1.1f, 2.2f}, {0.f, 4.4f}, kPine),
                                    Tr({-0.8f, 3.6f}, {0.8f, 3.6f}, {0.f, 5.8f}, kPine), Tr({-0.5f, 4.8f}, {0.5f, 4.8f}, {0.f, 5.8f}, kSnow)}});
  p.push_back({"snowman", {2.f, 3.f}, {Ci({0.f, 0.7f}, 0.7f, kSnow), Ci({0.f, 1.7f}, 0.5f, kSnow), Ci({0.f, 2.45f}, 0.35f, kSnow),
                                       Tr({0.f, 2.5f}, {0.f, 2.38f}, {0.45f, 2.44f}, {240, 130, 30}), Bx({-0.35f, 2.75f}, {0.35f, 2.85f}, {40, 40, 44}),
                                       Bx({-0.22f, 2.85f}, {0.22f, 3.f}, {40, 40, 44})}});
  p.push_back({"flag", {1.2f, 2.f}, {Ln({0.f, 0.f}, {0.f, 1.9f}, 0.08f, kPole), Tr({0.f, 1.9f}, {0.f, 1.4f}, {0.55f, 1.65f}, {230, 60, 50})}});
  // Playground.
  p.push_back({"pillar", {1.4f, 6.f}, {Bx({-0.35f, 0.f}, {0.35f, 5.8f}, {150, 146, 136}), Bx({-0.6f, 0.f}, {0.6f, 0.5f}, {120, 116, 108})}});
  p.push_back({"post", {0.6f, 2.4f}, {Bx({-0.15f, 0.f}, {0.15f, 2.3f}, kPole), Bx({-0.3f, 0.f}, {0.3f, 0.15f}, kPole)}});
  p.push_back({"swing_frame", {6.f, 6.6f}, {Ln({-2.8f, 0.f}, {-1.6f, 6.3f}, 0.2f, {60, 120, 200}), Ln({-0.4f, 0.f}, {-1.6f, 6.3f}, 0.2f, {60, 120, 200}),
                                            Ln({2.8f, 0.f}, {1.6f, 6.3f}, 0.2f, {60, 120, 200}), Ln({0.4f, 0.f}, {1.6f, 6.3f}, 0.2f, {60, 120, 200}),
                                            Ln({-1.8f, 6.3f}, {1.8f, 6.3f}, 0.24f, {60, 120, 200})}});
  p.push_back({"ladder", {1.4f, 4.2f}, {Ln({-0.5f, 0.f}, {-0.5f, 4.f}, 0.12f, {230, 180, 40}), Ln({0.5f, 0.f}, {0.5f, 4.f}, 0.12f, {230, 180, 40}),
                                        Ln({-0.5f, 0.8f}, {0.5f, 0.8f}, 0.08f, {230, 180, 40}), Ln({-0.5f, 1.6f}, {0.5f, 1.6f}, 0.08f, {230, 180, 40}),
                                        Ln({-0.5f, 2.4f}, {0.5f, 2.4f}, 0.08f, {230, 180, 40}), Ln({-0.5f, 3.2f}, {0.5f, 3.2f}, 0.08f, {230, 180, 40})}});
  p.push_back({"bench", {2.4f, 1.f}, {Bx({-1.1f, 0.45f}, {1.1f, 0.6f}, kWood), Bx({-1.1f, 0.75f}, {1.1f, 0.9f}, kWood), Bx({-0.9f, 0.f}, {-0.75f, 0.45f}, kPole),
                                      Bx({0.75f, 0.f}, {0.9f, 0.45f}, kPole)}});
  p.push_back({"houses_far", {40.f, 6.f}, {Bx({-16.f, 0.f}, {-10.f, 3.5f}, {230, 200, 170}), Tr({-16.6f, 3.5f}, {-9.4f, 3.5f}, {-13.f, 5.5f}, {200, 90, 70}),
                                           Bx({-4.f, 0.f}, {2.f, 3.f}, {210, 220, 190}), Tr({-4.6f, 3.f}, {2.6f, 3.f}, {-1.f, 5.f}, {150, 80, 70}),
                                           Bx({8.f, 0.f}, {14.f, 3.8f}, {240, 220, 180}), Tr({7.4f, 3.8f}, {14.6f, 3.8f}, {11.f, 5.8f}, {190, 100, 70})}});
  // Factory.
  p.push_back({"factory_far", {40.f, 12.f}, {Bx({-18.f, 0.f}, {-6.f, 5.f}, {92, 84, 80}), Qd({-18.f, 5.f}, {-14.f, 5.f}, {-14.f, 7.f}, {-18.f, 5.f}, {80, 72, 70}),
                                            Qd({-14.f, 5.f}, {-10.f, 5.f}, {-10.f, 7.f}, {-14.f, 5.f}, {80, 72, 70}), Qd({-10.f, 5.f}, {-6.f, 5.f}, {-6.f, 7.f}, {-10.f, 5.f}, {80, 72, 70}),
                                            Bx({-4.f, 0.f}, {-2.5f, 11.f}, {120, 90, 80}), Bx({-4.f, 9.f}, {-2.5f, 9.6f}, {220, 220, 220}),
                                            Bx({0.f, 0.f}, {1.4f, 9.f}, {120, 90, 80}), Bx({0.f, 7.f}, {1.4f, 7.6f}, {220, 220, 220}),
                                            Bx({4.f, 0.f}, {18.f, 6.f}, {100, 92, 88}), Win({4.5f, 1.5f}, {17.5f, 5.5f}, 7, 2, {230, 190, 110})}});
  p.push_back({"pipes", {8.f, 6.f}, {Bx({-3.8f, 0.f}, {-3.2f, 5.5f}, {140, 150, 160}), Bx({-3.8f, 4.9f}, {3.8f, 5.5f}, {140, 150, 160}),
                                     Bx({3.2f, 2.f}, {3.8f, 5.5f}, {140, 150, 160}), Bx({-3.95f, 2.f}, {-3.05f, 2.3f}, {90, 96, 104}),
                                     Bx({1.f, 4.75f}, {1.3f, 5.65f}, {90, 96, 104})}});
  p.push_back({"gear_stand", {1.6f, 3.2f}, {Qd({-0.7f, 0.f}, {0.7f, 0.f}, {0.2f, 3.f}, {-0.2f, 3.f}, {70, 76, 84})}});
  p.push_back({"barrel_prop", {1.2f, 1.6f}, {Bx({-0.5f, 0.f}, {0.5f, 1.5f}, {60, 110, 170}, 0.12f), Bx({-0.5f, 0.4f}, {0.5f, 0.5f}, {40, 80, 130}),
                                             Bx({-0.5f, 1.0f}, {0.5f, 1.1f}, {40, 80, 130})}});
  // Canyon.
  p.push_back({"mesas", {46.f, 9.f}, {Qd({-22.f, 0.f}, {-10.f, 0.f}, {-11.5f, 7.f}, {-20.f, 7.f}, {200, 116, 80}),
                                      Qd({-6.f, 0.f}, {8.f, 0.f}, {6.f, 4.5f}, {-4.f, 4.5f}, {186, 104, 74}),
                                      Qd({11.f, 0.f}, {22.f, 0.f}, {20.f, 8.f}, {13.f, 8.f}, {210, 128, 90})}});
  p.push_back({"rope_post", {0.6f, 1.8f}, {Bx({-0.16f, 0.f}, {0.16f, 1.7f}, {110, 76, 44}, 0.05f)}});
  // Arena.
  p.push_back({"stands", {40.f, 9.f}, {Qd({-20.f, 0.f}, {20.f, 0.f}, {20.f, 8.f}, {-20.f, 8.f}, {70, 56, 60}),
                                       Win({-19.6f, 0.4f}, {19.6f, 7.6f}, 64, 12, {150, 120, 110}, 0.5f), Bx({-20.f, 8.f}, {20.f, 8.6f}, {120, 40, 40})}});
  p.push_back({"torch", {1.f, 3.4f}, {Bx({-0.12f, 0.f}, {0.12f, 2.6f}, {90, 70, 50}), Qd({-0.35f, 2.6f}, {0.35f, 2.6f}, {0.25f, 2.9f}, {-0.25f, 2.9f}, {70, 70, 74}),
                                      El({0.f, 3.1f}, {0.22f, 0.32f}, {255, 150, 40}), El({0.f, 3.05f}, {0.1f, 0.16f}, {255, 230, 120})}});
  p.push_back({"banner", {2.f, 4.f}, {Bx({-0.9f, 3.6f}, {0.9f, 3.8f}, {80, 60, 40}), Qd({-0.8f, 3.6f}, {0.8f, 3.6f}, {0.8f, 0.6f}, {-0.8f, 0.6f}, {170, 40, 50}),
                                      Tr({-0.8f, 0.6f}, {0.8f, 0.6f}, {0.f, 0.f}, {170, 40, 50}), Ci({0.f, 2.2f}, 0.45f, {240, 200, 80})}});
  return p;
}

const std::vector<PropLook>& Props() {
  static const std::vector<PropLook> props = MakeProps();
  return props;
}

std::vector<MapSpec> MakeMaps() {
  std::vector<MapSpec> m;
  // 0. The meadow: grass, trees and a fence; nothing in the way of the first ragdolls.
  m.push_back({"Meadow", 400.f, {0.36f, 0.62f, 0.93f}, {0.78f, 0.90f, 0.98f}, {-35.f, 0.f, 70.f, 20.f}, {0.f, 3.5f}, 7.f, 3.f, 20.f,
               {}, {}, "hills", 0.8f,
               {Prop({-14.f, 0.f}, "tree"), Prop({16.f, 0.f}, "tree"), Prop({-9.f, 0.f}, "bush", -90), Prop({11.f, 0.f}, "bush", -90),
                Prop({-22.f, 0.f}, "fence", -80), Prop({22.f, 0.f}, "fence", -80), Prop({-8.f, 11.f}, "cloud", -200), Prop({9.f, 13.f}, "cloud", -200)}});
  m.back().walls = {-36.f, 36.f};
  m.back().wallLook = "stone";
  // 1. A city street between two buildings whose flat roofs can be climbed onto.
  m.push_back({"City", 400.f, {0.42f, 0.58f, 0.80f}, {0.86f, 0.88f, 0.90f}, {-37.f, 0.f, 74.f, 16.f}, {0.f, 3.5f}, 7.f, 3.f, 18.f,
               "asphalt", "pavement", "city_far", 0.8f,
               {Block({-26.f, 0.f}, {-11.f, 8.f}, "brick"), Prop({-15.5f, 0.f}, "windows_9x8", -4), Block({-26.5f, 8.f}, {-10.6f, 8.4f}, "roof"),
                Block({12.f, 0.f}, {24.f, 11.f}, "brick_dark"), Prop({15.5f, 0.f}, "windows_7x11", -4), Block({11.6f, 11.f}, {24.5f, 11.4f}, "roof"),
                Prop({20.f, 0.f}, "shop_front", -3), Prop({-13.f, 8.4f}, "water_tank", -6), Prop({-6.f, 0.f}, "lamp", -20), Prop({7.f, 0.f}, "lamp", -20),
                Prop({3.f, 0.f}, "hydrant", -20), Block({-2.2f, 3.f}, {2.2f, 3.3f}, "steel"), Block({-2.f, 0.f}, {-1.8f, 3.f}, "steel"), Block({1.8f, 0.f}, {2.f, 3.f}, "steel"),
                Prop({0.f, 0.f}, "bench", -21)}});
  m.back().walls = {-38.f, 38.f};
  m.back().wallLook = "brick";
  // 2. A building site: a tower crane with a swinging hook, scaffolding and a turning mixer drum.
  m.push_back({"Construction", 400.f, {0.50f, 0.66f, 0.86f}, {0.92f, 0.88f, 0.80f}, {-35.f, 0.f, 70.f, 20.f}, {0.f, 4.f}, 8.f, 3.f, 20.f,
               "gravel", "earth", "city_far", 0.8f,
               {Prop({-12.f, 0.f}, "crane_tower", -60), Block({-16.f, 15.8f}, {6.f, 16.3f}, "girder"), Block({-17.f, 16.3f}, {-14.f, 17.5f}, "concrete"),
                Chain({4.5f, 15.8f}, {4.5f, 10.f}, 7, 0.12f, "steel", false, 4.f), Prop({11.f, 0.f}, "scaffold", -50),
                Block({8.f, 3.f}, {14.f, 3.3f}, "planks"), Block({8.f, 6.f}, {14.f, 6.3f}, "planks"), Block({8.f, 9.f}, {14.f, 9.3f}, "planks"),
                Block({-6.f, 0.f}, {-3.f, 1.5f}, "concrete"), Block({-5.5f, 1.5f}, {-3.5f, 2.6f}, "concrete"), Block({17.f, 0.f}, {21.f, 0.6f}, "hazard"),
                Prop({-1.5f, 0.f}, "mixer_stand", -30), Sails({-1.5f, 2.2f}, 8, 1.1f, 0.9f, 60.f, true, "hazard"),
                Prop({2.f, 0.f}, "cone", -20), Prop({3.f, 0.f}, "cone", -20)}});
  m.back().walls = {-36.f, 36.f};
  m.back().wallLook = "concrete";
  // 3. The desert: dunes, cacti and a windmill whose sails turn and knock what they meet.
  m.push_back({"Desert", 400.f, {0.30f, 0.55f, 0.90f}, {0.98f, 0.86f, 0.66f}, {-35.f, 0.f, 70.f, 20.f}, {0.f, 4.f}, 8.f, 3.f, 20.f,
               "sand", "sandstone", "dunes", 0.7f,
               {Prop({9.f, 0.f}, "windmill_tower", -60), Sails({9.f, 10.f}, 4, 4.6f, 1.0f, 45.f, true, "planks"), Prop({-6.f, 0.f}, "cactus", -40),
                Prop({-15.f, 0.f}, "cactus", -40), Prop({17.f, 0.f}, "cactus", -40), Prop({2.f, 0.f}, "skull_rock", -30),
                Ramp({-12.f, 0.6f}, {6.f, 1.6f}, 12.f, "sandstone"), Block({-22.f, 0.f}, {-17.f, 3.5f}, "sandstone"), Prop({-10.f, 14.f}, "sun", -300)}});
  m.back().walls = {-36.f, 36.f};
  m.back().wallLook = "sandstone";
  // 4. A harbour: a stone quay, a wooden pier over deep water, floating crates and a boat.
  m.push_back({"Harbour", 400.f, {0.36f, 0.60f, 0.90f}, {0.80f, 0.90f, 0.96f}, {-37.f, 2.f, 76.f, 16.f}, {0.f, 9.f}, 8.f, 3.f, 18.f,
               "sand", "sandstone", "sea_far", 0.8f,
               {Block({-40.f, 0.f}, {-6.f, 8.f}, "concrete"), Block({-40.f, 8.f}, {-6.f, 8.4f}, "pavement"), Water({-6.f, 0.f}, {40.f, 7.f}, "sea"),
                Block({-6.f, 8.f}, {14.f, 8.4f}, "planks"), Prop({-2.f, 0.f}, "pier_post", -5), Prop({4.f, 0.f}, "pier_post", -5), Prop({10.f, 0.f}, "pier_post", -5),
                Prop({13.6f, 0.f}, "pier_post", -5), Prop({-9.f, 8.4f}, "bollard", -20), Prop({-16.f, 8.4f}, "bollard", -20),
                Floater({4.f, 6.8f}, {1.f, 1.f}, 1.f, "crate"), Floater({7.f, 6.8f}, {1.2f, 1.2f}, 1.5f, "crate"), Floater({16.f, 6.6f}, {4.f, 0.8f}, 2.f, "planks"),
                Floater({11.f, 5.f}, {0.9f, 1.3f}, 3.f, "barrel"), Floater({20.f, 6.8f}, {0.8f, 0.8f}, 0.5f, "hazard", true),
                Block({24.f, 0.f}, {30.f, 5.f}, "sandstone"), Prop({27.f, 5.f}, "lighthouse", -40), Prop({-4.f, 14.f}, "gull", -250), Prop({8.f, 15.f}, "gull", -250)}});
  m.back().walls = {-38.f, 40.f};
  m.back().wallLook = "concrete";
  m.back().skylineBase = 7.f;
  m.back().restingGround = 7.f;  // the sea's surface: the crates ride on it, the pier stands above it
  // 5. A frozen lake: snow banks, slippery ice with a hole into the water below, floes in the hole.
  m.push_back({"FrozenLake", 400.f, {0.55f, 0.68f, 0.86f}, {0.92f, 0.95f, 0.98f}, {-35.f, 2.f, 70.f, 16.f}, {0.f, 7.f}, 7.f, 3.f, 18.f,
               "snow", "rock_red", "mountains", 0.5f,
               {Block({-40.f, 0.f}, {-12.f, 4.f}, "snow"), Block({12.f, 0.f}, {40.f, 4.f}, "snow"), Water({-12.f, 0.f}, {12.f, 3.6f}, "lake"),
                Block({-12.f, 3.6f}, {-3.5f, 4.f}, "ice", 0.02f), Block({4.5f, 3.6f}, {12.f, 4.f}, "ice", 0.02f), Floater({0.5f, 3.4f}, {1.6f, 0.4f}, 1.5f, "ice"),
                Prop({-16.f, 4.f}, "pine", -60), Prop({-19.f, 4.f}, "pine", -60), Prop({17.f, 4.f}, "pine", -60), Prop({15.f, 4.f}, "snowman", -40),
                Prop({-6.f, 4.f}, "flag", -30)}});
  m.back().walls = {-36.f, 36.f};
  m.back().wallLook = "rock_red";
  m.back().skylineBase = 4.f;
  // 6. A playground: two carousels, a slide and a swing.
  m.push_back({"Playground", 400.f, {0.40f, 0.66f, 0.95f}, {0.84f, 0.94f, 0.98f}, {-35.f, 0.f, 70.f, 18.f}, {0.f, 3.5f}, 7.f, 3.f, 18.f,
               "rubber", "earth", "houses_far", 0.9f,
               {Prop({-9.f, 0.f}, "post", -30), Sails({-9.f, 2.3f}, 3, 2.2f, 0.5f, 90.f, true, "rubber"), Prop({9.f, 0.f}, "post", -30),
                Sails({9.f, 2.3f}, 5, 1.9f, 0.45f, 70.f, false, "hazard"), Ramp({-1.5f, 2.1f}, {5.6f, 0.3f}, -38.f, "steel", 0.1f),
                Block({-5.f, 3.7f}, {-3.6f, 4.0f}, "planks"), Prop({-4.3f, 0.f}, "ladder", -20), Prop({16.f, 0.f}, "swing_frame", -40),
                Chain({16.f, 6.2f}, {16.f, 2.f}, 5, 0.08f, "steel", false, 1.f), Prop({-16.f, 0.f}, "tree", -60), Prop({-13.f, 0.f}, "bench", -20),
                Block({3.f, 0.f}, {6.f, 0.5f}, "planks")}});
  m.back().walls = {-36.f, 36.f};
  m.back().wallLook = "brick";
  // 7. A factory: wheels turning in rows like conveyors, a paddle that swings round, catwalks.
  m.push_back({"Factory", 400.f, {0.34f, 0.36f, 0.42f}, {0.70f, 0.66f, 0.60f}, {-35.f, 0.f, 70.f, 18.f}, {0.f, 4.f}, 8.f, 3.f, 18.f,
               "floor_plate", "concrete", "factory_far", 0.8f,
               {Wheel({-14.f, 2.6f}, 0.8f, 0.25f, 200.f, false, "steel"), Wheel({-12.f, 2.6f}, 0.8f, 0.25f, 200.f, false, "steel"),
                Wheel({-10.f, 2.6f}, 0.8f, 0.25f, 200.f, false, "steel"), Wheel({-8.f, 2.6f}, 0.8f, 0.25f, 200.f, false, "steel"),
                Wheel({-6.f, 2.6f}, 0.8f, 0.25f, 200.f, false, "steel"), Prop({-10.f, 0.f}, "pipes", -70),
                Block({-16.f, 0.f}, {-15.f, 2.8f}, "hazard"), Block({-4.f, 0.f}, {-3.f, 1.6f}, "hazard"),
                Wheel({6.f, 6.f}, 0.7f, 0.22f, 220.f, true, "steel"), Wheel({7.8f, 6.f}, 0.7f, 0.22f, 220.f, true, "steel"),
                Wheel({9.6f, 6.f}, 0.7f, 0.22f, 220.f, true, "steel"), Block({11.f, 5.6f}, {17.f, 6.f}, "floor_plate"),
                Prop({14.f, 0.f}, "gear_stand", -30), Sails({14.f, 3.f}, 2, 2.6f, 0.5f, 120.f, true, "hazard"),
                Prop({2.f, 0.f}, "barrel_prop", -20), Prop({3.2f, 0.f}, "barrel_prop", -20)}});
  m.back().walls = {-36.f, 36.f};
  m.back().wallLook = "brick_dark";
  // 8. A canyon: two cliffs, a rope bridge over a river, logs floating below.
  m.push_back({"Canyon", 400.f, {0.36f, 0.56f, 0.86f}, {0.96f, 0.80f, 0.62f}, {-35.f, 2.f, 70.f, 18.f}, {0.f, 7.f}, 8.f, 3.f, 20.f,
               "sand", "rock_red", "mesas", 0.8f,
               {Block({-40.f, 0.f}, {-7.f, 12.f}, "rock_red"), Block({7.f, 0.f}, {40.f, 12.f}, "rock_red"), Water({-7.f, 0.f}, {7.f, 3.f}, "river"),
                Chain({-7.f, 12.f}, {7.f, 12.f}, 14, 0.22f, "planks", true, 0.f, 1.2f), Prop({-7.4f, 12.f}, "rope_post", -10), Prop({7.4f, 12.f}, "rope_post", -10),
                Floater({-3.f, 2.6f}, {2.f, 0.5f}, 1.2f, "planks"), Floater({3.f, 2.6f}, {1.4f, 0.5f}, 1.f, "planks"),
                Prop({-14.f, 12.f}, "cactus", -40), Prop({15.f, 12.f}, "skull_rock", -30), Prop({12.f, 18.f}, "sun", -300)}});
  m.back().walls = {-36.f, 36.f};
  m.back().wallLook = "rock_red";
  m.back().skylineBase = 3.f;
  m.back().startCloser = 0.85f;  // tall: from the river up past the bridge between the cliff tops
  // 9. An arena: stands all round, stone walls, two platforms and a bar that sweeps the middle.
  m.push_back({"Arena", 400.f, {0.20f, 0.24f, 0.45f}, {0.80f, 0.56f, 0.40f}, {-31.f, 0.f, 62.f, 16.f}, {0.f, 4.f}, 8.f, 3.f, 16.f,
               "arena_sand", "stone", "stands", 0.8f,
               {Block({-40.f, 0.f}, {-20.f, 6.f}, "stone"), Block({20.f, 0.f}, {40.f, 6.f}, "stone"), Block({-15.f, 4.5f}, {-9.f, 5.f}, "stone"),
                Block({9.f, 4.5f}, {15.f, 5.f}, "stone"), Prop({0.f, 0.f}, "pillar", -30), Sails({0.f, 5.8f}, 2, 5.f, 0.5f, 60.f, true, "steel"),
                Prop({-18.f, 6.f}, "torch", -20), Prop({18.f, 6.f}, "torch", -20), Prop({-12.f, 5.f}, "banner", -40), Prop({12.f, 5.f}, "banner", -40)}});
  m.back().walls = {-32.f, 32.f};
  m.back().wallLook = "stone";
  return m;
}

const std::vector<MapSpec>& AllMaps() {
  static const std::vector<MapSpec> maps = MakeMaps();
  return maps;
}

}  // namespace

std::span<const MapSpec> Maps() { return AllMaps(); }
std::span<const TileLook> TileLooks() { return kTiles; }
std::span<const PropLook> PropLooks() { return Props(); }

const TileLook* FindTileLook(std::string_view name) {
  for (const TileLook& t : kTiles)
    if (t.name == name) return &t;
  return nullptr;
}

const PropLook* FindPropLook(std::string_view name) {
  for (const PropLook& p : Props())
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace content
