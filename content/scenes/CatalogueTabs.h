#pragma once
// Where the catalogue's page buttons and clean-up buttons stand. On a sideways screen, where
// height is scarce, they stand as a block of two rows inside the strip at its right end, and the
// cards scroll in the rest of the strip: nothing of the interface rises above the strip, so the
// ground where dropped items lie stays in view. On an upright screen, where width is scarce and
// the ground lies high above the strip, they stand in one row on the strip's top edge at its
// right end and the cards keep the whole width.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class RectTransform;
}

namespace content {

class CatalogueTabs : public eng::Component {
 public:
  /// The page buttons in page order, then the two clean-up buttons (children of this object).
  std::vector<eng::Ref<eng::RectTransform>> pageTabs;
  std::vector<eng::Ref<eng::RectTransform>> cleanUpTabs;
  /// Every page's scrolling viewport: it gives up the strip's right end to the block of buttons.
  std::vector<eng::Ref<eng::RectTransform>> viewports;
  /// The strip's height, a button's size and the gaps (canvas units).
  float stripHeight = 184.f;
  glm::vec2 tab{88.f, 80.f};
  float gap = 8.f;
  float groupGap = 32.f;
  float edge = 16.f;

  /// Arranges the buttons for the current screen now (the frame calls it when the screen turns).
  void Apply();
  void OnUpdate() override;

 private:
  bool inStrip_ = false;
  bool applied_ = false;
};

}  // namespace content
