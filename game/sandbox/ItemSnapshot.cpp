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
    int n = ++seen[c.name];
    std::string segment = n == 1 ? c.name : c.name + "#" + std::to_string(n);
    Walk(c, path.empty() ? segment : path + "/" + segment, fn);
  }
}

// The item's freeze flag as its connection keeps it, and the way to set it.
}  // namespace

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

// Puts a brought-back item into the state it was captured in, at its first start: by then its
// ragdoll has recorded its build (a stretch works from it) and its parts have their full health.
class SnapshotApply : public eng::Component {
 public:
  ItemSnapshot snapshot;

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
  void TearAndHeal(eng::GameObject& item) {
    std::map<std::string_view, const PartState*> kept;
    for (const PartState& p : snapshot.parts) kept[p.path] = &p;
    std::vector<std::pair<eng::GameObject*, std::string>> withHealth;
    auto note = [&](eng::GameObject& go, const std::string& path) {
      if (go.GetComponent<PlayerHP>()) withHealth.emplace_back(&go, path);
    };
    Walk(item, "", note);
    for (auto& [part, path] : withHealth) {
      auto it = kept.find(path);
      if (it == kept.end()) {
        // Torn off before: it goes again, with everything below it, as a torn part does.
        if (!Gone(*part)) world().Destroy(part);
        continue;
      }
      if (Gone(*part)) continue;
      auto* hp = part->GetComponent<PlayerHP>();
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
  return top + 1;
}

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

std::optional<ItemSnapshot> CaptureItem(eng::GameObject& item) {
  const AnotherTag* tag = item.GetComponent<AnotherTag>();
  if (!tag) return std::nullopt;
  ItemSnapshot s;
  s.name = tag->blockName;
  s.id = tag->sandboxId;
  s.scale = item.transform().localScale();
  s.frozen = IsItemFrozen(item);
  auto* doll = item.GetComponent<PlayerConnection>();
  if (doll) {
    s.stretch = {doll->ScaleX(), doll->ScaleY()};
    s.mirrored = doll->RotationY() != 0.f;
  }
  if (auto* car = item.GetComponent<CarConnection>()) {
    s.mirrored = car->isRotateY;
    s.engineOn = car->IsWorkEngine();
  }
  for (IAdMarkCarrier* carrier : AdMarkCarriersOf(item))
    if (carrier->GetAdMark().NeedShowAds) {
      s.dueAds = true;
      s.adsCountMax = carrier->GetAdMark().CountMax;
      break;
    }
  auto visit = [&](eng::GameObject& go, const std::string& path) {
    auto* rb = go.GetComponent<eng::Rigidbody2D>();
    if (rb || path.empty()) {
      BodyState b;
      b.path = path;
      b.position = go.transform().position();
      b.rotation = go.transform().rotation();
      if (rb) {
        b.velocity = rb->velocity();
        b.angularVelocity = rb->angularVelocity();
      }
      s.bodies.push_back(std::move(b));
    }
    if (!doll) return;
    if (auto* hp = go.GetComponent<PlayerHP>(); hp && !hp->dead()) {
      PartState p;
      p.path = path;
      p.hp = hp->hp();
      if (auto* dc = go.GetComponent<DamageController>()) p.wounds = dc->wounds();
      s.parts.push_back(std::move(p));
    }
    if (go.GetComponent<PlayerHold>())
      for (eng::FixedJoint2D* j : go.GetComponents<eng::FixedJoint2D>()) {
        eng::Rigidbody2D* other = j->connectedBody();
        if (j->isBroken() || !other) continue;
        if (uint32_t id = SandboxIdOf(other->gameObject())) s.held.push_back({path, id});
      }
  };
  Walk(item, "", visit);
  return s;
}

eng::GameObject* RestoreItem(eng::World& world, const ItemSnapshot& snapshot, const TemplatePathOf& templatePath) {
  std::string path = templatePath ? templatePath(snapshot.name) : std::string();
  eng::TemplateRef t = path.empty() ? nullptr : world.resources().LoadTemplate(path);
  if (!t) {
    std::string_view name = BlocksNamesName(snapshot.name);
    eng::Debug::LogWarning(eng::LogText("The sandbox cannot bring back \"", name.empty() ? "?" : name,
                                        "\": no template for it; it is left out"));
    return nullptr;
  }
  glm::vec3 at = snapshot.bodies.empty() ? glm::vec3(0.f) : snapshot.bodies.front().position;
  glm::quat turn = snapshot.bodies.empty() ? glm::quat(1, 0, 0, 0) : snapshot.bodies.front().rotation;
  eng::GameObject* go = world.Instantiate(t, at, turn);
  if (!go) return nullptr;
  go->transform().SetLocalScale(snapshot.scale);
  if (go->GetComponent<PlayerConnection>()) go->AddComponent<MobTag>();
  auto* tag = go->AddComponent<AnotherTag>();
  tag->blockName = snapshot.name;
  tag->sandboxId = snapshot.id != 0 ? snapshot.id : NextSandboxId(world);
  go->AddComponent<SnapshotApply>()->snapshot = snapshot;
  return go;
}

}  // namespace game
