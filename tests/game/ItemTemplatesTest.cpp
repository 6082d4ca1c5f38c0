// Every item built from the data files is the item the game always built: the same objects, bodies,
// shapes, joints, pictures and values. The recording (tests/game/data/item_templates.txt) was made
// from the C++ rows these files replaced; RP_RECORD_ITEMS=1 writes it again after a wanted change.
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "content/blades/BladeTemplates.h"
#include "content/blocks/BlockTemplates.h"
#include "content/cars/CarTemplates.h"
#include "content/catalogue/CatalogueTable.h"
#include "content/explosives/ExplosiveTemplates.h"
#include "content/guns/GunTemplates.h"
#include "content/ui/CatalogueButton.h"
#include "content/scenes/GameScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/health/DamageController.h"
#include "game/health/ImpactDamage.h"
#include "game/health/PlayerHP.h"
#include "game/items/CarMove.h"
#include "game/items/ExploseTime.h"
#include "game/items/FuseLight.h"
#include "game/items/GlassBreak.h"
#include "game/items/GrenadeExplosion.h"
#include "game/items/GrenadeHp.h"
#include "game/items/GrenadeSmoke.h"
#include "game/items/GrenedeConnection.h"
#include "game/items/GripPoint.h"
#include "game/items/GunConnection.h"
#include "game/items/GunShoot.h"
#include "game/items/KnifeDamage.h"
#include "game/ragdoll/PlayerBalance.h"
#include "game/ragdoll/PlayerHold.h"
#include "tests/game/PanelFixture.h"

namespace {

// Turns each item template into plain text and compares it line by line with a recorded file.
// DumpAll writes the catalogue rows and initial records, then builds each template in the
// fixture's world and hands it to a Dump, which walks the object and its children and writes each
// component's type name and known values. The order of writing is part of the record, so moving or
// adding a field changes the text and needs a new recording.
std::string TypeName(const eng::Component& c) {
  int status = 0;
  // typeid on a reference to a polymorphic object names its real class, not eng::Component. The
  // demangler allocates with malloc, hence the copy into out and the free; on failure d is null,
  // which free accepts, and the mangled name is used.
  char* d = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && d ? d : typeid(c).name();
  std::free(d);
  return out;
}

struct Dump {
  std::ostringstream out;
  void N(float v) {
    char b[32];
    // Nine significant digits tell any two floats apart, so even a change in the last bit shows:
    // 0.1f is written as 0.100000001.
    std::snprintf(b, sizeof b, " %.9g", double(v));
    out << b;
  }
  void V(glm::vec2 v) { N(v.x), N(v.y); }
  void V(glm::vec3 v) { N(v.x), N(v.y), N(v.z); }

  // A missing sprite is written as a word, so a picture lost or gained changes the line. A sprite
  // without a texture stops after its size, pivot and scale.
  void Picture(const std::shared_ptr<eng::Sprite>& s) {
    if (!s) {
      out << " none";
      return;
    }
    V(s->size()), V(s->pivot()), N(s->pixelsPerUnit());
    const auto& tex = s->texture();
    if (!tex) return;
    // FNV-1a over the pixels: a changed painter shows as a changed sum.
    uint64_t h = 1469598103934665603ull;
    for (const eng::Color& c : tex->GetPixels()) {
      for (float ch : {c.r, c.g, c.b, c.a}) {
        // Channels are rounded to whole steps first, so 0.5 becomes 127.5 and then 128.
        // Multiplying after each xor makes the sum depend on the order of the pixels too.
        h ^= uint64_t(std::lround(ch * 255.f));
        h *= 1099511628211ull;
      }
    }
    // std::hex stays set on a stream, so std::dec has to follow; otherwise integers later in the
    // dump would come out in hex.
    out << " " << tex->width() << "x" << tex->height() << " #" << std::hex << h << std::dec;
  }

