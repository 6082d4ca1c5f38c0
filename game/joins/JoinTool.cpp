#include "game/joins/JoinTool.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/locolize/Phrasebook.h"
#include "game/menu/ResultMessage.h"

namespace game {

namespace {
const eng::Color kChosen(1.f, 0.82f, 0.3f, 0.95f);
const eng::Color kNotChosen(0.16f, 0.18f, 0.22f, 0.85f);
}  // namespace

void JoinTool::SetJoining(bool on) {
  joining_ = on;
  if (!on) {
    dragging_ = false;
    startBody_ = nullptr;
    HidePreview();
  }
  if (eng::GameObject* c = catcher.Get()) c->SetActive(on);
  if (eng::GameObject* k = kinds.Get()) k->SetActive(on);
  ChooseKind(kind);
}

void JoinTool::ChooseKind(JoinKind k) {
  kind = k;
  for (int i = 0; i < kJoinKindCount; ++i)
    if (eng::Image* b = kindButtons[i].Get()) b->color = i == int(k) ? kChosen : kNotChosen;
}

void JoinTool::Select(Join* join) {
  if (Join* old = selected_.Get()) old->selected = false;
  selected_ = join;
  if (join) join->selected = true;
  if (eng::GameObject* p = panel.Get()) p->SetActive(join != nullptr);
  // The panel shows where the kinds do.
  if (eng::GameObject* k = kinds.Get()) k->SetActive(joining_ && join == nullptr);
  if (join)
    if (eng::Text* t = panelLabel.Get())
      Localise(*t, std::string("join.") + std::string(JoinKindName(join->kind)));
}

void JoinTool::RemoveSelected() {
  Join* join = selected_.Get();
  Select(nullptr);
  if (join && !join->IsGone()) {
    join->Remove();
    eng::Debug::Log(eng::LogText("Join removed: ", JoinKindName(join->kind)));
  }
}

JoinTool::Target JoinTool::TargetAt(glm::vec2 screenPoint) {
  Target target;
  auto* events = world().GetSystem<eng::EventSystem>();
  eng::Camera* cam = eng::Camera::main(world());
  if (!events || !cam) return target;
  // The catcher lies over the world: look past it at what is there.
  eng::GameObject* c = catcher.Get();
  const bool wasOn = c && c->activeSelf();
  if (wasOn) c->SetActive(false);
  const eng::PointerHit hit = events->Raycast(screenPoint);
  if (wasOn) c->SetActive(true);
  target.point = glm::vec2(cam->ScreenToWorldPoint(glm::vec3(screenPoint, 0.f)));
  eng::GameObject* go = hit.object.Get();
  if (go && hit.widget) return target;  // the interface
  // The open air is the fixed world too: a rope tied there hangs from that point.
  target.joinable = true;
  if (!go) return target;
  eng::Rigidbody2D* body = go->GetComponentInParent<eng::Rigidbody2D>();
  // The map's own pieces are fixed: a join to them is a join to the world.
  if (body && body->bodyType() != eng::RigidbodyType2D::Static) target.body = body;
  return target;
}

Join* JoinTool::JoinNear(glm::vec2 screenPoint, bool pinsOnly) {
  eng::Camera* cam = eng::Camera::main(world());
  if (!cam) return nullptr;
  const glm::vec2 p(cam->ScreenToWorldPoint(glm::vec3(screenPoint, 0.f)));
  const glm::vec2 q(cam->ScreenToWorldPoint(glm::vec3(screenPoint + glm::vec2(reachPixels, 0.f), 0.f)));
  const float reach = glm::length(q - p);
  Join* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Join* j : Join::All(world())) {
    if (pinsOnly && !j->marker) continue;
    const float d = pinsOnly ? glm::length(j->FirstEnd() - p) : j->DistanceTo(p);
    if (d <= reach && d < bestDistance) {
      best = j;
      bestDistance = d;
    }
  }
  return best;
}

void JoinTool::Say(std::string_view key) { ResultMessage::Show(world(), key); }

void JoinTool::OnPointerDown(const eng::PointerEventData& e) {
  if (!joining_ || dragging_) return;
  const Target t = TargetAt(e.position);
  // Beside a join's line in the open, or on a weld's or a hinge's pin (which lies on the thing it
  // holds), the press picks the join instead of starting one.
  if (Join* j = JoinNear(e.position, /*pinsOnly=*/t.body != nullptr)) {
    Select(j);
    return;
  }
  Select(nullptr);
  dragging_ = true;
  pointer_ = e.pointerId;
  startJoinable_ = t.joinable;
  startOnWorld_ = t.body == nullptr;
  startBody_ = t.body;
  startPoint_ = t.point;
  ShowPreview(startPoint_, startPoint_);
}

