// The effect templates: each builds, plays its frames and removes or hides itself through its own
// animation; the blood drop falls and splashes; the flash overlay fades and hides; and a frame of
// each is drawn to a PNG in the build folder to be looked at.
#include <cctype>
#include <set>

#include <gtest/gtest.h>

#include "content/effects/EffectTemplates.h"
#include "content/ragdolls/RagdollTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/Image.h"
#include "game/effects/SplatOnLanding.h"
#include "game/effects/VfxHolder.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using game::VfxHolder;

namespace {

// Gives each test a fresh world with physics, the ragdoll layer and the effect templates in place,
// so a test only has to spawn an effect by its path and step the frames.
class EffectTemplatesTest : public test::WorldFixture {
 protected:
  void SetUp() override {
    world->AddSystem<PhysicsWorld>();
    world->layers().Define(content::kRagdollLayer);
    content::RegisterEffectTemplates(*world);
  }
  // Null when no template is registered under the path, so callers assert on the result before
  // using it.
  GameObject* Spawn(const char* path, glm::vec2 at = {0, 0}) {
    TemplateRef t = world->resources().LoadTemplate(path);
    return t ? world->Instantiate(t, glm::vec3(at, 0.f)) : nullptr;
  }
  GameObject* Ground(glm::vec2 centre, glm::vec2 size, int layer = 0) {
    GameObject* g = world->CreateObject("Ground");
    g->layer = layer;
    g->transform().SetPosition(glm::vec3(centre, 0.f));
    g->AddComponent<BoxCollider2D>()->SetSize(size);
    return g;
  }
};

struct EffectCase {
  const char* path;
  // Picks the check at the end of the run: true expects the object alive but inactive, false
  // expects the reference to have gone empty.
  bool hides;  // hidden at its end (kept for reuse) rather than destroyed
};

// This table feeds the parameterized test, the registry test and the drawing test, so a row added
// here is covered by all three.
const EffectCase kEffects[] = {
    {VfxHolder::kBloodHitPath, false},
    {VfxHolder::kBloodDropPath, false},
    {VfxHolder::kExplosionPath, false},
    {VfxHolder::kGrenadeDestroyPath, false},
    {VfxHolder::kGrenadeDestroy2Path, false},
    {VfxHolder::kGrenadeDestroy3Path, false},
    {VfxHolder::kGrenadeSmokePath, true},
    {VfxHolder::kFuelBarrelPath, false},
    {VfxHolder::kMuzzleFlashAssaultRiflePath, false},
    {VfxHolder::kMuzzleFlashGunPath, false},
    {VfxHolder::kMuzzleFlashShotgunPath, false},
    {VfxHolder::kMuzzleFlashSniperRiflePath, false},
    {content::kBloodSplatPath, false},
};

// "VFX/Muzzle-flash-gun" -> "Muzzleflashgun".
std::string ShortName(const std::string& path) {
  std::string out;
  // Without a slash, rfind gives npos, and npos + 1 wraps to 0, which keeps the whole path.
  // GoogleTest refuses punctuation and duplicates in case names, so two paths must differ in more
  // than their punctuation.
  for (char c : path.substr(path.rfind('/') + 1))
    if (std::isalnum(static_cast<unsigned char>(c))) out += c;
  return out;
}
std::string CaseName(const ::testing::TestParamInfo<EffectCase>& info) { return ShortName(info.param.path); }

class EffectTemplate : public EffectTemplatesTest, public ::testing::WithParamInterface<EffectCase> {};

}  // namespace

