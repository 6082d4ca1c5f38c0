// The ragdoll panel in the game scene as a player meets it: drop a ragdoll, press it, stretch it
// with the slider, press empty space; and a placed ragdoll dragged again by a hand stays whole.
// Landscape and portrait screens alike.
#include <algorithm>
#include <vector>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/camera/CameraController.h"
#include "game/catalogue/BlocksNames.h"
#include "game/effects/AudioManager.h"
#include "game/items/DragInput.h"
#include "game/panels/OpenController.h"
#include "game/ragdoll/PlayerConnection.h"
#include "game/ragdoll/PlayerController.h"
#include "game/ragdoll/PlayerInput.h"
#include "game/shop/CreateItem.h"
#include "game/shop/MobTag.h"
#include "tests/game/ItemSceneFixture.h"
#include "tests/support/HingeGaps.h"

using namespace eng;

namespace {

using test::WidestHingeGap;

struct Screen {
  const char* name;
  int width, height;
};

class RagdollPanelScene : public test::SceneFixture<::testing::TestWithParam<Screen>> {
 protected:
  void SetUp() override { Open(0, {GetParam().width, GetParam().height}); }

  // Drags the first ragdoll of the catalogue into the air and lets it fall and settle.
  GameObject* DropRagdoll(glm::vec2 airWorld) {
    game::CreateItem* card = Card(game::BlocksNames::Scientist);
    if (!card) return nullptr;
    glm::vec2 onCard = Centre(card->gameObject());
    glm::vec2 air = ScreenOf(airWorld);
    Queue(InputEvent::MouseDown(onCard));
    Step();
    for (int i = 1; i <= 8; ++i) {
      Queue(InputEvent::MouseMove(glm::mix(onCard, air, float(i) / 8.f)));
      Step();
    }
    Queue(InputEvent::MouseUp(air));
    Step(240);
    return card->spawnedObject.Get();
  }

  // A screen point with neither a widget nor a collider under it.
  std::optional<glm::vec2> EmptySpot() {
    auto* events = world->GetSystem<EventSystem>();
    const Screen& s = GetParam();
    for (float y = s.height * 0.8f; y > s.height * 0.3f; y -= 17.f)
      for (float x = s.width * 0.5f; x < s.width * 0.95f; x += 23.f)
        if (!events->Raycast({x, y})) return glm::vec2(x, y);
    return std::nullopt;
  }

  GameObject& ragdollPanel() { return *switcher()._playerController.Get(); }
};

// The velocity of the ragdoll's centre of mass.
glm::vec2 MeanVelocity(GameObject& ragdoll) {
  glm::vec2 momentum(0.f);
  float mass = 0;
  for (Rigidbody2D* rb : ragdoll.GetComponentsInChildren<Rigidbody2D>()) {
    momentum += rb->mass() * rb->velocity();
    mass += rb->mass();
  }
  return mass > 0 ? momentum / mass : glm::vec2(0.f);
}

}  // namespace

