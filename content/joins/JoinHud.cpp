/*
 * Builds the joining tool and its widgets, and ties the buttons to the tool. The tool goes on the
 * canvas first with its press catcher and a callback into MakeJoin; the button group then hands it
 * the kind plates, the kinds row and the selected join's panel, which it keeps to work with. The
 * presses go back through a reference to the tool. The group is hung in the layout last, once it
 * exists.
 */
#include "content/joins/JoinHud.h"

#include "content/joins/JoinTemplates.h"
#include "content/scenes/GameHudLayout.h"
#include "content/scenes/HangBelow.h"
#include "content/scenes/OfferPlacement.h"
#include "content/ui/MenuWidgets.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/joins/JoinTool.h"

namespace content {

namespace {
const eng::Color kOff(0.16f, 0.18f, 0.22f, 0.85f);
const eng::Color kOn(0.28f, 0.62f, 0.36f, 0.95f);
constexpr glm::vec2 kButton{190.f, 84.f};
constexpr float kGap = 10.f;
}  // namespace

game::JoinTool* BuildJoinTool(eng::World& world, eng::GameObject& canvas) {
  eng::GameObject* root = eng::CreateUIObject(world, "Join Tool", &canvas);
  eng::RectTransform::Of(*root).StretchToParent();
  auto* tool = root->AddComponent<game::JoinTool>();
  // Over the world, under the interface: takes the presses that would reach the world.
  eng::GameObject* catcher = eng::CreateUIObject(world, "Join Catcher", root);
  eng::RectTransform::Of(*catcher).StretchToParent();
  catcher->AddComponent<eng::Image>()->color = eng::Color(0.f, 0.f, 0.f, 0.f);
  catcher->SetActive(false);
  tool->catcher = catcher;
  // Only the refusal key goes back to the tool. It is empty when a join was made, but also when
  // the first body is null.
  tool->make = [](eng::World& w, game::JoinKind kind, eng::Rigidbody2D* a, glm::vec2 pa, eng::Rigidbody2D* b,
                  glm::vec2 pb) { return MakeJoin(w, kind, a, pa, b, pb).refusal; };
  return tool;
}

eng::RectTransform* BuildJoinButtons(eng::World& world, eng::GameObject& canvas, game::JoinTool& tool) {
  // The handlers hold this reference and test it at each press, because the tool and the buttons
  // are separate children of the canvas.
  eng::Ref<game::JoinTool> ref = &tool;
  eng::GameObject* group = eng::CreateUIObject(world, "Join Buttons", &canvas);
  eng::RectTransform* placed = &Place(group, {1, 1}, {1, 1}, {1, 1}, kButton, {-24.f, -128.f});

  eng::Button* join = MakeButton(world, group, "Join", "join.tool", kOff, 34);
  eng::RectTransform::Of(join->gameObject()).StretchToParent();
  eng::Ref<eng::Image> joinPlate = join->gameObject().GetComponent<eng::Image>();
  join->onClick.Connect([ref, joinPlate] {
    game::JoinTool* t = ref.Get();
    if (!t) return;
    PlayClick();
    t->SetJoining(!t->joining());
    // Read back after the switch, so the plate shows the state the tool really took.
    if (eng::Image* p = joinPlate.Get()) p->color = t->joining() ? kOn : kOff;
  });

  // The kinds, in a row to the left of the button while the tool is on.
  eng::GameObject* kinds = eng::CreateUIObject(world, "Join Kinds", group);
  // Each kind takes 190 * 0.8 + 10 = 162 units, so four make the row 648 wide.
  Place(kinds, {0, 0}, {0, 1}, {1, 0.5f}, {float(game::kJoinKindCount) * (kButton.x * 0.8f + kGap), 0.f}, {-kGap, 0.f});
  for (const JoinRow& row : JoinRows()) {
    const int i = int(row.kind);
    eng::Button* b = MakeButton(world, kinds, row.nameKey, row.nameKey, kOff, 30);
    Place(&b->gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {kButton.x * 0.8f, 0.f}, {float(i) * (kButton.x * 0.8f + kGap), 0.f});
    // Indexed by the kind's value, as is the button's offset: kind 2 sits at 324, whatever order
    // the rows come in.
    tool.kindButtons[i] = b->gameObject().GetComponent<eng::Image>();
    const game::JoinKind kind = row.kind;
    b->onClick.Connect([ref, kind] {
      if (game::JoinTool* t = ref.Get()) {
        PlayClick();
        t->ChooseKind(kind);
      }
    });
  }
  kinds->SetActive(false);
  tool.kinds = kinds;

  // The selected join's panel, to the left of the button (where the kinds show while none is
  // selected): its kind and a button that removes it.
  eng::GameObject* panel = eng::CreateUIObject(world, "Join Panel", group);
  // The height is two buttons and three gaps, 84 * 2 + 30 = 198: above the label, between the two,
  // and below the remove button.
  Place(panel, {0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {kButton.x * 1.6f, kButton.y * 2.f + kGap * 3.f}, {-kGap, 0.f});
  AddPlate(world, panel, eng::Color(0.1f, 0.1f, 0.12f, 0.8f));
  eng::Text* label = AddLocalLabel(world, panel, "Kind", "join.rope", 32);
  Place(&label->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0.f, kButton.y}, {0.f, -kGap});
  eng::Button* remove = MakeButton(world, panel, "Remove", "join.remove", eng::Color(0.72f, 0.2f, 0.2f, 0.95f), 30);
  Place(&remove->gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {-2.f * kGap, kButton.y}, {0.f, kGap});
  remove->onClick.Connect([ref] {
    if (game::JoinTool* t = ref.Get()) {
      PlayClick();
      t->RemoveSelected();
    }
  });
  panel->SetActive(false);
  tool.panel = panel;
  tool.panelLabel = label;
  tool.previewPiece = JoinLinePiece(game::JoinKind::Rope);
  // Chosen last, when the plates, row, panel and preview are all set.
  tool.ChooseKind(game::JoinKind::Rope);
  return placed;
}

void PlaceJoinButtons(GameHudLayout& layout, eng::RectTransform& buttons, eng::RectTransform* above) {
  auto* hang = buttons.gameObject().AddComponent<HangBelow>();
  hang->above = above ? above : layout.crystals.Get();
  hang->gap = layout.gap;
  hang->Place();
  layout.keepClear.push_back(&buttons);
  // Reaches only the offers that exist now; the list is filled before Apply, so that pass already
  // counts the buttons.
  for (OfferPlacement* offers : layout.world().FindObjectsOfType<OfferPlacement>()) offers->keepClear.push_back(&buttons);
  layout.Apply();
}

}  // namespace content
