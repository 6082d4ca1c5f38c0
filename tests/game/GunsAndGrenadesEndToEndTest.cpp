// Guns and grenades played together as a player plays them, recorded and replayed: two ragdolls
// dragged out of the catalogue, a rifle dragged out and dropped into the first one's hand, single
// shots and continuous fire from the gun panel at the second one, then a frag grenade thrown
// between them and set off from its panel. The struck ragdoll is hurt and wounded, the blast
// throws both, no bullet is left, the blast is kept as a screenshot, and the recording played back
// ends the same way.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/art/RagdollArt.h"
#include "content/catalogue/CatalogueTable.h"
#include "content/guns/GunRows.h"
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
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/BlocksNames.h"
#include "game/health/DamageController.h"
#include "game/health/PlayerHP.h"
#include "game/items/BulletCollisions.h"
#include "game/items/GrenedeConnection.h"
#include "game/items/GrenedeController.h"
#include "game/items/GunConnection.h"
#include "game/items/GunsController.h"
#include "game/panels/OpenController.h"
#include "game/ragdoll/PlayerConnection.h"
#include "game/ragdoll/PlayerHold.h"
#include "game/shop/CreateItem.h"
#include "game/shop/PageController.h"
#include "tests/game/RecordingPlayer.h"
#include "tests/support/TempDir.h"

using namespace eng;
using game::BlocksNames;

namespace {

using test::WoundPixels;

constexpr int kSeed = 11;

int WoundPixels(GameObject& doll) {
  int n = 0;
  for (const content::RagdollPartSpec& spec : content::kRagdollParts) {
    Transform* t = spec.part == content::RagdollPart::Body ? &doll.transform() : doll.transform().Find(spec.name);
    if (t) n += WoundPixels(t->gameObject(), spec.part);
  }
  return n;
}

// Each part's health, in the order the parts are built.
std::vector<float> PartHealth(GameObject& doll) {
  std::vector<float> out;
  for (game::PlayerHP* hp : doll.GetComponentsInChildren<game::PlayerHP>(true)) out.push_back(hp->hp());
  return out;
}

float Sum(const std::vector<float>& v) {
  float s = 0;
  for (float x : v) s += x;
  return s;
}

// What a replay has to match: the state the recording leaves behind.
struct Outcome {
  int frames = 0;
  std::vector<float> holderHealth, targetHealth;
  int holderWounds = 0, targetWounds = 0;
  glm::vec2 holderAt{}, targetAt{};
  bool gunHeld = false;
};

using Player = test::RecordingPlayer;

std::vector<glm::vec2> Line(glm::vec2 a, glm::vec2 b, int steps) {
  std::vector<glm::vec2> out;
  for (int i = 0; i <= steps; ++i) out.push_back(glm::mix(a, b, float(i) / float(steps)));
  return out;
}

// The object a press at this screen point reaches first.
GameObject* Under(World& world, glm::vec2 screen) { return world.GetSystem<EventSystem>()->Raycast(screen).object.Get(); }

// The mean sideways speed of a ragdoll's parts.
float MeanSpeedX(GameObject& doll) {
  float sum = 0;
  int n = 0;
  for (Rigidbody2D* rb : doll.GetComponentsInChildren<Rigidbody2D>()) {
    sum += rb->velocity().x;
    ++n;
  }
  return n ? sum / float(n) : 0.f;
}

int LiveBullets(World& world) {
  int n = 0;
  for (game::BulletCollisions* b : world.FindObjectsOfType<game::BulletCollisions>())
    if (!b->gameObject().IsDestroying()) ++n;
  return n;
}

// The hands' joints that hold this body.
int JointsHolding(GameObject& doll, Rigidbody2D* body) {
  int n = 0;
  for (game::PlayerHold* hand : doll.GetComponentsInChildren<game::PlayerHold>(true))
    for (FixedJoint2D* j : hand->gameObject().GetComponents<FixedJoint2D>())
      if (j->connectedBody() == body) ++n;
  return n;
}

Outcome Observe(GameObject& holder, GameObject& target, GameObject* gun) {
  Outcome o;
  o.holderHealth = PartHealth(holder);
  o.targetHealth = PartHealth(target);
  o.holderWounds = WoundPixels(holder);
  o.targetWounds = WoundPixels(target);
  o.holderAt = glm::vec2(holder.transform().position());
  o.targetAt = glm::vec2(target.transform().position());
  o.gunHeld = gun && JointsHolding(holder, gun->GetComponent<Rigidbody2D>()) > 0;
  return o;
}

}  // namespace

