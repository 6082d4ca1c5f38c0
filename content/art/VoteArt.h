#pragma once
// The pictures of the voting panel: what the players may vote for next, two sets of three (new
// characters, new maps). Each picture is a row of simple marks on a sky, painted by one painter.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/art/Picture.h"
#include "engine/render/Color.h"

namespace content {

/// Size of a voting picture in pixels.
constexpr int kVotePictureWidth = 240;
constexpr int kVotePictureHeight = 180;

/// One mark of a picture; coordinates in pixels, y up, on a kVotePictureWidth x kVotePictureHeight canvas.
struct VoteMark {
  enum class Kind {
    Circle,    // points[0] centre, size radius
    Box,       // points[0] low corner, points[1] high corner, size corner radius
    Ellipse,   // points[0] centre, points[1] radii
    Line,      // a thick polyline through points, size half its thickness
    Polygon,   // a closed polygon through points
  };
  Kind kind;
  std::vector<glm::vec2> points;
  float size = 0.f;
  eng::Color colour;
};

/// One picture: its phrase key (the caption), its sky from the bottom colour to the top colour,
/// and its marks laid in order.
struct VotePoster {
  std::string_view key;
  eng::Color skyLow;
  eng::Color skyHigh;
  std::vector<VoteMark> marks;
};

/// The first set (three new characters) and the second (three new maps).
const std::vector<VotePoster>& VoteSetOne();
const std::vector<VotePoster>& VoteSetTwo();
/// The finished picture of a row: its sky and marks inside a rounded frame.
Picture PaintVotePoster(const VotePoster& poster);

}  // namespace content
