// What a wound costs: painting one (hole, rim, pixel blocks) into a ragdoll part's own texture, and
// how often a part hit 20 times in one frame goes to the screen. Prints, per wound size:
// wound=NAME radius=R rim=B wound_us=... uploads_per_frame=...
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/ragdolls/RagdollBuild.h"
#include "content/ragdolls/RagdollTemplates.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/scene/World.h"
#include "game/health/DamageController.h"
#include "game/ragdoll/FreezePlayer.h"

using Clock = std::chrono::steady_clock;

namespace {

struct Case {
  const char* name;
  int radius;  // initial radiusOfImpact: a bullet's hole is twice its half
  int rim;
  int pixelation;
};

void Run(const Case& c) {
  eng::World world;
  world.AddSystem<eng::PhysicsWorld>();
  content::RegisterRagdollTemplates(world);
  auto renderer = eng::Renderer::CreateHeadless(640, 360);
  eng::GameObject* cam = world.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  // Close up, the part drawn larger than its texels: the renderer sends its texture to the screen.
  cam->AddComponent<eng::Camera>()->orthographicSize = 0.5f;
  eng::GameObject* doll = world.Instantiate(world.resources().LoadTemplate(content::RagdollTemplatePath("Scientist")), {0, 0, 0});
  auto* dc = doll->GetComponent<game::DamageController>();  // on the torso, the largest picture
  dc->radiusOfImpact = c.radius;
  dc->redBorderWidth = c.rim;
  dc->pixelationFactor = c.pixelation;
  world.Frame(0);
  doll->GetComponent<game::FreezePlayer>()->Freze(true);  // held still in view, upright
  doll->GetComponent<eng::Rigidbody2D>()->SetConstraints(eng::RigidbodyConstraints2D::FreezeAll);
  renderer->Render(world);
  dc->isBullet = true;
  dc->radiusOfImpact = 2 * dc->reducedAttackImpact;
  const glm::vec2 centre(doll->transform().position());
  const glm::vec2 half = content::PartSpec(content::RagdollPart::Body).size * 0.5f;
  eng::Random& rnd = world.random();

  const int frames = 2000, hitsPerFrame = 20;
  double paintSeconds = 0;
  const uint64_t uploadsBefore = dc->texture->uploadCount();
  for (int f = 0; f < frames; ++f) {
    glm::vec2 points[hitsPerFrame];
    for (glm::vec2& p : points) p = centre + glm::vec2(rnd.Range(-half.x, half.x), rnd.Range(-half.y, half.y));
    auto t0 = Clock::now();
    for (const glm::vec2& p : points) dc->ApplyDamage(p, 0.f);
    paintSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
    // The painted copy goes back to opaque art now and then so later wounds still meet pixels to paint.
    if (f % 50 == 49) dc->texture->Fill(eng::Color32(200, 190, 180, 255));
    world.Frame(1.f / 60.f);
    renderer->Render(world);
  }
  const double woundUs = paintSeconds * 1e6 / double(frames * hitsPerFrame);
  const double uploads = double(dc->texture->uploadCount() - uploadsBefore) / frames;
  std::printf("wound=%s radius=%d rim=%d wound_us=%.3f uploads_per_frame=%.2f\n", c.name, dc->radiusOfImpact, c.rim,
              woundUs, uploads);
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  eng::Debug::SetStderr(false);
  // The defaults a wound starts from, and the torso's, the largest any ragdoll part paints.
  const content::RagdollHurtSpec& torso = content::HurtSpec(content::RagdollPart::Body);
  Run({"defaults", 5, 2, 2});
  Run({"torso", torso.woundRadius, content::RagdollWounds().rimWidth, content::RagdollWounds().pixelation});
  Run({"torso_pixel_by_pixel", torso.woundRadius, content::RagdollWounds().rimWidth, 1});
  return 0;
}
