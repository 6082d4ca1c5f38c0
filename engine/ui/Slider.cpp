/*
 * Keeps a number inside a range and shows it by moving the anchors of the fill and handle. Pointer
 * input becomes a fraction of the track, then goes through SetNormalizedValue and SetValue, which
 * constrains, redraws and emits. OnUpdate repeats the visuals, since the range fields are public.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

float Slider::Constrain(float v) const {
  // The ends may be given in either order, and a NaN or infinite value falls back to the lower
  // one.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  if (std::fabs(maxValue - minValue) < 1e-12f) return 0.f;
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.f, 1.f);
}

// Also works for a reversed range: from 10 to 0, a fraction of 0.25 gives 7.5.
void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.f, 1.f)); }

void Slider::SetValue(float v) {
  float before = value();
  value_ = Constrain(v);
  UpdateVisuals();
  if (value_ != before) onValueChanged.Emit(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Constrain(v);
  UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
  // Read before the range changes, because value() constrains with the current ends. A value of 8
  // in 0..10 becomes 5 under 0..5 and is emitted.
  float before = value();
  minValue = min;
  maxValue = max;
  value_ = Constrain(value_);
  UpdateVisuals();
  if (value_ != before) onValueChanged.Emit(value_);
}

void Slider::FindParts() {
  if (!fillRect)
    if (Transform* t = transform().Find("Fill Area/Fill")) fillRect = t->gameObject().GetComponent<RectTransform>();
  if (!handleRect)
    if (Transform* t = transform().Find("Handle Slide Area/Handle"))
      handleRect = t->gameObject().GetComponent<RectTransform>();
}

void Slider::OnCreate() {
  Selectable::OnCreate();
  value_ = Constrain(value_);
  UpdateVisuals();
}

void Slider::OnUpdate() {
  Selectable::OnUpdate();
  UpdateVisuals();  // the range may have been changed through the fields
}

void Slider::UpdateVisuals() {
  FindParts();  // children built after the slider are picked up too
  float n = normalizedValue();
  if (RectTransform* f = fillRect.Get()) {
    f->anchorMin.x = 0.f;
    f->anchorMax.x = n;
  }
  if (RectTransform* h = handleRect.Get()) h->anchorMin.x = h->anchorMax.x = n;
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
  // Measure along the area the fill or the handle moves in, else along the slider itself.
  RectTransform* area = nullptr;
  // The parent is measured because the fill's own width follows the value and would shift the
  // scale during a drag.
  if (RectTransform* f = fillRect.Get()) area = f->parentRect();
  if (!area)
    if (RectTransform* h = handleRect.Get()) area = h->parentRect();
  if (!area) area = gameObject().GetComponent<RectTransform>();
  if (!area) return;
  glm::vec2 local;
  if (!area->ScreenPointToLocalPoint(screenPoint, local)) return;
  Rect r = area->rect();
  if (r.width <= 0.f) return;
  // In an area 200 wide centred on its pivot, r.x is -100, so local.x 50 gives 0.75.
  SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  if (!IsInteractable()) return;
  SetPressed(true);
  SetFromPointer(e.position);
}

void Slider::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Slider::OnDrag(const PointerEventData& e) {
  if (!IsInteractable()) return;
  SetFromPointer(e.position);
}

}  // namespace eng
