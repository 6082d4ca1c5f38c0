#include "game/shop/CreateItem.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsService.h"
#include "game/camera/CameraController.h"
#include "game/catalogue/BlockHolder.h"
#include "game/catalogue/PaidUnlocks.h"
#include "game/crystals/CrystalCounter.h"
#include "game/ragdoll/FreezePlayer.h"
#include "game/items/GunInput.h"
#include "game/items/KnifeInput.h"
#include "game/shop/AdMarkCarrier.h"
#include "game/shop/AnotherTag.h"
#include "game/shop/MobTag.h"
#include "game/sandbox/ItemSnapshot.h"
#include "game/sandbox/SandboxHistory.h"
#include "game/tutorial/TutoController.h"

namespace game {

namespace {

std::string ItemText(BlocksNames name) {
  std::string_view n = BlocksNamesName(name);
  return n.empty() ? eng::LogText("item ", int32_t(name)) : std::string(n);
}

// The record an unlock leaves behind, whoever makes it.
Block UnlockedRecord(BlocksNames name) { return ButtonUnlockRecord(name); }

// Writes the record into the store and saves; false (logged) when there is no store.
bool WriteRecord(const Block& record) {
  BlockHolder* store = BlockHolder::Instance.Get();
  if (!store) {
    eng::Debug::LogError(eng::LogText("The catalogue store is missing: the record of ", ItemText(record.BlockName),
                                      " was not saved"));
    return false;
  }
  store->ReplaceRecords(record);
  store->Save();
  return true;
}

// The scene's camera controller, enabled or not: a press must find it even while an earlier press
// still holds it switched off, so the release can switch it back on.
CameraController* FindCameraController(eng::World& world) {
  for (eng::Component* c : world.AllComponents())
    if (auto* cc = dynamic_cast<CameraController*>(c); cc && !cc->IsDestroying() && cc->gameObject().activeInHierarchy())
      return cc;
  return nullptr;
}

// An item out of a card is out of every contact while the finger has it: pulled up through the
// ground behind the catalogue it would be knocked round, and swept through a heap on its way it
// would be a club (see DragInput). It comes out level, as its template made it.
void HoldItem(eng::GameObject& item, bool held) {
  for (eng::Rigidbody2D* rb : item.GetComponentsInChildren<eng::Rigidbody2D>()) rb->SetCollisionsEnabled(!held);
}

// A ragdoll in the finger is frozen (its parts may only turn) and out of the world's contacts: with
// every part's centre pinned, a touch that turns a part (the ground it is pulled out of, another
// ragdoll) would swing its pins away from its neighbours', and no hinge could pull them back until
// release. Born frozen, so no step ever runs with it loose where it spawned.
void HoldRagdoll(eng::GameObject& doll, bool held) {
  if (FreezePlayer* freeze = doll.GetComponent<FreezePlayer>()) freeze->Freze(held);
  HoldItem(doll, held);
}

// Where the pointer that holds the item is: the first touch, else the mouse while its left button is held.
bool HeldPointer(const eng::World& world, glm::vec2& position) {
  const eng::Input* input = world.GetSystem<eng::Input>();
  if (!input) return false;
  if (input->touchCount() > 0) {
    position = input->touches().front().position;
    return true;
  }
  if (input->GetMouseButton(eng::kMouseLeft)) {
    position = input->mousePosition();
    return true;
  }
  return false;
}

}  // namespace

void CreateItem::OnEnable() {
  eng::Transform* up = transform().parent();
  for (int i = 0; i < 2 && up; ++i) up = up->parent();
  _scrollRect = up ? up->gameObject().GetComponent<eng::ScrollRect>() : nullptr;
  if (!_scrollRect && !warnedNoScroll_) {
    warnedNoScroll_ = true;
    eng::Debug::LogWarning(eng::LogText("Catalogue button \"", gameObject().name,
                                        "\" has no scroll view three levels up; the list will not be held still while dragging"));
  }

  itemTemplate = world().resources().LoadTemplate(_path);
  // Said once: the button becomes active again at every opening of its catalogue page.
  if (!itemTemplate && !warnedNoTemplate_) {
    warnedNoTemplate_ = true;
    eng::Debug::LogError(eng::LogText("Catalogue button \"", gameObject().name, "\" (", ItemText(_blockName),
                                      "): no template is registered at \"", _path, "\"; nothing can be spawned from it"));
  }
  LoadBadgeTemplates();
  ReadRecord();
  // Unlocked elsewhere while the button was hidden: badges made when it was locked go.
  if (!_isLock) RemoveBadges();
  if (BlockHolder* store = BlockHolder::Instance.Get())
    storeChanged_ = store->Changed.Connect([this] { TakeUnlockFromStore(); });
}

void CreateItem::TakeUnlockFromStore() {
  if (!_isLock) return;
  BlockHolder* store = BlockHolder::Instance.Get();
  std::optional<Block> record = store ? store->FirstRecord(_blockName) : std::nullopt;
  if (!record || !record->IsUnlock) return;
  ReadRecord();
  RemoveBadges();
}

void CreateItem::LoadBadgeTemplates() {
  rewImgPref = world().resources().LoadTemplate(kAdBadgePath);
  pricePref = world().resources().LoadTemplate(kPriceBadgePath);
}

void CreateItem::ReadRecord() {
  BlockHolder* store = BlockHolder::Instance.Get();
  if (!store) {
    eng::Debug::LogWarning(eng::LogText("The catalogue store is missing: button of ", ItemText(_blockName),
                                        " keeps its own lock values"));
    return;
  }
  for (const Block& b : store->_blocks) {
    if (b.BlockName != _blockName) continue;
    _blockWayToUnlock = b.HowUnclock;
    _howMuchWasSpawn = b.HowMuchWasSpawn;
    _howMuchSpawnToAds = b.HowOftenAds;
    _isLock = !b.IsUnlock;
    _costToUnclok = b.CostToUnlock;
    return;
  }
}

void CreateItem::OnStart() {
  LoadBadgeTemplates();
  if (!_isLock) return;
  if (_blockWayToUnlock == BlockWayToUnclock::crystals) {
    if (!pricePref) {
      eng::Debug::LogError(eng::LogText("No price badge template at \"", kPriceBadgePath, "\""));
      return;
    }
    eng::GameObject* badge = world().Instantiate(pricePref, &gameObject());
    priceGo = badge;
    eng::Text* label = badge->transform().childCount() > 0
                           ? badge->transform().GetChild(0)->gameObject().GetComponent<eng::Text>()
                           : nullptr;
    if (label) label->text = std::to_string(_costToUnclok);
    else eng::Debug::LogError(eng::LogText("The price badge \"", kPriceBadgePath, "\" has no text label on its first child"));
  } else if (_blockWayToUnlock == BlockWayToUnclock::rewardAds) {
    if (!rewImgPref) {
      eng::Debug::LogError(eng::LogText("No ad badge template at \"", kAdBadgePath, "\""));
      return;
    }
    rewGo = world().Instantiate(rewImgPref, &gameObject());
  }
}

void CreateItem::OnPointerDown(const eng::PointerEventData& e) {
  pressed_ = true;
  camController = FindCameraController(world());
  if (camController) camController->SetEnabled(false);

  if (!_isLock) {
    if (e.hit.Get() != &gameObject()) return;  // a badge or another child: no arming
    if (_blockWayToUnlock == BlockWayToUnclock::useForAds) ReadRecord();
    _startDragFirst = true;
    return;
  }
  switch (_blockWayToUnlock) {
    case BlockWayToUnclock::crystals: UnlockByCrystals(); break;
    case BlockWayToUnclock::rewardAds: UnlockByAdvertisement(); break;
    case BlockWayToUnclock::useForAds: break;
  }
}

void CreateItem::UnlockByCrystals() {
  CrystalCounter* wallet = CrystalCounter::Instance.Get();
  if (!wallet) {
    eng::Debug::LogWarning("The crystal wallet is missing: the item cannot be bought");
    return;
  }
  if (!BlockHolder::Instance) {
    eng::Debug::LogWarning("The catalogue store is missing: the item cannot be bought");
    return;
  }
  // A price below zero (a damaged record) must not pay the player for the unlock.
  int32_t cost = std::max<int32_t>(_costToUnclok, 0);
  if (wallet->CurrentCrystals() < cost) return;
  // All or nothing across a game cut short: the payment and a note of the item go in one
  // preferences write, the unlock follows in blocks.json, and the note goes in a write after it;
  // a next start that finds the note finishes the unlock (PaidUnlocks.h).
  eng::Preferences& prefs = world().prefs();
  NotePaidUnlock(prefs, _blockName);
  wallet->UpdateCrystals(-cost);
  Unlock();
  ClearPaidUnlock(prefs, _blockName);
  prefs.Flush();
  RemoveBadges();
}

void CreateItem::UnlockByAdvertisement() {
  AdsService* ads = AdsService::instance.Get();
  if (!ads) {
    eng::Debug::LogWarning("The ads service is missing: the item cannot be unlocked by an advertisement");
    return;
  }
  eng::Ref<CreateItem> self(this);
  BlocksNames name = _blockName;
  ads->ShowRewarded([self, name] {
    if (CreateItem* button = self.Get()) {
      button->Unlock();
      button->RemoveBadges();
      return;
    }
    // The button went (page closed, scene changed) while the advertisement ran: the player still
    // watched it, so the unlock is kept in the store.
    if (WriteRecord(UnlockedRecord(name)))
      eng::Debug::Log(eng::LogText("Unlocked ", ItemText(name), " after its catalogue button was gone"));
  });
}

void CreateItem::Unlock() {
  BlockHolder* store = BlockHolder::Instance.Get();
  if (store) store->ReplaceRecords(UnlockedRecord(_blockName));
  _isLock = false;
  eng::Debug::Log(eng::LogText("после ", _isLock));
  if (store) store->Save();
  else eng::Debug::LogError(eng::LogText("The catalogue store is missing: the unlock of ", ItemText(_blockName), " was not saved"));
}

void CreateItem::RemoveBadges() {
  try {
    if (eng::GameObject* ad = rewGo.Get()) world().Destroy(ad);
    if (eng::GameObject* price = priceGo.Get()) world().Destroy(price);
  } catch (const std::exception& ex) {
    eng::Debug::LogWarning(eng::LogText("An error occurred while trying to destroy objects: ", ex.what()));
  }
  rewGo.Reset();
  priceGo.Reset();
}

bool CreateItem::CanSpawn() {
  // Templates may be registered after the button became active: look once more before giving up.
  if (!itemTemplate) itemTemplate = world().resources().LoadTemplate(_path);
  if (!itemTemplate) {
    eng::Debug::LogError(eng::LogText("Cannot spawn ", ItemText(_blockName), ": no template is registered at \"", _path, "\""));
    return false;
  }
  if (!eng::Camera::main(world())) {
    eng::Debug::LogError(eng::LogText("Cannot spawn ", ItemText(_blockName), ": the scene has no camera"));
    return false;
  }
  return true;
}

void CreateItem::OnDrag(const eng::PointerEventData& e) {
  if (!_startDragFirst) return;
  if (!CanSpawn()) {
    // Disarmed so the rest of this gesture does not repeat the error on every move.
    _startDragFirst = false;
    return;
  }
  eng::Preferences& prefs = world().prefs();
  if (prefs.GetInt(kWasTutoKey, 0) == 0) {
    prefs.SetInt(kWasTutoKey, 1);
    if (TutoController* tuto = world().FindObjectOfType<TutoController>()) tuto->StopAnimation();
  }
  _startDragFirst = false;
  if (_howMuchWasSpawn < std::numeric_limits<int32_t>::max()) ++_howMuchWasSpawn;
  SetScrollEnabled(false);
  bool due = _blockWayToUnlock == BlockWayToUnclock::useForAds && _howMuchWasSpawn >= _howMuchSpawnToAds;
  Spawn(e.position, due);
  WriteSpawnRecord();
}

eng::GameObject* CreateItem::Spawn(glm::vec2 screenPosition, bool dueAdvertisement) {
  if (!CanSpawn()) return nullptr;
  glm::vec3 p = eng::Camera::main(world())->ScreenToWorldPoint(glm::vec3(screenPosition, 0.f));
  eng::GameObject* go = world().Instantiate(itemTemplate, glm::vec3(p.x, p.y, 0.f));
  spawnedObject = go;
  isDragging = true;
  if (dueAdvertisement) MarkDueAdvertisement(*go, _blockName, _howMuchSpawnToAds);
  if (_isDoll) {
    go->AddComponent<MobTag>();
    HoldRagdoll(*go, true);
  } else {
    HoldItem(*go, true);
  }
  auto* tag = go->AddComponent<AnotherTag>();
  tag->blockName = _blockName;
  tag->sandboxId = NextSandboxId(world());
  return go;
}

void CreateItem::WriteSpawnRecord() {
  Block b;
  b.BlockName = _blockName;
  b.IsUnlock = !_isLock;
  b.HowUnclock = _blockWayToUnlock;
  b.CostToUnlock = 0;
  b.HowOftenAds = _howMuchSpawnToAds;
  b.HowMuchWasSpawn = _howMuchWasSpawn;
  WriteRecord(b);
}

void CreateItem::OnUpdate() {
  if (!isDragging) return;
  eng::GameObject* item = spawnedObject.Get();
  glm::vec2 pointer;
  if (!item || !HeldPointer(world(), pointer)) return;
  eng::Camera* cam = eng::Camera::main(world());
  if (!cam) return;
  glm::vec3 p = cam->ScreenToWorldPoint(glm::vec3(pointer, 0.f));
  if (_isDoll) {
    if (FreezePlayer* freeze = item->GetComponent<FreezePlayer>()) freeze->Freze(true);
    item->transform().SetPosition(glm::vec3(p.x, p.y, transform().position().z));
  } else {
    item->transform().SetPosition(glm::vec3(p.x, p.y, 0.f));
    // Put in place every frame, it gathers no fall to let loose at release: it drops where let go.
    for (eng::Rigidbody2D* rb : item->GetComponentsInChildren<eng::Rigidbody2D>()) {
      rb->SetVelocity(glm::vec2(0.f));
      rb->SetAngularVelocity(0.f);
    }
  }
}

void CreateItem::OnPointerUp(const eng::PointerEventData&) { EndGesture(); }

void CreateItem::OnDisable() {
  storeChanged_.Disconnect();
  // Hidden mid-gesture (a page switch): the release will not come, so the gesture ends here and
  // the camera and the list do not stay switched off.
  if (pressed_ || isDragging) EndGesture();
}

void CreateItem::EndGesture() {
  pressed_ = false;
  SetScrollEnabled(true);
  const bool spawnedNow = isDragging;
  isDragging = false;
  if (CameraController* cc = camController.Get()) cc->SetEnabled(true);
  eng::GameObject* item = spawnedObject.Get();
  if (!item) return;
  if (!_isDoll) HoldItem(*item, false);
  try {
    if (_isDoll) HoldRagdoll(*item, false);
    else if (FreezePlayer* freeze = item->GetComponent<FreezePlayer>()) freeze->Freze(false);
  } catch (const std::exception& ex) {
    eng::Debug::LogWarning(eng::LogText("An error occurred while trying to freex player: ", ex.what()));
  }
  // A gun or blade dragged out of its card and let go by a ragdoll's hand is taken into it, as
  // when it is dragged again and let go there.
  if (GunInput* gun = item->GetComponent<GunInput>()) gun->ReleaseAndCheckHand();
  else if (KnifeInput* knife = item->GetComponent<KnifeInput>()) knife->ReleaseAndCheckHand();
  if (spawnedNow)
    if (SandboxHistory* history = SandboxHistory::Of(world())) history->NoteSpawn(*item);
}

void CreateItem::SetScrollEnabled(bool on) {
  if (eng::ScrollRect* scroll = _scrollRect.Get()) scroll->SetEnabled(on);
}

}  // namespace game
