/*
 * Compiles ragdoll looks from JSON into lists of painting closures, keeps the loaded rows, and
 * paints single body parts from them. UseRagdollLooksFor reads the game's file and then the mods'
 * through ReadRagdollLookRows, which merges shared shapes and pieces into one library and has
 * Compiler turn each row's palette and steps into closures. Those closures own copies of what they
 * paint with, so rows outlive the JSON and the library. One static Loaded holds the rows, their
 * source folders and a generation count; a reload destroys the old rows, and with them the target
 * of pointers from FindRagdollLook.
 */
#include "content/art/LookRows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <system_error>

#include "content/data/RowFields.h"
#include "engine/core/GameData.h"
#include "engine/core/Log.h"

namespace content {

namespace {

using art::Canvas;
using art::Shape;
using eng::Color;

// Deeper than this, a shape or a piece is using itself: damage, not art.
constexpr int kDeepest = 24;
// These cap single lists, not totals. kMostPoints also limits a union's members and a star's
// corners; kMostSteps applies to each list, so a look whose pieces expand may end up with more
// steps.
constexpr size_t kMostPoints = 400, kMostSteps = 400;
// A part's picture is under a hundred pixels across: numbers far past that are damage.
constexpr float kFarPixels = 1000.f, kWidestFur = 512.f, kMostScale = 10.f;

using Colours = std::map<std::string, Color, std::less<>>;

// Short strokes in a fixed pattern give fur its look; they stay inside the shape they are given.
void FurStrokes(Canvas& c, const Shape& within, float x0, float x1, float y0, float y1, const std::array<Color, 3>& tones) {
  // The seed is fixed, so the same area gets the same strokes on each repaint. With x0 = 0 the
  // first stroke starts at x = 1; the next n is 1103527590, giving jx = 1, lean = 1 and pick = 1,
  // so it runs from (2, y) to (3, y - 2.5) in tones[1].
  uint32_t n = 1;
  for (float y = y0; y < y1; y += 3.5f)
    for (float x = x0 + float(n % 3); x < x1; x += 3.5f) {
      n = n * 1103515245u + 12345u;
      float jx = float((n >> 16) % 3) - 1.f;
      float lean = float((n >> 20) % 3) - 1.f;
      // Four outcomes for three tones: tones[0] and tones[1] get one each and tones[2] gets the
      // other two, so the last tone is the main one.
      uint32_t pick = (n >> 24) % 4;
      Color tone = pick == 0 ? tones[0] : pick == 1 ? tones[1] : tones[2];
      glm::vec2 a{x + jx, y}, b{x + jx + lean, y - 2.5f};
      // The box handed over reaches one pixel past both ends, enough for the stroke's 0.75 radius.
      // A tighter box would cut the strokes' edges.
      c.FillInside(art::Intersect(art::Segment(a, b, 0.75f), within), [tone](glm::vec2) { return tone; }, glm::min(a, b) - 1.f,
                   glm::max(a, b) + 1.f);
    }
}

// Turns the rows' shapes, colours and steps into the painter's calls; the first bad value fails the row.
class Compiler {
 public:
  Compiler(RowFields& f, const LookLibrary& library) : f_(f), library_(library) {}

