#include "game/vote/VotingSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsService.h"
#include "game/locolize/Phrasebook.h"
#include "game/menu/ResultMessage.h"

namespace game {

namespace {

// The start count kept from earlier runs. A value that is not a count (a text, a negative number)
// is counted from zero again; the highest count stays where it is rather than wrap around.
int NextLaunchCount(eng::Preferences& prefs) {
  const char* key = VotingSystem::kLaunchCountKey;
  int stored = prefs.GetInt(key, 0);
  if (prefs.HasKey(key) && prefs.GetInt(key, -1) != stored) {
    eng::Debug::LogWarning(eng::LogText("VotingSystem: \"", key, "\" is not a number; counting the starts from 0 again"));
    stored = 0;
  } else if (stored < 0) {
    eng::Debug::LogWarning(eng::LogText("VotingSystem: \"", key, "\" was ", stored, "; counting the starts from 0 again"));
    stored = 0;
  }
  return stored == INT_MAX ? stored : stored + 1;
}

void ShowCaptions(const std::vector<eng::Ref<eng::Text>>& labels, const std::vector<std::string>& keys) {
  for (size_t i = 0; i < labels.size() && i < keys.size(); ++i)
    if (eng::Text* t = labels[i].Get()) Localise(*t, keys[i]);
}

}  // namespace

std::string VotingSystem::PercentText(float share) {
  // nearbyint follows the default rounding mode, which sends halves to the even neighbour.
  long percent = std::lrint(std::nearbyint(double(share) * 100.0));
  return std::to_string(percent) + " %";
}

namespace {

// Splits total into whole parts in proportion to weights: each part rounded down, and what is
// still missing goes one each to the largest remainders (the earlier one on a tie).
std::vector<int> Apportion(int total, const std::vector<double>& weights) {
  std::vector<int> whole(weights.size(), 0);
  double sum = 0;
  for (double w : weights) sum += std::max(0.0, w);
  if (sum <= 0 || total <= 0) return whole;
  std::vector<double> rest(weights.size(), 0.0);
  int given = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    double exact = std::max(0.0, weights[i]) / sum * double(total);
    whole[i] = int(std::floor(exact + 1e-9));
    rest[i] = exact - double(whole[i]);
    given += whole[i];
  }
  std::vector<size_t> order(weights.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&rest](size_t a, size_t b) { return rest[a] > rest[b] + 1e-9; });
  for (size_t k = 0; given < total && k < order.size(); ++k, ++given) ++whole[order[k]];
  return whole;
}

}  // namespace

std::vector<int> VotingSystem::WholePercents(const std::vector<float>& shares) {
  return Apportion(100, std::vector<double>(shares.begin(), shares.end()));
}

bool VotingSystem::ShowsClassTwo(int launchCount) { return launchCount < 3 || (launchCount / 3) % 2 == 1; }

std::string VotingSystem::VoteKey(int sliderIndex) const { return PrefsSaveString + std::to_string(sliderIndex); }

float VotingSystem::Uniform(float min, float max) {
  if (uniform) return uniform(min, max);
  return world().random().Range(min, max);
}

void VotingSystem::ShowShares() {
  std::vector<int> percents = WholePercents(shares_);
  for (size_t i = 0; i < shares_.size(); ++i) {
    if (i < sliders.size())
      if (eng::Slider* s = sliders[i].Get()) s->SetValue(shares_[i]);
    if (i < text.size())
      if (eng::Text* t = text[i].Get()) t->text = std::to_string(percents[i]) + " %";
  }
}

void VotingSystem::CountVote(int sliderIndex) {
  if (sliderIndex < 0 || size_t(sliderIndex) >= shares_.size()) return;
  std::vector<int> percents = WholePercents(shares_);
  const size_t chosen = size_t(sliderIndex);
  const int moved = std::min(kVotePoints, 100 - percents[chosen]);
  // The others give the points up in proportion to what they hold.
  std::vector<double> held(percents.begin(), percents.end());
  held[chosen] = 0;
  std::vector<int> given = Apportion(moved, held);
  for (size_t i = 0; i < percents.size(); ++i) percents[i] -= given[i];
  percents[chosen] += moved;
  for (size_t i = 0; i < shares_.size(); ++i) shares_[i] = float(percents[i]) / 100.f;
  ShowShares();
}

