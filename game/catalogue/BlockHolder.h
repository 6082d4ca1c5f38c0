#pragma once
// The catalogue store: lock state, unlock way, price, advertisement frequency and spawn counter of
// every catalogue item, kept for the whole run and mirrored in blocks.json in the data folder.
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/catalogue/Block.h"

namespace game {

class BlockHolder : public eng::Component {
 public:
  /// The single live store; empty before the first store exists and after its world is gone.
  static eng::Ref<BlockHolder> Instance;

  /// A store that starts with these records (the catalogue the scene sets; empty without one).
  explicit BlockHolder(std::vector<Block> initial = {}) : _blocks(std::move(initial)) {}

  /// The records in list order. Other components read and replace records here, then call Save().
  std::vector<Block> _blocks;

  /// Unlocks outright: every record of blName becomes {blName, unlocked, all else 0}; then saves once.
  void OpenBlock(BlocksNames blName);
  /// Hands the whole list to the world's save writer for blocks.json (written atomically and
  /// durably off the frame, in order with the other saves), after the pending preferences. The
  /// log says "Данные сохранены по пути: " once it is on disk. False when there is no data folder.
  bool Save();
  /// Raised by every Save(), which each writer of records calls after its change: a catalogue
  /// button that is on screen hears of an unlock made elsewhere (a popup offer) at once.
  eng::Event<> Changed;
  /// Reads blocks.json against the current (scene's) list: the file's records, with damaged
  /// records replaced and missing items added from the scene's list (BlockDataFromJson). A file
  /// that cannot be read, is far too large or is not a record list is kept aside; the list stays.
  void Load();

  /// Replaces every record of record.BlockName by record; returns how many were replaced.
  int ReplaceRecords(const Block& record);
  /// A copy of the first record of this item, or empty.
  std::optional<Block> FirstRecord(BlocksNames name) const;
  /// Where blocks.json lives (empty when the world has no data folder).
  std::filesystem::path FilePath() const;

  /// Finishes the crystal purchases a run cut short paid for and did not save the unlock of
  /// (PaidUnlocks.h), then takes the note away. Runs after Load.
  void FinishPaidUnlocks();

  void OnCreate() override;
};

}  // namespace game
