// Pictures and sounds are made when first needed: loading the game scene paints no effect and
// makes no sound it has not played; the first copy of an effect paints it, a later one does not;
// the painter that works ahead (a run with real time) waits for the first frames, runs its jobs
// in order, paints the very same pictures and drops what it has not started when the world goes.
#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/art/PaintAhead.h"
#include "content/effects/EffectArt.h"
#include "content/effects/EffectTemplates.h"
#include "content/ragdolls/RagdollTemplates.h"
#include "content/sounds/GameSounds.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "tests/game/ItemSceneFixture.h"
#include "tests/support/WorldFixture.h"

namespace {

// The first frame's pixels of the effect at path, as a copy of its template shows them.
std::vector<eng::Color32> FirstFrame(eng::World& world, const std::string& path) {
  eng::TemplateRef t = world.resources().LoadTemplate(path);
  if (!t) return {};
  eng::GameObject* go = world.Instantiate(t, glm::vec3(0.f));
  auto* sr = go ? go->GetComponent<eng::SpriteRenderer>() : nullptr;
  if (!sr || !sr->sprite) return {};
  std::vector<eng::Color32> px = sr->sprite->texture()->GetPixels32();
  world.Destroy(go);
  return px;
}

class EffectsOnNeed : public test::WorldFixture {
 protected:
  void SetUp() override {
    world->AddSystem<eng::PhysicsWorld>();
    world->layers().Define(content::kRagdollLayer);
    content::RegisterEffectTemplates(*world);
  }
};

}  // namespace

TEST_F(EffectsOnNeed, AnEffectIsPaintedByItsFirstCopyAndOnlyOnce) {
  const auto& rows = content::EffectRows();
  EXPECT_EQ(content::PaintedEffectCount(*world), 0) << "registering paints nothing";
  // Without a painter that works ahead, handing the effects to it does nothing either.
  content::PaintEffectsAhead(*world);
  Step(3);
  EXPECT_EQ(content::PaintedEffectCount(*world), 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    std::vector<eng::Color32> first = FirstFrame(*world, rows[i].path);
    EXPECT_EQ(content::PaintedEffectCount(*world), int(i + 1)) << rows[i].path;
    EXPECT_EQ(first, content::PaintEffectFrame(rows[i].look, 0).pixels) << rows[i].path;
    // A second copy shares the first one's pictures.
    FirstFrame(*world, rows[i].path);
    EXPECT_EQ(content::PaintedEffectCount(*world), int(i + 1)) << rows[i].path;
  }
}

TEST_F(EffectsOnNeed, PaintedAheadTheyAreTheSamePicturesAndCopiesPaintNothingMore) {
  auto& ahead = world->AddSystem<content::PaintAhead>();
  content::PaintEffectsAhead(*world);
  const auto& rows = content::EffectRows();
  // The painter keeps still through the first frames.
  Step(content::PaintAhead::kQuietFrames - 1);
  EXPECT_EQ(ahead.jobsRun(), 0);
  Step(1);
  ahead.WaitIdle();
  EXPECT_EQ(ahead.jobsRun(), int(rows.size()));
  EXPECT_EQ(content::PaintedEffectCount(*world), int(rows.size()));
  for (const content::EffectRow& row : rows)
    EXPECT_EQ(FirstFrame(*world, row.path), content::PaintEffectFrame(row.look, 0).pixels) << row.path;
}

TEST_F(EffectsOnNeed, ACopyMadeWhileThePainterIsAtItGetsTheSamePictures) {
  // The main thread asks for every effect while the painter works through them: each is painted
  // once, by whichever comes first, and both see the whole of it.
  auto& ahead = world->AddSystem<content::PaintAhead>();
  content::PaintEffectsAhead(*world);
  Step(content::PaintAhead::kQuietFrames);
  const auto& rows = content::EffectRows();
  for (size_t i = rows.size(); i-- > 0;)
    EXPECT_EQ(FirstFrame(*world, rows[i].path), content::PaintEffectFrame(rows[i].look, 0).pixels) << rows[i].path;
  ahead.WaitIdle();
  EXPECT_EQ(content::PaintedEffectCount(*world), int(rows.size()));
}

TEST(PaintAhead, RunsItsJobsInOrderAfterTheQuietFramesAndDropsTheRestWhenItGoes) {
  eng::LogCapture log;
  eng::World world;
  auto& ahead = world.AddSystem<content::PaintAhead>();
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) ahead.Queue([&order, i] { order.push_back(i); });
  for (int f = 0; f + 1 < content::PaintAhead::kQuietFrames; ++f) world.Frame(1.f / 60.f);
  EXPECT_EQ(ahead.jobsRun(), 0) << "nothing runs during the first frames";
  world.Frame(1.f / 60.f);
  ahead.WaitIdle();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(log.Contains("Painted ahead")) << "told on the main thread, at a frame";
  world.Frame(1.f / 60.f);
  EXPECT_TRUE(log.Contains("Painted ahead: 5 jobs in "));
  // Jobs queued later run too, without another frame.
  ahead.Queue([&order] { order.push_back(5); });
  ahead.WaitIdle();
  EXPECT_EQ(ahead.jobsRun(), 6);

  // A world that goes before its painter started drops the queued jobs (and what they hold).
  std::atomic<int> ran{0};
  auto held = std::make_shared<int>(1);
  {
    eng::World quick;
    auto& later = quick.AddSystem<content::PaintAhead>();
    for (int i = 0; i < 3; ++i) later.Queue([&ran, held] { ++ran; });
    EXPECT_EQ(held.use_count(), 4);
  }
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(held.use_count(), 1);
}

TEST(PaintAhead, PaintLaterWithoutAPainterRunsNothing) {
  eng::World world;
  bool ran = false;
  content::PaintLater(world, [&ran] { ran = true; });
  for (int f = 0; f < 5; ++f) world.Frame(1.f / 60.f);
  EXPECT_FALSE(ran);
}

class GameSceneOnNeed : public test::SceneFixture<::testing::Test> {};

TEST_F(GameSceneOnNeed, LoadingTheSceneNeitherPaintsEffectsNorMakesSoundsItHasNotPlayed) {
  Step(10);
  EXPECT_EQ(content::PaintedEffectCount(*world), 0);
  const content::GameSounds& s = content::Sounds();
  for (const eng::AudioClipRef& clip : {s.singleShot, s.rifleShot, s.explosion, s.carEngine, s.fuseTick})
    EXPECT_TRUE(clip->deferred()) << clip->name() << " was made before it was played";
  EXPECT_EQ(world->GetSystem<content::PaintAhead>(), nullptr) << "a headless run paints nothing ahead";
}
