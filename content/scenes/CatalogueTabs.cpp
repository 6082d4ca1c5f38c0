/*
 * Lays out the button block by one set of formulas for both orientations, then gives the card
 * viewports the width that is left. OnUpdate polls the screen and runs Apply if it has not run yet
 * or when the orientation flips, so a change to the lists or sizes in between needs its own call
 * to Apply. A square screen counts as sideways.
 */
#include "content/scenes/CatalogueTabs.h"

#include "content/scenes/FitToCanvasWidth.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace content {

void CatalogueTabs::OnUpdate() {
  glm::vec2 screen = eng::Screen::Size(world());
  if (!applied_ || (screen.x >= screen.y) != inStrip_) Apply();
}

void CatalogueTabs::Apply() {
  glm::vec2 screen = eng::Screen::Size(world());
  inStrip_ = screen.x >= screen.y;
  applied_ = true;
  auto* block = gameObject().GetComponent<eng::RectTransform>();
  if (!block) return;

  const glm::vec2 step = tab + glm::vec2(gap);
  const int pages = int(pageTabs.size());
  // Sideways: the pages in rows of three, the clean-up buttons in a column after them.
  const int perRow = inStrip_ ? (pages + 1) / 2 : pages;
  const int rows = inStrip_ ? 2 : 1;
  const float pagesWidth = float(perRow) * step.x - gap;
  const float cleanX = pagesWidth + groupGap;
  const int cleanColumns = inStrip_ ? 1 : int(cleanUpTabs.size());
  // Every step carries a trailing gap, so the last one is taken off. With the default sizes, six
  // pages and two clean-up buttons make 400 by 168 sideways and 784 by 80 upright.
  const glm::vec2 size{cleanX + float(cleanColumns) * step.x - gap, float(rows) * step.y - gap};

  block->anchorMin = block->anchorMax = block->pivot = {1, 0};
  block->sizeDelta = size;
  block->anchoredPosition = inStrip_ ? glm::vec2(-edge, (stripHeight - size.y) * 0.5f) : glm::vec2(-edge, stripHeight);
  auto place = [&](eng::RectTransform* rt, glm::vec2 at) {
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = at;
  };
  for (int i = 0; i < pages; ++i) {
    int row = i / perRow, column = i % perRow;
    // Offsets grow upwards from the block's bottom, so row 0 gets the largest.
    place(pageTabs[size_t(i)].Get(), {float(column) * step.x, float(rows - 1 - row) * step.y});
  }
  for (int i = 0; i < int(cleanUpTabs.size()); ++i) {
    glm::vec2 at = inStrip_ ? glm::vec2(cleanX, float(rows - 1 - i) * step.y) : glm::vec2(cleanX + float(i) * step.x, 0.f);
    place(cleanUpTabs[size_t(i)].Get(), at);
  }
  // Must follow the new sizeDelta, which the fit divides by; its own update watches only the
  // canvas width.
  if (auto* fit = gameObject().GetComponent<FitToCanvasWidth>()) fit->Apply();

  // The cards end a margin before the block; the strip behind the block stays the page's own.
  const float inset = inStrip_ ? size.x + 2.f * edge : 0.f;
  for (auto& ref : viewports)
    if (eng::RectTransform* viewport = ref.Get()) {
      viewport->anchorMin = {0, 0};
      viewport->anchorMax = {1, 1};
      viewport->pivot = {0, 0.5f};
      viewport->anchoredPosition = {0, 0};
      viewport->sizeDelta = {-inset, 0};
    }
}

}  // namespace content
