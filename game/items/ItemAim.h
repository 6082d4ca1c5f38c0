#pragma once
// How the player aims a gun or a blade: it turns in fine steps and mirrors left-right on the screen
// (the picture, its colliders, its muzzle and so the way it shoots, and its grip all with it). While
// a hand holds it in the palm, both happen about the grip, and the hand goes on holding it the new
// way; otherwise about the item's own origin.
#include <glm/glm.hpp>

namespace eng {
class GameObject;
}

namespace game {

/// Degrees one press of a gun's or a blade's turn button turns it: fine enough to aim with.
inline constexpr int kAimRotateStep = 15;

/// Turns the item by degrees about the screen axis (positive: counter-clockwise as seen).
void TurnItem(eng::GameObject& item, int degrees);
/// Mirrors the item left-right as seen on the screen: a gun pointing up and to the right points up
/// and to the left. Twice brings it back. Says which way it faces in the log.
void MirrorItem(eng::GameObject& item);
/// True while the item faces the other way than its template (mirrored an odd number of times).
bool IsMirrored(const eng::GameObject& item);
/// Where the item turns and mirrors about (world units): its grip while in a palm, else its origin.
glm::vec2 AimPivot(const eng::GameObject& item);

}  // namespace game
