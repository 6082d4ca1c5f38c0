#pragma once
// Shows which catalogue page is open: the page button of the page that is showing gets the lit
// plate, the others the plain one. Looks at the pages every frame, so a page opened from code
// lights its button too.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class GameObject;
class Image;
class Sprite;
}  // namespace eng

namespace content {

class PageTabLook : public eng::Component {
 public:
  /// The plate of each page button and the page it opens, index for index.
  std::vector<eng::Ref<eng::Image>> plates;
  std::vector<eng::Ref<eng::GameObject>> pages;
  std::shared_ptr<eng::Sprite> plain;
  std::shared_ptr<eng::Sprite> lit;

  void OnUpdate() override;
};

}  // namespace content
