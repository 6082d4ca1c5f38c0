/*
 * Keeps what the player did on two lists, done_ and undone_, and steps back and forth between
 * them. Undo takes the newest action off done_, reverses it with Back and puts it on undone_; Redo
 * does the opposite with Again. Actions hold item numbers, not pointers, so they still reach an
 * item that was destroyed and brought back as a new object. While either runs, replaying_ keeps
 * its effects from being recorded as new actions.
 */
#include "game/sandbox/SandboxHistory.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/panels/OpenController.h"

namespace game {

SandboxHistory* SandboxHistory::Of(eng::World& world) { return world.FindObjectOfType<SandboxHistory>(); }

void SandboxHistory::Push(Action a) {
  if (replaying_) return;
  undone_.clear();
  done_.push_back(std::move(a));
  while (done_.size() > kMaxActions) done_.pop_front();
  Changed.Emit();
}

// No snapshot is taken yet: Back captures the item when the spawn is undone, which is early enough
// for a redo.
void SandboxHistory::NoteSpawn(eng::GameObject& item) {
  uint32_t id = SandboxIdOf(item);
  if (id == 0) return;
  Action a;
  a.kind = Kind::Spawn;
  a.what = "spawn";
  a.ids = {id};
  Push(std::move(a));
}

// Must be called while the items are still alive, since it captures them here for Back to restore.
void SandboxHistory::NoteRemoval(const std::vector<eng::GameObject*>& items) {
  Action a;
  a.kind = Kind::Removal;
  a.what = items.size() == 1 ? "removal" : "clean-up";
  for (eng::GameObject* item : items) {
    if (!item) continue;
    std::optional<ItemSnapshot> s = CaptureItem(*item);
    if (!s || s->id == 0) continue;
    a.ids.push_back(s->id);
    a.snapshots.push_back(std::move(*s));
  }
  if (a.ids.empty()) return;
  Push(std::move(a));
}

void SandboxHistory::NoteChange(eng::GameObject& item, const char* kind, Step undo, Step redo, bool merge) {
  if (replaying_) return;
  uint32_t id = SandboxIdOf(item);
  if (id == 0) return;
  // Merging keeps the first undo and takes the newest redo: a drag from 1 to 1.2 and on to 1.5 is
  // one action that goes back to 1 and forward to 1.5. After an undo it does not merge, so that
  // Push clears undone_.
  if (merge && undone_.empty() && !done_.empty()) {
    Action& last = done_.back();
    if (last.kind == Kind::Change && last.what == kind && last.ids.size() == 1 && last.ids[0] == id) {
      last.redo = std::move(redo);
      return;
    }
  }
  Action a;
  a.kind = Kind::Change;
  a.what = kind;
  a.ids = {id};
  a.undo = std::move(undo);
  a.redo = std::move(redo);
  Push(std::move(a));
}

void SandboxHistory::CloseSelection() {
  // A panel left open would show the values from before and act on them.
  if (auto* panels = world().FindObjectOfType<OpenController>()) panels->CloseAll();
}

bool SandboxHistory::Back(Action& a) {
  eng::World& w = world();
  switch (a.kind) {
    case Kind::Spawn: {
      eng::GameObject* item = FindSandboxItem(w, a.ids[0]);
      if (!item) return false;
      a.snapshots.clear();
      if (std::optional<ItemSnapshot> s = CaptureItem(*item)) a.snapshots.push_back(std::move(*s));
      w.Destroy(item);
      return true;
    }
    case Kind::Removal: {
      int back = 0;
      for (const ItemSnapshot& s : a.snapshots) {
        if (FindSandboxItem(w, s.id)) continue;  // brought back another way
        if (RestoreItem(w, s, templatePath)) ++back;
      }
      // One item brought back is enough: if two of three have no template, the action still counts
      // as undone.
      return back > 0;
    }
    case Kind::Change: {
      eng::GameObject* item = FindSandboxItem(w, a.ids[0]);
      if (!item || !a.undo) return false;
      a.undo(*item);
      return true;
    }
  }
  return false;
}

bool SandboxHistory::Again(Action& a) {
  eng::World& w = world();
  switch (a.kind) {
    case Kind::Spawn: {
      // An item already there under this number stops the redo, or two would share it.
      if (a.snapshots.empty() || FindSandboxItem(w, a.ids[0])) return false;
      return RestoreItem(w, a.snapshots.front(), templatePath) != nullptr;
    }
    case Kind::Removal: {
      // Removed again as they are now, so a further undo brings them back as they were just before.
      std::vector<ItemSnapshot> now;
      for (uint32_t id : a.ids)
        if (eng::GameObject* item = FindSandboxItem(w, id)) {
          if (std::optional<ItemSnapshot> s = CaptureItem(*item)) now.push_back(std::move(*s));
          w.Destroy(item);
        }
      if (now.empty()) return false;
      a.snapshots = std::move(now);
      return true;
    }
    case Kind::Change: {
      eng::GameObject* item = FindSandboxItem(w, a.ids[0]);
      if (!item || !a.redo) return false;
      a.redo(*item);
      return true;
    }
  }
  return false;
}

bool SandboxHistory::Undo() {
  replaying_ = true;
  bool did = false;
  while (!done_.empty() && !did) {
    Action a = std::move(done_.back());
    done_.pop_back();
    // An action that can do nothing any more has already been taken off the list, so it is dropped
    // and the next older one is tried.
    did = Back(a);
    if (did) {
      eng::Debug::Log(eng::LogText("Undo: ", a.what, " of ", a.ids.size(), a.ids.size() == 1 ? " item" : " items"));
      undone_.push_back(std::move(a));
    }
  }
  replaying_ = false;
  if (did) CloseSelection();
  Changed.Emit();
  return did;
}

bool SandboxHistory::Redo() {
  replaying_ = true;
  bool did = false;
  while (!undone_.empty() && !did) {
    Action a = std::move(undone_.back());
    undone_.pop_back();
    did = Again(a);
    if (did) {
      eng::Debug::Log(eng::LogText("Redo: ", a.what, " of ", a.ids.size(), a.ids.size() == 1 ? " item" : " items"));
      done_.push_back(std::move(a));
    }
  }
  replaying_ = false;
  if (did) CloseSelection();
  // Sent even when nothing was redone, because actions that failed have left the list.
  Changed.Emit();
  return did;
}

void SandboxHistory::Clear() {
  done_.clear();
  undone_.clear();
  Changed.Emit();
}

}  // namespace game
