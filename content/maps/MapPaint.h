#pragma once
// The one painter of every map look: tiles (with their patterns), the ground's surface and earth,
// water, props and skylines made of shapes, and spinning parts. Pictures are painted once and
// shared by every world.
#include <memory>

#include "content/art/Picture.h"
#include "content/maps/MapRows.h"

namespace content {

/// Pixels of a block tile; a block tile covers one world unit.
constexpr int kBlockTilePixels = 64;
/// Pixels per world unit of props, skylines and spinning parts.
constexpr float kPropPixelsPerUnit = 40.f;

/// A seamless kBlockTilePixels square of the look's pattern.
std::shared_ptr<const Picture> BlockTile(const TileLook& look);
/// The ground's edge tile (kGroundTileSize square, surface line at kGroundSurfaceY, clear above)
/// and the earth below it; an empty look name gives the meadow's grass and earth.
std::shared_ptr<const Picture> SurfaceTile(std::string_view look);
std::shared_ptr<const Picture> EarthTile(std::string_view look);
/// A water picture drawn nine-sliced: a bright surface line over a deepening body.
std::shared_ptr<const Picture> WaterPicture(const TileLook& look);
/// Pixels of the water picture's surface band (its top border for nine-slicing).
constexpr int kWaterSurfacePixels = 6;
/// The prop's shapes at kPropPixelsPerUnit, outlined.
std::shared_ptr<const Picture> PropPicture(const PropLook& look);
/// The same as a skyline: what passes one side comes in at the other, so copies side by side meet.
std::shared_ptr<const Picture> SkylinePicture(const PropLook& look);
/// A spinning part as the piece describes it (arms or a wheel with spokes), centred.
std::shared_ptr<const Picture> SpinnerPicture(const Piece& piece, const TileLook& look);

}  // namespace content
