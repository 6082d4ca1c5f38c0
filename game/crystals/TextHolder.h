#pragma once
// A minimal text label: holds the text a label shows. Stands in for the interface module's text
// label until that exists; CrystalTextController names its label type in one place (CrystalLabel).
#include <string>

#include "engine/scene/Component.h"

namespace game {

class TextHolder : public eng::Component {
 public:
  std::string text;
};

}  // namespace game
