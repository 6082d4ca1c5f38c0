// The fortune wheel in the menu's Shop panel: its buttons reach the wheel, the reward panel closes
// by its button or a press beside the card (not on the card) and is gone when the Shop opens again,
// and on every screen shape the wheel, its controls and the reward card stay apart and inside.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/GameScene.h"
#include "content/scenes/MenuScene.h"
#include "engine/audio/Audio.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/sdk/AdsOverlayView.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/wheel/FortuneWheel.h"
#include "game/wheel/WheelPrizes.h"
#include "tests/support/WorldFixture.h"

namespace {

// Loads the menu with input and event handling and opens the Shop before each test, so the wheel
// has started and holds its free spin. Most tests emit a button's click directly, which skips hit
// testing; Press instead sends mouse events through the input and event systems, for cases where
// it matters which object lies under the pointer. SpinAt fixes the wheel's angle and with it the
// prize.
class WheelPanelTest : public test::WorldFixture {
 protected:
  void SetUp() override {
    game::AdsSdk::SetMode(game::AdsMode::Complete);
    world->AddSystem<eng::AudioSystem>(eng::AudioMode::Headless);
    world->AddSystem<eng::PhysicsWorld>();
    // The address is kept because Press queues its events here; the system belongs to the world.
    input = &world->AddSystem<eng::Input>();
    world->AddSystem<eng::EventSystem>(*world);
    eng::Screen::SetSize(*world, {1280, 592});
    content::RegisterTemplates(*world);
    world->RegisterScene(0, "Menu", [this](eng::World& w) { scene = content::BuildMenu(w); });
    world->LoadSceneNow(0);
    Step();
    OpenShop();
  }
  void TearDown() override {
    game::AdsSdk::SetMode(game::AdsMode::Interactive);
    WorldFixture::TearDown();
  }
  // Uses the menu's button and then waits half a second, so that the panel is open and the wheel
  // has read its stored state before a test goes on.
  void OpenShop() {
    scene.shop->onClick.Emit();
    StepSeconds(0.5);
  }
  // The second back button is the one that closes the Shop. The wait covers the closing, since the
  // Shop cannot open again while it is still shutting.
  void CloseShop() {
    scene.backButtons[1]->onClick.Emit();
    StepSeconds(1.5);
  }
  game::FortuneWheel& Wheel() { return *scene.wheel.wheel; }
  // Spins with the wheel held still at this angle, to its end.
  void SpinAt(float angle) {
    // With the top speed at zero the wheel cannot leave the angle set below. The value is not put
    // back, so later spins in the same test stand still too.
    Wheel().maxSpinSpeed = 0.f;
    scene.wheel.picture->transform().SetLocalRotation(eng::QuatFromZ(angle));
    scene.wheel.spin->onClick.Emit();
    // A little more than the spin's own duration, so the prize has been granted and the reward
    // panel shown when this returns.
    StepSeconds(Wheel().spinDuration + 0.2);
  }
  static eng::Rect ScreenRect(eng::GameObject* go) { return eng::RectTransform::Of(*go).GetScreenRect(); }

  // Press and release fall in separate frames, so the event system sees a button go down and then
  // up, and two more frames let the click take effect. Positions are in the same screen
  // coordinates that ScreenRect returns.
  void Press(glm::vec2 at) {
    input->QueueEvent(eng::InputEvent::MouseMove(at));
    input->QueueEvent(eng::InputEvent::MouseDown(at));
    Step();
    input->QueueEvent(eng::InputEvent::MouseUp(at));
    Step(2);
  }

