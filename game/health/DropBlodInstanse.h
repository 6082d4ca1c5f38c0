#pragma once
// A blood emitter on a wounded part: drips five drops, one a second, then removes itself. Being a
// child of the part, it moves with it and goes (ending the drip) when the part goes.
//
// Blood is held to a budget, so a heap landing hard, a long burst or a blast costs no more than a few
// wounds do: at most kMostNewPerStep new wounds start dripping in one physics step, kMostEmitters drip
// at once, and kMostDrops drops are in the air at once (a drip that finds the air full skips its drop).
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
  /// Wounds dripping at once in a world, and new ones that may start in one physics step (one blast,
  /// one burst of hits).
  static constexpr int kMostEmitters = 40;
  static constexpr int kMostNewPerStep = 6;
  /// Drops in the air at once in a world.
  static constexpr int kMostDrops = 150;
  /// The world keeps emitters on their own list, so the budget is counted without a search.
  using ListedType = DropBlodInstanse;

  /// The blood-drop template, taken from the effects registry before the first frame.
  eng::TemplateRef _bloodDrop;

  /// The drip: a drop at the emitter's place, a second's wait, five times; then the emitter goes.
  eng::Routine SpawnBloodDrops();

  /// Makes an emitter object under part at a world position; it starts dripping in its first frame.
  /// Returns nullptr (and makes nothing) when the world's blood budget has no room for another wound.
  static DropBlodInstanse* CreateOn(eng::GameObject& part, const glm::vec3& worldPosition);
  /// True when the world has room for another wound to start dripping now.
  static bool RoomForEmitter(const eng::World& world);
  /// True when the world has room for another drop in the air.
  static bool RoomForDrop(const eng::World& world);

  void OnStart() override;
  void OnDestroy() override;

 private:
  eng::RoutineHandle _routine;
  double bornAtStep_ = -1;  // the world's physics time when it was made
};

}  // namespace game
