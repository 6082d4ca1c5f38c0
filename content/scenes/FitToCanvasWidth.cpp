/*
 * Watches the canvas width alone and rescales when it changes, so code that alters the element's
 * own width must call Apply itself.
 */
#include "content/scenes/FitToCanvasWidth.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {

float CanvasWidth(eng::RectTransform& rt) {
  eng::Canvas* canvas = rt.canvas();
  return canvas ? canvas->CanvasSize().x : 0.f;
}

}  // namespace

void FitToCanvasWidth::OnUpdate() {
  auto* rt = gameObject().GetComponent<eng::RectTransform>();
  if (rt && CanvasWidth(*rt) != lastCanvasWidth_) Apply();
}

void FitToCanvasWidth::Apply() {
  auto* rt = gameObject().GetComponent<eng::RectTransform>();
  if (!rt) return;
  float canvasWidth = CanvasWidth(*rt);
  lastCanvasWidth_ = canvasWidth;
  float width = rt->sizeDelta.x;
  if (canvasWidth <= 0.f || width <= 0.f) return;
  // With a margin of 16, an element 784 wide on a canvas of 600 gets 568 / 784, about 0.72.
  float scale = std::clamp((canvasWidth - 2.f * margin) / width, 0.05f, 1.f);
  transform().SetLocalScale({scale, scale, 1.f});
}

}  // namespace content