TEST_P(RagdollPanelScene, PressOpensThePanelTheSliderStretchesAndEmptySpaceClosesIt) {
  ASSERT_FALSE(ragdollPanel().activeSelf()) << "no panel shows at the start";
  GameObject* doll = DropRagdoll({0.f, 3.f});
  ASSERT_NE(doll, nullptr);
  auto* connection = doll->GetComponent<game::PlayerConnection>();
  ASSERT_NE(connection, nullptr);

  // A press on the belly selects the ragdoll without moving it.
  GameObject* belly = doll->transform().Find("Belly") ? &doll->transform().Find("Belly")->gameObject() : nullptr;
  ASSERT_NE(belly, nullptr);
  glm::vec2 before(belly->transform().position());
  Tap(ScreenOf(before));
  EXPECT_TRUE(ragdollPanel().activeInHierarchy());
  auto* panel = world->FindObjectOfType<game::PlayerController>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->_currentPlayer.Get(), connection);
  EXPECT_LT(glm::length(glm::vec2(belly->transform().position()) - before), 0.05f) << "a press alone does not move it";

  // The whole panel lies on the screen, clear of the catalogue along the bottom.
  const Screen& s = GetParam();
  Rect shown = RectTransform::Of(ragdollPanel()).GetScreenRect();
  EXPECT_GE(shown.x, 0.f);
  EXPECT_GE(shown.y, 0.f);
  EXPECT_LE(shown.x + shown.width, float(s.width));
  EXPECT_LE(shown.y + shown.height, float(s.height));
  for (game::CreateItem* b : world->FindObjectsOfType<game::CreateItem>())
    EXPECT_GE(shown.y, RectTransform::Of(b->gameObject()).GetScreenRect().y + RectTransform::Of(b->gameObject()).GetScreenRect().height);
  EXPECT_TRUE(app->renderer().SaveScreenshot(std::string("RagdollPanel_") + s.name + ".png"));

  // Dragging the x slider's knob to three quarters of the groove stretches the ragdoll along x.
  Slider* x = panel->_scaleXslider.Get();
  ASSERT_NE(x, nullptr);
  Rect groove = RectTransform::Of(x->gameObject()).GetScreenRect();
  glm::vec2 from{groove.x + groove.width * 0.3f, groove.y + groove.height * 0.5f};
  glm::vec2 to{groove.x + groove.width * 0.8f, from.y};
  Queue(InputEvent::MouseMove(from));
  Queue(InputEvent::MouseDown(from));
  Step();
  for (int i = 1; i <= 5; ++i) {
    Queue(InputEvent::MouseMove(glm::mix(from, to, float(i) / 5.f)));
    Step();
  }
  Queue(InputEvent::MouseUp(to));
  Step();
  EXPECT_TRUE(ragdollPanel().activeInHierarchy()) << "pressing a widget keeps the panel";
  const float factor = x->value() + game::PlayerController::kSliderXOffset;
  EXPECT_GT(factor, 1.4f);
  EXPECT_NEAR(connection->ScaleX(), factor, 1e-5f);
  EXPECT_NEAR(doll->transform().localScale().x, factor, 1e-5f);
  EXPECT_NEAR(belly->transform().localScale().x, factor, 1e-5f);
  EXPECT_FLOAT_EQ(connection->ScaleY(), 1.f);
  Step(30);
  EXPECT_LT(WidestHingeGap(*doll), 0.02f) << "the stretched ragdoll holds together";
  // What the player sees: the knob drawn where the value now is, the fill up to it.
  ASSERT_TRUE(x->handleRect);
  Rect knob = x->handleRect->GetScreenRect();
  glm::vec2 knobAt{knob.x + knob.width * 0.5f, knob.y + knob.height * 0.5f};
  EXPECT_GT(knobAt.x, from.x + groove.width * 0.3f) << "the knob moved right";
  auto luma = [&](glm::vec2 p) {
    Color32 c = app->renderer().ReadPixel(int(p.x), int(p.y));
    return (c.r + c.g + c.b) / 3;
  };
  EXPECT_GT(luma(knobAt + glm::vec2(knob.width * 0.3f, 0.f)), 200) << "the knob's white rim is drawn at its new place";
  // Three fifths along the groove: dark before the drag (the knob stood at a third), filled now.
  Color32 filled = app->renderer().ReadPixel(int(groove.x + groove.width * 0.6f), int(from.y));
  EXPECT_GT(filled.b, filled.r + 60) << "the fill reaches past where the knob was";

  // A press on empty sky closes the panel; the selection stays.
  auto empty = EmptySpot();
  ASSERT_TRUE(empty.has_value());
  Tap(*empty);
  EXPECT_FALSE(ragdollPanel().activeSelf());
  EXPECT_EQ(panel->_currentPlayer.Get(), connection);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().text);
}

