// The ragdoll panel and the ragdoll's drag input on real ragdolls: what opening the panel shows,
// what each widget does, the bounds of the stretch, a selection that is gone, and pressing and
// dragging body parts.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ragdolls/RagdollTemplates.h"
#include "content/scenes/ControlPanels.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalogue/BlocksNames.h"
#include "game/panels/ItemPanel.h"
#include "game/panels/OpenController.h"
#include "game/ragdoll/PlayerConnection.h"
#include "game/ragdoll/PlayerController.h"
#include "game/ragdoll/PlayerInput.h"
#include "game/locolize/GameLanguage.h"
#include "tests/game/PanelFixture.h"
#include "tests/support/HingeGaps.h"

using namespace game;

namespace {

using test::WidestHingeGap;

// Spawns real Scientist ragdolls in a headless world and works them through the ragdoll panel and
// simulated pointer input. The constructor registers the templates, builds the panels and keeps
// the controller; Ragdoll() then instantiates a doll, and opening its settings menu makes it the
// controller's current player. From there a widget's change travels through the controller to that
// doll, and the tests read back its scale, facing, constraints and body positions. The log is
// shared by setup and checks, so tests that count entries or index them clear it first where
// earlier steps may have written to it.
class RagdollPanelTest : public test::PanelFixture {
 protected:
  // Templates have to be registered before Ragdoll() runs, since it loads the doll by template
  // path.
  RagdollPanelTest() {
    content::RegisterRagdollTemplates(*world);
    // The panels' captions speak the player's language.
    world->CreateObject("Language")->AddComponent<GameLanguage>();
    panels = content::BuildControlPanels(*world, *canvas);
    controller = panels.ragdoll;
  }

  // A ragdoll standing in the air at a world point, frozen so it stays put while the test looks.
  // Tests keep ragdolls right of x = 2: the panels show in the lower left corner, over what lies there.
  PlayerConnection* Ragdoll(glm::vec2 at, bool hold = true) {
    eng::GameObject* go = world->Instantiate(
        world->resources().LoadTemplate(content::RagdollTemplatePath(BlocksNamesName(BlocksNames::Scientist))), glm::vec3(at, 0));
    Step();  // the build is recorded
    auto* c = go->GetComponent<PlayerConnection>();
    // Freezing comes after the step, so the doll has spent one frame unfrozen. Pass hold = false
    // when a test sets the freeze state itself or needs parts that move freely.
    if (hold) c->SetIsFreeze(true);
    return c;
  }
  // Collects one flag per sprite in hierarchy order, so two results for the same doll compare
  // element by element and a mirror shows up as any difference.
  static std::vector<bool> Flips(PlayerConnection& c) {
    std::vector<bool> f;
    for (eng::SpriteRenderer* sr : c.gameObject().GetComponentsInChildren<eng::SpriteRenderer>()) f.push_back(sr->flipX);
    return f;
  }
  // Falls back to the top object when no child has the name, so the name must match the template's
  // child exactly: a name that is not found gives the root, not null.
  static eng::GameObject& Part(PlayerConnection& c, const char* name) {
    eng::Transform* t = c.transform().Find(name);
    return t ? t->gameObject() : c.gameObject();  // "Body" is the top object itself
  }
  bool PanelShown() const { return panels.ragdollPanel->activeSelf(); }

  content::ControlPanels panels;
  PlayerController* controller = nullptr;
};

}  // namespace

