/*
 * Components that keep the menu fitted to its screen and its settings while it runs. The card grid
 * and the covering picture take their size from the current rectangles, the card pictures are
 * painted one per update so the work is spread over frames, and the sound slider and language
 * buttons show the values held by the audio and language objects. Apart from the slider, which is
 * set once at start, they work by checking in OnUpdate, and they do nothing while something they
 * need is absent.
 */
#include "content/scenes/MenuLayout.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/effects/AudioManager.h"
#include "game/locolize/GameLanguage.h"
#include "game/locolize/Languages.h"

namespace content {

// Only a change of size triggers a new layout, so after adding or removing cards in an unchanged
// area Apply must be called directly.
void CardGridLayout::OnUpdate() {
  auto* rt = gameObject().GetComponent<eng::RectTransform>();
  if (!rt) return;
  glm::vec2 size = rt->rect().size();
  if (size != lastSize_) Apply();
}

void CardGridLayout::Apply() {
  auto* rt = gameObject().GetComponent<eng::RectTransform>();
  if (!rt) return;
  glm::vec2 area = rt->rect().size();
  lastSize_ = area;
  std::vector<eng::RectTransform*> cards;
  for (eng::Transform* t : transform().children())
    if (auto* c = t->gameObject().GetComponent<eng::RectTransform>()) cards.push_back(c);
  if (cards.empty() || area.x <= 0.f || area.y <= 0.f) return;
  int n = int(cards.size());
  int best = 1;
  float bestScale = 0.f;
  for (int cols = 1; cols <= n; ++cols) {
    // One column divides every count, so there is always an arrangement left to choose.
    if (evenRows && n % cols != 0) continue;
    int rows = (n + cols - 1) / cols;
    float w = float(cols) * cardSize.x + float(cols - 1) * spacing;
    float h = float(rows) * cardSize.y + float(rows - 1) * spacing;
    // The largest scale at which this many columns fits both ways. Six cards of 300 by 400 with
    // spacing 20 in an area of 1000 by 900: two columns give 0.73, three give 1.06 and four 0.79,
    // so three win.
    float scale = std::min({area.x / w, area.y / h, maxScale});
    // The small margin lets ties, such as several counts reaching maxScale, go to the fewest
    // columns.
    if (scale > bestScale + 1e-4f) {
      bestScale = scale;
      best = cols;
    }
  }
  columns_ = best;
  int rows = (n + best - 1) / best;
  glm::vec2 step = (cardSize + glm::vec2(spacing)) * bestScale;
  glm::vec2 block{float(best) * step.x - spacing * bestScale, float(rows) * step.y - spacing * bestScale};
  for (int i = 0; i < n; ++i) {
    int col = i % best, row = i / best;
    eng::RectTransform& card = *cards[size_t(i)];
    card.anchorMin = card.anchorMax = {0.5f, 0.5f};
    card.pivot = {0.5f, 0.5f};
    card.sizeDelta = cardSize;
    card.transform().SetLocalScale(glm::vec3(bestScale, bestScale, 1.f));
    // Positions are card centres measured from the middle of the area, with y upwards. At scale 1,
    // three 300 wide cards with spacing 20 make a block of 940 and stand at -320, 0 and 320. A
    // last row that is not full starts at the left.
    card.anchoredPosition = {-block.x * 0.5f + float(col) * step.x + cardSize.x * bestScale * 0.5f,
                             block.y * 0.5f - float(row) * step.y - cardSize.y * bestScale * 0.5f};
  }
}

void CoverParent::OnUpdate() {
  auto* rt = gameObject().GetComponent<eng::RectTransform>();
  eng::RectTransform* parent = rt ? rt->parentRect() : nullptr;
  if (!parent || aspect <= 0.f) return;
  glm::vec2 area = parent->rect().size();
  if (area.x <= 0.f || area.y <= 0.f) return;
  // The smallest size of this aspect that leaves no gap: aspect 2 over 1000 by 800 gives 1600 by
  // 800, running 300 past each side.
  glm::vec2 size = area.x / area.y > aspect ? glm::vec2(area.x, area.x / aspect) : glm::vec2(area.y * aspect, area.y);
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {0.f, 0.f};
  rt->sizeDelta = size;
}

void CardPictures::PaintNext() {
  // Cards gone before their picture cost nothing.
  while (!done()) {
    size_t i = next_++;
    eng::Image* img = images[i].Get();
    if (!img || !paint) continue;
    img->sprite = paint(int(i));
    img->color = eng::Color::White();
    return;
  }
}

void CardPictures::PaintAll() {
  while (!done()) PaintNext();
}

void CardPictures::OnUpdate() {
  // The first frame shows the menu as it is.
  if (++updates_ < 2 || done()) return;
  PaintNext();
}

void ShowSoundLevel::OnStart() {
  eng::Slider* s = slider.Get();
  game::AudioManager* audio = game::AudioManager::Instance.Get();
  if (!s || !audio || fullBaseVolume <= 0.f) return;
  // Set without notifying, so that showing the level does not run the slider's change handlers. A
  // base of 0.3 with a full volume of 0.6 shows as 0.5.
  s->SetValueWithoutNotify(std::clamp(audio->BaseSoundValue / fullBaseVolume, 0.f, 1.f));
}

void LanguageMark::OnUpdate() {
  eng::Image* img = image.Get();
  game::GameLanguage* holder = game::GameLanguage::Instance.Get();
  if (!img || !holder) return;
  // Any other stored value shows English, so the English button is marked then.
  bool current = game::kLanguageCodes[size_t(game::LanguageIndex(holder->lang))] == code;
  img->color = current ? chosen : normal;
}

}  // namespace content
