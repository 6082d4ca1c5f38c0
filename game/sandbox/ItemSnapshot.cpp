/*
 * Turns a sandbox item into plain values and such values back into a fresh item. Capturing runs
 * through CaptureRaw, which reads the live components by way of a CaptureMap kept on the item, and
 * Expand, which swaps path indexes for strings. RestoreItem makes a copy of the template and
 * leaves a SnapshotApply on it, which puts in the rest of the state at its start and then removes
 * itself. Walk writes the paths and FindByPath reads them, so their rules for skipping and
 * numbering children must stay the same.
 */
#include "game/sandbox/ItemSnapshot.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/health/PlayerHP.h"
#include "game/items/BlockConnection.h"
#include "game/items/CarConnection.h"
#include "game/items/GrenedeConnection.h"
#include "game/items/GunConnection.h"
#include "game/items/KnifeConnection.h"
#include "game/ragdoll/PlayerConnection.h"
#include "game/ragdoll/PlayerHold.h"
#include "game/shop/AdMarkCarrier.h"
#include "game/shop/AnotherTag.h"
#include "game/shop/MobTag.h"

namespace game {

namespace {

// Climbs from the object to the top, so a part counts as gone as soon as anything above it is
// being destroyed, even when its own flag says nothing.
bool Gone(const eng::GameObject& go) {
  for (const eng::Transform* t = &go.transform(); t; t = t->parent())
    if (t->gameObject().IsDestroying()) return true;
  return false;
}

// Calls fn(object, path) for the root and every active object below it, parents first.
template <class Fn>
void Walk(eng::GameObject& go, const std::string& path, Fn& fn) {
  fn(go, path);
  std::map<std::string_view, int> seen;
  for (eng::Transform* child : go.transform().children()) {
    eng::GameObject& c = child->gameObject();
    if (!c.activeSelf() || c.IsDestroying()) continue;
    // Three active children called Arm become "Arm", "Arm#2" and "Arm#3". Those skipped above take
    // no number, just as in FindByPath.
    int n = ++seen[c.name];
    std::string segment = n == 1 ? c.name : c.name + "#" + std::to_string(n);
    Walk(c, path.empty() ? segment : path + "/" + segment, fn);
  }
}

// The item's freeze flag as its connection keeps it, and the way to set it.
}  // namespace

// The first connection found decides, in the same order as in SetItemFrozen and CaptureMap::Build;
// a new kind of connection has to be added to all of them and to CaptureMap::Frozen.
bool IsItemFrozen(eng::GameObject& item) {
  if (auto* c = item.GetComponent<PlayerConnection>()) return c->IsFreeze();
  if (auto* c = item.GetComponent<GunConnection>()) return c->IsFreeze();
  if (auto* c = item.GetComponent<KnifeConnection>()) return c->IsFreeze();
  if (auto* c = item.GetComponent<GrenedeConnection>()) return c->IsFreeze();
  if (auto* c = item.GetComponent<CarConnection>()) return c->IsFreeze();
  if (auto* c = item.GetComponent<BlockConnection>()) return c->IsFreeze();
  return false;
}

void SetItemFrozen(eng::GameObject& item, bool frozen) {
  if (auto* c = item.GetComponent<PlayerConnection>()) c->SetIsFreeze(frozen);
  else if (auto* c = item.GetComponent<GunConnection>()) c->SetIsFreeze(frozen);
  else if (auto* c = item.GetComponent<KnifeConnection>()) c->SetIsFreeze(frozen);
  else if (auto* c = item.GetComponent<GrenedeConnection>()) c->SetIsFreeze(frozen);
  else if (auto* c = item.GetComponent<CarConnection>()) c->SetIsFreeze(frozen);
  else if (auto* c = item.GetComponent<BlockConnection>()) c->SetIsFreeze(frozen);
}

namespace {

// Where a captured item keeps the paths and components of its parts, found once at its first
// capture: a save takes every item twice a minute and each removal takes its items, so the
// hierarchy is not searched again each time. Parts torn off later simply read as gone.
class CaptureMap : public eng::Component {
 public:
  struct Entry {
    eng::Ref<eng::GameObject> go;
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<PlayerHP> hp;
    eng::Ref<DamageController> wounds;
    bool hand = false;
  };
  std::vector<Entry> entries;  // the root first
  // Each entry's path, by the same index; never changed once built, so a save's text can be made
  // from it on the side while the frame goes on.
  std::shared_ptr<std::vector<std::string>> paths = std::make_shared<std::vector<std::string>>();
  eng::Ref<AnotherTag> tag;
  eng::Ref<PlayerConnection> doll;
  eng::Ref<CarConnection> car;
  // The ad mark's carriers on the item, in their visiting order.
  std::vector<eng::Ref<eng::Component>> carriers;
  // The connection that keeps the freeze flag.
  eng::Ref<eng::Component> freezer;

