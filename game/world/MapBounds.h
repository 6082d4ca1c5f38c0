#pragma once
// Keeps what the player brings in on the map. Walls end every map and the ground lies under all of
// it, but a blast can still throw a thing over a wall or a fast body can be pushed into the ground:
// whatever has stayed wholly out of the map's area for a few seconds is brought back just inside the
// nearest wall, dropped onto what stands there, or, when it is no item of the player's (a bullet, a
// drop of blood), removed. Each says so in one log line.
//
// A thing is taken whole: a ragdoll with every part, a car with its wheels, and whatever is joined to
// them (a gun in a hand, the hand that holds it). It counts as out only while none of it is inside,
// and not while the player's finger holds it.
#include <vector>

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class GameObject;
class Rigidbody2D;
}  // namespace eng

namespace game {

class MapBounds : public eng::Component {
 public:
  /// Where things belong, in world units: between the end walls' inner faces, from just under the
  /// ground's top up to the walls' tops.
  eng::Rect area{-36.f, -1.5f, 72.f, 60.f};
  /// Game seconds a thing may stay out before it is brought back or removed.
  float secondsOut = 3.f;
  /// Game seconds between two looks.
  float checkEvery = 0.25f;
  /// How far inside the wall, beyond its own half width, a thing brought back is put.
  float returnMargin = 1.f;

  /// Looks at everything that moves now: what has been out secondsOut or longer is brought back or
  /// removed. Gives how many things were.
  int Check();

  void OnUpdate() override;

 private:
  struct Group {
    std::vector<eng::Rigidbody2D*> bodies;
    std::vector<eng::GameObject*> roots;
    bool held = false;
  };
  struct Away {
    eng::Ref<eng::GameObject> root;
    double since = 0;
  };
  std::vector<Group> Groups() const;
  bool Inside(const Group& g) const;
  void BringBack(const Group& g);
  std::vector<Away> away_;
  double nextCheck_ = 0;
};

}  // namespace game
