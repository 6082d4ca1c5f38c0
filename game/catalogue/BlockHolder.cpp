#include "game/catalogue/BlockHolder.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

eng::Ref<BlockHolder> BlockHolder::Instance;

namespace {
constexpr const char* kFileName = "blocks.json";
}

void BlockHolder::OnCreate() {
  if (Instance) {
    // The store of an earlier scene already runs the catalogue: this copy goes with its object.
    world().Destroy(&gameObject());
    return;
  }
  Instance.Reset(this);
  world().DontDestroyOnLoad(&gameObject());
  Load();
}

std::filesystem::path BlockHolder::FilePath() const {
  const auto& folder = world().dataFolder();
  if (folder.empty()) return {};
  return folder / kFileName;
}

void BlockHolder::Load() {
  std::filesystem::path path = FilePath();
  if (path.empty()) {
    eng::Debug::LogWarning("The catalogue is kept in memory only: the world has no data folder");
    return;
  }
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    eng::Debug::LogWarning(eng::LogText("Файл с данными не найден по пути: ", path.string()));
    return;
  }
  std::optional<std::string> text = eng::Files::Read(path);
  std::string problem;
  BlockDataParse parsed;
  if (!text) {
    problem = "it cannot be read";
  } else {
    parsed = BlockDataFromJson(*text);
    if (!parsed.ok) problem = parsed.error;
  }
  if (!problem.empty()) {
    // Keep the player's unlocks: the damaged file is moved aside before any save could replace it.
    auto aside = eng::Files::KeepAside(path);
    eng::Debug::LogError(eng::LogText("Cannot load the catalogue from ", path.string(), ": ", problem, "; ",
                                      aside ? "the file was kept as " + aside->string()
                                            : std::string("the file could not be moved aside"),
                                      "; the built-in catalogue is used"));
    return;
  }
  _blocks = std::move(parsed.data.blocks);
  eng::Debug::Log(eng::LogText("Данные загружены из файла: ", path.string()));
}

bool BlockHolder::Save() {
  std::filesystem::path path = FilePath();
  if (path.empty()) return false;
  BlockData data{_blocks};
  if (!eng::Files::WriteAtomic(path, BlockDataToJson(data))) return false;  // WriteAtomic logged why
  eng::Debug::Log(eng::LogText("Данные сохранены по пути: ", path.string()));
  return true;
}

void BlockHolder::OpenBlock(BlocksNames blName) {
  Block open;
  open.BlockName = blName;
  open.IsUnlock = true;
  ReplaceRecords(open);
  Save();
}

int BlockHolder::ReplaceRecords(const Block& record) {
  int n = 0;
  for (Block& b : _blocks)
    if (b.BlockName == record.BlockName) {
      b = record;
      ++n;
    }
  return n;
}

std::optional<Block> BlockHolder::FirstRecord(BlocksNames name) const {
  for (const Block& b : _blocks)
    if (b.BlockName == name) return b;
  return std::nullopt;
}

}  // namespace game
