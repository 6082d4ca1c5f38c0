#pragma once
// Every text a player sees, by key, in Russian, English, Turkish, Portuguese and German.
#include <span>
#include <string>

#include "game/catalogue/BlocksNames.h"
#include "game/locolize/Phrasebook.h"

namespace content {

/// Every row of the table.
std::span<const game::Phrase> GameTexts();
/// Makes the table the game's phrasebook (idempotent).
void RegisterTexts();
/// The key of a catalogue item's name ("item.Scientist").
std::string ItemNameKey(game::BlocksNames name);

}  // namespace content
