#include "content/ragdolls/RagdollTemplates.h"

#include <map>
#include <memory>

#include "content/art/LookRows.h"
#include "content/art/RagdollArt.h"
#include "content/ragdolls/RagdollBuild.h"
#include "content/ragdolls/RagdollHurt.h"
#include "engine/physics/Physics.h"
#include "game/health/DropBloodTriggers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/catalogue/BlocksNames.h"
#include "game/ragdoll/FreezePlayer.h"
#include "game/ragdoll/PlayerBalance.h"
#include "game/ragdoll/PlayerConnection.h"
#include "game/ragdoll/PlayerHold.h"
#include "game/ragdoll/IgnoreCollision.h"
#include "game/ragdoll/PlayerIgnoreCollisions.h"
#include "game/ragdoll/PlayerInput.h"
#include "game/ragdoll/RotateRagdoll.h"

namespace content {

namespace {

using PartSprites = std::array<std::shared_ptr<eng::Sprite>, kRagdollPartCount>;

// Part pictures are painted once per look; every copy of a ragdoll shares them until a wound
// makes a private copy.
const PartSprites& SpritesFor(RagdollLook look) {
  static std::map<RagdollLook, PartSprites> cache;
  static int paintedFrom = RagdollLooksGeneration();  // looks read again (a player's mods): paint again
  if (paintedFrom != RagdollLooksGeneration()) cache.clear(), paintedFrom = RagdollLooksGeneration();
  auto it = cache.find(look);
  if (it != cache.end()) return it->second;
  PartSprites sprites;
  for (const RagdollPartSpec& spec : kRagdollParts) {
    glm::ivec2 px = PartTextureSize(spec.part);
    auto tex = eng::Texture::FromPixels(px.x, px.y, PaintRagdollPart(look, spec.part));
    tex->name = std::string(spec.name);
    sprites[size_t(spec.part)] = eng::Sprite::Create(tex, {0.5f, 0.5f}, kRagdollPixelsPerUnit);
  }
  return cache.emplace(look, std::move(sprites)).first->second;
}

void AddCollider(eng::GameObject& go, const RagdollPartSpec& spec) {
  eng::Collider2D* c = nullptr;
  switch (spec.shape) {
    case PartShape::Box: c = go.AddComponent<eng::BoxCollider2D>(); static_cast<eng::BoxCollider2D*>(c)->SetSize(spec.size); break;
    case PartShape::Circle:
      c = go.AddComponent<eng::CircleCollider2D>();
      static_cast<eng::CircleCollider2D*>(c)->SetRadius(spec.size.x * 0.5f);
      break;
    case PartShape::Capsule:
      c = go.AddComponent<eng::CapsuleCollider2D>();
      static_cast<eng::CapsuleCollider2D*>(c)->SetSize(spec.size);
      break;
  }
  c->SetFriction(0.6f);
  // A stretch sets the collider's size from the recorded one times the factor; the part's own
  // scale (the same factor) must not be applied on top, or the shape would outgrow the picture.
  c->SetFollowsObjectScale(false);
}

}  // namespace

std::optional<RagdollLook> RagdollLookOf(game::BlocksNames item) {
  for (const RagdollRow& r : RagdollRows())
    if (r.item == item) return r.look;
  return std::nullopt;
}

std::optional<RagdollLook> RagdollLookOf(std::string_view id) {
  if (const RagdollRow* r = FindRagdollRow(id)) return r->look;
  return std::nullopt;
}

std::string RagdollTemplatePath(std::string_view catalogueName) { return "Items/Ragdolls/" + std::string(catalogueName); }

void BuildRagdoll(eng::GameObject& root, RagdollLook look) {
  eng::World& world = root.world();
  const int layer = world.layers().Define(kRagdollLayer);
  // Blood drops fall past ragdoll parts (see SetUpBloodLayer).
  if (auto* physics = world.GetSystem<eng::PhysicsWorld>()) {
    const int blood = world.layers().NameToLayer(game::DropBloodTriggers::kBloodLayer);
    if (blood >= 0 && layer >= 0 && !physics->GetIgnoreLayerCollision(blood, layer)) physics->IgnoreLayerCollision(blood, layer);
  }
  const PartSprites& sprites = SpritesFor(look);
  std::array<eng::GameObject*, kRagdollPartCount> parts{};
  std::array<eng::Rigidbody2D*, kRagdollPartCount> bodies{};
  // Every part is a direct child of the body, so a stretch puts it back at its offset from the body.
  for (const RagdollPartSpec& spec : kRagdollParts) {
    eng::GameObject* go = spec.part == RagdollPart::Body ? &root : world.CreateObject(std::string(spec.name), &root);
    if (spec.part != RagdollPart::Body) {
      // A stretch scales the body and every part by the same factor and moves the parts to their
      // offsets times that factor: taking the body's scale as well would stretch the parts twice.
      go->transform().SetInheritParentScale(false);
      go->transform().SetLocalPosition({spec.offset, 0.f});
    }
    go->tag = "Player";
    go->layer = layer;
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    sr->sprite = sprites[size_t(spec.part)];
    sr->sortingOrder = spec.sortingOrder;
    auto* rb = go->AddComponent<eng::Rigidbody2D>();
    rb->SetAngularDrag(0.5f);
    AddCollider(*go, spec);
    if (spec.balanceForce > 0) {
      auto* balance = go->AddComponent<game::PlayerBalance>();
      balance->_targetRotation = spec.balanceTarget;
      balance->_force = spec.balanceForce;
    }
    if (spec.hand) go->AddComponent<game::PlayerHold>()->holdPoint = kHandHoldPoint;
    AddHurtComponents(*go, spec.part);
    // The body ignores every pair of the ragdoll's own parts; a first touch of any part with
    // another ragdoll lets the two ragdolls pass through each other from then on.
    if (spec.part != RagdollPart::Body) go->AddComponent<game::IgnoreCollision>();

    // Any part can be pressed to select the ragdoll and dragged to move it.
    go->AddComponent<game::PlayerInput>();
    parts[size_t(spec.part)] = go;
    bodies[size_t(spec.part)] = rb;
  }
  for (const RagdollPartSpec& spec : kRagdollParts) {
    if (spec.part == RagdollPart::Body) continue;
    auto* hinge = parts[size_t(spec.part)]->AddComponent<eng::HingeJoint2D>();
    hinge->SetConnectedBody(bodies[size_t(spec.parent)]);
    hinge->SetAnchor(spec.jointAnchor);
    hinge->SetUseLimits(true);
    hinge->SetLimits({spec.lowerLimit, spec.upperLimit});
  }
  root.AddComponent<game::FreezePlayer>();
  root.AddComponent<game::RotateRagdoll>();
  root.AddComponent<game::PlayerConnection>();
  root.AddComponent<game::PlayerIgnoreCollisions>();
}

void RegisterRagdollTemplates(eng::World& world) {
  for (const RagdollRow& r : RagdollRows()) {
    RagdollLook look = r.look;
    world.resources().RegisterTemplate(RagdollTemplatePath(r.id),
                                       eng::MakeTemplate(r.id, [look](eng::GameObject& root) { BuildRagdoll(root, look); }));
  }
}

}  // namespace content