  // Tests the kinds in a fixed order and the first key found decides, so an object with both
  // "circle" and "box" is a circle. Nested shapes recurse with depth + 1, and that count is what
  // ends a shared shape that refers to itself. The at string grows with each level, so a message
  // gives the whole path to the bad value.
  std::optional<Shape> ShapeOf(const nlohmann::json& j, const std::string& at, int depth = 0) {
    if (depth > kDeepest) return Fail(at, "shapes nested too deep (a shape that uses itself?)");
    if (!j.is_object() || j.empty()) return Fail(at, "not a shape");
    auto has = [&](const char* k) { return j.contains(k); };
    if (has("shape")) {
      // The contains test has to come before the lookup: library_ is const, and operator[] on a
      // const json object must not be given a missing key.
      if (!j["shape"].is_string() || !library_.shapes.contains(j["shape"].get<std::string>())) return Fail(at + ".shape", "no shared shape of that name");
      return ShapeOf(library_.shapes[j["shape"].get<std::string>()], at + "." + j["shape"].get<std::string>(), depth + 1);
    }
    if (has("circle")) {
      auto v = Numbers(j["circle"], 3, at + ".circle");
      if (!v) return std::nullopt;
      return art::Circle({(*v)[0], (*v)[1]}, (*v)[2]);
    }
    if (has("box")) {
      // A fifth number is the corner radius, 0 when left out. A list of another length is checked
      // against 4 and so reported as needing four numbers.
      auto v = Numbers(j["box"], j["box"].is_array() && j["box"].size() == 5 ? 5 : 4, at + ".box");
      if (!v) return std::nullopt;
      return art::Box({(*v)[0], (*v)[1]}, {(*v)[2], (*v)[3]}, v->size() == 5 ? (*v)[4] : 0.f);
    }
    if (has("segment")) {
      auto v = Numbers(j["segment"], 5, at + ".segment");
      if (!v) return std::nullopt;
      return art::Segment({(*v)[0], (*v)[1]}, {(*v)[2], (*v)[3]}, (*v)[4]);
    }
    if (has("ellipse")) {
      auto v = Numbers(j["ellipse"], 4, at + ".ellipse");
      if (!v) return std::nullopt;
      if (!((*v)[2] >= 0.01f && (*v)[3] >= 0.01f)) return Fail(at + ".ellipse", "radii below a hundredth of a pixel");
      return art::Ellipse({(*v)[0], (*v)[1]}, {(*v)[2], (*v)[3]});
    }
    if (has("polygon")) {
      auto pts = Points(j["polygon"], at + ".polygon");
      if (!pts) return std::nullopt;
      if (pts->size() < 3) return Fail(at + ".polygon", "fewer than three points");
      return art::Polygon(std::move(*pts));
    }
    if (has("polyline")) {
      auto pts = Points(j["polyline"], at + ".polyline");
      auto r = Number(j, "radius", at);
      if (!pts || !r) return std::nullopt;
      if (pts->size() < 2) return Fail(at + ".polyline", "fewer than two points");
      return art::Polyline(std::move(*pts), *r);
    }
    // A union folds its list from the left: three members become Union(Union(a, b), c). The other
    // two take exactly a pair, and for subtract the order matters, since the second shape is cut
    // from the first.
    for (const char* op : {"union", "intersect", "subtract"}) {
      if (!has(op)) continue;
      const nlohmann::json& list = j[op];
      const bool pair = std::string_view(op) != "union";
      if (!list.is_array() || list.size() < 2 || (pair && list.size() != 2) || list.size() > kMostPoints)
        return Fail(at + "." + op, pair ? "not a pair of shapes" : "not a list of two or more shapes");
      auto out = ShapeOf(list[0], at + "." + op + "[0]", depth + 1);
      for (size_t i = 1; out && i < list.size(); ++i) {
        auto next = ShapeOf(list[i], at + "." + op + "[" + std::to_string(i) + "]", depth + 1);
        if (!next) return std::nullopt;
        out = std::string_view(op) == "union" ? art::Union(*out, *next) : std::string_view(op) == "intersect" ? art::Intersect(*out, *next)
                                                                                                             : art::Subtract(*out, *next);
      }
      return out;
    }
    if (has("grow")) {
      auto inner = ShapeOf(j["grow"], at + ".grow", depth + 1);
      auto by = Number(j, "by", at);
      if (!inner || !by) return std::nullopt;
      // A shape is a function from a point to a number; this wraps it in one that gives the number
      // less the amount. The inner shape is captured by value because the local optional is gone
      // when the painter calls it. A negative "by" is accepted and works the other way.
      return Shape([s = *inner, amount = *by](glm::vec2 p) { return s(p) - amount; });
    }
    if (has("zigzagAcross")) {
      // Teeth of the given height across the picture at height y, from before its left edge to past its right.
      auto v = Numbers(j["zigzagAcross"], 4, at + ".zigzagAcross");
      if (!v) return std::nullopt;
      const float width = (*v)[0], y = (*v)[1], teeth = (*v)[2];
      // The lower limit on teeth also ends the loop below, whose step is teeth * 0.9: zero would
      // stand still. With width 20 and teeth 10, x takes -4, 5, 14 and 23, and the heights
      // alternate between y and y + 10.
      if (!(teeth >= 0.5f) || width > 4096.f) return Fail(at + ".zigzagAcross", "teeth below half a pixel or wider than a picture");
      std::vector<glm::vec2> points;
      bool up = false;
      for (float x = -4.f; x < width + 8.f; x += teeth * 0.9f, up = !up) points.push_back({x, up ? y + teeth : y});
      return art::Polyline(std::move(points), (*v)[3]);
    }
    if (has("zigzagAlong")) {
      // A zigzag running down a limb of that width and height.
      auto v = Numbers(j["zigzagAlong"], 3, at + ".zigzagAlong");
      if (!v) return std::nullopt;
      const float width = (*v)[0], height = (*v)[1];
      if (height > 4096.f) return Fail(at + ".zigzagAlong", "taller than a picture");
      std::vector<glm::vec2> points;
      bool right = false;
      // The step down is a fixed 7 pixels. Width 10 and height 20 give y = -4, 3, 10, 17, 24 with
      // x swinging between 2.8 and 7.2, left first.
      for (float y = -4.f; y < height + 8.f; y += 7.f, right = !right) points.push_back({right ? width * 0.72f : width * 0.28f, y});
      return art::Polyline(std::move(points), (*v)[2]);
    }
    if (has("star")) {
      // Corners alternating between the outer and the inner radius, from the start angle round by step.
      auto v = Numbers(j["star"], 7, at + ".star");
      if (!v) return std::nullopt;
      const glm::vec2 e{(*v)[0], (*v)[1]};
      // The count is cut to a whole number, so 10.9 means 10. Start angle and step are in radians,
      // and the step is not worked out from the count: an even five-pointed star needs 10 corners
      // and a step of about 0.628. An odd count puts two outer corners side by side where the
      // outline closes.
      const int corners = int((*v)[2]);
      if (corners < 3 || corners > int(kMostPoints)) return Fail(at + ".star", "corners not 3..400");
      std::vector<glm::vec2> star;
      for (int i = 0; i < corners; ++i) {
        float a = (*v)[5] + float(i) * (*v)[6];
        float r = i % 2 ? (*v)[4] : (*v)[3];
        star.push_back(e + r * glm::vec2(std::cos(a), std::sin(a)));
      }
      return art::Polygon(std::move(star));
    }
    if (has("furHem")) {
      // A ragged fur edge: teeth pointing down along the line at y from x0 to x1.
      auto v = Numbers(j["furHem"], 3, at + ".furHem");
      if (!v) return std::nullopt;
      const float x0 = (*v)[0], x1 = (*v)[1], y = (*v)[2];
      if (x1 - x0 > 4096.f) return Fail(at + ".furHem", "longer than a picture");
      // The first and last points lie 6 above the line and close the polygon over the teeth. For
      // x0 = 0, x1 = 12, y = 10 the outline is (0,16), (0,7), (3,11), (6,7), (9,11), (12,7),
      // (12,16).
      std::vector<glm::vec2> points{{x0, y + 6.f}};
      bool down = true;
      for (float x = x0; x <= x1; x += 3.f, down = !down) points.push_back({x, down ? y - 3.f : y + 1.f});
      points.push_back({x1, y + 6.f});
      return art::Polygon(std::move(points));
    }
    return Fail(at, "no such kind of shape");
  }

