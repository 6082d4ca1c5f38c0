// Selecting items and switching the control panels: the panel switcher, the selection protocol
// and the panel pattern the item kinds share (built here on two stand-in kinds exactly as a kind
// builds on it), GunFreeze, closing on a press outside, the shared drag and the hand check.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/camera/CameraController.h"
#include "game/items/DragInput.h"
#include "game/items/GunFreeze.h"
#include "game/items/HandCheck.h"
#include "game/panels/CloseOnClick.h"
#include "game/panels/ItemPanel.h"
#include "game/panels/OpenController.h"
#include "game/ragdoll/PlayerHold.h"
#include "tests/game/PanelFixture.h"

using namespace game;

namespace {

// Two stand-in item kinds, each built from the shared pieces the way a real kind is: a connection,
// a panel component and a drag input component.
template <int Kind>
class TestController;

// The item's side of the pattern: it carries out what the panel asks and keeps the freeze flag the
// panel's toggle shows. Kind is a mere tag that gives two unrelated types, so each connects to its
// own controller and the two selections cannot mix.
template <int Kind>
class TestConnection : public eng::Component {
 public:
  bool isFreeze = false;
  bool IsFreeze() const { return isFreeze; }
  // Keeps the flag and the body in step. FreezeItem works through the item's GunFreeze and logs an
  // error when the object has none.
  void SetIsFreeze(bool v) {
    isFreeze = v;
    FreezeItem(gameObject(), v);
  }
  // Finds the kind's controller and makes this item its selection. With no such controller in the
  // scene an error is logged and the item simply stays unselected.
  void Connect() { ConnectToPanel<TestController<Kind>>(*this, "TestController"); }
  // The value is in degrees; the controller has already multiplied the button's direction by the
  // step.
  void Rotate(int value) { RotateItem(gameObject(), value); }
  void DestroyItem() { gameObject().Destroy(); }
};

// The panel's side of the pattern: it remembers one selected item and passes the widgets' actions
// on to it. The shared helpers do the work, and what is left here is what differs between kinds,
// namely which panel to open and which methods to call.
template <int Kind>
class TestController : public eng::Component {
 public:
  eng::Ref<OpenController> openController;
  // A Ref and not a plain pointer, because the item can be destroyed while selected. It then reads
  // as empty, already in the frame in which Destroy was called.
  eng::Ref<TestConnection<Kind>> _connection;
  eng::Ref<eng::Button> _rotateRight, _rotateLeft, _destroyBtn;
  eng::Ref<eng::Toggle> _freezeToggle;

  // Opens the kind's panel, stores the item and sets the toggle to the item's own freeze flag.
  // Changing the toggle calls Freeze, which writes to the selection, so the new item has to be
  // stored before that; otherwise its flag would be written to the item selected earlier.
  void GunConnection(TestConnection<Kind>* c) {
    SelectItem(openController, Kind == 0 ? &OpenController::OpenGunsController : &OpenController::OpenBlockCont, _connection, c,
               _freezeToggle.Get());
  }
  // d is a direction, 1 or -1, and the step is 30 degrees. LiveSelection logs the warning and
  // returns null when nothing alive is selected, so the item call is skipped.
  void Rotate(int d) {
    if (auto* c = LiveSelection(_connection, kNoWeaponWarning)) c->Rotate(d * kRotateStep);
  }
  void Freeze(bool f) {
    if (auto* c = LiveSelection(_connection, kNoWeaponWarning)) c->SetIsFreeze(f);
  }
  // The panels close whether or not a live item is selected, and an empty selection gives no
  // warning here, unlike in Rotate and Freeze.
  void DestroyItem() { CloseAllAndDestroy(openController, _connection, &TestConnection<Kind>::DestroyItem); }
  // The widget references are read here, so they have to be set before the component's first
  // frame.
  void OnStart() override {
    WireItemPanel(*this, links_, _rotateRight, _rotateLeft, _destroyBtn, _freezeToggle, &TestController::DestroyItem);
  }

