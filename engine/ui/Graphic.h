#pragma once
// The base of every drawable interface element (Image, Text): a tint colour and pointer hits.
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace eng {

class RectTransform;
class RenderContext;

class Graphic : public Component {
 public:
  /// Tint multiplied into what the element draws; alpha fades it.
  Color color = Color::White();
  /// When true the element takes pointer hits (Canvas::RaycastAll); when false pointers pass through.
  bool raycastTarget = true;

  /// The element's layout, or nullptr when the object has no RectTransform.
  RectTransform* rectTransform() const;
  /// The colour actually drawn: color times the tint of a Selectable on the same object.
  Color DrawColor() const;
  /// Multiplies a tint (pressed or disabled look) into the drawn colour; widgets call it.
  void SetStateTint(const Color& tint) { stateTint_ = tint; }
  /// Draws the element; the renderer has laid out the rect already.
  virtual void Draw(RenderContext& ctx) = 0;

 private:
  Color stateTint_ = Color::White();
};

}  // namespace eng
