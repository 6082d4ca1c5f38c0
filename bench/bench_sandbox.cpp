// The sandbox's save, restore and undo with a full map: 200 ragdolls and 50 items (guns, blades,
// cars, blocks in turn) in the game scene, in a data folder of its own. Prints
//   sandbox_save_frame_ms=… sandbox_restore_ms=… undo_cleanup100_ms=…
// and beside them what they are measured against in the same run: the frame itself, the part of a
// save made off the frame, and a frame with nothing restored or undone.
//   build/bench_sandbox [--rounds N]
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/BenchWorld.h"
#include "content/catalogue/CatalogueTable.h"
#include "engine/core/Files.h"
#include "game/sandbox/ItemSnapshot.h"
#include "game/sandbox/SandboxHistory.h"
#include "game/sandbox/SandboxSaver.h"
#include "game/sandbox/SceneFile.h"
#include "game/shop/DestroyButtons.h"

namespace {

using bench::Clock;
using bench::MsSince;

// 200 ragdolls side by side over the map, 50 items above them, all as the catalogue brings them in.
void FillMap(eng::World& world, int ragdolls, int items) {
  std::vector<const content::CatalogueEntry*> dolls, things;
  // Explosives are left out: a bomb's fuse burns from its spawn, and its blast would clear the map mid-run.
  for (const content::CatalogueEntry& e : content::CatalogueTable())
    if (e.kind != content::ItemKind::Explosive) (e.kind == content::ItemKind::Ragdoll ? dolls : things).push_back(&e);
  auto bring = [&](const content::CatalogueEntry& e, glm::vec2 at) {
    eng::GameObject* go = world.Instantiate(world.resources().LoadTemplate(std::string(e.templatePath)), glm::vec3(at, 0.f));
    if (e.kind == content::ItemKind::Ragdoll) go->AddComponent<game::MobTag>();
    auto* tag = go->AddComponent<game::AnotherTag>();
    tag->blockName = e.name;
    tag->sandboxId = game::NextSandboxId(world);
  };
  for (int i = 0; i < ragdolls; ++i) bring(*dolls[size_t(i) % dolls.size()], {-20.f + float(i % 40) * 1.f, 1.f + float(i / 40) * 2.5f});
  for (int i = 0; i < items; ++i) bring(*things[size_t(i) % things.size()], {-20.f + float(i % 25) * 1.6f, 16.f + float(i / 25) * 3.f});
}

double Median(std::vector<double> v) { return bench::Percentile(std::move(v), 0.5); }

}  // namespace

