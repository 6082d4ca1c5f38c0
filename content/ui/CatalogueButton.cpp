#include "content/ui/CatalogueButton.h"

#include <optional>
#include <string>

#include "content/art/RagdollArt.h"
#include "content/ragdolls/RagdollTemplates.h"
#include "content/ui/CatalogueLockView.h"
#include "content/ui/UiTemplates.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/CatalogueScrollDrag.h"
#include "game/shop/CreateItem.h"

namespace content {

namespace {

constexpr int kIconPixels = 128;

}  // namespace

std::shared_ptr<eng::Sprite> RagdollCataloguePicture(eng::World& world, const CatalogueEntry& row) {
  if (row.kind != ItemKind::Ragdoll) return nullptr;
  std::optional<RagdollLook> look = RagdollLookOf(row.id);
  if (!look) return nullptr;
  std::string path = "UI/Sprites/Icons/" + std::string(row.id);
  if (auto cached = world.resources().LoadAsset<eng::Sprite>(path)) return cached;
  auto tex = eng::Texture::FromPixels(kIconPixels, kIconPixels, PaintRagdollBust(*look, kIconPixels));
  tex->name = path;
  auto sprite = eng::Sprite::Create(tex);
  world.resources().RegisterAsset<eng::Sprite>(path, sprite);
  return sprite;
}

game::CreateItem* BuildCatalogueButton(eng::World& world, eng::GameObject& content, const CatalogueEntry& row,
                                       std::shared_ptr<eng::Sprite> picture) {
  eng::GameObject* go = eng::CreateUIObject(world, "Item " + std::string(game::BlocksNamesName(row.name)), &content);
  // Inactive while it is put together, so the button reads its record only once it is complete.
  go->SetActive(false);
  eng::RectTransform::Of(*go).sizeDelta = {kCatalogueButtonSize, kCatalogueButtonSize};

  // The frame takes the pointer; the picture and the lock let it through, so a press on them
  // lands on the button itself and arms it.
  auto* frame = go->AddComponent<eng::Image>();
  frame->sprite = UiSprite(world, kButtonFrameSpritePath);
  frame->type = eng::ImageType::Sliced;

  eng::GameObject* pic = eng::CreateUIObject(world, "Picture", go);
  auto& picRt = eng::RectTransform::Of(*pic);
  picRt.StretchToParent();
  picRt.sizeDelta = {-28.f, -28.f};
  auto* picImage = pic->AddComponent<eng::Image>();
  picImage->sprite = std::move(picture);
  picImage->preserveAspect = true;
  picImage->raycastTarget = false;
  if (!picImage->sprite) pic->SetActive(false);

  eng::GameObject* lock = eng::CreateUIObject(world, "Lock", go);
  eng::RectTransform::Of(*lock).sizeDelta = {56.f, 56.f};
  auto* lockImage = lock->AddComponent<eng::Image>();
  lockImage->sprite = UiSprite(world, kLockSpritePath);
  lockImage->preserveAspect = true;
  lockImage->raycastTarget = false;

  auto* button = go->AddComponent<game::CreateItem>();
  button->_blockName = row.name;
  button->_path = std::string(row.templatePath);
  button->_isDoll = row.kind == ItemKind::Ragdoll;
  button->_isLock = !row.unlocked;
  button->_blockWayToUnlock = row.way;
  button->_costToUnclok = row.cost;
  button->_howMuchSpawnToAds = row.howOftenAds;

  // A sideways drag from the button scrolls the row when it does not fit the screen.
  go->AddComponent<game::CatalogueScrollDrag>();

  auto* view = go->AddComponent<CatalogueLockView>();
  view->button = button;
  view->lockOverlay = lock;

  go->SetActive(true);
  return button;
}

}  // namespace content
