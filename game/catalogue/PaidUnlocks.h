#pragma once
// Unlocks paid for with crystals that blocks.json may not hold yet.
//
// A purchase touches two files: the balance in prefs.json, the unlock in blocks.json. It is all or
// nothing across a game cut short because the payment and a note of the item go to disk in one
// preferences write, the unlock follows in blocks.json, and the note is taken away in a write
// queued after that one (the save writer keeps the order). A run cut short in between left the
// note: the store finishes the unlock when it loads at the next start (BlockHolder::Load).
#include <vector>

#include "game/catalogue/Block.h"

namespace eng {
class Preferences;
}

namespace game {

/// The note: the items' BlocksNames values, comma-separated (a string key of prefs.json).
inline constexpr const char* kPaidUnlocksKey = "paidUnlocks";

/// The record a catalogue button's unlock leaves: unlocked, all else 0, one spawn counted.
Block ButtonUnlockRecord(BlocksNames name);

/// Adds the item to the note, in memory: the payment's own flush saves both.
void NotePaidUnlock(eng::Preferences& prefs, BlocksNames item);
/// Takes the item off the note (the key goes with its last item), in memory.
void ClearPaidUnlock(eng::Preferences& prefs, BlocksNames item);
/// The items on the note, in order; what is not an item's number is skipped, and bad is set.
std::vector<BlocksNames> PaidUnlocks(const eng::Preferences& prefs, bool* bad = nullptr);

}  // namespace game
