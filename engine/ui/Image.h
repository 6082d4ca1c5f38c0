#pragma once
// An interface picture: a sprite, or a plain colour when it has none, over its RectTransform.
#include <memory>

#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

enum class ImageType {
  /// The sprite stretched over the rect.
  Simple,
  /// Nine-slice over the rect: the sprite's border keeps its size (border pixels x pixelsPerUnitMultiplier canvas units).
  Sliced,
  /// The left fillAmount of the rect (a horizontal bar filling from the left).
  Filled,
};

class Image : public Graphic {
 public:
  /// The picture; empty draws a plain rectangle of `color`.
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  /// Filled: how much of the width shows, 0..1.
  float fillAmount = 1.f;
  /// Sliced: canvas units per border pixel.
  float pixelsPerUnitMultiplier = 1.f;
  /// Simple: keeps the sprite's proportions inside the rect (centred) instead of stretching.
  bool preserveAspect = false;

  /// Sizes the rect to the sprite's pixel size (one canvas unit per pixel).
  void SetNativeSize();
  void Draw(RenderContext& ctx) override;
  bool AppendDrawState(DrawState& state) const override;

 private:
  std::vector<LocalQuad> quads_;
};

}  // namespace eng
