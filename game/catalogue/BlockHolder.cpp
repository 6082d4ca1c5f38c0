#include "game/catalogue/BlockHolder.h"

#include <new>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/catalogue/PaidUnlocks.h"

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
  FinishPaidUnlocks();
}

void BlockHolder::FinishPaidUnlocks() {
  eng::Preferences& prefs = world().prefs();
  if (!prefs.HasKey(kPaidUnlocksKey)) return;
  bool bad = false;
  std::vector<BlocksNames> items = PaidUnlocks(prefs, &bad);
  if (bad)
    eng::Debug::LogWarning(eng::LogText("The note of paid unlocks \"", kPaidUnlocksKey, "\" holds what is not an item; that part is dropped"));
  int finished = 0;
  for (BlocksNames item : items) {
    std::optional<Block> record = FirstRecord(item);
    if (!record || record->IsUnlock) continue;
    ReplaceRecords(ButtonUnlockRecord(item));
    ++finished;
    eng::Debug::Log(eng::LogText("The purchase of ", BlocksNamesName(item), " was paid for and cut short; it is unlocked now"));
  }
  // The unlocks reach blocks.json before the note goes: the writer keeps the order.
  if (finished > 0) Save();
  prefs.DeleteKey(kPaidUnlocksKey);
  prefs.Flush();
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
  std::string problem;
  BlockDataParse parsed;
  // Any failure of the read, running out of memory included, leaves the scene's list and the
  // player's file kept aside: the game starts either way.
  try {
    eng::Files::SmallRead read = eng::Files::ReadSmall(path);
    switch (read.status) {
      case eng::Files::SmallRead::Status::Missing:
        eng::Debug::LogWarning(eng::LogText("Файл с данными не найден по пути: ", path.string()));
        return;
      case eng::Files::SmallRead::Status::Unreadable: problem = "it cannot be read"; break;
      case eng::Files::SmallRead::Status::TooLarge:
        problem = eng::LogText("it is larger than ", eng::Files::kMaxPlayerFileBytes / 1024, " KB, far more than any real one");
        break;
      case eng::Files::SmallRead::Status::Ok:
        parsed = BlockDataFromJson(read.bytes, _blocks);
        if (!parsed.ok) problem = parsed.error;
        break;
    }
  } catch (const std::bad_alloc&) {
    problem = "out of memory while reading it";
  } catch (const std::exception& e) {
    problem = e.what();
  } catch (...) {
    problem = "reading it failed";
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
  for (const std::string& w : parsed.warnings)
    eng::Debug::LogWarning(eng::LogText("The catalogue file ", path.string(), ": ", w));
  if (parsed.added > 0)
    eng::Debug::Log(eng::LogText(parsed.added, " catalogue item(s) had no record in ", path.string(),
                                 " and start from the catalogue's own"));
  _blocks = std::move(parsed.data.blocks);
  eng::Debug::Log(eng::LogText("Данные загружены из файла: ", path.string()));
}

bool BlockHolder::Save() {
  // Listeners hear of the change also when it stays in memory only.
  Changed.Emit();
  std::filesystem::path path = FilePath();
  if (path.empty()) return false;
  // Preferences changed since their last flush go first: a spawn's tutorial flag is on disk before
  // its counter, and a purchase's balance goes after its unlock (the wallet saves after this).
  world().prefs().Flush();
  world().saves().Submit(path, BlockDataToJson(BlockData{_blocks}), [path](bool ok, const std::string& error) {
    if (ok) eng::Debug::Log(eng::LogText("Данные сохранены по пути: ", path.string()));
    else eng::Debug::LogError(error);
  });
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