 private:
  // Filled by WireItemPanel and kept as a member, so the links last as long as the controller
  // does.
  ItemPanelLinks links_;
};

// Joins pointer events to the shared drag. A press selects the item, the first drag event starts
// the grip, each frame updates the target from the pointer, each physics step pulls the body
// toward it, and the release ends the grip and offers the item to a hand.
template <int Kind>
class TestInput : public eng::Component,
                  public eng::IPointerDownHandler,
                  public eng::IDragHandler,
                  public eng::IPointerUpHandler,
                  public DragInput {
 public:
  int releases = 0;
  void OnStart() override { TakeDragParts(*this); }
  void OnFixedUpdate() override { DriveTowardPointer(); }
  void OnUpdate() override { FollowPointer(); }
  // An item can be disabled in the middle of a drag, when no release may reach it, so the drag is
  // ended here as well.
  void OnDisable() override { EndDrag(); }
  void OnDrag(const eng::PointerEventData&) override { BeginDrag(); }
  // The drag ends before the hand check, so the grip is no longer pulling on the body when a hand
  // joins itself to it.
  void OnPointerUp(const eng::PointerEventData&) override {
    EndDrag();
    ++releases;
    if (eng::Rigidbody2D* body = rb.Get()) GiveToHandInReach(*body);
  }
  // Selects on the press and not on the release, so the panel is already open when a drag begins.
  void OnPointerDown(const eng::PointerEventData&) override {
    if (auto* c = gameObject().GetComponent<TestConnection<Kind>>()) c->Connect();
  }
};

// Plain pointers into the scene: the world owns these objects, and they are used while the
// fixture's panels exist.
struct PanelUi {
  eng::GameObject* panel;
  eng::Button *right, *left, *destroy;
  eng::Toggle* freeze;
};

// Builds the panels, the switcher and two controllers before the first step, so their start-up
// code finds everything in place. Tests add items, send input in screen pixels and then compare
// which of the six panels are shown.
class SelectionTest : public test::PanelFixture {
 protected:
  SelectionTest() {
    holder = eng::CreateUIObject(*world, "Panels", canvas);
    switcher = holder->AddComponent<OpenController>();
    // The panels of the six kinds: two carry the stand-in kinds' widgets.
    for (int i = 0; i < 6; ++i) panels.push_back(Widget("Panel " + std::to_string(i), {10.f + 10.f * i, 10.f, 200.f, 100.f}, holder));
    // This order gives the panel numbers used in the tests: 0 ragdoll, 1 guns, 2 edged weapons, 3
    // grenades, 4 blocks, 5 cars. Changing it breaks each expectation that sets want by index.
    switcher->_playerController = panels[0];
    switcher->_gunsController = panels[1];
    switcher->_edgedWeaponsController = panels[2];
    switcher->_grenadeController = panels[3];
    switcher->_blocksController = panels[4];
    switcher->_carController = panels[5];
    // A row of widgets covers x from 10 to 200 past its offset's start, so with offsets of 0 and
    // 300 the second row begins at 310 and the two never overlap.
    gunUi = MakeUi(panels[1], 0);
    blockUi = MakeUi(panels[4], 300);
    gunPanel = holder->AddComponent<TestController<0>>();
    blockPanel = holder->AddComponent<TestController<1>>();
    // The controllers already exist but have not started, so references set now are still in time
    // for their OnStart.
    Wire(*gunPanel, gunUi);
    Wire(*blockPanel, blockUi);
  }

