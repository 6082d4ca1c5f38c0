#include "content/scenes/TutorialPlacement.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/TutoController.h"

namespace content {

glm::vec2 TutorialPlacement::RestPoint() const {
  eng::RectTransform* c = card.Get();
  return c ? c->LocalPointToScreenPoint(c->rect().center()) : glm::vec2(0.f);
}

glm::vec2 TutorialPlacement::TargetPoint() const {
  eng::RectTransform* c = card.Get();
  eng::Canvas* canvas = c ? c->canvas() : nullptr;
  float scale = canvas ? canvas->ScaleFactor() : 1.f;
  return RestPoint() + glm::vec2(0.f, rise * scale);
}

void TutorialPlacement::OnUpdate() {
  game::TutoController* tuto = tutorial.Get();
  if (!tuto || !card) return;
  glm::vec2 rest = RestPoint();
  if (rest != placed_) {
    placed_ = rest;
    // Laid out for the new screen first, so the move below is read as a move and not mixed up
    // with the change of the parent's size.
    if (eng::GameObject* hand = tuto->_hand.Get())
      if (auto* rt = hand->GetComponent<eng::RectTransform>()) rt->UpdateLayout();
    tuto->SetStartPos(glm::vec3(rest, 0.f));
  }
  // Also puts back the marker that the hand's start-up raised: where the gesture ends is ours.
  if (eng::GameObject* goal = target.Get()) {
    if (auto* rt = goal->GetComponent<eng::RectTransform>()) rt->UpdateLayout();
    glm::vec3 want(TargetPoint(), goal->transform().position().z);
    if (goal->transform().position() != want) goal->transform().SetPosition(want);
  }
}

}  // namespace content