  // The checks are separate ifs, not an else chain, because one component can match several: a box
  // collider writes the shared Collider2D values and then its size. A type with no branch here is
  // recorded by name alone, so a change in its values goes unseen.
  void Component(const eng::Component& c, const std::string& in) {
    out << in << "  " << TypeName(c);
    if (auto* s = dynamic_cast<const eng::SpriteRenderer*>(&c)) out << " order " << s->sortingOrder, Picture(s->sprite);
    if (auto* r = dynamic_cast<const eng::Rigidbody2D*>(&c)) {
      out << " type " << int(r->bodyType()) << " auto " << r->useAutoMass();
      N(r->mass()), N(r->drag()), N(r->angularDrag()), N(r->gravityScale());
      out << " constraints " << int(r->constraints()) << " ccd " << int(r->collisionDetectionMode());
    }
    if (auto* k = dynamic_cast<const eng::Collider2D*>(&c)) {
      out << " trigger " << k->isTrigger();
      V(k->offset()), N(k->density()), N(k->friction()), N(k->bounciness());
    }
    if (auto* b = dynamic_cast<const eng::BoxCollider2D*>(&c)) V(b->size());
    if (auto* b = dynamic_cast<const eng::CapsuleCollider2D*>(&c)) V(b->size()), out << " dir " << int(b->direction());
    if (auto* b = dynamic_cast<const eng::CircleCollider2D*>(&c)) N(b->radius());
    if (auto* b = dynamic_cast<const eng::PolygonCollider2D*>(&c))
      for (glm::vec2 p : b->points()) V(p);
    if (auto* j = dynamic_cast<const eng::Joint2D*>(&c)) {
      // The other body is written by name, since a pointer would differ from run to run; a dash
      // stands for a joint with no connected body.
      out << " to " << (j->connectedBody() ? j->connectedBody()->gameObject().name : "-") << " collide " << j->enableCollision();
      N(j->breakForce()), V(j->anchor()), out << " auto " << j->autoConfigureConnectedAnchor();
    }
    if (auto* h = dynamic_cast<const eng::HingeJoint2D*>(&c)) {
      out << " limits " << h->useLimits(), N(h->limits().min), N(h->limits().max);
      out << " motor " << h->useMotor(), N(h->motor().motorSpeed), N(h->motor().maxMotorTorque);
    }
    if (auto* g = dynamic_cast<const game::GunConnection*>(&c)) N(g->_reloadTime);
    if (auto* g = dynamic_cast<const game::GunShoot*>(&c))
      out << " bullet " << int(g->_bulletName) << " muzzle " << int(g->_muzzleName), N(g->_bulletSpeed), N(g->_bulletDamage);
    if (auto* g = dynamic_cast<const game::GripPoint*>(&c)) V(g->point);
    if (auto* g = dynamic_cast<const game::KnifeDamage*>(&c)) N(g->_damageScale), N(g->_minVelocityForDamage);
    if (auto* g = dynamic_cast<const game::GrenedeConnection*>(&c))
      N(g->explosionRadius), N(g->explosionForce), out << " layers " << g->affectedLayers;
    if (auto* g = dynamic_cast<const game::GrenadeExplosion*>(&c))
      N(g->_radius), out << " kind " << int(g->grenadeType), N(g->_damage), N(g->_scale);
    if (auto* g = dynamic_cast<const game::GrenadeSmoke*>(&c)) N(g->_duration);
    if (auto* g = dynamic_cast<const game::GrenadeHp*>(&c)) N(g->_maxHp);
    if (auto* g = dynamic_cast<const game::ExploseTime*>(&c))
      N(g->time), out << " blast " << bool(g->exp.Get()) << " chute " << (g->parachute.Get() ? g->parachute.Get()->name : "-");
    if (auto* g = dynamic_cast<const game::FuseLight*>(&c)) N(g->ringEndScale);
    if (auto* g = dynamic_cast<const game::CarMove*>(&c)) N(g->groundCheckDistance), N(g->_speed), N(g->_maxSpeed);
    if (auto* g = dynamic_cast<const game::GlassBreak*>(&c)) {
      V(g->size), out << " " << g->cols << "x" << g->rows << " pieces " << g->pieceSprites.size();
      for (const auto& p : g->pieceSprites) Picture(p);
    }
    if (auto* g = dynamic_cast<const game::PlayerHP*>(&c)) N(g->_maxHp), N(g->_timeToDestroy);
    if (auto* g = dynamic_cast<const game::ImpactDamage*>(&c)) N(g->_hurtSpeed), N(g->_damagePerSpeed), N(g->_bleedDamage);
    if (auto* g = dynamic_cast<const game::DamageController*>(&c)) {
      out << " " << g->radiusOfImpact << " " << g->redBorderWidth << " " << g->pixelationFactor;
      N(g->forceRequired), N(g->borderColor.r), N(g->borderColor.g), N(g->borderColor.b), N(g->borderColor.a);
    }
    if (auto* g = dynamic_cast<const game::PlayerBalance*>(&c)) N(g->_targetRotation), N(g->_force);
    if (auto* g = dynamic_cast<const game::PlayerHold*>(&c)) V(g->holdPoint);
    out << "\n";
  }

