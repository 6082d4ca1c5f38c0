/*
 * Looks over the moving bodies at set game-time intervals and acts on whatever has stayed outside
 * the area too long. OnUpdate paces Check, which asks Groups for a fresh split of the bodies into
 * things joined together, then skips those held or partly inside. What is out gets a start time in
 * away_, the only record carried from one look to the next, matched to the new groups through
 * their root objects. Once the time is up, a group with a player's item goes to BringBack, and the
 * roots of the others are destroyed.
 */
#include "game/world/MapBounds.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/shop/AnotherTag.h"
#include "game/shop/MobTag.h"

namespace game {

namespace {

// The object that stands for the whole item a body belongs to: up through parents that have bodies
// of their own (a ragdoll's parts hang under its body, a car's wheels under its frame). A map's
// floating crate stops at itself: the map's root has no body.
eng::GameObject& ItemOf(eng::Rigidbody2D& rb) {
  // The climb ends at the first parent without a body, so a body under a bodiless holder counts as
  // an item of its own, whatever lies higher up.
  eng::Transform* t = &rb.transform();
  while (eng::Transform* up = t->parent()) {
    if (!up->gameObject().GetComponent<eng::Rigidbody2D>()) break;
    t = up;
  }
  return t->gameObject();
}

// Accepts null, so a joint's missing end can be passed straight in.
bool Moves(const eng::Rigidbody2D* rb) {
  return rb && rb->bodyType() == eng::RigidbodyType2D::Dynamic && !rb->IsDestroying() && !rb->gameObject().IsDestroying();
}

bool PlayersOwn(const eng::GameObject& item) { return item.GetComponent<AnotherTag>() || item.GetComponent<MobTag>(); }

// The box around a body's solid colliders, or around its position when it has none.
eng::Bounds2D BoxOf(const eng::Rigidbody2D& rb) {
  eng::Bounds2D box{rb.position(), rb.position()};
  bool any = false;
  // The first solid collider replaces the starting point box instead of growing it, so a body's
  // position outside its colliders does not stretch the result.
  for (const eng::Collider2D* c : rb.attachedColliders()) {
    if (c->isTrigger()) continue;
    eng::Bounds2D b = c->bounds();
    box = any ? eng::Bounds2D{glm::min(box.min, b.min), glm::max(box.max, b.max)} : b;
    any = true;
  }
  return box;
}

}  // namespace

std::vector<MapBounds::Group> MapBounds::Groups() const {
  std::vector<Group> groups;
  auto* physics = world().GetSystem<eng::PhysicsWorld>();
  if (!physics) return groups;
  // One set per item; joints between items join their sets (a hand and the gun it holds).
  std::unordered_map<const eng::GameObject*, size_t> setOf;
  std::vector<size_t> parent;
  std::vector<eng::GameObject*> items;
  auto setFor = [&](eng::GameObject& item) {
    // A new item's set number is the current length of parent, and items grows in step, so one
    // index serves both.
    auto [it, added] = setOf.try_emplace(&item, parent.size());
    if (added) {
      parent.push_back(parent.size());
      items.push_back(&item);
    }
    return it->second;
  };
  // Follows parent to the set's representative, pointing entries at their grandparents on the way
  // so later searches are shorter.
  auto find = [&](size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  std::vector<eng::Rigidbody2D*> bodies = physics->Bodies();
  std::erase_if(bodies, [](eng::Rigidbody2D* rb) { return !Moves(rb); });
  std::vector<size_t> bodySet;
  bodySet.reserve(bodies.size());
  for (eng::Rigidbody2D* rb : bodies) bodySet.push_back(setFor(ItemOf(*rb)));
  std::vector<size_t> heldSets;
  for (eng::Joint2D* j : physics->Joints()) {
    if (!j || j->IsDestroying() || j->isBroken()) continue;
    eng::Rigidbody2D* own = j->attachedRigidbody();
    if (!Moves(own)) continue;
    size_t a = setFor(ItemOf(*own));
    // A target joint marks its item as held and joins it to nothing; the mark is applied after all
    // joins, so it covers the whole final group.
    if (dynamic_cast<eng::TargetJoint2D*>(j)) {
      heldSets.push_back(a);
      continue;
    }
    eng::Rigidbody2D* other = j->connectedBody();
    if (!Moves(other)) continue;
    size_t b = find(setFor(ItemOf(*other)));
    a = find(a);
    // The lower number becomes the representative: joining sets 2 and 5 writes parent[5] = 2.
    if (a != b) parent[std::max(a, b)] = std::min(a, b);
  }
  std::unordered_map<size_t, size_t> groupOf;
  auto groupFor = [&](size_t set) -> Group& {
    auto [it, added] = groupOf.try_emplace(find(set), groups.size());
    if (added) groups.emplace_back();
    return groups[it->second];
  };
  for (size_t i = 0; i < items.size(); ++i) groupFor(i).roots.push_back(items[i]);
  for (size_t i = 0; i < bodies.size(); ++i) groupFor(bodySet[i]).bodies.push_back(bodies[i]);
  for (size_t set : heldSets) groupFor(set).held = true;
  // Check and BringBack read bodies.front(), so no group without bodies may leave here.
  std::erase_if(groups, [](const Group& g) { return g.bodies.empty(); });
  return groups;
}

bool MapBounds::Inside(const Group& g) const {
  // Tests body positions, not collider extents; one position inside keeps the whole group in.
  return std::any_of(g.bodies.begin(), g.bodies.end(), [&](const eng::Rigidbody2D* rb) { return area.Contains(rb->position()); });
}

void MapBounds::BringBack(const Group& g) {
  eng::Bounds2D box = BoxOf(*g.bodies.front());
  for (const eng::Rigidbody2D* rb : g.bodies) {
    eng::Bounds2D b = BoxOf(*rb);
    box = {glm::min(box.min, b.min), glm::max(box.max, b.max)};
  }
  const glm::vec2 half = box.size() * 0.5f;
  // With the default area and margin, a thing 4 wide may be centred from -33 to 33. One wider than
  // 70 gives lo > hi, which std::clamp does not allow, so it goes to the area's centre.
  const float lo = area.x + half.x + returnMargin, hi = area.x + area.width - half.x - returnMargin;
  const float x = lo <= hi ? std::clamp(box.center().x, lo, hi) : area.center().x;
  // Dropped from a little above whatever stands there, looking down from the top of the area past
  // water and past its own parts.
  float floor = area.y;
  if (auto* physics = world().GetSystem<eng::PhysicsWorld>()) {
    glm::vec2 from{x, area.y + area.height};
    // Passes over at most 16 hits; if none is solid and foreign, floor stays at the area's bottom.
    for (int tries = 0; tries < 16; ++tries) {
      eng::RaycastHit2D hit = physics->Raycast(from, {0.f, -1.f}, from.y - area.y);
      if (!hit) break;
      const eng::Rigidbody2D* owner = hit.collider->attachedRigidbody();
      bool ownPart = owner && std::find(g.bodies.begin(), g.bodies.end(), owner) != g.bodies.end();
      if (!hit.collider->isTrigger() && !ownPart) {
        floor = hit.point.y;
        break;
      }
      from.y = hit.point.y - 0.01f;
    }
  }
  const glm::vec2 shift{x - box.center().x, floor + 0.5f - box.min.y};
  // Parents first: moving a body carries its child objects along; each child's own body is put
  // after, where it belongs.
  std::vector<std::pair<eng::Rigidbody2D*, glm::vec2>> moves;
  // All targets are worked out before the first move, since moving a parent would already change
  // its children's positions.
  for (eng::Rigidbody2D* rb : g.bodies) moves.emplace_back(rb, rb->position() + shift);
  std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) { return a.first->transform().Depth() < b.first->transform().Depth(); });
  for (auto& [rb, to] : moves) {
    rb->SetPosition(to);
    rb->SetVelocity({0.f, 0.f});
    rb->SetAngularVelocity(0.f);
  }
}

