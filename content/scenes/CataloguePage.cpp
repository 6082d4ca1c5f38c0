#include "content/scenes/CataloguePage.h"

#include "content/catalogue/CatalogueTable.h"
#include "content/ui/CatalogueButton.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/shop/CreateItem.h"

namespace content {

namespace {
constexpr float kPageHeight = 184.f;
constexpr float kSpacing = 20.f;
}  // namespace

eng::RectTransform* BuildCataloguePage(eng::World& world, eng::GameObject* canvas) {
  // Scroll view -> viewport -> content -> buttons: the button finds the scroll view three levels up.
  eng::GameObject* page = eng::CreateUIObject(world, "Catalogue", canvas);
  eng::RectTransform& pageRect = eng::RectTransform::Of(*page);
  pageRect.anchorMin = {0, 0};
  pageRect.anchorMax = {1, 0};
  pageRect.pivot = {0.5f, 0};
  pageRect.sizeDelta = {0, kPageHeight};
  pageRect.anchoredPosition = {0, 0};
  auto* bg = page->AddComponent<eng::Image>();
  bg->color = eng::Color(0.08f, 0.1f, 0.14f, 0.55f);
  auto* scroll = page->AddComponent<eng::ScrollRect>();
  scroll->vertical = false;
  scroll->movementType = eng::ScrollMovement::Clamped;

  eng::GameObject* viewport = eng::CreateUIObject(world, "Viewport", page);
  eng::RectTransform::Of(*viewport).StretchToParent();
  viewport->AddComponent<eng::RectMask2D>();

  eng::GameObject* content = eng::CreateUIObject(world, "Content", viewport);
  eng::RectTransform& contentRect = eng::RectTransform::Of(*content);
  contentRect.anchorMin = {0, 0};
  contentRect.anchorMax = {0, 1};
  contentRect.pivot = {0, 0.5f};

  eng::RectTransform* first = nullptr;
  int n = 0;
  for (const CatalogueEntry& row : CatalogueTable()) {
    if (row.kind != ItemKind::Ragdoll) continue;
    game::CreateItem* button = BuildCatalogueButton(world, *content, row, RagdollCataloguePicture(world, row));
    if (!button) continue;
    eng::RectTransform& rt = eng::RectTransform::Of(button->gameObject());
    rt.anchorMin = rt.anchorMax = {0, 0.5f};
    rt.pivot = {0, 0.5f};
    rt.anchoredPosition = {kSpacing + float(n) * (kCatalogueButtonSize + kSpacing), 0};
    if (!first) first = &rt;
    ++n;
  }
  contentRect.sizeDelta = {kSpacing + float(n) * (kCatalogueButtonSize + kSpacing), 0};
  scroll->content = &contentRect;
  scroll->viewport = eng::RectTransform::Of(*viewport).gameObject().GetComponent<eng::RectTransform>();
  return first;
}

}  // namespace content
