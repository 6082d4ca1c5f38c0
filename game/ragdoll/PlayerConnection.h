#pragma once
// The ragdoll root's link to the ragdoll panel: records the build before the first frame, and
// stretches, mirrors, freezes and destroys the ragdoll from those records.
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Collider2D;
class HingeJoint2D;
class Transform;
}  // namespace eng

namespace game {

class FreezePlayer;

/// A collider's dimensions as recorded; all zero for kinds that are not box, circle or capsule.
struct Collider2DData {
  glm::vec2 size{0.f};
  glm::vec2 offset{0.f};
  float radius = 0;
  /// Made from a collider by its exact kind.
  static Collider2DData From(const eng::Collider2D& c);
};

class PlayerConnection : public eng::Component {
 public:
  int _ourId = 0;
  float _scaleX = 1;
  float _scaleY = 1;
  float _rotateY = 0;
  bool _isFreeze = false;
  eng::Ref<FreezePlayer> freeze;

  // The build, recorded once before the first frame and never updated. Keys are weak: a part,
  // joint or collider removed later stays listed and is skipped.
  std::vector<eng::Ref<eng::GameObject>> ragdollParts;
  std::vector<eng::Ref<eng::HingeJoint2D>> hingeJoints;
  std::map<uint64_t, glm::vec3> initialLocalPositions;  // by part instance id
  std::map<uint64_t, glm::vec3> initialLocalScales;
  std::map<uint64_t, glm::vec2> initialAnchors;  // by joint instance id
  std::map<uint64_t, glm::vec2> initialConnectedAnchors;
  std::map<uint64_t, Collider2DData> initialColliderData;  // by collider instance id

  /// Opens the ragdoll panel for this ragdoll: the scene's active PlayerController shows it and
  /// keeps this ragdoll as its selection. An error in the log when the scene has none.
  void OpenPlayerSettingsMenu();

  int PlayerID() const { return _ourId; }
  void SetPlayerID(int id) { _ourId = id; }
  float ScaleX() const { return _scaleX; }
  /// Stores the factor and re-applies the whole stretch.
  void SetScaleX(float v);
  float ScaleY() const { return _scaleY; }
  void SetScaleY(float v);
  float RotationY() const { return _rotateY; }
  /// Stores the value and turns the ragdoll once (every write turns it, whatever the value).
  void SetRotationY(float v);
  bool IsFreeze() const { return _isFreeze; }
  /// Stores the value and freezes or frees the ragdoll.
  void SetIsFreeze(bool v);

  /// Stretches the ragdoll by (x, y) from the recorded build; colliders and joints use _scaleX/_scaleY.
  void LocalScale(float x, float y);
  void AdjustColliders();
  void RecalculateAnchors();
  /// Destroys the whole ragdoll at the end of the frame.
  void DestroyGO();

  void OnStart() override;

 private:
  void RecordBuild();
};

}  // namespace game
