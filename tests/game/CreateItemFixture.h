/*
 * Builds a small world in which catalogue buttons are pressed, dragged and released by direct
 * calls to their pointer handlers. The constructor sets up input, camera, templates and the scroll
 * view chain. A test then calls MakeStore and, where crystals matter, MakeWallet before
 * MakeButton, because a button reads its record when it becomes active. Results can be read from
 * the button's fields, from the store in memory and from the file on disk.
 */
#pragma once
// The scene a catalogue button lives in, for the button tests: a camera, the catalogue store, the
// wallet, the camera controller, the input system and a scroll view -> viewport -> content list.
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueTable.h"
#include "content/ui/CatalogueButton.h"
#include "content/ui/CatalogueLockView.h"
#include "content/ui/UiTemplates.h"
#include "engine/core/Preferences.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsService.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/camera/CameraController.h"
#include "game/catalogue/BlockHolder.h"
#include "game/crystals/CrystalCounter.h"
#include "game/ragdoll/FreezePlayer.h"
#include "game/shop/AdMarkCarrier.h"
#include "game/shop/AnotherTag.h"
#include "game/shop/CreateItem.h"
#include "game/shop/MobTag.h"
#include "game/tutorial/TutoController.h"
#include "tests/game/BlocksOnDisk.h"
#include "tests/support/WorldFixture.h"

namespace buttontest {

using namespace game;
namespace fs = std::filesystem;


// An item connection that carries the ad mark, standing in for the gun, grenade and car connections.
class MarkCarrier : public eng::Component, public IAdMarkCarrier {
 public:
  // The rank is chosen at construction, so one class can play any kind of carrier. The default
  // suits the gun template, which adds it without arguments.
  explicit MarkCarrier(AdMarkOrder rank = AdMarkOrder::Gun) : rank_(rank) {}
  AdMark mark;
  AdMark& GetAdMark() override { return mark; }
  AdMarkOrder AdMarkRank() const override { return rank_; }

 private:
  AdMarkOrder rank_;
};

inline constexpr const char* kCratePath = "Test/Crate";
inline constexpr const char* kGunPath = "Test/Gun";
inline constexpr const char* kDollPath = "Test/Doll";

// The arguments follow the field order of Block: identifier, unlocked, way, cost, spawns until an
// advertisement, spawn counter.
inline Block Rec(BlocksNames n, bool unlock, BlockWayToUnclock way, int cost, int often, int spawned) {
  return Block{n, unlock, way, cost, often, spawned};
}

// The scene a button lives in: a camera, the catalogue store, the wallet, the camera controller,
// the input system, and a scroll view -> viewport -> content list that holds the buttons.
class CreateItemTest : public test::WorldFixture {
 protected:
  CreateItemTest() {
    input = &world->AddSystem<eng::Input>();
    eng::GameObject* camGo = world->CreateObject("Main Camera");
    camGo->tag = "MainCamera";
    // The camera stands off the origin, so a screen-to-world conversion that ignored its position
    // would miss the points the tests expect.
    camGo->transform().SetPosition({2.f, 5.f, -10.f});
    camera = camGo->AddComponent<eng::Camera>();
    camCtrl = camGo->AddComponent<CameraController>();

    auto& res = world->resources();
    res.RegisterTemplate(kCratePath, eng::MakeTemplate("Crate", [](eng::GameObject&) {}));
    res.RegisterTemplate(kGunPath, eng::MakeTemplate("Gun", [](eng::GameObject& g) { g.AddComponent<MarkCarrier>(); }));
    res.RegisterTemplate(kDollPath, eng::MakeTemplate("Doll", [](eng::GameObject& g) { g.AddComponent<FreezePlayer>(); }));
    // The label must be created first: the price is read from child 0 of the badge, and the icon
    // is child 1.
    res.RegisterTemplate(kPriceBadgePath, eng::MakeTemplate("Price", [](eng::GameObject& g) {
      eng::RectTransform::Of(g);
      g.AddComponent<eng::Image>();
      eng::CreateUIObject(g.world(), "Label", &g)->AddComponent<eng::Text>();
      eng::CreateUIObject(g.world(), "Icon", &g)->AddComponent<eng::Image>();
    }));
    res.RegisterTemplate(kAdBadgePath, eng::MakeTemplate("RewAd", [](eng::GameObject& g) { g.AddComponent<eng::Image>(); }));

    eng::GameObject* canvas = eng::CreateUIObject(*world, "Canvas", nullptr);
    canvas->AddComponent<eng::Canvas>();
    // The nesting puts the scroll view three levels above a button (content, viewport, scroll
    // view), which is where a button looks for it.
    eng::GameObject* scrollGo = eng::CreateUIObject(*world, "Scroll View", canvas);
    scroll = scrollGo->AddComponent<eng::ScrollRect>();
    eng::GameObject* viewport = eng::CreateUIObject(*world, "Viewport", scrollGo);
    content = eng::CreateUIObject(*world, "Content", viewport);
    scroll->content = &eng::RectTransform::Of(*content);
  }

