// The whole road of a ragdoll as a player plays it, recorded and replayed: drag it out of the
// catalogue, press it, stretch it with the panel's slider, then throw it hard at the ground until a
// limb tears off. The torn part is gone two seconds later, the wounds are in the parts' pictures,
// the frame of the tear is kept as a screenshot, and a replay of the recording ends the same way.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/art/RagdollArt.h"
#include "content/ragdolls/RagdollBuild.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/catalogue/BlocksNames.h"
#include "game/health/DamageController.h"
#include "game/health/PlayerHP.h"
#include "game/panels/OpenController.h"
#include "game/ragdoll/PlayerConnection.h"
#include "game/ragdoll/PlayerController.h"
#include "game/ragdoll/PlayerInput.h"
#include "game/shop/CreateItem.h"
#include "tests/game/RecordingPlayer.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {

using test::WoundPixels;

struct Outcome {
  int frames = 0;
  std::string torn;
  std::vector<std::string> missing;  // parts gone at the end
  float scaleX = 0;
  int woundPixels = 0;
};

using Player = test::RecordingPlayer;

std::vector<glm::vec2> Line(glm::vec2 a, glm::vec2 b, int steps) {
  std::vector<glm::vec2> out;
  for (int i = 0; i <= steps; ++i) out.push_back(glm::mix(a, b, float(i) / float(steps)));
  return out;
}

// What a finger pressing at a screen point takes hold of: a part of this ragdoll, or nothing.
GameObject* PartUnder(World& world, GameObject& doll, glm::vec2 screen) {
  GameObject* hit = world.GetSystem<EventSystem>()->Raycast(screen).object.Get();
  return hit && hit->GetComponent<game::PlayerInput>() && hit->transform().IsChildOf(doll.transform()) ? hit : nullptr;
}

}  // namespace