  PanelUi MakeUi(eng::GameObject* panel, float x) {
    // Widgets side by side in the bottom left corner of the screen, each 40 pixels wide.
    eng::Rect p = eng::RectTransform::Of(*panel).GetScreenRect();
    // For the block row, slot 2 starts at x = 300 + 10 + 100 = 410.
    auto at = [&](float i) { return eng::Rect(x + 10.f + 50.f * i, 10.f, 40.f, 40.f); };
    auto widget = [&](const char* name, float i) {
      // Made a child of the panel, so hiding the panel hides its widgets too.
      eng::GameObject* go = Widget(name, at(i), panel);
      (void)p;
      return go;
    };
    PanelUi ui;
    ui.panel = panel;
    ui.right = widget("Right", 0)->AddComponent<eng::Button>();
    ui.left = widget("Left", 1)->AddComponent<eng::Button>();
    ui.freeze = widget("Freeze", 2)->AddComponent<eng::Toggle>();
    ui.destroy = widget("Destroy", 3)->AddComponent<eng::Button>();
    return ui;
  }
  template <int K>
  void Wire(TestController<K>& c, const PanelUi& ui) {
    c.openController = switcher;
    c._rotateRight = ui.right;
    c._rotateLeft = ui.left;
    c._freezeToggle = ui.freeze;
    c._destroyBtn = ui.destroy;
  }
  // In screen pixels, ready for Click: the first gun button, at (10, 10) and 40 wide and high,
  // gives (30, 30).
  static glm::vec2 Centre(eng::Component* widget) {
    eng::Rect r = eng::RectTransform::Of(widget->gameObject()).GetScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }

  // An item of a stand-in kind: a box body at a world point, with its connection, GunFreeze and input.
  template <int K>
  eng::GameObject* Item(glm::vec2 at, const std::string& name = "Item") {
    eng::GameObject* go = world->CreateObject(name);
    go->transform().SetPosition({at, 0});
    // Floating, so only what the test does moves it.
    go->AddComponent<eng::Rigidbody2D>()->SetGravityScale(0.f);
    // The box reaches 0.25 units from the centre, so a press on the item's position hits it and
    // items two units apart do not overlap.
    go->AddComponent<eng::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    go->AddComponent<TestConnection<K>>();
    // SetIsFreeze goes through this component; without it freezing would log an error and leave
    // the body loose.
    go->AddComponent<GunFreeze>();
    go->AddComponent<TestInput<K>>();
    return go;
  }
  // Reads each panel's own active flag, in the order of the panels list. The pointers are plain
  // ones, so this must not be called after a panel has been destroyed.
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (eng::GameObject* p : panels) shown.push_back(p->activeSelf());
    return shown;
  }

  eng::GameObject* holder = nullptr;
  OpenController* switcher = nullptr;
  std::vector<eng::GameObject*> panels;
  PanelUi gunUi{}, blockUi{};
  TestController<0>* gunPanel = nullptr;
  TestController<1>* blockPanel = nullptr;
};

// Tests copy this and set one entry, so that comparing with Shown checks the open panel and the
// five hidden ones together.
const std::vector<bool> kNone(6, false);

}  // namespace

TEST_F(SelectionTest, TheSwitcherStartsWithNoPanelAndEachOpenShowsOnlyItsOwn) {
  EXPECT_EQ(Shown(), std::vector<bool>(6, true)) << "built visible";
  Step();
  EXPECT_EQ(Shown(), kNone) << "hidden before the first frame";
  OpenController* sw = switcher;
  struct Case {
    std::function<void()> open;
    int panel;
  };
  const Case cases[] = {{[sw] { sw->OpenPlayerCont(); }, 0},  {[sw] { sw->OpenGunsController(); }, 1},
                        {[sw] { sw->OpenEdgeGunContr(); }, 2}, {[sw] { sw->OpenGrenadeCont(); }, 3},
                        {[sw] { sw->OpenBlockCont(); }, 4},    {[sw] { sw->OpenCarCont(); }, 5}};
  for (const Case& c : cases) {
    // In the last case this is the very panel being opened, which shows that opening a panel twice
    // leaves it shown.
    sw->OpenCarCont();  // another one is shown before
    c.open();
    std::vector<bool> want = kNone;
    want[size_t(c.panel)] = true;
    EXPECT_EQ(Shown(), want) << "panel " << c.panel;
  }
  switcher->CloseAll();
  EXPECT_EQ(Shown(), kNone);
}

