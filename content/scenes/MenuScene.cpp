/*
 * Builds the main menu's object tree in code and wires its parts together. BuildMenu sets up
 * services, camera and canvas, then puts MenuPanelInteract and CardPictures on the canvas before
 * the panels are built, because the map cards look for CardPictures beside the menu component. The
 * Build functions leave raw pointers to what they made in one MenuScene, and later steps read them
 * back: the vote button, for instance, is parented to out.mainPanel. Click handlers that call a
 * component capture an eng::Ref and test it before use, so none of them holds a bare pointer.
 */
#include "content/scenes/MenuScene.h"

#include "content/art/MenuArt.h"
#include "content/art/PictureTexture.h"
#include "content/effects/EffectScene.h"
#include "content/maps/MapTable.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/MenuLayout.h"
#include "content/scenes/VotingPanel.h"
#include "content/scenes/WheelPanel.h"
#include "content/ui/MenuWidgets.h"
#include "content/ui/UiTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/ZoomSliderController.h"
#include "game/effects/AudioManager.h"
#include "game/effects/VolumeSliderController.h"
#include "game/locolize/Phrasebook.h"
#include "game/locolize/SwitchLang.h"
#include "game/menu/MenuPanelInteract.h"
#include "game/world/MapUclockChecker.h"

namespace content {

namespace {

using TypePanel = game::MenuPanelInteract::TypePanel;

constexpr const char* kBackdropPath = "UI/Sprites/MenuBackdrop";
constexpr int kMinZoomSpeed = 1;
constexpr int kMaxZoomSpeed = 10;
// The back button starts at 22 and is 230 wide, so it ends at 252; 270 leaves 18 units of air
// before the title. Widening the button means raising this too.
constexpr float kTitleLeft = 270.f;  // where a panel's title starts, past its back button

const eng::Color kInk{0.97f, 0.96f, 0.92f, 1.f};
const eng::Color kPanelBack{0.09f, 0.11f, 0.19f, 0.93f};
const eng::Color kPlayColour{0.27f, 0.72f, 0.36f, 1.f};
const eng::Color kShopColour{0.95f, 0.58f, 0.16f, 1.f};
const eng::Color kSettingsColour{0.28f, 0.52f, 0.9f, 1.f};
const eng::Color kQuietColour{0.3f, 0.33f, 0.45f, 1.f};
const eng::Color kCardColour{0.93f, 0.91f, 0.85f, 1.f};
const eng::Color kVoteColour{0.62f, 0.36f, 0.86f, 1.f};

// Panel growing out of nothing and shrinking back, driven by "openPlayPanel" and "closePlayPanel".
eng::AnimatorControllerRef PanelController() {
  // Built on the first call and then shared by every panel's animator, so a change to a clip or
  // transition here changes all the panels at once.
  static eng::AnimatorControllerRef controller = [] {
    eng::AnimatorController c;
    c.parameters = {{"openPlayPanel", false}, {"closePlayPanel", false}};
    eng::AnimatorState hidden{"Hidden", {}};
    hidden.clip.name = "Hidden";
    // Only x and y go to zero; z stays 1 in all three clips. As the default state, this keeps a
    // new panel invisible by scale alone, without deactivating its object.
    hidden.clip.scale = {{0.f, glm::vec3(0.f, 0.f, 1.f)}};
    eng::AnimatorState open{"Open", {}};
    open.clip.name = "Open";
    // Starts at 60 % size, overshoots to 104 % at 0.22 s and settles at exactly 1 by 0.32 s. The
    // last key must stay 1, or the open panel would rest at the wrong size.
    open.clip.scale = {{0.f, glm::vec3(0.6f, 0.6f, 1.f)}, {0.22f, glm::vec3(1.04f, 1.04f, 1.f)}, {0.32f, glm::vec3(1.f, 1.f, 1.f)}};
    eng::AnimatorState close{"Close", {}};
    close.clip.name = "Close";
    // Over by the time the menu hides the panel (MenuPanelInteract::kCloseSeconds).
    close.clip.scale = {{0.f, glm::vec3(1.f, 1.f, 1.f)}, {float(game::MenuPanelInteract::kCloseSeconds), glm::vec3(0.f, 0.f, 1.f)}};
    c.states = {hidden, open, close};
    c.defaultState = "Hidden";
    // Both transitions start from any state, so a close request can cut into an opening panel and
    // the other way round, with no need for a transition between each pair of states.
    c.transitions = {{eng::AnimatorController::kAnyState, "Open", {{"openPlayPanel", true}}, false},
                     {eng::AnimatorController::kAnyState, "Close", {{"closePlayPanel", true}}, false}};
    return eng::MakeController(std::move(c));
  }();
  return controller;
}

// Handles to one panel's parts while the menu is being wired. It owns nothing. The animator sits
// on root, so its scale clips carry the plate, title, back button and body together.
struct Panel {
  eng::GameObject* root = nullptr;
  eng::Animator* animator = nullptr;
  eng::GameObject* body = nullptr;
  eng::Button* back = nullptr;
};

// A panel over the menu: a title, a back button in its top left corner and a body below the title.
Panel MakePanel(eng::World& world, eng::GameObject* canvas, const char* name, std::string_view titleKey) {
  Panel p;
  p.root = eng::CreateUIObject(world, name, canvas);
  // Below the top edge, where the banner advertisement sits.
  Place(p.root, {0.03f, 0.04f}, {0.97f, 0.83f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
  AddPlate(world, p.root, kPanelBack);
  // Right of the back button, so that the two never meet on a narrow upright screen.
  eng::Text* title = AddLocalLabel(world, p.root, "Title", titleKey, 54);
  // The arguments after the object are the two anchors, the pivot, the size relative to the
  // anchors and the offset. Here the title runs from 270 to 24 short of the right edge: the width
  // shrinks by 270 + 24 = 294 and the left pivot is moved by 270.
  Place(&title->gameObject(), {0.f, 1.f}, {1.f, 1.f}, {0.f, 1.f}, {-(kTitleLeft + 24.f), 100.f}, {kTitleLeft, -14.f});
  title->wrap = false;
  p.back = MakeButton(world, p.root, "Back", "menu.back", kQuietColour, 38);
  Place(&p.back->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, {230.f, 84.f}, {22.f, -22.f});
  p.body = eng::CreateUIObject(world, "Body", p.root);
  // The body is 160 shorter than the panel and its centre is moved down by 56, which gives margins
  // of 80 + 56 = 136 above and 80 - 56 = 24 below. The title ends at 14 + 100 = 114 and the back
  // button at 22 + 84 = 106, so both stay clear of it.
  Place(p.body, {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {-48.f, -160.f}, {0.f, -56.f});
  p.animator = p.root->AddComponent<eng::Animator>();
  // Panel motion runs on unscaled time, so it does not stall when the game's time scale is lowered
  // or set to zero.
  p.animator->SetUpdateMode(eng::AnimatorUpdateMode::Unscaled);
  p.animator->SetController(PanelController());
  return p;
}

// Builds track, fill and handle as nested objects and adds the Slider last, when its children
// exist. Nothing here hands the Slider its fill or handle, so treat the object names and nesting
// as part of the setup. Range, position and size are left to the caller.
eng::Slider* MakeSlider(eng::World& world, eng::GameObject* parent, const char* name, eng::Color fillColour) {
  eng::GameObject* root = eng::CreateUIObject(world, name, parent);
  AddPlate(world, root, eng::Color(0.2f, 0.22f, 0.32f, 1.f));
  eng::GameObject* area = eng::CreateUIObject(world, "Fill Area", root);
  Place(area, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0});
  eng::GameObject* fill = eng::CreateUIObject(world, "Fill", area);
  // Both x anchors are 0 and the width is 0, so the fill starts out empty, while the y anchors
  // stretch it over the height of its area.
  Place(fill, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  AddPlate(world, fill, fillColour, false);
  eng::GameObject* handleArea = eng::CreateUIObject(world, "Handle Slide Area", root);
  Place(handleArea, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, 0}, {0, 0});
  eng::GameObject* handle = eng::CreateUIObject(world, "Handle", handleArea);
  // 44 wide and 16 taller than the track: on the 56 high sliders of the settings panel the handle
  // is 72 high and stands out 8 above and below.
  Place(handle, {0, 0}, {0, 1}, {0.5f, 0.5f}, {44, 16}, {0, 0});
  AddPlate(world, handle, kInk, false);
  return root->AddComponent<eng::Slider>();
}

void BuildMainPanel(eng::World& world, eng::GameObject* canvas, game::MenuPanelInteract& menu, MenuScene& out) {
  eng::GameObject* main = eng::CreateUIObject(world, "Main Panel", canvas);
  eng::RectTransform::Of(*main).StretchToParent();
  out.mainPanel = main;
  eng::Text* title = AddLocalLabel(world, main, "Title", "menu.title", 92);
  Place(&title->gameObject(), {0.f, 0.78f}, {1.f, 0.78f}, {0.5f, 0.5f}, {-60.f, 240.f}, {0.f, 0.f});
  struct Row {
    const char* name;
    const char* key;
    eng::Color colour;
    // Points at the MenuScene field that receives the button, so the loop below can fill a
    // different field for each row.
    eng::Button** slot;
  };
  const Row rows[] = {{"Play", "menu.play", kPlayColour, &out.play},
                      {"Shop", "menu.shop", kShopColour, &out.shop},
                      {"Settings", "menu.settings", kSettingsColour, &out.settings}};
  // Offsets from the shared anchor at 45 % of the height: 60, -80 and -220. With buttons 116 high,
  // the step of 140 leaves a gap of 24.
  float y = 60.f;
  for (const Row& r : rows) {
    eng::Button* b = MakeButton(world, main, r.name, r.key, r.colour, 52);
    Place(&b->gameObject(), {0.5f, 0.45f}, {0.5f, 0.45f}, {0.5f, 0.5f}, {560.f, 116.f}, {0.f, y});
    *r.slot = b;
    y -= 140.f;
  }
  // Phones leave the game their own way; a computer gets a quit button.
  if (!world.systemInfo().isMobilePlatform) {
    // On a mobile platform this block is skipped and out.exit stays null, so users of MenuScene
    // must check it.
    out.exit = MakeButton(world, main, "Quit", "menu.exit", kQuietColour, 36);
    Place(&out.exit->gameObject(), {1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}, {230.f, 84.f}, {-28.f, 28.f});
    eng::Ref<game::MenuPanelInteract> m(&menu);
    out.exit->onClick.Connect([m] {
      if (auto* p = m.Get()) p->ApplicationExit();
    });
  }
  // No click handler is connected here for these three buttons; the menu component gets the
  // buttons themselves. This has to come after the loop, which fills the fields.
  menu.PlayBTN = out.play;
  menu.ShopBTN = out.shop;
  menu.SettingsBTN = out.settings;
  menu.MainPanel = main;
}

// Builds one card and appends its button to out.mapButtons. It sets a size but no position, since
// the grid object carries the CardGridLayout. Call it in ascending map order, because both the
// button list and the picture list rely on it.
void BuildMapCard(eng::World& world, eng::GameObject* grid, int index, game::MenuPanelInteract& menu, MenuScene& out) {
  eng::GameObject* card = eng::CreateUIObject(world, "Map " + std::string(MapId(index)), grid);
  eng::RectTransform::Of(*card).sizeDelta = {320.f, 230.f};
  AddPlate(world, card, kCardColour);
  auto* button = card->AddComponent<eng::Button>();
  eng::GameObject* picture = eng::CreateUIObject(world, "Picture", card);
  // The picture is inset by 12 at the top and at each side (320 - 296 = 24). That leaves 230 - 12
  // - 166 = 52 at the bottom, which the name label fills with 48 of height and 4 of margin.
  Place(picture, {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {296.f, 166.f}, {0.f, -12.f});
  auto* pic = picture->AddComponent<eng::Image>();
  pic->color = eng::Color(0.55f, 0.6f, 0.7f, 1.f);  // until CardPictures paints it
  pic->raycastTarget = false;
  // Cards are built in map order, so an image's position in this list equals its map index, the
  // number the paint callback in BuildMenu passes to MapThumbnail. If CardPictures were not on the
  // canvas yet, the card would silently keep its plain colour.
  if (auto* pictures = menu.gameObject().GetComponent<CardPictures>()) pictures->images.emplace_back(pic);
  eng::Text* name = AddLabel(world, card, "Name", 30, eng::TextAnchor::MiddleCenter);
  name->color = eng::Color(0.12f, 0.12f, 0.18f, 1.f);
  name->wrap = false;
  Place(&name->gameObject(), {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {-16.f, 48.f}, {0.f, 4.f});
  std::array<std::string_view, 5> names = MapNames(index);
  game::LocalTexts texts;
  // The loop is bounded by the size of texts but indexes names, so LocalTexts must not hold more
  // than the five entries MapNames returns.
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = std::string(names[i]);
  game::Localise(*name, texts);

  // An empty unlock key marks a map that is never locked here: such a card gets neither the
  // overlay nor a MapUclockChecker.
  if (!game::MenuPanelInteract::UnlockKey(index).empty()) {
    // The lock picture over the map's picture; gone once the map is unlocked.
    eng::GameObject* lock = eng::CreateUIObject(world, "Lock", card);
    // Same rectangle as the picture, so the shade covers it exactly and leaves the name readable
    // below.
    Place(lock, {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {296.f, 166.f}, {0.f, -12.f});
    auto* shade = lock->AddComponent<eng::Image>();
    shade->color = eng::Color(0.05f, 0.05f, 0.1f, 0.62f);
    // Like the other overlay images, the shade lets clicks through to the card's button, so a
    // locked card can still be pressed.
    shade->raycastTarget = false;
    eng::GameObject* icon = eng::CreateUIObject(world, "Icon", lock);
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {76.f, 76.f}, {-44.f, 18.f});
    auto* iconImage = icon->AddComponent<eng::Image>();
    iconImage->sprite = UiSprite(world, kLockSpritePath);
    iconImage->preserveAspect = true;
    iconImage->raycastTarget = false;
    eng::GameObject* ad = eng::CreateUIObject(world, "Ad", lock);
    Place(ad, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {64.f, 64.f}, {44.f, 18.f});
    auto* adImage = ad->AddComponent<eng::Image>();
    adImage->sprite = UiSprite(world, kAdBadgeSpritePath);
    adImage->preserveAspect = true;
    adImage->raycastTarget = false;
    // Two lines' room: the hint breaks in Portuguese and German.
    eng::Text* hint = AddLocalLabel(world, lock, "Hint", "play.locked", 24);
    Place(&hint->gameObject(), {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {-12.f, 62.f}, {0.f, 6.f});
    lock->SetActive(menu.IsLocked(index));
    // Sits on the card and not on the lock object, which is inactive whenever the map is not
    // locked.
    auto* checker = card->AddComponent<game::MapUclockChecker>();
    // The checker counts maps from 1 while the rest of this code counts from 0, so index 0 becomes
    // map 1.
    checker->map = index + 1;
    checker->go = lock;
  }
  eng::Ref<game::MenuPanelInteract> m(&menu);
  // The handler does not test the lock itself; it passes the zero-based index to SelectLevel for
  // locked and unlocked maps alike.
  button->onClick.Connect([m, index] {
    PlayClick();
    if (auto* p = m.Get()) p->SelectLevel(index);
  });
  out.mapButtons.push_back(button);
}

void BuildPlayPanel(eng::World& world, eng::GameObject* canvas, game::MenuPanelInteract& menu, MenuScene& out, const Panel& p) {
  (void)canvas;
  eng::GameObject* grid = eng::CreateUIObject(world, "Maps", p.body);
  eng::RectTransform::Of(*grid).StretchToParent();
  for (int i = 0; i < MapCount(); ++i) BuildMapCard(world, grid, i, menu, out);
  grid->AddComponent<CardGridLayout>();
}

void BuildShopPanel(eng::World& world, const Panel& p, MenuScene& out) { out.wheel = BuildWheelPanel(world, p.body); }

void BuildSettingsPanel(eng::World& world, const Panel& p, MenuScene& out) {
  eng::GameObject* column = eng::CreateUIObject(world, "Column", p.body);
  Place(column, {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {760.f, 520.f}, {0.f, 0.f});
  // Adds a 50 high caption whose top is y below the column's top. Captions at 0, -140 and -280
  // each have their control starting 56 or 60 lower, so the last row ends at 340 + 80 = 420 of the
  // column's 520.
  auto label = [&](const char* name, const char* key, float y) {
    eng::Text* t = AddLocalLabel(world, column, name, key, 36, eng::TextAnchor::MiddleLeft);
    Place(&t->gameObject(), {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 50.f}, {0.f, y});
    t->wrap = false;
  };
  label("Volume Label", "settings.volume", 0.f);
  out.volume = MakeSlider(world, column, "Volume Slider", kPlayColour);
  Place(&out.volume->gameObject(), {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 56.f}, {0.f, -56.f});
  out.volume->SetRange(0.f, 1.f);
  auto* volume = column->AddComponent<game::VolumeSliderController>();
  volume->volumeSlider = out.volume;
  auto* level = column->AddComponent<ShowSoundLevel>();
  level->slider = out.volume;
  // Taken from the volume controller so that the level display and the slider's controller share
  // one base volume instead of repeating the number.
  level->fullBaseVolume = volume->initialBaseVolume;

  label("Zoom Label", "settings.zoom", -140.f);
  out.zoomSpeed = MakeSlider(world, column, "Zoom Slider", kSettingsColour);
  Place(&out.zoomSpeed->gameObject(), {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 56.f}, {0.f, -196.f});
  out.zoomSpeed->wholeNumbers = true;
  out.zoomSpeed->SetRange(float(kMinZoomSpeed), float(kMaxZoomSpeed));
  auto* zoom = column->AddComponent<game::ZoomSliderController>();
  // Despite its name, this field takes the zoom speed slider here.
  zoom->volumeSlider = out.zoomSpeed;

  label("Language Label", "settings.language", -280.f);
  eng::GameObject* row = eng::CreateUIObject(world, "Languages", column);
  Place(row, {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 80.f}, {0.f, -340.f});
  auto* switcher = row->AddComponent<game::SwitchLang>();
  eng::Ref<game::SwitchLang> sw(switcher);
  // Five to the column's width, each wide enough for "Português" with room at its ends.
  const float width = 148.f, gap = 5.f;
  for (size_t i = 0; i < game::kLanguageCodes.size(); ++i) {
    std::string code(game::kLanguageCodes[i]);
    eng::Button* b = MakeButton(world, row, "Language " + code, "lang." + code, kQuietColour, 26);
    // Centres the row on its third button: with a step of 153, index 0 lands at -306 and index 4
    // at 306. Five buttons and four gaps take 5 * 148 + 4 * 5 = 760, exactly the column's width,
    // so a sixth language needs new widths and a new middle index.
    Place(&b->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {width, 76.f},
          {(float(i) - 2.f) * (width + gap), 0.f});
    auto* mark = b->gameObject().AddComponent<LanguageMark>();
    mark->code = code;
    mark->image = b->gameObject().GetComponent<eng::Image>();
    // The code is captured by copy because the string belongs to one pass of the loop, while the
    // handler runs much later.
    b->onClick.Connect([sw, code] {
      PlayClick();
      if (auto* s = sw.Get()) s->Switch(code);
    });
    out.languageButtons.push_back(b);
  }
}

}  // namespace

// The order of steps matters: services first, the menu component before the panels that refer to
// it, and the main panel before the vote button placed on it. The returned pointers refer to
// objects living in the world and are good only as long as those objects are.
MenuScene BuildMenu(eng::World& world) {
  EnsureServices(world);
  MenuScene out;
  eng::GameObject* cam = world.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0.f, 0.f, -10.f});
  cam->AddComponent<eng::Camera>()->backgroundColor = eng::Color(0.11f, 0.14f, 0.3f, 1.f);
  BuildSoundManager(world);

  eng::GameObject* canvasGo = eng::CreateUIObject(world, "Canvas", nullptr);
  auto* canvas = canvasGo->AddComponent<eng::Canvas>();
  canvas->referenceResolution = {1920.f, 888.f};
  canvas->matchWidthOrHeight = 0.5f;
  eng::GameObject* backdrop = eng::CreateUIObject(world, "Backdrop", canvasGo);
  eng::RectTransform::Of(*backdrop).StretchToParent();
  auto* back = backdrop->AddComponent<eng::Image>();
  // The backdrop is painted at 960 by 480, a ratio of 2, which must match the aspect given to
  // CoverParent below or the picture would be distorted.
  back->sprite = CachedSprite(world, kBackdropPath, [] { return ToSprite(PaintMenuBackdrop(960, 480), "menu backdrop"); });
  back->raycastTarget = false;
  backdrop->AddComponent<CoverParent>()->aspect = 2.f;

  auto* menu = canvasGo->AddComponent<game::MenuPanelInteract>();
  out.menu = menu;
  canvasGo->AddComponent<CardPictures>()->paint = [](int index) { return MapThumbnail(index); };
  BuildMainPanel(world, canvasGo, *menu, out);

  eng::GameObject* main = out.mainPanel;
  Panel play = MakePanel(world, canvasGo, "Play Panel", "play.title");
  BuildPlayPanel(world, canvasGo, *menu, out, play);
  Panel shop = MakePanel(world, canvasGo, "Shop Panel", "menu.shop");
  BuildShopPanel(world, shop, out);
  Panel settings = MakePanel(world, canvasGo, "Settings Panel", "menu.settings");
  BuildSettingsPanel(world, settings, out);
  eng::Ref<game::MenuPanelInteract> m(menu);
  // Fills backButtons in the order play, shop, settings. All three close through the menu
  // component; the voting panel's back button is wired separately below and is not added to the
  // list.
  for (const Panel* p : {&play, &shop, &settings}) {
    p->back->onClick.Connect([m] {
      if (auto* menu = m.Get()) menu->CloseAllPanels();
    });
    out.backButtons.push_back(p->back);
  }
  menu->PlayPanelAnimator = play.animator;
  menu->ShopPanelAnimator = shop.animator;
  menu->SettingsPanelAnimator = settings.animator;
  out.playPanel = play.animator;
  out.shopPanel = shop.animator;
  out.settingsPanel = settings.animator;

  // The voting panel, reached from the main menu's bottom left corner (the quit button has the right).
  Panel vote = MakePanel(world, canvasGo, "Vote Panel", "vote.open");
  out.voting = BuildVotingPanel(world, vote.root, vote.body);
  vote.root->SetActive(false);  // starts (and makes up its shares) when the player first opens it
  out.vote = MakeButton(world, main, "Vote", "vote.open", kVoteColour, 36);
  Place(&out.vote->gameObject(), {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {260.f, 84.f}, {28.f, 28.f});
  // The menu component is not given the voting panel's animator. VotePanelDoor holds it together
  // with the menu, and both the vote button and that panel's back button go through the door.
  auto* door = canvasGo->AddComponent<VotePanelDoor>();
  door->menu = menu;
  door->panel = vote.animator;
  eng::Ref<VotePanelDoor> d(door);
  out.vote->onClick.Connect([d] {
    if (auto* p = d.Get()) p->Open();
  });
  vote.back->onClick.Connect([d] {
    if (auto* p = d.Get()) p->Close();
  });
  out.votePanel = vote.animator;
  return out;
}

// Drops the returned parts to fit a builder that returns nothing; the scene stays in the world.
void BuildMenuScene(eng::World& world) { BuildMenu(world); }

}  // namespace content
