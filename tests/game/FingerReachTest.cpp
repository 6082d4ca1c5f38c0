// Targets a finger can hit, in the game scene on the 1280x592 screen zoomed out as far as the old start view: a press
// takes the nearest item within a finger's reach (a gun in a lying ragdoll's hand, a knife lying on
// the ground, a block), and one farther from every item than that still closes the panels. The
// panels' buttons carry captions that fit them in every language with the game's own font.
#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "content/locale/GameTexts.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/items/BlockConnection.h"
#include "game/items/BlockController.h"
#include "game/items/CarConnection.h"
#include "game/items/GrenedeConnection.h"
#include "game/items/GunConnection.h"
#include "game/items/GunsController.h"
#include "game/items/KnifeConnection.h"
#include "game/items/KnifeController.h"
#include "game/locolize/GameLanguage.h"
#include "game/locolize/TextLocolize.h"
#include "game/ragdoll/PlayerConnection.h"
#include "game/ragdoll/PlayerHold.h"
#include "tests/game/ItemSceneFixture.h"

using namespace eng;
using game::BlocksNames;

namespace {

enum class Target { HeldGun, LyingKnife, Block };

class FingerReach : public test::SceneFixture<::testing::TestWithParam<Target>> {
 protected:
  void SetUp() override {
    Open(0, {1280, 592});
    // The presses are the test's; the view stays where it starts.
    world->FindObjectOfType<game::CameraController>()->SetEnabled(false);
    // As far out as the old start view (42.3 pixels a unit), where a gun in the hand is only a few
    // pixels thick: the case a finger missed.
    cam().orthographicSize *= PixelsPerUnit() / 42.3f;
  }

  // The item under test, at rest, and the screen point presses are measured from with the way they go.
  struct Placed {
    GameObject* item;
    glm::vec2 from;
    glm::vec2 away;
    // How far presses may go that way before they reach the interface (the catalogue below the ground).
    float room = 1000.f;
  };
  Placed Make(Target t) {
    if (t == Target::HeldGun) {
      // A ragdoll that fell over holds the gun: it lies just above the ground, and a press a little
      // below it lands on the ground.
      GameObject* doll = Place(BlocksNames::Scientist, {0.f, 1.f});
      Step(120);
      GameObject* gun = Place(BlocksNames::SCAR, {0.f, 2.f});
      Step(2);
      doll->GetComponentInChildren<game::PlayerHold>()->SetNewJoint(gun->GetComponent<Rigidbody2D>());
      Step(90);
      // The underside of the barrel near its end (the rifle's collider runs from -0.55 to 0.6 along
      // it, its underside at -0.06), where no part of the ragdoll is.
      return {gun, ScreenOf(gun->GetComponent<Rigidbody2D>()->GetRelativePoint({0.5f, -0.06f})), {0.f, -1.f}, 30.f};
    }
    GameObject* item = Place(t == Target::LyingKnife ? BlocksNames::unlockOnStart : BlocksNames::StoneBlockBig, {2.f, 1.5f});
    Step(120);
    Bounds2D b = item->GetComponent<Collider2D>()->bounds();
    for (Collider2D* c : item->GetComponentsInChildren<Collider2D>()) b.max.y = std::max(b.max.y, c->bounds().max.y);
    // Above the middle of its top.
    const glm::vec2 top(b.center().x, b.max.y);
    float x = top.x, y = top.y;
    for (float dy = 0.f; dy < 0.5f && !item->GetComponent<Collider2D>()->OverlapPoint({x, y - dy}); dy += 0.005f) y = top.y - dy;
    return {item, ScreenOf({x, y}), {0.f, 1.f}};
  }

  // How many screen pixels a press is from the nearest collider of a moving body: of the item, and
  // of anything else.
  float PixelsPerUnit() { return glm::distance(ScreenOf({0.f, 0.f}), ScreenOf({1.f, 0.f})); }
  std::pair<float, float> Distances(GameObject& item, glm::vec2 press) {
    const glm::vec2 at = WorldOf(press);
    float own = std::numeric_limits<float>::infinity(), other = own;
    for (Collider2D* c : world->GetSystem<PhysicsWorld>()->OverlapCircleAll(at, 3.f)) {
      const Rigidbody2D* rb = c->attachedRigidbody();
      if (!rb || rb->bodyType() == RigidbodyType2D::Static) continue;
      float& d = c->transform().IsChildOf(item.transform()) || &c->gameObject() == &item ? own : other;
      d = std::min(d, c->Distance(at) * PixelsPerUnit());
    }
    return {own, other};
  }