  bool Frozen() const {
    eng::Component* c = freezer.Get();
    if (!c) return false;
    if (auto* x = dynamic_cast<PlayerConnection*>(c)) return x->IsFreeze();
    if (auto* x = dynamic_cast<GunConnection*>(c)) return x->IsFreeze();
    if (auto* x = dynamic_cast<KnifeConnection*>(c)) return x->IsFreeze();
    if (auto* x = dynamic_cast<GrenedeConnection*>(c)) return x->IsFreeze();
    if (auto* x = dynamic_cast<CarConnection*>(c)) return x->IsFreeze();
    if (auto* x = dynamic_cast<BlockConnection*>(c)) return x->IsFreeze();
    return false;
  }

  void Build(eng::GameObject& item) {
    tag = item.GetComponent<AnotherTag>();
    doll = item.GetComponent<PlayerConnection>();
    car = item.GetComponent<CarConnection>();
    for (IAdMarkCarrier* c : AdMarkCarriersOf(item))
      if (auto* component = dynamic_cast<eng::Component*>(c)) carriers.emplace_back(component);
    if (doll) freezer = doll.Get();
    else if (auto* x = item.GetComponent<GunConnection>()) freezer = x;
    else if (auto* x = item.GetComponent<KnifeConnection>()) freezer = x;
    else if (auto* x = item.GetComponent<GrenedeConnection>()) freezer = x;
    else if (car) freezer = car.Get();
    else if (auto* x = item.GetComponent<BlockConnection>()) freezer = x;
    auto note = [&](eng::GameObject& go, const std::string& path) {
      Entry e;
      e.go = &go;
      e.rb = go.GetComponent<eng::Rigidbody2D>();
      e.hp = go.GetComponent<PlayerHP>();
      e.wounds = go.GetComponent<DamageController>();
      e.hand = go.GetComponent<PlayerHold>() != nullptr;
      // Objects with no body, health or hand are left out, except the root: its empty path lets it
      // in, which makes it entry 0. Both lists grow together, because an entry's index is also the
      // index of its path.
      if (e.rb || e.hp || e.hand || path.empty()) {
        entries.push_back(std::move(e));
        paths->push_back(path);
      }
    };
    Walk(item, "", note);
  }
};

// Puts a brought-back item into the state it was captured in, at its first start: by then its
// ragdoll has recorded its build (a stretch works from it) and its parts have their full health.
class SnapshotApply : public eng::Component {
 public:
  ItemSnapshot snapshot;

