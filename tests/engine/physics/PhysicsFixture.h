#pragma once
// A headless world with physics, stepped one fixed step per frame, and helpers to make bodies.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace eng::test {

class PhysicsTest : public ::testing::Test {
 protected:
  World world;
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();

  /// Runs n frames of exactly one physics step each.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world.Frame(0.02f);
  }
  /// A dynamic (or other type) box body.
  GameObject* Box(const char* name, glm::vec2 pos, glm::vec2 size = {1, 1},
                  RigidbodyType2D type = RigidbodyType2D::Dynamic, GameObject* parent = nullptr) {
    GameObject* go = world.CreateObject(name, parent);
    go->transform().SetPosition(glm::vec3(pos, 0));
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    return go;
  }
  /// A static collider without a body: the top surface at y = 0, 40 wide.
  GameObject* Ground(const char* name = "Ground") {
    GameObject* go = world.CreateObject(name);
    go->transform().SetPosition({0, -0.5f, 0});
    go->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    return go;
  }
  static Rigidbody2D* Rb(GameObject* go) { return go->GetComponent<Rigidbody2D>(); }
};

/// Records the physics callbacks its object gets, and runs an optional action on a touch.
class ContactProbe : public Component {
 public:
  std::vector<Collision2D> collisions;
  std::vector<std::string> log;  // "enter:Name", "exit:Name", "hit:Name"
  std::function<void(const Collision2D&)> onHit;
  void OnCollisionBegin(const Collision2D& c) override {
    collisions.push_back(c);
    log.push_back("hit:" + (c.gameObject ? c.gameObject->name : std::string("?")));
    if (onHit) onHit(c);
  }
  void OnTriggerEnter(Collider2D& other) override { log.push_back("enter:" + other.gameObject().name); }
  void OnTriggerExit(Collider2D& other) override { log.push_back("exit:" + other.gameObject().name); }
};

}  // namespace eng::test