  // Writes the object, then its components, then its children in order, each level four spaces
  // deeper. Position, angles and scale are local, so moving a parent changes only the parent's own
  // line.
  void Object(const eng::GameObject& go, const std::string& in) {
    out << in << go.name << " tag " << go.tag << " layer " << go.layer << " active " << go.activeSelf();
    V(go.transform().localPosition()), V(go.transform().localEulerAngles()), V(go.transform().localScale());
    out << "\n";
    for (const auto& c : go.components()) Component(*c, in);
    for (int i = 0; i < go.transform().childCount(); ++i) Object(go.transform().GetChild(i)->gameObject(), in + "    ");
  }
};

class ItemTemplatesTest : public test::PanelFixture {
 protected:
  ItemTemplatesTest() { content::RegisterTemplates(*world); }

  // The first maker that returns a picture wins, so the order of the lines decides when more than
  // one could answer. The block picture is the last resort, returned even if null.
  std::shared_ptr<eng::Sprite> CardPicture(const content::CatalogueEntry& row) {
    if (auto own = content::RagdollCataloguePicture(*world, row)) return own;
    if (auto own = content::CarCardPicture(*world, row.id)) return own;
    if (auto own = content::BladeCardPicture(*world, row.templatePath)) return own;
    if (auto own = content::GunCataloguePicture(*world, row)) return own;
    if (auto own = content::ExplosiveCataloguePicture(*world, row)) return own;
    return content::BlockCardPicture(*world, row.id);
  }

  // The text has three parts, told apart by how lines start: catalogue rows with "--", initial
  // records with "-- record", built items with "==". The test uses the last mark to name the item
  // that differs.
  std::string DumpAll() {
    Dump d;
    std::vector<std::string> paths;
    for (const content::CatalogueEntry& e : content::CatalogueTable()) {
      paths.emplace_back(e.templatePath);
      // The row the catalogue shows and the record blocks.json starts with, and the card's picture.
      d.out << "-- " << int(e.name) << " " << game::BlocksNamesName(e.name) << " \"" << e.displayName << "\" kind "
            << int(e.kind) << " " << e.templatePath << " unlocked " << e.unlocked << " way " << int(e.way) << " cost "
            << e.cost << " ads " << e.howOftenAds << " card";
      d.Picture(CardPicture(e));
      d.out << "\n";
    }
    for (const game::Block& b : content::InitialBlocks())
      d.out << "-- record " << int(b.BlockName) << " " << b.IsUnlock << " " << int(b.HowUnclock) << " " << b.CostToUnlock
            << " " << b.HowOftenAds << "\n";
    paths.emplace_back("Bullets/MAGNUMAMMO357");
    for (const std::string& path : paths) {
      eng::TemplateRef t = world->resources().LoadTemplate(path);
      d.out << "== " << path << (t ? "" : " missing") << "\n";
      // A template that fails to load leaves its "missing" line and the loop goes on, so the
      // comparison reports it by name instead of a null template being built.
      if (!t) continue;
      eng::GameObject* go = world->Instantiate(t, glm::vec3(0.f));
      d.Object(*go, "");
    }
    return d.out.str();
  }
};

TEST_F(ItemTemplatesTest, EveryItemBuiltFromTheFilesMatchesTheRecordedOne) {
  const std::string dump = DumpAll();
  const std::string fixture = std::string(RP_TEST_DATA_DIR) + "/item_templates.txt";
  // Setting the variable to anything, even 0, records. The stream is a temporary destroyed at the
  // end of this statement, which flushes and closes the file before the next line opens it for
  // reading.
  if (std::getenv("RP_RECORD_ITEMS")) std::ofstream(fixture, std::ios::binary) << dump;
  std::ifstream in(fixture, std::ios::binary);
  ASSERT_TRUE(in) << fixture;
  std::stringstream recorded;
  recorded << in.rdbuf();
  // Line by line, so a difference names the item and the value.
  std::istringstream a(recorded.str()), b(dump);
  std::string la, lb, item;
  int line = 0;
  while (true) {
    // Both sides are read on each turn. When one text ends first, its string comes back empty and
    // fails to match the longer one's next line, so lines lost or added at the end are caught.
    const bool ga = bool(std::getline(a, la)), gb = bool(std::getline(b, lb));
    ++line;
    if (!ga && !gb) break;
    if (lb.rfind("== ", 0) == 0) item = lb;
    ASSERT_EQ(la, lb) << "line " << line << " in " << item;
  }
  // The last turn, which finds both texts ended, is counted too: 300 equal lines leave line at 301
  // and pass, 299 leave it at 300 and fail.
  EXPECT_GT(line, 300);  // every item with its parts, not an empty recording
}

}  // namespace