int main(int argc, char** argv) {
  int rounds = 15;
  for (int i = 1; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], "--rounds")) rounds = std::max(1, std::atoi(argv[i + 1]));

  bench::GameSceneWorld g("rp-bench-sandbox");
  eng::World& w = *g.world;
  FillMap(w, 200, 50);
  for (int f = 0; f < 60; ++f) g.Frame();
  auto* saver = w.FindObjectOfType<game::SandboxSaver>();
  auto* history = w.FindObjectOfType<game::SandboxHistory>();
  if (!saver || !history) {
    std::fprintf(stderr, "bench_sandbox: the game scene has no sandbox saver or history\n");
    return 1;
  }

  // The save: what the frame pays (taking the items' state), beside the frame itself and the text
  // made off the frame.
  std::vector<double> onFrame, frame, offFrame, captureOnly;
  size_t bytes = 0, items = 0;
  int saveFrames = 0;
  size_t wounds = 0;
  for (int r = 0; r < rounds; ++r) {
    auto t0 = Clock::now();
    g.Frame();
    frame.push_back(MsSince(t0));
    // As in play, where saves are 30 s apart: the last one's text was handed over frames ago. The
    // saver's own frame calls are off here, so each share of the save is timed after a whole frame.
    saver->SetEnabled(true);
    for (int f = 0; f < 200 && saver->Encoding(); ++f) g.Frame();
    saver->SetEnabled(false);
    t0 = Clock::now();
    saver->Save(false);
    double most = MsSince(t0);
    int frames = 1;
    while (saver->Taking() && frames < 100) {
      g.Frame();
      t0 = Clock::now();
      saver->ContinueSave();
      most = std::max(most, MsSince(t0));
      ++frames;
    }
    onFrame.push_back(most);
    saveFrames = frames;
    saver->SetEnabled(true);
    // The same numbers taken alone, without handing them to the side: what the thread's start costs.
    t0 = Clock::now();
    size_t captured = 0;
    for (eng::GameObject* item : game::SandboxItems(w))
      if (game::CaptureRaw(*item)) ++captured;
    captureOnly.push_back(MsSince(t0));
    game::SandboxScene scene = saver->Take();
    items = scene.items.size();
    wounds = 0;
    for (const game::ItemSnapshot& it : scene.items)
      for (const game::PartState& p : it.parts) wounds += p.wounds.size();
    t0 = Clock::now();
    std::string text = game::SceneToJson(scene);
    offFrame.push_back(MsSince(t0));
    bytes = text.size();
  }
  w.FlushSaves();
  for (int f = 0; f < 2; ++f) g.Frame();
  w.FlushSaves();

  // The restore as a map start does it: read, check, bring every item back, and the first frame
  // that gives them their state; beside it a frame of the same full map.
  const std::filesystem::path file = game::SandboxSaver::FileFor(w.dataFolder(), saver->mapIndex);
  std::vector<double> restore, fullFrame, restoreRead;
  for (int r = 0; r < std::max(3, rounds / 3); ++r) {
    for (eng::GameObject* item : game::SandboxItems(w)) w.Destroy(item);
    g.Frame();
    auto t0 = Clock::now();
    int n = saver->Restore();
    restoreRead.push_back(MsSince(t0));
    w.Frame(bench::kFrameDt);
    restore.push_back(MsSince(t0));
    if (n != int(items)) std::fprintf(stderr, "bench_sandbox: %d of %zu items came back\n", n, items);
    t0 = Clock::now();
    w.Frame(bench::kFrameDt);
    fullFrame.push_back(MsSince(t0));
  }

  // Beside it: the same items brought in fresh from their templates, side by side, and their first frame.
  std::vector<double> fresh;
  for (int r = 0; r < 3; ++r) {
    for (eng::GameObject* item : game::SandboxItems(w)) w.Destroy(item);
    g.Frame();
    auto t0 = Clock::now();
    FillMap(w, 200, 50);
    w.Frame(bench::kFrameDt);
    fresh.push_back(MsSince(t0));
  }

  // The undo of a clean-up of 100 ragdolls: the undo and the frame that starts them.
  for (eng::GameObject* item : game::SandboxItems(w)) w.Destroy(item);
  g.Frame();
  FillMap(w, 100, 0);
  for (int f = 0; f < 30; ++f) g.Frame();
  auto* buttons = w.FindObjectOfType<game::DestroyButtons>();
  std::vector<double> undo, plainFrame, afterUndo;
  for (int r = 0; r < std::max(3, rounds / 3); ++r) {
    buttons->DestroyMobs();
    w.Frame(bench::kFrameDt);
    auto t0 = Clock::now();
    w.Frame(bench::kFrameDt);
    plainFrame.push_back(MsSince(t0));
    t0 = Clock::now();
    history->Undo();
    w.Frame(bench::kFrameDt);
    undo.push_back(MsSince(t0));
    t0 = Clock::now();
    w.Frame(bench::kFrameDt);
    afterUndo.push_back(MsSince(t0));
  }

  std::printf("sandbox of %zu items with %zu wounds, file %zu bytes, %d rounds\n", items, wounds, bytes, rounds);
  std::printf("frame_ms=%.3f (the full map's frame, drawn)\n", Median(frame));
  std::printf("sandbox_save_offframe_ms=%.3f (the file's text, made on the side)\n", Median(offFrame));
  std::printf("sandbox_restore_read_ms=%.3f (read, checked, every item instantiated; the rest is the frame that starts them)\n",
              Median(restoreRead));
  std::printf("restore_frame_ms=%.3f (the frame after that one)\n", Median(fullFrame));
  std::printf("fresh_spawn_ms=%.3f (the same number of items from their templates side by side, and their first frame)\n",
              Median(fresh));
  std::printf("frame_100_cleared_ms=%.3f (a frame after the clean-up, nothing undone)\n", Median(plainFrame));
  std::printf("frame_after_undo_ms=%.3f (the frame after the undo's own)\n", Median(afterUndo));
  std::printf("sandbox_capture_all_ms=%.3f (every item's numbers in one go, right after a frame)\n", Median(captureOnly));
  std::printf("sandbox_save_frames=%d (the frames a save while playing is spread over; the figure below is the largest share)\n",
              saveFrames);
  std::printf("sandbox_save_frame_ms=%.3f sandbox_restore_ms=%.3f undo_cleanup100_ms=%.3f\n", Median(onFrame), Median(restore),
              Median(undo));
  return 0;
}
