#pragma once
// The block panel: turns the selected block in steps, freezes it in place and destroys it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/panels/ItemPanel.h"

namespace eng {
class Button;
class Toggle;
}  // namespace eng

namespace game {

class BlockConnection;
class OpenController;

class BlockController : public eng::Component {
 public:
  eng::Ref<OpenController> openController;
  eng::Ref<eng::Button> _rotateRight;
  eng::Ref<eng::Button> _rotateLeft;
  eng::Ref<eng::Button> _destroyBlockBtn;
  eng::Ref<eng::Toggle> _freezeToggle;
  /// The selected block.
  eng::Ref<BlockConnection> _blockConnection;

  /// Selects the block: opens the block panel and shows the block's freeze flag.
  void GunConnection(BlockConnection* blockCon);
  /// Turns the selected block by diraction steps of 30 degrees.
  void Rotate(int diraction);
  void Freeze(bool freeze);
  /// Closes every panel, then destroys the selected block if it still exists.
  void DestroyBlock();

  void OnStart() override;

 private:
  ItemPanelLinks links_;
};

}  // namespace game
