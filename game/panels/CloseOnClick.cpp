#include "game/panels/CloseOnClick.h"

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/panels/OpenController.h"

namespace game {

void CloseOnClick::OnStart() {
  openContr = world().FindObjectOfType<OpenController>();
  if (!openContr) eng::Debug::LogError("CloseOnClick: the scene has no active panel switcher (OpenController); presses outside close nothing");
}

bool CloseOnClick::IsPointerOverUIObject(int pointerId) const {
  const eng::EventSystem* events = world().GetSystem<eng::EventSystem>();
  if (!events) return false;
  // A press is judged by what it landed on: by now the physics may have moved that item from
  // under the pointer, and the press still selected it.
  if (events->IsPointerDown(pointerId)) return events->PressHit(pointerId) != nullptr;
  return events->IsPointerOverGameObject(pointerId);
}

bool CloseOnClick::IsPointerInsidePanel(glm::vec2 p) const {
  const eng::RectTransform* rt = panelRect.Get();
  if (!rt) return false;
  // The interface's world units are screen pixels: the screen point goes straight into the rect's space.
  glm::vec2 local;
  if (!rt->ScreenPointToLocalPoint(p, local)) return false;
  eng::Rect r = rt->rect();
  return local.y >= r.y && local.x >= r.x && local.x < r.x + r.width && local.y < r.y + r.height;
}

bool CloseOnClick::PressIsOutside(int pointerId, glm::vec2 position) const {
  return !IsPointerOverUIObject(pointerId) && !IsPointerInsidePanel(position);
}

void CloseOnClick::OnUpdate() {
  const eng::Input* input = world().GetSystem<eng::Input>();
  OpenController* panels = openContr.Get();
  if (!input || !panels) return;
  if (input->GetMouseButtonDown(eng::kMouseLeft) && PressIsOutside(eng::kMousePointerId, input->mousePosition()))
    panels->CloseAll();
  if (input->touchCount() > 0) {
    const eng::Touch& first = input->touches().front();
    if (first.phase == eng::TouchPhase::Began && PressIsOutside(first.fingerId, first.position)) panels->CloseAll();
  }
}

}  // namespace game