  // Stretch, mirror and torn parts come before the bodies are placed, so the captured positions
  // have the last word over anything those calls move. The hands come last, when the ragdoll's own
  // parts already stand where they were.
  void OnStart() override {
    eng::GameObject& item = gameObject();
    if (auto* doll = item.GetComponent<PlayerConnection>()) {
      if (snapshot.stretch != glm::vec2(1.f)) {
        doll->_scaleX = snapshot.stretch.x;
        doll->_scaleY = snapshot.stretch.y;
        doll->LocalScale(snapshot.stretch.x, snapshot.stretch.y);
      }
      if (snapshot.mirrored) doll->SetRotationY(-180.f);
      // A file that lists no parts (one written by hand, say) says nothing torn.
      if (!snapshot.parts.empty()) TearAndHeal(item);
    }
    // The list runs parents first, as Walk visited them: placing a parent carries its children
    // along, and each child is then put at its own world position.
    for (const BodyState& b : snapshot.bodies) {
      eng::GameObject* part = FindByPath(item, b.path);
      if (!part) continue;
      part->transform().SetPositionAndRotation(b.position, b.rotation);
      if (auto* rb = part->GetComponent<eng::Rigidbody2D>()) {
        rb->SetVelocity(b.velocity);
        rb->SetAngularVelocity(b.angularVelocity);
      }
    }
    if (auto* car = item.GetComponent<CarConnection>()) {
      car->isRotateY = snapshot.mirrored;
      if (snapshot.engineOn && !car->IsWorkEngine()) car->UseAfterAds();
    }
    if (snapshot.frozen) SetItemFrozen(item, true);
    if (snapshot.dueAds) MarkDueAdvertisement(item, snapshot.name, snapshot.adsCountMax);
    TakeHeldItems(item);
    world().Destroy(this);
  }

 private:
  // Compares the fresh copy with the snapshot: a part with health that is not listed is destroyed,
  // a listed one gets its health and wounds. The keys in kept are views into snapshot.parts.
  void TearAndHeal(eng::GameObject& item) {
    std::map<std::string_view, const PartState*> kept;
    for (const PartState& p : snapshot.parts) kept[p.path] = &p;
    std::vector<std::pair<eng::GameObject*, std::string>> withHealth;
    auto note = [&](eng::GameObject& go, const std::string& path) {
      if (go.GetComponent<PlayerHP>()) withHealth.emplace_back(&go, path);
    };
    // All paths are gathered before anything is destroyed: with the first of two parts called Arm
    // gone, the second would be numbered as "Arm" instead of "Arm#2" and take the wrong state.
    Walk(item, "", note);
    for (auto& [part, path] : withHealth) {
      auto it = kept.find(path);
      if (it == kept.end()) {
        // Torn off before: it goes again, with everything below it, as a torn part does.
        if (!Gone(*part)) world().Destroy(part);
        continue;
      }
      // Parents come first in the list, so a part whose parent was torn off above is already on
      // its way out, even if the snapshot names it.
      if (Gone(*part)) continue;
      auto* hp = part->GetComponent<PlayerHP>();
      // Health is only ever lowered: 40 kept against a fresh 100 becomes 40, while 120 would leave
      // it at 100.
      if (it->second->hp < hp->hp()) hp->SetHealth(it->second->hp);
      if (auto* dc = part->GetComponent<DamageController>())
        for (const DamageController::Wound& w : it->second->wounds) dc->PaintWound(w);
    }
  }

