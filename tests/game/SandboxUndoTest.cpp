// The sandbox's undo and redo in the game scene, pressed as a player presses them: spawns,
// removals, a whole clean-up, the panels' freeze, stretch, mirror and turn; and what an undone
// removal brings back (health, torn parts, wounds, stretch, mirror, freeze, a held gun).
#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/crystals/CrystalCounter.h"
#include "game/health/PlayerHP.h"
#include "game/items/CarConnection.h"
#include "game/items/CarController.h"
#include "game/items/GunConnection.h"
#include "game/items/GunsController.h"
#include "game/items/ItemAim.h"
#include "game/ragdoll/PlayerConnection.h"
#include "game/ragdoll/PlayerController.h"
#include "game/ragdoll/PlayerHold.h"
#include "game/sandbox/ItemSnapshot.h"
#include "game/sandbox/SandboxHistory.h"
#include "game/shop/AnotherTag.h"
#include "game/shop/DestroyButtons.h"
#include "game/shop/MobTag.h"
#include "tests/game/ItemSceneFixture.h"

using game::BlocksNames;
using game::ItemSnapshot;
using game::SandboxHistory;

namespace {

// Tests built on this fixture act on the scene, let it run for a few steps, and compare what is
// there with what was read beforehand. Items are found again by their sandbox id rather than
// through the pointer a spawn returned, because an undone removal puts a new object in place of
// the one that was destroyed. A test must therefore read the id, name or snapshot it needs before
// the removal.
class SandboxUndo : public test::ItemScene {
 protected:
  SandboxHistory& history() { return *SandboxHistory::Of(*world); }
  void PressUndo() { PressButton(*world->Find("Undo")); }
  void PressRedo() { PressButton(*world->Find("Redo")); }
  size_t Items() { return game::SandboxItems(*world).size(); }
  // Leaves the shop page as it is. A test that starts with a ragdoll relies on the page the scene
  // opens with, and one that spawned a gun first has to show the ragdoll page again.
  eng::GameObject* SpawnDoll(glm::vec2 at) {
    eng::GameObject* doll = SpawnFromCard(BlocksNames::Scientist, at);
    StepSeconds(0.5f);
    return doll;
  }
  // Switches the shop to the gun page and leaves it there, which matters to whatever is spawned
  // next.
  eng::GameObject* SpawnGun(glm::vec2 at) {
    ShowPage(content::ItemKind::Gun);
    eng::GameObject* gun = SpawnFromCard(BlocksNames::AK47, at);
    StepSeconds(0.3f);
    return gun;
  }
  // A file that cannot be opened yields an empty string rather than a failure.
  std::string FileText(const char* name) {
    std::ifstream in(dir->path() / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A screen pixel turned into a world point, so the offsets the tests add to it are in world
  // units.
  glm::vec2 Ground() { return WorldOf({640.f, 300.f}); }
};

TEST_F(SandboxUndo, UndoTakesBackASpawnAndRedoPutsItBackWhereItWas) {
  eng::GameObject* doll = SpawnDoll(Ground());
  ASSERT_NE(doll, nullptr);
  const uint32_t id = game::SandboxIdOf(*doll);
  ASSERT_NE(id, 0u);
  // Copied by value, since the ragdoll it comes from is gone after the undo.
  const glm::vec3 at = doll->transform().position();
  EXPECT_EQ(history().UndoCount(), 1u);

  PressUndo();
  EXPECT_EQ(Items(), 0u);
  EXPECT_EQ(history().RedoCount(), 1u);

  PressRedo();
  Step(2);
  eng::GameObject* back = game::FindSandboxItem(*world, id);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetComponent<game::AnotherTag>()->blockName, BlocksNames::Scientist);
  EXPECT_NE(back->GetComponent<game::MobTag>(), nullptr);
  // The ragdoll is not frozen and has already simulated two frames since the redo, so its place is
  // compared with some slack, more in height than sideways.
  EXPECT_NEAR(back->transform().position().x, at.x, 0.2f);
  EXPECT_NEAR(back->transform().position().y, at.y, 0.3f);
  EXPECT_EQ(Items(), 1u);
}

// Gives a ragdoll as many kinds of altered state as it can carry, snapshots it, removes it through
// its panel, undoes that, and compares a second snapshot field by field with the first.
TEST_F(SandboxUndo, UndoneRemovalBringsTheRagdollBackAsItWas) {
  eng::GameObject* gun = SpawnGun(Ground() + glm::vec2(3.f, 0.f));
  ShowPage(content::ItemKind::Ragdoll);
  eng::GameObject* doll = SpawnDoll(Ground());
  ASSERT_TRUE(gun && doll);
  auto* conn = doll->GetComponent<game::PlayerConnection>();
  // The stored factors and the applied scale get the same pair, so the stretch that is recorded
  // agrees with the one the body really has.
  conn->_scaleX = 1.4f;
  conn->_scaleY = 0.8f;
  conn->LocalScale(1.4f, 0.8f);
  conn->SetRotationY(-180.f);
  // A hand takes the gun, a leg is torn off, another part is hurt and wounded.
  game::PlayerHold* hand = doll->GetComponentInChildren<game::PlayerHold>();
  ASSERT_NE(hand, nullptr);
  hand->SetNewJoint(gun->GetComponent<eng::Rigidbody2D>());
  std::vector<game::PlayerHP*> parts = doll->GetComponentsInChildren<game::PlayerHP>();
  // With at least four parts, index 1 and the last part cannot be the same, so the hurt part is
  // never the torn one.
  ASSERT_GE(parts.size(), 4u);
  game::PlayerHP* torn = parts.back();
  // The name is copied because the part's object does not survive the wait below, and the name is
  // what its absence is checked by at the end.
  const std::string tornName = torn->gameObject().name;
  // Far more damage than a part can have health, so it tears off whatever its starting value is.
  torn->UpdateHP(-1e6f);
  game::PlayerHP* hurt = parts[1];
  hurt->UpdateHP(-3.f);
  auto* wounds = hurt->gameObject().GetComponent<game::DamageController>();
  ASSERT_NE(wounds, nullptr);
  // The first two numbers are the wound's centre in the texture; the last check of this test reads
  // that same pixel, (10, 12).
  wounds->PaintWound({10, 12, 4});
  StepSeconds(2.5f);  // the torn part is gone
  // Frozen before the snapshot, so that the flag is part of it and the bodies do not move between
  // the capture and the removal.
  conn->SetIsFreeze(true);
  Step();
  std::optional<ItemSnapshot> before = game::CaptureItem(*doll);
  ASSERT_TRUE(before);
  // Makes sure the gun really is held; otherwise the later comparison of the held lists could pass
  // on two empty ones.
  ASSERT_EQ(before->held.size(), 1u);

  // The destroy button works on the panel's selection, so the panel has to be opened on this
  // ragdoll first.
  world->FindObjectOfType<game::PlayerController>()->OpenPanel(conn);
  world->FindObjectOfType<game::PlayerController>()->DestroyBtnClick();
  Step();
  ASSERT_EQ(game::FindSandboxItem(*world, before->id), nullptr);

  PressUndo();
  Step(2);
  // From here on doll, conn and hurt belong to the removed object; the restored one is reached
  // through the id kept in the snapshot.
  eng::GameObject* back = game::FindSandboxItem(*world, before->id);
  ASSERT_NE(back, nullptr);
  std::optional<ItemSnapshot> after = game::CaptureItem(*back);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->stretch, before->stretch);
  EXPECT_TRUE(after->mirrored);
  EXPECT_TRUE(after->frozen);
  EXPECT_EQ(after->held, before->held);
  // Must hold before the loop, which indexes both lists with the same i.
  ASSERT_EQ(after->parts.size(), before->parts.size());
  for (size_t i = 0; i < before->parts.size(); ++i) {
    EXPECT_EQ(after->parts[i].path, before->parts[i].path);
    EXPECT_FLOAT_EQ(after->parts[i].hp, before->parts[i].hp) << before->parts[i].path;
    EXPECT_EQ(after->parts[i].wounds, before->parts[i].wounds) << before->parts[i].path;
  }
  // The torn part has to stay missing: a ragdoll rebuilt whole from its card would have it again.
  for (game::PlayerHP* p : back->GetComponentsInChildren<game::PlayerHP>()) EXPECT_NE(p->gameObject().name, tornName);
  // Frozen, so its bodies are where they were.
  ASSERT_EQ(after->bodies.size(), before->bodies.size());
  for (size_t i = 0; i < before->bodies.size(); ++i) {
    EXPECT_NEAR(after->bodies[i].position.x, before->bodies[i].position.x, 0.05f) << before->bodies[i].path;
    EXPECT_NEAR(after->bodies[i].position.y, before->bodies[i].position.y, 0.05f) << before->bodies[i].path;
  }
  // The wound shows in the part's own picture: its centre is see-through.
  auto wounded = std::find_if(before->parts.begin(), before->parts.end(), [](const game::PartState& p) { return !p.wounds.empty(); });
  ASSERT_NE(wounded, before->parts.end());
  // The path recorded in the old ragdoll is resolved inside the new one, so both must have the
  // same hierarchy of parts.
  eng::GameObject* again = game::FindByPath(*back, wounded->path);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetComponent<game::DamageController>()->texture->GetPixel32(10, 12).a, 0);
}

