// The fortune wheel's picture agrees with its prizes: at every angle, the sector the pointer
// points at on the painted wheel (and on the rendered menu) is the sector the spin grants.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/art/WheelArt.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/MenuScene.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/wheel/FortuneWheel.h"
#include "game/wheel/WheelPrizes.h"
#include "tests/support/WorldFixture.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// The sector whose face colour this is, or 0 when it is none of them.
int SectorOfColour(eng::Color32 c, int sectors) {
  for (int k = 1; k <= sectors; ++k) {
    eng::Color32 s = eng::Color32::From(content::WheelSectorColour(k));
    if (std::abs(int(c.r) - int(s.r)) <= 6 && std::abs(int(c.g) - int(s.g)) <= 6 && std::abs(int(c.b) - int(s.b)) <= 6) return k;
  }
  return 0;
}

// Degrees from the angle to the nearest sector border.
float FromBorder(float angle, int sectors) {
  float w = 360.f / float(sectors);
  float m = std::fmod(angle, w);
  return std::min(m, w - m);
}

TEST(WheelPicture, SectorColoursAreTellApart) {
  for (int a = 1; a <= 8; ++a)
    for (int b = a + 1; b <= 8; ++b) {
      eng::Color32 x = eng::Color32::From(content::WheelSectorColour(a)), y = eng::Color32::From(content::WheelSectorColour(b));
      EXPECT_GT(std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b), 60) << a << " and " << b;
    }
}

// Turning the picture by a brings the picture's direction pointer - a under the pointer; the
// colour painted there must be the colour of the sector the prize lookup gives for a.
TEST(WheelPicture, ThePaintedSectorUnderThePointerIsTheOneTheSpinGrantsAtEveryAngle) {
  struct Layout {
    int sectors;
    float pointer;
  } layouts[] = {{8, content::kWheelPointerAngle}, {8, 0.f}, {6, 270.f}, {5, 135.f}};
  for (const Layout& l : layouts) {
    SCOPED_TRACE(std::to_string(l.sectors) + " sectors, pointer at " + std::to_string(l.pointer));
    const int size = 256;
    content::Picture wheel = content::PaintWheel(size, l.sectors, l.pointer);
    game::FortuneWheel lookup;
    lookup.numberOfSectors = l.sectors;
    const float R = float(size) * 0.5f - 2.f;
    int checked = 0;
    for (float a = 0.f; a < 360.f; a += 0.25f) {
      if (FromBorder(a, l.sectors) < 2.f) continue;  // the divider lines sit on the borders
      int sector = lookup.DetermineWinningSector(a);
      float dir = (l.pointer - a) * kPi / 180.f;
      for (float band : {content::kWheelPlainBandInner + 0.01f, 0.8f, content::kWheelPlainBandOuter - 0.01f}) {
        float x = float(size) * 0.5f + std::cos(dir) * band * R, y = float(size) * 0.5f + std::sin(dir) * band * R;
        int painted = SectorOfColour(wheel.At(int(x), int(y)), l.sectors);
        ASSERT_EQ(painted, sector) << "angle " << a << " at " << band << " of the radius";
      }
      ++checked;
    }
    EXPECT_GT(checked, 1000);
  }
}

TEST(WheelPicture, EveryPrizeHasItsPictureAndEveryPictureItsPrize) {
  std::vector<int> seen(game::kWheelRewardPictures, 0);
  for (const game::WheelPrize& p : game::WheelPrizes()) {
    EXPECT_EQ(p.kind == game::WheelPrizeKind::Nothing, p.picture < 0) << p.sector;
    if (p.picture >= 0) ++seen[size_t(p.picture)];
  }
  for (int i = 0; i < game::kWheelRewardPictures; ++i) {
    EXPECT_EQ(seen[size_t(i)], 1) << i;
    content::Picture pic = content::PaintWheelPrize(i);
    int opaque = 0;
    for (const eng::Color32& c : pic.pixels) opaque += c.a > 128;
    EXPECT_GT(opaque, pic.width * pic.height / 20) << "picture " << i << " shows something";
  }
}

// The menu as drawn: the screen pixel just inside the pointer's tip has the colour of the sector
// the wheel's angle gives.
class WheelOnScreen : public test::WorldFixture {
 protected:
  void SetUp() override {
    game::AdsSdk::SetMode(game::AdsMode::NotReady);
    world->AddSystem<eng::AudioSystem>(eng::AudioMode::Headless);
    world->AddSystem<eng::PhysicsWorld>();
    renderer = eng::Renderer::CreateHeadless(1280, 592);
    ASSERT_TRUE(renderer);
    content::RegisterTemplates(*world);
    world->RegisterScene(0, "Menu", [this](eng::World& w) { scene = content::BuildMenu(w); });
    world->LoadSceneNow(0);
    Step();
    scene.shop->onClick.Emit();
    StepSeconds(0.6);
  }
  void TearDown() override {
    renderer.reset();
    game::AdsSdk::SetMode(game::AdsMode::Interactive);
    WorldFixture::TearDown();
  }
  std::unique_ptr<eng::Renderer> renderer;
  content::MenuScene scene;
};

TEST_F(WheelOnScreen, ThePointerShowsTheSectorTheAngleGrants) {
  game::FortuneWheel* wheel = scene.wheel.wheel;
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(wheel->isActiveAndEnabled());
  auto& pointer = eng::RectTransform::Of(*scene.wheel.pointer);
  auto& picture = eng::RectTransform::Of(*scene.wheel.picture);
  for (float a = 3.f; a < 360.f; a += 7.f) {
    if (FromBorder(a, 8) < 3.f) continue;
    scene.wheel.picture->transform().SetLocalRotation(eng::QuatFromZ(a));
    Step();
    renderer->Render(*world);
    glm::vec2 tip = pointer.LocalPointToScreenPoint({0.f, 0.f});
    glm::vec2 centre = picture.LocalPointToScreenPoint({0.f, 0.f});
    glm::vec2 at = tip + (centre - tip) * 0.08f;
    int shown = SectorOfColour(renderer->ReadPixel(int(at.x), int(at.y)), 8);
    EXPECT_EQ(shown, wheel->DetermineWinningSector(wheel->WheelAngle())) << "angle " << a;
  }
}

}  // namespace
