#pragma once
// Keeps the map's sandbox between runs: what the player brought in is saved to the data folder
// per map ("sandbox-map<N>.json") when the map is left (back to the menu, quitting, the app sent
// to the background) and every 30 seconds while playing, so a kill loses at most that; it comes
// back when that map starts again. On the frame only the items' state is taken (a full map's over a
// few frames); the file's text
// is made on a thread of its own (SceneEncoder) and handed to the world's save writer, which writes it
// atomically. A file that cannot be read is kept aside ("name.broken-N"), the player is told, and
// the map starts empty. The same reader takes scenes players share (Import), written by Export.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/sandbox/ItemSnapshot.h"
#include "game/sandbox/SceneEncoder.h"
#include "game/sandbox/SceneFile.h"

namespace game {

class SandboxSaver : public eng::Component {
 public:
  /// Real seconds between two saves while the map is played.
  static constexpr double kInterval = 30.0;
  /// The file a scene is exported to and imported from, in the data folder.
  static constexpr const char* kSharedSceneFile = "shared-scene.json";

  /// The map played; set by the scene.
  int mapIndex = 0;
  /// Real seconds between two saves (kInterval; a test may make it shorter).
  double interval = kInterval;
  /// Where templates are found by catalogue name; set by the scene.
  TemplatePathOf templatePath;

  /// The map's file in a data folder.
  static std::filesystem::path FileFor(const std::filesystem::path& folder, int map);
  /// The sandbox as it is now (every item the player brought in).
  SandboxScene Take();
  /// Saves now: with wait set everything is taken and the text made at once (leaving the map), else
  /// the items are taken over the next frames and the text made on the side, handed to the writer
  /// when it is ready (the 30-second saves). Nothing without a data folder.
  void Save(bool wait);
  /// Items a save made while playing takes a frame: a full map's save is spread over a few frames
  /// (a file then holds each item as it was within those), so no frame pays for all of it.
  static constexpr size_t kItemsPerFrame = 64;
  /// Takes the next kItemsPerFrame items of a save made while playing, and once all are taken starts
  /// making the text; each frame does it (a benchmark calls it itself).
  void ContinueSave();
  /// True while a save made while playing is still taking its items.
  bool Taking() const { return !round_.empty(); }
  /// True while a save made while playing is not handed to the writer yet.
  bool Encoding() const { return !round_.empty() || (encoder_ && encoder_->Pending()); }
  /// Brings back the map's saved sandbox (OnStart does it once); the items restored.
  int Restore();
  /// Writes the sandbox to path (the shared-scene file by default); false, logged, when it cannot.
  bool Export(const std::filesystem::path& path = {});
  /// Clears the map and brings in the scene at path; the items brought in, or -1 when the file is
  /// not a sandbox (the map is then left as it was). The player is told either way.
  int Import(const std::filesystem::path& path = {});

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  int Bring(const SandboxScene& scene);
  void HandOver(std::string bytes, size_t items);
  void FinishEncoding(bool wait);
  std::filesystem::path file_;
  std::unique_ptr<SceneEncoder> encoder_;
  // A save made while playing, being taken: the items it takes, the next one, what was taken.
  std::vector<eng::Ref<eng::GameObject>> round_;
  size_t roundAt_ = 0;
  std::vector<CapturedItem> taken_;  // started at the first save made on the side
  double lastSave_ = 0.0;  // real seconds, when the last save while playing was made
  bool started_ = false;
  eng::ScopedConnection ending_, hidden_;
};

}  // namespace game
