/*
 * Turns short lists of marks into poster pictures. The poster functions build plain data through
 * the small mark helpers, and the two set functions keep the results for the rest of the run.
 * PaintVotePoster then fills the sky and takes each mark through Reach, for the pixels to visit,
 * and ShapeOf, for the distance function, before outlining the whole. Marks are laid in list
 * order, so a later one covers an earlier one, and moving an entry changes the picture.
 */
#include "content/art/VoteArt.h"

#include "content/art/Raster.h"

namespace content {

namespace {

using art::Rgb;
using K = VoteMark::Kind;

// These helpers fix the order of points that ShapeOf and Reach read back, such as centre then
// radii for an ellipse. They share names with the painters in art, which is why ShapeOf spells out
// art:: for those.
VoteMark Circle(glm::vec2 c, float r, eng::Color colour) { return {K::Circle, {c}, r, colour}; }
VoteMark Box(glm::vec2 lo, glm::vec2 hi, float r, eng::Color colour) { return {K::Box, {lo, hi}, r, colour}; }
VoteMark Ellipse(glm::vec2 c, glm::vec2 radii, eng::Color colour) { return {K::Ellipse, {c, radii}, 0.f, colour}; }
VoteMark Line(std::vector<glm::vec2> points, float half, eng::Color colour) { return {K::Line, std::move(points), half, colour}; }
VoteMark Polygon(std::vector<glm::vec2> points, eng::Color colour) { return {K::Polygon, std::move(points), 0.f, colour}; }

const eng::Color kDark = Rgb(28, 30, 40);
const eng::Color kGlint = Rgb(255, 255, 255, 150);

// A diver in a round brass helmet, bubbles rising.
VotePoster Diver() {
  // The helmet is a stack of discs on one centre, largest first: radius 52, then 32, then 27, so
  // what stays visible is a brass ring 20 pixels wide and a dark one of 5.
  const eng::Color brass = Rgb(201, 150, 62), brassDark = Rgb(150, 104, 38), suit = Rgb(214, 178, 70);
  // The key is a view of a string literal, so it stays valid as long as the program runs.
  return {"vote.diver",
          Rgb(10, 30, 70),
          Rgb(30, 120, 150),
          {Circle({44, 120}, 6, Rgb(200, 235, 255, 160)), Circle({36, 140}, 4, Rgb(200, 235, 255, 140)),
           Circle({50, 158}, 5, Rgb(200, 235, 255, 120)), Circle({196, 70}, 5, Rgb(200, 235, 255, 140)),
           Box({66, -10}, {174, 56}, 22, suit), Line({{92, 10}, {92, 52}}, 3, Rgb(170, 135, 50)),
           Line({{148, 10}, {148, 52}}, 3, Rgb(170, 135, 50)), Box({78, 40}, {162, 60}, 8, brassDark),
           Circle({120, 98}, 52, brass), Circle({120, 98}, 32, brassDark), Circle({120, 98}, 27, Rgb(40, 70, 84)),
           Circle({120, 94}, 19, Rgb(236, 190, 150)), Circle({113, 98}, 3, kDark), Circle({127, 98}, 3, kDark),
           Line({{114, 86}, {120, 84}, {126, 86}}, 1.5f, Rgb(140, 70, 60)), Line({{106, 110}, {112, 117}}, 3, kGlint),
           Circle({72, 98}, 9, brassDark), Circle({168, 98}, 9, brassDark), Circle({120, 148}, 6, brassDark)}};
}

// A boxy robot with lamp eyes and an antenna.
VotePoster Robot() {
  // The body starts at y = -10 with corner radius 10, so its rounded bottom corners fall below the
  // canvas and it is cut off straight. The mouth's bars at 107, 120 and 133 split 94..146 into
  // four gaps of 13 pixels, measured between centres.
  const eng::Color steel = Rgb(150, 162, 176), steelLight = Rgb(196, 206, 216), steelDark = Rgb(96, 106, 120);
  return {"vote.robot",
          Rgb(232, 120, 60),
          Rgb(250, 200, 110),
          {Box({62, -10}, {178, 54}, 10, steel), Circle({120, 28}, 9, Rgb(230, 60, 50)), Circle({120, 28}, 4, Rgb(255, 180, 160)),
           Box({106, 50}, {134, 68}, 3, steelDark), Box({60, 88}, {76, 120}, 4, steelDark), Box({164, 88}, {180, 120}, 4, steelDark),
           Box({72, 62}, {168, 142}, 14, steelLight), Circle({99, 106}, 14, kDark), Circle({99, 106}, 8, Rgb(90, 230, 240)),
           Circle({141, 106}, 14, kDark), Circle({141, 106}, 8, Rgb(90, 230, 240)), Box({94, 72}, {146, 86}, 4, kDark),
           Line({{107, 74}, {107, 84}}, 1.5f, steelLight), Line({{120, 74}, {120, 84}}, 1.5f, steelLight),
           Line({{133, 74}, {133, 84}}, 1.5f, steelLight), Line({{120, 142}, {120, 160}}, 3, steelDark),
           Circle({120, 164}, 7, Rgb(230, 60, 50))}};
}

// A cook with a puffed hat and a big moustache.
VotePoster Cook() {
  // The hat follows the head because it must hide the top of it: the head reaches y = 126 and the
  // hat begins at 118. The moustache halves span 95..121 and 119..145, overlapping by two pixels
  // so no skin shows between them.
  const eng::Color skin = Rgb(240, 196, 160), white = Rgb(248, 248, 244), moustache = Rgb(92, 56, 34);
  return {"vote.chef",
          Rgb(120, 180, 110),
          Rgb(236, 240, 200),
          {Box({60, -10}, {180, 56}, 24, white), Circle({104, 30}, 4, Rgb(180, 180, 190)), Circle({104, 12}, 4, Rgb(180, 180, 190)),
           Circle({136, 30}, 4, Rgb(180, 180, 190)), Circle({136, 12}, 4, Rgb(180, 180, 190)),
           Polygon({{98, 60}, {142, 60}, {120, 38}}, Rgb(210, 50, 50)), Circle({120, 90}, 36, skin),
           Circle({84, 90}, 7, Rgb(226, 176, 140)), Circle({156, 90}, 7, Rgb(226, 176, 140)), Circle({107, 98}, 4, kDark),
           Circle({133, 98}, 4, kDark), Circle({120, 88}, 7, Rgb(226, 160, 130)), Ellipse({108, 78}, {13, 5}, moustache),
           Ellipse({132, 78}, {13, 5}, moustache), Box({86, 118}, {154, 146}, 6, white), Circle({96, 154}, 19, white),
           Circle({120, 162}, 23, white), Circle({144, 154}, 19, white), Box({86, 118}, {154, 128}, 3, Rgb(214, 214, 220))}};
}

// An island volcano over the sea, lava running down and smoke above.
VotePoster Volcano() {
  // The sea comes after the mountain and reaches y = 42, hiding the mountain's base edge at 40.
  // Smoke alpha falls from 220 to 150 as the puffs rise.
  const eng::Color lava = Rgb(255, 120, 30);
  return {"vote.volcano",
          Rgb(250, 150, 90),
          Rgb(90, 60, 130),
          {Circle({196, 140}, 14, Rgb(255, 230, 160)), Circle({120, 146}, 14, Rgb(110, 100, 110, 220)),
           Circle({134, 162}, 18, Rgb(120, 110, 120, 190)), Circle({154, 172}, 16, Rgb(130, 120, 130, 150)),
           Polygon({{30, 40}, {210, 40}, {142, 128}, {98, 128}}, Rgb(96, 62, 50)),
           Polygon({{60, 40}, {98, 128}, {112, 128}, {90, 40}}, Rgb(120, 80, 62)),
           Polygon({{98, 128}, {142, 128}, {134, 118}, {106, 118}}, lava), Line({{114, 120}, {108, 96}, {100, 72}, {96, 50}}, 4, lava),
           Line({{128, 120}, {136, 100}, {150, 80}}, 3, lava), Box({-10, -10}, {250, 42}, 0, Rgb(40, 110, 170)),
           Line({{20, 30}, {44, 30}}, 2, Rgb(150, 200, 230)), Line({{170, 20}, {200, 20}}, 2, Rgb(150, 200, 230)),
           Line({{90, 12}, {120, 12}}, 2, Rgb(150, 200, 230))}};
}

// A glass dome and a dish on a grey moon, the home planet in the black sky.
VotePoster MoonBase() {
  // The ground is the top of a huge ellipse centred below the canvas: its horizon is at y = -40 +
  // 100 = 60 in the middle and drops to 40 at both sides, where 120 / 200 = 0.6 leaves 0.8 of the
  // height.
  const eng::Color ground = Rgb(150, 150, 160), crater = Rgb(118, 118, 130), frame = Rgb(220, 224, 236);
  return {"vote.moonbase",
          Rgb(24, 26, 60),
          Rgb(4, 6, 20),
          {Circle({30, 150}, 1.5f, frame), Circle({80, 165}, 1.5f, frame), Circle({130, 150}, 1.2f, frame),
           Circle({150, 172}, 1.5f, frame), Circle({20, 110}, 1.2f, frame), Circle({110, 120}, 1.2f, frame),
           Circle({190, 142}, 22, Rgb(60, 120, 220)), Ellipse({184, 146}, {9, 6}, Rgb(80, 180, 90)),
           Ellipse({198, 134}, {6, 4}, Rgb(80, 180, 90)), Ellipse({120, -40}, {200, 100}, ground),
           Ellipse({40, 30}, {16, 5}, crater), Ellipse({200, 24}, {20, 6}, crater), Ellipse({150, 10}, {12, 4}, crater),
           Circle({96, 50}, 38, Rgb(170, 220, 255, 170)), Line({{58, 50}, {134, 50}}, 3, frame),
           Line({{96, 50}, {96, 88}}, 2, frame), Line({{70, 76}, {122, 76}}, 2, frame), Box({84, 50}, {108, 70}, 3, Rgb(240, 200, 90)),
           Line({{170, 50}, {170, 92}}, 3, frame), Ellipse({170, 98}, {16, 7}, frame), Line({{170, 98}, {180, 108}}, 1.5f, frame)}};
}

// A stepped stone temple in a jungle clearing: palm leaves on both sides, vines, a stream below.
VotePoster JungleTemple() {
  // Each tier's base is two pixels narrower per side than the top of the tier below (76..164
  // carries 78..162), which makes the ledges. The stream is laid late so that it covers the feet
  // of the trunks.
  const eng::Color leaf = Rgb(40, 120, 60), leafDark = Rgb(24, 86, 44), stone = Rgb(150, 140, 110),
                   stoneDark = Rgb(112, 104, 82), trunk = Rgb(110, 76, 44);
  return {"vote.jungle",
          Rgb(150, 210, 150),
          Rgb(70, 150, 190),
          {Circle({60, 150}, 13, Rgb(255, 244, 200)), Box({-10, -10}, {250, 50}, 0, Rgb(70, 130, 60)),
           Polygon({{64, 48}, {176, 48}, {164, 74}, {76, 74}}, stoneDark), Polygon({{78, 74}, {162, 74}, {152, 98}, {88, 98}}, stone),
           Polygon({{90, 98}, {150, 98}, {142, 120}, {98, 120}}, stoneDark), Box({104, 120}, {136, 138}, 2, stone),
           Box({114, 120}, {126, 132}, 1, Rgb(40, 34, 30)), Box({112, 48}, {128, 66}, 1, Rgb(40, 34, 30)),
           Line({{20, 10}, {24, 60}, {30, 110}}, 5, trunk), Line({{214, 10}, {210, 60}, {206, 104}}, 5, trunk),
           Ellipse({12, 114}, {26, 9}, leaf), Ellipse({46, 112}, {24, 8}, leafDark), Ellipse({28, 126}, {18, 8}, leaf),
           Ellipse({190, 108}, {24, 8}, leafDark), Ellipse({224, 110}, {26, 9}, leaf), Ellipse({206, 122}, {18, 8}, leaf),
           Line({{46, 112}, {50, 90}, {46, 70}}, 1.5f, leafDark), Line({{190, 108}, {186, 86}, {190, 64}}, 1.5f, leafDark),
           Box({-10, -10}, {250, 20}, 0, Rgb(70, 150, 200)), Line({{30, 8}, {60, 8}}, 1.5f, Rgb(190, 230, 250)),
           Line({{150, 12}, {180, 12}}, 1.5f, Rgb(190, 230, 250))}};
}

art::Shape ShapeOf(const VoteMark& m) {
  // A missing point reads as (0, 0) instead of running past the end of the list. Lines and
  // polygons hand over their whole list and don't use this.
  auto at = [&](size_t i) { return i < m.points.size() ? m.points[i] : glm::vec2(0.f); };
  switch (m.kind) {
    case K::Circle: return art::Circle(at(0), m.size);
    case K::Box: return art::Box(at(0), at(1), m.size);
    case K::Ellipse: return art::Ellipse(at(0), at(1));
    case K::Line: return art::Polyline(m.points, m.size);
    case K::Polygon: return art::Polygon(m.points);
  }
  return art::Circle({0.f, 0.f}, 0.f);
}

// The pixels a mark can reach, so that a small mark visits only its own corner of the canvas.
void Reach(const VoteMark& m, glm::vec2& lo, glm::vec2& hi) {
  // Starts inside out, so the first point sets both corners.
  lo = glm::vec2(1e9f);
  hi = glm::vec2(-1e9f);
  for (glm::vec2 p : m.points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  float pad = m.size;
  // An ellipse's second point holds radii, not a position, so the box is rebuilt from the centre.
  // The moon's ground, {120, -40} with {200, 100}, gives (-80, -140) to (320, 60) before the
  // margin.
  if (m.kind == K::Ellipse && m.points.size() > 1) {
    lo = m.points[0] - m.points[1];
    hi = m.points[0] + m.points[1];
    pad = 0.f;
  }
  // The two extra pixels keep the soft edge inside the box: a circle at (44, 120) of radius 6
  // gives (36, 112) to (52, 128).
  lo -= glm::vec2(pad + 2.f);
  hi += glm::vec2(pad + 2.f);
}

}  // namespace

const std::vector<VotePoster>& VoteSetOne() {
  // Built on the first call and kept, so the returned reference stays valid and later calls cost
  // nothing.
  static const std::vector<VotePoster> set = {Diver(), Robot(), Cook()};
  return set;
}

const std::vector<VotePoster>& VoteSetTwo() {
  static const std::vector<VotePoster> set = {Volcano(), MoonBase(), JungleTemple()};
  return set;
}

Picture PaintVotePoster(const VotePoster& poster) {
  const float w = float(kVotePictureWidth), h = float(kVotePictureHeight);
  art::Canvas canvas(kVotePictureWidth, kVotePictureHeight);
  art::Shape frame = art::Box({0.f, 0.f}, {w, h}, 16.f);
  canvas.Fill(frame, art::VerticalGradient(poster.skyLow, poster.skyHigh, 0.f, h));
  // The marks stay inside the rounded frame.
  for (const VoteMark& m : poster.marks) {
    glm::vec2 lo, hi;
    Reach(m, lo, hi);
    eng::Color c = m.colour;
    // FillInside keeps the alpha already there, so marks that run past the frame, such as a sea
    // from -10 to 250, leave the rounded corners clear.
    canvas.FillInside(ShapeOf(m), [c](glm::vec2) { return c; }, lo, hi);
  }
  // Comes last so that marks can't paint over the border; the canvas edge counts as outside, so
  // the straight sides darken too.
  canvas.Outline(3.f, 0.7f);
  return canvas.ToPicture();
}

}  // namespace content
