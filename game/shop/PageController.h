#pragma once
// The catalogue's pages: a row of page buttons, one per page; a click on button i plays the button
// sound and shows page i, and only that page (each page a panel with its own scroll view of
// catalogue buttons). Before its first frame the controller wires the buttons and opens page 0.
//
// Scene set-up: _pageButtons[i] opens _pages[i]; the two lists have the same length. The
// controller sits on an object that stays active while pages come and go.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace game {

class PageController : public eng::Component {
 public:
  /// Set by the scene: the page buttons and the pages they open, index for index.
  std::vector<eng::Ref<eng::Button>> _pageButtons;
  std::vector<eng::Ref<eng::GameObject>> _pages;

  /// Plays the button sound, hides every page, then shows page pageIndex. An index outside the
  /// pages (or a page that is gone) is logged and changes nothing: the open page stays open.
  void OpenPage(int pageIndex);
  /// Hides every page.
  void CloseAllPages();
  /// The index of the first page that is showing, or -1.
  int OpenPageIndex() const;

  void OnStart() override;

 private:
  std::vector<eng::ScopedConnection> clicks_;
  bool warnedNoSound_ = false;
};

}  // namespace game
