#pragma once
// The base of every behaviour: optional callbacks the world calls, timed routines and delayed calls.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace eng {

class GameObject;
class Transform;
class World;
class Collider2D;
struct Collision2D;

class Component : public EngineObject {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *go_; }
  Transform& transform() const;
  World& world() const;

  /// Own enabled flag. Enabling or disabling calls OnEnable/OnDisable when the object is active.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  /// Enabled and the object active in the hierarchy (and not yet destroyed).
  bool isActiveAndEnabled() const;

  // Callbacks, all optional.
  /// Once, when the component first exists on an active object (after a template is fully built).
  virtual void OnCreate() {}
  /// Each time the component becomes active and enabled.
  virtual void OnEnable() {}
  /// Each time it stops being active and enabled (also before OnDestroy).
  virtual void OnDisable() {}
  /// Once, before its first OnUpdate.
  virtual void OnStart() {}
  /// Every frame while active and enabled.
  virtual void OnUpdate() {}
  /// Every physics step while active and enabled, before the world is stepped.
  virtual void OnFixedUpdate() {}
  /// After the step in which this object's body began touching another.
  virtual void OnCollisionBegin(const Collision2D&) {}
  /// After the step in which another collider entered or left a trigger of this object.
  virtual void OnTriggerEnter(Collider2D&) {}
  virtual void OnTriggerExit(Collider2D&) {}
  /// When the component (or its object) is destroyed at the end of the frame.
  virtual void OnDestroy() {}

  // Timed routines.
  /// Starts a routine owned by this component: it runs at once up to its first wait.
  /// Ends when stopped, when the component is destroyed, or when its object is deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // Delayed calls.
  /// Names an operation so animation events, scene bindings and Invoke can call it.
  void RegisterOperation(std::string name, std::function<void()> fn) { operations_[std::move(name)] = std::move(fn); }
  /// Calls a named operation now; false (and an error in the log) when there is none.
  bool CallOperation(std::string_view name);
  bool HasOperation(std::string_view name) const { return operations_.find(std::string(name)) != operations_.end(); }
  /// Calls the named operation after this many scaled seconds (dropped if the component goes first).
  void Invoke(std::string_view name, float seconds);
  /// Calls fn after this many scaled seconds (dropped if the component goes first).
  void InvokeAfter(float seconds, std::function<void()> fn);
  /// Cancels every pending delayed call of this component.
  void CancelInvoke();

  /// Destroys this component at the end of the frame.
  void Destroy();

 private:
  friend class GameObject;
  friend class World;
  GameObject* go_ = nullptr;
  std::vector<Component*>* listedIn_ = nullptr;  // the world's list of this kind, for kinds kept on one
  bool enabled_ = true;
  bool created_ = false;    // OnCreate ran
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool invoked_ = false;    // a delayed call was ever asked for: only then has the world any to cancel
  bool startQueued_ = false;
  std::map<std::string, std::function<void()>, std::less<>> operations_;
};

}  // namespace eng
