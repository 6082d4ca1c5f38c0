#pragma once
// The voting panel: three options, each with a bar that shows its made-up share, the share in
// percent and a vote button; a row of pictures shows what is being voted on, one of two sets that
// take turns between starts. A vote costs a rewarded advertisement and is kept on the device: the
// option's bar turns green, now and on every later start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Button;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace eng

namespace game {

class VotingSystem : public eng::Component {
 public:
  /// The preferences key counting the panel's starts.
  static constexpr const char* kLaunchCountKey = "LaunchCount";
  /// Set to 1 by the first vote ever.
  static constexpr const char* kFirstVoteKey = "firstVote";
  /// A voted option's bar.
  static constexpr eng::Color kVotedColor{0.f, 1.f, 0.f, 1.f};

  /// One bar per option (range 0 to 1), one percentage text and one vote button per option, in
  /// the same order; at least three options.
  std::vector<eng::Ref<eng::Slider>> sliders;
  std::vector<eng::Ref<eng::Text>> text;
  std::vector<eng::Ref<eng::Button>> voteButtons;
  /// The two picture sets, and the images that show the chosen one.
  std::vector<std::shared_ptr<eng::Sprite>> classOneSprites;
  std::vector<std::shared_ptr<eng::Sprite>> classTwoSprites;
  std::vector<eng::Ref<eng::Image>> displayedImages;
  /// Optional captions under the pictures, and each set's caption texts by phrase key; shown with
  /// the set's pictures (a caption beyond the end of the set keeps its text).
  std::vector<eng::Ref<eng::Text>> displayedCaptions;
  std::vector<std::string> classOneCaptions;
  std::vector<std::string> classTwoCaptions;
  /// Prefix of the per-option vote keys (VotedForSlider0, VotedForSlider1, ...).
  std::string PrefsSaveString = "VotedForSlider";
  /// Where the shares' random numbers come from: a uniform number in [min, max]. Empty: the
  /// world's seeded generator.
  std::function<float(float min, float max)> uniform;

  /// Percentage points a watched vote moves to its option (taken from the others in proportion).
  static constexpr int kVotePoints = 5;

  /// Makes up three shares that add up to 1 and shows them on bars and texts 0, 1 and 2; the
  /// three whole percents shown add up to 100.
  void SetRandomVotes();
  /// Shows sprite i in image i for every image that has a sprite in the set.
  void SetDisplayedSprites(const std::vector<std::shared_ptr<eng::Sprite>>& sprites);
  /// Asks for a rewarded advertisement; once it was watched to the end the vote for this option
  /// is stored (even when the panel is gone by then), its bar turns green, the vote is added to the
  /// shares shown (CountVote) and a short message thanks the player. One watched advertisement
  /// records one vote however often the service reports it.
  void Vote(int sliderIndex);
  /// Adds the player's vote to the shown shares: the option gains kVotePoints percentage points
  /// (as many as the others hold, when fewer), the others give them up in proportion, and the
  /// bars and texts show the new shares, still adding up to 100.
  void CountVote(int sliderIndex);
  /// The shares shown, in option order.
  const std::vector<float>& shares() const { return shares_; }
  /// Colours the bar's fill ("Fill Area/Fill"); a bar without one is left as it is.
  static void SetHandleColor(eng::Slider* slider, eng::Color color);

  /// The text of one share alone: share x 100 rounded to the nearest whole number (halves to the
  /// even neighbour), then " %".
  static std::string PercentText(float share);
  /// The whole percents of shares that add up to one: each share x 100 rounded down, and the points
  /// still missing from 100 go one each to the largest remainders (the earlier option on a tie), so
  /// the numbers shown always add up to 100 (rounding each alone gives 99 or 101 at times).
  static std::vector<int> WholePercents(const std::vector<float>& shares);
  /// True when the start with this count shows the second picture set: the first five starts,
  /// then runs of three starts take turns (6 to 8 the first set, 9 to 11 the second, ...).
  static bool ShowsClassTwo(int launchCount);
  /// The preferences key of an option's vote.
  std::string VoteKey(int sliderIndex) const;
  /// The start count this panel stored (0 before it started).
  int launchCount() const { return launchCount_; }

  void OnStart() override;

 private:
  float Uniform(float min, float max);
  void ShowShares();
  std::vector<eng::ScopedConnection> buttonLinks_;
  int launchCount_ = 0;
  std::vector<float> shares_;
};

}  // namespace game
