#pragma once
// Every text a player sees, by key, in Russian, English, Turkish, Portuguese and German (the rows
// are in the data folder's texts.json, read by TextFile.h).
#include <filesystem>
#include <span>
#include <string>

#include "content/catalogue/CatalogueTable.h"
#include "game/catalogue/BlocksNames.h"
#include "game/locolize/Phrasebook.h"

namespace content {

/// Every row of the table in use (read from the data folder's texts.json the first time).
std::span<const game::Phrase> GameTexts();
/// Makes the texts the game's phrasebook: the game's file with the additions in
/// "<playerFolder>/mods" (none for an empty folder). Read again only when the folder with mods changes.
void RegisterTexts(const std::filesystem::path& playerFolder = {});
/// The key of a catalogue item's name ("item.Scientist").
std::string ItemNameKey(game::BlocksNames name);
/// The key of a catalogue row's name: by its identifier, or, for a row that shares its identifier
/// with an earlier one, by identifier and template name ("item.unlockOnStart.Cleaver").
std::string ItemNameKey(const CatalogueEntry& row);

}  // namespace content