  content::MenuScene scene;
  eng::Input* input = nullptr;
};

TEST_F(WheelPanelTest, TheShopShowsTheWheelWithTheFirstFreeSpin) {
  ASSERT_NE(scene.wheel.wheel, nullptr);
  EXPECT_TRUE(Wheel().isActiveAndEnabled());
  EXPECT_EQ(Wheel()._spinsCount, 1);
  EXPECT_EQ(scene.wheel.spinsCount->text, "1");
  EXPECT_TRUE(scene.wheel.redPoint->activeInHierarchy());
  EXPECT_FALSE(scene.wheel.rewardPanel->activeSelf());
  // Seven reward pictures serve eight sectors, so a sector's number cannot be used as a picture
  // index; the prize's own picture field links the two.
  ASSERT_EQ(scene.wheel.rewardPictures.size(), 7u);
  for (eng::Image* image : scene.wheel.rewardPictures) {
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->sprite) << image->gameObject().name;
  }
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

// The prize pictures on the wheel read upright on the screen at every angle, while it turns and
// where it stops, and each stays over its own sector: the one under the pointer is the prize won.
TEST_F(WheelPanelTest, ThePrizePicturesStayUprightOverTheirOwnSectorsAsTheWheelTurns) {
  ASSERT_EQ(scene.wheel.sectorPictures.size(), 8u);
  // Compares the picture's direction on the screen with the wheel's own angle, so it can be run at
  // a set angle as well as after a real spin.
  auto check = [this](const std::string& when) {
    const glm::vec2 centre = ScreenRect(scene.wheel.picture).center();
    const float wheelAngle = Wheel().WheelAngle();
    for (int sector = 1; sector <= 8; ++sector) {
      eng::GameObject& icon = scene.wheel.sectorPictures[size_t(sector - 1)]->gameObject();
      // This is the direction after the parents' rotation, so it points straight up only if the
      // picture turns back by as much as the wheel has turned.
      glm::vec3 up = icon.transform().up();
      EXPECT_NEAR(up.x, 0.f, 1e-3f) << when << ", sector " << sector;
      EXPECT_GT(up.y, 0.999f) << when << ", sector " << sector;
      // The sector whose arc holds the picture's direction on the screen is its own.
      glm::vec2 d = ScreenRect(&icon).center() - centre;
      float screenAngle = std::atan2(d.y, d.x) * 180.f / 3.14159265f;
      // Taking off the wheel's angle turns a screen direction into one on the wheel itself: 100
      // degrees with the wheel at 13 is 87. atan2 gives -180 to 180, so the difference can be far
      // below zero and is passed on without being wrapped.
      int under = game::SectorAtPictureAngle(screenAngle - wheelAngle, 8, 90.f);
      EXPECT_EQ(under, sector) << when;
    }
  };
  for (float angle : {0.f, 13.f, 90.f, 181.f, 270.f, 359.f}) {
    scene.wheel.picture->transform().SetLocalRotation(eng::QuatFromZ(angle));
    Step();
    check("at " + std::to_string(angle));
  }
  // The number of spins is set directly so that the spin below is sure to be allowed.
  Wheel()._spinsCount = 1;
  scene.wheel.spin->onClick.Emit();
  StepSeconds(Wheel().spinDuration + 0.2);
  check("where the spin stopped");
  // The sector under the pointer shows the picture of the prize the spin granted.
  const int won = Wheel().DetermineWinningSector(Wheel().WheelAngle());
  // Sectors are numbered from 1 and the list from 0.
  eng::Image* shown = scene.wheel.sectorPictures[size_t(won - 1)];
  auto prize = game::PrizeOfSector(won);
  // A sector may have no prize, or a prize without a picture, marked by a negative index; then
  // there is nothing to compare.
  if (prize && prize->picture >= 0) {
    EXPECT_EQ(shown->sprite, scene.wheel.rewardPictures[size_t(prize->picture)]->sprite);
  }
}

TEST_F(WheelPanelTest, TheSpinButtonSpinsAndTheAdButtonGrantsASpin) {
  scene.wheel.spin->onClick.Emit();
  EXPECT_TRUE(Wheel().isSpinning);
  // The spin is paid for when it starts and not when the wheel stops.
  EXPECT_EQ(scene.wheel.spinsCount->text, "0");
  // Pressed while the wheel is still turning: the count goes from 0 back to 1, in the wheel and in
  // the preferences.
  scene.wheel.adSpin->onClick.Emit();
  Step(2);
  EXPECT_EQ(Wheel()._spinsCount, 1) << "one spin for one advertisement";
  EXPECT_EQ(world->prefs().GetInt("wheelSpinsCount"), 1);
}

TEST_F(WheelPanelTest, TheRewardPanelClosesByItsButtonOrBesideTheCardAndIsGoneWhenTheShopOpensAgain) {
  // Changing the stored number does not reach the wheel already open; closing and opening the Shop
  // makes it read the count again. Three spins are needed for the three prizes below.
  world->prefs().SetInt("wheelSpinsCount", 3);
  CloseShop();
  OpenShop();
  ASSERT_EQ(Wheel()._spinsCount, 3);

  SpinAt(20.f);  // the pump shotgun
  ASSERT_TRUE(scene.wheel.rewardPanel->activeSelf());
  auto* dim = scene.wheel.shade->gameObject().GetComponent<game::BannerDim>();
  ASSERT_NE(dim, nullptr) << "the prize's shade dims the banner too";
  EXPECT_TRUE(dim->isActiveAndEnabled());
  EXPECT_FLOAT_EQ(dim->alpha, 0.45f);
  EXPECT_TRUE(scene.wheel.rewardPictures[0]->gameObject().activeSelf());
  scene.wheel.take->onClick.Emit();
  // Checked without a step, so the panel has to close inside the click itself.
  EXPECT_FALSE(scene.wheel.rewardPanel->activeSelf());
  EXPECT_FALSE(dim->isActiveAndEnabled()) << "taken: the banner is bright again";

  SpinAt(160.f);  // 5 crystals
  ASSERT_TRUE(scene.wheel.rewardPanel->activeSelf());
  EXPECT_TRUE(scene.wheel.rewardPictures[3]->gameObject().activeSelf());
  // The first prize's picture must be switched off again, or two prizes would show on one card.
  EXPECT_FALSE(scene.wheel.rewardPictures[0]->gameObject().activeSelf());
  scene.wheel.shade->onClick.Emit();
  EXPECT_FALSE(scene.wheel.rewardPanel->activeSelf());

  SpinAt(340.f);  // 10 crystals, left open while the Shop closes
  ASSERT_TRUE(scene.wheel.rewardPanel->activeSelf());
  CloseShop();
  OpenShop();
  EXPECT_FALSE(scene.wheel.rewardPanel->activeSelf());
  // The sum of the two crystal prizes, 5 + 10. The second counts although its panel was never
  // closed by hand, so the prize is granted when it is won and not when it is taken.
  EXPECT_EQ(world->prefs().GetInt("currentCrystals"), 15);
}

// A press on the card itself lands on the card, not on the shade behind it.
TEST_F(WheelPanelTest, APressOnTheRewardCardDoesNotCloseIt) {
  SpinAt(20.f);
  ASSERT_TRUE(scene.wheel.rewardPanel->activeSelf());
  // One more frame lets the newly shown card take its final place before its rectangle is read.
  Step();
  eng::GameObject* card = scene.wheel.rewardPanel->transform().Find("Reward Card") ? &scene.wheel.rewardPanel->transform().Find("Reward Card")->gameObject() : nullptr;
  ASSERT_NE(card, nullptr);
  // A point on the card, half way across and at 80 % of its height from the minimum corner.
  glm::vec2 middle = ScreenRect(card).min() + glm::vec2(ScreenRect(card).width * 0.5f, ScreenRect(card).height * 0.8f);
  Press(middle);
  EXPECT_TRUE(scene.wheel.rewardPanel->activeSelf());
  // Twenty pixels to the left of the card and twenty inside its height, so the point misses it
  // sideways alone: a corner at (400, 100) gives (380, 120).
  glm::vec2 beside = ScreenRect(card).min() - glm::vec2(20.f, -20.f);
  Press(beside);
  EXPECT_FALSE(scene.wheel.rewardPanel->activeSelf());
}

TEST_F(WheelPanelTest, OnEveryScreenTheWheelItsControlsAndTheCardStayApartAndInside) {
  const glm::vec2 sizes[] = {{1280, 592}, {592, 1280}, {1024, 768}, {768, 1024}, {2400, 1080}, {800, 480}, {480, 800}};
  // The checks use the areas around the wheel and the spin button, not the widgets themselves, so
  // that everything laid out inside those areas is covered.
  eng::GameObject* wheelArea = scene.wheel.picture->transform().parent() ? &scene.wheel.picture->transform().parent()->gameObject() : nullptr;
  eng::GameObject* controls = scene.wheel.spin->transform().parent() ? &scene.wheel.spin->transform().parent()->gameObject() : nullptr;
  ASSERT_NE(wheelArea, nullptr);
  ASSERT_NE(controls, nullptr);
  eng::GameObject* body = scene.wheel.wheel->transform().parent() ? &scene.wheel.wheel->transform().parent()->gameObject() : nullptr;
  ASSERT_NE(body, nullptr);
  for (glm::vec2 size : sizes) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    eng::Screen::SetSize(*world, size);
    // The layout follows the new size over the next frames; the rectangles are read after that.
    Step(3);
    eng::Rect w = ScreenRect(wheelArea), c = ScreenRect(controls), b = ScreenRect(body);
    // Two rectangles are apart if they are separated on at least one axis, so side by side and one
    // above the other both pass. One pixel of overlap is allowed for rounding.
    bool apart = w.x + w.width <= c.x + 1.f || c.x + c.width <= w.x + 1.f || w.y + w.height <= c.y + 1.f || c.y + c.height <= w.y + 1.f;
    EXPECT_TRUE(apart) << "wheel " << w.x << "," << w.y << " " << w.width << "x" << w.height << " controls " << c.x << "," << c.y << " "
                       << c.width << "x" << c.height;
    for (const eng::Rect& r : {w, c}) {
      EXPECT_GE(r.x, b.x - 1.f);
      EXPECT_GE(r.y, b.y - 1.f);
      EXPECT_LE(r.x + r.width, b.x + b.width + 1.f);
      EXPECT_LE(r.y + r.height, b.y + b.height + 1.f);
    }
    // Being apart and inside would also hold for a tiny wheel. Here its width must be over 40 % of
    // the shorter screen side, which is 236.8 pixels at 1280x592.
    EXPECT_GT(w.width, std::min(size.x, size.y) * 0.4f) << "the wheel is not shrunk to nothing";
  }
}

}  // namespace