  // Clamps only the finished colour. Nested colours go through RawColourOf instead, so a part
  // result past 1 is not cut here before the outer scale or lerp has used it.
  std::optional<Color> ColourOf(const nlohmann::json& j, const std::string& at, const Colours& names, int depth = 0) {
    auto c = RawColourOf(j, at, names, depth);
    if (!c) return std::nullopt;
    // Channels past 0..1 paint nothing more than 0 or 1 would.
    return Color(std::clamp(c->r, 0.f, 1.f), std::clamp(c->g, 0.f, 1.f), std::clamp(c->b, 0.f, 1.f), std::clamp(c->a, 0.f, 1.f));
  }

  std::optional<Color> RawColourOf(const nlohmann::json& j, const std::string& at, const Colours& names, int depth) {
    // Only nested "scale" and "lerp" objects add depth. A palette name stands for a finished
    // colour, so names cannot form a loop.
    if (depth > kDeepest) return FailC(at, "colours nested too deep");
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      // These two words are tested before the palette, so a look's own colour called "white" or
      // "clear" is not reached by name. Palette names in turn come before the hex form.
      if (s == "white") return Color::White();
      if (s == "clear") return Color::Clear();
      if (auto it = names.find(s); it != names.end()) return it->second;
      if (s.size() == 7 || s.size() == 9) {
        // Checking the digits first matters because std::stoul throws on text that is not a
        // number. "#ff8000" gives 255, 128 and 0, with alpha 255 since no fourth pair is there.
        if (s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
          auto byte = [&](size_t i) { return int(std::stoul(s.substr(i, 2), nullptr, 16)); };
          return art::Rgb(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
        }
      }
      return FailC(at, "not a colour: \"#rrggbb\", \"#rrggbbaa\", white, clear or a colour of the look");
    }
    if (j.is_array()) {
      auto v = Numbers(j, j.size() == 3 ? 3 : 4, at);
      if (!v) return std::nullopt;
      // Channels written out by hand must lie in 0..1 and fail the row otherwise; only computed
      // colours get the clamping in ColourOf.
      for (float x : *v)
        if (x < 0.f || x > 1.f) return FailC(at, "a channel outside 0..1");
      return Color((*v)[0], (*v)[1], (*v)[2], v->size() == 4 ? (*v)[3] : 1.f);
    }
    if (j.is_object() && j.contains("scale")) {
      auto c = RawColourOf(j["scale"], at + ".scale", names, depth + 1);
      auto by = Number(j, "by", at);
      if (!c || !by) return std::nullopt;
      if (*by < 0.f || *by > kMostScale) return FailC(at + ".by", "not 0..10");
      return art::Scale(*c, *by);
    }
    if (j.is_object() && j.contains("lerp")) {
      if (!j["lerp"].is_array() || j["lerp"].size() != 2) return FailC(at + ".lerp", "not a pair of colours");
      auto a = RawColourOf(j["lerp"][0], at + ".lerp[0]", names, depth + 1), b = RawColourOf(j["lerp"][1], at + ".lerp[1]", names, depth + 1);
      auto t = Number(j, "t", at);
      if (!a || !b || !t) return std::nullopt;
      if (*t < 0.f || *t > 1.f) return FailC(at + ".t", "not 0..1");
      return Color::Lerp(*a, *b, *t);
    }
    return FailC(at, "not a colour");
  }

