/*
 * Lays white bars and triangles at fixed pixel positions on a transparent square canvas and
 * darkens the edge last; the coordinates don't follow kPanelIconSize, so a new size would not
 * scale them.
 */
#include "content/art/TimeArt.h"

#include "content/art/PanelArt.h"
#include "content/art/Raster.h"

namespace content {

using art::Box;
using art::Canvas;
using art::Polygon;
using eng::Color;

namespace {

// The play triangle, pointing right, its left edge at x0.
art::Shape Triangle(float x0, float x1) { return Polygon({{x0, 12.f}, {x0, 52.f}, {x1, 32.f}}); }

}  // namespace

Picture PaintTimeIcon(TimeIcon icon) {
  Canvas c(kPanelIconSize, kPanelIconSize);
  switch (icon) {
    case TimeIcon::Pause:
      c.Fill(Box({17.f, 12.f}, {27.f, 52.f}, 2.5f), Color::White());
      c.Fill(Box({37.f, 12.f}, {47.f, 52.f}, 2.5f), Color::White());
      break;
    case TimeIcon::Play: c.Fill(Triangle(20.f, 50.f), Color::White()); break;
    case TimeIcon::Step:
      c.Fill(Triangle(12.f, 40.f), Color::White());
      c.Fill(Box({43.f, 12.f}, {51.f, 52.f}, 2.f), Color::White());
      break;
    case TimeIcon::None: break;
  }
  // Runs after the switch because the edge is found from the alpha of the finished shapes.
  c.Outline(1.2f, 0.5f);
  return c.ToPicture();
}

}  // namespace content