TEST(GunsAndGrenadesEndToEnd, ARagdollArmedFromTheCatalogueShootsAnotherThenAGrenadeThrowsBothAndTheReplayEndsTheSame) {
  test::TempDir dir;
  LogCapture log;
  const std::filesystem::path recording = dir.path() / "guns_and_grenades.replay";
  Outcome played;
  {
    Player p(dir.path() / "played", {"--frames", "100000", "--seed", std::to_string(kSeed)});
    ASSERT_TRUE(p.ok);
    World& world = p.world();
    p.Step();

    // Two ragdolls out of the catalogue: the one that will hold the gun on the left, the target on
    // the right; both fall and come to rest.
    game::CreateItem* dollCard = p.Card(BlocksNames::Scientist);
    ASSERT_NE(dollCard, nullptr);
    p.Gesture(Line(Player::Centre(dollCard->gameObject()), p.ScreenOf({-3.f, 2.5f}), 8));
    p.Step(120);
    GameObject* holder = dollCard->spawnedObject.Get();
    ASSERT_NE(holder, nullptr);
    p.Gesture(Line(Player::Centre(dollCard->gameObject()), p.ScreenOf({1.2f, 2.5f}), 8));
    p.Step(150);
    GameObject* target = dollCard->spawnedObject.Get();
    ASSERT_NE(target, nullptr);
    ASSERT_NE(holder, target);

    // A rifle out of its card, let go high between them, out of reach of any hand: it falls.
    ASSERT_TRUE(p.ShowPageOf(content::ItemKind::Gun));
    game::CreateItem* gunCard = p.Card(BlocksNames::AK47);
    ASSERT_NE(gunCard, nullptr);
    p.Gesture(Line(Player::Centre(gunCard->gameObject()), p.ScreenOf({-0.8f, 5.5f}), 8), 20);
    p.Step(12);
    GameObject* gun = gunCard->spawnedObject.Get();
    ASSERT_NE(gun, nullptr);
    Ref<GameObject> gunRef(gun);
    auto* gunBody = gun->GetComponent<Rigidbody2D>();
    auto* con = gun->GetComponent<game::GunConnection>();
    ASSERT_TRUE(gunBody && con);
    EXPECT_EQ(JointsHolding(*holder, gunBody) + JointsHolding(*target, gunBody), 0) << "no hand in reach took it";

    // Caught as it falls, level as it came out of the card (a finger carries an item at the angle
    // it has; on the ground it would lie tipped on its magazine), and let go just beside the
    // holder's hand: the hand takes it.
    game::PlayerHold* hand = holder->GetComponentInChildren<game::PlayerHold>();
    ASSERT_NE(hand, nullptr);
    ASSERT_GT(gunBody->position().y, 2.f) << "still in the air";
    EXPECT_LT(std::fabs(std::remainder(gunBody->rotation(), 360.f)), 1.f) << "level";
    const glm::vec2 grip = p.ScreenOf(gunBody->position() + gunBody->velocity() / 60.f);
    ASSERT_EQ(Under(world, grip), gun) << "the press reaches the gun";
    const glm::vec2 nearHand = glm::vec2(hand->transform().position()) + glm::vec2(0.6f, 0.3f);
    p.Gesture(Line(grip, p.ScreenOf(nearHand), 10), 20);
    ASSERT_EQ(JointsHolding(*holder, gunBody), 1) << "the hand check gave the gun to the hand";
    auto* gunPanel = world.FindObjectOfType<game::GunsController>();
    ASSERT_NE(gunPanel, nullptr);
    EXPECT_EQ(gunPanel->_gunConnection.Get(), con) << "the press that picked it up selected it";
    GameObject& gunPanelObject = *world.FindObjectOfType<game::OpenController>()->_gunsController.Get();
    ASSERT_TRUE(gunPanelObject.activeInHierarchy());
    // Frozen where the hand took it, level at the other one: the holder's arm cannot drag the
    // barrel into the ground.
    p.Tap(Player::Centre(gunPanel->_freezeToggle->gameObject()));
    ASSERT_TRUE(con->IsFreeze());
    p.Step(60);
    EXPECT_TRUE(p.app->renderer().SaveScreenshot("GunsAndGrenades_armed.png"));
    const glm::vec2 armedAt(gun->transform().position());
    ASSERT_EQ(JointsHolding(*holder, gunBody), 1) << "still held a second later";
    EXPECT_LT(glm::distance(armedAt, glm::vec2(hand->transform().position())), 1.f);

    // Single shots from the panel: each one reaches the target.
    const std::vector<float> untouched = PartHealth(*target);
    const float holderHealth = Sum(PartHealth(*holder));
    for (int shot = 0; shot < 3; ++shot) {
      p.Tap(Player::Centre(gunPanel->_oneShotBtn->gameObject()));
      p.Step(40);
    }
    const std::vector<float> afterSingle = PartHealth(*target);
    EXPECT_LT(Sum(afterSingle), Sum(untouched) - 2.f * content::FindGunRow(BlocksNames::AK47)->bulletDamage)
        << "at least two of three single shots hit";
    // Continuous fire for a second, then off.
    p.Tap(Player::Centre(gunPanel->_shotsBtn->gameObject()));
    EXPECT_TRUE(con->IsShooting());
    p.Step(60);
    EXPECT_TRUE(p.app->renderer().SaveScreenshot("GunsAndGrenades_firing.png"));
    p.Tap(Player::Centre(gunPanel->_shotsBtn->gameObject()));
    EXPECT_FALSE(con->IsShooting());
    p.Step(30);
    const std::vector<float> afterFire = PartHealth(*target);
    EXPECT_LT(Sum(afterFire), Sum(afterSingle) - 30.f) << "continuous fire hurt it more";
    const int targetWounds = WoundPixels(*target);
    EXPECT_GT(targetWounds, 50) << "the hits are painted into the struck parts' pictures";
    EXPECT_FLOAT_EQ(Sum(PartHealth(*holder)), holderHealth) << "the holder did not shoot itself";
    EXPECT_EQ(JointsHolding(*holder, gunBody), 1) << "the shots leave the gun in the hand";

    // A frag grenade thrown out of its card between the two: let go while the finger still moves.
    ASSERT_TRUE(p.ShowPageOf(content::ItemKind::Explosive));
    game::CreateItem* grenadeCard = p.Card(BlocksNames::GRENADE);
    ASSERT_NE(grenadeCard, nullptr);
    const glm::vec2 between = (glm::vec2(holder->transform().position()) + glm::vec2(target->transform().position())) * 0.5f;
    p.Gesture(Line(Player::Centre(grenadeCard->gameObject()), p.ScreenOf(between + glm::vec2(0.f, 2.5f)), 10));
    p.Step(120);
    GameObject* grenade = grenadeCard->spawnedObject.Get();
    ASSERT_NE(grenade, nullptr);
    Ref<GameObject> grenadeRef(grenade);
    const glm::vec2 grenadeAt(grenade->transform().position());
    EXPECT_GT(grenadeAt.x, glm::vec2(holder->transform().position()).x) << "it landed between them";
    EXPECT_LT(grenadeAt.x, glm::vec2(target->transform().position()).x) << "it landed between them";

    // Pressed, its panel opens; Use sets it off a moment and a half later.
    const glm::vec2 onGrenade = p.ScreenOf(grenadeAt);
    ASSERT_EQ(Under(world, onGrenade), grenade) << "the press reaches the grenade";
    p.Tap(onGrenade);
    auto* grenadePanel = world.FindObjectOfType<game::GrenedeController>();
    ASSERT_NE(grenadePanel, nullptr);
    ASSERT_EQ(grenadePanel->_grenadeConnection.Get(), grenade->GetComponent<game::GrenedeConnection>());
    EXPECT_FALSE(gunPanelObject.activeInHierarchy()) << "the grenade's panel took the gun panel's place";
    const std::vector<float> holderBefore = PartHealth(*holder), targetBefore = PartHealth(*target);
    const glm::vec2 targetBeforeAt(target->transform().position());
    p.Tap(Player::Centre(grenadePanel->_useBtn->gameObject()));
    int waited = 0;
    while (grenadeRef && waited < 150) {
      p.Step();
      ++waited;
    }
    ASSERT_FALSE(grenadeRef) << "gone off";

    EXPECT_NEAR(waited / 60.f, 1.5f, 3.f / 60.f) << "a moment and a half after the press";
    EXPECT_TRUE(log.Contains("Explosion wave applied.", LogLevel::Info));
    p.Step(1);
    // The push is a force over the next physics step: a frame on, both move away from the blast.
    EXPECT_LT(MeanSpeedX(*holder), -0.5f) << "the holder thrown to the left";
    EXPECT_GT(MeanSpeedX(*target), 0.5f) << "the target thrown to the right";
    p.Step(4);
    EXPECT_TRUE(p.app->renderer().SaveScreenshot("GunsAndGrenades_blast.png"));
    p.Step(25);
    EXPECT_LT(Sum(PartHealth(*holder)), Sum(holderBefore) - 20.f) << "the blast hurt the holder";
    EXPECT_LT(Sum(PartHealth(*target)), Sum(targetBefore) - 20.f) << "the blast hurt the target";
    // (The holder hangs on the frozen gun by its hand, so it swings rather than slides away.)
    EXPECT_GT(glm::vec2(target->transform().position()).x - targetBeforeAt.x, 0.15f) << "the target moved right";
    ASSERT_TRUE(gunRef) << "the blast leaves the gun in the world";

    // A few seconds on nothing is left of the bullets.
    p.Step(180);
    EXPECT_EQ(LiveBullets(world), 0);
    played = Observe(*holder, *target, gun);
    EXPECT_TRUE(played.gunHeld) << "the hand's joint bore the blast: the gun is still in the hand";
    played.frames = p.frames;
    p.script.screenSize = p.app->renderer().OutputSize();
    p.script.seed = kSeed;
    std::ofstream(recording) << p.script.ToText();
    ASSERT_TRUE(p.app->Shutdown());
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().text);
  // Kept beside the screenshots: the recording a player's session makes.
  std::filesystem::copy_file(recording, "GunsAndGrenades.replay", std::filesystem::copy_options::overwrite_existing);

  // The recording played back, twice, ends the same way each time.
  for (int run = 0; run < 2; ++run) {
    Player q(dir.path() / ("replayed" + std::to_string(run)),
             {"--frames", std::to_string(played.frames), "--seed", std::to_string(kSeed), "--replay", recording.string()});
    ASSERT_TRUE(q.ok);
    while (q.app->Step()) {
    }
    auto dolls = q.world().FindObjectsOfType<game::PlayerConnection>();
    ASSERT_EQ(dolls.size(), 2u);
    GameObject* a = &dolls[0]->gameObject();
    GameObject* b = &dolls[1]->gameObject();
    if (a->transform().position().x > b->transform().position().x) std::swap(a, b);
    auto guns = q.world().FindObjectsOfType<game::GunConnection>();
    ASSERT_EQ(guns.size(), 1u);
    EXPECT_TRUE(q.world().FindObjectsOfType<game::GrenedeConnection>().empty()) << "the grenade went off";
    Outcome again = Observe(*a, *b, &guns.front()->gameObject());
    EXPECT_EQ(again.holderHealth, played.holderHealth) << "run " << run;
    EXPECT_EQ(again.targetHealth, played.targetHealth) << "run " << run;
    EXPECT_EQ(again.holderWounds, played.holderWounds) << "run " << run;
    EXPECT_EQ(again.targetWounds, played.targetWounds) << "run " << run;
    EXPECT_EQ(again.holderAt, played.holderAt) << "run " << run;
    EXPECT_EQ(again.targetAt, played.targetAt) << "run " << run;
    EXPECT_EQ(again.gunHeld, played.gunHeld) << "run " << run;
    q.app->Shutdown();
  }
}
