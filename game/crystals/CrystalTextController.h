#pragma once
// A crystal label: shows the wallet's balance as a plain decimal number ("0" without a wallet).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game {

/// The label type crystal labels write to: the interface text label.
using CrystalLabel = eng::Text;

class CrystalTextController : public eng::Component {
 public:
  /// The label that shows the balance; when empty, the label on the same object is taken at the next refresh.
  eng::Ref<CrystalLabel> m_Text;

  /// Shows the current balance (or "0" when there is no wallet).
  void UpdateText();

  void OnEnable() override { UpdateText(); }
  void OnStart() override { UpdateText(); }
};

}  // namespace game
