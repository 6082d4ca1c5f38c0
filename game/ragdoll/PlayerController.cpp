/*
 * Connects the ragdoll panel's widgets to the selected ragdoll. OpenPanel stores the selection and
 * loads its values into the widgets; after that each handler asks Selected for the ragdoll and
 * does nothing without one. Stretch, mirror and removal are noted for the undo before they are
 * applied, because the note needs the state from before the change.
 */
#include "game/ragdoll/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/panels/ItemPanel.h"
#include "game/panels/OpenController.h"
#include "game/ragdoll/PlayerConnection.h"
#include "game/sandbox/SandboxNotes.h"

namespace game {

void PlayerController::OnStart() {
  if (eng::Toggle* t = _rotateToggle.Get()) rotateLink_ = t->onValueChanged.Connect([this](bool on) { RotateToggle(on); });
  if (eng::Toggle* t = _freezeToggle.Get()) freezeLink_ = t->onValueChanged.Connect([this](bool on) { FreezeToggle(on); });
  if (eng::Button* b = _destroyBtn.Get()) destroyLink_ = b->onClick.Connect([this] { DestroyBtnClick(); });
}

// The next OpenPanel connects it again; the links made in OnStart stay.
void PlayerController::OnDisable() { sliderYLink_.Disconnect(); }

void PlayerController::OpenPanel(PlayerConnection* _player) {
  if (OpenController* oc = openController.Get()) oc->OpenPlayerCont();
  else eng::Debug::LogError("PlayerController has no panel switcher (openController); the ragdoll panel cannot be shown");
  // A null ragdoll still opens the panel but clears the selection, and the widgets keep their old
  // values.
  _currentPlayer = _player;
  if (!_player) return;
  // Showing a value never acts on the ragdoll: no change handler runs.
  if (eng::Slider* s = _scaleXslider.Get()) s->SetValueWithoutNotify(SliderXFor(_player->ScaleX()));
  // A factor of 1 is shown as 0.1 here and as 0.5 on the x slider.
  if (eng::Slider* s = _scaleYslider.Get()) s->SetValueWithoutNotify(SliderYFor(_player->ScaleY()));
  if (eng::Toggle* t = _rotateToggle.Get()) t->SetIsOnWithoutNotify(_player->RotationY() == 0.f);
  if (eng::Toggle* t = _freezeToggle.Get()) t->SetIsOnWithoutNotify(_player->IsFreeze());
  // One handler however often the panel opens; it goes when this component becomes inactive.
  if (eng::Slider* s = _scaleYslider.Get())
    sliderYLink_ = s->onValueChanged.Connect([this](float y) { OnChangeSliderY(y); });
}

namespace {

void Stretch(PlayerConnection& p, glm::vec2 to) {
  // Both factors are stored first because the stretch of colliders and joints is taken from these
  // fields. Writing them directly applies the stretch once, where the two setters would apply it
  // twice.
  p._scaleX = to.x;
  p._scaleY = to.y;
  p.LocalScale(to.x, to.y);
}

// A slider's drag is one action for the undo: its first change keeps the stretch it started from.
void NoteStretch(PlayerConnection& p, glm::vec2 to) {
  SandboxHistory* h = SandboxHistory::Of(p.world());
  const glm::vec2 from{p.ScaleX(), p.ScaleY()};
  if (!h || from == to) return;
  // The actions keep factors, not the component: each looks it up on the object it is given and
  // does nothing if it is missing.
  h->NoteChange(
      p.gameObject(), "stretch",
      [from](eng::GameObject& g) {
        if (auto* x = g.GetComponent<PlayerConnection>()) Stretch(*x, from);
      },
      [to](eng::GameObject& g) {
        if (auto* x = g.GetComponent<PlayerConnection>()) Stretch(*x, to);
      },
      true);
}

}  // namespace

PlayerConnection* PlayerController::Selected() const { return LiveSelection(_currentPlayer, kNoPlayerWarning); }

bool PlayerController::StretchFactor(float sliderValue, float offset, float& factor) {
  if (!std::isfinite(sliderValue)) {
    eng::Debug::LogWarning("PlayerController: ignored a stretch that is not a number");
    return false;
  }
  factor = std::clamp(sliderValue + offset, kMinStretch, kMaxStretch);
  return true;
}

void PlayerController::OnChangeSliderX(float x) {
  PlayerConnection* player = Selected();
  float factor;
  if (player && StretchFactor(x, kSliderXOffset, factor)) {
    // Must come before SetScaleX: NoteStretch reads the starting stretch from the player, and
    // afterwards it would equal the new one and nothing would be noted.
    NoteStretch(*player, {factor, player->ScaleY()});
    player->SetScaleX(factor);
  }
}

void PlayerController::OnChangeSliderY(float y) {
  PlayerConnection* player = Selected();
  float factor;
  if (player && StretchFactor(y, kSliderYOffset, factor)) {
    NoteStretch(*player, {player->ScaleX(), factor});
    player->SetScaleY(factor);
  }
}

void PlayerController::RotateToggle(bool right) {
  PlayerConnection* player = Selected();
  if (!player) return;
  const int facing = right ? 0 : -180;
  eng::Debug::Log(eng::LogText(facing));
  // Every write turns the ragdoll once: writing the facing it had turns it back.
  const float before = player->RotationY();
  if (SandboxHistory* h = SandboxHistory::Of(world()))
    h->NoteChange(
        player->gameObject(), "mirror",
        [before](eng::GameObject& g) {
          if (auto* x = g.GetComponent<PlayerConnection>()) x->SetRotationY(before);
        },
        [facing](eng::GameObject& g) {
          if (auto* x = g.GetComponent<PlayerConnection>()) x->SetRotationY(float(facing));
        });
  player->SetRotationY(float(facing));
}

void PlayerController::FreezeToggle(bool isFreeze) {
  if (PlayerConnection* player = Selected()) FreezeNoted(*player, isFreeze);
}

void PlayerController::DestroyBtnClick() {
  PlayerConnection* player = Selected();
  if (!player) return;
  CloseAllPanels(openController);
  // Noted before DestroyGO, while the ragdoll is still there to be recorded.
  NoteRemoval(player->gameObject());
  player->DestroyGO();
}

}  // namespace game
