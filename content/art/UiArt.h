#pragma once
// Generated interface pictures: currency, price and advertisement badges, the catalogue button
// frame and its lock, the tutorial hand, advertisement backgrounds, the ground and the sky.
// Every picture's pixels run bottom-up, as eng::Texture::FromPixels takes them.
#include "content/art/Picture.h"

namespace content {

constexpr int kCrystalSize = 48;
constexpr int kPriceBadgeWidth = 96;
constexpr int kPriceBadgeHeight = 36;
constexpr int kAdBadgeSize = 48;
constexpr int kButtonFrameSize = 128;
/// Nine-slice border of the button frame: the corners and edges lie within this many pixels of
/// each side, and everything between stays the same along the stretched direction.
constexpr int kButtonFrameBorder = 24;
constexpr int kLockSize = 40;
constexpr int kTutorialHandSize = 96;
/// The pixel at the tip of the tutorial hand's pointing finger (from the bottom-left corner).
constexpr int kTutorialHandTipX = 44;
constexpr int kTutorialHandTipY = 92;
constexpr int kBannerWidth = 320;
constexpr int kBannerHeight = 50;
constexpr int kAdCardWidth = 240;
constexpr int kAdCardHeight = 320;
constexpr int kGroundTileSize = 128;
/// The ground tile's grass ends below this row; above it the tile is clear but for grass blades.
constexpr int kGroundSurfaceY = 106;
constexpr int kSkyWidth = 4;
constexpr int kSkyHeight = 256;

/// A faceted blue-cyan gem, the crystal currency.
Picture PaintCrystal();
/// A small rounded dark plate to show a crystal icon and a price on.
Picture PaintPriceBadge();
/// A rounded orange plate with a white play triangle and film-strip holes: "unlock by watching".
Picture PaintRewardedAdBadge();
/// A rounded light plate with a dark border, for nine-slice stretching (kButtonFrameBorder).
Picture PaintButtonFrame();
/// A padlock to lay over a locked catalogue button.
Picture PaintLockOverlay();
/// A white-gloved hand pointing up, the fingertip at (kTutorialHandTipX, kTutorialHandTipY): the
/// tutorial's picture on the way out of the catalogue (pressing and dragging).
Picture PaintTutorialFinger();
/// The same glove opened, fingers spread, the middle fingertip at (kTutorialHandTipX,
/// kTutorialHandTipY): the tutorial's picture on the way back (the item let go).
Picture PaintTutorialOpenHand();
/// The background of a banner advertisement strip (opaque).
Picture PaintBannerStrip();
/// The background of an advertisement card: a rounded plate with a coloured header, a picture
/// well in the middle and a button plate at the bottom.
Picture PaintAdCard();
/// Dirt under a grass edge; tiles seamlessly side by side.
Picture PaintGroundTile();
/// Deeper earth to lay below the grass edge (kGroundTileSize square): the edge tile's bottom colour
/// with stones and streaks; tiles seamlessly both ways.
Picture PaintDirtTile();
/// A sky strip, deep blue at the top to pale at the horizon, to stretch over the background.
Picture PaintSkyGradient();

}  // namespace content
