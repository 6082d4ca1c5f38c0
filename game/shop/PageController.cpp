#include "game/shop/PageController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/effects/AudioManager.h"

namespace game {

void PageController::OnStart() {
  if (_pageButtons.size() != _pages.size()) {
    eng::Debug::Log("Ошибка. Длины масивов не равны(PageController)");
    return;
  }
  clicks_.clear();
  for (size_t i = 0; i < _pageButtons.size(); ++i) {
    eng::Button* button = _pageButtons[i].Get();
    if (!button) {
      eng::Debug::LogWarning(eng::LogText("PageController on \"", gameObject().name, "\": page button ", i,
                                          " is missing; its page opens from no button"));
      continue;
    }
    // The connection is this controller's: it is cut when the controller goes, so a click on a
    // button that outlives it calls nothing.
    clicks_.emplace_back(button->onClick.Connect([this, i] { OpenPage(int(i)); }));
  }
  CloseAllPages();
  if (!_pages.empty()) OpenPage(0);
}

void PageController::OpenPage(int pageIndex) {
  eng::GameObject* page = pageIndex >= 0 && size_t(pageIndex) < _pages.size() ? _pages[size_t(pageIndex)].Get() : nullptr;
  if (!page) {
    // Hiding every page first would leave the catalogue with none: the open page stays instead.
    eng::Debug::LogWarning(eng::LogText("PageController on \"", gameObject().name, "\": there is no page ", pageIndex,
                                        " (it has ", _pages.size(), "); the open page stays"));
    return;
  }
  if (AudioManager* sound = AudioManager::Instance.Get()) {
    sound->PlayBTNSound();
  } else if (!warnedNoSound_) {
    warnedNoSound_ = true;
    eng::Debug::LogWarning("PageController: there is no sound manager; the pages switch without the button sound");
  }
  CloseAllPages();
  page->SetActive(true);
}

void PageController::CloseAllPages() {
  for (const eng::Ref<eng::GameObject>& page : _pages)
    if (eng::GameObject* go = page.Get()) go->SetActive(false);
}

int PageController::OpenPageIndex() const {
  for (size_t i = 0; i < _pages.size(); ++i)
    if (eng::GameObject* go = _pages[i].Get(); go && go->activeSelf()) return int(i);
  return -1;
}

}  // namespace game
