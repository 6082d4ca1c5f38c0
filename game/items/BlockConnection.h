#pragma once
// A building block's connection: its freeze flag, its selection (it hands itself to the block
// panel), its turn and its removal.
#include "engine/scene/Component.h"

namespace game {

class BlockConnection : public eng::Component {
 public:
  /// While set, physics no longer moves or turns the block; the panel can still turn it.
  bool isFreeze = false;

  bool IsFreeze() const { return isFreeze; }
  void SetIsFreeze(bool freeze);
  /// Hands this block to the scene's block panel, which opens for it.
  void Connect();
  /// Turns the block by degrees (positive: counter-clockwise).
  void Rotate(int value);
  /// Removes the block's object from the scene.
  void DestroyBlock();
};

}  // namespace game
