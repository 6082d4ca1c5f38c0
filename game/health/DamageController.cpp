#include "game/health/DamageController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

namespace game {

void DamageController::OnStart() {
  reducedAttackImpact = radiusOfImpact / 2;  // integer division rounds toward zero
  eng::SpriteRenderer* sr = gameObject().GetComponent<eng::SpriteRenderer>();
  spriteRenderer.Reset(sr);
  if (!sr || !sr->sprite) {
    eng::Debug::LogError(eng::LogText("DamageController on \"", gameObject().name,
                                      "\": no sprite to paint wounds into; give the object a SpriteRenderer with a sprite"));
    return;
  }
  const eng::Sprite& old = *sr->sprite;
  if (!old.texture()->isReadable) {
    eng::Debug::LogError(eng::LogText("DamageController on \"", gameObject().name, "\": texture \"", old.texture()->name,
                                      "\" is not readable, so no wounds show; mark the picture readable"));
    return;
  }
  // The shared picture stays untouched: this part paints its own copy, shown through a sprite over
  // the same area with its pivot at the centre.
  texture = old.texture()->Copy();
  sr->sprite = eng::Sprite::Create(texture, old.rect(), {0.5f, 0.5f}, old.pixelsPerUnit(), old.border());
}

void DamageController::OnCollisionBegin(const eng::Collision2D& c) {
  const eng::GameObject* other = c.gameObject.Get();
  isBullet = other && other->CompareTag("Bullet");
  if (isBullet) eng::Debug::Log("Bullet");
  if (other && (other->CompareTag("ItemToAttack") || other->CompareTag("Player"))) {
    radiusOfImpact = reducedAttackImpact;
    eng::Debug::Log("Weak Atack");
    isAtackItem = true;
  } else {
    radiusOfImpact = 2 * reducedAttackImpact;
    isAtackItem = false;
  }
  if (c.contactCount() == 0) return;
  ApplyDamage(c.GetContact(0).point, glm::length(c.relativeVelocity));
}

glm::vec2 DamageController::WorldToTexturePoint(glm::vec2 worldPoint) const {
  const eng::SpriteRenderer* sr = spriteRenderer.Get();
  if (!sr || !sr->sprite) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan};
  }
  glm::vec3 local = sr->transform().InverseTransformPoint({worldPoint, 0.f});
  // The picture is drawn mirrored about the object's origin: the pixel under the point is the one
  // the mirror brought there.
  if (sr->flipX) local.x = -local.x;
  if (sr->flipY) local.y = -local.y;
  const eng::Rect bounds = sr->sprite->localBounds();
  const eng::Rect& rect = sr->sprite->rect();
  return {std::floor((local.x - bounds.x) / bounds.width * rect.width + rect.x),
          std::floor((local.y - bounds.y) / bounds.height * rect.height + rect.y)};
}

void DamageController::ApplyDamage(glm::vec2 worldPoint, float force) {
  if (!(force > forceRequired) && !isBullet && !isAtackItem) return;
  eng::Texture* tex = texture.get();
  if (!tex || !tex->isReadable) return;  // set-up already said why
  if (radiusOfImpact < 1) return;  // no hole, no wound
  const glm::vec2 p = WorldToTexturePoint(worldPoint);
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  // In doubles first, so a point far off the picture cannot overflow the note.
  const double limit = 1e6;
  PaintWound({int(std::clamp(double(p.x), -limit, limit)), int(std::clamp(double(p.y), -limit, limit)), radiusOfImpact});
}

void DamageController::PaintWound(const Wound& w) {
  eng::Texture* tex = texture.get();
  if (!tex || !tex->isReadable) return;  // set-up already said why
  const int64_t R = w.radius;
  if (R < 1) return;
  // The same wound again paints nothing new (a hole stays a hole, a rim a rim): noted once.
  if (_wounds.size() < kMaxWoundNotes && std::find(_wounds.begin(), _wounds.end(), w) == _wounds.end()) _wounds.push_back(w);
  const int64_t B = std::max(redBorderWidth, 0);
  const int f = std::max(pixelationFactor, 1);
  const int W = tex->width(), H = tex->height();
  const double px = w.x, py = w.y, reach = double(R + B);
  // In doubles, so a point far off the picture or a huge radius cannot overflow before the clamp.
  const int x0 = int(std::clamp(px - reach, 0.0, double(W))), x1 = int(std::clamp(px + reach, 0.0, double(W)));
  const int y0 = int(std::clamp(py - reach, 0.0, double(H))), y1 = int(std::clamp(py + reach, 0.0, double(H)));
  if (x0 >= x1 || y0 >= y1) return;
  const int64_t cx = int64_t(px), cy = int64_t(py);
  const int64_t holeSq = R * R, rimSq = (R + B) * (R + B);
  const eng::Color32 rim = eng::Color32::From(borderColor);
  // Straight into the picture's rows (top row first): a wound is hundreds of pixels, and a call per
  // pixel made a map of a few thousand wounds slow to bring back.
  eng::Color32* pixels = tex->EditPixels();
  if (!pixels) return;
  auto at = [&](int x, int y) -> eng::Color32& { return pixels[size_t(H - 1 - y) * size_t(W) + size_t(x)]; };
  for (int y = y0; y < y1; y += f) {
    const int rows = std::min(f, H - y);
    const int64_t dy = y - cy;
    for (int x = x0; x < x1; x += f) {
      const int64_t dx = x - cx, dSq = dx * dx + dy * dy;
      eng::Color32 c = at(x, y);
      // A pixel already see-through stays so: a new rim never covers an old hole.
      if (dSq <= holeSq) c.a = 0;
      else if (c.a != 0 && dSq <= rimSq) c = rim;
      const int cols = std::min(f, W - x);
      for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) at(x + j, y + i) = c;
    }
  }
  tex->Edited(x0, y0, std::min(x1 + f, W), std::min(y1 + f, H));
  // Marks the copy changed: it goes to the screen once at the next draw, however many wounds came first.
  tex->Apply();
}

}  // namespace game
