#pragma once
// Keeps an interface element whole on narrow screens: when the canvas is narrower than the
// element and its margins, the element is scaled down (about its pivot) until it fits; on wider
// canvases it keeps its own size.
#include "engine/scene/Component.h"

namespace content {

class FitToCanvasWidth : public eng::Component {
 public:
  /// Canvas units kept free on each side.
  float margin = 16.f;

  /// Scales the element for the current canvas now (the frame calls it when the canvas width changes).
  void Apply();
  void OnUpdate() override;

 private:
  float lastCanvasWidth_ = -1.f;
};

}  // namespace content
