/*
 * Runs one full-screen card at a time. Opening it stops the world's time and sound, the countdown
 * follows real time, and closing it restores both. A rewarded card that reaches its end reports to
 * the manager that asked for it, either at once or through a queue emptied in the update; one
 * closed early emits the skipped event instead. Managers and banners are held weakly, so the host
 * never keeps them alive.
 */
#include "game/ads/sdk/AdsHost.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ads/sdk/AdsManager.h"
#include "game/ads/sdk/AdsOverlayView.h"
#include "game/ads/sdk/AdsSdk.h"

namespace game {

AdsHost* AdsHost::Find(const eng::World& world) {
  for (eng::Component* c : world.AllComponents())
    if (auto* host = dynamic_cast<AdsHost*>(c); host && !host->IsDestroying()) return host;
  return nullptr;
}

AdsHost& AdsHost::For(eng::World& world) {
  if (AdsHost* host = Find(world)) return *host;
  eng::GameObject* go = world.CreateObject("Ads SDK");
  world.DontDestroyOnLoad(go);
  auto* host = go->AddComponent<AdsHost>();
  go->AddComponent<AdsOverlayView>();
  return *host;
}

bool AdsHost::Open(AdKind kind, const std::shared_ptr<AdsManager>& requester) {
  if (card_) {
    eng::Debug::LogWarning(eng::LogText("Ads: a ", AdKindName(kind),
                                        " advertisement was asked for while another is on screen; it is not shown"));
    return false;
  }
  const AdsConfig& config = AdsSdk::Config();
  AdCard c;
  c.kind = kind;
  c.duration = kind == AdKind::Rewarded ? config.rewardedSeconds
               : kind == AdKind::AppReturn ? config.appReturnSeconds
                                           : config.interstitialSeconds;
  c.openedAt = world().time().realtimeSinceStartup;
  // Cards take turns across all kinds: with three creatives, successive openings show 0, 1, 2,
  // then 0 again.
  if (!config.creatives.empty()) c.creative = config.creatives[nextCreative_++ % config.creatives.size()];
  c.requester = requester;
  card_ = std::move(c);
  // Reached only when no card was showing, so the saved time scale is never the zero set by an
  // earlier card.
  Pause();
  eng::Debug::Log(eng::LogText("Ads: ", AdKindName(kind), " advertisement opened"));
  return true;
}

float AdsHost::SecondsLeft() const {
  if (!card_) return 0;
  double elapsed = world().time().realtimeSinceStartup - card_->openedAt;
  // A 5 second card opened at 100 has 1.5 left at 103.5, and 0 rather than -2 at 107.
  return float(std::max(0.0, double(card_->duration) - elapsed));
}

bool AdsHost::CanClose() const {
  if (!card_) return false;
  return card_->kind == AdKind::Rewarded || SecondsLeft() <= 0;
}

bool AdsHost::Close() {
  if (!CanClose()) return false;
  // A countdown that ran out this very frame still counts, even if the update has not seen it yet.
  if (card_->kind == AdKind::Rewarded && !card_->rewardEarned && SecondsLeft() <= 0) FinishCountdown();
  // Read after the late countdown check above, which may just have earned the reward.
  const bool skipped = card_->kind == AdKind::Rewarded && !card_->rewardEarned;
  if (skipped)
    eng::Debug::Log("Ads: rewarded advertisement closed before the end; no reward");
  else
    eng::Debug::Log(eng::LogText("Ads: ", AdKindName(card_->kind), " advertisement closed"));
  // Copied out because the reset destroys the card. The skipped event goes out last, so its
  // handlers find the card gone and the world running again.
  std::weak_ptr<AdsManager> requester = card_->requester;
  card_.reset();
  Resume();
  if (skipped)
    if (auto m = requester.lock()) m->RewardedSkipped.Emit();
  return true;
}

void AdsHost::FinishCountdown() {
  // This flag keeps the update and Close from granting the same card twice.
  card_->rewardEarned = true;
  eng::Debug::Log("Ads: rewarded advertisement watched to the end");
  DeliverRewarded(card_->requester);
}

void AdsHost::DeliverRewarded(const std::weak_ptr<AdsManager>& manager) {
  if (!AdsSdk::InvokeEventsOnMainThread()) {
    if (auto m = manager.lock()) m->RewardedCompleted.Emit();
    return;
  }
  pendingRewarded_.push_back(manager);
}

void AdsHost::DispatchEvents() {
  // The queue is emptied before any handler runs, so a reward queued by a handler waits for the
  // next dispatch and does not disturb this loop.
  auto pending = std::move(pendingRewarded_);
  pendingRewarded_.clear();
  for (auto& weak : pending) {
    auto m = weak.lock();
    if (!m) continue;
    // One completion that throws does not stop the remaining managers from getting theirs.
    try {
      m->RewardedCompleted.Emit();
    } catch (const std::exception& e) {
      eng::Debug::LogError(eng::LogText("Ads: a rewarded completion failed: ", e.what()));
    }
  }
}

void AdsHost::OnUpdate() {
  if (card_ && card_->kind == AdKind::Rewarded && !card_->rewardEarned && SecondsLeft() <= 0) FinishCountdown();
  DispatchEvents();
}

void AdsHost::OnDestroy() {
  if (card_) {
    // A host destroyed while its card shows still gives the world its speed and sound back; no
    // skipped event is sent.
    card_.reset();
    Resume();
  }
}

void AdsHost::AddBanner(const std::shared_ptr<BannerView>& view) {
  // Dead and disposed views are dropped on each addition, which keeps the list from growing as
  // banners are replaced.
  std::erase_if(banners_, [](auto& w) {
    auto v = w.lock();
    return !v || v->disposed();
  });
  banners_.push_back(view);
}

std::vector<std::shared_ptr<BannerView>> AdsHost::VisibleBanners() const {
  std::vector<std::shared_ptr<BannerView>> out;
  for (auto& w : banners_)
    if (auto v = w.lock(); v && v->visible()) out.push_back(v);
  return out;
}

void AdsHost::Pause() {
  eng::Time& t = world().time();
  savedTimeScale_ = t.timeScale;
  t.timeScale = 0;
  if (auto* audio = world().GetSystem<eng::AudioSystem>()) {
    // Sound that was already paused before the card stays paused after it.
    savedAudioPaused_ = audio->paused();
    audio->SetPaused(true);
  }
}

void AdsHost::Resume() {
  world().time().timeScale = savedTimeScale_;
  if (auto* audio = world().GetSystem<eng::AudioSystem>()) audio->SetPaused(savedAudioPaused_);
}

}  // namespace game
