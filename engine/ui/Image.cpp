/*
 * Turns a sprite or a plain colour into quads in the rect's local space and hands them to the
 * render context with the object's world matrix. Draw uses the rect from the last layout, so
 * layout has to run first. Any further property Draw comes to depend on must also go into
 * AppendDrawState, or the canvas keeps showing an old picture.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/RenderContext.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (rt && sprite) rt->SetSizeWithCurrentAnchors(sprite->rect().size());
}

bool Image::AppendDrawState(DrawState& state) const {
  state.Add(DrawColor());
  state.Add(int(type));
  state.Add(fillAmount);
  state.Add(pixelsPerUnitMultiplier);
  state.Add(preserveAspect);
  state.Add(static_cast<const void*>(sprite.get()));
  if (sprite) {
    const Rect& r = sprite->rect();
    for (float v : {r.x, r.y, r.width, r.height, sprite->border().x, sprite->border().y, sprite->border().z,
                    sprite->border().w, sprite->pixelsPerUnit()})
      state.Add(v);
    const Texture* t = sprite->texture().get();
    state.Add(static_cast<const void*>(t));
    if (t) {
      // The address alone would miss a change made to the same texture object.
      state.Add(t->version());
      state.Add(int(t->filterMode));
    }
  }
  return true;
}

void Image::Draw(RenderContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Color c = DrawColor();
  if (c.a <= 0.f) return;
  Rect r = rt->lastRect();
  if (r.width <= 0.f || r.height <= 0.f) return;
  Affine2D xf = Affine2D::FromMatrix(transform().localToWorldMatrix());
  quads_.clear();
  if (!sprite) {
    float amount = type == ImageType::Filled ? std::clamp(fillAmount, 0.f, 1.f) : 1.f;
    if (amount <= 0.f) return;
    // Without a sprite the quad itself is narrowed: a 200-unit width at fillAmount 0.25 gives 50
    // units from the left.
    quads_.push_back(RectQuad(Rect(r.x, r.y, r.width * amount, r.height)));
    ctx.DrawQuads(nullptr, quads_, xf, c);
    return;
  }
  switch (type) {
    case ImageType::Simple:
      if (preserveAspect && sprite->rect().width > 0 && sprite->rect().height > 0) {
        float aspect = sprite->rect().width / sprite->rect().height;
        // The tighter side decides: a square sprite in a 300x100 rect becomes 100x100, starting
        // 100 units in from the left.
        glm::vec2 sz = r.width / r.height > aspect ? glm::vec2(r.height * aspect, r.height)
                                                   : glm::vec2(r.width, r.width / aspect);
        glm::vec2 c0 = r.center() - sz * 0.5f;
        BuildSimpleQuads(*sprite, Rect(c0.x, c0.y, sz.x, sz.y), quads_);
      } else {
        BuildSimpleQuads(*sprite, r, quads_);
      }
      break;
    case ImageType::Sliced:
      BuildSlicedQuads(*sprite, r, sprite->border() * pixelsPerUnitMultiplier, quads_);
      break;
    case ImageType::Filled:
      BuildFilledHorizontalQuads(*sprite, r, fillAmount, quads_);
      break;
  }
  ctx.DrawQuads(sprite->texture().get(), quads_, xf, c);
}

}  // namespace eng
