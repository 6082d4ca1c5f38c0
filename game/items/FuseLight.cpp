#include "game/items/FuseLight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/effects/AudioManager.h"

namespace game {

void FuseLight::Light(float seconds) {
  seconds = std::max(seconds, 0.f);
  const double now = world().time().time;
  if (lit_ && end_ <= now + seconds) return;  // the sooner end stands
  if (!lit_) {
    phase_ = 0.f;
    ticks_ = 0;
    eng::Debug::Log(eng::LogText("The fuse of \"", gameObject().name, "\" burns: ", seconds, " s"));
  }
  lit_ = true;
  end_ = now + seconds;
  total_ = std::max(seconds, 0.05f);
  Show(true);
  OnUpdate();
}

void FuseLight::PutOut() {
  lit_ = false;
  Show(false);
}

float FuseLight::SecondsLeft() const {
  if (!lit_) return 0.f;
  return float(std::max(0.0, end_ - world().time().time));
}

void FuseLight::Show(bool shown) {
  on_ = false;
  if (eng::SpriteRenderer* l = light.Get()) l->gameObject().SetActive(shown);
  if (eng::SpriteRenderer* r = ring.Get()) r->gameObject().SetActive(shown);
}

void FuseLight::OnUpdate() {
  if (!lit_) return;
  const float left = SecondsLeft();
  const float burnt = std::clamp(1.f - left / total_, 0.f, 1.f);
  // The blink quickens as the end nears, so the last second reads as "now".
  const float rate = kSlowestBlinks + (kFastestBlinks - kSlowestBlinks) * burnt * burnt;
  const float before = phase_;
  phase_ += rate * world().time().deltaTime;
  const bool starts = ticks_ == 0 || std::floor(phase_) > std::floor(before);
  on_ = std::fmod(phase_, 1.f) < 0.5f;
  if (starts) {
    ++ticks_;
    if (AudioManager* audio = AudioManager::Instance.Get(); audio && tick) audio->PlaySound(tick);
  }
  // Drawn over the item whatever order the item is drawn in now (a hand puts it behind the fist).
  const auto* own = gameObject().GetComponent<eng::SpriteRenderer>();
  const int over = own ? own->sortingOrder + 1 : 1;
  if (eng::SpriteRenderer* l = light.Get()) {
    l->sortingOrder = over + 1;
    // Off, the lamp goes dark rather than away: it still shows where the fuse is.
    l->color = on_ ? eng::Color(1.f, 1.f, 1.f, 1.f) : eng::Color(0.4f, 0.4f, 0.4f, 0.7f);
  }
  if (eng::SpriteRenderer* r = ring.Get()) {
    r->sortingOrder = over;
    const float s = ringEndScale + (1.f - ringEndScale) * (1.f - burnt);
    r->transform().SetLocalScale({s, s, 1.f});
    r->color.a = 0.7f + 0.3f * burnt;
  }
}

}  // namespace game
