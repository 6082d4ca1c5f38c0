#pragma once
// A short line that tells the player what a press came to when nothing else on screen shows it
// (the wheel stopped on its empty sector, no spin was left, an advertisement was skipped, a vote
// was counted): in the player's language, over the bottom of the screen, for a few seconds of
// real time. It takes no presses. One for the whole run; it survives scene loads.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace eng {
class Text;
class World;
}  // namespace eng

namespace game {

class ResultMessage : public eng::Component {
 public:
  /// Real seconds a message stays.
  static constexpr double kSeconds = 2.5;
  /// Canvas order: above the game's interface, below the advertising layer.
  static constexpr int kSortingOrder = 20000;

  /// The run's message line (created on first use).
  static eng::Ref<ResultMessage> Instance;

  /// Shows the phrase of key ("{N}" places filled with args) now, in place of any message shown,
  /// for kSeconds (counted once no advertisement covers the screen); creates the line in this
  /// world when there is none.
  static void Show(eng::World& world, std::string_view key, std::vector<std::string> args = {});
  /// The key of the message on screen, or empty when none shows.
  static std::string ShownKey();
  /// The text on screen, or empty when none shows.
  static std::string ShownText();

  void OnCreate() override;

 private:
  void Put(std::string_view key, std::vector<std::string> args);
  eng::Routine HideLater(int generation);
  eng::Ref<eng::GameObject> box_;
  eng::Ref<eng::Text> label_;
  std::string key_;
  int generation_ = 0;
};

}  // namespace game
