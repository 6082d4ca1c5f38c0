// The effects registry (newest wins, overlay hidden at creation, getters, UseFlash) and the two
// pieces effect animations call at their end.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "game/effects/ActiveFalseAfterAnim.h"
#include "game/effects/DestroyAfterAnimation.h"
#include "game/effects/VfxHolder.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using game::VfxHolder;

namespace {

using Getter = TemplateRef (VfxHolder::*)() const;
// Pairs a resource path with the getter that must return the template registered there.
struct GetterCase {
  const char* path;
  Getter get;
};
// The order matters to the getter test, which registers the entries at even positions and expects
// the ones between them to be empty. Neighbours are therefore always one filled and one empty, and
// a getter that returns its neighbour's template fails.
const GetterCase kGetters[] = {
    {"VFX/BloodHit", &VfxHolder::GetBloodHit},
    {"VFX/BloodDrop", &VfxHolder::GetBloodDrop},
    {"VFX/GrenadeExp", &VfxHolder::GetExplosion},
    {"VFX/GrenadeAnimDestroy", &VfxHolder::GetGrenadeDestroy},
    {"VFX/Grenade01-01", &VfxHolder::GetGrenadeDestroy2},
    {"VFX/Bomb-01-3", &VfxHolder::GetGrenadeDestroy3},
    {"VFX/SmokeVfx", &VfxHolder::GetGranedeSmoke},
    {"VFX/Barrel-01", &VfxHolder::GetFuelBarrel},
    {"VFX/Muzzle-flash-assault-rifle", &VfxHolder::GetMuzzleFlashAssaultRifle},
    {"VFX/Muzzle-flash-gun", &VfxHolder::GetMuzzleFlashGun},
    {"VFX/Muzzle-flash-shotgun", &VfxHolder::GetMuzzleFlashShotgun},
    {"VFX/Muzzle-flash-sniper-rifle", &VfxHolder::GetMuzzleFlashSniperRifle},
};

class VfxHolderTest : public test::WorldFixture {
 protected:
  /// A registry set up the way a scene sets it: the overlay given before the registry wakes.
  VfxHolder* MakeHolder(GameObject* flash) {
    // The object is inactive while the component is added, so the registry does not wake before
    // _flashUI is set. Activating it then wakes it, which loads the templates and hides the
    // overlay.
    GameObject* go = world->CreateObject("VFX");
    go->SetActive(false);
    auto* v = go->AddComponent<VfxHolder>();
    v->_flashUI = flash;
    go->SetActive(true);
    return v;
  }
};

}  // namespace

TEST_F(VfxHolderTest, EachGetterReturnsTheTemplateAtItsPathOrEmpty) {
  // Every other path registered, so a getter reading the wrong field or path shows.
  std::map<std::string, TemplateRef> registered;
  // Registration must come before MakeHolder, since the registry reads its templates when it wakes
  // and not when a getter is called.
  for (size_t i = 0; i < std::size(kGetters); i += 2) {
    registered[kGetters[i].path] = MakeTemplate(kGetters[i].path, [](GameObject&) {});
    world->resources().RegisterTemplate(kGetters[i].path, registered[kGetters[i].path]);
  }
  VfxHolder* v = MakeHolder(nullptr);
  for (const GetterCase& c : kGetters) {
    TemplateRef got = (v->*c.get)();
    if (registered.count(c.path))
      EXPECT_EQ(got, registered[c.path]) << c.path;
    else
      EXPECT_EQ(got, nullptr) << c.path;
  }
  EXPECT_EQ(log.Entries().size(), 0u) << "no messages for missing templates";
}

TEST_F(VfxHolderTest, TemplatesAreLoadedOnceWhenTheRegistryIsCreated) {
  VfxHolder* v = MakeHolder(nullptr);
  world->resources().RegisterTemplate("VFX/BloodHit", MakeTemplate("late", [](GameObject&) {}));
  EXPECT_EQ(v->GetBloodHit(), nullptr) << "a template added later is not picked up";
}

TEST_F(VfxHolderTest, NewestRegistryWinsAndItsOverlayStartsHidden) {
  GameObject* flash1 = world->CreateObject("Flash1");
  VfxHolder* first = MakeHolder(flash1);
  EXPECT_EQ(VfxHolder::Inctance.Get(), first);
  EXPECT_FALSE(flash1->activeSelf()) << "hidden when the registry is created";
  // Showing the first overlay here gives the later check something to detect: if the second
  // registry hid every overlay and not just its own, flash1 would go dark.
  first->UseFlash();
  EXPECT_TRUE(flash1->activeSelf());

  GameObject* flash2 = world->CreateObject("Flash2");
  VfxHolder* second = MakeHolder(flash2);
  EXPECT_EQ(VfxHolder::Inctance.Get(), second);
  EXPECT_FALSE(flash2->activeSelf());
  EXPECT_TRUE(flash1->activeSelf()) << "the old registry's overlay is left as it was";
  VfxHolder::Inctance->UseFlash();
  EXPECT_TRUE(flash2->activeSelf());

  // The first registry is still alive at this point, yet the static reference does not fall back
  // to it; it stays empty until another registry wakes.
  world->Destroy(&second->gameObject());
  Step();
  EXPECT_FALSE(VfxHolder::Inctance) << "reads empty once its object is gone, never dangling";
}

TEST_F(VfxHolderTest, UseFlashWithoutAnOverlayDoesNothing) {
  VfxHolder* v = MakeHolder(nullptr);
  v->UseFlash();
  GameObject* flash = world->CreateObject("Flash");
  // Set after the registry has woken, then destroyed, so this UseFlash meets a reference whose
  // object is gone, while the first call met one that was never set.
  v->_flashUI = flash;
  world->Destroy(flash);
  Step();
  v->UseFlash();  // the overlay went with its scene part: nothing to show
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(VfxHolderTest, AnimationEventsHideOrDestroyTheirObject) {
  // A half-second clip calling the named operation at its end.
  auto controllerCalling = [](const char* op) {
    // The event time equals the clip length, so it sits on the very last moment of the clip and
    // must still fire.
    AnimationClip clip;
    clip.length = 0.5f;
    clip.events = {{0.5f, op}};
    AnimatorController c;
    c.states = {{"Play", clip, 1.f}};
    return MakeController(c);
  };
  GameObject* kept = world->CreateObject("Kept");
  kept->AddComponent<game::ActiveFalseAfterAnim>();
  // The operation name has to match the one the component on the same object offers: "Use" hides,
  // "OnAnimationEnd" destroys.
  kept->AddComponent<Animator>()->SetController(controllerCalling("Use"));
  GameObject* oneOff = world->CreateObject("OneOff");
  oneOff->AddComponent<game::DestroyAfterAnimation>();
  oneOff->AddComponent<Animator>()->SetController(controllerCalling("OnAnimationEnd"));
  // The plain pointer to the destroyed object would dangle, so its survival is asked through a
  // Ref, which reads empty once the object is gone.
  Ref<GameObject> keptRef(kept), oneOffRef(oneOff);
  // 0.4 s ends before the event at 0.5 s and the next 0.2 s carries on to 0.6 s, so one check
  // falls on each side of it.
  StepSeconds(0.4);
  EXPECT_TRUE(kept->activeSelf());
  EXPECT_TRUE(oneOffRef);
  StepSeconds(0.2);
  // Has to be an ASSERT: kept is dereferenced on the next line, which must not happen if the
  // object was destroyed.
  ASSERT_TRUE(keptRef);
  EXPECT_FALSE(kept->activeSelf()) << "hidden, kept";
  EXPECT_FALSE(oneOffRef) << "destroyed";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
