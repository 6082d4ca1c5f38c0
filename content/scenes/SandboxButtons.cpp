/*
 * Puts an undo history and a saver on one scene object, builds four buttons that drive them, and
 * hangs the button group under another rectangle. BuildSandbox comes first; PlaceSandboxButtons
 * takes its SandboxParts and can then swap the rectangle the group hangs from. A press goes
 * straight to the history or the saver, while SandboxButtonsPlacement reads the history back each
 * update to set the look of undo and redo.
 */
#include "content/scenes/SandboxButtons.h"

#include "content/scenes/GameHudLayout.h"
#include "content/scenes/HangBelow.h"
#include "content/scenes/OfferPlacement.h"

#include "content/catalogue/CatalogueTable.h"
#include "content/ui/MenuWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/sandbox/SandboxHistory.h"
#include "game/sandbox/SandboxSaver.h"

namespace content {

void SandboxButtonsPlacement::OnUpdate() {
  eng::RectTransform* self = gameObject().GetComponent<eng::RectTransform>();
  // Repeated on each update because the label can be moved by the layout, or replaced through
  // below, after the group was built.
  if (eng::RectTransform* label = below.Get(); self && label) PlaceUnder(*self, *label, gap);
  if (game::SandboxHistory* h = history.Get()) {
    // Polled rather than signalled: whatever changes the history, the buttons follow its counts at
    // the next update.
    if (eng::Button* b = undo.Get()) b->interactable = h->UndoCount() > 0;
    if (eng::Button* b = redo.Get()) b->interactable = h->RedoCount() > 0;
  }
}

SandboxParts BuildSandbox(eng::World& world, eng::GameObject& canvas, eng::RectTransform* crystals, int mapIndex) {
  SandboxParts parts;
  eng::GameObject* keeper = world.CreateObject("Sandbox");
  auto path = [](game::BlocksNames name) {
    // A name without a catalogue row gives an empty path, so the pointer is tested before its
    // templatePath is read.
    const CatalogueEntry* row = FindCatalogueEntry(name);
    return row ? std::string(row->templatePath) : std::string();
  };
  parts.history = keeper->AddComponent<game::SandboxHistory>();
  parts.history->templatePath = path;
  parts.saver = keeper->AddComponent<game::SandboxSaver>();
  parts.saver->templatePath = path;
  parts.saver->mapIndex = mapIndex;

  const float w = kSandboxButtonWidth, h = kSandboxButtonHeight, gap = 12.f;
  eng::GameObject* group = eng::CreateUIObject(world, "Sandbox Buttons", &canvas);
  // Two buttons and a gap each way: 2 * 150 + 12 = 312 wide and 2 * 96 + 12 = 204 high. Each
  // button is pinned to its own corner of the group, which leaves the 12 units between them.
  parts.buttons = &Place(group, {1, 1}, {1, 1}, {1, 1}, {2 * w + gap, 2 * h + gap}, {-24.f, -124.f});
  const eng::Color undoColour(0.16f, 0.36f, 0.62f, 0.9f), shareColour(0.22f, 0.26f, 0.36f, 0.9f);
  eng::Button* undo = MakeButton(world, group, "Undo", "sandbox.undo", undoColour, 32);
  Place(&undo->gameObject(), {0, 1}, {0, 1}, {0, 1}, {w, h}, {0, 0});
  eng::Button* redo = MakeButton(world, group, "Redo", "sandbox.redo", undoColour, 32);
  Place(&redo->gameObject(), {1, 1}, {1, 1}, {1, 1}, {w, h}, {0, 0});
  eng::Button* exportButton = MakeButton(world, group, "Export", "sandbox.export", shareColour, 30);
  Place(&exportButton->gameObject(), {0, 0}, {0, 0}, {0, 0}, {w, h}, {0, 0});
  eng::Button* importButton = MakeButton(world, group, "Import", "sandbox.import", shareColour, 30);
  Place(&importButton->gameObject(), {1, 0}, {1, 0}, {1, 0}, {w, h}, {0, 0});

  eng::Ref<game::SandboxHistory> history(parts.history);
  eng::Ref<game::SandboxSaver> saver(parts.saver);
  undo->onClick.Connect([history] {
    if (auto* h = history.Get()) h->Undo();
  });
  redo->onClick.Connect([history] {
    if (auto* h = history.Get()) h->Redo();
  });
  exportButton->onClick.Connect([saver] {
    if (auto* s = saver.Get()) s->Export();
  });
  importButton->onClick.Connect([saver] {
    if (auto* s = saver.Get()) s->Import();
  });
  auto* placement = group->AddComponent<SandboxButtonsPlacement>();
  placement->below = crystals;
  placement->undo = undo;
  placement->redo = redo;
  placement->history = parts.history;
  return parts;
}

void PlaceSandboxButtons(GameHudLayout& layout, const SandboxParts& parts, eng::RectTransform* above) {
  if (!parts.buttons) return;
  if (auto* placement = parts.buttons->gameObject().GetComponent<SandboxButtonsPlacement>(); placement && above)
    placement->below = above;
  // Reaches just the OfferPlacement components that exist at this moment, so the popup offers have
  // to be built before this call.
  for (OfferPlacement* offers : layout.world().FindObjectsOfType<OfferPlacement>()) offers->keepClear.push_back(parts.buttons);
}

}  // namespace content
