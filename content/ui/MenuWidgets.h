#pragma once
// The widgets the menus are made of: tinted rounded plates, labels that speak the player's
// language, and text buttons that click.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/ui/Text.h"

namespace eng {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class World;
}  // namespace eng

namespace content {

/// Places an interface element: anchors, pivot, size and position in canvas units.
eng::RectTransform& Place(eng::GameObject* go, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size,
                          glm::vec2 position);
/// The sprite registered at path, painted and registered first when missing.
std::shared_ptr<eng::Sprite> CachedSprite(eng::World& world, const char* path, const std::function<std::shared_ptr<eng::Sprite>()>& paint);
/// The white rounded plate (nine-slice) that buttons and panels are tinted from.
std::shared_ptr<eng::Sprite> Plate(eng::World& world);
/// Puts the plate on the object, tinted.
eng::Image* AddPlate(eng::World& world, eng::GameObject* go, eng::Color colour, bool takesHits = true);
/// A label in the menus' ink.
eng::Text* AddLabel(eng::World& world, eng::GameObject* parent, const char* name, int fontSize, eng::TextAnchor align);
/// A label that shows the text of key in the player's language.
eng::Text* AddLocalLabel(eng::World& world, eng::GameObject* parent, const char* name, std::string_view key, int fontSize,
                         eng::TextAnchor align = eng::TextAnchor::MiddleCenter);
/// The button sound, when there is a sound manager.
void PlayClick();
/// A tinted plate that is a button, with its localised label over it.
eng::Button* MakeButton(eng::World& world, eng::GameObject* parent, const std::string& name, std::string_view key, eng::Color colour,
                        int fontSize);

}  // namespace content