void JoinTool::OnDrag(const eng::PointerEventData& e) {
  if (!dragging_ || e.pointerId != pointer_) return;
  eng::Camera* cam = eng::Camera::main(world());
  if (!cam) return;
  // The line starts where the thing is now (it may fall or be pushed during the drag).
  glm::vec2 from = startPoint_;
  if (!startOnWorld_)
    if (eng::Rigidbody2D* b = startBody_.Get()) from = b->GetRelativePoint(b->GetPoint(startPoint_));
  ShowPreview(from, glm::vec2(cam->ScreenToWorldPoint(glm::vec3(e.position, 0.f))));
}

void JoinTool::OnPointerUp(const eng::PointerEventData& e) {
  if (!dragging_ || e.pointerId != pointer_) return;
  dragging_ = false;
  HidePreview();
  const Target end = TargetAt(e.position);
  eng::Rigidbody2D* start = startBody_.Get();
  if (!startOnWorld_ && !start) return Say("join.gone");          // removed during the drag
  if (!startJoinable_ || !end.joinable) return Say("join.nothing");  // the sky or the interface
  if (startOnWorld_ && !end.body) return Say("join.nothing");        // the world to itself
  if (start && start == end.body) return Say("join.self");
  if (!make) return;
  std::string refusal;
  if (start) {
    refusal = make(world(), kind, start, startPoint_, end.body, end.point);
  } else if (kind == JoinKind::Rope || kind == JoinKind::Spring) {
    // Begun on the world: the thing holds the line's end where the drag ended on it.
    refusal = make(world(), kind, end.body, end.point, nullptr, startPoint_);
  } else {
    // A weld or a hinge holds at the first point, wherever the drag began.
    refusal = make(world(), kind, end.body, startPoint_, nullptr, startPoint_);
  }
  if (!refusal.empty()) Say(refusal);
}

void JoinTool::OnUpdate() {
  if (Join* s = selected_.Get(); s && s->IsGone()) Select(nullptr);
  if (selected_ && !panel) Select(nullptr);
  if (joining_) return;
  // Off, the tool only picks joins: a press that lands on nothing the world or the interface
  // takes, beside a join's line.
  auto* input = world().GetSystem<eng::Input>();
  auto* events = world().GetSystem<eng::EventSystem>();
  if (!input || !events) return;
  auto pressed = [&](int pointerId, glm::vec2 at) {
    if (events->PressHit(pointerId)) {
      eng::GameObject* hit = events->PressHit(pointerId);
      eng::Rigidbody2D* body = hit->GetComponentInParent<eng::Rigidbody2D>();
      // A press on a thing or a widget is theirs (the join's panel among them).
      if (!body || body->bodyType() != eng::RigidbodyType2D::Static) return;
    }
    Select(JoinNear(at));
  };
  if (input->GetMouseButtonDown(0)) pressed(eng::kMousePointerId, input->mousePosition());
  for (int i = 0; i < input->touchCount(); ++i) {
    const eng::Touch t = input->GetTouch(i);
    if (t.phase == eng::TouchPhase::Began) pressed(t.fingerId, t.position);
  }
}

void JoinTool::OnFixedUpdate() { Join::CutByBlades(world(), bladesWere_); }

void JoinTool::ShowPreview(glm::vec2 from, glm::vec2 to) {
  if (!previewPiece) return;
  if (!preview_) {
    eng::GameObject* go = world().CreateObject("JoinPreview");
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    sr->sprite = previewPiece;
    sr->sortingOrder = 45;
    sr->color = eng::Color(1.f, 1.f, 1.f, 0.7f);
    preview_ = sr;
  }
  eng::SpriteRenderer* sr = preview_.Get();
  sr->gameObject().SetActive(true);
  const glm::vec2 d = to - from;
  const float len = std::max(0.02f, glm::length(d));
  eng::Transform& t = sr->gameObject().transform();
  t.SetPositionAndRotation(glm::vec3((from + to) * 0.5f, 0.f), eng::QuatFromZ(glm::degrees(std::atan2(d.y, d.x))));
  t.SetLocalScale({len / std::max(1e-4f, previewPiece->size().x), 0.05f / std::max(1e-4f, previewPiece->size().y), 1.f});
}

void JoinTool::HidePreview() {
  if (eng::SpriteRenderer* sr = preview_.Get()) sr->gameObject().SetActive(false);
}

}  // namespace game
