#pragma once
// Every text a player sees, by key, in Russian, English, Turkish, Portuguese and German.
#include <span>
#include <string>

#include "content/catalogue/CatalogueTable.h"
#include "game/catalogue/BlocksNames.h"
#include "game/locolize/Phrasebook.h"

namespace content {

/// Every row of the table.
std::span<const game::Phrase> GameTexts();
/// Makes the table the game's phrasebook (idempotent).
void RegisterTexts();
/// The key of a catalogue item's name ("item.Scientist").
std::string ItemNameKey(game::BlocksNames name);
/// The key of a catalogue row's name: by its identifier, or, for a row that shares its identifier
/// with an earlier one, by identifier and template name ("item.unlockOnStart.Cleaver").
std::string ItemNameKey(const CatalogueEntry& row);

}  // namespace content
