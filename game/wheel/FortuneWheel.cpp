#include "game/wheel/FortuneWheel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsService.h"
#include "game/catalogue/BlockHolder.h"
#include "game/crystals/CrystalCounter.h"
#include "game/menu/ResultMessage.h"
#include "game/wheel/WheelPrizes.h"

namespace game {

namespace {

// One more, held at the largest count instead of wrapping (a hand-edited save can hold anything).
int PlusOne(int n) { return n == std::numeric_limits<int>::max() ? n : n + 1; }

// Every record of the item becomes {blockName, unlocked, all else 0}, blocks.json saved after each.
void OpenBlockIn(BlockHolder& store, BlocksNames blockName) {
  for (Block& record : store._blocks) {
    if (record.BlockName != blockName) continue;
    record = Block{blockName, true, BlockWayToUnclock::rewardAds, 0, 0, 0};
    store.Save();
  }
}

// A stored text goes into the log cut short: the preferences file may hold anything there.
std::string Quoted(const std::string& text) {
  constexpr size_t kMax = 40;
  return "\"" + (text.size() > kMax ? text.substr(0, kMax) + "..." : text) + "\"";
}

}  // namespace

void FortuneWheel::OnEnable() {
  _spinsCount = world().prefs().GetInt(kWheelSpinsCountKey, 0);
  if (_spinsCount < 0) {
    // No spin is ever owed: a count below zero comes from a hand-edited or damaged file.
    eng::Debug::LogWarning(eng::LogText("FortuneWheel: the stored spin count ", _spinsCount, " is below zero; it counts as 0"));
    _spinsCount = 0;
    StoreSpinsCount();
  }
  GrantDailyFreeSpin();
  adsLink_.Disconnect();
  if (eng::Button* b = _adsSpinBtn.Get()) adsLink_ = b->onClick.Connect([this] { AdsSpin(); });
  UpdateUI();
}

void FortuneWheel::OnDisable() {
  adsLink_.Disconnect();
  // The engine ends the spin's routine with the object; without this the wheel would count as
  // spinning for good and never turn again. The spin was paid and its stop decided when it
  // started: the wheel stands at that stop and the prize is granted now.
  if (isSpinning) {
    eng::Debug::Log("FortuneWheel: the wheel was put away before it stopped; it wins its prize now");
    FinishSpin();
  }
}

void FortuneWheel::StoreSpinsCount() { world().prefs().SetInt(kWheelSpinsCountKey, _spinsCount); }

void FortuneWheel::AddSpin() {
  _spinsCount = PlusOne(_spinsCount);
  StoreSpinsCount();
  // Earned (a day's wait or a watched advertisement): handed to the save writer at once.
  world().prefs().Flush();
}

void FortuneWheel::GrantDailyFreeSpin() {
  eng::Preferences& prefs = world().prefs();
  const std::string stored = prefs.GetString(LastFreeSpinKey, "");
  const eng::DateTime now = world().clock().UtcNow();
  std::optional<eng::DateTime> last;
  if (!stored.empty()) {
    last = eng::DateTime::Parse(stored);
    if (!last)
      eng::Debug::LogWarning(eng::LogText("FortuneWheel: the last free spin date ", Quoted(stored),
                                          " cannot be read; it counts as never, so a free spin is granted and the date is written anew"));
  }
  if (!last) {
    prefs.SetString(LastFreeSpinKey, now.ToString());
    AddSpin();
  } else {
    // A date in the future (the clock was put back) gives a negative span: nothing until 24 hours
    // after that date.
    double hours = double(now.unixMs - last->unixMs) / 3'600'000.0;
    if (hours >= FreeSpinIntervalHours) {
      prefs.SetString(LastFreeSpinKey, now.ToString());
      AddSpin();
    }
  }
  UpdateUI();
}

void FortuneWheel::UpdateUI() {
  if (eng::GameObject* dot = _redPointGO.Get()) dot->SetActive(_spinsCount > 0);
  if (eng::Text* label = _spinsCountText.Get()) label->text = std::to_string(_spinsCount);
}

void FortuneWheel::AdsSpin() {
  AdsService* ads = AdsService::instance.Get();
  if (!ads) {
    eng::Debug::LogWarning("FortuneWheel: there is no ads service; no spin can be watched for");
    return;
  }
  // One spin per request, however often the advertisement reports its end. The wheel may be put
  // away or its scene left before the end: the spin is then stored for its next opening.
  auto granted = std::make_shared<bool>(false);
  eng::Ref<FortuneWheel> self(this);
  eng::Ref<AdsService> service(ads);
  ads->ShowRewarded([granted, self, service] {
    if (*granted) return;
    *granted = true;
    if (FortuneWheel* wheel = self.Get()) {
      wheel->AddSpin();
      wheel->UpdateUI();
    } else if (AdsService* s = service.Get()) {
      eng::Preferences& prefs = s->world().prefs();
      prefs.SetInt(kWheelSpinsCountKey, PlusOne(prefs.GetInt(kWheelSpinsCountKey, 0)));
      prefs.Flush();
    }
    eng::Debug::Log("FortuneWheel: one spin granted for the advertisement");
  });
}

void FortuneWheel::StartSpin() {
  if (!isSpinning && _spinsCount >= 1) {
    if (!isActiveAndEnabled()) {
      eng::Debug::LogWarning("FortuneWheel: the wheel is not shown; it cannot spin");
      return;
    }
    eng::Preferences& prefs = world().prefs();
    // Where the wheel stops follows from where it stands: the steady slow-down turns it through
    // maxSpinSpeed * (spinDuration - one frame) / 2 degrees clockwise. The stop, and so the prize,
    // is decided now and saved in the same write as the payment; the spin ends exactly there.
    float frame = std::clamp(world().time().deltaTime, 0.f, 0.1f);
    float turn = maxSpinSpeed * std::max(spinDuration - frame, 0.f) / 2.f;
    plannedStop_ = std::fmod(WheelAngle() - std::fmod(turn, 360.f) + 360.f, 360.f);
    if (plannedStop_ >= 360.f) plannedStop_ = 0.f;
    // A stop on a sector's edge moves a hair into the sector, so the picture and the prize agree
    // whatever the rounding of the angle.
    float width = numberOfSectors > 0 ? 360.f / float(numberOfSectors) : 360.f;
    float into = plannedStop_ - std::floor(plannedStop_ / width) * width;
    if (into < 0.05f) plannedStop_ += 0.05f - into;
    else if (width - into < 0.05f) plannedStop_ -= 0.05f - (width - into);
    plannedSector_ = DetermineWinningSector(plannedStop_);
    if (prefs.GetInt(kFirstWheelKey, 0) == 0) prefs.SetInt(kFirstWheelKey, 1);
    --_spinsCount;
    StoreSpinsCount();
    prefs.SetInt(SpinsCountKey, PlusOne(prefs.GetInt(SpinsCountKey, 0)));
    prefs.SetInt(kPendingPrizeKey, plannedSector_);
    prefs.Flush();
    StartRoutine(SpinWheel());
    UpdateUI();
  } else if (_spinsCount <= 0) {
    eng::Debug::Log("No spins left.");
    ResultMessage::Show(world(), "msg.wheel.no_spins");
  }
}

eng::Routine FortuneWheel::SpinWheel() {
  isSpinning = true;
  spinTimeElapsed = 0.f;
  currentSpinSpeed = maxSpinSpeed;
  while (spinTimeElapsed < spinDuration) {
    float dt = world().time().deltaTime;
    spinTimeElapsed += dt;
    // Slows in a straight line to a stop; clockwise on the screen.
    float step = currentSpinSpeed * (1.f - spinTimeElapsed / spinDuration) * dt;
    if (eng::GameObject* wheel = wheelTransform.Get()) wheel->transform().Rotate({0.f, 0.f, -step});
    co_await eng::NextFrame();
  }
  FinishSpin();
}

void FortuneWheel::FinishSpin() {
  if (!isSpinning) return;  // the routine's own end after the wheel was put away
  // With steady frames the wheel is already there; uneven ones leave it a little off, mended while
  // it stands still.
  if (eng::GameObject* wheel = wheelTransform.Get()) wheel->transform().SetLocalRotation(eng::QuatFromZ(plannedStop_));
  int sector = DetermineWinningSector(WheelAngle());
  eng::Debug::Log(eng::LogText("Player WIN: ", sector));
  for (const eng::Ref<eng::Image>& picture : _rewardImage)
    if (eng::Image* image = picture.Get()) image->gameObject().SetActive(false);
  GrantPrize(sector);
  isSpinning = false;
}

float FortuneWheel::WheelAngle() const {
  const eng::GameObject* wheel = wheelTransform.Get();
  if (!wheel) return 0.f;
  float angle = std::fmod(wheel->transform().localEulerAngles().z, 360.f);
  if (angle < 0.f) angle += 360.f;
  // Rounding can land on 360 itself, which belongs to the first sector's start.
  if (angle >= 360.f) angle = 0.f;
  return angle;
}

int FortuneWheel::DetermineWinningSector(float finalRotation) const { return SectorForAngle(finalRotation, numberOfSectors); }

void FortuneWheel::GrantPrize(int sector) {
  std::optional<WheelPrize> prize = PrizeOfSector(sector);
  if (!prize || prize->kind == WheelPrizeKind::Nothing) {
    // The reward panel stays closed; without a word the spin would seem to have done nothing.
    ResultMessage::Show(world(), "msg.wheel.nothing");
    SavePrize(world(), sector);
    return;
  }
  if (eng::GameObject* panel = _panelReward.Get()) panel->SetActive(true);
  SavePrize(world(), sector);
  if (prize->picture >= 0 && size_t(prize->picture) < _rewardImage.size())
    if (eng::Image* image = _rewardImage[size_t(prize->picture)].Get()) image->gameObject().SetActive(true);
}

bool FortuneWheel::SavePrize(eng::World& world, int sector) {
  eng::Preferences& prefs = world.prefs();
  std::optional<WheelPrize> prize = PrizeOfSector(sector);
  bool granted = true;
  if (prize && prize->kind == WheelPrizeKind::Item) {
    if (BlockHolder::Instance) {
      // blocks.json first; the pending prize goes in a later write, so a game cut short between
      // the two unlocks the item once more at its next start, which changes nothing.
      OpenBlockIn(*BlockHolder::Instance, prize->item);
    } else {
      eng::Debug::LogWarning(eng::LogText("FortuneWheel: there is no catalogue store; ", BlocksNamesName(prize->item),
                                          " cannot be unlocked"));
      granted = false;
    }
  } else if (prize && prize->kind == WheelPrizeKind::Crystals) {
    if (CrystalCounter* wallet = CrystalCounter::Instance.Get()) {
      // The balance and the end of the pending prize go in one write.
      prefs.DeleteKey(kPendingPrizeKey);
      wallet->UpdateCrystals(prize->crystals);
      return true;
    }
    eng::Debug::LogWarning(eng::LogText("FortuneWheel: there is no crystal wallet; ", prize->crystals, " crystals cannot be added"));
    granted = false;
  }
  if (!granted) return false;
  prefs.DeleteKey(kPendingPrizeKey);
  prefs.Flush();
  return true;
}

void FortuneWheel::GrantPendingPrize(eng::World& world) {
  eng::Preferences& prefs = world.prefs();
  if (!prefs.HasKey(kPendingPrizeKey)) return;
  int sector = prefs.GetInt(kPendingPrizeKey, 0);
  std::optional<WheelPrize> prize = PrizeOfSector(sector);
  if (!prize) {
    eng::Debug::LogWarning(eng::LogText("FortuneWheel: the stored pending prize ", sector, " is no sector of the wheel; it is dropped"));
    prefs.DeleteKey(kPendingPrizeKey);
    prefs.Flush();
    return;
  }
  eng::Debug::Log(eng::LogText("FortuneWheel: a spin cut short last time wins its prize now: sector ", sector));
  SavePrize(world, sector);
}

void FortuneWheel::OpenBlock(BlocksNames blockName) {
  BlockHolder* store = BlockHolder::Instance.Get();
  if (!store) {
    eng::Debug::LogWarning(eng::LogText("FortuneWheel: there is no catalogue store; ", BlocksNamesName(blockName), " cannot be unlocked"));
    return;
  }
  OpenBlockIn(*store, blockName);
}

}  // namespace game
