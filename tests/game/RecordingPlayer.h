#pragma once
// The game played headless as a player plays it, every input written down as a replay file has it,
// for the end-to-end tests that record a session and play the recording back; and the count of
// pixels a wound changed in a ragdoll part's own picture.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/art/RagdollArt.h"
#include "content/catalogue/CatalogueTable.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/health/DamageController.h"
#include "game/shop/CreateItem.h"
#include "game/shop/PageController.h"

namespace test {

/// Pixels a wound changed in a part's own picture, against the part's art of this look.
inline int WoundPixels(eng::GameObject& part, content::RagdollPart which,
                       content::RagdollLook look = content::RagdollLook::Scientist) {
  auto* dc = part.GetComponent<game::DamageController>();
  if (!dc || !dc->texture) return 0;
  std::vector<eng::Color32> art = content::PaintRagdollPart(look, which);
  std::vector<eng::Color32> now = dc->texture->GetPixels32();
  int n = 0;
  for (size_t i = 0; i < art.size() && i < now.size(); ++i)
    if (art[i].a != 0 && now[i] != art[i]) ++n;
  return n;
}

class RecordingPlayer {
 public:
  RecordingPlayer(const std::filesystem::path& dataDir, std::vector<std::string> extra) {
    std::vector<std::string> args{"--headless", "--scene", "1", "--data-dir", dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    auto parsed = eng::ParseCommandLine(args);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    app = std::make_unique<eng::App>(parsed.config);
    ok = app->Init(RegisterGame);
  }
  eng::World& world() { return app->world(); }
  eng::Camera& cam() { return *eng::Camera::main(world()); }
  glm::vec2 ScreenOf(glm::vec2 w) { return glm::vec2(cam().WorldToScreenPoint(glm::vec3(w, 0.f))); }
  static glm::vec2 Centre(eng::GameObject& go) {
    eng::Rect r = eng::RectTransform::Of(go).GetScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ++frames;
      app->Step();
    }
  }
  // Queues an event for the next frame and writes it down as the replay file has it.
  void Queue(const eng::InputEvent& e) {
    app->input().QueueEvent(e);
    script.events.push_back({world().time().frameCount, e});
  }
  void Tap(glm::vec2 p) { Gesture({p, p}); }
  // A press, moves along the points one a frame, a hold of some frames and a release at the last.
  void Gesture(const std::vector<glm::vec2>& points, int holdAtEnd = 0) {
    Queue(eng::InputEvent::MouseMove(points.front()));
    Queue(eng::InputEvent::MouseDown(points.front()));
    Step();
    for (size_t i = 1; i < points.size(); ++i) {
      Queue(eng::InputEvent::MouseMove(points[i]));
      Step();
    }
    Step(holdAtEnd);
    Queue(eng::InputEvent::MouseUp(points.back()));
    Step();
  }
  game::CreateItem* Card(game::BlocksNames name) {
    for (game::CreateItem* b : world().FindObjectsOfType<game::CreateItem>())
      if (b->_blockName == name) return b;
    return nullptr;
  }
  // Presses the page button of the first page that holds cards of this kind.
  bool ShowPageOf(content::ItemKind kind) {
    auto* pages = world().FindObjectOfType<game::PageController>();
    if (!pages) return false;
    for (size_t i = 0; i < pages->_pages.size(); ++i) {
      eng::GameObject* page = pages->_pages[i].Get();
      game::CreateItem* card = page ? page->GetComponentInChildren<game::CreateItem>(true) : nullptr;
      if (card && content::FindCatalogueEntry(card->_blockName)->kind == kind) {
        Tap(Centre(pages->_pageButtons[i]->gameObject()));
        return true;
      }
    }
    return false;
  }
  std::unique_ptr<eng::App> app;
  eng::InputScript script;
  bool ok = false;
  int frames = 0;
};

}  // namespace test
