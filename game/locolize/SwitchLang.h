#pragma once
// A language button: hands its language code to the active language holder.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class SwitchLang : public eng::Component {
 public:
  /// Makes lang the interface language through the active holder of the scene; with none, logs
  /// an error and changes nothing.
  void Switch(const std::string& lang);
};

}  // namespace game
