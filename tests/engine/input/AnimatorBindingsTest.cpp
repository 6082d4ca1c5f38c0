// Animator alpha and frame tracks reach what is drawn, and a gone target is simply skipped.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/platform/AnimatorBindings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {

// Alpha falls in a straight line from 1 to 0 over one second, while the frame index jumps at 0,
// 0.5 and 0.9. The last index, 7, lies beyond the two frames the tests bind, to try the
// out-of-range case.
AnimatorControllerRef FadeAndFlip() {
  AnimationClip clip;
  clip.name = "Fade";
  clip.length = 1.f;
  clip.alpha = {{0.f, 1.f}, {1.f, 0.f}};
  clip.frame = {{0.f, 0}, {0.5f, 1}, {0.9f, 7}};
  return MakeController({.states = {{"Fade", clip}}});
}

std::vector<std::shared_ptr<Sprite>> TwoFrames() {
  return {Sprite::Create(Texture::Create(2, 2, Color32(255, 0, 0, 255))), Sprite::Create(Texture::Create(2, 2, Color32(0, 0, 255, 255)))};
}

class AnimatorBindingsTest : public test::WorldFixture {};

}  // namespace

TEST_F(AnimatorBindingsTest, AlphaAndFramesDriveASpriteAndAnImage) {
  auto frames = TwoFrames();
  GameObject* smoke = world->CreateObject("Smoke");
  auto* sr = smoke->AddComponent<SpriteRenderer>();
  auto* a1 = smoke->AddComponent<Animator>();
  a1->SetController(FadeAndFlip());
  BindAlpha(*a1, *sr);
  BindFrames(*a1, *sr, frames);

  GameObject* panel = CreateUIObject(*world, "Panel", nullptr);
  auto* image = panel->AddComponent<Image>();
  auto* a2 = panel->AddComponent<Animator>();
  a2->SetController(FadeAndFlip());
  BindAlpha(*a2, *image);
  BindFrames(*a2, *image, frames);

  // The clip has reached 0.25, where alpha is 1 - 0.25 = 0.75. One step of 0.05 shifts alpha by
  // 0.05, so the tolerance of 0.06 forgives being a single step early or late.
  StepSeconds(0.25, 0.05f);
  EXPECT_NEAR(sr->color.a, 0.75f, 0.06f);
  EXPECT_NEAR(image->color.a, 0.75f, 0.06f);
  EXPECT_EQ(sr->sprite, frames[0]);
  // Now at 0.75, past the key at 0.5 and before the one at 0.9.
  StepSeconds(0.5, 0.05f);
  EXPECT_EQ(sr->sprite, frames[1]);
  EXPECT_EQ(image->sprite, frames[1]);
  StepSeconds(0.2, 0.05f);  // index 7 is past the end: the last frame stays
  EXPECT_EQ(sr->sprite, frames[1]);
}

TEST_F(AnimatorBindingsTest, ATargetOnAnotherObjectMayGoFirst) {
  GameObject* holder = world->CreateObject("Holder");
  auto* animator = holder->AddComponent<Animator>();
  animator->SetController(FadeAndFlip());
  GameObject* shown = world->CreateObject("Shown");
  BindAlpha(*animator, *shown->AddComponent<SpriteRenderer>());
  BindFrames(*animator, *shown->GetComponent<SpriteRenderer>(), TwoFrames());
  // The animator sits on another object and keeps playing, so both bindings go on firing for a
  // target that is gone. The captured log must hold no error after half a second of that.
  shown->Destroy();
  StepSeconds(0.5, 0.05f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