TEST_F(RagdollPanelTest, OpeningShowsTheRagdollsValuesWithoutActingOnIt) {
  struct Case {
    float scaleX, scaleY;
    bool mirrored, frozen;
  };
  // The four rows cover each pairing of mirrored and frozen, and the last two put the factors on
  // the stretch bounds 0.5 and 2. One doll runs through them in order, so each row starts from the
  // state the row before left.
  const Case cases[] = {{1.f, 1.f, false, false}, {1.6f, 0.7f, true, true}, {0.5f, 2.f, false, true}, {2.f, 0.5f, true, false}};
  PlayerConnection* doll = Ragdoll({4, 2}, false);
  for (const Case& c : cases) {
    doll->SetScaleX(c.scaleX);
    doll->SetScaleY(c.scaleY);
    // Turns the doll only when its facing differs from the row's: the first row makes no call, the
    // second turns it to -180, the third back to 0, the fourth to -180 again.
    if ((doll->RotationY() != 0.f) != c.mirrored) doll->SetRotationY(c.mirrored ? -180.f : 0.f);
    doll->SetIsFreeze(c.frozen);
    std::vector<bool> flips = Flips(*doll);
    glm::vec3 bellyScale = Part(*doll, "Belly").transform().localScale();
    // Turning the doll writes its angle to the log, so the setup's entries are dropped here; what
    // is found below can only come from opening the panel.
    log.Clear();

    doll->OpenPlayerSettingsMenu();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(controller->_currentPlayer.Get(), doll);
    // The sliders show the factor less a fixed offset, 0.5 for x and 0.9 for y. For the second
    // row, 1.6 and 0.7 show as 1.1 and -0.2; the tolerance covers the float subtraction.
    EXPECT_NEAR(controller->_scaleXslider->value(), c.scaleX - 0.5f, 1e-5f);
    EXPECT_NEAR(controller->_scaleYslider->value(), c.scaleY - 0.9f, 1e-5f);
    // The rotate toggle is on for the template's facing and off for a mirrored doll, hence the
    // negation.
    EXPECT_EQ(controller->_rotateToggle->isOn(), !c.mirrored);
    EXPECT_EQ(controller->_freezeToggle->isOn(), c.frozen);
    // Nothing acted: no facing log, no mirror, no new stretch.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    EXPECT_EQ(Flips(*doll), flips);
    EXPECT_EQ(Part(*doll, "Belly").transform().localScale(), bellyScale);
    EXPECT_FLOAT_EQ(doll->ScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(doll->ScaleY(), c.scaleY);
  }
}

TEST_F(RagdollPanelTest, TheSlidersStretchWithinUsableFactors) {
  PlayerConnection* doll = Ragdoll({4, 2});
  doll->OpenPlayerSettingsMenu();
  struct Case {
    bool alongX;
    float value;
    float factor;
  };
  // The factor is the value plus the axis offset (0.5 for x, 0.9 for y), held within 0.5 and 2. So
  // x at 0.8 gives 1.3, x at -3 gives -2.5 and is raised to 0.5, y at -0.1 gives 0.8, and y at 1e9
  // is cut to 2.
  const Case cases[] = {
      {true, 0.8f, 1.3f},  {true, -3.f, 0.5f},  {true, 40.f, 2.f},   {true, 0.5f, 1.f},
      {false, 0.1f, 1.f},  {false, -0.1f, 0.8f}, {false, -9.f, 0.5f}, {false, 1e9f, 2.f},
  };
  for (const Case& c : cases) {
    // Read before the call, so the check below compares the untouched axis with what it was rather
    // than with a fixed number.
    float other = c.alongX ? doll->ScaleY() : doll->ScaleX();
    if (c.alongX) controller->OnChangeSliderX(c.value);
    else controller->OnChangeSliderY(c.value);
    EXPECT_FLOAT_EQ(c.alongX ? doll->ScaleX() : doll->ScaleY(), c.factor) << (c.alongX ? "x " : "y ") << c.value;
    EXPECT_FLOAT_EQ(c.alongX ? doll->ScaleY() : doll->ScaleX(), other) << "the other factor stays";
    // Looks at a limb as well as at the getters, to show that the stretch reaches the parts' own
    // transforms.
    glm::vec3 s = Part(*doll, "LegFrontLow").transform().localScale();
    EXPECT_FLOAT_EQ(c.alongX ? s.x : s.y, c.factor);
  }
  // A value that is not a number changes nothing.
  float x = doll->ScaleX();
  controller->OnChangeSliderX(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(doll->ScaleX(), x);
  // The log is not cleared in this test, so a count of one also shows that the out-of-range values
  // above were clamped without a warning.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);

  // The sliders' own ranges reach exactly the bounds.
  controller->_scaleXslider->SetValue(controller->_scaleXslider->maxValue);
  EXPECT_FLOAT_EQ(doll->ScaleX(), PlayerController::kMaxStretch);
  // This goes through the slider's listener instead of calling the controller, so it relies on the
  // panel having been opened above. With the 0.9 offset, the lower bound 0.5 lies at a slider
  // value of -0.4.
  controller->_scaleYslider->SetValue(controller->_scaleYslider->minValue);
  EXPECT_FLOAT_EQ(doll->ScaleY(), PlayerController::kMinStretch);
}

TEST_F(RagdollPanelTest, TheYSliderIsHeardFromTheFirstOpeningOnceUntilThePanelGoesInactive) {
  PlayerConnection* doll = Ragdoll({4, 2});
  eng::Slider* y = controller->_scaleYslider.Get();
  Step();
  // If it were heard, 0.5 would stretch the doll to 1.4; the factor stays 1 because the controller
  // adds its listener when the panel is opened.
  y->SetValue(0.5f);
  EXPECT_FLOAT_EQ(doll->ScaleY(), 1.f) << "not heard before the first opening";
  // Counted relative to what is already attached, so other listeners on the slider do not matter.
  size_t before = y->onValueChanged.ListenerCount();
  doll->OpenPlayerSettingsMenu();
  // The second opening must not add another listener, or one slider move would act twice.
  doll->OpenPlayerSettingsMenu();
  EXPECT_EQ(y->onValueChanged.ListenerCount(), before + 1);
  // 0.3 plus the y offset of 0.9 gives 1.2.
  y->SetValue(0.3f);
  EXPECT_FLOAT_EQ(doll->ScaleY(), 1.2f);
  // Deactivating the holder has to take the listener off again, which brings the count back to
  // where it was before the first opening.
  panels.holder->SetActive(false);
  EXPECT_EQ(y->onValueChanged.ListenerCount(), before);
}

TEST_F(RagdollPanelTest, TheWidgetsMirrorFreezeAndDestroyTheSelectedRagdoll) {
  PlayerConnection* doll = Ragdoll({4, 2});
  // Ragdoll() froze the doll. Released here, the freeze toggle opens as off, and switching it on
  // below is a real change.
  doll->SetIsFreeze(false);
  Step();
  std::vector<bool> flips = Flips(*doll);
  doll->OpenPlayerSettingsMenu();
  // The angle entries are checked by index further down, so nothing written earlier may stand
  // before them.
  log.Clear();
  controller->_rotateToggle->SetIsOn(false);
  EXPECT_FLOAT_EQ(doll->RotationY(), -180.f);
  EXPECT_NE(Flips(*doll), flips);
  controller->_rotateToggle->SetIsOn(true);
  EXPECT_FLOAT_EQ(doll->RotationY(), 0.f);
  EXPECT_EQ(Flips(*doll), flips) << "mirrored twice: back to its template's facing";
  // Later entries are allowed, but the first two have to be the angles of the two turns, written
  // without decimals. The assertion also guards the indexing that follows.
  ASSERT_GE(log.Entries().size(), 2u);
  EXPECT_EQ(log.Entries()[0].text, "-180");
  EXPECT_EQ(log.Entries()[1].text, "0");

  controller->_freezeToggle->SetIsOn(true);
  EXPECT_TRUE(doll->IsFreeze());
  // Freezing has to reach each body of the doll, because a single free part would still pull on
  // the joints. Only positions are locked; rotation stays free.
  for (eng::Rigidbody2D* rb : doll->gameObject().GetComponentsInChildren<eng::Rigidbody2D>())
    EXPECT_EQ(rb->constraints(), eng::RigidbodyConstraints2D::FreezePosition);
  controller->_freezeToggle->SetIsOn(false);
  for (eng::Rigidbody2D* rb : doll->gameObject().GetComponentsInChildren<eng::Rigidbody2D>())
    EXPECT_EQ(rb->constraints(), eng::RigidbodyConstraints2D::None);

  // The reference is taken while the doll exists and reads false once it is gone. The panel hides
  // at the click itself, whereas the doll is checked after a frame, when the destruction has been
  // carried out.
  eng::Ref<eng::GameObject> ref(&doll->gameObject());
  controller->_destroyBtn->onClick.Emit();
  EXPECT_FALSE(PanelShown());
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(RagdollPanelTest, ARagdollRemovedByOtherMeansLeavesEveryWidgetWithTheWarningOnly) {
  PlayerConnection* doll = Ragdoll({4, 2});
  doll->OpenPlayerSettingsMenu();
  doll->gameObject().Destroy();  // a clean-up, while the panel shows
  // Round 0 runs in the frame of the Destroy call, before any step, and round 1 after the object
  // has really been removed. The controller must treat both states as having no player.
  for (int round = 0; round < 2; ++round) {
    log.Clear();
    // The values differ from those shown at opening (0.5 and 0.1) and from round to round: x goes
    // 1.0 then 1.1, y 0.9 then 0.8. Each call is thus a change, as are the inverted toggles below.
    controller->_scaleXslider->SetValue(1.f + 0.1f * float(round));
    controller->_scaleYslider->SetValue(0.9f - 0.1f * float(round));
    controller->_rotateToggle->SetIsOn(!controller->_rotateToggle->isOn());
    controller->_freezeToggle->SetIsOn(!controller->_freezeToggle->isOn());
    controller->_destroyBtn->onClick.Emit();
    // Two sliders, two toggles and one button give five warnings, one from each widget.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 5) << "round " << round;
    for (const auto& e : log.Entries()) EXPECT_EQ(e.text, kNoPlayerWarning);
    EXPECT_TRUE(PanelShown()) << "without a ragdoll the destroy button does not close the panels";
    Step();  // the second round: the ragdoll is gone for good
  }
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(RagdollPanelTest, SelectingAnotherRagdollChangesOnlyWhatTheTogglesShow) {
  PlayerConnection* first = Ragdoll({3, 2});
  PlayerConnection* second = Ragdoll({5, 2});
  // The second doll is the opposite of the first in both facing and freeze, so selecting it must
  // move both toggles. Had that movement reached their listeners, the doll would be turned or its
  // freeze state set, which the flips and IsFreeze checks would show.
  second->SetRotationY(-180.f);
  second->SetIsFreeze(false);
  std::vector<bool> flips = Flips(*second);
  first->OpenPlayerSettingsMenu();
  EXPECT_TRUE(controller->_rotateToggle->isOn());
  second->OpenPlayerSettingsMenu();
  EXPECT_FALSE(controller->_rotateToggle->isOn());
  EXPECT_FALSE(controller->_freezeToggle->isOn());
  EXPECT_EQ(Flips(*second), flips);
  EXPECT_FALSE(second->IsFreeze());
  EXPECT_TRUE(first->IsFreeze());
}

TEST_F(RagdollPanelTest, WithoutARagdollPanelTheSelectionFailsWithAnErrorAndDraggingStillWorks) {
  panels.holder->SetActive(false);
  PlayerConnection* doll = Ragdoll({4, 2});
  Step();
  eng::Rigidbody2D* head = Part(*doll, "Head").GetComponent<eng::Rigidbody2D>();
  glm::vec2 at = head->position();
  MouseDown(Pixel(at));
  // With the holder inactive the press finds no panel to open. That is reported once, and the
  // press itself must still go on to become a drag.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  // The first move turns the press into a drag; the second carries the head to the target, where
  // it has to sit under the pointer within a thousandth of a unit.
  MouseMove(Pixel(at + glm::vec2(0.5f, 0)));
  MouseMove(Pixel({3, 3}));
  EXPECT_LT(glm::length(head->position() - glm::vec2(3, 3)), 1e-3f);
  MouseUp(Pixel({3, 3}));
}

TEST_F(RagdollPanelTest, APressOnAnyPartSelectsTheRagdollAndLeavesItWhereItIs) {
  PlayerConnection* doll = Ragdoll({4, 2});
  std::vector<std::string> pressed;
  for (eng::Rigidbody2D* part : doll->gameObject().GetComponentsInChildren<eng::Rigidbody2D>()) {
    // What the finger meets there: the part itself, or one drawn over it.
    eng::GameObject* hit = events->Raycast(Pixel(part->position())).object.Get();
    ASSERT_NE(hit, nullptr);
    ASSERT_NE(hit->GetComponent<PlayerInput>(), nullptr) << hit->name;
    // The panels are closed and the selection emptied for each part, so that what is checked after
    // the click comes from this press and not from the previous round.
    panels.switcher->CloseAll();
    controller->_currentPlayer = nullptr;
    // Follows the body that was actually hit, which may not be the part the loop is at, because
    // that is the one the press takes hold of.
    eng::Rigidbody2D* rb = hit->GetComponent<eng::Rigidbody2D>();
    glm::vec2 at = rb->position();
    Click(Pixel(part->position()));
    EXPECT_TRUE(PanelShown()) << hit->name;
    EXPECT_EQ(controller->_currentPlayer.Get(), doll) << hit->name;
    EXPECT_LT(glm::length(rb->position() - at), 1e-4f) << hit->name;
    EXPECT_FALSE(hit->GetComponent<PlayerInput>()->isDragging);
    pressed.push_back(hit->name);
  }
  std::sort(pressed.begin(), pressed.end());
  // std::unique drops only neighbouring repeats, so the names are sorted first. Repeats occur
  // where one part covers the centre of several others.
  pressed.erase(std::unique(pressed.begin(), pressed.end()), pressed.end());
  EXPECT_GE(pressed.size(), 5u) << "the parts a standing ragdoll shows can each be pressed";
}

TEST_F(RagdollPanelTest, APartWhoseTopObjectHasNoConnectionLogsAnError) {
  eng::GameObject* lone = world->CreateObject("Lone");
  // Without gravity the object stays at the origin, where the click is aimed.
  lone->AddComponent<eng::Rigidbody2D>()->SetGravityScale(0.f);
  lone->AddComponent<eng::CircleCollider2D>()->SetRadius(0.3f);
  lone->AddComponent<PlayerInput>();
  Step();
  Click(Pixel({0, 0}));
  // The press and release together must give a single error, and no panel opens because there is
  // no ragdoll to select.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_FALSE(PanelShown());
}

TEST_F(RagdollPanelTest, AFrozenRagdollDraggedByAPartMovesWholeAndStaysFrozen) {
  PlayerConnection* doll = Ragdoll({4, 2});
  Step(10);
  eng::Rigidbody2D* head = Part(*doll, "Head").GetComponent<eng::Rigidbody2D>();
  glm::vec2 at = head->position();
  // The same list is used for the positions before and after, so index i means the same part
  // throughout.
  auto bodies = doll->gameObject().GetComponentsInChildren<eng::Rigidbody2D>();
  std::vector<glm::vec2> before;
  for (eng::Rigidbody2D* rb : bodies) before.push_back(rb->position());
  MouseDown(Pixel(at));
  MouseMove(Pixel(at + glm::vec2(0.5f, 0)));
  for (int i = 0; i < 20; ++i) MouseMove(Pixel(at + glm::vec2(0.5f - 0.15f * float(i), -0.1f * float(i))));
  // Equals the last point of the loop above, where i is 19: an offset of (-2.35, -1.9) from the
  // head's start.
  glm::vec2 end = at + glm::vec2(0.5f - 0.15f * 19.f, -1.9f);
  MouseUp(Pixel(end));
  EXPECT_LT(glm::length(head->position() - end), 1e-3f);
  // Moving one part of a frozen doll could tear it from the others; the widest gap between hinged
  // parts shows whether the rest kept up.
  EXPECT_LT(WidestHingeGap(doll->gameObject()), 0.02f);
  std::vector<glm::vec2> after;
  for (size_t i = 0; i < bodies.size(); ++i) {
    // Every part came along (parts may turn about their pins while frozen, so not to the digit).
    EXPECT_LT(glm::length(bodies[i]->position() - before[i] - (end - at)), 0.3f) << bodies[i]->gameObject().name;
    EXPECT_EQ(bodies[i]->constraints(), eng::RigidbodyConstraints2D::FreezePosition);
    after.push_back(bodies[i]->position());
  }
  // Gives the bodies time to drift or fall after the release. If the drag had left any of them
  // unfrozen, gravity would show it here.
  Step(30);
  EXPECT_TRUE(doll->IsFreeze());
  for (size_t i = 0; i < bodies.size(); ++i)
    EXPECT_LT(glm::length(bodies[i]->position() - after[i]), 1e-3f) << "still frozen where it was put: " << bodies[i]->gameObject().name;
}

TEST_F(RagdollPanelTest, ADragStartedOnASecondPartTakesTheRagdollOver) {
  PlayerConnection* doll = Ragdoll({4, 2}, false);
  eng::Rigidbody2D* head = Part(*doll, "Head").GetComponent<eng::Rigidbody2D>();
  eng::Rigidbody2D* foot = Part(*doll, "LegFrontLow").GetComponent<eng::Rigidbody2D>();
  // Finger events are queued directly because this case needs two pointers held down at once, each
  // with its own id.
  input->QueueEvent(eng::InputEvent::FingerDown(0, Pixel(head->position())));
  Step();
  input->QueueEvent(eng::InputEvent::FingerMove(0, Pixel(head->position() + glm::vec2(0.4f, 0))));
  Step();
  EXPECT_TRUE(head->gameObject().GetComponent<PlayerInput>()->isDragging);
  input->QueueEvent(eng::InputEvent::FingerDown(1, Pixel(foot->position())));
  Step();

  // The takeover is looked for once the second finger moves: the foot's drag begins and the head's
  // has to end.
  input->QueueEvent(eng::InputEvent::FingerMove(1, Pixel(foot->position() + glm::vec2(0.4f, 0))));
  Step();
  EXPECT_FALSE(head->gameObject().GetComponent<PlayerInput>()->isDragging);
  EXPECT_TRUE(foot->gameObject().GetComponent<PlayerInput>()->isDragging);
  // Both fingers stay down; the foot follows the first touch and the ragdoll holds together.
  Step(30);
  EXPECT_LT(glm::length(foot->position() - glm::vec2(camera->ScreenToWorldPoint({input->touches().front().position, 0}))), 1e-3f);
  EXPECT_LT(WidestHingeGap(doll->gameObject()), 0.02f);
  // A dragged part is held by a target joint. Exactly one may remain on the whole doll: a joint
  // left on the head would go on pulling against the one on the foot.
  int grips = 0;
  for (eng::Rigidbody2D* rb : doll->gameObject().GetComponentsInChildren<eng::Rigidbody2D>())
    grips += int(rb->gameObject().GetComponents<eng::TargetJoint2D>().size());
  EXPECT_EQ(grips, 1);
}
