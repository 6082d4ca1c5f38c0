// What a shot shows: the bullet flies as a tracer streak a player can follow at the start zoom,
// and where it strikes a puff flies off and the struck part is knocked along the bullet's way.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/catalogue/BlocksNames.h"
#include "game/health/PlayerHP.h"
#include "game/items/BulletCollisions.h"
#include "game/items/GunConnection.h"
#include "tests/game/ItemSceneFixture.h"

using namespace eng;
using game::BlocksNames;

namespace {

class BulletHit : public test::ItemScene {
 protected:
  /// A gun frozen at a world point, turned to this angle.
  game::GunConnection* FrozenGun(BlocksNames name, glm::vec2 at, float degrees = 0.f) {
    GameObject* gun = Place(name, at);
    if (!gun) return nullptr;
    auto* con = gun->GetComponent<game::GunConnection>();
    Step();
    gun->transform().SetPosition(glm::vec3(at, 0.f));
    gun->transform().SetRotation(QuatFromZ(degrees));
    con->SetIsFreeze(true);
    Step(2);
    return con;
  }
  GameObject* Bullet() {
    for (game::BulletCollisions* b : world->FindObjectsOfType<game::BulletCollisions>())
      if (!b->gameObject().IsDestroying()) return &b->gameObject();
    return nullptr;
  }
  int Puffs() {
    int n = 0;
    for (GameObject* go : world->RootObjects()) n += go->name == "BulletPuff" && !go->IsDestroying();
    return n;
  }
};

}  // namespace

// On a 1280x592 screen at the start zoom, a bullet in flight over the sky is a warm streak of at
// least 12 by 2 pixels behind its slug (it was a speck of 2 to 4).
TEST_F(BulletHit, ABulletInFlightIsATracerStreakAtTheStartZoom) {
  Open(0, {1280, 592});
  game::GunConnection* con = FrozenGun(BlocksNames::AK47, {-6.f, 3.5f});
  ASSERT_NE(con, nullptr);
  con->MakeShot();
  Step(3);  // away from the muzzle flash
  GameObject* bullet = Bullet();
  ASSERT_NE(bullet, nullptr);
  const glm::vec2 at = ScreenOf(glm::vec2(bullet->transform().position()));
  Shot("BulletTracer.png");
  // The streak trails behind the slug (the bullet flies to the right); warm pixels against the sky.
  int left = 1 << 20, right = -1, low = 1 << 20, high = -1;
  for (int y = int(at.y) - 12; y <= int(at.y) + 12; ++y)
    for (int x = int(at.x) - 60; x <= int(at.x) + 8; ++x) {
      Color32 c = app->renderer().ReadPixel(x, y);
      if (c.r < 220 || c.g < 140 || c.b > 200) continue;
      left = std::min(left, x), right = std::max(right, x), low = std::min(low, y), high = std::max(high, y);
    }
  ASSERT_GE(right, 0) << "no tracer pixels near the bullet at " << at.x << ", " << at.y;
  EXPECT_GE(right - left + 1, 12) << "long enough to follow (" << cam().PixelsPerUnit() << " pixels a unit)";
  EXPECT_GE(high - low + 1, 2) << "thick enough to see";
  EXPECT_LE(high - low + 1, 10) << "a streak, not a blob";
}

// A shot into a ragdoll lying on the ground: the struck part loses health, a puff flies off where it
// was struck, and the part is knocked along the bullet's way (the bullet's own touch barely stirred
// it: a third of a unit a second).
TEST_F(BulletHit, AHitThrowsUpAPuffAndKnocksThePartItStrikes) {
  GameObject* doll = Place(BlocksNames::Scientist, {2.f, 1.f});
  ASSERT_NE(doll, nullptr);
  StepSeconds(2.f);
  const glm::vec2 torso(doll->transform().position());
  game::GunConnection* con = FrozenGun(BlocksNames::AK47, {-3.f, torso.y});
  ASSERT_NE(con, nullptr);
  std::vector<game::PlayerHP*> parts = doll->GetComponentsInChildren<game::PlayerHP>();
  std::vector<float> health;
  for (game::PlayerHP* hp : parts) health.push_back(hp->hp());
  con->MakeShot();
  game::PlayerHP* struck = nullptr;
  for (int f = 0; f < 30 && !struck; ++f) {
    Step();
    for (size_t i = 0; i < parts.size(); ++i)
      if (parts[i]->hp() < health[i]) struck = parts[i];
  }
  ASSERT_NE(struck, nullptr) << "the bullet hit the ragdoll";
  auto* body = struck->gameObject().GetComponent<Rigidbody2D>();
  EXPECT_GT(body->velocity().x, 2.f) << struck->gameObject().name << " knocked along the bullet's way";
  EXPECT_LE(glm::length(body->velocity()), game::BulletCollisions::kMostKnockSpeed + 1.f) << "jolted, not flung";
  ASSERT_EQ(Puffs(), 1) << "a puff where it struck";
  GameObject* puff = nullptr;
  for (GameObject* go : world->RootObjects())
    if (go->name == "BulletPuff") puff = go;
  EXPECT_LT(glm::distance(glm::vec2(puff->transform().position()), body->position()), 0.6f);
  Step();
  Shot("BulletHit.png");
  StepSeconds(1.f);
  EXPECT_EQ(Puffs(), 0) << "the puff is gone a moment later";
}

// A hit on anything else shows as well: a bullet into a block throws up a puff.
TEST_F(BulletHit, AHitOnABlockThrowsUpAPuffToo) {
  GameObject* block = Place(BlocksNames::StoneBlockBig, {2.f, 1.f});
  ASSERT_NE(block, nullptr);
  StepSeconds(1.f);
  game::GunConnection* con = FrozenGun(BlocksNames::SCAR, {-3.f, glm::vec2(block->transform().position()).y});
  ASSERT_NE(con, nullptr);
  con->MakeShot();
  int most = 0;
  for (int f = 0; f < 20; ++f) {
    Step();
    most = std::max(most, Puffs());
  }
  EXPECT_EQ(most, 1);
  EXPECT_EQ(Bullet(), nullptr) << "the bullet is gone";
}