  // A look's palette: names for its colours, each given as any colour (an earlier name included).
  bool PaletteOf(const nlohmann::json& j, Colours& out) {
    if (j.is_null()) return true;
    if (!j.is_object()) return Fail("colours", "not an object of named colours"), false;
    // nlohmann::json walks an object's keys in sorted order, so an earlier name is one that sorts
    // earlier, not one written higher in the file. "dark" can be made from "coat", but "coat" made
    // from "dark" fails because "dark" is not in out yet.
    for (auto it = j.begin(); it != j.end(); ++it) {
      auto c = ColourOf(it.value(), "colours." + it.key(), out);
      if (!c) return false;
      out[it.key()] = *c;
    }
    return true;
  }

  // Appends to out and does not undo it: on false, out may hold the steps before the bad one, so
  // the caller has to drop the row. Depth counts pieces within pieces only; each step's shapes
  // start again from 0.
  bool StepsOf(const nlohmann::json& list, const std::string& at, const Colours& names, std::vector<std::function<void(Canvas&)>>& out,
               int depth = 0) {
    if (depth > kDeepest) return Fail(at, "pieces nested too deep (a piece that uses itself?)"), false;
    if (!list.is_array() || list.size() > kMostSteps) return Fail(at, "not a list of steps"), false;
    for (size_t i = 0; i < list.size(); ++i) {
      const nlohmann::json& s = list[i];
      const std::string here = at + "[" + std::to_string(i) + "]";
      if (!s.is_object()) return Fail(here, "not a step"), false;
      if (s.contains("use")) {
        if (!s["use"].is_string() || !library_.pieces.contains(s["use"].get<std::string>())) return Fail(here + ".use", "no piece of that name"), false;
        // A piece sees only the colours bound here, not the look's palette, so a name it uses but
        // the step does not bind fails the row. The bound values themselves are worked out with
        // the caller's names.
        Colours bound;
        if (s.contains("colours")) {
          if (!s["colours"].is_object()) return Fail(here + ".colours", "not an object of named colours"), false;
          for (auto it = s["colours"].begin(); it != s["colours"].end(); ++it) {
            auto c = ColourOf(it.value(), here + ".colours." + it.key(), names);
            if (!c) return false;
            bound[it.key()] = *c;
          }
        }
        // The piece's steps go straight into the same out, so a used piece leaves a flat run of
        // closures at this place in the painting order.
        if (!StepsOf(library_.pieces[s["use"].get<std::string>()], here + "." + s["use"].get<std::string>(), bound, out, depth + 1)) return false;
        continue;
      }
      if (s.contains("speckle")) {
        auto v = Numbers(s["speckle"], 3, here + ".speckle");
        if (!v) return false;
        // The seed must not be negative because converting a negative float to uint32_t is
        // undefined. Fractions are dropped: a block of 2.7 becomes 2.
        if ((*v)[0] < 1.f || (*v)[2] < 0.f) return Fail(here + ".speckle", "block below 1 or seed below 0"), false;
        out.push_back([block = int((*v)[0]), amount = (*v)[1], seed = uint32_t((*v)[2])](Canvas& c) { c.Speckle(block, amount, seed); });
        continue;
      }
      if (s.contains("fur")) {
        const nlohmann::json& fur = s["fur"];
        if (!fur.is_object()) return Fail(here + ".fur", "not {within, x, y, tones}"), false;
        // Missing keys are read as null, which ShapeOf and Numbers refuse with a message naming
        // the field, so absent and malformed values take the same path.
        auto within = ShapeOf(fur.value("within", nlohmann::json()), here + ".fur.within");
        auto x = Numbers(fur.value("x", nlohmann::json()), 2, here + ".fur.x");
        auto y = Numbers(fur.value("y", nlohmann::json()), 2, here + ".fur.y");
        if (!within || !x || !y) return false;
        const nlohmann::json& tones = fur.value("tones", nlohmann::json());
        if (!tones.is_array() || tones.size() != 3) return Fail(here + ".fur.tones", "not three colours"), false;
        std::array<Color, 3> t;
        for (size_t k = 0; k < 3; ++k) {
          auto c = ColourOf(tones[k], here + ".fur.tones", names);
          if (!c) return false;
          t[k] = *c;
        }
        // Bounds the work of FurStrokes: at 3.5 pixels apart, 512 by 512 is already some 21,000
        // strokes for each painting. A range whose end is not past its start gets through and
        // paints nothing.
        if ((*x)[1] - (*x)[0] > kWidestFur || (*y)[1] - (*y)[0] > kWidestFur) return Fail(here + ".fur", "larger than a picture"), false;
        out.push_back([shape = *within, x = *x, y = *y, t](Canvas& c) { FurStrokes(c, shape, x[0], x[1], y[0], y[1], t); });
        continue;
      }
      // A step with both "inside" and "fill" counts as "inside". Likewise a "gradient" is taken
      // before "colour", which is then not looked at.
      const bool inside = s.contains("inside");
      if (!inside && !s.contains("fill")) return Fail(here, "not a step: fill, inside, speckle, fur or use"), false;
      auto shape = ShapeOf(s[inside ? "inside" : "fill"], here + (inside ? ".inside" : ".fill"));
      if (!shape) return false;
      if (s.contains("gradient")) {
        const nlohmann::json& g = s["gradient"];
        // The type tests come before get<float>, which throws on a value that is not a number. The
        // comparisons are written as !(a <= b) so that NaN fails too. y0 may be greater than y1;
        // only their distance counts.
        if (!g.is_array() || g.size() != 4 || !g[2].is_number() || !g[3].is_number() || !(std::abs(g[2].get<float>()) <= kFarPixels) ||
            !(std::abs(g[3].get<float>()) <= kFarPixels) || !(std::abs(g[3].get<float>() - g[2].get<float>()) >= 0.5f))
          return Fail(here + ".gradient", "not [bottom, top, y0, y1] with y0 and y1 half a pixel apart or more"), false;
        auto bottom = ColourOf(g[0], here + ".gradient[0]", names), top = ColourOf(g[1], here + ".gradient[1]", names);
        if (!bottom || !top) return false;
        auto paint = art::VerticalGradient(*bottom, *top, g[2].get<float>(), g[3].get<float>());
        if (inside) out.push_back([sh = *shape, paint](Canvas& c) { c.FillInside(sh, paint); });
        else out.push_back([sh = *shape, paint](Canvas& c) { c.Fill(sh, paint); });
        continue;
      }
      if (!s.contains("colour")) return Fail(here + ".colour", "missing"), false;
      auto colour = ColourOf(s["colour"], here + ".colour", names);
      if (!colour) return false;
      if (inside) out.push_back([sh = *shape, col = *colour](Canvas& c) { c.FillInside(sh, col); });
      else out.push_back([sh = *shape, col = *colour](Canvas& c) { c.Fill(sh, col); });
    }
    return true;
  }

