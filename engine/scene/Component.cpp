/*
 * Sends most requests on to the World reached through the owning GameObject, and handles only the
 * enabled flag and the named operations here. SetEnabled shares enabledCalled_ with GameObject's
 * refresh, so OnEnable and OnDisable stay paired whichever of the two runs. Methods that go
 * through world() or transform() need go_, which AttachComponent sets after construction, so a
 * component's constructor can't use them.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

Transform& Component::transform() const { return go_->transform(); }
World& Component::world() const { return go_->world(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!go_ || destroying_) return;
  bool active = go_->activeInHierarchy();
  // During a build only the flag changes; the callbacks are left to a later RefreshActiveState.
  if (go_->world().Building()) return;
  if (on && active && !enabledCalled_) {
    // Set before the callback, so an OnEnable that disables its own component still gets the
    // matching OnDisable.
    enabledCalled_ = true;
    OnEnable();
    go_->world().QueueStart(this);
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return go_ && enabled_ && !destroying_ && enabledCalled_ && go_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!go_ || destroying_ || !go_->activeInHierarchy()) {
    Debug::LogWarning("A routine cannot start on an inactive or destroyed object; it was dropped");
    return {};
  }
  return world().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (handle) world().StopRoutine(handle);
  handle = {};
}

void Component::StopAllRoutines() { world().StopRoutinesOf(*this); }

bool Component::CallOperation(std::string_view name) {
  auto it = operations_.find(name);
  if (it == operations_.end()) {
    Debug::LogError(LogText("No operation \"", name, "\" on ", go_ ? go_->name : std::string("?")));
    return false;
  }
  // The copy also survives the operation registering a new function under its own name while it
  // runs.
  auto fn = it->second;  // the call may register more operations
  fn();
  return true;
}

void Component::Invoke(std::string_view name, float seconds) {
  // The delayed call outlives the caller's view, so it needs its own string.
  std::string n(name);
  if (!HasOperation(n)) {
    Debug::LogError(LogText("Invoke: no operation \"", n, "\" on ", go_ ? go_->name : std::string("?")));
    return;
  }
  InvokeAfter(seconds, [this, n] { CallOperation(n); });
}

void Component::InvokeAfter(float seconds, std::function<void()> fn) { world().InvokeAfter(*this, seconds, std::move(fn)); }

void Component::CancelInvoke() { world().CancelInvokesOf(*this); }

void Component::Destroy() { world().Destroy(this); }

}  // namespace eng
