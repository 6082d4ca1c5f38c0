/*
 * Runs a looping hand animation as a coroutine that eases the hand to a marker and back, swapping
 * the picture at each end. OnStart must record the resting position first, because the return
 * slide, StopAnimation and SetStartPos all rely on it. StartAnim launches the routine, and the
 * playing flag and routine handle it shares with StopAnimation decide whether a start or stop does
 * anything.
 */
#include "game/tutorial/TutoController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
constexpr const char* kTutoKey = "wasTuto";
constexpr float kReach = 0.3f;
constexpr double kPause = 0.2;
constexpr float kRaise = 100.f;
}  // namespace

void TutoController::OnCreate() {
  // Scene controls and animation events start and stop the hand by name.
  RegisterOperation("StartAnim", [this] { StartAnim(); });
  RegisterOperation("StopAnimation", [this] { StopAnimation(); });
}

void TutoController::OnStart() {
  if (eng::GameObject* hand = _hand.Get()) _startPos = hand->transform().position();
  if (eng::GameObject* point = _pointToMoveTo.Get()) {
    eng::Transform& t = point->transform();
    // Subtracting a downward vector raises the marker: y = 50 becomes 150.
    t.SetPosition(t.position() - glm::vec3(0.f, -1.f, 0.f) * kRaise);
  }
  ShowHand(false);
}

// If the object is still active, the flag and handle are kept so StopAnimation can still end the
// routine.
void TutoController::OnDisable() {
  // Deactivating this object ends its routines; forget the run so a later start works again.
  if (!gameObject().activeInHierarchy()) {
    _isPlayingAnimation = false;
    _routine = {};
  }
}

void TutoController::StartAnim() {
  if (world().prefs().GetInt(kTutoKey, 0) != 0) return;
  // A second start would leave the first routine running with no handle to stop it by.
  if (_isPlayingAnimation) return;
  if (!_hand || !_pointToMoveTo) {
    eng::Debug::LogWarning("TutoController: the hand or its target marker is not set; the tutorial hand stays hidden");
    return;
  }
  ShowHand(true);
  _routine = StartRoutine(Animate());
}

void TutoController::StopAnimation() {
  if (!_isPlayingAnimation || !_routine) return;
  StopRoutine(_routine);
  _routine = {};
  _isPlayingAnimation = false;
  if (eng::GameObject* hand = _hand.Get()) hand->transform().SetPosition(_startPos);
  ShowHand(false);
}

void TutoController::SetStartPos(const glm::vec3& position) {
  eng::GameObject* hand = _hand.Get();
  // Tested before _startPos is overwritten, since rest is judged against the old position. A hand
  // in mid-slide is not moved.
  bool atRest = hand && (!_isPlayingAnimation || glm::distance(hand->transform().position(), _startPos) <= kReach);
  _startPos = position;
  if (atRest) hand->transform().SetPosition(position);
}

bool TutoController::StepTowards(const glm::vec3& target) {
  eng::Transform& t = _hand->transform();
  glm::vec3 pos = t.position();
  if (glm::distance(pos, target) <= kReach) return true;
  // Covers a share of the remaining distance, so the slide slows as it nears: at 0.1 s per frame
  // and 100 units left, it moves 20. The clamp prevents overshoot on frames longer than 0.5 s.
  float f = std::clamp(TimeOf(*this).deltaTime * 2.f, 0.f, 1.f);
  t.SetPosition(pos + (target - pos) * f);
  return false;
}

eng::Routine TutoController::Animate() {
  for (;;) {
    _isPlayingAnimation = true;
    SetPicture(_arrowFinger);
    co_await eng::WaitSeconds(kPause);
    // Re-read the marker every frame: the scene may move it while the hand travels.
    while (_hand && _pointToMoveTo && !StepTowards(_pointToMoveTo->transform().position())) co_await eng::NextFrame();
    // The slide loop also ends when a reference is lost, so arrival has to be told apart here.
    if (!_hand || !_pointToMoveTo) break;
    co_await eng::WaitSeconds(kPause);

    SetPicture(_arrowHand);
    co_await eng::WaitSeconds(kPause);
    while (_hand && !StepTowards(_startPos)) co_await eng::NextFrame();
    if (!_hand) break;
    co_await eng::WaitSeconds(kPause);
  }
  eng::Debug::LogWarning("TutoController: the hand or its target marker was destroyed; the tutorial hand stops");
}

void TutoController::SetPicture(const std::shared_ptr<eng::Sprite>& sprite) {
  if (eng::Image* img = _arrowImg.Get()) img->sprite = sprite;
}

void TutoController::ShowHand(bool on) {
  if (eng::Image* img = _arrowImg.Get()) img->gameObject().SetActive(on);
}

}  // namespace game
