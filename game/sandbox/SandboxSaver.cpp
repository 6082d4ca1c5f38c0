#include "game/sandbox/SandboxSaver.h"

#include <algorithm>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/menu/ResultMessage.h"
#include "game/sandbox/SandboxHistory.h"

namespace game {

std::filesystem::path SandboxSaver::FileFor(const std::filesystem::path& folder, int map) {
  return folder / ("sandbox-map" + std::to_string(map) + ".json");
}

SandboxScene SandboxSaver::Take() {
  SandboxScene scene;
  scene.map = mapIndex;
  std::vector<eng::GameObject*> items = SandboxItems(world());
  scene.items.reserve(items.size());
  for (eng::GameObject* item : items)
    if (std::optional<ItemSnapshot> s = CaptureItem(*item)) scene.items.push_back(std::move(*s));
  return scene;
}

void SandboxSaver::HandOver(std::string bytes, size_t items) {
  if (file_.empty()) return;
  std::string name = file_.filename().string();
  // The crash test reads this line: what is on disk once the write is through.
  eng::Debug::Log(eng::LogText("Sandbox of map ", mapIndex, " handed to the save writer: ", items, " items"));
  world().saves().Submit(file_, std::move(bytes), [name](bool ok, const std::string& error) {
    if (!ok) eng::Debug::LogWarning(eng::LogText("The sandbox could not be saved to ", name, ": ", error, "; it is tried again"));
  });
}

void SandboxSaver::FinishEncoding(bool wait) {
  if (!encoder_) return;
  if (auto made = encoder_->Take(wait)) HandOver(std::move(made->first), made->second);
}

void SandboxSaver::Save(bool wait) {
  if (file_.empty()) return;
  // A save made on the side and not handed over yet goes first: a later one must not be overtaken by it.
  FinishEncoding(true);
#ifdef __EMSCRIPTEN__
  wait = true;  // a page has no thread to spare
#endif
  if (wait) {
    // Everything at once: a save taken over the next frames would come too late.
    round_.clear();
    taken_.clear();
    SandboxScene scene = Take();
    HandOver(SceneToJson(scene), scene.items.size());
    return;
  }
  // Only numbers are copied on the frame, kItemsPerFrame items a frame; the names and the text are
  // made on the side once all are taken.
  round_.clear();
  for (eng::GameObject* item : SandboxItems(world())) round_.emplace_back(item);
  roundAt_ = 0;
  taken_.clear();
  taken_.reserve(round_.size());
  ContinueSave();
}

void SandboxSaver::ContinueSave() {
  if (round_.empty() && taken_.empty()) return;
  size_t end = std::min(round_.size(), roundAt_ + kItemsPerFrame);
  for (; roundAt_ < end; ++roundAt_)
    if (eng::GameObject* item = round_[roundAt_].Get(); item && !item->IsDestroying())
      if (std::optional<CapturedItem> c = CaptureRaw(*item)) taken_.push_back(std::move(*c));
  if (roundAt_ < round_.size()) return;
  round_.clear();
  if (!encoder_) encoder_ = std::make_unique<SceneEncoder>();
  encoder_->Start(std::move(taken_), mapIndex);
  taken_.clear();
}

int SandboxSaver::Bring(const SandboxScene& scene) {
  int n = 0;
  for (const ItemSnapshot& s : scene.items)
    if (RestoreItem(world(), s, templatePath)) ++n;
  return n;
}

int SandboxSaver::Restore() {
  if (file_.empty()) return 0;
  eng::Files::SmallRead read = eng::Files::ReadSmall(file_, SceneLimits::kBytes);
  if (read.status == eng::Files::SmallRead::Status::Missing) return 0;
  const std::string name = file_.filename().string();
  SceneRead r;
  if (read.status == eng::Files::SmallRead::Status::Ok) r = SceneFromJson(read.bytes);
  else r.warnings.push_back(read.status == eng::Files::SmallRead::Status::TooLarge ? "the file is too large" : "the file cannot be read");
  if (!r.ok) {
    std::optional<std::filesystem::path> aside = eng::Files::KeepAside(file_);
    eng::Debug::LogWarning(eng::LogText("The saved sandbox ", name, " is damaged (", r.warnings.empty() ? "?" : r.warnings.front(),
                                        "): it is kept as ", aside ? aside->filename().string() : std::string("it was"),
                                        " and the map starts empty"));
    ResultMessage::Show(world(), "msg.sandbox.damaged");
    return 0;
  }
  for (const std::string& w : r.warnings) eng::Debug::LogWarning(eng::LogText("The saved sandbox ", name, ": ", w));
  if (r.dropped > 0) {
    // The rest comes back, and the next save writes over the file: its damaged original is kept.
    eng::Files::CopyAside(file_);
    ResultMessage::Show(world(), "msg.sandbox.partly", {std::to_string(r.dropped)});
  }
  int n = Bring(r.scene);
  eng::Debug::Log(eng::LogText("The sandbox of map ", mapIndex, " is back: ", n, " items"));
  return n;
}

bool SandboxSaver::Export(const std::filesystem::path& path) {
  std::filesystem::path to = path.empty() ? world().dataFolder() / kSharedSceneFile : path;
  if (to.empty() || (path.empty() && world().dataFolder().empty())) return false;
  std::string error;
  SandboxScene scene = Take();
  if (!eng::Files::WriteAtomic(to, SceneToJson(scene), &error)) {
    eng::Debug::LogWarning(eng::LogText("The scene could not be exported to ", to.string(), ": ", error));
    ResultMessage::Show(world(), "msg.scene.export_failed");
    return false;
  }
  eng::Debug::Log(eng::LogText("Scene exported to ", to.string(), ": ", scene.items.size(), " items"));
  ResultMessage::Show(world(), "msg.scene.exported", {std::to_string(scene.items.size())});
  return true;
}

int SandboxSaver::Import(const std::filesystem::path& path) {
  std::filesystem::path from = path.empty() ? world().dataFolder() / kSharedSceneFile : path;
  eng::Files::SmallRead read = eng::Files::ReadSmall(from, SceneLimits::kBytes);
  SceneRead r;
  if (read.status == eng::Files::SmallRead::Status::Ok) r = SceneFromJson(read.bytes);
  else r.warnings.push_back(read.status == eng::Files::SmallRead::Status::Missing ? "there is no such file" : "the file cannot be read");
  for (const std::string& w : r.warnings) eng::Debug::LogWarning(eng::LogText("Scene import from ", from.filename().string(), ": ", w));
  if (!r.ok) {
    ResultMessage::Show(world(), "msg.scene.import_failed");
    return -1;
  }
  // The imported scene takes the map's place; its numbers are its own, so the map's go first.
  for (eng::GameObject* item : SandboxItems(world())) world().Destroy(item);
  int n = Bring(r.scene);
  if (SandboxHistory* h = SandboxHistory::Of(world())) h->Clear();
  eng::Debug::Log(eng::LogText("Scene imported from ", from.string(), ": ", n, " items, ", r.dropped, " left out"));
  ResultMessage::Show(world(), r.dropped > 0 ? "msg.scene.imported_partly" : "msg.scene.imported",
                      {std::to_string(n), std::to_string(r.dropped)});
  return n;
}

void SandboxSaver::OnStart() {
  if (!world().dataFolder().empty()) file_ = FileFor(world().dataFolder(), mapIndex);
  Restore();
  started_ = true;
  lastSave_ = world().time().realtimeSinceStartup;
  ending_ = world().SceneEnding.Connect([this] { Save(true); });
  if (auto* lifecycle = world().GetSystem<eng::AppLifecycle>())
    hidden_ = lifecycle->onHidden.Connect([this] {
      // The app may be ended in the background without another word: on disk before it goes on.
      Save(true);
      world().saves().Wait();
    });
}

void SandboxSaver::OnUpdate() {
  FinishEncoding(false);
  if (!round_.empty()) {
    ContinueSave();
    return;
  }
  double now = world().time().realtimeSinceStartup;
  if (now - lastSave_ < interval) return;
  lastSave_ = now;
  Save(false);
}

void SandboxSaver::OnDestroy() {
  // Left another way than a scene load (the saver alone removed): what was made on the side still goes.
  if (started_) FinishEncoding(true);
}

}  // namespace game
