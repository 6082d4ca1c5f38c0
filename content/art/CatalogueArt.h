#pragma once
// Generated pictures of the catalogue's page row: one picture per kind of item (the page buttons),
// the two clean-up pictures, and the plates they sit on. Every picture is a row of strokes painted
// by one painter, so a new kind is a new row. Pixels run bottom-up, as eng::Texture::FromPixels takes them.
#include "content/art/Picture.h"

namespace content {

/// Side of every catalogue icon in pixels.
constexpr int kCatalogueIconSize = 96;
/// A page button's plate (and a clean-up button's), in pixels; the bottom edge is square so the
/// plate sits on the catalogue strip like a folder tab.
constexpr int kPageTabWidth = 88;
constexpr int kPageTabHeight = 80;

enum class CatalogueIcon {
  Ragdolls,
  Guns,
  Blades,
  Explosives,
  Cars,
  Blocks,
  /// Clean-up: every ragdoll (a bin with a figure on it).
  ClearRagdolls,
  /// Clean-up: everything spawned (a bin with a crate and a ball on it).
  ClearAll,
};

inline constexpr CatalogueIcon kAllCatalogueIcons[] = {CatalogueIcon::Ragdolls,   CatalogueIcon::Guns, CatalogueIcon::Blades,
                                                       CatalogueIcon::Explosives, CatalogueIcon::Cars, CatalogueIcon::Blocks,
                                                       CatalogueIcon::ClearRagdolls, CatalogueIcon::ClearAll};

/// The icon, kCatalogueIconSize square, clear around its shape.
Picture PaintCatalogueIcon(CatalogueIcon icon);

enum class TabPlate {
  /// A page button whose page is hidden: a dark plate in the strip's colour.
  Page,
  /// The page button of the open page: a warm, bright plate.
  OpenPage,
  /// A clean-up button: a red plate.
  CleanUp,
};

/// The plate a page or clean-up button is drawn on (kPageTabWidth x kPageTabHeight).
Picture PaintTabPlate(TabPlate plate);

}  // namespace content
