/*
 * Builds the scrolling strip of item cards and the row of buttons that switches between its pages.
 * BuildCataloguePage first makes one page per entry of kPageKinds, then the tabs, and ties the two
 * by index, so tab i always stands for page i. BuildPage turns the matching catalogue rows into
 * cards: the open page gets its pictures at once, while a hidden page queues them on itself and in
 * a list on the strip. Sprites painted here go through the world's resource store by path, so tabs
 * and cards can share them. The tabs get their final places only when CatalogueTabs runs, after
 * all its lists are filled.
 */
#include "content/scenes/CataloguePage.h"

#include <array>
#include <functional>
#include <string>

#include "content/art/CatalogueArt.h"
#include "content/art/DeferredPicture.h"
#include "content/explosives/ExplosiveTemplates.h"
#include "content/art/PictureTexture.h"
#include "content/blades/BladeTemplates.h"
#include "content/blocks/BlockTemplates.h"
#include "content/cars/CarTemplates.h"
#include "content/catalogue/CatalogueTable.h"
#include "content/guns/GunTemplates.h"
#include "content/scenes/CatalogueTabs.h"
#include "content/scenes/FitToCanvasWidth.h"
#include "content/ui/CatalogueButton.h"
#include "content/ui/PageTabLook.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/effects/AudioManager.h"
#include "game/shop/CreateItem.h"
#include "game/shop/DestroyButtons.h"
#include "game/shop/PageController.h"