 private:
  // nullopt_t converts to an optional of whatever type, so the shape, colour and number readers
  // can all return this call directly. Functions returning bool write "Fail(...), false" instead.
  std::nullopt_t Fail(const std::string& at, std::string_view why) {
    f_.Fail(at, why);
    return std::nullopt;
  }
  std::nullopt_t FailC(const std::string& at, std::string_view why) { return Fail(at, why); }

  std::optional<float> Number(const nlohmann::json& j, const char* key, const std::string& at) {
    // Finite is tested twice: a value such as 1e300 is a finite double but does not fit a float,
    // and the second test catches it.
    if (!j.contains(key) || !j[key].is_number() || !std::isfinite(j[key].get<double>())) return Fail(at + "." + key, "missing or not a number");
    const float v = j[key].get<float>();
    if (!std::isfinite(v) || std::abs(v) > kFarPixels) return Fail(at + "." + key, "out of range");
    return v;
  }

  // Success means exactly n finite values of at most 1000 either way. Callers index the result
  // without checking its size, so the two must be changed together.
  std::optional<std::vector<float>> Numbers(const nlohmann::json& j, size_t n, const std::string& at) {
    if (!j.is_array() || j.size() != n) {
      Fail(at, "not a list of " + std::to_string(n) + " numbers");
      return std::nullopt;
    }
    std::vector<float> out;
    for (const auto& v : j) {
      if (!v.is_number() || !std::isfinite(v.get<float>()) || std::abs(v.get<float>()) > kFarPixels) {
        Fail(at, "not a list of " + std::to_string(n) + " numbers");
        return std::nullopt;
      }
      out.push_back(v.get<float>());
    }
    return out;
  }

