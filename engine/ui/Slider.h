#pragma once
// A value between minValue and maxValue set by pressing or dragging along the widget (left to right).
//
// Expected children (found by name when the references are left empty): "Fill Area/Fill", whose
// anchorMax.x follows the normalised value so its Image shows the filled part, and optionally
// "Handle Slide Area/Handle", whose anchors follow the value.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class RectTransform;

class Slider : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IDragHandler {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  /// Rounds the value to whole numbers.
  bool wholeNumbers = false;
  /// Emitted with the new value whenever it changes by the pointer or SetValue.
  Event<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  /// The value, kept inside the range (and whole when wholeNumbers).
  float value() const { return Constrain(value_); }
  /// Sets the value (constrained); emits onValueChanged when it changed.
  void SetValue(float v);
  /// Sets the value (constrained) without emitting.
  void SetValueWithoutNotify(float v);
  /// The value as a fraction of the range, 0..1.
  float normalizedValue() const;
  void SetNormalizedValue(float n);
  /// Sets both ends of the range; the value is constrained again (and emits when that changed it).
  void SetRange(float min, float max);

  void OnCreate() override;
  void OnUpdate() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  float Constrain(float v) const;
  void UpdateVisuals();
  void FindParts();
  void SetFromPointer(glm::vec2 screenPoint);
  float value_ = 0.f;
};

}  // namespace eng
