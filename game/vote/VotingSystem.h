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

  /// Makes up three shares that add up to 1 and shows them on bars and texts 0, 1 and 2.
  void SetRandomVotes();
  /// Shows sprite i in image i for every image that has a sprite in the set.
  void SetDisplayedSprites(const std::vector<std::shared_ptr<eng::Sprite>>& sprites);
  /// Asks for a rewarded advertisement; once it was watched to the end the vote for this option
  /// is stored (even when the panel is gone by then) and its bar turns green. One watched
  /// advertisement records one vote however often the service reports it.
  void Vote(int sliderIndex);
  /// Colours the bar's fill ("Fill Area/Fill"); a bar without one is left as it is.
  static void SetHandleColor(eng::Slider* slider, eng::Color color);

  /// The text a share shows: share x 100 rounded to the nearest whole number (halves to the even
  /// neighbour), then " %".
  static std::string PercentText(float share);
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
  void ShowShare(size_t option, float share);
  std::vector<eng::ScopedConnection> buttonLinks_;
  int launchCount_ = 0;
};

}  // namespace game
