// Every localised label of the menus and the game scene's panels fits its control, measured with
// the real font (DejaVu through SDL_ttf, drawn by the headless renderer): in each of the five
// languages, on a wide and an upright screen, the text drawn stays inside its own label's rect and
// inside the button it is on.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/GameScene.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/WheelPanel.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/locolize/GameLanguage.h"
#include "game/locolize/Languages.h"
#include "game/locolize/TextLocolize.h"
#include "game/menu/SelectionPanelInteraction.h"
#include "game/offers/PopupOfferSystem.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {

std::string PathOf(const GameObject& go) {
  std::string path = go.name;
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

// Where the drawn text block lies on the screen, placed in its label's rect as the label places it.
Rect TextBox(const Text& t) {
  const RectTransform& rt = RectTransform::Of(const_cast<GameObject&>(t.gameObject()));
  Rect r = rt.GetScreenRect();
  const float scale = rt.rect().width > 0.f ? r.width / rt.rect().width : 1.f;
  glm::vec2 size = t.renderedSize() * scale;
  int a = int(t.alignment), col = a % 3, row = a / 3;
  float x = col == 0 ? r.x : col == 1 ? r.center().x - size.x * 0.5f : r.x + r.width - size.x;
  float y = row == 0 ? r.y + r.height - size.y : row == 1 ? r.center().y - size.y * 0.5f : r.y;
  return Rect(x, y, size.x, size.y);
}

bool Inside(const Rect& inner, const Rect& outer, float slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

class LabelFitTest : public test::WorldFixture {
 protected:
  void Start(glm::ivec2 screen) {
    game::AdsSdk::SetMode(game::AdsMode::Complete);
    world->AddSystem<AudioSystem>(AudioMode::Headless);
    world->AddSystem<PhysicsWorld>();
    Screen::SetSize(*world, screen);
    renderer = Renderer::CreateHeadless(screen.x, screen.y);
    ASSERT_NE(renderer, nullptr);
    content::RegisterTemplates(*world);
    world->RegisterScene(0, "Menu", [this](World& w) { menu = content::BuildMenu(w); });
    world->RegisterScene(1, "Game", content::BuildGameScene);
    world->LoadSceneNow(0);
    Step();
  }
  void TearDown() override {
    game::AdsSdk::SetMode(game::AdsMode::Interactive);
    WorldFixture::TearDown();
  }
  void Walk(Transform& t, std::vector<Text*>& out) {
    if (!t.gameObject().activeSelf()) return;
    if (auto* text = t.gameObject().GetComponent<Text>(); text && t.gameObject().GetComponent<game::TextLocolize>()) out.push_back(text);
    for (Transform* c : t.children()) Walk(*c, out);
  }
  // Draws the screen as it stands and checks every localised label on it; returns how many it checked.
  int CheckLabels(const std::string& view) {
    Step();
    renderer->Render(*world);
    std::vector<Text*> labels;
    for (GameObject* root : world->RootObjects()) Walk(root->transform(), labels);
    int checked = 0;
    for (Text* t : labels) {
      if (t->text.empty() || t->renderedSize().x <= 0.f) continue;
      ++checked;
      const Rect box = TextBox(*t);
      const Rect own = RectTransform::Of(t->gameObject()).GetScreenRect();
      std::ostringstream where;
      where << view << ", " << lang << ", " << screen.x << "x" << screen.y << ": \"" << t->text << "\" (" << PathOf(t->gameObject())
            << ") drawn " << box.width << " x " << box.height << " in " << own.width << " x " << own.height;
      EXPECT_TRUE(Inside(box, own, 1.5f)) << where.str();
      // The control the label is on: the nearest selectable at or above it, within two levels.
      const Transform* up = &t->transform();
      for (int level = 0; level < 3 && up; ++level, up = up->parent()) {
        if (!up->gameObject().GetComponent<Selectable>()) continue;
        const Rect control = RectTransform::Of(const_cast<GameObject&>(up->gameObject())).GetScreenRect();
        EXPECT_TRUE(Inside(box, control, 0.5f)) << where.str() << ", over its control " << up->gameObject().name << " "
                                                << control.width << " x " << control.height;
        break;
      }
    }
    return checked;
  }
  void Press(Button* b) {
    b->onClick.Emit();
    StepRealSeconds(0.5);
  }
  void Back(Animator* panel) {
    panel->transform().Find("Back")->gameObject().GetComponent<Button>()->onClick.Emit();
    StepRealSeconds(0.3);
  }

  void CheckEverything() {
    for (std::string_view code : game::kLanguageCodes) {
      lang = std::string(code);
      world->LoadSceneNow(0);
      Step();
      game::GameLanguage::Instance->SwitchLang(lang);
      int checked = CheckLabels("main menu");
      Press(menu.play);
      checked += CheckLabels("Play");
      Back(menu.playPanel);
      Press(menu.shop);
      checked += CheckLabels("Shop");
      menu.wheel.rewardPanel->SetActive(true);
      for (Image* prize : menu.wheel.rewardPictures) {
        if (!prize) continue;
        for (Image* other : menu.wheel.rewardPictures)
          if (other) other->gameObject().SetActive(other == prize);
        checked += CheckLabels("Shop, reward " + prize->gameObject().name);
      }
      menu.wheel.rewardPanel->SetActive(false);
      Back(menu.shopPanel);
      Press(menu.settings);
      checked += CheckLabels("Settings");
      for (Button* language : menu.languageButtons) {
        language->onClick.Emit();
        checked += CheckLabels("Settings, " + language->gameObject().name + " chosen");
      }
      game::GameLanguage::Instance->SwitchLang(lang);
      Back(menu.settingsPanel);
      Press(menu.vote);
      checked += CheckLabels("Vote");
      Back(menu.votePanel);

      world->LoadSceneNow(1);
      Step(3);
      checked += CheckLabels("map");
      auto* back = world->FindObjectOfType<game::SelectionPanelInteraction>();
      ASSERT_NE(back, nullptr);
      back->BTNInteraction();
      checked += CheckLabels("leave question");
      back->BTNInteraction();
      if (auto* offers = world->FindObjectOfType<game::PopupOfferSystem>()) {
        offers->ShowOffer();
        checked += CheckLabels("offer");
        offers->HideOffer();
      }
      EXPECT_GT(checked, 60) << lang << ": the labels were found and drawn";
    }
  }

  std::unique_ptr<Renderer> renderer;
  content::MenuScene menu;
  std::string lang;
  glm::ivec2 screen{0};
};

}  // namespace

TEST_F(LabelFitTest, EveryLabelFitsItsControlInEveryLanguageOnAWideScreen) {
  screen = {1280, 592};
  Start(screen);
  CheckEverything();
}

TEST_F(LabelFitTest, EveryLabelFitsItsControlInEveryLanguageOnAnUprightScreen) {
  screen = {720, 1280};
  Start(screen);
  CheckEverything();
}
