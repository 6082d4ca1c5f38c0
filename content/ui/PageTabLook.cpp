/*
 * Pairs plates with pages up to the end of the shorter list, skips an empty plate reference, and
 * treats an empty page reference as a closed page.
 */
#include "content/ui/PageTabLook.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace content {

void PageTabLook::OnUpdate() {
  for (size_t i = 0; i < plates.size() && i < pages.size(); ++i) {
    eng::Image* plate = plates[i].Get();
    if (!plate) continue;
    eng::GameObject* page = pages[i].Get();
    const std::shared_ptr<eng::Sprite>& want = page && page->activeSelf() ? lit : plain;
    if (plate->sprite != want) plate->sprite = want;
  }
}

}  // namespace content
