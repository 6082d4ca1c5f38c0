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

// A stored text goes into the log cut short: the preferences file may hold anything there.
std::string Quoted(const std::string& text) {
  constexpr size_t kMax = 40;
  return "\"" + (text.size() > kMax ? text.substr(0, kMax) + "..." : text) + "\"";
}

}  // namespace

void FortuneWheel::OnEnable() {
  _spinsCount = world().prefs().GetInt(kWheelSpinsCountKey, 0);
  GrantDailyFreeSpin();
  adsLink_.Disconnect();
  if (eng::Button* b = _adsSpinBtn.Get()) adsLink_ = b->onClick.Connect([this] { AdsSpin(); });
  UpdateUI();
}

void FortuneWheel::OnDisable() {
  adsLink_.Disconnect();
  // The engine ends the spin's routine with the object; without this the wheel would count as
  // spinning for good and never turn again. The spin was paid when it started; it wins nothing.
  if (isSpinning) {
    isSpinning = false;
    eng::Debug::Log("FortuneWheel: the wheel was put away before it stopped; the spin wins nothing");
  }
}

void FortuneWheel::StoreSpinsCount() { world().prefs().SetInt(kWheelSpinsCountKey, _spinsCount); }

void FortuneWheel::AddSpin() {
  _spinsCount = PlusOne(_spinsCount);
  StoreSpinsCount();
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
      AddSpin();
      prefs.SetString(LastFreeSpinKey, now.ToString());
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
    if (prefs.GetInt(kFirstWheelKey, 0) == 0) prefs.SetInt(kFirstWheelKey, 1);
    --_spinsCount;
    StoreSpinsCount();
    prefs.SetInt(SpinsCountKey, PlusOne(prefs.GetInt(SpinsCountKey, 0)));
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
    return;
  }
  if (eng::GameObject* panel = _panelReward.Get()) panel->SetActive(true);
  if (prize->kind == WheelPrizeKind::Item) {
    OpenBlock(prize->item);
  } else if (CrystalCounter* wallet = CrystalCounter::Instance.Get()) {
    wallet->UpdateCrystals(prize->crystals);
  } else {
    eng::Debug::LogWarning(eng::LogText("FortuneWheel: there is no crystal wallet; ", prize->crystals, " crystals cannot be added"));
  }
  if (prize->picture >= 0 && size_t(prize->picture) < _rewardImage.size())
    if (eng::Image* image = _rewardImage[size_t(prize->picture)].Get()) image->gameObject().SetActive(true);
}

void FortuneWheel::OpenBlock(BlocksNames blockName) {
  BlockHolder* store = BlockHolder::Instance.Get();
  if (!store) {
    eng::Debug::LogWarning(eng::LogText("FortuneWheel: there is no catalogue store; ", BlocksNamesName(blockName), " cannot be unlocked"));
    return;
  }
  for (Block& record : store->_blocks) {
    if (record.BlockName != blockName) continue;
    record = Block{blockName, true, BlockWayToUnclock::rewardAds, 0, 0, 0};
    store->Save();
  }
}

}  // namespace game