TEST_F(SandboxUndo, UndoOfACleanUpBringsEveryItemBackAtOnceAndRedoClearsThemAgain) {
  SpawnGun(Ground() + glm::vec2(3.f, 0.f));
  ShowPage(content::ItemKind::Ragdoll);
  for (float dx : {-3.f, 0.f}) SpawnDoll(Ground() + glm::vec2(dx, 0.f));
  ASSERT_EQ(Items(), 3u);
  world->FindObjectOfType<game::DestroyButtons>()->DestroyAll();
  Step();
  EXPECT_EQ(Items(), 0u);
  // Read after the clean-up. Three items come back while this count drops by one, so the whole
  // clean-up is a single action and not one per item.
  const size_t actions = history().UndoCount();

  PressUndo();
  Step(2);
  EXPECT_EQ(Items(), 3u);
  // Two of the three are ragdolls, so the kinds are restored and not merely the number of items.
  EXPECT_EQ(world->FindObjectsOfType<game::MobTag>().size(), 2u);
  EXPECT_EQ(history().UndoCount(), actions - 1);

  PressRedo();
  Step();
  EXPECT_EQ(Items(), 0u);
}

// Each panel change, then its undo and its redo: what the item shows after each.
struct ChangeCase {
  // Serves both as the failure message and, cleaned of punctuation, as the test's name.
  const char* name;
  // Chooses the card, the shop page and the connection type that gets frozen.
  bool ragdoll;
  std::function<void(eng::World&, eng::GameObject&)> act;
  // Reduces the changed property to one number so that a single test body fits each case; flags
  // read as 1 or 0.
  std::function<float(eng::GameObject&)> read;
};