  void TakeHeldItems(eng::GameObject& item) {
    for (const HeldLink& link : snapshot.held) {
      eng::GameObject* handGo = FindByPath(item, link.hand);
      PlayerHold* hand = handGo ? handGo->GetComponent<PlayerHold>() : nullptr;
      eng::GameObject* held = FindSandboxItem(world(), link.item);
      // Only what a hand takes in play (a gun, a blade): a file may say anything.
      if (held && !held->GetComponent<GunConnection>() && !held->GetComponent<KnifeConnection>()) held = nullptr;
      eng::Rigidbody2D* rb = held ? held->GetComponent<eng::Rigidbody2D>() : nullptr;
      if (hand && rb) hand->SetNewJoint(rb);
    }
  }
};

}  // namespace

uint32_t SandboxIdOf(const eng::GameObject& item) {
  const AnotherTag* tag = item.GetComponent<AnotherTag>();
  return tag ? tag->sandboxId : 0;
}

std::vector<eng::GameObject*> SandboxItems(eng::World& world) {
  std::vector<eng::GameObject*> out;
  for (AnotherTag* tag : world.FindObjectsOfType<AnotherTag>())
    if (!Gone(tag->gameObject())) out.push_back(&tag->gameObject());
  return out;
}

eng::GameObject* FindSandboxItem(eng::World& world, uint32_t id) {
  if (id == 0) return nullptr;
  for (AnotherTag* tag : world.FindObjectsOfType<AnotherTag>())
    if (tag->sandboxId == id && !Gone(tag->gameObject())) return &tag->gameObject();
  return nullptr;
}

uint32_t NextSandboxId(eng::World& world) {
  uint32_t top = 0;
  // Items on their way out count too: an undo may bring one back under its number.
  for (AnotherTag* tag : world.FindObjectsOfType<AnotherTag>()) top = std::max(top, tag->sandboxId);
  // Numbers 3 and 7 in the world give 8; a world without tags gives 1, so counting starts above
  // the 0 that means no number.
  return top + 1;
}

// Goes down one segment at a time: "Torso/Arm#2" takes the first child called Torso, then the
// second child of it called Arm. Inactive children and those being destroyed are not counted. A
// segment without a match ends the search with nullptr.
eng::GameObject* FindByPath(eng::GameObject& root, std::string_view path) {
  eng::GameObject* at = &root;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    int want = 1;
    if (size_t hash = segment.rfind('#'); hash != std::string_view::npos) {
      want = 0;
      for (char ch : segment.substr(hash + 1)) {
        // The limit is tested before the next digit is added, so want stays at or below 1,000,009
        // and a long row of digits cannot overflow the int.
        if (ch < '0' || ch > '9' || want > 100000) return nullptr;
        want = want * 10 + (ch - '0');
      }
      segment = segment.substr(0, hash);
    }
    eng::GameObject* next = nullptr;
    int n = 0;
    for (eng::Transform* child : at->transform().children()) {
      eng::GameObject& c = child->gameObject();
      if (!c.activeSelf() || c.IsDestroying() || c.name != segment) continue;
      if (++n == want) {
        next = &c;
        break;
      }
    }
    at = next;
  }
  return at;
}

std::optional<CapturedItem> CaptureRaw(eng::GameObject& item) {
  CaptureMap* map = item.GetComponent<CaptureMap>();
  if (!map) {
    if (!item.GetComponent<AnotherTag>()) return std::nullopt;
    map = item.AddComponent<CaptureMap>();
    map->Build(item);
  }
  const AnotherTag* tag = map->tag.Get();
  if (!tag) return std::nullopt;
  CapturedItem c;
  // Shared, not copied: the capture keeps the table alive, so Expand can read it even after the
  // item is gone.
  c.paths = map->paths;
  ItemSnapshot& s = c.head;
  s.name = tag->blockName;
  s.id = tag->sandboxId;
  s.scale = item.transform().localScale();
  s.frozen = map->Frozen();
  PlayerConnection* doll = map->doll.Get();
  if (doll) {
    s.stretch = {doll->ScaleX(), doll->ScaleY()};
    s.mirrored = doll->RotationY() != 0.f;
  }
  if (CarConnection* car = map->car.Get()) {
    s.mirrored = car->isRotateY;
    s.engineOn = car->IsWorkEngine();
  }
  for (const eng::Ref<eng::Component>& ref : map->carriers)
    if (auto* carrier = dynamic_cast<IAdMarkCarrier*>(ref.Get()); carrier && carrier->GetAdMark().NeedShowAds) {
      s.dueAds = true;
      s.adsCountMax = carrier->GetAdMark().CountMax;
      break;
    }
  c.bodies.reserve(map->entries.size());
  // i names both the entry and its path. It has 16 bits to match CapturedItem, so an item may have
  // at most 65,535 entries.
  for (uint16_t i = 0; i < uint16_t(map->entries.size()); ++i) {
    const CaptureMap::Entry& e = map->entries[i];
    eng::GameObject* go = e.go.Get();
    if (!go || go->IsDestroying()) continue;  // torn off and gone
    eng::Rigidbody2D* rb = e.rb.Get();
    // The root is taken even without a body, with zero velocities: RestoreItem reads the first
    // body as the place to put the copy.
    if (rb || i == 0) {
      CapturedItem::Body b;
      b.path = i;
      b.position = go->transform().position();
      b.rotation = go->transform().rotation();
      if (rb) {
        b.velocity = rb->velocity();
        b.angularVelocity = rb->angularVelocity();
      }
      c.bodies.push_back(b);
    }
    if (!doll) continue;
    // A dead part is not listed, so when other parts are, TearAndHeal treats it as torn off.
    if (PlayerHP* hp = e.hp.Get(); hp && !hp->dead()) {
      CapturedItem::Part p;
      p.path = i;
      p.hp = hp->hp();
      if (DamageController* dc = e.wounds.Get()) p.wounds = dc->wounds();
      c.parts.push_back(std::move(p));
    }
    if (e.hand)
      for (eng::FixedJoint2D* j : go->GetComponents<eng::FixedJoint2D>()) {
        eng::Rigidbody2D* other = j->connectedBody();
        if (j->isBroken() || !other) continue;
        // The number is read from the object the joint's body is on, the same object on which
        // TakeHeldItems later looks for the body. Anything without a number gives 0 and is not
        // recorded.
        if (uint32_t id = SandboxIdOf(other->gameObject())) c.held.push_back({i, id});
      }
  }
  return c;
}