TEST_P(RagdollPanelScene, APlacedRagdollDraggedFastByAHandStaysWholeAndIsLetGoWithTheFingersSpeed) {
  GameObject* doll = DropRagdoll({0.f, 3.f});
  ASSERT_NE(doll, nullptr);
  Ref<GameObject> hand(&doll->transform().Find("ArmFrontLow")->gameObject());
  Rigidbody2D* handBody = hand->GetComponent<Rigidbody2D>();
  glm::vec2 grip = ScreenOf(handBody->position());
  ASSERT_EQ(world->GetSystem<EventSystem>()->Raycast(grip).object.Get(), hand.Get()) << "the hand is what lies under the finger";

  Queue(InputEvent::MouseMove(grip));
  Queue(InputEvent::MouseDown(grip));
  Step();
  // Picked up, then whipped about the sky, high enough that its feet stay clear of the ground
  // (a hurt ragdoll may lose the hand it is held by; this is about holding it together).
  glm::vec2 pointer = ScreenOf({0.f, 4.f});
  for (int i = 1; i <= 10; ++i) {
    Queue(InputEvent::MouseMove(glm::mix(grip, pointer, float(i) / 10.f)));
    Step();
  }
  const glm::vec2 stops[] = {ScreenOf({3.f, 6.f}), ScreenOf({-3.f, 3.5f}), ScreenOf({2.f, 4.f}), ScreenOf({-4.f, 6.5f})};
  float widest = 0, farthestFromFinger = 0;
  int widestAt = -1;
  for (int i = 0; i < 160; ++i) {
    pointer = stops[(i / 3) % 4] + glm::vec2(float(i % 3) * 9.f, 0.f);
    Queue(InputEvent::MouseMove(pointer));
    Step();
    ASSERT_TRUE(hand) << "the hand came off at frame " << i;
    float gap = WidestHingeGap(*doll);
    if (gap > widest) widest = gap, widestAt = i;
    farthestFromFinger = std::max(farthestFromFinger, glm::length(handBody->position() - WorldOf(pointer)));
  }
  EXPECT_LT(widest, 0.02f) << "a hinge came apart at frame " << widestAt;
  EXPECT_LT(farthestFromFinger, 1e-3f) << "the hand stays under the finger";
  EXPECT_EQ(doll->GetComponentsInChildren<HingeJoint2D>().size(), 10u);

  // Held still for two seconds it gathers no fall: only its swing is left.
  pointer = ScreenOf({0.f, 5.f});
  Queue(InputEvent::MouseMove(pointer));
  Step(120);
  ASSERT_TRUE(hand);
  EXPECT_LT(WidestHingeGap(*doll), 0.02f);
  EXPECT_LT(glm::length(MeanVelocity(*doll)), 2.5f) << "a ragdoll held still for 2 s has gathered no fall";

  // A flick to the right, let go: the ragdoll flies on that way.
  glm::vec2 start = handBody->position();
  for (int i = 1; i <= 12; ++i) {
    Queue(InputEvent::MouseMove(ScreenOf(start + glm::vec2(0.25f * float(i), 0.f))));
    Step();
  }
  Queue(InputEvent::MouseUp(ScreenOf(start + glm::vec2(3.f, 0.f))));
  Step();
  ASSERT_TRUE(hand);
  // The finger moved 0.25 units a frame: 15 units a second at 60 frames a second.
  EXPECT_GT(MeanVelocity(*doll).x, 4.f);
  EXPECT_GT(handBody->velocity().x, 5.f);
  EXPECT_EQ(doll->GetComponent<game::PlayerConnection>()->IsFreeze(), false);
  for (Rigidbody2D* rb : doll->GetComponentsInChildren<Rigidbody2D>())
    EXPECT_EQ(rb->gameObject().GetComponent<TargetJoint2D>(), nullptr) << "the grip is gone with the release";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().text);
}

