#pragma once
// Small helpers of the menu scene that keep it fitting any screen and show the current choice.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Image;
class Slider;
class Sprite;
class RectTransform;
}  // namespace eng

namespace content {

/// Lays its children (the map cards, all of one size) out as a grid inside its own rect: as many
/// columns as give the largest cards, scaled down together when even one column does not fit.
/// Runs again whenever its rect changes size (a turned phone, a resized window).
class CardGridLayout : public eng::Component {
 public:
  glm::vec2 cardSize{320.f, 230.f};
  float spacing = 24.f;
  /// Only column counts that fill every row (three cards: one row or one column, never two and one).
  bool evenRows = false;
  /// The largest scale the cards grow to when there is room.
  float maxScale = 1.f;

  /// Places the cards for the current rect now.
  void Apply();
  void OnUpdate() override;
  /// The columns of the last layout.
  int columns() const { return columns_; }

 private:
  glm::vec2 lastSize_{-1.f};
  int columns_ = 0;
};

/// Sizes its object to cover the parent's rect while keeping the picture's proportions (aspect
/// is width over height); the overflow is cut by the screen's edges.
class CoverParent : public eng::Component {
 public:
  float aspect = 2.f;
  void OnUpdate() override;
};

/// Paints the map cards' pictures one per frame once the menu shows, so the menu comes up at
/// once and a slow picture never holds up more than one frame; a card shows a plain plate until
/// its picture is there.
class CardPictures : public eng::Component {
 public:
  /// The card pictures by map index, and what paints the picture of a map.
  std::vector<eng::Ref<eng::Image>> images;
  std::function<std::shared_ptr<eng::Sprite>(int)> paint;
  /// Paints every picture still missing now.
  void PaintAll();
  /// True once every picture is painted.
  bool done() const { return next_ >= images.size(); }
  void OnUpdate() override;

 private:
  void PaintNext();
  size_t next_ = 0;
  int updates_ = 0;
};

/// Shows the sound manager's level on the volume slider when the menu opens again in the same run
/// (the slider's controller puts it at full, which is right only for the first menu of a run).
/// Must come after the slider's controller, so its start runs after the controller's.
class ShowSoundLevel : public eng::Component {
 public:
  eng::Ref<eng::Slider> slider;
  /// The base volume the slider's full position stands for.
  float fullBaseVolume = 0.5f;
  void OnStart() override;
};

/// Tints a language button while its language is the current one.
class LanguageMark : public eng::Component {
 public:
  std::string code;
  eng::Ref<eng::Image> image;
  eng::Color normal{0.25f, 0.3f, 0.42f, 1.f};
  eng::Color chosen{0.95f, 0.7f, 0.2f, 1.f};
  void OnUpdate() override;
};

}  // namespace content