TEST_F(SelectionTest, APanelTheSceneDoesNotSetIsSkippedWithAWarning) {
  Step();
  // Cleared after the first step, so the warning counted below comes from the calls that follow
  // and not from start-up.
  switcher->_grenadeController = nullptr;
  switcher->OpenGunsController();
  switcher->OpenGrenadeCont();
  // The guns panel is hidden although there is nothing to show in its place.
  EXPECT_EQ(Shown(), kNone);
  // One warning for the two calls together: opening the guns panel passes over the empty reference
  // without a word.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  panels[5]->Destroy();
  Step();
  switcher->CloseAll();  // a destroyed panel object reads as empty
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(SelectionTest, PressingAnItemOpensItsKindsPanelAndKeepsItAsTheSelection) {
  eng::GameObject* gun = Item<0>({0, 0});
  Step();
  Click(Pixel({0, 0}));
  std::vector<bool> want = kNone;
  want[1] = true;
  EXPECT_EQ(Shown(), want);
  EXPECT_EQ(gunPanel->_connection.Get(), gun->GetComponent<TestConnection<0>>());
  EXPECT_LT(glm::length(glm::vec2(gun->transform().position())), 0.01f) << "a press without a drag does not move it";

  // A second item of the same kind keeps the panel and takes the selection; its freeze flag shows.
  eng::GameObject* second = Item<0>({2, 0}, "Second");
  // Frozen before it is selected, so that the toggle has to change from off to on and its listener
  // runs.
  second->GetComponent<TestConnection<0>>()->SetIsFreeze(true);
  Step();
  Click(Pixel({2, 0}));
  EXPECT_EQ(Shown(), want);
  EXPECT_EQ(gunPanel->_connection.Get(), second->GetComponent<TestConnection<0>>());
  EXPECT_TRUE(gunUi.freeze->isOn());
  EXPECT_TRUE(second->GetComponent<TestConnection<0>>()->IsFreeze()) << "the toggle wrote the same flag back";
  EXPECT_EQ(second->GetComponent<eng::Rigidbody2D>()->constraints(), eng::RigidbodyConstraints2D::FreezeAll);
  EXPECT_FALSE(gun->GetComponent<TestConnection<0>>()->IsFreeze()) << "the first one is not touched";

  // An item of another kind hides this panel and shows its own; the first kind's selection stays.
  eng::GameObject* block = Item<1>({-2, 0}, "Block");
  Step();
  Click(Pixel({-2, 0}));
  want = kNone;
  want[4] = true;
  EXPECT_EQ(Shown(), want);
  EXPECT_EQ(blockPanel->_connection.Get(), block->GetComponent<TestConnection<1>>());
  // Each controller keeps its own selection, and switching panels does not clear the one of the
  // hidden kind.
  EXPECT_EQ(gunPanel->_connection.Get(), second->GetComponent<TestConnection<0>>());
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(SelectionTest, TheRotateButtonsTurnTheSelectionThirtyDegreesAndFreezeLocksAllThree) {
  eng::GameObject* gun = Item<0>({0, 0});
  Step();
  Click(Pixel({0, 0}));
  auto* rb = gun->GetComponent<eng::Rigidbody2D>();
  struct Press {
    eng::Button* button;
    float angle;  // after the press
  };
  // Left adds 30 degrees and right takes 30 away; the row of presses goes through zero to cover
  // negative angles as well.
  const Press presses[] = {{gunUi.left, 30.f}, {gunUi.left, 60.f}, {gunUi.right, 30.f}, {gunUi.right, 0.f}, {gunUi.right, -30.f}};
  for (const Press& p : presses) {
    Click(Centre(p.button));
    Step();  // the physics takes the turned object
    // Compares angles up to whole turns: if the body reported 330 where -30 is expected, the
    // difference of 360 would still give 0.
    EXPECT_NEAR(std::remainder(rb->rotation() - p.angle, 360.f), 0.f, 0.01f);
  }
  Click(Centre(gunUi.freeze));
  EXPECT_TRUE(gun->GetComponent<TestConnection<0>>()->IsFreeze());
  EXPECT_EQ(rb->constraints(), eng::RigidbodyConstraints2D::FreezeAll);
  Click(Centre(gunUi.freeze));
  EXPECT_FALSE(gun->GetComponent<TestConnection<0>>()->IsFreeze());
  EXPECT_EQ(rb->constraints(), eng::RigidbodyConstraints2D::None);
}

TEST_F(SelectionTest, RotatingKeepsATurnAboutAnotherAxis) {
  eng::GameObject* go = world->CreateObject("Mirrored");
  go->transform().SetRotation(eng::QuatFromEuler({0, 180, 10}));
  RotateItem(*go, 30);
  glm::vec3 right = go->transform().right();
  glm::vec3 before = eng::QuatFromEuler({0, 180, 10}) * glm::vec3(1, 0, 0);
  // Seen on the screen the right axis turned 30 degrees counter-clockwise; it still points out of the mirror.
  float turned = glm::degrees(std::atan2(right.y, right.x) - std::atan2(before.y, before.x));
  // atan2 jumps at 180 degrees, so a turn from 170 to 200 reads as 170 to -160, a difference of
  // -330. Taking off 30 gives -360, which remainder folds to 0.
  EXPECT_NEAR(std::remainder(turned - 30.f, 360.f), 0.f, 0.01f);
  // The up axis stays in the plane of the screen, so the turn has not tilted the object.
  EXPECT_NEAR(go->transform().up().z, 0.f, 1e-5f);
  EXPECT_LT(go->transform().TransformDirection({0, 0, 1}).z, 0.f) << "still turned about the vertical axis";
}

TEST_F(SelectionTest, WithNothingAliveSelectedTheButtonsOnlyWarnAndDestroyOnlyCloses) {
  eng::GameObject* gun = Item<0>({0, 0});
  Step();
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  // First with nothing selected yet, then with the selection destroyed by other means.
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      // Selects the gun first, so that the second round has a selection to lose.
      Click(Pixel({0, 0}));
      gun->Destroy();  // the same frame: the selection already counts as gone
    }
    // Start-up and the previous round may have logged something; clearing makes the counts below
    // belong to this round alone.
    log.Clear();
    gunPanel->Rotate(1);
    gunPanel->Freeze(true);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2) << "round " << round;
    EXPECT_EQ(log.Entries().back().text, kNoWeaponWarning);
    // A panel is opened first, since otherwise nothing would show that DestroyItem closes it.
    switcher->OpenGunsController();
    gunPanel->DestroyItem();
    EXPECT_EQ(Shown(), kNone) << "destroy closes the panels even with nothing to destroy";
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2) << "destroy has no warning of its own";
  }
  Step();
  EXPECT_EQ(gunPanel->_connection.Get(), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(SelectionTest, TheDestroyButtonClosesThePanelsAndRemovesTheSelectedItem) {
  eng::GameObject* gun = Item<0>({0, 0});
  // A Ref turns empty when its object is destroyed, which a plain pointer could not tell.
  eng::Ref<eng::GameObject> ref(gun);
  Step();
  Click(Pixel({0, 0}));
  Click(Centre(gunUi.destroy));
  EXPECT_EQ(Shown(), kNone);
  EXPECT_FALSE(ref) << "gone at the end of the frame";
}

TEST_F(SelectionTest, AnItemWithoutAPanelOfItsKindLogsAnErrorAndCanStillBeDragged) {
  // Removed before the item is pressed, so that Connect finds no controller of this kind.
  gunPanel->Destroy();
  Step();
  eng::GameObject* gun = Item<0>({0, 0});
  Step();
  MouseDown(Pixel({0, 0}));
  // The error comes from the press alone; the drag that follows does not depend on a selection.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  MouseMove(Pixel({0.5f, 0}));
  MouseMove(Pixel({2, 1}));
  Step(20);  // pulled there by its grip
  EXPECT_LT(glm::length(glm::vec2(gun->transform().position()) - glm::vec2(2, 1)), 0.05f);
  MouseUp(Pixel({2, 1}));
}

TEST_F(SelectionTest, ADraggedItemFollowsTheFirstTouchAndFliesOnWithTheFingersSpeed) {
  eng::GameObject* gun = Item<0>({0, 0});
  auto* rb = gun->GetComponent<eng::Rigidbody2D>();
  Step();
  // The second finger starts the drag; the first one, lying still elsewhere, is what it follows.
  input->QueueEvent(eng::InputEvent::FingerDown(0, Pixel({-3, 2})));
  Step();
  input->QueueEvent(eng::InputEvent::FingerDown(1, Pixel({0, 0})));
  Step();
  // This finger moves just half a unit, enough to raise a drag event, while the item goes to where
  // finger 0 rests.
  input->QueueEvent(eng::InputEvent::FingerMove(1, Pixel({0.5f, 0})));
  // Pulled there by its grip, no faster than a throw: 3.6 units in well under half a second.
  Step(25);
  EXPECT_LT(glm::length(rb->position() - glm::vec2(-3, 2)), 0.05f);
  // Both fingers are lifted, so that no touch is left for the mouse drag below to follow instead
  // of the mouse.
  input->QueueEvent(eng::InputEvent::FingerUp(1, Pixel({0.5f, 0})));
  input->QueueEvent(eng::InputEvent::FingerUp(0, Pixel({-3, 2})));
  Step(2);

  // Held still for two seconds it gathers no fall; moved 0.1 units a frame it goes on at 6 units a second.
  glm::vec2 at = rb->position();
  MouseDown(Pixel(at));
  MouseMove(Pixel(at + glm::vec2(0.3f, 0)));
  // The steps are a sixtieth of a second, so 120 of them make the two seconds.
  Step(120);
  EXPECT_LT(glm::length(rb->velocity()), 0.5f);
  // Ten moves of 0.1 units, one in each frame, give 0.1 * 60 = 6 units a second at the moment of
  // release.
  for (int i = 1; i <= 10; ++i) MouseMove(Pixel(at + glm::vec2(0.3f + 0.1f * float(i), 0)));
  MouseUp(Pixel(at + glm::vec2(1.3f, 0)));
  EXPECT_NEAR(rb->velocity().x, 6.f, 1.5f);
  // The grip is a joint on the item itself, and the release has to take it off again.
  EXPECT_EQ(gun->GetComponent<eng::TargetJoint2D>(), nullptr);
}

TEST_F(SelectionTest, APressOnNothingOutsideThePanelAreaClosesThePanels) {
  eng::GameObject* area = Widget("Area", {500, 400, 200, 100}, holder);
  // Presses go through the area to whatever lies behind, so panelRect alone decides whether they
  // count as inside.
  area->GetComponent<eng::Image>()->raycastTarget = false;  // a frame, not a widget
  eng::GameObject* button = Widget("Button", {20, 500, 60, 60});
  Wall({0, -4}, {4, 1});
  auto* closer = holder->AddComponent<CloseOnClick>();
  closer->panelRect = &eng::RectTransform::Of(*area);
  Item<0>({3, 0});
  Step();
  struct Case {
    const char* what;
    glm::vec2 pixel;
    int shownAfter;  // -1: none
  };
  // The area covers x from 500 to 700 and y from 400 to 500. Its lower left corner counts as
  // inside, and half a pixel beyond the right or top edge is outside.
  const Case cases[] = {
      {"empty sky", {300, 500}, -1},
      {"an item (its own selection shows its panel)", Pixel({3, 0}), 1},
      {"a collider of the map", Pixel({0, -4}), 5},
      {"a widget", {50, 530}, 5},
      {"inside the panel area", {600, 450}, 5},
      {"the area's lower left corner", {500, 400}, 5},
      {"just past the area's right edge", {700.5f, 450}, -1},
      {"just past the area's top edge", {600, 500.5f}, -1},
  };
  for (const Case& c : cases) {
    for (bool touch : {false, true}) {
      // Panel 5 is opened anew for each press, so a result of 5 means the press closed nothing and
      // a result of 1 means the item's panel took its place.
      switcher->OpenCarCont();
      if (touch) {
        // A finger id other than 0, so closing cannot depend on the press being the first
        // finger's.
        input->QueueEvent(eng::InputEvent::FingerDown(3, c.pixel));
        // Press and release get a frame each, so that each is handled on its own.
        Step();
        input->QueueEvent(eng::InputEvent::FingerUp(3, c.pixel));
        Step();
      } else {
        Click(c.pixel);
      }
      std::vector<bool> want = kNone;
      if (c.shownAfter >= 0) want[size_t(c.shownAfter)] = true;
      EXPECT_EQ(Shown(), want) << c.what << (touch ? " (touch)" : " (mouse)");
    }
  }
  (void)button;
  EXPECT_FALSE(closer->IsPointerInsidePanel({499.9f, 450}));
  EXPECT_TRUE(closer->IsPointerInsidePanel({699.9f, 499.9f}));
  closer->panelRect = nullptr;
  EXPECT_FALSE(closer->IsPointerInsidePanel({600, 450})) << "no rectangle: nowhere is inside";
}

TEST_F(SelectionTest, APressOnAnItemThatTheStepMovesFromUnderThePointerNeitherClosesNorPans) {
  auto* closer = holder->AddComponent<CloseOnClick>();
  auto* pan = camera->gameObject().AddComponent<CameraController>();
  // Flying right fast: under the pointer when the press is routed, a unit away after the frame's step.
  eng::GameObject* gun = Item<0>({0, 0});
  Step();
  // The car panel is open beforehand, so finding panel 1 shown afterwards can only come from the
  // press having selected the item.
  switcher->OpenCarCont();
  // In the 0.02 second step this carries the item 1.2 units, well clear of the pointer given the
  // box's half width of 0.25.
  gun->GetComponent<eng::Rigidbody2D>()->SetVelocity({60.f, 0.f});
  glm::vec2 at = gun->GetComponent<eng::Rigidbody2D>()->position();
  glm::vec3 cameraAt = camera->transform().position();
  input->QueueEvent(eng::InputEvent::MouseMove(Pixel(at)));
  // Queued with the move and handled in the same step, so the press is routed before the physics
  // takes the item away.
  input->QueueEvent(eng::InputEvent::MouseDown(Pixel(at)));
  Step(1, 0.02f);
  // Checks the setup itself: if the item were still under the pointer, the test would not cover
  // the case it is for.
  ASSERT_EQ(events->Raycast(Pixel(at)).object.Get(), nullptr) << "the item has left the pointer";
  std::vector<bool> want = kNone;
  want[1] = true;
  EXPECT_EQ(Shown(), want) << "the press selected it, and nothing closed its panel";
  EXPECT_FALSE(pan->isDragging) << "no pan";
  // Two units with the button held would shift the camera if the press had started a pan.
  MouseMove(Pixel(at + glm::vec2(-2.f, 0.f)));
  EXPECT_EQ(camera->transform().position(), cameraAt);
  MouseUp(Pixel(at + glm::vec2(-2.f, 0.f)));
  (void)closer;
}

TEST_F(SelectionTest, AReleaseNearAHandGivesTheItemToTheFirstHandListedEveryTime) {
  auto hand = [&](glm::vec2 at, const char* name) {
    eng::GameObject* go = world->CreateObject(name);
    go->transform().SetPosition({at, 0});
    auto* rb = go->AddComponent<eng::Rigidbody2D>();
    // Static, so the joints to the gun cannot pull a hand out of place.
    rb->SetBodyType(eng::RigidbodyType2D::Static);
    go->AddComponent<eng::CircleCollider2D>()->SetRadius(0.1f);
    return go->AddComponent<PlayerHold>();
  };
  PlayerHold* near = hand({1.f, 0}, "Near");
  PlayerHold* far = hand({-1.5f, 0}, "Far");
  // With a radius of 0.1 its nearest edge is 2.2 units from the gun, which has to lie beyond
  // kHandReach.
  PlayerHold* outOfReach = hand({0, 2.3f}, "Out of reach");
  eng::GameObject* gun = Item<0>({0, 0});
  auto* rb = gun->GetComponent<eng::Rigidbody2D>();
  Step();
  // The same query the hand check depends on. The test takes the order from it, because the hand
  // listed first wins and that need not be the nearest one.
  auto listed = physics->OverlapCircleAll({0, 0}, kHandReach);
  PlayerHold* first = nullptr;
  for (eng::Collider2D* c : listed)
    if (auto* h = c->gameObject().GetComponent<PlayerHold>(); h && !first) first = h;
  ASSERT_TRUE(first == near || first == far);

  // A press and release without moving still runs the check; a second release adds a second joint.
  Click(Pixel({0, 0}));
  Click(Pixel({0, 0}));
  auto joints = first->gameObject().GetComponents<eng::FixedJoint2D>();
  // Both joints are on the same hand, so the choice is the same at each release.
  ASSERT_EQ(joints.size(), 2u);
  for (eng::FixedJoint2D* j : joints) {
    EXPECT_EQ(j->connectedBody(), rb);
    EXPECT_FLOAT_EQ(j->breakForce(), PlayerHold::kBreakForce);
  }
  PlayerHold* other = first == near ? far : near;
  EXPECT_TRUE(other->gameObject().GetComponents<eng::FixedJoint2D>().empty());
  EXPECT_TRUE(outOfReach->gameObject().GetComponents<eng::FixedJoint2D>().empty());

  // Out of every hand's reach nothing happens.
  for (eng::FixedJoint2D* j : joints) j->Destroy();
  // The destroyed joints go away in this step; until then they would still tie the gun to the hand
  // when it is moved.
  Step();
  gun->transform().SetPosition({0, -5, 0});
  Step();
  EXPECT_EQ(GiveToHandInReach(*rb), nullptr);
}

TEST_F(SelectionTest, GunFreezeLocksAndFreesTheBodyAndWithoutABodyLogsAnError) {
  eng::GameObject* gun = Item<0>({0, 0});
  auto* freeze = gun->GetComponent<GunFreeze>();
  auto* rb = gun->GetComponent<eng::Rigidbody2D>();
  // Item turns gravity off; it is needed here so that the freeze has something to hold against.
  rb->SetGravityScale(1.f);
  freeze->Freeze(true);  // before its first frame
  EXPECT_EQ(rb->constraints(), eng::RigidbodyConstraints2D::FreezeAll);
  Step(30);
  EXPECT_LT(glm::length(rb->position()), 1e-4f) << "held against gravity";
  freeze->Freeze(false);
  EXPECT_EQ(rb->constraints(), eng::RigidbodyConstraints2D::None);
  Step(30);
  EXPECT_LT(rb->position().y, -0.1f);

  eng::GameObject* bare = world->CreateObject("Bare");
  // Two different gaps: this object has GunFreeze but no body, and the next has no GunFreeze at
  // all. Each logs one error and neither stops the test.
  bare->AddComponent<GunFreeze>()->Freeze(true);
  FreezeItem(*world->CreateObject("No freeze"), true);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}