TEST_P(EffectTemplate, BuildsPlaysItsFramesAndGoesByItselfWithinSeconds) {
  const EffectCase& c = GetParam();
  GameObject* go = Spawn(c.path, {0, 50});  // high in the air: the drop must end by its own animation
  ASSERT_NE(go, nullptr) << c.path;
  // The effect may be destroyed during the loop, so its life is followed through this reference;
  // go and sr may be used only while it still holds.
  Ref<GameObject> ref(go);
  auto* sr = go->GetComponent<SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  ASSERT_NE(go->GetComponent<Animator>(), nullptr);
  Step();
  ASSERT_TRUE(sr->sprite);
  std::set<const Sprite*> shown;
  float minAlpha = 1;
  double gone = -1;
  // 480 steps of 1/60 s make the eight seconds. If the loop runs out, gone stays at -1 and the
  // assertion after it fails.
  for (int frame = 0; frame < 60 * 8; ++frame) {
    // Sampled before the step, because after it the renderer may no longer exist.
    if (ref && ref->activeInHierarchy()) {
      shown.insert(sr->sprite.get());
      minAlpha = std::min(minAlpha, sr->color.a);
    }
    Step();
    if (!ref || !ref->activeInHierarchy()) {
      gone = world->time().time;
      break;
    }
  }
  ASSERT_GT(gone, 0) << c.path << " is still there after 8 seconds";
  EXPECT_LT(gone, 6.0) << c.path;
  EXPECT_GE(shown.size(), 2u) << c.path << " animates through its frames";
  EXPECT_LT(minAlpha, 0.6f) << c.path << " fades before it goes";
  if (c.hides) {
    ASSERT_TRUE(ref) << c.path << " is kept, only hidden";
    EXPECT_FALSE(ref->activeSelf());
  } else {
    EXPECT_FALSE(ref) << c.path << " is destroyed";
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.path;
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << c.path;
}

INSTANTIATE_TEST_SUITE_P(All, EffectTemplate, ::testing::ValuesIn(kEffects), CaseName);

TEST_F(EffectTemplatesTest, EveryRegistryPathHasATemplateAndCopiesSharePictures) {
  for (const EffectCase& c : kEffects) EXPECT_TRUE(world->resources().HasTemplate(c.path)) << c.path;
  GameObject* a = Spawn(VfxHolder::kExplosionPath);
  GameObject* b = Spawn(VfxHolder::kExplosionPath);
  EXPECT_EQ(a->GetComponent<SpriteRenderer>()->sprite, b->GetComponent<SpriteRenderer>()->sprite)
      << "painted once, not per copy";
}

TEST_F(EffectTemplatesTest, BloodDropFallsAndSplashesOnTheGroundButNotOnARagdoll) {
  Ground({0, -1}, {20, 1});
  // The limb is built like the ground; its layer is what marks it as part of a ragdoll.
  GameObject* limb = Ground({3, 0}, {1, 0.3f}, world->layers().NameToLayer(content::kRagdollLayer));
  Ref<GameObject> onGround(Spawn(VfxHolder::kBloodDropPath, {0, 1}));
  Ref<GameObject> onLimb(Spawn(VfxHolder::kBloodDropPath, {3, 0.6f}));
  ASSERT_TRUE(onGround && onLimb);
  float startY = onGround->transform().position().y;
  // Short enough that the first drop is still in the air: the next line reads its position, so it
  // must not have landed yet.
  StepSeconds(0.2);
  EXPECT_LT(onGround->transform().position().y, startY - 0.1f) << "it falls";
  // Now 1.2 seconds in all: the first drop must have landed, while the second must not yet have
  // ended by its own animation.
  StepSeconds(1.0);
  EXPECT_FALSE(onGround) << "a drop that landed goes; its splash stays";
  ASSERT_TRUE(onLimb) << "a ragdoll's own blood runs over it";
  EXPECT_FALSE(onLimb->GetComponent<game::SplatOnLanding>()->Landed());
  int splats = 0;
  // Splashes are looked for among the root objects by name. Exactly one means the drop on the limb
  // left none.
  for (GameObject* root : world->RootObjects()) splats += root->name == "BloodSplat";
  EXPECT_EQ(splats, 1);
  (void)limb;
}

TEST_F(EffectTemplatesTest, FlashOverlayStartsHiddenFadesWhenShownAndHidesItself) {
  GameObject* flash = content::BuildFlashOverlay(*world);
  ASSERT_NE(flash, nullptr);
  EXPECT_FALSE(flash->activeSelf());
  auto* image = flash->GetComponent<Image>();
  for (int shown = 0; shown < 2; ++shown) {  // and again: each showing plays from the start
    flash->SetActive(true);
    Step();
    float first = image->color.a;
    EXPECT_GT(first, 0.8f);
    StepSeconds(0.2);
    EXPECT_LT(image->color.a, first);
    EXPECT_TRUE(flash->activeSelf());
    // With the frame and the 0.2 seconds already played, this runs past the end of the flash by
    // that margin.
    StepSeconds(content::kFlashSeconds);
    EXPECT_FALSE(flash->activeSelf()) << "it hides itself";
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A frame of every effect drawn headless, kept as "vfx_<name>.png" in the test's folder.
TEST_F(EffectTemplatesTest, EveryEffectDrawsAVisibleFrame) {
  auto renderer = Renderer::CreateHeadless(320, 240);
  ASSERT_NE(renderer, nullptr);
  GameObject* camObj = world->CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 2.f;
  const Color sky(0.55f, 0.72f, 0.86f);
  cam->backgroundColor = sky;
  const Color32 sky32 = Color32::From(sky);
  world->GetSystem<PhysicsWorld>()->SetGravity({0, 0});  // the drop stays in view
  for (const EffectCase& c : kEffects) {
    std::string path = c.path;
    GameObject* go = Spawn(c.path);
    ASSERT_NE(go, nullptr);
    // A third of the way through its frames: the effect in full swing.
    float play = 0.5f;
    // An effect without a row keeps 0.5 seconds: 0.5 x 0.35 x 60 = 10.5, so 10 frames. The floor
    // of one frame keeps a very short effect from being drawn before it has played at all.
    for (const content::EffectRow& row : content::EffectRows())
      if (path == row.path) play = row.playSeconds;
    Step(std::max(1, int(play * 0.35f * 60.f)));
    // The camera frames the effect's picture with a margin.
    Rect box = go->GetComponent<SpriteRenderer>()->worldBounds();
    camObj->transform().SetPosition({box.center().x, box.center().y, -10});
    // The orthographic size is half the view's height, so 0.6 shows 1.2 times the picture. The
    // width is turned into the height it needs at 4:3: a 4 x 2 box needs max(2, 3) = 3, giving
    // size 1.8 and a view of 4.8 x 3.6.
    cam->orthographicSize = 0.6f * std::max(box.height, box.width * 240.f / 320.f);
    renderer->Render(*world);
    int changed = 0, samples = 0;
    for (int y = 0; y < 240; y += 2)
      for (int x = 0; x < 320; x += 2, ++samples) {
        Color32 p = renderer->ReadPixel(x, y);
        // The three channel differences are summed and compared with 30, so slight rounding of the
        // sky colour does not count as a change.
        changed += std::abs(p.r - sky32.r) + std::abs(p.g - sky32.g) + std::abs(p.b - sky32.b) > 30;
      }
    // Every second pixel both ways gives 160 x 120 = 19200 samples, so more than 240 must differ
    // from the sky.
    EXPECT_GT(changed, samples / 80) << path << " shows";
    std::string file = "vfx_" + ShortName(path) + ".png";
    EXPECT_TRUE(renderer->SaveScreenshot(file));
    // Removed and stepped away before the next spawn, or its pixels could make the next effect
    // pass.
    world->Destroy(go);
    Step();
  }
}
