#pragma once
// Non-owning references to scene objects and components that read as empty once the target is destroyed.
#include <cstdint>
#include <memory>

namespace eng {

/// Base of everything a Ref can point at: owns a life token that dies with the object.
class EngineObject {
 public:
  EngineObject() : life_(std::make_shared<uint64_t>(NextId())) {}
  virtual ~EngineObject() = default;
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;

  /// A number unique to this object for the life of the process.
  uint64_t InstanceId() const { return *life_; }
  /// True once Destroy was called (the object still exists until the end of the frame).
  bool IsDestroying() const { return destroying_ || destroyQueued_; }

 protected:
  bool destroying_ = false;     // the end-of-frame teardown has begun
  bool destroyQueued_ = false;  // Destroy was called; the teardown waits for the end of the frame

 private:
  template <class T>
  friend class Ref;
  static uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
  }
  std::shared_ptr<uint64_t> life_;
};

/// A weak handle: Get() returns the target, or nullptr after the target was destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) {
    Reset(o.Get());
  }

  void Reset(T* p = nullptr) {
    ptr_ = p;
    if (p) life_ = static_cast<const EngineObject*>(p)->life_;
    else life_.reset();
  }
  /// The target, or nullptr when empty or destroyed.
  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<uint64_t> life_;
};

}  // namespace eng
