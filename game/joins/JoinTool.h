#pragma once
// The joining tool of the game scene. While it is on, a press over the world goes to it instead of
// the things under it: the press picks the thing (its body and the point on it), a drag shows the
// line, and the release on another thing, or on the fixed world (the ground, a wall, a map piece),
// joins the two at those points with the chosen kind. A drag that begins on the world and ends on a
// thing joins them the same way. A press beside a join's line in the open (within a finger's reach)
// selects the join, on or off; while it is on, so does a press on a weld's or a hinge's pin. The
// selected join's panel names it and removes it. Every bad case has its message: a thing joined
// to itself, a drag from the world to the world or onto the interface, a thing removed during the
// drag, more joins than the map holds.
//
// It also cuts ropes and springs that a blade passes through (a blast cuts them where it goes off).
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"
#include "engine/scene/Ref.h"
#include "game/joins/Join.h"

namespace eng {
class GameObject;
class Image;
class Rigidbody2D;
class SpriteRenderer;
class Sprite;
class Text;
}  // namespace eng

namespace game {

class JoinTool : public eng::Component,
                 public eng::IPointerDownHandler,
                 public eng::IDragHandler,
                 public eng::IPointerUpHandler {
 public:
  /// Makes a join; gives an empty text when it did, else the key of the message that says why not.
  using Maker = std::function<std::string(eng::World&, JoinKind, eng::Rigidbody2D* first, glm::vec2 firstPoint,
                                          eng::Rigidbody2D* second, glm::vec2 secondPoint)>;
  Maker make;
  /// The kind a drag makes.
  JoinKind kind = JoinKind::Rope;
  /// The widget over the world that takes presses while the tool is on (a child of this object).
  eng::Ref<eng::GameObject> catcher;
  /// The buttons' row of kinds, shown while the tool is on, and each kind's button (highlighted when chosen).
  eng::Ref<eng::GameObject> kinds;
  eng::Ref<eng::Image> kindButtons[kJoinKindCount];
  /// The selected join's panel and the label that names its kind.
  eng::Ref<eng::GameObject> panel;
  eng::Ref<eng::Text> panelLabel;
  /// The line shown while a drag is under way.
  std::shared_ptr<eng::Sprite> previewPiece;
  /// How near to a join's line a press must be, in screen pixels (a finger's reach).
  float reachPixels = 24.f;

  bool joining() const { return joining_; }
  /// Turns the tool on or off (off also ends a drag under way).
  void SetJoining(bool on);
  void ChooseKind(JoinKind k);
  /// The selected join, or nullptr.
  Join* selected() const { return selected_.Get(); }
  void Select(Join* join);
  /// Removes the selected join (its panel's button).
  void RemoveSelected();

  /// What a press at a screen point would join: a body that moves (null for the fixed world) and
  /// whether anything joinable lies there at all.
  struct Target {
    bool joinable = false;
    eng::Rigidbody2D* body = nullptr;
    glm::vec2 point{0.f};
  };
  Target TargetAt(glm::vec2 screenPoint);
  /// The join whose line (or, with pinsOnly, whose weld or hinge pin) lies nearest to a screen point
  /// within reach, or nullptr.
  Join* JoinNear(glm::vec2 screenPoint, bool pinsOnly = false);

  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnDrag(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;
  void OnUpdate() override;
  void OnFixedUpdate() override;

 private:
  void Say(std::string_view key);
  void ShowPreview(glm::vec2 from, glm::vec2 to);
  void HidePreview();
  bool joining_ = false;
  bool dragging_ = false;
  int pointer_ = 0;
  bool startJoinable_ = false;
  bool startOnWorld_ = false;
  eng::Ref<eng::Rigidbody2D> startBody_;
  glm::vec2 startPoint_{0.f};
  eng::Ref<Join> selected_;
  eng::Ref<eng::SpriteRenderer> preview_;
  std::unordered_map<uint64_t, glm::vec2> bladesWere_;
};

}  // namespace game