namespace content {

namespace {

// ControlPanels.cpp holds the same height as kCatalogueHeight to start its panels just above the
// strip, so the two numbers have to change together.
constexpr float kPageHeight = 184.f;
// Used before the first card, between cards and after the last one.
constexpr float kSpacing = 20.f;
// The page and clean-up buttons stand at the strip's right end (see CatalogueTabs), clear of the
// control panels, which show above the strip's left end.
constexpr float kTabWidth = float(kPageTabWidth);
constexpr float kTabHeight = float(kPageTabHeight);
constexpr float kTabGap = 8.f;
constexpr float kGroupGap = 32.f;
constexpr float kTabsEdge = 16.f;
constexpr float kTabPicture = 64.f;

// One row ties a page together: kind selects the catalogue rows, icon is both the tab's picture
// and the fallback for cards, and name goes into the names of the page and tab objects.
struct PageKind {
  ItemKind kind;
  CatalogueIcon icon;
  const char* name;
};

// The pages in the order of their buttons; page 0 opens first.
constexpr std::array kPageKinds = {
    PageKind{ItemKind::Ragdoll, CatalogueIcon::Ragdolls, "Ragdolls"},
    PageKind{ItemKind::Gun, CatalogueIcon::Guns, "Guns"},
    PageKind{ItemKind::Blade, CatalogueIcon::Blades, "Blades"},
    PageKind{ItemKind::Explosive, CatalogueIcon::Explosives, "Explosives"},
    PageKind{ItemKind::Car, CatalogueIcon::Cars, "Cars"},
    PageKind{ItemKind::Block, CatalogueIcon::Blocks, "Blocks"},
};

// The path is the whole cache key: paint runs only when nothing is stored under it, so two
// different pictures must never use one path.
std::shared_ptr<eng::Sprite> CachedSprite(eng::World& world, const std::string& path, const std::function<Picture()>& paint) {
  if (auto cached = world.resources().LoadAsset<eng::Sprite>(path)) return cached;
  auto sprite = ToSprite(paint(), path);
  world.resources().RegisterAsset<eng::Sprite>(path, sprite);
  return sprite;
}

std::shared_ptr<eng::Sprite> PlateSprite(eng::World& world, TabPlate plate) {
  return CachedSprite(world, "UI/Sprites/Catalogue/Plate" + std::to_string(int(plate)), [plate] { return PaintTabPlate(plate); });
}

// A card's picture: the item's own, or while it has none, the picture of its kind.
std::shared_ptr<eng::Sprite> CardPicture(eng::World& world, const CatalogueEntry& row, CatalogueIcon kindIcon) {
  // Each lookup is tried in turn whatever the row's kind, and the first one that returns a sprite
  // ends the search. The kind's icon has to stay last, as it would hide any lookup placed after
  // it.
  if (auto own = RagdollCataloguePicture(world, row)) return own;
  if (auto own = CarCardPicture(world, row.id)) return own;
  if (auto own = BladeCardPicture(world, row.templatePath)) return own;
  if (auto own = GunCataloguePicture(world, row)) return own;
  if (auto own = ExplosiveCataloguePicture(world, row)) return own;
  if (auto own = BlockCardPicture(world, row.id)) return own;
  return CatalogueIconSprite(world, kindIcon);
}

// Scroll view -> viewport -> content -> buttons: a button finds the scroll view three levels up.
eng::GameObject* BuildPage(eng::World& world, eng::GameObject& holder, const PageKind& kind, bool open,
                           eng::RectTransform*& firstCard, eng::RectTransform*& viewportRect,
                           std::vector<std::shared_ptr<DeferredPicture>>& later) {
  eng::GameObject* page = eng::CreateUIObject(world, std::string("Page ") + kind.name, &holder);
  // A hidden page is hidden before its buttons are made, so they read their records when it opens.
  page->SetActive(open);
  eng::RectTransform::Of(*page).StretchToParent();
  auto* bg = page->AddComponent<eng::Image>();
  bg->color = eng::Color(0.08f, 0.1f, 0.14f, 0.55f);
  auto* scroll = page->AddComponent<eng::ScrollRect>();
  // Cards scroll sideways only, and Clamped stops them at the first and last card.
  scroll->vertical = false;
  scroll->movementType = eng::ScrollMovement::Clamped;

  eng::GameObject* viewport = eng::CreateUIObject(world, "Viewport", page);
  eng::RectTransform::Of(*viewport).StretchToParent();
  viewport->AddComponent<eng::RectMask2D>();
  viewportRect = &eng::RectTransform::Of(*viewport);

  eng::GameObject* content = eng::CreateUIObject(world, "Content", viewport);
  eng::RectTransform& contentRect = eng::RectTransform::Of(*content);
  // Both x anchors are at the left edge, so sizeDelta.x is the content's real width; the y anchors
  // span the viewport, so a sizeDelta.y of 0 means full height.
  contentRect.anchorMin = {0, 0};
  contentRect.anchorMax = {0, 1};
  contentRect.pivot = {0, 0.5f};

  // A hidden page's card pictures are painted when the page first opens (or a frame at a time
  // before that, where the run has real time), not while the scene loads.
  auto* shown = open ? nullptr : page->AddComponent<FillWhenShown>();
  // Counts the cards placed, not the rows read, so a row of another kind or one without a button
  // leaves no hole.
  int n = 0;
  for (const CatalogueEntry& row : CatalogueTable()) {
    if (row.kind != kind.kind) continue;
    std::shared_ptr<eng::Sprite> picture;
    if (shown) {
      // The painting function outlives this call, so it keeps pointers to the world and the table
      // row rather than references to locals; both must still exist when the picture is painted.
      eng::World* w = &world;
      const CatalogueEntry* entry = &row;
      const CatalogueIcon icon = kind.icon;
      auto deferred = std::make_shared<DeferredPicture>([w, entry, icon] { return CardPicture(*w, *entry, icon); });
      // The page and the strip's list share one deferred picture, so it can be filled either by
      // opening the page or by its turn coming up.
      shown->pictures.push_back(deferred);
      later.push_back(deferred);
      NoteDeferred(world, deferred);
      picture = deferred->sprite();
    } else {
      picture = CardPicture(world, row, kind.icon);
    }
    game::CreateItem* button = BuildCatalogueButton(world, *content, row, picture);
    if (!button) continue;
    eng::RectTransform& rt = eng::RectTransform::Of(button->gameObject());
    rt.anchorMin = rt.anchorMax = {0, 0.5f};
    rt.pivot = {0, 0.5f};
    // With a spacing of 20, card 0 starts at 20 and card 2 at 60 plus two button widths.
    rt.anchoredPosition = {kSpacing + float(n) * (kCatalogueButtonSize + kSpacing), 0};
    if (!firstCard) firstCard = &rt;
    ++n;
  }
  // The same formula with the final count leaves one spacing after the last card; a page with no
  // cards is 20 wide.
  contentRect.sizeDelta = {kSpacing + float(n) * (kCatalogueButtonSize + kSpacing), 0};
  scroll->content = &contentRect;
  scroll->viewport = &eng::RectTransform::Of(*viewport);
  return page;
}

// A plate with a picture on it, at x along the row of page buttons.
eng::Button* BuildTab(eng::World& world, eng::GameObject& row, const std::string& name, float x,
                      std::shared_ptr<eng::Sprite> plate, std::shared_ptr<eng::Sprite> picture) {
  eng::GameObject* go = eng::CreateUIObject(world, name, &row);
  eng::RectTransform& rt = eng::RectTransform::Of(*go);
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.sizeDelta = {kTabWidth, kTabHeight};
  rt.anchoredPosition = {x, 0};
  go->AddComponent<eng::Image>()->sprite = std::move(plate);
  auto* button = go->AddComponent<eng::Button>();

  eng::GameObject* pic = eng::CreateUIObject(world, "Picture", go);
  eng::RectTransform& picRt = eng::RectTransform::Of(*pic);
  picRt.sizeDelta = {kTabPicture, kTabPicture};
  picRt.anchoredPosition = {0, -2};
  auto* image = pic->AddComponent<eng::Image>();
  image->sprite = std::move(picture);
  image->preserveAspect = true;
  // The picture lies over the plate and must not take the press meant for the button there.
  image->raycastTarget = false;
  return button;
}

// Without an AudioManager the press is simply silent.
void PlayButtonSound() {
  if (game::AudioManager* sound = game::AudioManager::Instance.Get()) sound->PlayBTNSound();
}

}  // namespace

std::shared_ptr<eng::Sprite> CatalogueIconSprite(eng::World& world, CatalogueIcon icon) {
  return CachedSprite(world, "UI/Sprites/Catalogue/Icon" + std::to_string(int(icon)), [icon] { return PaintCatalogueIcon(icon); });
}

eng::RectTransform* BuildCataloguePage(eng::World& world, eng::GameObject* canvas) {
  eng::GameObject* strip = eng::CreateUIObject(world, "Catalogue", canvas);
  eng::RectTransform& stripRect = eng::RectTransform::Of(*strip);
  // Anchored along the canvas's whole bottom edge, so a width of 0 in sizeDelta means full width.
  stripRect.anchorMin = {0, 0};
  stripRect.anchorMax = {1, 0};
  stripRect.pivot = {0.5f, 0};
  stripRect.sizeDelta = {0, kPageHeight};
  stripRect.anchoredPosition = {0, 0};

  eng::RectTransform* first = nullptr;
  std::vector<eng::GameObject*> pages;
  std::vector<eng::RectTransform*> viewports;
  // Made before the pages because BuildPage appends to its list, and put on the strip because the
  // strip stays active while pages are hidden.
  auto* inTurn = strip->AddComponent<FillInTurn>();
  for (size_t i = 0; i < kPageKinds.size(); ++i) {
    eng::RectTransform* firstOfPage = nullptr;
    eng::RectTransform* viewport = nullptr;
    // Only page 0 is built open, so only its card pictures are fetched during this call.
    pages.push_back(BuildPage(world, *strip, kPageKinds[i], i == 0, firstOfPage, viewport, inTurn->pictures));
    viewports.push_back(viewport);
    if (i == 0) first = firstOfPage;
  }

  // The page buttons, then a gap, then the two clean-up buttons; CatalogueTabs places them.
  eng::GameObject* row = eng::CreateUIObject(world, "Catalogue Pages", canvas);
  row->AddComponent<FitToCanvasWidth>()->margin = kTabsEdge;
  auto* arrangement = row->AddComponent<CatalogueTabs>();
  arrangement->stripHeight = kPageHeight;
  arrangement->tab = {kTabWidth, kTabHeight};
  arrangement->gap = kTabGap;
  arrangement->groupGap = kGroupGap;
  arrangement->edge = kTabsEdge;
  for (eng::RectTransform* viewport : viewports) arrangement->viewports.push_back(viewport);

  auto* controller = row->AddComponent<game::PageController>();
  auto* look = row->AddComponent<PageTabLook>();
  look->plain = PlateSprite(world, TabPlate::Page);
  look->lit = PlateSprite(world, TabPlate::OpenPage);
  for (size_t i = 0; i < kPageKinds.size(); ++i) {
    // This x is only a starting place; Apply below arranges the row.
    eng::Button* tab = BuildTab(world, *row, std::string("Open ") + kPageKinds[i].name, float(i) * (kTabWidth + kTabGap),
                                i == 0 ? look->lit : look->plain, CatalogueIconSprite(world, kPageKinds[i].icon));
    // These lists are filled in step, so one index means the same page in all of them; an entry
    // added to just one would shift the pairing.
    controller->_pageButtons.push_back(tab);
    controller->_pages.push_back(pages[i]);
    look->plates.push_back(tab->gameObject().GetComponent<eng::Image>());
    look->pages.push_back(pages[i]);
    arrangement->pageTabs.push_back(&eng::RectTransform::Of(tab->gameObject()));
  }

  auto* cleanUp = row->AddComponent<game::DestroyButtons>();
  // The press handlers hold this reference instead of the raw pointer, so a press after the
  // component is gone finds null and removes nothing.
  eng::Ref<game::DestroyButtons> target(cleanUp);
  auto red = PlateSprite(world, TabPlate::CleanUp);
  // Both clean-up tabs start at x 0, one on top of the other, until Apply separates them.
  eng::Button* mobs = BuildTab(world, *row, "Remove Ragdolls", 0.f, red, CatalogueIconSprite(world, CatalogueIcon::ClearRagdolls));
  eng::Button* all = BuildTab(world, *row, "Remove Everything", 0.f, red, CatalogueIconSprite(world, CatalogueIcon::ClearAll));
  arrangement->cleanUpTabs.push_back(&eng::RectTransform::Of(mobs->gameObject()));
  arrangement->cleanUpTabs.push_back(&eng::RectTransform::Of(all->gameObject()));
  // Has to follow the last push into the tab and viewport lists, since a tab added later would
  // miss this arrangement.
  arrangement->Apply();
  mobs->onClick.Connect([target] {
    PlayButtonSound();
    if (game::DestroyButtons* d = target.Get()) d->DestroyMobs();
  });
  all->onClick.Connect([target] {
    PlayButtonSound();
    if (game::DestroyButtons* d = target.Get()) d->DestroyAll();
  });
  // Still null when page 0 got no card, so the caller has to check it.
  return first;
}

}  // namespace content
