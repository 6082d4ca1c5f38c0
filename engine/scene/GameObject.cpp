/*
 * Keeps the callbacks of a node's components in step with the active state of the hierarchy. A
 * change takes two passes: UpdateActiveCache rewrites the cached flags of the whole subtree, then
 * RefreshActiveState walks it and makes the calls, so a callback already sees the new flags below
 * it. AttachComponent applies the same rules to one new component.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::UpdateActiveCache() {
  const Transform* p = transform_.parent();
  // Only the direct parent's cache is read, so parents must be updated before their children. An
  // object with its own flag on under an inactive parent gets false.
  activeInHierarchy_ = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  for (Transform* c : transform_.children()) c->gameObject().UpdateActiveCache();
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  UpdateActiveCache();
  RefreshActiveState();
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, const std::type_info* listedAs) {
  Component* raw = c.get();
  raw->go_ = this;
  components_.push_back(std::move(c));
  world_->RegisterComponent(raw, listedAs);
  if (!world_->Building()) {
    // Same rules as a whole refresh, for this one component.
    if (activeInHierarchy() && !raw->created_) {
      // Set before the call, so a refresh triggered from inside OnCreate doesn't run it again.
      raw->created_ = true;
      raw->OnCreate();
    }
    if (activeInHierarchy() && raw->enabled_ && !raw->enabledCalled_) {
      raw->enabledCalled_ = true;
      raw->OnEnable();
      world_->QueueStart(raw);
    }
  }
}

void GameObject::RefreshActiveState() {
  if (world_->Building()) return;
  bool active = activeInHierarchy();
  // Index loops: callbacks may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    if (active && !c->created_) {
      c->created_ = true;
      c->OnCreate();
    }
    bool on = active && c->enabled_;
    if (on && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      c->OnEnable();
      world_->QueueStart(c);
    } else if (!on && c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
    // Tests the object's state and not the component's flag: a component that is merely disabled
    // keeps its routines and delayed calls.
    if (!active) {
      world_->StopRoutinesOf(*c);
      world_->CancelInvokesOf(*c);
    }
  }
  for (size_t i = 0; i < transform_.children().size(); ++i) transform_.children()[i]->gameObject().RefreshActiveState();
}

void GameObject::OnParentChanged() {
  ++world_->hierarchyVersion_;
  UpdateActiveCache();
  RefreshActiveState();
}

void GameObject::Destroy() { world_->Destroy(this); }

}  // namespace eng
