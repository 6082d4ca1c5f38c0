/*
 * Plays the clips of a controller's states on one object and moves between states by bool
 * parameters. Each update first tries the transitions, then advances the state clock, applies the
 * sampled pose and calls the events the clock has passed. SetController turns the names in
 * transitions into indexes, which are used from then on; state -1 means nothing plays. Operations
 * called by events may call back into the animator, so its clock is written before they run.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
// Keys and events are floats while the state clock is a sum of frame steps: a little slack
// makes an event at 0.5 s fire on the frame that reaches 0.5 s, not one frame later.
constexpr double kSlack = 1e-6;
// A tiny looping clip under a long frame would otherwise call its events thousands of times.
constexpr long kMostPassesPerUpdate = 16;
}  // namespace

void Animator::SetController(AnimatorControllerRef controller) {
  controller_ = std::move(controller);
  values_.clear();
  transitions_.clear();
  state_ = -1;
  if (!controller_) return;
  for (auto& p : controller_->parameters) values_.push_back(p.defaultValue);
  Resolve();
  // While inactive, entering is left to OnEnable, which also starts from the default state.
  if (isActiveAndEnabled()) EnterState(StateIndex(controller_->defaultState));
}

void Animator::Resolve() {
  for (auto& t : controller_->transitions) {
    ResolvedTransition r;
    r.from = t.from == AnimatorController::kAnyState ? -1 : StateIndex(t.from);
    r.to = StateIndex(t.to);
    r.afterEnd = t.afterEnd;
    // An index of -1 stands both for any state and for an unknown name, so the name is tested
    // again; otherwise a misspelt source would match every state.
    bool ok = r.to >= 0 && (r.from >= 0 || t.from == AnimatorController::kAnyState);
    for (auto& c : t.conditions) {
      int p = ParameterIndex(c.parameter);
      ok = ok && p >= 0;
      r.conditions.push_back({p, c.value});
    }
    if (ok) transitions_.push_back(std::move(r));  // MakeController already reported the rest
  }
}

int Animator::ParameterIndex(std::string_view name) const {
  if (!controller_) return -1;
  auto& ps = controller_->parameters;
  for (size_t i = 0; i < ps.size(); ++i)
    if (ps[i].name == name) return int(i);
  return -1;
}

int Animator::StateIndex(std::string_view name) const {
  if (!controller_) return -1;
  auto& ss = controller_->states;
  for (size_t i = 0; i < ss.size(); ++i)
    if (ss[i].name == name) return int(i);
  return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
  int i = ParameterIndex(name);
  if (i < 0) {
    Debug::LogWarning(LogText("Animator on \"", gameObject().name, "\" has no parameter \"", name, "\""));
    return;
  }
  values_[size_t(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  int i = ParameterIndex(name);
  if (i < 0) {
    Debug::LogWarning(LogText("Animator on \"", gameObject().name, "\" has no parameter \"", name, "\""));
    return false;
  }
  return values_[size_t(i)];
}

void Animator::Play(std::string_view state) {
  int i = StateIndex(state);
  if (i < 0) {
    Debug::LogError(LogText("Animator on \"", gameObject().name, "\" has no state \"", state, "\""));
    return;
  }
  EnterState(i);
}

std::string_view Animator::CurrentState() const {
  return state_ >= 0 ? std::string_view(controller_->states[size_t(state_)].name) : std::string_view();
}

float Animator::StateTime() const {
  if (state_ < 0) return 0;
  const AnimationClip& clip = controller_->states[size_t(state_)].clip;
  // The stored clock of a loop keeps growing and is wrapped only here: 5 s into a 2 s loop gives
  // 1.
  if (clip.loop && clip.length > 0) return float(std::fmod(stateTime_, double(clip.length)));
  return float(stateTime_);
}

bool Animator::StateFinished() const {
  if (state_ < 0) return false;
  const AnimationClip& clip = controller_->states[size_t(state_)].clip;
  return !(clip.loop && clip.length > 0) && stateTime_ + kSlack >= clip.length;
}

void Animator::OnEnable() {
  if (controller_) EnterState(StateIndex(controller_->defaultState));
}

void Animator::OnUpdate() {
  if (state_ < 0) return;
  const Time& time = world().time();
  float dt = updateMode_ == AnimatorUpdateMode::Scaled ? time.deltaTime : time.unscaledDeltaTime;
  // Runs before the advance, so a non-looping clip's last pose and end events come out in one
  // update and an after-end transition follows in the next.
  TryTransition();
  Advance(double(dt));
}

void Animator::EnterState(int index) {
  state_ = index;
  stateTime_ = 0;
  firstAdvance_ = true;
  // Counts entries, since Play can enter the current state again, which FireEvents could not tell
  // from state_ alone.
  ++entered_;
  if (state_ >= 0) Apply(0);
}

void Animator::TryTransition() {
  for (const ResolvedTransition& t : transitions_) {
    // An any-state transition is skipped in its own target; otherwise it would restart that state
    // on each update while its conditions hold.
    if (t.from >= 0 ? t.from != state_ : t.to == state_) continue;
    bool holds = std::all_of(t.conditions.begin(), t.conditions.end(),
                             [&](auto& c) { return values_[size_t(c.first)] == c.second; });
    if (holds && t.afterEnd)
      holds = stateTime_ + kSlack >= double(controller_->states[size_t(state_)].clip.length);
    if (holds) {
      EnterState(t.to);
      return;
    }
  }
}

void Animator::Advance(double dt) {
  const AnimatorState& state = controller_->states[size_t(state_)];
  const AnimationClip& clip = state.clip;
  double length = clip.length;
  bool loops = clip.loop && length > 0;
  double from = stateTime_;
  double to = from + dt * std::max(0.f, state.speed);
  // Once the end is reached, from and to both equal length, so later updates do not repeat the end
  // events.
  if (!loops) to = std::min(to, length);
  stateTime_ = to;
  Apply(float(loops ? std::fmod(to, length) : to));
  bool includeFrom = firstAdvance_;
  // Cleared before the events run: an operation that calls Play sets it for the new state, and
  // clearing it afterwards would lose that state's events at time 0.
  firstAdvance_ = false;
  FireEvents(from, to, includeFrom);
}

void Animator::Apply(float t) {
  const AnimationClip& clip = controller_->states[size_t(state_)].clip;
  // An empty track writes nothing, so the object keeps the value it had in the state before.
  if (!clip.position.empty()) transform().SetLocalPosition(SampleTrack(clip.position, t));
  if (!clip.scale.empty()) transform().SetLocalScale(SampleTrack(clip.scale, t));
  if (!clip.alpha.empty() && alphaHook_) alphaHook_(SampleTrack(clip.alpha, t));
  if (!clip.frame.empty() && frameHook_) frameHook_(SampleTrack(clip.frame, t));
}

bool Animator::FireEvents(double from, double to, bool includeFrom) {
  // Copy what the loop needs: an event may swap the controller out from under us.
  AnimatorControllerRef keep = controller_;
  const AnimationClip& clip = keep->states[size_t(state_)].clip;
  if (clip.events.empty()) return true;
  uint64_t entry = entered_;
  double length = clip.length;
  bool loops = clip.loop && length > 0;
  long firstPass = loops ? long(std::floor((from + kSlack) / length)) : 0;
  long lastPass = loops ? long(std::floor((to + kSlack) / length)) : 0;
  // A 10 s step from 0 in a 0.5 s loop has lastPass 20 and starts at pass 4; events of earlier
  // passes are dropped.
  firstPass = std::max(firstPass - 1, lastPass - kMostPassesPerUpdate);
  firstPass = std::max(firstPass, 0L);
  for (long pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEvent& e : clip.events) {
      double at = double(pass) * length + double(e.time);
      // The window excludes from and includes to, with the same slack at both ends; the next
      // update starts where this one stopped, so no event fires twice. In a 2 s loop, a step from
      // 1.9 to 2.6 fires an event set at 0.5 in pass 1, at 2.5.
      bool after = at > from + kSlack || (includeFrom && at + kSlack >= from);
      if (!after || at > to + kSlack) continue;
      FireEvent(e, clip);
      // The operation may have hidden the object, switched state or changed the controller.
      if (!isActiveAndEnabled() || entered_ != entry || controller_ != keep) return false;
    }
  }
  return true;
}

void Animator::FireEvent(const AnimationEvent& e, const AnimationClip& clip) {
  const auto& components = gameObject().components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->IsDestroying() || !c->HasOperation(e.operation)) continue;
    c->CallOperation(e.operation);
    // Leaves at once, so the list is not walked further after an operation that may have changed
    // it.
    return;
  }
  Debug::LogError(LogText("Animation event \"", e.operation, "\" at ", e.time, " s of clip \"", clip.name, "\" on \"",
                          gameObject().name, "\": no component of the object has this operation"));
}

}  // namespace eng
