#pragma once
// The base of every drawable interface element (Image, Text): a tint colour and pointer hits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace eng {

class RectTransform;
class RenderContext;

/// A fingerprint of everything that decides how part of a canvas looks: the canvas keeps its drawing
/// while the fingerprint stays the same (FNV-1a over the values added, in order).
class DrawState {
 public:
  void Add(const void* bytes, size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
  }
  void Add(float v) { Add(&v, sizeof v); }
  void Add(int v) { Add(&v, sizeof v); }
  void Add(bool v) { Add(int(v)); }
  void Add(uint64_t v) { Add(&v, sizeof v); }
  void Add(const void* pointer) { Add(uint64_t(reinterpret_cast<uintptr_t>(pointer))); }
  void Add(const Color& c) {
    Add(c.r);
    Add(c.g);
    Add(c.b);
    Add(c.a);
  }
  void Add(const std::string& s) {
    Add(uint64_t(s.size()));
    Add(s.data(), s.size());
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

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
  /// Adds to the fingerprint everything of the element's own that changes what Draw draws (its
  /// rect, transform, activity and order are the canvas's to add); false for an element whose look
  /// cannot be told that way, which its canvas then draws afresh every frame.
  virtual bool AppendDrawState(DrawState& state) const;

 private:
  Color stateTint_ = Color::White();
};

}  // namespace eng