float Turn(eng::GameObject& g) { return eng::EulerFromQuat(g.transform().rotation()).z; }

// The scene fixture takes its gtest base as a template argument, which lets these cases have a
// parameter. Each case runs in a scene of its own.
class SandboxUndoChanges : public test::SceneFixture<::testing::TestWithParam<ChangeCase>> {};

// Reads the value before the change, after it, after an undo and after a redo. The same item
// pointer is used throughout, because undoing a panel change alters the item in place and does not
// replace it.
TEST_P(SandboxUndoChanges, PanelChangeIsUndoneAndRedone) {
  const ChangeCase& c = GetParam();
  glm::vec2 at = WorldOf({640.f, 300.f});
  if (!c.ragdoll) ShowPage(content::ItemKind::Gun);
  eng::GameObject* item = SpawnFromCard(c.ragdoll ? BlocksNames::Scientist : BlocksNames::AK47, at);
  ASSERT_NE(item, nullptr);
  StepSeconds(0.5f);
  // Held still, so only the change moves what is read.
  if (!c.ragdoll) item->GetComponent<game::GunConnection>()->SetIsFreeze(true);
  else item->GetComponent<game::PlayerConnection>()->SetIsFreeze(true);
  Step();
  const float before = c.read(*item);
  c.act(*world, *item);
  Step();
  const float changed = c.read(*item);
  // Without a real change the undo check below would pass without proving anything.
  ASSERT_GT(std::fabs(changed - before), 1e-3f) << c.name;
  auto& h = *SandboxHistory::Of(*world);
  // One call has to take back everything act did, however many panel calls it made.
  ASSERT_TRUE(h.Undo());
  Step();
  EXPECT_NEAR(c.read(*item), before, 1e-3f) << c.name;
  ASSERT_TRUE(h.Redo());
  Step();
  EXPECT_NEAR(c.read(*item), changed, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Panels, SandboxUndoChanges,
    ::testing::Values(
        ChangeCase{"gun turn", false,
                   [](eng::World& w, eng::GameObject& g) {
                     auto* p = w.FindObjectOfType<game::GunsController>();
                     // Makes the gun the panel's selection, which the call after it works on.
                     p->GunConnection(g.GetComponent<game::GunConnection>());
                     p->Rotate(1);
                   },
                   Turn},
        ChangeCase{"gun mirror", false,
                   [](eng::World& w, eng::GameObject& g) {
                     auto* p = w.FindObjectOfType<game::GunsController>();
                     p->GunConnection(g.GetComponent<game::GunConnection>());
                     p->Mirror();
                   },
                   [](eng::GameObject& g) { return game::IsMirrored(g) ? 1.f : 0.f; }},
        ChangeCase{"gun unfreeze", false,
                   [](eng::World& w, eng::GameObject& g) {
                     auto* p = w.FindObjectOfType<game::GunsController>();
                     p->GunConnection(g.GetComponent<game::GunConnection>());
                     // The test body froze the gun beforehand, so the value goes from 1 to 0, back
                     // to 1 on undo and to 0 on redo.
                     p->Freeze(false);
                   },
                   [](eng::GameObject& g) { return g.GetComponent<game::GunConnection>()->IsFreeze() ? 1.f : 0.f; }},
        ChangeCase{"ragdoll stretch (one slider drag)", true,
                   [](eng::World& w, eng::GameObject& g) {
                     auto* p = w.FindObjectOfType<game::PlayerController>();
                     p->OpenPanel(g.GetComponent<game::PlayerConnection>());
                     // Three slider values in a row count as one action: a single undo must return
                     // to the width before 0.7, not to 0.9, and a redo must land on 1.2.
                     for (float v : {0.7f, 0.9f, 1.2f}) p->OnChangeSliderX(v);
                   },
                   [](eng::GameObject& g) { return g.GetComponent<game::PlayerConnection>()->ScaleX(); }},
        ChangeCase{"ragdoll mirror", true,
                   [](eng::World& w, eng::GameObject& g) {
                     auto* p = w.FindObjectOfType<game::PlayerController>();
                     p->OpenPanel(g.GetComponent<game::PlayerConnection>());
                     p->RotateToggle(false);
                   },
                   [](eng::GameObject& g) {
                     return g.GetComponentInChildren<eng::SpriteRenderer>()->flipX ? 1.f : 0.f;
                   }}),
    [](const auto& info) {
      std::string n = info.param.name;
      // gtest accepts only letters, digits and underscores in these names, so "gun turn" becomes
      // "gun_turn". The cast is there because isalnum is undefined for negative char values.
      std::replace_if(n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
      return n;
    });

TEST_F(SandboxUndo, UndoneRemovalOfACarKeepsItsEngineItsTurnAboutAndItsAdMark) {
  ShowPage(content::ItemKind::Car);
  eng::GameObject* car = SpawnFromCard(BlocksNames::CarCornette, Ground());
  ASSERT_NE(car, nullptr);
  StepSeconds(0.5f);
  auto* conn = car->GetComponent<game::CarConnection>();
  // Written straight into the component and not through the panel, so the mark can come back only
  // with the removal's own record.
  conn->mark.NeedShowAds = true;
  conn->mark.CountMax = 3;
  auto* panel = world->FindObjectOfType<game::CarController>();
  panel->GunConnection(conn);
  // This is an action of its own in the history, and the last press of undo in this test goes back
  // to it.
  panel->RotateY();
  conn->UseAfterAds();  // the engine on
  Step();
  const uint32_t id = game::SandboxIdOf(*car);
  panel->GunConnection(conn);
  panel->DestroyCar();
  Step();
  ASSERT_EQ(game::FindSandboxItem(*world, id), nullptr);
  PressUndo();
  Step(2);
  eng::GameObject* back = game::FindSandboxItem(*world, id);
  ASSERT_NE(back, nullptr);
  auto* again = back->GetComponent<game::CarConnection>();
  EXPECT_TRUE(again->IsWorkEngine());
  EXPECT_TRUE(again->isRotateY);
  EXPECT_TRUE(again->mark.NeedShowAds);
  EXPECT_EQ(again->mark.CountMax, 3);
  // Undone once more, the turn about goes back too: the history reaches past the removal.
  PressUndo();
  // The turn was made on the car that was later removed, yet undoing it has to reach the restored
  // one. The engine was started between the turn and the removal, so getting here with one press
  // also shows that starting it adds no action.
  EXPECT_FALSE(again->isRotateY);
}

TEST_F(SandboxUndo, UndoNeverTouchesUnlocksOrCrystals) {
  SpawnDoll(Ground());
  // Writes out what the spawn left pending, so the text read next is a settled baseline.
  world->FlushSaves();
  const std::string blocks = FileText("blocks.json");
  const int crystals = game::CrystalCounter::Instance->CurrentCrystals();
  PressUndo();
  PressRedo();
  PressUndo();
  // Anything the three presses had queued for saving would reach the file here and show up in the
  // comparison.
  world->FlushSaves();
  EXPECT_EQ(FileText("blocks.json"), blocks);
  EXPECT_EQ(game::CrystalCounter::Instance->CurrentCrystals(), crystals);
}

TEST_F(SandboxUndo, KeepsItsLatestFiftyActionsAndANewActionForgetsTheRedo) {
  eng::GameObject* doll = SpawnDoll(Ground());
  auto* panel = world->FindObjectOfType<game::PlayerController>();
  panel->OpenPanel(doll->GetComponent<game::PlayerConnection>());
  // Together with the spawn this makes 61 actions. With fifty kept, the eleven oldest drop out:
  // the spawn and the toggles for i from 0 to 9.
  for (int i = 0; i < 60; ++i) panel->FreezeToggle(i % 2 == 0);
  EXPECT_EQ(history().UndoCount(), SandboxHistory::kMaxActions);
  int undone = 0;
  while (history().Undo()) ++undone;
  EXPECT_EQ(undone, int(SandboxHistory::kMaxActions));
  // The spawn fell out of the history: the ragdoll stays, as it was ten changes in (unfrozen).
  EXPECT_EQ(Items(), 1u);
  // The last toggle that dropped out was i = 9, which is odd and so set the flag to false.
  EXPECT_FALSE(doll->GetComponent<game::PlayerConnection>()->IsFreeze());
  // Redoes the toggle for i = 10, which freezes the ragdoll, so that the unfreeze on the next line
  // is a real change. It also leaves later actions waiting to be redone, which that change must
  // discard.
  ASSERT_TRUE(history().Redo());
  panel->FreezeToggle(false);
  EXPECT_EQ(history().RedoCount(), 0u);
}

}  // namespace
