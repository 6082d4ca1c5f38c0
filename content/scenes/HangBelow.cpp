/*
 * Works out an element's place from the position, drawn height and gap of the one above, and
 * leaves it alone while either is missing.
 */
#include "content/scenes/HangBelow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace content {

void PlaceUnder(eng::RectTransform& self, const eng::RectTransform& above, float gap) {
  // Y falls downwards: position -24, height 84, scale 1 and gap 12 give -120.
  const glm::vec2 at{above.anchoredPosition.x,
                     above.anchoredPosition.y - above.sizeDelta.y * above.transform().localScale().y - gap};
  if (self.anchoredPosition != at) self.anchoredPosition = at;
}

void HangBelow::Place() {
  eng::RectTransform* self = gameObject().GetComponent<eng::RectTransform>();
  if (const eng::RectTransform* a = above.Get(); self && a) PlaceUnder(*self, *a, gap);
}

}  // namespace content
