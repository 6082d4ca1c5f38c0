#pragma once
// Lights the gun panel's continuous-fire button while the selected gun is firing, so the player sees
// at a glance that fire is on (and that the next press stops it).
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

namespace game {
class GunsController;
}

namespace content {

class FireButtonLight : public eng::Component {
 public:
  eng::Ref<game::GunsController> panel;
  eng::Ref<eng::Image> image;
  std::shared_ptr<eng::Sprite> plain, lit;

  void OnUpdate() override;

 private:
  bool shown_ = false;
};

}  // namespace content
