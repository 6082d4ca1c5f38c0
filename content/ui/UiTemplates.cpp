/*
 * Paints the catalogue's shared sprites, stores them in the world's resources under fixed paths,
 * and registers two badge templates whose builders draw with them. RegisterUiTemplates must run
 * before UiSprite, which only looks a path up and never paints. Sprites go in first and templates
 * last; each builder holds its sprites itself, so making a badge needs no lookup by path.
 */
#include "content/ui/UiTemplates.h"

#include "content/art/PictureTexture.h"
#include "content/art/UiArt.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shop/CreateItem.h"

namespace content {

namespace {

std::shared_ptr<eng::Sprite> UiPictureSprite(const Picture& p, const std::string& name, float border = 0.f) {
  return ToSprite(p, name, {0.5f, 0.5f}, 100.f, glm::vec4(border));
}

eng::Image* AddImage(eng::GameObject& go, std::shared_ptr<eng::Sprite> sprite, bool takesHits) {
  auto* img = go.AddComponent<eng::Image>();
  img->sprite = std::move(sprite);
  img->raycastTarget = takesHits;
  return img;
}

// Anchor and pivot are the same point, so that point of the element sits at the matching point of
// its parent, moved by offset. With anchor {1, 1} and offset {-6, -6} the element's top right
// corner lies 6 units in from the parent's top right corner on both axes.
void PlaceAt(eng::RectTransform& rt, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = anchor;
  rt.sizeDelta = size;
  rt.anchoredPosition = offset;
}

}  // namespace

std::shared_ptr<eng::Sprite> UiSprite(eng::World& world, const std::string& path) {
  auto s = world.resources().LoadAsset<eng::Sprite>(path);
  if (!s) eng::Debug::LogError(eng::LogText("No interface sprite at \"", path, "\": call RegisterUiTemplates first"));
  return s;
}

void RegisterUiTemplates(eng::World& world) {
  eng::Resources& res = world.resources();
  // Two templates and the lock sprite stand for the whole set: if one of the three is absent,
  // everything is painted and registered again.
  if (res.HasTemplate(game::kPriceBadgePath) && res.HasTemplate(game::kAdBadgePath) && res.LoadAsset<eng::Sprite>(kLockSpritePath))
    return;
  auto crystal = UiPictureSprite(PaintCrystal(), "crystal");
  auto plate = UiPictureSprite(PaintPriceBadge(), "price plate");
  auto ad = UiPictureSprite(PaintRewardedAdBadge(), "rewarded ad badge");
  res.RegisterAsset<eng::Sprite>(kCrystalSpritePath, crystal);
  res.RegisterAsset<eng::Sprite>(kPricePlateSpritePath, plate);
  res.RegisterAsset<eng::Sprite>(kAdBadgeSpritePath, ad);
  res.RegisterAsset<eng::Sprite>(kButtonFrameSpritePath, UiPictureSprite(PaintButtonFrame(), "button frame", float(kButtonFrameBorder)));
  res.RegisterAsset<eng::Sprite>(kLockSpritePath, UiPictureSprite(PaintLockOverlay(), "lock"));

  // Along the bottom edge of the button it is put on. The label must stay the first child: the
  // catalogue button writes the price into the first child's text.
  res.RegisterTemplate(game::kPriceBadgePath, eng::MakeTemplate("Price", [plate, crystal](eng::GameObject& root) {
    eng::World& w = root.world();
    PlaceAt(eng::RectTransform::Of(root), {0.5f, 0.f}, {float(kPriceBadgeWidth), float(kPriceBadgeHeight)}, {0.f, 6.f});
    AddImage(root, plate, true);

    eng::GameObject* label = eng::CreateUIObject(w, "Price", &root);
    auto& labelRt = eng::RectTransform::Of(*label);
    // The label spans the plate from 38% of its width to the right edge, leaving the left part to
    // the crystal. Being 6 units narrower and moved 3 to the left takes, with a centred pivot, all
    // 6 units off the right side.
    labelRt.anchorMin = {0.38f, 0.f};
    labelRt.anchorMax = {1.f, 1.f};
    labelRt.sizeDelta = {-6.f, 0.f};
    labelRt.anchoredPosition = {-3.f, 0.f};
    auto* text = label->AddComponent<eng::Text>();
    text->text = std::to_string(0);  // the button writes its price here
    text->fontSize = 22;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->wrap = false;
    text->raycastTarget = false;

    // Made after the label, so the label keeps its place as first child.
    eng::GameObject* icon = eng::CreateUIObject(w, "Crystal", &root);
    PlaceAt(eng::RectTransform::Of(*icon), {0.f, 0.5f}, {28.f, 28.f}, {6.f, 0.f});
    eng::RectTransform::Of(*icon).pivot = {0.f, 0.5f};
    AddImage(*icon, crystal, false)->preserveAspect = true;
  }));

  // In the top right corner of the button it is put on.
  res.RegisterTemplate(game::kAdBadgePath, eng::MakeTemplate("RewAdImage", [ad](eng::GameObject& root) {
    PlaceAt(eng::RectTransform::Of(root), {1.f, 1.f}, {float(kAdBadgeSize), float(kAdBadgeSize)}, {-6.f, -6.f});
    AddImage(root, ad, true)->preserveAspect = true;
  }));
}

}  // namespace content