  void MakeStore(std::vector<Block> records) {
    world->CreateObject("Store")->AddComponent<BlockHolder>(std::move(records));
  }
  CrystalCounter* MakeWallet(int balance) {
    // The balance goes into the preferences before the component is added, because the wallet
    // takes its starting amount from there.
    world->prefs().SetInt("currentCrystals", balance);
    return world->CreateObject("Wallet")->AddComponent<CrystalCounter>();
  }

  // A button as the scene sets one up: fields first, then the object becomes active.
  CreateItem* MakeButton(BlocksNames name, std::string path, bool isDoll = false, eng::GameObject* parent = nullptr) {
    eng::GameObject* go = eng::CreateUIObject(*world, "Button", parent ? parent : content);
    // The object stays inactive while the fields are filled. If it were active, the button would
    // look up its record before it had its identifier.
    go->SetActive(false);
    go->AddComponent<eng::Image>();
    auto* b = go->AddComponent<CreateItem>();
    b->_blockName = name;
    b->_path = std::move(path);
    b->_isDoll = isDoll;
    go->SetActive(true);
    Step();  // before-first-frame work (badges)
    return b;
  }

  // Both positions are equal, so each event looks like a gesture that began where it is. Only Drag
  // sets the dragging flag.
  eng::PointerEventData Event(glm::vec2 pos, eng::GameObject* hit) const {
    eng::PointerEventData e;
    e.position = pos;
    e.pressPosition = pos;
    e.hit = hit;
    return e;
  }
  // The hit is the button's own object, which an unlocked button needs in order to arm. PressOn
  // passes another hit for the opposite case.
  void Press(CreateItem* b, glm::vec2 pos = {100, 100}) { b->OnPointerDown(Event(pos, &b->gameObject())); }
  void PressOn(CreateItem* b, eng::GameObject* hit) { b->OnPointerDown(Event({100, 100}, hit)); }
  void Drag(CreateItem* b, glm::vec2 pos) {
    eng::PointerEventData e = Event(pos, nullptr);
    e.dragging = true;
    b->OnDrag(e);
  }
  void Release(CreateItem* b, glm::vec2 pos = {100, 100}) { b->OnPointerUp(Event(pos, nullptr)); }
  // A whole gesture: press, drag out to pos, release; returns what was spawned.
  eng::GameObject* SpawnOnce(CreateItem* b, glm::vec2 pos = {640, 360}) {
    // The button keeps its last item after the release, so the result is compared with what it
    // held before. A gesture that spawns nothing returns null, not the previous item.
    eng::GameObject* before = b->spawnedObject.Get();
    Press(b);
    Drag(b, pos);
    Release(b, pos);
    eng::GameObject* now = b->spawnedObject.Get();
    return now != before ? now : nullptr;
  }

  // Stored reads the record in memory and OnDisk reads the saved one. Comparing both shows whether
  // a change was also written.
  std::optional<Block> Stored(BlocksNames n) const { return BlockHolder::Instance->FirstRecord(n); }
  std::optional<Block> OnDisk(BlocksNames n) const { return test::BlockOnDisk(*world, dir.path(), n); }
  glm::vec3 WorldAt(glm::vec2 screen) const { return camera->ScreenToWorldPoint(glm::vec3(screen, 0.f)); }
  // Looks at root objects only and skips those already marked for destruction.
  size_t CountOf(const char* name) const {
    size_t n = 0;
    for (eng::GameObject* go : world->RootObjects()) n += go->name == name && !go->IsDestroying();
    return n;
  }

  // These pointers belong to the world the constructor filled. A test that calls MakeWorld for a
  // second run must not use them afterwards.
  eng::Input* input = nullptr;
  eng::Camera* camera = nullptr;
  CameraController* camCtrl = nullptr;
  eng::ScrollRect* scroll = nullptr;
  eng::GameObject* content = nullptr;
};

}  // namespace buttontest