  // The limit counts entries in the list, not points made, as one "shaggyEdge" entry becomes 21
  // points. The least number of points is left to the callers, who test the expanded list, so a
  // single shaggy edge is enough for a polygon.
  std::optional<std::vector<glm::vec2>> Points(const nlohmann::json& j, const std::string& at) {
    if (!j.is_array() || j.size() > kMostPoints) {
      Fail(at, "not a list of points");
      return std::nullopt;
    }
    std::vector<glm::vec2> out;
    for (size_t i = 0; i < j.size(); ++i) {
      const nlohmann::json& p = j[i];
      if (p.is_object() && p.contains("shaggyEdge")) {
        // A shaggy edge from one point to another: twenty steps, each pushed a little out or in.
        auto v = Numbers(p["shaggyEdge"], 4, at + "[" + std::to_string(i) + "].shaggyEdge");
        if (!v) return std::nullopt;
        const glm::vec2 top{(*v)[0], (*v)[1]}, bottom{(*v)[2], (*v)[3]};
        const int steps = 20;
        // Both ends are included, and the push is sideways only. From (10,40) to (10,0) the points
        // start (8.8,40), (11.8,38), (8.8,36). The ends have even k, so both sit 1.2 to the left
        // of the points given.
        for (int k = 0; k <= steps; ++k) {
          float t = float(k) / float(steps);
          out.push_back(top + (bottom - top) * t + glm::vec2(k % 2 ? 1.8f : -1.2f, 0.f));
        }
        continue;
      }
      auto v = Numbers(p, 2, at + "[" + std::to_string(i) + "]");
      if (!v) return std::nullopt;
      out.push_back({(*v)[0], (*v)[1]});
    }
    return out;
  }