TEST(HurtAndHandleEndToEnd, DragOutPressStretchAndThrowUntilALimbTearsOffThenReplayTheSame) {
  test::TempDir dir;
  LogCapture log;
  const std::filesystem::path recording = dir.path() / "hurt_and_handle.replay";
  Outcome played;
  {
    Player p(dir.path() / "played", {"--frames", "100000", "--seed", "7"});
    ASSERT_TRUE(p.ok);
    World& world = p.world();
    p.Step();

    // Out of the catalogue into the sky; it falls and lies on the ground.
    game::CreateItem* card = nullptr;
    for (game::CreateItem* b : world.FindObjectsOfType<game::CreateItem>())
      if (b->_blockName == game::BlocksNames::Scientist) card = b;
    ASSERT_NE(card, nullptr);
    Rect r = RectTransform::Of(card->gameObject()).GetScreenRect();
    p.Gesture(Line({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, p.ScreenOf({1.f, 2.5f}), 8));
    for (int i = 0; i < 180; ++i) p.Step();
    GameObject* doll = card->spawnedObject.Get();
    ASSERT_NE(doll, nullptr);
    auto* connection = doll->GetComponent<game::PlayerConnection>();

    // A press on it opens its panel; the x slider's knob dragged to four fifths stretches it.
    GameObject* belly = &doll->transform().Find("Belly")->gameObject();
    glm::vec2 at = p.ScreenOf(glm::vec2(belly->transform().position()));
    ASSERT_NE(PartUnder(world, *doll, at), nullptr);
    p.Gesture({at, at});
    auto* panel = world.FindObjectOfType<game::PlayerController>();
    ASSERT_TRUE(panel && panel->_currentPlayer.Get() == connection);
    ASSERT_TRUE(world.FindObjectOfType<game::OpenController>()->_playerController->activeInHierarchy());
    Rect groove = RectTransform::Of(panel->_scaleXslider->gameObject()).GetScreenRect();
    float y = groove.y + groove.height * 0.5f;
    p.Gesture(Line({groove.x + groove.width / 3.f, y}, {groove.x + groove.width * 0.8f, y}, 6));
    played.scaleX = connection->ScaleX();
    EXPECT_GT(played.scaleX, 1.5f);
    EXPECT_NEAR(doll->transform().Find("Head")->localScale().x, played.scaleX, 1e-5f);

    // Thrown at the ground: held by whatever part lies under the finger, lifted, flung down, let go.
    std::vector<Ref<game::PlayerHP>> parts;
    for (game::PlayerHP* hp : doll->GetComponentsInChildren<game::PlayerHP>()) parts.push_back(hp);
    Ref<game::PlayerHP> torn;
    for (int throwNo = 0; throwNo < 10 && !torn; ++throwNo) {
      std::optional<glm::vec2> grip;
      for (Rigidbody2D* rb : doll->GetComponentsInChildren<Rigidbody2D>())
        if (!grip && PartUnder(world, *doll, p.ScreenOf(rb->position()))) grip = p.ScreenOf(rb->position());
      ASSERT_TRUE(grip) << "some part of it can be taken hold of, throw " << throwNo;
      glm::vec2 high = p.ScreenOf({1.f, 6.f}), low = p.ScreenOf({1.f + (throwNo % 2 ? 0.6f : -0.6f), 0.3f});
      std::vector<glm::vec2> way = Line(*grip, high, 20);
      for (glm::vec2 q : Line(high, low, 4)) way.push_back(q);
      p.Gesture(way);
      for (int frame = 0; frame < 90 && !torn; ++frame) {
        p.Step();
        for (Ref<game::PlayerHP>& hp : parts)
          if (hp && hp->hp() <= 0.f && !torn) torn = hp;
      }
    }
    ASSERT_TRUE(torn) << "ten hard throws tear something off";
    played.torn = torn->gameObject().name;
    // The frame after the tear, seen up close, kept in the build folder (no input follows, so the
    // closer view changes nothing the replay has to match).
    p.cam().orthographicSize = 1.8f;
    glm::vec3 dollAt = doll->transform().position();
    p.cam().transform().SetPosition({dollAt.x, dollAt.y + 0.9f, p.cam().transform().position().z});
    p.Step();
    EXPECT_TRUE(p.app->renderer().SaveScreenshot("ragdoll_thrown_limb_torn.png"));

    Ref<GameObject> tornPart(&torn->gameObject());
    double tornAt = world.time().time;
    while (tornPart && world.time().time < tornAt + 3) p.Step();
    EXPECT_FALSE(tornPart) << "gone two seconds later";
    EXPECT_NEAR(world.time().time - tornAt, 2.0, 3.0 / 60.0);
    ASSERT_TRUE(doll->activeInHierarchy()) << "the rest of the ragdoll stays";
    for (const content::RagdollPartSpec& spec : content::kRagdollParts) {
      Transform* t = spec.part == content::RagdollPart::Body ? &doll->transform() : doll->transform().Find(spec.name);
      if (t) played.woundPixels += WoundPixels(t->gameObject(), spec.part);
      else played.missing.push_back(std::string(spec.name));
    }
    EXPECT_NE(std::find(played.missing.begin(), played.missing.end(), played.torn), played.missing.end());
    EXPECT_GT(played.woundPixels, 50) << "the throws left wounds in the pictures";
    played.frames = p.frames;
    p.script.screenSize = p.app->renderer().OutputSize();
    p.script.seed = 7;
    std::ofstream(recording) << p.script.ToText();
    ASSERT_TRUE(p.app->Shutdown());
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().text);

  // The recording played back gives the same ragdoll, torn the same way.
  ASSERT_TRUE(std::filesystem::exists(recording));
  Player q(dir.path() / "replayed",
           {"--frames", std::to_string(played.frames), "--seed", "7", "--replay", recording.string()});
  ASSERT_TRUE(q.ok);
  while (q.app->Step()) {
  }
  auto dolls = q.world().FindObjectsOfType<game::PlayerConnection>();
  ASSERT_EQ(dolls.size(), 1u);
  GameObject& doll = dolls.front()->gameObject();
  EXPECT_FLOAT_EQ(dolls.front()->ScaleX(), played.scaleX);
  int wounds = 0;
  std::vector<std::string> missing;
  for (const content::RagdollPartSpec& spec : content::kRagdollParts) {
    Transform* t = spec.part == content::RagdollPart::Body ? &doll.transform() : doll.transform().Find(spec.name);
    if (t) wounds += WoundPixels(t->gameObject(), spec.part);
    else missing.push_back(std::string(spec.name));
  }
  EXPECT_EQ(missing, played.missing);
  EXPECT_EQ(wounds, played.woundPixels);
  q.app->Shutdown();
}
