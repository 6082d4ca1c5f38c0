#include "game/joins/Join.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/items/KnifeDamage.h"

namespace game {

namespace {

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + ab * t));
}

// Pieces a drawn line is made of: enough for a rope's curve to read round, few enough for a hundred.
constexpr int kRopePieces = 10;
constexpr int kSpringTurns = 7;
// How far a blade's middle must come to a rope's line to cut it (world units).
constexpr float kBladeReach = 0.25f;

}  // namespace

std::string_view JoinKindName(JoinKind kind) {
  switch (kind) {
    case JoinKind::Rope: return "rope";
    case JoinKind::Weld: return "weld";
    case JoinKind::Spring: return "spring";
    case JoinKind::Hinge: return "hinge";
  }
  return "rope";
}

glm::vec2 Join::FirstEnd() const {
  const eng::Rigidbody2D* a = first.Get();
  return a ? a->GetRelativePoint(firstAnchor) : glm::vec2(0.f);
}

glm::vec2 Join::SecondEnd() const {
  if (toWorld) return secondAnchor;
  const eng::Rigidbody2D* b = second.Get();
  return b ? b->GetRelativePoint(secondAnchor) : FirstEnd();
}

std::vector<glm::vec2> Join::Line() const {
  const glm::vec2 a = FirstEnd(), b = SecondEnd();
  std::vector<glm::vec2> line;
  switch (kind) {
    case JoinKind::Rope: {
      // A slack rope hangs: a parabola through both ends whose length is about the rope's.
      const float span = glm::length(b - a);
      const float slack = std::max(0.f, length - span);
      const float sag = std::sqrt(std::max(0.f, 3.f * slack * std::max(span, 0.01f) / 8.f));
      for (int i = 0; i <= kRopePieces; ++i) {
        const float t = float(i) / kRopePieces;
        line.push_back(a + (b - a) * t - glm::vec2(0.f, 4.f * sag * t * (1.f - t)));
      }
      break;
    }
    case JoinKind::Spring: {
      // A coil: a zigzag across the line, as wide as a tenth of the rest length (within limits).
      const glm::vec2 d = b - a;
      const float span = glm::length(d);
      const glm::vec2 across = span > 1e-4f ? glm::vec2(-d.y, d.x) / span : glm::vec2(0.f, 1.f);
      const float width = std::clamp(length * 0.1f, 0.08f, 0.25f);
      line.push_back(a);
      line.push_back(a + d * 0.1f);
      for (int i = 0; i < kSpringTurns * 2; ++i) {
        const float t = 0.1f + 0.8f * (float(i) + 0.5f) / float(kSpringTurns * 2);
        line.push_back(a + d * t + across * (i % 2 ? -width : width));
      }
      line.push_back(a + d * 0.9f);
      line.push_back(b);
      break;
    }
    case JoinKind::Weld:
    case JoinKind::Hinge:
      line.push_back(a);
      line.push_back(b);
      break;
  }
  return line;
}

float Join::DistanceTo(glm::vec2 point) const {
  const std::vector<glm::vec2> line = Line();
  float best = glm::length(point - line.front());
  for (size_t i = 1; i < line.size(); ++i) best = std::min(best, SegmentDistance(point, line[i - 1], line[i]));
  return best;
}

