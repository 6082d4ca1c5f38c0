/*
 * Builds menu widgets in layers: a button is a new object with the shared plate as its image, an
 * eng::Button component and a child label stretched over it. The plate is painted once per world
 * through the sprite cache and tinted per widget, so one white picture serves all colours. Labels
 * take no pointer hits, which leaves presses to the plate beneath them.
 */
#include "content/ui/MenuWidgets.h"

#include "content/art/MenuArt.h"
#include "content/art/PictureTexture.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/AudioManager.h"
#include "game/locolize/Phrasebook.h"

namespace content {

namespace {
constexpr const char* kPlatePath = "UI/Sprites/MenuPlate";
const eng::Color kInk{0.97f, 0.96f, 0.92f, 1.f};
}  // namespace

eng::RectTransform& Place(eng::GameObject* go, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size,
                          glm::vec2 position) {
  eng::RectTransform& rt = eng::RectTransform::Of(*go);
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.pivot = pivot;
  rt.sizeDelta = size;
  rt.anchoredPosition = position;
  return rt;
}

// The path alone is the key: paint runs only when nothing is stored there, so a second caller with
// the same path and a different paint gets the first picture.
std::shared_ptr<eng::Sprite> CachedSprite(eng::World& world, const char* path, const std::function<std::shared_ptr<eng::Sprite>()>& paint) {
  if (auto s = world.resources().LoadAsset<eng::Sprite>(path)) return s;
  auto s = paint();
  world.resources().RegisterAsset<eng::Sprite>(path, s);
  return s;
}

std::shared_ptr<eng::Sprite> Plate(eng::World& world) {
  return CachedSprite(world, kPlatePath, [] {
    // A vec4 made from one number gives all four sides the same border, and AddPlate draws the
    // sprite sliced so that the corners are not stretched with the plate.
    return ToSprite(PaintMenuPlate(), "menu plate", {0.5f, 0.5f}, 100.f, glm::vec4(float(kMenuPlateBorder)));
  });
}

eng::Image* AddPlate(eng::World& world, eng::GameObject* go, eng::Color colour, bool takesHits) {
  auto* img = go->AddComponent<eng::Image>();
  img->sprite = Plate(world);
  img->type = eng::ImageType::Sliced;
  img->color = colour;
  img->raycastTarget = takesHits;
  return img;
}

eng::Text* AddLabel(eng::World& world, eng::GameObject* parent, const char* name, int fontSize, eng::TextAnchor align) {
  eng::GameObject* go = eng::CreateUIObject(world, name, parent);
  auto* text = go->AddComponent<eng::Text>();
  text->fontSize = fontSize;
  text->alignment = align;
  text->color = kInk;
  text->raycastTarget = false;
  return text;
}

eng::Text* AddLocalLabel(eng::World& world, eng::GameObject* parent, const char* name, std::string_view key, int fontSize,
                         eng::TextAnchor align) {
  eng::Text* text = AddLabel(world, parent, name, fontSize, align);
  game::Localise(*text, key);
  return text;
}

void PlayClick() {
  // The instance is looked up at each click, so a menu without an audio manager stays silent.
  if (game::AudioManager* audio = game::AudioManager::Instance.Get()) audio->PlayBTNSound();
}

// A tinted plate that is a button, with its label stretched over it.
eng::Button* MakeButton(eng::World& world, eng::GameObject* parent, const std::string& name, std::string_view key, eng::Color colour,
                        int fontSize) {
  eng::GameObject* go = eng::CreateUIObject(world, name, parent);
  AddPlate(world, go, colour);
  auto* button = go->AddComponent<eng::Button>();
  eng::Text* label = AddLocalLabel(world, go, "Label", key, fontSize);
  label->wrap = false;
  eng::RectTransform::Of(label->gameObject()).StretchToParent();
  return button;
}

}  // namespace content
