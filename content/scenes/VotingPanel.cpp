/*
 * Builds three option cards and hands their parts to a VotingSystem, and runs the opening and
 * closing of the panel. Each card appends its picture, caption, bar, percentage and button to
 * separate lists in the component, so one index means the same option in all of them.
 * VotePanelDoor works apart from the cards: it keeps its own open and closing flags, and shares
 * isPanelOpen with the menu so that only one panel is up at a time.
 */
#include "content/scenes/VotingPanel.h"

#include <string>

#include "content/art/DeferredPicture.h"
#include "content/art/PictureTexture.h"
#include "content/art/VoteArt.h"
#include "content/scenes/MenuLayout.h"
#include "content/ui/MenuWidgets.h"
#include "content/ui/UiTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuPanelInteract.h"
#include "game/vote/VotingSystem.h"

namespace content {

namespace {

const eng::Color kCardBack{0.16f, 0.19f, 0.3f, 1.f};
const eng::Color kTrack{0.08f, 0.09f, 0.15f, 1.f};
const eng::Color kVoteButtonColour{0.27f, 0.72f, 0.36f, 1.f};

// The posters are painted when the voting panel first opens (FillWhenShown), not while the menu loads.
std::vector<std::shared_ptr<eng::Sprite>> Pictures(eng::World& world, const std::vector<VotePoster>& set, FillWhenShown& shown) {
  std::vector<std::shared_ptr<eng::Sprite>> sprites;
  for (const VotePoster& poster : set) {
    std::string path = "UI/Sprites/Vote/" + std::string(poster.key);
    // The sets are kept for the run (VoteSetOne, VoteSetTwo), so the painter may hold the poster.
    auto picture = DeferredPictureAt(world, path, {kVotePictureWidth, kVotePictureHeight}, [&poster] { return PaintVotePoster(poster); });
    // The sprite is handed out at once, while the picture goes on the shown list to be painted
    // later; a picture left off that list would not be filled when the panel opens.
    shown.pictures.push_back(picture);
    sprites.push_back(picture->sprite());
  }
  return sprites;
}

// The poster's key serves both as the caption key and as the end of its sprite path. Walking the
// set in the same order as Pictures keeps caption i with picture i.
std::vector<std::string> Captions(const std::vector<VotePoster>& set) {
  std::vector<std::string> keys;
  for (const VotePoster& poster : set) keys.emplace_back(poster.key);
  return keys;
}

// A bar that only shows a share: a dark track and a fill the slider stretches to its value.
eng::Slider* MakeShareBar(eng::World& world, eng::GameObject* parent) {
  eng::GameObject* root = eng::CreateUIObject(world, "Bar", parent);
  AddPlate(world, root, kTrack, false);
  eng::GameObject* area = eng::CreateUIObject(world, "Fill Area", root);
  // The negative size insets the area by 4 units on each side, so the dark track shows as a
  // border: a bar of 214 by 34 leaves 206 by 26 for the fill.
  Place(area, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-8, -8}, {0, 0});
  eng::GameObject* fill = eng::CreateUIObject(world, "Fill", area);
  // Starts with no width at the left edge, so an untouched bar looks empty.
  Place(fill, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  auto* fillImage = fill->AddComponent<eng::Image>();
  fillImage->color = kVoteBarColour;
  fillImage->raycastTarget = false;
  auto* bar = root->AddComponent<eng::Slider>();
  bar->SetRange(0.f, 1.f);
  // A display: the player's finger moves nothing, and the bar keeps its colours.
  bar->interactable = false;
  bar->disabledColor = eng::Color::White();
  return bar;
}

void BuildOption(eng::World& world, eng::GameObject* grid, int index, game::VotingSystem& voting) {
  eng::GameObject* card = eng::CreateUIObject(world, "Option " + std::to_string(index), grid);
  eng::RectTransform::Of(*card).sizeDelta = {kVoteCardWidth, kVoteCardHeight};
  AddPlate(world, card, kCardBack, false);

  eng::GameObject* picture = eng::CreateUIObject(world, "Picture", card);
  // Measured from the card's top, the picture covers 16 to 256, the caption 262 to 306, the bar
  // 320 to 354 and the percentage 317 to 357. The vote button is pinned to the bottom and begins
  // at 462 - 16 - 84 = 362, so only 5 units are spare; a taller part means a larger
  // kVoteCardHeight.
  Place(picture, {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {320.f, 240.f}, {0.f, -16.f});
  auto* image = picture->AddComponent<eng::Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;
  voting.displayedImages.emplace_back(image);

  eng::Text* caption = AddLabel(world, card, "Caption", 32, eng::TextAnchor::MiddleCenter);
  Place(&caption->gameObject(), {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {-20.f, 44.f}, {0.f, -262.f});
  caption->wrap = false;
  voting.displayedCaptions.emplace_back(caption);

  eng::Slider* bar = MakeShareBar(world, card);
  Place(&bar->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, {214.f, 34.f}, {20.f, -320.f});
  voting.sliders.emplace_back(bar);
  eng::Text* percent = AddLabel(world, card, "Percent", 30, eng::TextAnchor::MiddleRight);
  // Ends 20 units from the right edge, so it spans 240 to 340 on the 360 wide card, 6 units clear
  // of the bar that ends at 234. Its centre, 337 down, is the bar's centre too.
  Place(&percent->gameObject(), {1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {100.f, 40.f}, {-20.f, -317.f});
  percent->wrap = false;
  voting.text.emplace_back(percent);

  eng::Button* vote = MakeButton(world, card, "Vote", "vote.button", kVoteButtonColour, 36);
  // As tall as the menu's other buttons.
  Place(&vote->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f}, {320.f, 84.f}, {0.f, 16.f});
  // The vote is paid for with an advertisement, as the badge says.
  eng::GameObject* badge = eng::CreateUIObject(world, "Ad", &vote->gameObject());
  Place(badge, {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {54.f, 54.f}, {14.f, 0.f});
  auto* badgeImage = badge->AddComponent<eng::Image>();
  badgeImage->sprite = UiSprite(world, kAdBadgeSpritePath);
  badgeImage->preserveAspect = true;
  badgeImage->raycastTarget = false;
  // The label keeps to the right of the badge.
  if (eng::Transform* label = vote->transform().Find("Label")) {
    eng::RectTransform& rt = eng::RectTransform::Of(label->gameObject());
    // The badge ends at 14 + 54 = 68. For a label stretched over the 320 wide button, this leaves
    // a width of 244 centred at 160 + 33 = 193, from 71 to 315.
    rt.sizeDelta = {-76.f, 0.f};
    rt.anchoredPosition = {33.f, 0.f};
  }
  voting.voteButtons.emplace_back(vote);
}

}  // namespace

game::VotingSystem* BuildVotingPanel(eng::World& world, eng::GameObject* panel, eng::GameObject* body) {
  auto* voting = panel->AddComponent<game::VotingSystem>();
  // Room for two lines: a narrow upright screen breaks the hint.
  eng::Text* hint = AddLocalLabel(world, body, "Hint", "vote.hint", 30);
  Place(&hint->gameObject(), {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 80.f}, {0.f, 0.f});
  eng::GameObject* grid = eng::CreateUIObject(world, "Options", body);
  // Shrinking by 92 and moving down by 46 lowers the top edge by 92 and leaves the bottom where it
  // was. That clears the 80 high hint with 12 to spare.
  Place(grid, {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, -92.f}, {0.f, -46.f});
  // The order of these calls fixes the index of each option in the component's lists.
  for (int i = 0; i < 3; ++i) BuildOption(world, grid, i, *voting);
  auto* layout = grid->AddComponent<CardGridLayout>();
  layout->cardSize = {kVoteCardWidth, kVoteCardHeight};
  layout->evenRows = true;
  layout->maxScale = 1.3f;  // a big screen gets big cards rather than a wide empty frame
  // One component collects the pictures of both sets, so it must exist before either Pictures
  // call.
  auto* shown = panel->AddComponent<FillWhenShown>();
  voting->classOneSprites = Pictures(world, VoteSetOne(), *shown);
  voting->classTwoSprites = Pictures(world, VoteSetTwo(), *shown);
  voting->classOneCaptions = Captions(VoteSetOne());
  voting->classTwoCaptions = Captions(VoteSetTwo());
  return voting;
}

void VotePanelDoor::Open() {
  game::MenuPanelInteract* m = menu.Get();
  eng::Animator* a = panel.Get();
  // open_ stays true until Closing has finished, so a press during the closing animation is
  // refused as well.
  if (!m || !a || m->isPanelOpen || open_) return;
  // Closing leaves the panel's object inactive, so it is switched on again before the animation
  // flags are set.
  a->gameObject().SetActive(true);
  a->SetBool("openPlayPanel", true);
  a->SetBool("closePlayPanel", false);
  if (eng::GameObject* main = m->MainPanel.Get()) main->SetActive(false);
  // Claims the menu's shared flag; Closing gives it back, and until then another Open is turned
  // away here.
  m->isPanelOpen = true;
  open_ = true;
  PlayClick();
}

void VotePanelDoor::Close() {
  eng::Animator* a = panel.Get();
  // A second press while the panel is closing does nothing, so just one Closing routine runs at a
  // time.
  if (!open_ || closing_ || !a) return;
  a->SetBool("openPlayPanel", false);
  a->SetBool("closePlayPanel", true);
  closing_ = true;
  StartRoutine(Closing());
  PlayClick();
}

eng::Routine VotePanelDoor::Closing() {
  // Waits in real time, so a paused or slowed game clock does not hold the panel on screen. The
  // length is the menu panels' own closing time.
  co_await eng::WaitRealSeconds(game::MenuPanelInteract::kCloseSeconds);
  // The panel and the menu are looked up afresh, since either may have gone during the wait. Each
  // is handled on its own, and the flags below are reset in any case.
  if (eng::Animator* a = panel.Get()) {
    a->gameObject().SetActive(false);
    // Lowered here so that the closing flag is not still set the next time the panel is shown.
    a->SetBool("closePlayPanel", false);
  }
  if (game::MenuPanelInteract* m = menu.Get()) {
    if (eng::GameObject* main = m->MainPanel.Get()) main->SetActive(true);
    m->isPanelOpen = false;
  }
  // Cleared only after the panel is hidden and the menu restored, which is what lets IsOpen cover
  // the whole closing animation.
  open_ = false;
  closing_ = false;
}

}  // namespace content
