#pragma once
// What every control panel shares: the warnings, the live-selection check, the panel side and the
// item side of the selection protocol, the wiring of the rotate, freeze and destroy widgets, and
// the item operations behind them. A kind's panel keeps its own named fields and adds only its
// own buttons; a kind's connection adds only its own operations. For example:
//
//   class BlockConnection : public eng::Component {
//    public:
//     bool isFreeze = false;
//     bool IsFreeze() const { return isFreeze; }
//     void SetIsFreeze(bool v) { isFreeze = v; FreezeItem(gameObject(), v); }
//     void Connect() { ConnectToPanel<BlockController>(*this, "BlockController"); }
//     void Rotate(int value) { RotateItem(gameObject(), value); }
//     void DestroyBlock() { gameObject().Destroy(); }
//   };
//
//   class BlockController : public eng::Component {
//    public:
//     eng::Ref<OpenController> openController;
//     eng::Ref<BlockConnection> _blockConnection;
//     eng::Ref<eng::Button> _rotateRight, _rotateLeft, _destroyBlockBtn;
//     eng::Ref<eng::Toggle> _freezeToggle;
//     void GunConnection(BlockConnection* c) {
//       SelectItem(openController, &OpenController::OpenBlockCont, _blockConnection, c, _freezeToggle.Get());
//     }
//     void Rotate(int d) { if (auto* c = LiveSelection(_blockConnection, kNoWeaponWarning)) c->Rotate(d * kRotateStep); }
//     void Freeze(bool f) { if (auto* c = LiveSelection(_blockConnection, kNoWeaponWarning)) c->SetIsFreeze(f); }
//     void DestroyBlock() { CloseAllAndDestroy(openController, _blockConnection, &BlockConnection::DestroyBlock); }
//     void OnStart() override {
//       WireItemPanel(*this, links_, _rotateRight, _rotateLeft, _destroyBlockBtn, _freezeToggle, &BlockController::DestroyBlock);
//     }
//    private:
//     ItemPanelLinks links_;
//   };
//
// The car panel checks its selection before it closes anything:
//   if (auto* c = LiveSelection(_carConnection, kNoCarWarning)) { CloseAllPanels(openController); c->DestroyCar(); }
// and the gun, grenade and car panels show their ad button after SelectItem:
//   if (eng::Button* b = AdsBtn.Get()) b->gameObject().SetActive(c->GetAdMark().NeedShowAds);
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/panels/OpenController.h"
#include "game/sandbox/SandboxNotes.h"

namespace game {

/// What a panel logs when a button is used with nothing (alive) selected.
inline constexpr const char* kNoWeaponWarning = "Не выбрано Оружие";
inline constexpr const char* kNoCarWarning = "Не выбрана машина";
inline constexpr const char* kNoPlayerWarning = "Не выбран Игрок";
/// Degrees one press of a rotate button turns the selected item.
inline constexpr int kRotateStep = 30;

/// True while the component exists and neither it, its object nor any object above is being destroyed.
bool IsAlive(const eng::Component* c);

/// The selected item while it is alive; otherwise writes the warning and returns nullptr.
template <class C>
C* LiveSelection(const eng::Ref<C>& selected, const char* warning) {
  C* c = selected.Get();
  if (IsAlive(c)) return c;
  eng::Debug::LogWarning(warning);
  return nullptr;
}

/// Asks the switcher to hide every panel; logs an error when the panel has no switcher.
void CloseAllPanels(const eng::Ref<OpenController>& openController);

/// The panel side of the selection: opens the kind's panel through the switcher, keeps the item
/// as the selection, then shows its freeze flag on the toggle. The toggle notifies its listener
/// (the panel's Freeze) when the shown value changes, so the item's locks are applied once more.
template <class C>
void SelectItem(const eng::Ref<OpenController>& openController, void (OpenController::*open)(), eng::Ref<C>& selected,
                C* item, eng::Toggle* freezeToggle) {
  if (OpenController* oc = openController.Get()) (oc->*open)();
  else eng::Debug::LogError("The panel has no panel switcher (openController); its panel cannot be shown");
  selected = item;
  if (item && freezeToggle) freezeToggle->SetIsOn(item->IsFreeze());
}

/// The item side of the selection: hands the connection to the active panel component of its kind.
/// False (an error in the log) when the scene has none; the item can still be dragged.
template <class Panel, class C>
bool ConnectToPanel(C& connection, const char* panelName) {
  Panel* panel = connection.world().template FindObjectOfType<Panel>();
  if (!panel) {
    eng::Debug::LogError(eng::LogText("No active ", panelName, " in the scene: \"", connection.gameObject().name,
                                      "\" cannot be selected"));
    return false;
  }
  panel->GunConnection(&connection);
  return true;
}

/// The destroy button of the gun, edged-weapon, grenade and block panels: every panel closes,
/// then the selected item is destroyed if it is still alive (no warning when it is not).
template <class C>
void CloseAllAndDestroy(const eng::Ref<OpenController>& openController, const eng::Ref<C>& selected, void (C::*destroy)()) {
  CloseAllPanels(openController);
  if (C* c = selected.Get(); IsAlive(c)) {
    NoteRemoval(c->gameObject());
    (c->*destroy)();
  }
}

/// The links from the common widgets to a panel; they are cut when the panel goes.
struct ItemPanelLinks {
  eng::ScopedConnection rotateRight, rotateLeft, destroy, freeze;
};

/// Wires the common widgets (any may be empty): the right button calls Rotate(-1), the left one
/// Rotate(1), the destroy button the panel's destroy operation, and every change of the freeze
/// toggle Freeze(value).
template <class Panel>
void WireItemPanel(Panel& panel, ItemPanelLinks& links, const eng::Ref<eng::Button>& rotateRight,
                   const eng::Ref<eng::Button>& rotateLeft, const eng::Ref<eng::Button>& destroyButton,
                   const eng::Ref<eng::Toggle>& freezeToggle, void (Panel::*destroy)()) {
  Panel* p = &panel;  // the links live in the panel and go with it
  if (eng::Button* b = rotateRight.Get()) links.rotateRight = b->onClick.Connect([p] { p->Rotate(-1); });
  if (eng::Button* b = rotateLeft.Get()) links.rotateLeft = b->onClick.Connect([p] { p->Rotate(1); });
  if (eng::Button* b = destroyButton.Get()) links.destroy = b->onClick.Connect([p, destroy] { (p->*destroy)(); });
  if (eng::Toggle* t = freezeToggle.Get()) links.freeze = t->onValueChanged.Connect([p](bool on) { p->Freeze(on); });
}

/// Turns the item by degrees about the axis out of the screen (positive: counter-clockwise as seen);
/// its turn about the other two axes stays.
void RotateItem(eng::GameObject& item, int degrees);
/// Calls Freeze(flag) of the item's GunFreeze; an error in the log when it has none.
void FreezeItem(eng::GameObject& item, bool flag);

}  // namespace game
