/*
 * Shared defaults for drawable elements; unless AppendDrawState is overridden, its false keeps the
 * canvas part drawn directly.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Color Graphic::DrawColor() const { return color * stateTint_; }

bool Graphic::AppendDrawState(DrawState&) const { return false; }

}  // namespace eng
