// Costs of the catalogue's pages and clean-up as a frame pays for them: building the pages with
// every card (first time in a world, pictures painted, and again with the pictures kept), opening
// each page (its cards read their records), and the frame that removes 50 ragdolls beside a plain
// frame with the same 50 ragdolls. Prints its figures.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "bench/BenchWorld.h"
#include "content/catalogue/CatalogueTable.h"
#include "content/scenes/CataloguePage.h"
#include "content/scenes/GameScene.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "content/art/CatalogueArt.h"
#include "game/shop/AnotherTag.h"
#include "game/shop/CreateItem.h"
#include "game/shop/DestroyButtons.h"
#include "game/shop/MobTag.h"
#include "game/shop/PageController.h"

using bench::Clock;
using bench::MsSince;

namespace {

struct Scene : bench::TempWorld {
  eng::GameObject* canvas = nullptr;
  explicit Scene(const char* name) : TempWorld(name) {
    world->AddSystem<eng::PhysicsWorld>();
    content::RegisterTemplates(*world);
    content::EnsureServices(*world);
    canvas = eng::CreateUIObject(*world, "Canvas", nullptr);
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* ground = world->CreateObject("Ground");
    ground->transform().SetPosition({0, -4, 0});
    ground->AddComponent<eng::BoxCollider2D>()->SetSize({400, 1});
  }
  // Builds the pages and runs the frame that starts them; returns the time both took.
  double BuildPages() {
    auto t0 = Clock::now();
    content::BuildCataloguePage(*world, canvas);
    world->Frame(0);
    return MsSince(t0);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int ragdolls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  eng::Debug::SetStderr(false);
  Scene s("rp-bench-catalogue");
  double firstBuild = s.BuildPages();
  // Again in the same world: the pictures are kept in its resource store.
  for (auto* pc : s.world->FindObjectsOfType<game::PageController>()) s.world->Destroy(&pc->gameObject());
  s.world->Frame(0);
  size_t objectsBefore = s.world->ObjectCount();
  double again = s.BuildPages();
  size_t built = s.world->ObjectCount() - objectsBefore;
  game::PageController* pages = s.world->FindObjectsOfType<game::PageController>().back();
  // The pictures the pages add (page and clean-up icons, plates), painted alone.
  auto tp = Clock::now();
  for (content::CatalogueIcon icon : content::kAllCatalogueIcons) (void)content::PaintCatalogueIcon(icon);
  for (auto plate : {content::TabPlate::Page, content::TabPlate::OpenPage, content::TabPlate::CleanUp}) (void)content::PaintTabPlate(plate);
  double paintMs = MsSince(tp);
  std::printf("page_pictures_paint_ms=%.3f\n", paintMs);
  std::printf("catalogue_build_ms=%.3f (first in a world, pictures painted) again_ms=%.3f cards=%zu objects=%zu\n", firstBuild,
              again, content::CatalogueTable().size(), built);

  // Each page opened 20 times in turn; the time of one opening, per page.
  const char* names[] = {"ragdolls", "guns", "blades", "explosives", "cars", "blocks"};
  for (int i = 0; i < int(pages->_pages.size()); ++i) {
    const int rounds = 20;
    double total = 0;
    for (int r = 0; r < rounds; ++r) {
      pages->OpenPage((i + 1) % int(pages->_pages.size()));
      auto t0 = Clock::now();
      pages->OpenPage(i);
      total += MsSince(t0);
    }
    if (s.world->FindObjectsOfType<game::CreateItem>().empty()) std::printf("page %s shows no cards\n", names[i]);
    std::printf("page=%s open_ms=%.4f\n", names[i], total / rounds);
  }

  // 50 ragdolls (or as many as the first argument says) from the catalogue lying in rows; plain frames, then the frame of a clean-up.
  eng::TemplateRef doll = s.world->resources().LoadTemplate(std::string(content::FindCatalogueEntry(game::BlocksNames::Stive)->templatePath));
  auto* cleanUp = s.world->CreateObject("Clean-up")->AddComponent<game::DestroyButtons>();
  double plain = 0, clean = 0;
  const int rounds = 10;
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < ragdolls; ++i) {
      eng::GameObject* go = s.world->Instantiate(doll, glm::vec3(float(i % 10) * 3.f - 15.f, float(i / 10) * 3.f, 0.f));
      go->AddComponent<game::MobTag>();
      go->AddComponent<game::AnotherTag>();
    }
    for (int f = 0; f < 30; ++f) s.world->Frame(1.f / 60.f);
    // Plain frames as long as the clean-up's, each with one physics step.
    auto t0 = Clock::now();
    for (int f = 0; f < 10; ++f) s.world->Frame(0.02f);
    plain += MsSince(t0) / 10;
    t0 = Clock::now();
    cleanUp->DestroyAll();
    s.world->Frame(0.02f);
    clean += MsSince(t0);
  }
  std::printf("ragdolls=%d frame_ms=%.3f cleanup_frame_ms=%.3f (ratio %.2f)\n", ragdolls, plain / rounds, clean / rounds,
              clean / plain);
  return 0;
}