TEST_P(RagdollPanelScene, AFlickFasterThanAnyFingerThrowsNoFasterThanTheThrowLimit) {
  GameObject* doll = DropRagdoll({0.f, 3.f});
  ASSERT_NE(doll, nullptr);
  Rigidbody2D* belly = doll->transform().Find("Belly")->gameObject().GetComponent<Rigidbody2D>();
  glm::vec2 grip = ScreenOf(belly->position());
  Queue(InputEvent::MouseMove(grip));
  Queue(InputEvent::MouseDown(grip));
  Step();
  // Two units a frame: 120 units a second, as a mouse jumping across the window gives.
  glm::vec2 start = belly->position();
  for (int i = 1; i <= 4; ++i) {
    Queue(InputEvent::MouseMove(ScreenOf(start + glm::vec2(2.f * float(i), 1.f))));
    Step();
  }
  Queue(InputEvent::MouseUp(ScreenOf(start + glm::vec2(8.f, 1.f))));
  Step();
  EXPECT_GT(MeanVelocity(*doll).x, 0.5f * game::DragInput::kMaxThrowSpeed) << "still a hard throw";
  for (Rigidbody2D* rb : doll->GetComponentsInChildren<Rigidbody2D>())
    // Give or take what the joints hand on in the step after the release (it was 55 without the limit).
    EXPECT_LE(glm::length(rb->velocity()), 1.2f * game::DragInput::kMaxThrowSpeed) << rb->gameObject().name;
}

TEST_P(RagdollPanelScene, ARagdollDraggedThroughTheGroundAndAnotherRagdollKeepsEveryHingeItStillHas) {
  GameObject* lying = DropRagdoll({-1.f, 2.f});
  GameObject* doll = DropRagdoll({1.5f, 2.f});
  ASSERT_NE(lying, nullptr);
  ASSERT_NE(doll, nullptr);
  Ref<GameObject> held(doll);  // by its belly; hard knocks may tear parts off, what is left must hold
  Rigidbody2D* belly = doll->transform().Find("Belly")->gameObject().GetComponent<Rigidbody2D>();
  glm::vec2 grip = ScreenOf(belly->position());
  ASSERT_EQ(world->GetSystem<EventSystem>()->Raycast(grip).object.Get(), &belly->gameObject());
  Queue(InputEvent::MouseMove(grip));
  Queue(InputEvent::MouseDown(grip));
  Step();
  glm::vec2 other(lying->transform().position());
  const glm::vec2 stops[] = {ScreenOf(other), ScreenOf({other.x + 3.f, 4.f}), ScreenOf({other.x - 2.f, -0.8f}),
                             ScreenOf(other + glm::vec2(0.3f, 0.2f)), ScreenOf({other.x + 1.f, 0.3f})};
  // Only what still hangs on the belly the finger holds: a part torn off flies free (this hard,
  // across the map into its end wall) and is no longer the finger's to keep together.
  Ref<Rigidbody2D> heldPart(belly);
  auto widestOnHeldPart = [&]() {
    std::vector<const Rigidbody2D*> joined{heldPart.Get()};
    std::vector<HingeJoint2D*> hinges = held->GetComponentsInChildren<HingeJoint2D>();
    for (bool grew = true; grew;) {
      grew = false;
      for (HingeJoint2D* h : hinges) {
        const Rigidbody2D *a = h->attachedRigidbody(), *b = h->connectedBody();
        if (!a || !b) continue;
        bool hasA = std::find(joined.begin(), joined.end(), a) != joined.end();
        bool hasB = std::find(joined.begin(), joined.end(), b) != joined.end();
        if (hasA != hasB) {
          joined.push_back(hasA ? b : a);
          grew = true;
        }
      }
    }
    float gap = 0;
    for (HingeJoint2D* h : hinges)
      if (std::find(joined.begin(), joined.end(), h->attachedRigidbody()) != joined.end() && h->connectedBody())
        gap = std::max(gap, glm::length(h->attachedRigidbody()->GetRelativePoint(h->anchor()) -
                                        h->connectedBody()->GetRelativePoint(h->connectedAnchor())));
    return gap;
  };
  float widest = 0;
  int widestAt = -1, frames = 0;
  for (int i = 0; i < 150; ++i) {
    Queue(InputEvent::MouseMove(stops[i % 5]));
    Step();
    // Knocked about this hard it may die of its wounds (its body gone with all the rest).
    if (!held || !heldPart) break;
    ++frames;
    float gap = widestOnHeldPart();
    if (gap > widest) widest = gap, widestAt = i;
  }
  EXPECT_GT(frames, 60);
  EXPECT_LT(widest, 0.02f) << "a hinge came apart at frame " << widestAt;
  Queue(InputEvent::MouseUp(stops[0]));
  Step(60);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().text);
}