  // Whether the item is the selection of its kind's panel and that panel shows.
  bool Selected(Target t, GameObject& item) {
    switch (t) {
      case Target::HeldGun:
        return switcher()._gunsController->activeSelf() &&
               world->FindObjectOfType<game::GunsController>()->_gunConnection.Get() == item.GetComponent<game::GunConnection>();
      case Target::LyingKnife:
        return switcher()._edgedWeaponsController->activeSelf() &&
               world->FindObjectOfType<game::KnifeController>()->_knifeConnection.Get() == item.GetComponent<game::KnifeConnection>();
      case Target::Block:
        return switcher()._blocksController->activeSelf() &&
               world->FindObjectOfType<game::BlockController>()->_blockConnection.Get() == item.GetComponent<game::BlockConnection>();
    }
    return false;
  }
  bool AnyPanelShown() {
    game::OpenController& s = switcher();
    for (const Ref<GameObject>* p : {&s._playerController, &s._gunsController, &s._edgedWeaponsController, &s._grenadeController,
                                     &s._blocksController, &s._carController})
      if (p->Get() && p->Get()->activeSelf()) return true;
    return false;
  }
};

TEST_P(FingerReach, APressWithinAFingersReachTakesTheNearestItemAndOneBeyondItClosesThePanels) {
  const float reach = world->GetSystem<EventSystem>()->touchSlop;
  ASSERT_FLOAT_EQ(reach, 24.f) << "a window whose display density is not known: the desktop reach";
  const Placed p = Make(GetParam());
  ASSERT_NE(p.item, nullptr);
  // The gun in the hand is as thin as the player found it: about six pixels at the start zoom.
  if (GetParam() == Target::HeldGun) EXPECT_LT(0.18f * PixelsPerUnit(), 9.f);
  struct Row {
    float pixels;  // from the item's edge, away from it
    bool takes;
  };
  // -2: just inside its edge (an exact hit).
  for (const Row& r : {Row{-2.f, true}, Row{6.f, true}, Row{14.f, true}, Row{21.f, true}, Row{29.f, false}, Row{44.f, false}}) {
    if (r.pixels > p.room) continue;
    SCOPED_TRACE(::testing::Message() << r.pixels << " px from the edge");
    switcher().CloseAll();
    const glm::vec2 press = p.from + p.away * r.pixels;
    ASSERT_FALSE(world->GetSystem<EventSystem>()->Raycast(press).widget) << "a press in the world, not on the interface";
    const auto [own, other] = Distances(*p.item, press);
    if (r.takes) {
      ASSERT_LE(own, reach);
      ASSERT_LT(own, other) << "the item is the nearest one";
      Tap(press);
      EXPECT_TRUE(Selected(GetParam(), *p.item)) << "the press selected it (" << own << " px away)";
    } else {
      ASSERT_GT(std::min(own, other), reach) << "nothing within reach";
      Tap(press);
      EXPECT_FALSE(AnyPanelShown()) << "the press beyond reach selected nothing (" << own << " px away)";
      // Where it lands on nothing at all (not on the ground), it closes a panel that shows, as before.
      if (!world->GetSystem<EventSystem>()->Raycast(press)) {
        switcher().OpenGunsController();
        Tap(press);
        EXPECT_FALSE(AnyPanelShown()) << "the press on nothing closed the panels";
      }
    }
  }
  Shot(std::string("FingerReach_") + (GetParam() == Target::HeldGun ? "HeldGun" : GetParam() == Target::LyingKnife ? "Knife" : "Block") +
       ".png");
}

INSTANTIATE_TEST_SUITE_P(Items, FingerReach, ::testing::Values(Target::HeldGun, Target::LyingKnife, Target::Block),
                         [](const auto& info) {
                           return info.param == Target::HeldGun ? "HeldGun" : info.param == Target::LyingKnife ? "LyingKnife" : "Block";
                         });

// Every caption under a panel button, in each of the five languages, fits the width its button
// leaves it, measured with the font the label draws with (DejaVu Sans) at its size.
class PanelCaptions : public test::ItemScene {};

TEST_F(PanelCaptions, EveryCaptionFitsUnderItsButtonInEveryLanguage) {
  ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
  std::vector<Text*> captions;
  // The panels are hidden: look under their holder, inactive ones included.
  GameObject* holder = world->Find("Control Panels");
  ASSERT_NE(holder, nullptr);
  for (Text* t : holder->GetComponentsInChildren<Text>(true))
    if (t->gameObject().name == "Caption") captions.push_back(t);
  // Left, right, mirror, freeze, destroy, facing, shot, burst, ad, use, engine, flip, and their copies.
  ASSERT_GE(captions.size(), 25u);
  const char* const langs[] = {"ru", "en", "tr", "pt", "de"};
  std::vector<std::string> keysSeen;
  for (Text* t : captions) {
    auto* local = t->gameObject().GetComponent<game::TextLocolize>();
    ASSERT_NE(local, nullptr) << "every caption speaks the player's language";
    TTF_Font* font = FontCache::Get(t->fontPath, t->fontSize);
    ASSERT_NE(font, nullptr) << t->fontPath;
    const float room = RectTransform::Of(t->gameObject()).rect().width;
    const game::LocalTexts texts = local->Texts();
    for (size_t l = 0; l < 5; ++l) {
      int w = 0, h = 0;
      ASSERT_EQ(TTF_SizeUTF8(font, texts[l].c_str(), &w, &h), 0);
      EXPECT_GT(w, 0) << langs[l] << " under " << t->transform().parent()->gameObject().name;
      EXPECT_LE(float(w), room) << langs[l] << ": \"" << texts[l] << "\" under " << t->transform().parent()->gameObject().name;
      EXPECT_LE(float(h), RectTransform::Of(t->gameObject()).rect().height + 2.f);
    }
  }
}

// Each panel in two languages, as pictures to look at (Panel_<kind>_<language>.png).
TEST_F(PanelCaptions, EachPanelShownInTwoLanguages) {
  Open(0, {1280, 592});
  world->FindObjectOfType<game::CameraController>()->SetEnabled(false);
  GameObject* doll = Place(BlocksNames::Scientist, {3.f, 2.f});
  GameObject* gun = Place(BlocksNames::SCAR, {5.f, 2.f});
  GameObject* knife = Place(BlocksNames::unlockOnStart, {6.5f, 2.f});
  GameObject* grenade = Place(BlocksNames::GRENADE, {8.f, 2.f});
  GameObject* block = Place(BlocksNames::StoneBlockBig, {9.5f, 2.f});
  GameObject* car = Place(BlocksNames::CarAventodor, {12.f, 2.f});
  Step(60);
  game::GameLanguage* language = game::GameLanguage::Instance.Get();
  ASSERT_NE(language, nullptr);
  struct Shown {
    const char* name;
    std::function<void()> select;
    Ref<GameObject> panel;
  };
  game::OpenController& s = switcher();
  const std::vector<Shown> panels = {
      {"Ragdoll", [&] { doll->GetComponent<game::PlayerConnection>()->OpenPlayerSettingsMenu(); }, s._playerController},
      {"Gun", [&] { gun->GetComponent<game::GunConnection>()->Connect(); }, s._gunsController},
      {"Blade", [&] { knife->GetComponent<game::KnifeConnection>()->Connect(); }, s._edgedWeaponsController},
      {"Grenade", [&] { grenade->GetComponent<game::GrenedeConnection>()->Connect(); }, s._grenadeController},
      {"Block", [&] { block->GetComponent<game::BlockConnection>()->Connect(); }, s._blocksController},
      {"Car", [&] { car->GetComponent<game::CarConnection>()->Connect(); }, s._carController},
  };
  for (const char* lang : {"ru", "pt"}) {
    language->SwitchLang(lang);
    for (const Shown& p : panels) {
      p.select();
      Step(2);
      ASSERT_TRUE(p.panel->activeSelf()) << p.name;
      Shot(std::string("Panel_") + p.name + "_" + lang + ".png");
    }
  }
  // The panels with one row of buttons are only as tall as it: half the ragdoll panel or less.
  const float full = RectTransform::Of(*s._playerController).rect().height;
  EXPECT_LT(RectTransform::Of(*s._blocksController).rect().height, full * 0.5f);
  EXPECT_LT(RectTransform::Of(*s._edgedWeaponsController).rect().height, full * 0.5f);
  EXPECT_LT(RectTransform::Of(*s._gunsController).rect().height, full) << "its two rows, no empty part above them";
}

// A panel shorter than the area the panels show in closes at a press just below it, where the
// taller ragdoll panel would be, as at any press on nothing.
TEST_F(PanelCaptions, APressJustBelowAShortPanelClosesIt) {
  world->FindObjectOfType<game::CameraController>()->SetEnabled(false);
  GameObject* block = Place(BlocksNames::StoneBlockBig, {8.f, 2.f});
  Step(30);
  block->GetComponent<game::BlockConnection>()->Connect();
  Step(2);
  GameObject& panel = *switcher()._blocksController;
  ASSERT_TRUE(panel.activeSelf());
  const Rect r = RectTransform::Of(panel).GetScreenRect();
  const Rect area = RectTransform::Of(panel.transform().parent()->gameObject()).GetScreenRect();
  const glm::vec2 below(r.x + r.width * 0.5f, r.y - 12.f);
  ASSERT_GT(below.y, area.y) << "still inside the panels' area";
  ASSERT_LT(r.height, area.height * 0.5f);
  ASSERT_FALSE(world->GetSystem<EventSystem>()->Raycast(below)) << "nothing lies there";
  Tap(below);
  EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