int MapBounds::Check() {
  const double now = world().time().time;
  int acted = 0;
  std::vector<Away> stillAway;
  for (Group& g : Groups()) {
    auto was = std::find_if(away_.begin(), away_.end(), [&](const Away& a) {
      return std::find(g.roots.begin(), g.roots.end(), a.root.Get()) != g.roots.end();
    });
    // Leaving without an entry in stillAway restarts the clock: a thing held or inside for one
    // look must stay out the full time again.
    if (g.held || Inside(g)) continue;
    const double since = was != away_.end() ? was->since : now;
    // The small allowance keeps rounding from delaying action by a look: out since 10.0 with
    // secondsOut 3, it waits at 12.75 and acts at 13.0.
    if (now - since + 1e-6 < double(secondsOut)) {
      stillAway.push_back({eng::Ref<eng::GameObject>(g.roots.front()), since});
      continue;
    }
    ++acted;
    // One player's root is enough to save everything joined to it.
    auto own = std::find_if(g.roots.begin(), g.roots.end(), [](const eng::GameObject* r) { return PlayersOwn(*r); });
    eng::GameObject& named = own != g.roots.end() ? **own : *g.roots.front();
    const glm::vec2 at = g.bodies.front()->position();
    const float seconds = float(now - since);
    if (own != g.roots.end()) {
      BringBack(g);
      eng::Debug::Log(eng::LogText("Brought back onto the map: \"", named.name, "\", ", seconds, " s out at (", at.x, ", ", at.y, ")"));
    } else {
      eng::Debug::Log(eng::LogText("Removed off the map: \"", named.name, "\", ", seconds, " s out at (", at.x, ", ", at.y, ")"));
      for (eng::GameObject* r : g.roots) r->Destroy();
    }
  }
  away_ = std::move(stillAway);
  return acted;
}

void MapBounds::OnUpdate() {
  const double now = world().time().time;
  if (now < nextCheck_) return;
  // Counted from now, not from the missed due time, so a long frame leads to one look and no burst
  // of late ones.
  nextCheck_ = now + double(checkEvery);
  Check();
}

}  // namespace game
