#pragma once
// A blood emitter on a wounded part: drips five drops, one a second, then removes itself. Being a
// child of the part, it moves with it and goes (ending the drip) when the part goes.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

class DropBlodInstanse : public eng::Component {
 public:
  /// Name of the emitter object a wound creates.
  static constexpr const char* kEmitterName = "VFXblodDrop";
  /// Drops per wound and seconds between them.
  static constexpr int kDrops = 5;
  static constexpr float kDropInterval = 1.f;

  /// The blood-drop template, taken from the effects registry before the first frame.
  eng::TemplateRef _bloodDrop;

  /// The drip: a drop at the emitter's place, a second's wait, five times; then the emitter goes.
  eng::Routine SpawnBloodDrops();

  /// Makes an emitter object under part at a world position; it starts dripping in its first frame.
  static DropBlodInstanse* CreateOn(eng::GameObject& part, const glm::vec3& worldPosition);

  void OnStart() override;
  void OnDestroy() override;

 private:
  eng::RoutineHandle _routine;
};

}  // namespace game
