/*
 * Paints the catalogue's icons and the plates of its page tabs from filled shapes. An icon is a
 * list of strokes, each a kind, its points, a radius and a colour; every stroke is turned into a
 * shape and filled on one canvas in list order, so a row's place decides what covers what. Shading
 * and the outline then go over the finished drawing. A tab plate skips the stroke list and fills
 * its shapes directly, from a look chosen by the kind of plate. No state is kept between calls.
 */
#include "content/art/CatalogueArt.h"

#include <vector>

#include "content/art/Raster.h"

namespace content {

namespace {

using art::Rgb;
using eng::Color;

// One filled shape of an icon, in the icon's pixels (y up).
struct Stroke {
  enum class Op { Polygon, Box, Circle, Segment, Polyline, Ellipse };
  Op op;
  // Read by index without a check: Box, Segment and Ellipse need two points and Circle one, while
  // Polygon and Polyline take the whole list.
  std::vector<glm::vec2> points;  // Box: lo, hi; Circle: centre; Segment: a, b; Ellipse: centre, radii
  // Never read for a Polygon or an Ellipse, so their rows give 0.
  float radius;                   // Box: corner radius; Circle, Segment, Polyline: thickness
  Color colour;
};

using Op = Stroke::Op;

art::Shape ShapeOf(const Stroke& s) {
  const auto& p = s.points;
  switch (s.op) {
    case Op::Polygon: return art::Polygon(p);
    case Op::Box: return art::Box(p[0], p[1], s.radius);
    case Op::Circle: return art::Circle(p[0], s.radius);
    case Op::Segment: return art::Segment(p[0], p[1], s.radius);
    case Op::Polyline: return art::Polyline(p, s.radius);
    case Op::Ellipse: return art::Ellipse(p[0], p[1]);
  }
  // Reached only by a value outside the enumerators, since every Op returns above.
  return art::Circle({0.f, 0.f}, 0.f);
}

// A bin the clean-up icons share: body with ribs, lid and handle.
std::vector<Stroke> Bin() {
  // All parts are centred on x = 48. The lid spans 10 to 86 over a body 16 to 80 wide at its top,
  // so it overhangs by 6 on each side. The last box, in a darker colour over the handle, makes the
  // handle's opening: it leaves 6 at each side and 4 above.
  const Color body = Rgb(168, 176, 190), shade = Rgb(128, 136, 152), lid = Rgb(112, 120, 138);
  return {
      {Op::Polygon, {{22, 6}, {74, 6}, {80, 62}, {16, 62}}, 0, body},
      {Op::Segment, {{34, 12}, {32, 56}}, 1.6f, shade},
      {Op::Segment, {{62, 12}, {64, 56}}, 1.6f, shade},
      {Op::Box, {{10, 62}, {86, 72}}, 3, lid},
      {Op::Box, {{36, 72}, {60, 80}}, 3, lid},
      {Op::Box, {{42, 72}, {54, 76}}, 1, Rgb(80, 86, 100)},
  };
}

// The strokes of b are painted after those of a, and so in front of them.
std::vector<Stroke> Append(std::vector<Stroke> a, const std::vector<Stroke>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The icon rows. Original, generic shapes: a jointed figure, a rifle, a knife, a round bomb, a
// small car, a stack of a stone block, a crate and a glass block.
std::vector<Stroke> StrokesOf(CatalogueIcon icon) {
  switch (icon) {
    case CatalogueIcon::Ragdolls: {
      // The joint circles repeat the middle points of the limb polylines, such as (38, 24) on a
      // leg; a bend that moves must take its circle along.
      const Color skin = Rgb(244, 178, 84), joint = Rgb(196, 122, 44);
      return {
          {Op::Polyline, {{46, 40}, {38, 24}, {32, 8}}, 5.5f, skin},
          {Op::Polyline, {{50, 40}, {58, 24}, {66, 8}}, 5.5f, skin},
          {Op::Segment, {{48, 62}, {48, 40}}, 9, skin},
          {Op::Polyline, {{46, 58}, {32, 50}, {22, 58}}, 4.5f, skin},
          {Op::Polyline, {{50, 58}, {64, 68}, {72, 82}}, 4.5f, skin},
          {Op::Circle, {{48, 80}}, 11, skin},
          {Op::Circle, {{38, 24}}, 2.5f, joint},
          {Op::Circle, {{58, 24}}, 2.5f, joint},
          {Op::Circle, {{32, 50}}, 2.2f, joint},
          {Op::Circle, {{64, 68}}, 2.2f, joint},
          {Op::Segment, {{42, 41}, {54, 41}}, 1.2f, joint},
      };
    }
    case CatalogueIcon::Guns: {
      // The body comes after the stock and the barrel and hides where they run under it: x 26 to
      // 28 of the stock, 58 to 64 of the barrel.
      const Color metal = Rgb(70, 76, 88), light = Rgb(104, 112, 128), wood = Rgb(150, 96, 52);
      return {
          {Op::Polygon, {{4, 42}, {28, 50}, {28, 62}, {6, 60}}, 0, wood},
          {Op::Box, {{58, 55}, {92, 60}}, 1, metal},
          {Op::Box, {{26, 48}, {64, 64}}, 3, light},
          {Op::Polygon, {{34, 50}, {44, 50}, {38, 32}, {28, 32}}, 0, wood},
          {Op::Polygon, {{48, 50}, {56, 50}, {60, 30}, {52, 30}}, 0, metal},
          {Op::Box, {{38, 64}, {50, 69}}, 1, metal},
          {Op::Box, {{85, 60}, {88, 65}}, 0.5f, metal},
          {Op::Segment, {{30, 58}, {60, 58}}, 1, Rgb(140, 148, 164)},
      };
    }
    case CatalogueIcon::Blades: {
      // Grip and rivets lie on the diagonal x = y. The guard crosses it at (38, 38), between the
      // grip's end at (34, 34) and the middle of the blade's base at (40, 40), and is painted
      // after both to cover the join.
      const Color steel = Rgb(214, 222, 232), spine = Rgb(150, 160, 176), grip = Rgb(84, 54, 34);
      return {
          {Op::Segment, {{14, 14}, {34, 34}}, 7.5f, grip},
          {Op::Polygon, {{36, 44}, {46, 34}, {86, 78}, {90, 90}, {78, 86}}, 0, steel},
          {Op::Segment, {{42, 46}, {82, 86}}, 1.4f, spine},
          {Op::Segment, {{30, 46}, {48, 28}}, 3.5f, Rgb(196, 160, 64)},
          {Op::Circle, {{19, 19}}, 2, Rgb(220, 200, 160)},
          {Op::Circle, {{28, 28}}, 2, Rgb(220, 200, 160)},
      };
    }
    case CatalogueIcon::Explosives: {
      // The spark follows the fuse so that it hides the fuse's end at (80, 84).
      return {
          {Op::Circle, {{42, 38}}, 30, Rgb(52, 56, 66)},
          {Op::Ellipse, {{31, 52}, {9, 6}}, 0, Rgb(116, 122, 136)},
          {Op::Polygon, {{54, 58}, {66, 68}, {60, 76}, {48, 66}}, 0, Rgb(136, 140, 150)},
          {Op::Polyline, {{60, 72}, {68, 80}, {76, 80}, {80, 84}}, 2.2f, Rgb(186, 146, 92)},
          {Op::Polygon, {{82, 94}, {84, 88}, {91, 87}, {85, 84}, {86, 78}, {81, 82}, {75, 79}, {78, 85}, {73, 89}, {80, 89}}, 0,
           Rgb(255, 206, 60)},
          {Op::Circle, {{81, 85}}, 2.5f, Rgb(255, 120, 40)},
      };
    }
    case CatalogueIcon::Cars: {
      // The wheels come last, over the body's lower edge at y = 24; each hub shares its tyre's
      // centre, leaving a ring of 11 - 4.5 = 6.5.
      const Color paint = Rgb(214, 56, 44), glass = Rgb(172, 222, 250), tyre = Rgb(32, 32, 38), hub = Rgb(186, 190, 198);
      return {
          {Op::Polygon, {{24, 44}, {34, 64}, {62, 64}, {76, 44}}, 0, paint},
          {Op::Box, {{4, 24}, {92, 46}}, 8, paint},
          {Op::Polygon, {{30, 46}, {37, 60}, {46, 60}, {46, 46}}, 0, glass},
          {Op::Polygon, {{50, 46}, {50, 60}, {60, 60}, {69, 46}}, 0, glass},
          {Op::Box, {{84, 34}, {91, 40}}, 2, Rgb(255, 232, 120)},
          {Op::Segment, {{10, 36}, {86, 36}}, 0.8f, Rgb(160, 36, 28)},
          {Op::Circle, {{26, 24}}, 11, tyre},
          {Op::Circle, {{26, 24}}, 4.5f, hub},
          {Op::Circle, {{70, 24}}, 11, tyre},
          {Op::Circle, {{70, 24}}, 4.5f, hub},
      };
    }
    case CatalogueIcon::Blocks: {
      const Color stone = Rgb(150, 152, 160), wood = Rgb(204, 146, 72), plank = Rgb(150, 100, 44);
      return {
          {Op::Box, {{6, 6}, {46, 44}}, 3, stone},
          {Op::Box, {{6, 38}, {46, 44}}, 3, Rgb(184, 186, 194)},
          {Op::Segment, {{14, 22}, {24, 20}}, 1, Rgb(118, 120, 130)},
          {Op::Box, {{50, 6}, {90, 44}}, 3, wood},
          {Op::Box, {{55, 11}, {85, 39}}, 1, Rgb(222, 170, 98)},
          {Op::Segment, {{55, 11}, {85, 39}}, 2.5f, plank},
          {Op::Box, {{28, 48}, {68, 86}}, 3, Rgb(150, 212, 240, 230)},
          {Op::Segment, {{34, 56}, {44, 80}}, 2, Rgb(230, 248, 255)},
      };
    }
    case CatalogueIcon::ClearRagdolls: {
      // Kept below the lid: the head's top is at 46 + 6.5 = 52.5, and the lid starts at 62.
      const Color figure = Rgb(226, 84, 60);
      return Append(Bin(), {
                               {Op::Circle, {{48, 46}}, 6.5f, figure},
                               {Op::Segment, {{48, 36}, {48, 22}}, 4.5f, figure},
                               {Op::Polyline, {{38, 28}, {48, 34}, {58, 28}}, 2.6f, figure},
                               {Op::Polyline, {{42, 12}, {48, 22}, {54, 12}}, 2.8f, figure},
                           });
    }
    case CatalogueIcon::ClearAll: {
      // The crate and bomb colours are copies of those in the Blocks and Explosives rows; a change
      // there does not reach these.
      return Append(Bin(), {
                               {Op::Box, {{30, 18}, {48, 36}}, 2, Rgb(204, 146, 72)},
                               {Op::Segment, {{32, 20}, {46, 34}}, 1.6f, Rgb(150, 100, 44)},
                               {Op::Circle, {{60, 30}}, 9, Rgb(52, 56, 66)},
                               {Op::Circle, {{57, 33}}, 2.5f, Rgb(116, 122, 136)},
                           });
    }
  }
  // An icon value with no case gets no strokes, so its canvas is shaded and outlined with nothing
  // filled.
  return {};
}

}  // namespace

// The strokes' coordinates are fixed pixels and nothing here scales them, so another
// kCatalogueIconSize changes the canvas but not the drawing.
Picture PaintCatalogueIcon(CatalogueIcon icon) {
  art::Canvas c(kCatalogueIconSize, kCatalogueIconSize);
  // Every stroke but the ellipse is a true distance: its far-off tiles are skipped (the same pixels).
  for (const Stroke& s : StrokesOf(icon)) {
    // A new Op whose shape is not a true distance must take this branch too, or tiles it covers
    // could be skipped.
    if (s.op == Op::Ellipse) c.Fill(ShapeOf(s), s.colour);
    else c.FillDistance(ShapeOf(s), s.colour);
  }
  c.ShadeAcross(0.88f, 1.04f);
  // Done once after all strokes, so the line follows the whole icon and not each shape in it.
  c.Outline(2.f, 0.45f);
  return c.ToPicture();
}

Picture PaintTabPlate(TabPlate plate) {
  art::Canvas c(kPageTabWidth, kPageTabHeight);
  const float w = float(kPageTabWidth), h = float(kPageTabHeight);
  struct Look {
    Color rim, bottom, top;
  };
  // Any plate other than OpenPage and CleanUp gets the last look, whose colours are slightly
  // see-through (alpha 225 and 235 of 255).
  const Look look = plate == TabPlate::OpenPage  ? Look{Rgb(214, 130, 24), Rgb(236, 226, 204), Rgb(255, 252, 240)}
                    : plate == TabPlate::CleanUp ? Look{Rgb(120, 30, 24), Rgb(190, 56, 44), Rgb(232, 100, 80)}
                                                 : Look{Rgb(20, 24, 34, 235), Rgb(40, 48, 66, 225), Rgb(66, 78, 104, 225)};
  // Rounded at the top only: the square bottom sits flush on the strip below.
  art::Shape outer = art::Union(art::Box({0.f, 0.f}, {w, h}, 14.f), art::Box({0.f, 0.f}, {w, h * 0.5f}));
  // Inset by 3 at the sides and top but not at the bottom, so the rim shows on three sides; the
  // corner radius 14 - 3 = 11 keeps the rim even round the corners. The half-height box squares
  // the bottom without touching the top corners only while h is at least 28.
  art::Shape inner = art::Union(art::Box({3.f, 0.f}, {w - 3.f, h - 3.f}, 11.f), art::Box({3.f, 0.f}, {w - 3.f, h * 0.5f}));
  c.Fill(outer, look.rim);
  c.Fill(inner, art::VerticalGradient(look.bottom, look.top, 0.f, h - 3.f));
  c.Fill(art::Box({12.f, h - 9.f}, {w - 12.f, h - 7.f}, 1.f), Color(1.f, 1.f, 1.f, 0.25f));
  return c.ToPicture();
}

}  // namespace content