  // Both are references, so a Compiler must not outlive the row's fields or the library. It is
  // made anew for each row so that failures land on that row.
  RowFields& f_;
  const LookLibrary& library_;
};

// A name already in the library is replaced whole, not combined. Rows compiled earlier keep the
// old shape, so a mod's new version of a shared shape affects only looks read after it. Entries
// are not checked here; a bad one shows up when a look uses it.
void Merge(const DataFile& file, const char* name, nlohmann::json& into) {
  if (!file.json.contains(name)) return;
  const nlohmann::json& part = file.json[name];
  if (!part.is_object()) {
    eng::Debug::LogError(eng::LogText(file.path.filename().string(), ": \"", name, "\" is not an object of named rows; none of it read"));
    return;
  }
  for (auto it = part.begin(); it != part.end(); ++it) into[it.key()] = it.value();
}

struct Loaded {
  std::filesystem::path game;  // the data folder read
  std::filesystem::path mods;
  // Null means nothing was read yet, unlike an empty vector, which means a read gave no rows.
  std::unique_ptr<std::vector<RagdollLookRow>> rows;
  int generation = 0;
};

Loaded& Current() {
  static Loaded loaded;
  return loaded;
}

}  // namespace

// The result indexes a row's parts, so the order of LookPart and of kLookPartNames must stay the
// same: rows are filled by position in the names and read back by the enum's value.
LookPart LookPartOf(RagdollPart part) {
  switch (part) {
    case RagdollPart::Head: return LookPart::Head;
    case RagdollPart::Body: return LookPart::Body;
    case RagdollPart::Belly: return LookPart::Belly;
    case RagdollPart::ArmBackUp:
    case RagdollPart::ArmFrontUp: return LookPart::UpperArm;
    case RagdollPart::ArmBackLow:
    case RagdollPart::ArmFrontLow: return LookPart::Forearm;
    case RagdollPart::LegBackUp:
    case RagdollPart::LegFrontUp: return LookPart::Thigh;
    case RagdollPart::LegBackLow:
    case RagdollPart::LegFrontLow: return LookPart::Shin;
  }
  return LookPart::Body;
}

void ReadRagdollLookRows(const DataFile& file, LookLibrary& library, std::vector<RagdollLookRow>& rows) {
  if (!file.json.is_object()) {
    eng::Debug::LogError(eng::LogText(file.path.filename().string(), ": not an object of \"shapes\", \"pieces\" and \"looks\"; none of it read"));
    return;
  }
  // Shapes and pieces are merged before the looks, so a look may use ones from its own file
  // wherever they stand in it.
  Merge(file, "shapes", library.shapes);
  Merge(file, "pieces", library.pieces);
  if (!file.json.contains("looks")) return;
  const nlohmann::json& list = file.json["looks"];
  if (!list.is_array()) {
    eng::Debug::LogError(eng::LogText(file.path.filename().string(), ": \"looks\" is not a list; none of it read"));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& o = list[i];
    // This name is only for messages, so a row without a usable id is shown as "?". The real id is
    // read into row.id below.
    const std::string name = o.is_object() && o.contains("id") && o["id"].is_string() ? o["id"].get<std::string>() : "?";
    RowFields f(file, i, name, o);
    RagdollLookRow row;
    row.id = f.Text("id", "", true, 64);
    if (f.ok() && row.id.empty()) f.Fail("id", "empty");
    row.hard = f.Bool("hard", false);
    Compiler compile(f, library);
    Colours palette;
    // The result is ignored on purpose: a failure has been recorded in f, and the stages after
    // this one test f.ok().
    if (f.ok()) compile.PaletteOf(o.value("colours", nlohmann::json()), palette);
    const nlohmann::json* parts = f.ok() && f.Has("parts") && o["parts"].is_object() ? &o["parts"] : nullptr;
    if (f.ok() && !parts) f.Fail("parts", "missing or not an object of parts");
    for (size_t p = 0; f.ok() && p < kLookPartNames.size(); ++p) {
      const std::string partName(kLookPartNames[p]);
      if (!parts->contains(partName)) {
        f.Fail("parts." + partName, "missing");
        break;
      }
      RowFields part = f.Part((*parts)[partName], "parts." + partName);
      RagdollLookRow::PartSteps& steps = row.parts[p];
      steps.stepped = part.Bool("stepped", false);
      steps.bordersOpaque = part.Bool("bordersOpaque", false);
      if (!part.ok()) break;
      // A part without "steps" passes null, which StepsOf refuses. An empty list is accepted and
      // leaves the part with its shading and outline only.
      compile.StepsOf((*parts)[partName].value("steps", nlohmann::json()), "parts." + partName + ".steps", palette, steps.steps);
    }
    // Leaving before the replacement below means a bad row in a mod does not remove the good row
    // of the same id read earlier.
    if (!f.ok()) continue;
    bool replaced = false;
    // Replacing in place keeps the look's position in the list. The same rule holds within one
    // file, where the later of two equal ids wins.
    for (RagdollLookRow& r : rows)
      if (r.id == row.id) r = row, replaced = true;
    if (!replaced) rows.push_back(std::move(row));
  }
}

void UseRagdollLooksFor(const std::filesystem::path& playerFolder) {
  std::error_code ec;
  // With the error_code overload, a folder that cannot be examined counts as having no mods
  // instead of throwing. Folders without "mods" all become the empty path, so going from one such
  // player to another does not reload.
  const std::filesystem::path mods = !playerFolder.empty() && std::filesystem::is_directory(playerFolder / "mods", ec) ? playerFolder : std::filesystem::path();
  Loaded& loaded = Current();
  // Compares folders, not file contents: editing a file under the same folders does not cause a
  // new read. A change of the game's data folder does.
  if (loaded.rows && loaded.mods == mods && loaded.game == eng::GameData::Folder()) return;
  auto rows = std::make_unique<std::vector<RagdollLookRow>>();
  LookLibrary library;
  // The game's file goes first so that mods can use its shapes and replace its looks by id. If it
  // cannot be read, the mods are still read and rows may be empty but not null, so the read is not
  // tried again on each request.
  if (auto file = ReadGameFile(kRagdollLooksFile)) ReadRagdollLookRows(*file, library, *rows);
  for (const DataFile& mod : ReadModFiles(mods, kRagdollLooksFile)) ReadRagdollLookRows(mod, library, *rows);
  loaded.rows = std::move(rows);
  loaded.mods = mods;
  loaded.game = eng::GameData::Folder();
  ++loaded.generation;
}

// Does not cause a read itself: it gives 0 until the first one and 1 after it.
int RagdollLooksGeneration() { return Current().generation; }

const std::vector<RagdollLookRow>& RagdollLookRows() {
  // With nothing loaded yet, the empty folder gives the game's looks without mods. A player's
  // folder set earlier is left as it is.
  if (!Current().rows) UseRagdollLooksFor({});
  return *Current().rows;
}

// The pointer leads into the loaded vector, so it holds only until UseRagdollLooksFor reads again.
// Keep the id, not the pointer, across a possible reload.
const RagdollLookRow* FindRagdollLook(std::string_view id) {
  for (const RagdollLookRow& r : RagdollLookRows())
    if (r.id == id) return &r;
  return nullptr;
}

Picture PaintLookPart(const RagdollLookRow* row, RagdollPart part) {
  const glm::ivec2 size = PartTextureSize(part);
  Canvas c(size.x, size.y);
  if (!row) {
    // A plain grey figure: the part's box with round ends, shaded and outlined like the rest.
    const float r = std::min(size.x, size.y) * 0.3f;
    // The round ends take 30% of the shorter side: a 40 by 60 part gets a box from (1,1) to
    // (39,59) with radius 12. The pixel left free on each side gives the outline room.
    c.Fill(art::Box({1.f, 1.f}, glm::vec2(size) - 1.f, r), art::Rgb(150, 150, 156));
    c.ShadeAcross(0.8f, 1.1f);
    c.Outline(1.5f, 0.42f);
    return c.ToPicture();
  }
  // Has to be set before the steps run, since they are what draws the edges it governs.
  c.hard = row->hard;
  const RagdollLookRow::PartSteps& steps = row->parts[size_t(LookPartOf(part))];
  // Steps run in file order, later paint going over earlier. Shading and outline follow once the
  // figure is complete; done sooner, later fills would cover them.
  for (const auto& step : steps.steps) step(c);
  if (steps.stepped) {
    c.ShadeAcross(0.8f, 1.1f, 3);
    c.Outline(1.f, 0.4f, steps.bordersOpaque);
  } else {
    c.ShadeAcross(0.8f, 1.1f);
    c.Outline(1.5f, 0.42f, steps.bordersOpaque);
  }
  return c.ToPicture();
}

}  // namespace content
