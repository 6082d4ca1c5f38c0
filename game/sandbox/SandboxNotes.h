#pragma once
// What the control panels call in place of a connection's own turn, mirror, freeze and removal,
// so the scene's undo history notes each as the player's action (with the way to take it back)
// before it is carried out. Without a history in the scene they are the plain calls.
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/sandbox/SandboxHistory.h"

namespace game {

/// c.Rotate(degrees), taken back by turning the other way.
template <class C>
void TurnNoted(C& c, int degrees) {
  if (SandboxHistory* h = SandboxHistory::Of(c.world()))
    h->NoteChange(
        c.gameObject(), "turn",
        [degrees](eng::GameObject& g) {
          if (C* x = g.GetComponent<C>()) x->Rotate(-degrees);
        },
        [degrees](eng::GameObject& g) {
          if (C* x = g.GetComponent<C>()) x->Rotate(degrees);
        });
  c.Rotate(degrees);
}

/// (c.*flip)() for a flip that undoes itself when done twice (a mirror, a car's turn about).
template <class C>
void FlipNoted(C& c, void (C::*flip)(), const char* kind = "mirror") {
  if (SandboxHistory* h = SandboxHistory::Of(c.world())) {
    auto again = [flip](eng::GameObject& g) {
      if (C* x = g.GetComponent<C>()) (x->*flip)();
    };
    h->NoteChange(c.gameObject(), kind, again, again);
  }
  (c.*flip)();
}

/// c.SetIsFreeze(freeze); noted only when it changes the flag (a panel shows its item's flag on
/// its toggle when it opens, which sets it once more).
template <class C>
void FreezeNoted(C& c, bool freeze) {
  if (c.IsFreeze() != freeze)
    if (SandboxHistory* h = SandboxHistory::Of(c.world()))
      h->NoteChange(
          c.gameObject(), "freeze",
          [freeze](eng::GameObject& g) {
            if (C* x = g.GetComponent<C>()) x->SetIsFreeze(!freeze);
          },
          [freeze](eng::GameObject& g) {
            if (C* x = g.GetComponent<C>()) x->SetIsFreeze(freeze);
          });
  c.SetIsFreeze(freeze);
}

/// Notes that the player is removing this item (call just before it goes).
inline void NoteRemoval(eng::GameObject& item) {
  if (SandboxHistory* h = SandboxHistory::Of(item.world())) h->NoteRemoval({&item});
}

}  // namespace game
