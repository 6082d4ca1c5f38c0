/*
 * Polls the panel's gun each frame and swaps the button's picture to match; having no live gun
 * counts as not firing.
 */
#include "content/scenes/FireButtonLight.h"

#include "engine/ui/Image.h"
#include "game/items/GunConnection.h"
#include "game/items/GunsController.h"
#include "game/panels/ItemPanel.h"

namespace content {

void FireButtonLight::OnUpdate() {
  game::GunsController* p = panel.Get();
  game::GunConnection* gun = p ? p->_gunConnection.Get() : nullptr;
  const bool firing = game::IsAlive(gun) && gun->IsShooting();
  eng::Image* img = image.Get();
  // An image still without a sprite gets one even when the state is unchanged.
  if (!img || (firing == shown_ && img->sprite)) return;
  shown_ = firing;
  img->sprite = firing ? lit : plain;
}

}  // namespace content
