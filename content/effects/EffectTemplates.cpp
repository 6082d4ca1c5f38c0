#include "content/effects/EffectTemplates.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "content/art/PaintAhead.h"
#include "content/art/PictureTexture.h"
#include "content/ragdolls/RagdollTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/AnimatorBindings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/ActiveFalseAfterAnim.h"
#include "game/effects/DestroyAfterAnimation.h"
#include "game/effects/SplatOnLanding.h"
#include "game/effects/VfxHolder.h"
#include "game/health/DropBloodTriggers.h"
#include "game/items/BulletCollisions.h"
#include "game/items/MuzzleEffect.h"

namespace content {

namespace {

using Frames = std::vector<std::shared_ptr<eng::Sprite>>;

// Pictures are painted once, on first use, and shared by every copy. The first use may come from
// the painter that works ahead on its own thread: whoever comes second waits for the first.
struct LazyFrames {
  std::function<Frames()> paint;
  Frames frames;
  std::once_flag painted;
  std::atomic<bool> done{false};
  const Frames& Get() {
    std::call_once(painted, [this] {
      frames = paint();
      done = true;
    });
    return frames;
  }
};

eng::AnimatorControllerRef MakeEffectController(const EffectRow& row, int frameCount) {
  eng::AnimationClip clip;
  clip.name = row.path;
  clip.length = row.seconds;
  for (int i = 0; i < frameCount; ++i)
    clip.frame.push_back({frameCount > 1 ? row.playSeconds * float(i) / float(frameCount - 1) : 0.f, i});
  clip.alpha = {{0.f, 1.f}, {row.fadeFrom * row.seconds, 1.f}, {row.seconds, 0.f}};
  if (row.scaleFrom != 1 || row.scaleTo != 1)
    clip.scale = {{0.f, glm::vec3(row.scaleFrom, row.scaleFrom, 1)}, {row.seconds, glm::vec3(row.scaleTo, row.scaleTo, 1)}};
  clip.events = {{row.seconds, row.hideAtEnd ? "Use" : "OnAnimationEnd"}};
  eng::AnimatorController c;
  c.states = {{"Play", std::move(clip), 1.f}};
  return eng::MakeController(std::move(c));
}

void BuildEffect(eng::GameObject& root, const EffectRow& row, const Frames& frames,
                 const eng::AnimatorControllerRef& controller) {
  auto* sr = root.AddComponent<eng::SpriteRenderer>();
  sr->sprite = frames.front();
  sr->sortingOrder = row.sortingOrder;
  if (row.hideAtEnd)
    root.AddComponent<game::ActiveFalseAfterAnim>();
  else
    root.AddComponent<game::DestroyAfterAnimation>();
  auto* anim = root.AddComponent<eng::Animator>();
  eng::BindFrames(*anim, *sr, frames);
  eng::BindAlpha(*anim, *sr);
  anim->SetController(controller);
  // A gun's flash also keeps its own time, so it goes even where its animation does not play.
  if (std::string_view(row.path).starts_with("VFX/Muzzle-flash"))
    root.AddComponent<game::MuzzleEffect>()->_duration = row.seconds;
}

// The drop's three shapes: round as it leaves the wound, longer as it gathers speed.
constexpr float kDropStretch[] = {1.f, 1.45f, 1.9f};
constexpr float kDropSeconds = 5.f;  // a drop that never lands (fell off the map) goes after this
constexpr const char* kDropFramesAsset = "VFX/BloodDrop/frames";

// Painted once per world and kept in its resource store, like every other effect's pictures.
std::shared_ptr<Frames> DropFrames(eng::World& world) {
  std::shared_ptr<Frames> frames = world.resources().LoadAsset<Frames>(kDropFramesAsset);
  if (!frames) {
    frames = std::make_shared<Frames>();
    for (float s : kDropStretch) frames->push_back(ToSprite(PaintBloodDrop(12, 20, s), "blood drop", {0.5f, 0.3f}, 110.f));
    world.resources().RegisterAsset(kDropFramesAsset, frames);
  }
  return frames;
}

std::string FramesAsset(const EffectRow& row) { return std::string(row.path) + "/frames"; }

}  // namespace

void BuildBloodDrop(eng::World& world, eng::GameObject& root) {
  std::shared_ptr<Frames> frames = DropFrames(world);
  static const eng::AnimatorControllerRef controller = [] {
    eng::AnimationClip clip;
    clip.name = "BloodDrop";
    clip.length = kDropSeconds;
    clip.frame = {{0.f, 0}, {0.15f, 1}, {0.35f, 2}};
    clip.alpha = {{0.f, 1.f}, {kDropSeconds - 0.5f, 1.f}, {kDropSeconds, 0.f}};
    clip.events = {{kDropSeconds, "OnAnimationEnd"}};
    eng::AnimatorController c;
    c.states = {{"Fall", std::move(clip), 1.f}};
    return eng::MakeController(std::move(c));
  }();
  auto* sr = root.AddComponent<eng::SpriteRenderer>();
  sr->sprite = frames->front();
  sr->sortingOrder = 42;
  auto* body = root.AddComponent<eng::Rigidbody2D>();
  body->SetUseAutoMass(false);
  body->SetMass(0.01f);
  body->SetDrag(0.2f);
  body->SetConstraints(eng::RigidbodyConstraints2D::FreezeRotation);
  root.AddComponent<eng::CircleCollider2D>()->SetRadius(0.045f);
  root.AddComponent<game::DestroyAfterAnimation>();
  // Drops are on their own layer, which the layer setup keeps from touching other drops.
  root.layer = world.layers().Define(game::DropBloodTriggers::kBloodLayer);
  auto* splat = root.AddComponent<game::SplatOnLanding>();
  splat->_splat = world.resources().LoadTemplate(kBloodSplatPath);
  const int ragdolls = world.layers().Define(kRagdollLayer);
  if (ragdolls >= 0) splat->_passLayers = 1u << ragdolls;
  // After the splash: a drop that lands goes at once (its splash stays), one on a ragdoll runs on.
  root.AddComponent<game::DropBloodTriggers>()->_playerLayer = splat->_passLayers;
  auto* anim = root.AddComponent<eng::Animator>();
  eng::BindFrames(*anim, *sr, *frames);
  eng::BindAlpha(*anim, *sr);
  anim->SetController(controller);
}

void RegisterEffectTemplates(eng::World& world) {
  for (const EffectRow& row : EffectRows()) {
    auto frames = std::make_shared<LazyFrames>();
    frames->paint = [&row] {
      Frames f;
      for (const Picture& p : PaintEffectFrames(row.look)) f.push_back(ToSprite(p, row.path, row.look.origin, row.pixelsPerUnit));
      return f;
    };
    world.resources().RegisterAsset(FramesAsset(row), frames);
    auto controller = MakeEffectController(row, row.look.frames);
    // Copies are named after the effect, without the store's folder.
    std::string name = std::string(row.path).substr(std::string(row.path).rfind('/') + 1);
    world.resources().RegisterTemplate(row.path, eng::MakeTemplate(name, [&row, frames, controller](eng::GameObject& root) {
      BuildEffect(root, row, frames->Get(), controller);
    }));
  }
  world.resources().RegisterTemplate(game::VfxHolder::kBloodDropPath,
                                     eng::MakeTemplate("BloodDrop", [&world](eng::GameObject& root) { BuildBloodDrop(world, root); }));
}

void PaintEffects(eng::World& world) {
  for (const EffectRow& row : EffectRows())
    if (auto frames = world.resources().LoadAsset<LazyFrames>(FramesAsset(row))) frames->Get();
  DropFrames(world);
}

int PaintedEffectCount(eng::World& world) {
  int n = 0;
  for (const EffectRow& row : EffectRows())
    if (auto frames = world.resources().LoadAsset<LazyFrames>(FramesAsset(row))) n += frames->done ? 1 : 0;
  return n;
}

void PaintEffectsAhead(eng::World& world) {
  // Rows are in the order a game tends to need them once the shots (the last rows but two) are
  // moved to the front: a shot comes long before a blast, and the big bomb is the rarest.
  std::vector<std::shared_ptr<LazyFrames>> order;
  const std::vector<EffectRow>& rows = EffectRows();
  auto take = [&](bool shot) {
    for (const EffectRow& row : rows) {
      const std::string_view path(row.path);
      const bool isShot = path.starts_with("VFX/Muzzle-flash") || path == game::BulletCollisions::kHitPuffPath ||
                          path == game::VfxHolder::kBloodHitPath || path == kBloodSplatPath;
      if (isShot != shot) continue;
      if (auto frames = world.resources().LoadAsset<LazyFrames>(FramesAsset(row))) order.push_back(std::move(frames));
    }
  };
  take(true);
  take(false);
  for (std::shared_ptr<LazyFrames>& frames : order) PaintLater(world, [frames] { frames->Get(); });
}

eng::GameObject* BuildFlashOverlay(eng::World& world) {
  eng::GameObject* canvasGo = eng::CreateUIObject(world, "Flash Canvas", nullptr);
  auto* canvas = canvasGo->AddComponent<eng::Canvas>();
  canvas->sortingOrder = 500;  // over the game's interface, under the advertisement cards
  eng::GameObject* flash = eng::CreateUIObject(world, "Flash", canvasGo);
  flash->GetComponent<eng::RectTransform>()->StretchToParent();
  auto* image = flash->AddComponent<eng::Image>();
  image->color = eng::Color(1.f, 0.97f, 0.88f, 0.f);
  image->raycastTarget = false;
  flash->AddComponent<game::ActiveFalseAfterAnim>();
  static const eng::AnimatorControllerRef controller = [] {
    eng::AnimationClip clip;
    clip.name = "Flash";
    clip.length = kFlashSeconds;
    // Blinding at once, then a quick fall and a long soft tail.
    clip.alpha = {{0.f, 0.95f}, {0.08f, 0.85f}, {0.25f, 0.4f}, {kFlashSeconds, 0.f}};
    clip.events = {{kFlashSeconds, "Use"}};
    eng::AnimatorController c;
    c.states = {{"Fade", std::move(clip), 1.f}};
    return eng::MakeController(std::move(c));
  }();
  auto* anim = flash->AddComponent<eng::Animator>();
  eng::BindAlpha(*anim, *image);
  anim->SetController(controller);
  flash->SetActive(false);
  return flash;
}

}  // namespace content
