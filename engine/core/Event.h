#pragma once
// Events with listeners that can be added and cut one by one, also while the event is emitting.
#include <functional>
#include <memory>
#include <vector>
#include <cstdint>

namespace eng {

namespace detail {
struct EventCore {
  virtual ~EventCore() = default;
  virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

/// A link between an event and one listener. Copyable; Disconnect() cuts the link (safe if the event is gone).
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::EventCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
  /// Removes the listener; does nothing when already cut or when the event no longer exists.
  void Disconnect() {
    if (auto c = core_.lock()) c->Remove(id_);
    core_.reset();
  }
  /// True while the event exists and this link has not been cut by this handle.
  bool Connected() const { return !core_.expired(); }

 private:
  std::weak_ptr<detail::EventCore> core_;
  uint64_t id_ = 0;
};

/// A connection that cuts itself when it goes out of scope.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : c_(std::move(c)) {}
  ScopedConnection(ScopedConnection&& o) noexcept : c_(std::move(o.c_)) { o.c_ = Connection(); }
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      c_.Disconnect();
      c_ = std::move(o.c_);
      o.c_ = Connection();
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { c_.Disconnect(); }
  void Disconnect() { c_.Disconnect(); }

 private:
  Connection c_;
};

/// An event with listeners taking Args. Listeners run in the order they were added.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// Adds a listener; the returned connection removes it.
  Connection Connect(Listener fn) {
    uint64_t id = ++core_->nextId;
    core_->slots.push_back({id, std::move(fn)});
    return Connection(core_, id);
  }
  /// Calls every listener. Listeners added during the call are not called this time; removed ones are skipped.
  void Emit(Args... args) {
    auto core = core_;  // keep alive if a listener destroys the event's owner
    core->depth++;
    size_t n = core->slots.size();
    for (size_t i = 0; i < n; ++i) {
      if (core->slots[i].id == 0) continue;
      Listener fn = core->slots[i].fn;  // copy: the vector may grow during the call
      fn(args...);
    }
    if (--core->depth == 0) core->Compact();
  }
  void operator()(Args... args) { Emit(args...); }
  /// Removes every listener.
  void RemoveAllListeners() {
    for (auto& s : core_->slots) s.id = 0;
    if (core_->depth == 0) core_->Compact();
  }
  /// Number of listeners currently connected.
  size_t ListenerCount() const {
    size_t n = 0;
    for (auto& s : core_->slots) n += s.id != 0;
    return n;
  }

 private:
  struct Slot {
    uint64_t id;
    Listener fn;
  };
  struct Core : detail::EventCore {
    std::vector<Slot> slots;
    uint64_t nextId = 0;
    int depth = 0;
    void Remove(uint64_t id) override {
      for (auto& s : slots)
        if (s.id == id) s.id = 0;
      if (depth == 0) Compact();
    }
    void Compact() {
      std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
    }
  };
  std::shared_ptr<Core> core_;
};

}  // namespace eng
