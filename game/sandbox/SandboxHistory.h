#pragma once
// The game scene's undo and redo of the player's own actions on the sandbox: a spawn, a removal
// (one item, or a whole clean-up), a freeze, a stretch, a mirror, a turn. The actions come in
// through the Note calls, made where the player's press takes effect; Undo takes back the latest
// one still in the history, Redo does it again. An undone removal brings the items back as they
// were (ItemSnapshot). Items are named by their number in the sandbox, so an action still finds
// its item after that item was removed and brought back; an action whose items are all gone (a
// grenade that went off) is passed over. The catalogue's records and the crystals are never
// touched: a spawn taken back and done again costs nothing and counts nothing.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/sandbox/ItemSnapshot.h"

namespace game {

class SandboxHistory : public eng::Component {
 public:
  /// Found by every panel press: kept on a list of its own rather than searched for.
  using ListedType = SandboxHistory;
  /// The most actions kept; the oldest goes when one more comes.
  static constexpr size_t kMaxActions = 50;
  /// A change of one item and the way to make it (again) or take it back.
  using Step = std::function<void(eng::GameObject&)>;

  /// Where templates are found by catalogue name; set by the scene.
  TemplatePathOf templatePath;
  /// Emitted after every change of what can be undone or redone.
  eng::Event<> Changed;

  /// The scene's history, or nullptr when it has none (a test scene, the menu).
  static SandboxHistory* Of(eng::World& world);

  /// A spawned item was let go in the map.
  void NoteSpawn(eng::GameObject& item);
  /// These items are about to be removed by the player: call before they go.
  void NoteRemoval(const std::vector<eng::GameObject*>& items);
  /// A change of one item. kind names it in the log ("freeze", "stretch", ...); with merge set, a
  /// change of the same kind to the same item right after the last one joins it (a slider's drag
  /// is one action), keeping the first one's undo and taking this one's redo.
  void NoteChange(eng::GameObject& item, const char* kind, Step undo, Step redo, bool merge = false);

  /// Takes back the latest action still in the history; false when there is none.
  bool Undo();
  /// Does again the latest action taken back; false when there is none.
  bool Redo();
  size_t UndoCount() const { return done_.size(); }
  size_t RedoCount() const { return undone_.size(); }
  /// True while an undo or a redo is being carried out (what it does is not noted again).
  bool Replaying() const { return replaying_; }
  /// Forgets every action (a restored or imported sandbox starts a fresh history).
  void Clear();

 private:
  enum class Kind { Spawn, Removal, Change };
  struct Action {
    Kind kind = Kind::Change;
    std::string what;
    std::vector<uint32_t> ids;
    std::vector<ItemSnapshot> snapshots;  // a removal's items, or a spawn's item once taken back
    Step undo, redo;
  };
  void Push(Action a);
  // Carries out one direction of an action; false when none of its items is there to act on.
  bool Back(Action& a);
  bool Again(Action& a);
  void CloseSelection();
  std::deque<Action> done_;
  std::vector<Action> undone_;
  bool replaying_ = false;
};

}  // namespace game
