#pragma once
// The game scene's popup offers: the cycle of items offered for one advertisement each, how often
// and how long an offer shows, and the popup itself (the item's catalogue picture, its name, an ad
// badge and the countdown on a plate that is one big button), kept clear of the rest of the
// interface by OfferPlacement.
#include <span>

#include "game/catalogue/BlocksNames.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng
namespace game {
class PopupOfferSystem;
}

namespace content {

/// Game seconds from the start of play, and then from the end of each offer, to the next offer.
inline constexpr float kOfferInterval = 90.f;
/// Game seconds an offer stays on screen.
inline constexpr float kOfferDuration = 12.f;
/// The popup's size in canvas units.
inline constexpr float kOfferWidth = 260.f;
inline constexpr float kOfferHeight = 268.f;
/// Room for a line of text across the popup (canvas units), and the sizes of its title and of
/// the item's name: every title and name fits in one line in every language.
inline constexpr float kOfferTextWidth = kOfferWidth - 16.f;
inline constexpr int kOfferTitleFontSize = 21;
inline constexpr int kOfferNameFontSize = 20;

/// The items offered, in cycle order: the locked characters and the strongest weapons first
/// (an offer turns an advertisement-funded weapon into a plain unlocked one), then the rest of
/// what players ask for.
std::span<const game::BlocksNames> OfferCycle();

/// Builds the popup offers on the game scene's canvas, after its catalogue (each offer shows the
/// picture of its item's catalogue card) and its other interface (which the popup keeps clear of).
game::PopupOfferSystem* BuildOfferPopup(eng::World& world, eng::GameObject& canvas);

}  // namespace content
