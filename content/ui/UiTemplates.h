#pragma once
// The interface templates of the catalogue: the price badge ("UI/Price": a plate whose first child
// is the price label, with a crystal icon beside it) and the ad badge ("UI/RewAdImage"), and the
// shared interface sprites they and the catalogue buttons are drawn with.
#include <memory>
#include <string>

namespace eng {
class Sprite;
class World;
}  // namespace eng

namespace content {

/// Resource paths of the shared interface sprites (registered as eng::Sprite assets).
inline constexpr const char* kCrystalSpritePath = "UI/Sprites/Crystal";
inline constexpr const char* kPricePlateSpritePath = "UI/Sprites/PricePlate";
inline constexpr const char* kAdBadgeSpritePath = "UI/Sprites/RewAd";
inline constexpr const char* kButtonFrameSpritePath = "UI/Sprites/ButtonFrame";
inline constexpr const char* kLockSpritePath = "UI/Sprites/Lock";

/// Paints the interface sprites once for this world and registers them and the two badge
/// templates in its resource store. Calling it again changes nothing.
void RegisterUiTemplates(eng::World& world);

/// A registered interface sprite, or nullptr (logged) when RegisterUiTemplates has not run.
std::shared_ptr<eng::Sprite> UiSprite(eng::World& world, const std::string& path);

}  // namespace content
