#include "content/joins/JoinTemplates.h"

#include <array>
#include <memory>

#include "content/art/PictureTexture.h"
#include "content/art/Raster.h"
#include "engine/core/Log.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace content {

namespace {

using game::JoinKind;

// Break loads: a rope bears a bridge of forty glass planks with ragdolls on it, a spring a stone
// slab (40 kg) bouncing; a weld and a hinge hold a car to a block. None bears a blast's push or a fling.
constexpr std::array kRows = {
    JoinRow{JoinKind::Rope, "join.rope", 12000.f, 0.f, 0.f, 0.06f},
    JoinRow{JoinKind::Weld, "join.weld", 20000.f, 0.f, 0.f, 0.05f},
    JoinRow{JoinKind::Spring, "join.spring", 6000.f, 2.5f, 0.3f, 0.05f},
    JoinRow{JoinKind::Hinge, "join.hinge", 20000.f, 0.f, 0.f, 0.04f},
};

constexpr float kPixelsPerUnit = 100.f;

// A twisted hemp rope, along x.
std::shared_ptr<eng::Sprite> RopePiece() {
  static const auto sprite = [] {
    art::Canvas c(24, 8);
    c.Fill(art::Box({0.f, 1.f}, {24.f, 7.f}, 2.f), art::Rgb(150, 112, 66));
    for (int x = -4; x < 28; x += 6) c.Fill(art::Segment({float(x), 1.5f}, {float(x) + 4.f, 6.5f}, 0.8f), art::Rgb(112, 80, 44));
    c.Fill(art::Box({0.f, 5.f}, {24.f, 6.2f}), art::Rgb(186, 146, 94));
    return ToSprite(c.ToPicture(), "join rope", {0.5f, 0.5f}, kPixelsPerUnit);
  }();
  return sprite;
}

// A steel wire, along x (a spring's coil is drawn of it, a weld's and a hinge's arm too).
std::shared_ptr<eng::Sprite> WirePiece() {
  static const auto sprite = [] {
    art::Canvas c(24, 6);
    c.Fill(art::Box({0.f, 0.5f}, {24.f, 5.5f}, 2.f), art::Rgb(96, 104, 116));
    c.Fill(art::Box({0.f, 3.2f}, {24.f, 4.4f}), art::Rgb(196, 204, 214));
    return ToSprite(c.ToPicture(), "join wire", {0.5f, 0.5f}, kPixelsPerUnit);
  }();
  return sprite;
}

// A weld's bolted plate.
std::shared_ptr<eng::Sprite> WeldMark() {
  static const auto sprite = [] {
    art::Canvas c(22, 22);
    c.Fill(art::Box({2.f, 2.f}, {20.f, 20.f}, 3.f), art::Rgb(70, 74, 82));
    c.Fill(art::Box({4.f, 4.f}, {18.f, 18.f}, 2.f), art::Rgb(150, 156, 166));
    for (glm::vec2 p : {glm::vec2(7, 7), glm::vec2(15, 7), glm::vec2(7, 15), glm::vec2(15, 15)})
      c.Fill(art::Circle(p, 1.8f), art::Rgb(60, 62, 70));
    return ToSprite(c.ToPicture(), "join weld", {0.5f, 0.5f}, kPixelsPerUnit);
  }();
  return sprite;
}

// A hinge's pin.
std::shared_ptr<eng::Sprite> HingeMark() {
  static const auto sprite = [] {
    art::Canvas c(22, 22);
    c.Fill(art::Circle({11.f, 11.f}, 9.5f), art::Rgb(60, 64, 72));
    c.Fill(art::Circle({11.f, 11.f}, 7.f), art::Rgb(214, 176, 84));
    c.Fill(art::Circle({11.f, 11.f}, 2.5f), art::Rgb(60, 64, 72));
    return ToSprite(c.ToPicture(), "join hinge", {0.5f, 0.5f}, kPixelsPerUnit);
  }();
  return sprite;
}

}  // namespace

std::span<const JoinRow> JoinRows() { return kRows; }

const JoinRow& JoinRowFor(JoinKind kind) {
  for (const JoinRow& r : kRows)
    if (r.kind == kind) return r;
  return kRows[0];
}

std::shared_ptr<eng::Sprite> JoinLinePiece(JoinKind kind) { return kind == JoinKind::Rope ? RopePiece() : WirePiece(); }

MadeJoin MakeJoin(eng::World& world, JoinKind kind, eng::Rigidbody2D* first, glm::vec2 firstPoint,
                  eng::Rigidbody2D* second, glm::vec2 secondPoint) {
  MadeJoin made;
  if (!first) return made;
  if (first == second) {
    made.refusal = "join.self";
    return made;
  }
  if (int(game::Join::All(world).size()) >= kMaxJoins) {
    made.refusal = "join.full";
    return made;
  }
  const JoinRow& row = JoinRowFor(kind);
  eng::GameObject& own = first->gameObject();
  eng::Joint2D* joint = nullptr;
  const glm::vec2 firstLocal = first->GetPoint(firstPoint);
  switch (kind) {
    case JoinKind::Rope:
    case JoinKind::Spring: {
      auto* d = own.AddComponent<eng::DistanceJoint2D>();
      d->SetAutoConfigureConnectedAnchor(false);
      d->SetDistance(glm::length(secondPoint - firstPoint));
      d->SetMaxDistanceOnly(kind == JoinKind::Rope);
      if (kind == JoinKind::Spring) d->SetSpring(row.frequency, row.dampingRatio);
      joint = d;
      break;
    }
    case JoinKind::Weld:
      joint = own.AddComponent<eng::FixedJoint2D>();
      break;
    case JoinKind::Hinge:
      joint = own.AddComponent<eng::HingeJoint2D>();
      break;
  }
  joint->SetAnchor(firstLocal);
  if (kind == JoinKind::Rope || kind == JoinKind::Spring)
    joint->SetConnectedAnchor(second ? second->GetPoint(secondPoint) : secondPoint);
  joint->SetConnectedBody(second);
  joint->SetEnableCollision(true);
  joint->SetBreakForce(row.breakForce);

  eng::GameObject* go = world.CreateObject("Join");
  auto* join = go->AddComponent<game::Join>();
  join->kind = kind;
  join->first = first;
  join->second = second;
  join->toWorld = second == nullptr;
  join->firstAnchor = firstLocal;
  // A weld and a hinge hold at the first point: their drawn arm ends where the drag ended.
  join->secondAnchor = second ? second->GetPoint(secondPoint) : secondPoint;
  join->length = glm::length(secondPoint - firstPoint);
  join->joint = joint;
  join->thickness = row.thickness;
  join->piece = JoinLinePiece(kind);
  if (kind == JoinKind::Weld) join->marker = WeldMark();
  if (kind == JoinKind::Hinge) join->marker = HingeMark();
  first->WakeUp();
  if (second) second->WakeUp();
  // Named by the thing and its part ("Scientist" (Belly)), so the line reads in a log of many.
  auto describe = [](eng::GameObject& part) {
    eng::GameObject& thing = part.transform().root()->gameObject();
    return "\"" + thing.name + "\"" + (&thing == &part ? std::string() : " (" + part.name + ")");
  };
  eng::Debug::Log(eng::LogText("Join made: ", game::JoinKindName(kind), " from ", describe(own), " to ",
                               second ? describe(second->gameObject()) : std::string("the world")));
  made.join = join;
  return made;
}

}  // namespace content