void VotingSystem::SetRandomVotes() {
  // Clamped so that a stand-in source (or rounding at the ends) still gives three shares of one whole.
  float r1 = std::clamp(Uniform(0.f, 1.f), 0.f, 1.f);
  float rest = 1.f - r1;
  float r2 = std::clamp(Uniform(0.f, rest), 0.f, rest);
  float r3 = std::max(0.f, rest - r2);
  shares_ = {r1, r2, r3};
  ShowShares();
}

void VotingSystem::SetDisplayedSprites(const std::vector<std::shared_ptr<eng::Sprite>>& sprites) {
  for (size_t i = 0; i < displayedImages.size() && i < sprites.size(); ++i)
    if (eng::Image* img = displayedImages[i].Get()) img->sprite = sprites[i];
}

void VotingSystem::SetHandleColor(eng::Slider* slider, eng::Color color) {
  if (!slider) return;
  eng::Transform* fill = slider->transform().Find("Fill Area/Fill");
  if (!fill) return;
  if (auto* img = fill->gameObject().GetComponent<eng::Image>()) img->color = color;
}

void VotingSystem::OnStart() {
  eng::Preferences& prefs = world().prefs();
  launchCount_ = NextLaunchCount(prefs);
  prefs.SetInt(kLaunchCountKey, launchCount_);
  prefs.Flush();

  bool second = ShowsClassTwo(launchCount_);
  SetDisplayedSprites(second ? classTwoSprites : classOneSprites);
  ShowCaptions(displayedCaptions, second ? classTwoCaptions : classOneCaptions);
  SetRandomVotes();

  if (sliders.size() < 3)
    eng::Debug::LogWarning(eng::LogText("VotingSystem: ", sliders.size(), " bars are set, three are needed; the missing shares are not shown"));
  buttonLinks_.clear();
  for (size_t i = 0; i < sliders.size(); ++i) {
    eng::Slider* bar = sliders[i].Get();
    if (prefs.GetInt(VoteKey(int(i)), 0) == 1) SetHandleColor(bar, kVotedColor);
    if (i < voteButtons.size())
      if (eng::Button* b = voteButtons[i].Get()) buttonLinks_.emplace_back(b->onClick.Connect([this, i] { Vote(int(i)); }));
  }
}

void VotingSystem::Vote(int sliderIndex) {
  if (sliderIndex < 0 || size_t(sliderIndex) >= sliders.size()) {
    eng::Debug::LogWarning(eng::LogText("VotingSystem: there is no option ", sliderIndex, " to vote for"));
    return;
  }
  AdsService* ads = AdsService::instance.Get();
  if (!ads) {
    eng::Debug::LogError("VotingSystem: there is no ads service; the vote cannot be taken");
    return;
  }
  // The completion may come after this panel is gone (the player left for a map while the
  // advertisement played): it keeps only what outlives the panel, and weak references to the rest.
  eng::Ref<AdsService> service(ads);
  eng::Ref<eng::Slider> bar = sliders[size_t(sliderIndex)];
  std::string key = VoteKey(sliderIndex);
  eng::Ref<VotingSystem> self(this);
  auto recorded = std::make_shared<bool>(false);
  ads->ShowRewarded([service, self, bar, key, sliderIndex, recorded] {
    AdsService* s = service.Get();
    if (*recorded || !s) return;
    *recorded = true;
    eng::Preferences& prefs = s->world().prefs();
    if (prefs.GetInt(kFirstVoteKey, 0) == 0) prefs.SetInt(kFirstVoteKey, 1);
    prefs.SetInt(key, 1);
    prefs.Flush();
    eng::Debug::Log(eng::LogText("Slider", sliderIndex));
    SetHandleColor(bar.Get(), kVotedColor);
    if (VotingSystem* panel = self.Get()) panel->CountVote(sliderIndex);
    ResultMessage::Show(s->world(), "msg.vote.counted");
  });
}

}  // namespace game