// Reads nothing but the captured values and touches no live object. c.paths must be set, as
// CaptureRaw does; a CapturedItem made by default has none.
ItemSnapshot Expand(const CapturedItem& c) {
  ItemSnapshot s = c.head;
  const std::vector<std::string>& paths = *c.paths;
  s.bodies.reserve(c.bodies.size());
  for (const CapturedItem::Body& b : c.bodies)
    s.bodies.push_back({paths[b.path], b.position, b.rotation, b.velocity, b.angularVelocity});
  for (const CapturedItem::Part& p : c.parts) s.parts.push_back({paths[p.path], p.hp, p.wounds});
  for (const auto& [hand, id] : c.held) s.held.push_back({paths[hand], id});
  return s;
}

std::optional<ItemSnapshot> CaptureItem(eng::GameObject& item) {
  std::optional<CapturedItem> c = CaptureRaw(item);
  if (!c) return std::nullopt;
  return Expand(*c);
}

eng::GameObject* RestoreItem(eng::World& world, const ItemSnapshot& snapshot, const TemplatePathOf& templatePath) {
  // Without a lookup function the path stays empty and the item is given up with the warning
  // below, where calling an empty std::function would throw.
  std::string path = templatePath ? templatePath(snapshot.name) : std::string();
  eng::TemplateRef t = path.empty() ? nullptr : world.resources().LoadTemplate(path);
  if (!t) {
    std::string_view name = BlocksNamesName(snapshot.name);
    eng::Debug::LogWarning(eng::LogText("The sandbox cannot bring back \"", name.empty() ? "?" : name,
                                        "\": no template for it; it is left out"));
    return nullptr;
  }
  // The first body is the root's, so the copy appears where the item stood instead of jumping
  // there at its start. A snapshot without bodies puts it at the origin, unturned.
  glm::vec3 at = snapshot.bodies.empty() ? glm::vec3(0.f) : snapshot.bodies.front().position;
  glm::quat turn = snapshot.bodies.empty() ? glm::quat(1, 0, 0, 0) : snapshot.bodies.front().rotation;
  eng::GameObject* go = world.Instantiate(t, at, turn);
  if (!go) return nullptr;
  go->transform().SetLocalScale(snapshot.scale);
  if (go->GetComponent<PlayerConnection>()) go->AddComponent<MobTag>();
  auto* tag = go->AddComponent<AnotherTag>();
  tag->blockName = snapshot.name;
  // Keeping the old number lets held links and the history's actions find the new copy. A snapshot
  // numbered 0 gets a fresh one.
  tag->sandboxId = snapshot.id != 0 ? snapshot.id : NextSandboxId(world);
  go->AddComponent<SnapshotApply>()->snapshot = snapshot;
  return go;
}

}  // namespace game
