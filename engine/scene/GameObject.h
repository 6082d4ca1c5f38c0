#pragma once
// A node of the scene graph: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace eng {

class World;

class GameObject : public EngineObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }

  bool CompareTag(std::string_view t) const { return tag == t; }
  /// The object's own flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates; components below get OnEnable/OnDisable, routines below stop on deactivation.
  void SetActive(bool on);

  /// Adds a component; its OnCreate/OnEnable run at once when the object is active
  /// (or, during a template build, when the build completes).
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    if constexpr (requires { typename T::ListedType; }) AttachComponent(std::move(c), &typeid(typename T::ListedType));
    else AttachComponent(std::move(c), nullptr);
    return raw;
  }
  /// The first component of type T (or derived), or nullptr. Components being destroyed still count.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// First T on this object or a descendant (depth first); inactive objects skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (T* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// First T on this object or an ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Destroys this object and everything below it at the end of the frame.
  void Destroy();

  /// Called by Transform when the parent changes.
  void OnParentChanged();

 private:
  friend class World;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform_.children()) ch->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> c, const std::type_info* listedAs);
  // Brings every component in this subtree in line with the active state (OnCreate/OnEnable/OnDisable).
  void RefreshActiveState();
  // Recomputes the cached hierarchy flag of this object and everything below it.
  void UpdateActiveCache();

  World* world_;
  Transform transform_;
  bool activeSelf_ = true;
  // Active itself and every ancestor active; kept current on every activation and re-parenting.
  bool activeInHierarchy_ = true;
  bool persistent_ = false;  // survives scene loads
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
