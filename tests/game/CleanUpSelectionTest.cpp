// Clean-up against what still points at the removed items: the ragdoll panel of a removed ragdoll
// stays open with an empty selection whose buttons say so and do nothing, and a ragdoll being
// dragged around the world by one finger while another presses a clean-up button goes cleanly.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/camera/CameraController.h"
#include "game/panels/OpenController.h"
#include "game/ragdoll/PlayerConnection.h"
#include "game/ragdoll/PlayerController.h"
#include "game/ragdoll/PlayerInput.h"
#include "game/shop/CreateItem.h"
#include "game/shop/MobTag.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {

// The component's object must have a RectTransform, because the lookup result is used directly.
Rect ScreenRect(const Component& c) { return c.gameObject().GetComponent<RectTransform>()->GetScreenRect(); }

// Runs the game headless and drives it with scripted pointer events. Their positions come from the
// live layout and camera, so a change of layout moves the presses along with the widgets.
class CleanUpSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    AppConfig c;
    c.headless = true;
    c.frames = 1'000'000;  // the test steps the frames itself
    c.size = {1280, 592};
    c.dataDir = dir.path();
    c.startScene = 1;  // the game scene, not the menu
    app = std::make_unique<App>(c);
    ASSERT_TRUE(app->Init(RegisterGame));
    world = &app->world();
    Steps(3);
    panel = world->FindObjectOfType<game::PlayerController>();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use world and
    // panel without checking them again.
    ASSERT_NE(panel, nullptr);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) app->Step();
  }
  // Plays the events, each at its frame counted from the next one, then lets a few frames run.
  void Play(const std::vector<std::pair<int, InputEvent>>& events, int after = 4) {
    long next = world->time().frameCount + 1;
    InputScript s;
    int last = 0;
    for (auto& [frame, e] : events) {
      s.events.push_back({next + frame, e});
      last = std::max(last, frame);
    }
    app->InjectScript(s);
    // Offsets run from 0 to last, which takes last + 1 frames, and the rest lets the effects
    // settle. A tap ends at offset 2, so it runs 2 + 1 + 4 = 7 frames.
    Steps(last + 1 + after);
  }
  void Tap(glm::vec2 at) { Play({{0, InputEvent::MouseMove(at)}, {1, InputEvent::MouseDown(at)}, {2, InputEvent::MouseUp(at)}}); }
  glm::vec2 ScreenOf(glm::vec2 w) { return glm::vec2(Camera::main(*world)->WorldToScreenPoint(glm::vec3(w, 0.f))); }
  glm::vec2 CleanUp(const std::string& name) { return ScreenRect(*world->Find(name)->GetComponent<Button>()).center(); }

  // Drags the builder out of the catalogue into the air and lets him fall and settle.
  GameObject* DropRagdoll() {
    game::CreateItem* card = nullptr;
    for (auto* b : world->FindObjectsOfType<game::CreateItem>())
      if (b->_blockName == game::BlocksNames::Stive) card = b;
    if (!card) return nullptr;
    glm::vec2 from = ScreenRect(*card).center(), to = ScreenOf({0.f, 3.f});
    std::vector<std::pair<int, InputEvent>> e{{0, InputEvent::MouseMove(from)}, {1, InputEvent::MouseDown(from)}};
    // Eight moves of an eighth of the way each fall on offsets 2 to 9, and the release follows at
    // 10. The 240 frames after that are the time to fall and settle.
    for (int i = 1; i <= 8; ++i) e.push_back({1 + i, InputEvent::MouseMove(glm::mix(from, to, float(i) / 8.f))});
    e.push_back({10, InputEvent::MouseUp(to)});
    Play(e, 240);
    // The card keeps its reference after the release, so the dropped ragdoll can still be fetched
    // here. The result is null if nothing was spawned.
    return card->spawnedObject.Get();
  }
  // Counts warnings only, and an entry adds at most 1 even if it holds the text twice.
  int Said(const std::string& text) const {
    int n = 0;
    for (const LogEntry& e : log.Entries()) n += e.level == LogLevel::Warning && e.text.find(text) != std::string::npos;
    return n;
  }

  // Members are destroyed in reverse order, so the app goes first, while its data directory and
  // the log capture still exist.
  test::TempDir dir;
  LogCapture log;
  std::unique_ptr<App> app;
  World* world = nullptr;
  game::PlayerController* panel = nullptr;
};

}  // namespace

