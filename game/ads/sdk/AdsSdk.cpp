/*
 * Keeps the advertising settings and the list of live managers in one process-wide state that the
 * static methods share. The config is loaded on first use unless one was set before. A hidden
 * notice followed by a restored one makes the tracked managers show their app-return
 * advertisements.
 */
#include "game/ads/sdk/AdsSdk.h"

#include <optional>
#include <set>

#include "engine/core/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/TextClip.h"
#include "game/ads/sdk/AdsHost.h"
#include "game/ads/sdk/AdsManager.h"

namespace game {

namespace {
struct SdkState {
  AdsMode mode = AdsMode::Interactive;
  bool mainThread = false;
  std::optional<AdsConfig> config;
  // Weak, in order of creation: the list keeps no manager alive, and its end holds the newest.
  std::vector<std::weak_ptr<AdsManager>> managers;
  bool hidden = false;
};
SdkState& State() {
  static SdkState s;
  return s;
}
}  // namespace

void AdsSdk::SetMode(std::string_view mode) {
  // Names must match AdsModeName exactly, including case; a new mode has to join this list to be
  // selectable by name.
  for (AdsMode m : {AdsMode::Interactive, AdsMode::Complete, AdsMode::Close, AdsMode::NotReady})
    if (mode == AdsModeName(m)) {
      SetMode(m);
      return;
    }
  if (mode.empty()) {
    SetMode(AdsMode::Interactive);
    return;
  }
  eng::Debug::LogWarning(eng::LogText("Ads: unknown ads mode \"", eng::ClipInput(mode),
                                      "\" (use interactive, complete, close or notready); interactive is used"));
  SetMode(AdsMode::Interactive);
}

void AdsSdk::SetMode(AdsMode mode) { State().mode = mode; }
AdsMode AdsSdk::Mode() { return State().mode; }

void AdsSdk::SetInvokeEventsOnMainThread(bool on) { State().mainThread = on; }
bool AdsSdk::InvokeEventsOnMainThread() { return State().mainThread; }

std::filesystem::path AdsSdk::DefaultConfigPath() { return eng::GameData::File("ads.json"); }

const AdsConfig& AdsSdk::Config() {
  SdkState& s = State();
  // A config set earlier through LoadConfig or UseConfig means the default file is not read.
  if (!s.config) s.config = LoadAdsConfig(DefaultConfigPath());
  return *s.config;
}

void AdsSdk::LoadConfig(const std::filesystem::path& path) { State().config = LoadAdsConfig(path); }
void AdsSdk::UseConfig(AdsConfig config) { State().config = std::move(config); }

AdsManagerBuilder AdsSdk::CreateManagerBuilder(eng::World& world) { return AdsManagerBuilder(world); }

void AdsSdk::Track(const std::shared_ptr<AdsManager>& manager) {
  auto& list = State().managers;
  std::erase_if(list, [](auto& w) { return w.expired(); });
  list.push_back(manager);
}

void AdsSdk::OnAppHidden() { State().hidden = true; }

void AdsSdk::OnAppRestored() {
  SdkState& s = State();
  // A restore without a hide before it shows nothing, and clearing the flag makes each hide count
  // once.
  if (!s.hidden) return;
  s.hidden = false;
  // One advertisement per screen: the newest manager with app-return advertisements shows it.
  std::set<AdsHost*> served;
  for (auto it = s.managers.rbegin(); it != s.managers.rend(); ++it) {
    auto m = it->lock();
    if (!m || !m->AppReturnAdsEnabled() || !m->host() || served.count(m->host())) continue;
    // The screen counts as served before the attempt, so if this manager shows nothing, an older
    // one is not tried.
    served.insert(m->host());
    m->ShowAppReturn();
  }
}

}  // namespace game
