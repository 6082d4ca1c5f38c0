#include "game/menu/ResultMessage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/sdk/AdsHost.h"
#include "game/locolize/Phrasebook.h"

namespace game {

namespace {
constexpr float kMaxWidth = 1400.f;
constexpr float kHeight = 86.f;
constexpr float kPadding = 56.f;

// Grows the plate around the text it holds, up to kMaxWidth.
class FitPlateToText : public eng::Component {
 public:
  eng::Ref<eng::Text> text;
  void OnUpdate() override {
    eng::Text* t = text.Get();
    if (!t) return;
    float width = std::clamp(t->renderedSize().x + kPadding, kHeight * 2.f, kMaxWidth);
    eng::RectTransform::Of(gameObject()).sizeDelta = {width, std::max(kHeight, t->renderedSize().y + 24.f)};
  }
};
}  // namespace

eng::Ref<ResultMessage> ResultMessage::Instance;

void ResultMessage::OnCreate() {
  if (Instance) return;
  Instance.Reset(this);
  world().DontDestroyOnLoad(&gameObject());
  auto* canvas = gameObject().AddComponent<eng::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  // The menus' own reference, so the line reads at the size of their labels.
  canvas->referenceResolution = {1920.f, 888.f};
  canvas->matchWidthOrHeight = 0.5f;
  eng::GameObject* box = eng::CreateUIObject(world(), "Box", &gameObject());
  eng::RectTransform& rt = eng::RectTransform::Of(*box);
  // Low on the screen, clear of the panels' controls (it takes no presses, but would hide them).
  rt.anchorMin = rt.anchorMax = {0.5f, 0.1f};
  rt.pivot = {0.5f, 0.5f};
  rt.sizeDelta = {kMaxWidth, kHeight};
  auto* plate = box->AddComponent<eng::Image>();
  plate->color = eng::Color(0.05f, 0.06f, 0.12f, 0.86f);
  plate->raycastTarget = false;
  eng::GameObject* labelGo = eng::CreateUIObject(world(), "Text", box);
  eng::RectTransform& lrt = eng::RectTransform::Of(*labelGo);
  lrt.anchorMin = {0.5f, 0.5f};
  lrt.anchorMax = {0.5f, 0.5f};
  lrt.pivot = {0.5f, 0.5f};
  lrt.sizeDelta = {kMaxWidth - kPadding, kHeight};
  auto* label = labelGo->AddComponent<eng::Text>();
  label->fontSize = 36;
  label->alignment = eng::TextAnchor::MiddleCenter;
  label->color = eng::Color(0.98f, 0.96f, 0.9f, 1.f);
  label->raycastTarget = false;
  box->AddComponent<FitPlateToText>()->text = label;
  box->SetActive(false);
  box_.Reset(box);
  label_.Reset(label);
}

void ResultMessage::Show(eng::World& world, std::string_view key, std::vector<std::string> args) {
  if (!Instance) world.CreateObject("Result Message")->AddComponent<ResultMessage>();
  if (ResultMessage* m = Instance.Get()) m->Put(key, std::move(args));
}

void ResultMessage::Put(std::string_view key, std::vector<std::string> args) {
  eng::Text* label = label_.Get();
  eng::GameObject* box = box_.Get();
  if (!label || !box) return;
  key_ = std::string(key);
  Localise(*label, key, std::move(args));
  eng::Debug::Log(eng::LogText("Message shown: ", key_, " \"", label->text, "\""));
  box->SetActive(true);
  StartRoutine(HideLater(++generation_));
}

eng::Routine ResultMessage::HideLater(int generation) {
  // A result that comes while an advertisement covers the screen (a vote counted as its countdown
  // ends) waits under it: its seconds start once the player has closed the advertisement.
  while (AdsHost::CardShowing(world())) co_await eng::NextFrame();
  co_await eng::WaitRealSeconds(kSeconds);
  // A newer message has its own time.
  if (generation != generation_) co_return;
  if (eng::GameObject* box = box_.Get()) box->SetActive(false);
  key_.clear();
}

std::string ResultMessage::ShownKey() {
  const ResultMessage* m = Instance.Get();
  if (!m || !m->box_ || !m->box_->activeSelf()) return {};
  return m->key_;
}

std::string ResultMessage::ShownText() {
  const ResultMessage* m = Instance.Get();
  if (!m || !m->box_ || !m->box_->activeSelf() || !m->label_) return {};
  return m->label_->text;
}

}  // namespace game