TEST_F(CleanUpSelection, TheRagdollPanelOfARemovedRagdollStaysOpenAndItsButtonsSaySoAndDoNothing) {
  GameObject* doll = DropRagdoll();
  ASSERT_NE(doll, nullptr);
  GameObject* belly = &doll->transform().Find("Belly")->gameObject();
  Tap(ScreenOf(glm::vec2(belly->transform().position())));
  ASSERT_EQ(panel->_currentPlayer.Get(), doll->GetComponent<game::PlayerConnection>()) << "the press selected the ragdoll";
  // The panel's object is fetched before the clean-up, so the later checks look at the same object
  // that was open during the selection.
  GameObject* shown = world->FindObjectOfType<game::OpenController>()->_playerController.Get();
  ASSERT_TRUE(shown && shown->activeInHierarchy());

  Tap(CleanUp("Remove Ragdolls"));
  EXPECT_FALSE(panel->_currentPlayer) << "the selection reads as empty";
  EXPECT_TRUE(world->FindObjectsOfType<game::MobTag>().empty());
  EXPECT_TRUE(shown->activeInHierarchy()) << "a press on the interface leaves the panel open";

  // Every widget of the panel, pressed: each says nothing is selected, and nothing else happens.
  log.Clear();
  // The object count shows both a spawn and a destruction, so a button that acted without a
  // selection would change it.
  size_t objects = world->ObjectCount();
  Tap(ScreenRect(*panel->_freezeToggle).center());
  Tap(ScreenRect(*panel->_rotateToggle).center());
  // The press lands off the centre, at 0.5 + 0.3 = 80 percent of the slider's width.
  Tap(ScreenRect(*panel->_scaleXslider).center() + glm::vec2(ScreenRect(*panel->_scaleXslider).width * 0.3f, 0.f));
  Tap(ScreenRect(*panel->_destroyBtn).center());
  // One warning for each of the four presses above. A widget that warned twice, or kept quiet,
  // would change the sum.
  EXPECT_EQ(Said("Не выбран Игрок"), 4);
  EXPECT_EQ(world->ObjectCount(), objects);
  EXPECT_TRUE(shown->activeInHierarchy());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  // The next ragdoll is selected as before.
  GameObject* next = DropRagdoll();
  ASSERT_NE(next, nullptr);
  Tap(ScreenOf(glm::vec2(next->transform().Find("Belly")->position())));
  EXPECT_EQ(panel->_currentPlayer.Get(), next->GetComponent<game::PlayerConnection>());
}

TEST_F(CleanUpSelection, ARagdollDraggedInTheWorldWhileASecondFingerClearsEverythingGoesCleanly) {
  GameObject* doll = DropRagdoll();
  ASSERT_NE(doll, nullptr);
  // The Ref reads as empty once the ragdoll is destroyed, while the plain pointer would keep its
  // old address. The check after the clean-up therefore goes through the Ref.
  Ref<GameObject> ragdoll = doll;
  auto* physics = world->GetSystem<PhysicsWorld>();
  auto* camera = world->FindObjectOfType<game::CameraController>();
  ASSERT_TRUE(physics && camera);
  GameObject* belly = &doll->transform().Find("Belly")->gameObject();
  glm::vec2 grip = ScreenOf(glm::vec2(belly->transform().position()));

  // Finger 0 goes down on the belly and rises 25 pixels a frame, 6 * 25 = 150 in all. It is not
  // lifted in this script, so the drag is still going on when the script ends.
  std::vector<std::pair<int, InputEvent>> lift{{0, InputEvent::FingerDown(0, grip)}};
  for (int i = 1; i <= 6; ++i) lift.push_back({i, InputEvent::FingerMove(0, grip + glm::vec2(0.f, 25.f * float(i)))});
  Play(lift, 2);
  auto* input = belly->GetComponent<game::PlayerInput>();
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(input->isDragging) << "the first finger carries the ragdoll";
  const int joints = physics->jointCount();

  glm::vec2 press = CleanUp("Remove Everything");
  // Finger 1 presses while finger 0 is still down, so the clean-up runs in the middle of the drag.
  // From here on doll, belly and input must not be used.
  Play({{0, InputEvent::FingerDown(1, press)}, {1, InputEvent::FingerUp(1, press)}}, 2);
  EXPECT_FALSE(ragdoll);
  EXPECT_LT(physics->jointCount(), joints) << "the grip and the hinges went with the ragdoll";

  // Finger 0 resumes where the lift left it, 150 pixels above the grip. Its move and release now
  // concern a ragdoll that no longer exists and have to pass without an error.
  glm::vec2 at = grip + glm::vec2(0.f, 150.f);
  Play({{0, InputEvent::FingerMove(0, at + glm::vec2(60.f, 0.f))}, {1, InputEvent::FingerUp(0, at + glm::vec2(60.f, 0.f))}}, 6);
  EXPECT_EQ(physics->jointCount(), 0) << "nothing of it is left in the physics";
  // The camera controller must be on again after the drag, even though the dragged ragdoll was
  // gone before its finger was lifted.
  EXPECT_TRUE(camera->enabled());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(Said("Не выбран Игрок"), 0);
}