TEST_P(RagdollPanelScene, EveryControlPanelShowsWholeClearOfTheCatalogueAndTheCorners) {
  Step(60);  // the banner shows and the corners make room for it
  const Screen& s = GetParam();
  game::OpenController& sw = switcher();
  struct Case {
    const char* name;
    void (game::OpenController::*open)();
    eng::Ref<GameObject> game::OpenController::*panel;
  };
  const Case cases[] = {{"ragdoll", &game::OpenController::OpenPlayerCont, &game::OpenController::_playerController},
                        {"gun", &game::OpenController::OpenGunsController, &game::OpenController::_gunsController},
                        {"edged weapon", &game::OpenController::OpenEdgeGunContr, &game::OpenController::_edgedWeaponsController},
                        {"grenade", &game::OpenController::OpenGrenadeCont, &game::OpenController::_grenadeController},
                        {"block", &game::OpenController::OpenBlockCont, &game::OpenController::_blocksController},
                        {"car", &game::OpenController::OpenCarCont, &game::OpenController::_carController}};
  auto overlap = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  Rect cards{0, 0, 0, 0};
  for (game::CreateItem* b : world->FindObjectsOfType<game::CreateItem>()) {
    Rect r = RectTransform::Of(b->gameObject()).GetScreenRect();
    cards.height = std::max(cards.height, r.y + r.height);
  }
  // The top left corner: the menu button.
  GameObject* menuButton = world->Find("Menu Button");
  ASSERT_NE(menuButton, nullptr);
  Rect corner = RectTransform::Of(*menuButton).GetScreenRect();
  Rect crystals = RectTransform::Of(*world->Find("Crystals")).GetScreenRect();
  for (const Case& c : cases) {
    (sw.*c.open)();
    GameObject* panel = (sw.*c.panel).Get();
    ASSERT_NE(panel, nullptr) << c.name;
    EXPECT_TRUE(panel->activeInHierarchy()) << c.name;
    Rect r = RectTransform::Of(*panel).GetScreenRect();
    EXPECT_GE(r.x, 0.f) << c.name;
    EXPECT_LE(r.x + r.width, float(s.width)) << c.name;
    EXPECT_GE(r.y, cards.height) << c.name << " stays above the catalogue cards";
    EXPECT_LE(r.y + r.height, float(s.height)) << c.name;
    EXPECT_FALSE(overlap(r, corner)) << c.name;
    EXPECT_FALSE(overlap(r, crystals)) << c.name;
    // Every widget on it lies inside it.
    for (Selectable* w : panel->GetComponentsInChildren<Selectable>()) {
      Rect wr = RectTransform::Of(w->gameObject()).GetScreenRect();
      EXPECT_TRUE(wr.x >= r.x && wr.y >= r.y && wr.x + wr.width <= r.x + r.width && wr.y + wr.height <= r.y + r.height)
          << c.name << ": " << w->gameObject().name;
    }
    if (std::string(c.name) == "gun") {
      Step();  // drawn
      EXPECT_TRUE(app->renderer().SaveScreenshot(std::string("ItemPanel_") + s.name + ".png"));
    }
  }
  sw.CloseAll();
}

INSTANTIATE_TEST_SUITE_P(Screens, RagdollPanelScene,
                         ::testing::Values(Screen{"landscape", 1280, 592}, Screen{"portrait", 592, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });
