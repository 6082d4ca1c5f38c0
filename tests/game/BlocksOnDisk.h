#pragma once
// The item records as the player's blocks.json holds them, read back after the world's pending
// saves are written.
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Files.h"
#include "engine/scene/World.h"
#include "game/catalogue/BlocksNames.h"
#include "game/catalogue/Block.h"

namespace test {

/// Every record in `dataDir`/blocks.json; none when the file is missing or does not parse.
inline std::vector<game::Block> BlocksOnDisk(eng::World& world, const std::filesystem::path& dataDir) {
  world.saves().Wait();
  auto text = eng::Files::Read(dataDir / "blocks.json");
  if (!text) return {};
  game::BlockDataParse parsed = game::BlockDataFromJson(*text);
  return parsed.ok ? parsed.data.blocks : std::vector<game::Block>{};
}

/// The first record of item `name` on disk, if there is one.
inline std::optional<game::Block> BlockOnDisk(eng::World& world, const std::filesystem::path& dataDir, game::BlocksNames name) {
  for (const game::Block& b : BlocksOnDisk(world, dataDir))
    if (b.BlockName == name) return b;
  return std::nullopt;
}

}  // namespace test
