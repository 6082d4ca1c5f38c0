#pragma once
// A blade's connection: its freeze flag, its selection (it hands itself to the edged-weapon
// panel), its turn and its removal.
#include "engine/scene/Component.h"

namespace game {

class KnifeConnection : public eng::Component {
 public:
  bool IsFreeze() const { return _isFreeze; }
  /// Stores the flag, then locks or frees the blade through its GunFreeze.
  void SetIsFreeze(bool freeze);
  /// Hands this blade to the scene's edged-weapon panel, which opens for it.
  void Connect();
  /// Turns the blade by degrees (positive: counter-clockwise); in a hand, about its hilt.
  void Rotate(int value);
  /// Mirrors the blade left-right on the screen.
  void Mirror();
  /// Removes the blade's object from the scene.
  void DestroyKnife();

 private:
  bool _isFreeze = false;
};

}  // namespace game