float Join::DistanceToPath(glm::vec2 a, glm::vec2 b) const {
  const std::vector<glm::vec2> line = Line();
  float best = DistanceTo(b);
  for (size_t i = 1; i < line.size(); ++i) {
    const glm::vec2 p = line[i - 1], q = line[i];
    // Crossing segments are no distance apart; else the nearest of the four ends to the other segment.
    auto side = [](glm::vec2 o, glm::vec2 u, glm::vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    const float d1 = side(p, q, a), d2 = side(p, q, b), d3 = side(a, b, p), d4 = side(a, b, q);
    if (((d1 > 0.f) != (d2 > 0.f)) && ((d3 > 0.f) != (d4 > 0.f))) return 0.f;
    best = std::min({best, SegmentDistance(a, p, q), SegmentDistance(b, p, q), SegmentDistance(p, a, b), SegmentDistance(q, a, b)});
  }
  return best;
}

bool Join::Holds(const eng::Rigidbody2D* body) const {
  return body && (first.Get() == body || (!toWorld && second.Get() == body));
}

bool Join::Lost() const {
  if (!first) return true;
  if (!toWorld && !second) return true;
  eng::Joint2D* j = joint.Get();
  return !j || j->isBroken();
}

void Join::Remove() {
  if (gone_) return;
  gone_ = true;
  if (eng::Joint2D* j = joint.Get()) {
    j->SetEnabled(false);  // the physics joint goes now, not at the end of the frame
    j->Destroy();
  }
  if (eng::Rigidbody2D* a = first.Get()) a->WakeUp();
  if (eng::Rigidbody2D* b = second.Get()) b->WakeUp();
  gameObject().Destroy();
}

bool Join::CutNear(glm::vec2 point, float reach) {
  if (gone_ || (kind != JoinKind::Rope && kind != JoinKind::Spring)) return false;
  if (DistanceTo(point) > reach) return false;
  eng::Debug::Log(eng::LogText("Join cut by a blast: ", JoinKindName(kind)));
  Remove();
  return true;
}

void Join::OnFixedUpdate() {
  if (!gone_ && Lost()) RemoveLost();
}

void Join::RemoveLost() {
  if (eng::Joint2D* j = joint.Get(); j && j->isBroken())
    eng::Debug::Log(eng::LogText("Join broke under its load: ", JoinKindName(kind)));
  Remove();
}

void Join::OnUpdate() {
  if (gone_) return;
  if (Lost()) {
    RemoveLost();
    return;
  }
  Draw();
}

void Join::Draw() {
  if (!piece) return;
  const std::vector<glm::vec2> line = Line();
  const size_t count = line.size() - 1;
  while (pieces_.size() < count) {
    eng::GameObject* go = world().CreateObject("JoinPiece", &gameObject());
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    sr->sprite = piece;
    sr->sortingOrder = sortingOrder;
    pieces_.push_back(sr);
  }
  const float spriteLength = std::max(1e-4f, piece->size().x);
  const float spriteThickness = std::max(1e-4f, piece->size().y);
  const float thick = selected ? thickness * 1.8f : thickness;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    eng::SpriteRenderer* sr = pieces_[i].Get();
    if (!sr) continue;
    if (i >= count) {
      sr->gameObject().SetActive(false);
      continue;
    }
    const glm::vec2 p = line[i], q = line[i + 1];
    const glm::vec2 d = q - p;
    const float len = glm::length(d);
    eng::Transform& t = sr->gameObject().transform();
    t.SetPositionAndRotation(glm::vec3((p + q) * 0.5f, 0.f),
                             eng::QuatFromZ(glm::degrees(std::atan2(d.y, d.x))));
    // A little longer than the piece, so the joints of the line show no gaps.
    t.SetLocalScale({(len + thick * 0.5f) / spriteLength, thick / spriteThickness, 1.f});
    sr->color = selected ? eng::Color(1.f, 0.95f, 0.6f) : eng::Color::White();
  }
  if (marker) {
    if (!marker_) {
      eng::GameObject* go = world().CreateObject("JoinMarker", &gameObject());
      auto* sr = go->AddComponent<eng::SpriteRenderer>();
      sr->sprite = marker;
      sr->sortingOrder = sortingOrder + 1;
      marker_ = sr;
    }
    if (eng::SpriteRenderer* sr = marker_.Get()) {
      sr->gameObject().transform().SetPosition(glm::vec3(line.front(), 0.f));
      sr->color = selected ? eng::Color(1.f, 0.95f, 0.6f) : eng::Color::White();
    }
  }
}

void Join::OnDestroy() {
  if (eng::Joint2D* j = joint.Get()) j->Destroy();
}

std::vector<Join*> Join::All(eng::World& world) {
  std::vector<Join*> out;
  for (Join* j : world.FindObjectsOfType<Join>())
    if (!j->gone_) out.push_back(j);
  return out;
}

int Join::CutByBlades(eng::World& world, std::unordered_map<uint64_t, glm::vec2>& was) {
  std::vector<Join*> cuttable;
  for (Join* j : All(world))
    if (j->kind == JoinKind::Rope || j->kind == JoinKind::Spring) cuttable.push_back(j);
  // No rope in the map (the usual case): no blade is looked at, every physics step.
  if (cuttable.empty()) {
    was.clear();
    return 0;
  }
  std::unordered_map<uint64_t, glm::vec2> now;
  int cut = 0;
  for (KnifeDamage* blade : world.FindObjectsOfType<KnifeDamage>()) {
    const eng::GameObject& go = blade->gameObject();
    const eng::Rigidbody2D* body = go.GetComponent<eng::Rigidbody2D>();
    const glm::vec2 p(go.transform().position());
    auto before = was.find(go.InstanceId());
    // A swipe moves a blade further in a step than it is wide: the path it swept cuts, not only where it is.
    const glm::vec2 from = before != was.end() ? before->second : p;
    now[go.InstanceId()] = p;
    for (Join* j : cuttable) {
      if (j->gone_ || j->Holds(body)) continue;
      // Its ends excepted: a rope tied next to a knife stays tied.
      if (glm::length(p - j->FirstEnd()) < kBladeReach || glm::length(p - j->SecondEnd()) < kBladeReach) continue;
      if (j->DistanceToPath(from, p) < kBladeReach) {
        eng::Debug::Log(eng::LogText("Join cut by a blade: ", JoinKindName(j->kind)));
        j->Remove();
        ++cut;
      }
    }
  }
  was = std::move(now);
  return cut;
}

int Join::CutByBlast(eng::World& world, glm::vec2 point, float radius) {
  int cut = 0;
  for (Join* j : All(world)) cut += j->CutNear(point, radius) ? 1 : 0;
  return cut;
}

}  // namespace game
