#include "content/blocks/BlockTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "content/art/PictureTexture.h"
#include "content/catalogue/CatalogueTable.h"
#include "content/catalogue/ItemFiles.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/items/BlockConnection.h"
#include "game/items/BlockInput.h"
#include "game/items/GlassBreak.h"
#include "game/items/GunFreeze.h"

namespace content {

namespace {
using game::BlocksNames;

enum class Material { Glass, Stone, Wood };

// One row per block (data/building_blocks.json, then the player's mods): what it is made of, its
// size in world units, its mass, its grip and bounce, and the stairs' step count (0: a plain box).
struct BlockLook {
  BlocksNames item;
  Material material;
  glm::vec2 size;
  float mass;
  float friction;
  float bounciness;
  int steps;
  std::string id;
};

std::vector<BlockLook>& Blocks() {
  static std::vector<BlockLook> rows;
  return rows;
}

const std::vector<BlockLook>& BlockRows() {
  EnsureItemFiles();
  return Blocks();
}

constexpr std::array<std::pair<std::string_view, Material>, 3> kMaterials = {{
    {"Glass", Material::Glass}, {"Stone", Material::Stone}, {"Wood", Material::Wood},
}};

std::optional<BlockLook> ReadBlock(RowReader& r, bool mod) {
  BlockLook b{};
  const ItemIdentity id = ReadItemIdentity(r, mod);
  b.id = id.item;
  b.item = id.record;
  b.material = r.Choice<Material>("material", kMaterials);
  // Up to a wall's height: its picture is painted at 64 pixels a unit.
  b.size = r.Vec2("size", 20.f);
  if (r.ok() && (b.size.x < 0.05f || b.size.y < 0.05f)) r.Bad("size", "is not a width and height of at least 0.05");
  b.mass = r.Float("mass", 0.01f, 10000.f);
  b.friction = r.Float("friction", 0.f, 10.f);
  b.bounciness = r.Float("bounciness", 0.f, 1.f);
  b.steps = r.Int("steps", 0, 64, 0);
  if (!r.ok()) return std::nullopt;
  return b;
}

constexpr float kPixelsPerUnit = 64.f;

// A small repeatable noise for grain and speckles.
float Hash(int x, int y) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xffff) / 65535.f;
}

eng::Color32 Rgba(float r, float g, float b, float a) {
  auto c = [](float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return eng::Color32(c(r), c(g), c(b), c(a));
}

// True where the stairs have wood: step k (from the bottom) covers the widths from k/steps to the right edge.
bool InsideStairs(float u, float v, int steps) {
  int row = std::min(int(v * float(steps)), steps - 1);
  return u >= float(row) / float(steps);
}

// The one painter of every block: the row's material over its shape, an edge and its own marks.
Picture PaintBlock(const BlockLook& b) {
  Picture p;
  p.width = std::max(8, int(std::lround(b.size.x * kPixelsPerUnit)));
  p.height = std::max(8, int(std::lround(b.size.y * kPixelsPerUnit)));
  p.pixels.resize(size_t(p.width) * size_t(p.height));
  const float edge = 3.f;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const float u = (float(x) + 0.5f) / float(p.width), v = (float(y) + 0.5f) / float(p.height);
      float dEdge = std::min({float(x), float(y), float(p.width - 1 - x), float(p.height - 1 - y)});
      eng::Color32 out(0, 0, 0, 0);
      switch (b.material) {
        case Material::Glass: {
          // Pale blue and see-through, a brighter frame, two slanted shines.
          const float shine = std::fmod(u * float(p.width) + v * float(p.height) * 0.8f, float(p.width + p.height) * 0.5f);
          const bool streak = (shine > 6.f && shine < 12.f) || (shine > 16.f && shine < 19.f);
          if (dEdge < edge) out = Rgba(0.80f, 0.93f, 1.f, 0.9f);
          else if (streak) out = Rgba(0.95f, 0.99f, 1.f, 0.65f);
          else out = Rgba(0.55f + 0.1f * v, 0.78f + 0.08f * v, 0.92f, 0.38f);
          break;
        }
        case Material::Stone: {
          // Grey blocks in courses with darker mortar, speckled.
          const float course = 24.f;
          const int row = int(float(y) / course);
          const float brick = 40.f;
          const float xs = float(x) + (row % 2 ? brick * 0.5f : 0.f);
          const bool mortar = std::fmod(float(y), course) < 2.f || std::fmod(xs, brick) < 2.f;
          const float n = Hash(x, y) * 0.12f + Hash(x / 5, y / 5) * 0.08f;
          if (dEdge < edge) out = Rgba(0.28f, 0.28f, 0.30f, 1.f);
          else if (mortar) out = Rgba(0.36f, 0.35f, 0.34f, 1.f);
          else out = Rgba(0.52f + n, 0.52f + n, 0.54f + n, 1.f);
          break;
        }
        case Material::Wood: {
          if (!InsideStairs(u, v, b.steps)) break;
          // Warm brown planks with grain along the tread, darker riser lines.
          const float stepH = float(p.height) / float(b.steps);
          const bool tread = std::fmod(float(y), stepH) > stepH - 4.f;
          const float grain = 0.06f * std::sin(float(y) * 0.9f + Hash(x / 9, y / 3) * 3.f);
          if (dEdge < edge) out = Rgba(0.30f, 0.18f, 0.09f, 1.f);
          else if (tread) out = Rgba(0.72f, 0.50f, 0.28f, 1.f);
          else out = Rgba(0.56f + grain, 0.36f + grain, 0.18f + grain * 0.5f, 1.f);
          break;
        }
      }
      p.pixels[size_t(y) * size_t(p.width) + size_t(x)] = out;
    }
  }
  return p;
}

const std::shared_ptr<eng::Sprite>& SpriteFor(const BlockLook& b) {
  static std::map<std::string, std::shared_ptr<eng::Sprite>> cache;
  auto it = cache.find(b.id);
  if (it == cache.end()) it = cache.emplace(b.id, ToSprite(PaintBlock(b), b.id, {0.5f, 0.5f}, kPixelsPerUnit)).first;
  return it->second;
}

// A glass block's pieces: the two triangles of one cell of its grid, painted as the pane is, with
// a bright cut edge; each sprite's pivot is its triangle's centroid, where the piece's body is.
struct PieceSprites {
  std::array<std::shared_ptr<eng::Sprite>, 2> halves;
  int cols = 1, rows = 1;
};

const PieceSprites& PiecesFor(const BlockLook& b) {
  static std::map<std::string, PieceSprites> cache;
  auto it = cache.find(b.id);
  if (it != cache.end()) return it->second;
  PieceSprites out;
  // Cells of about half a unit: a tall pane breaks into a column of shards, a square one into a grid.
  out.cols = std::clamp(int(std::lround(b.size.x / 0.5f)), 1, 3);
  out.rows = std::clamp(int(std::lround(b.size.y / 0.5f)), 1, 4);
  const Picture pane = PaintBlock(b);
  const int cw = std::max(4, pane.width / out.cols), ch = std::max(4, pane.height / out.rows);
  for (int half = 0; half < 2; ++half) {
    Picture p;
    p.width = cw;
    p.height = ch;
    p.pixels.assign(size_t(cw) * size_t(ch), eng::Color32(0, 0, 0, 0));
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) {
        // Below the falling diagonal (x/cw + y/ch < 1) is the first half.
        const float d = (float(x) + 0.5f) / float(cw) + (float(y) + 0.5f) / float(ch) - 1.f;
        if ((half == 0) != (d < 0.f)) continue;
        eng::Color32 c = pane.pixels[size_t(std::min(y, pane.height - 1)) * size_t(pane.width) + size_t(std::min(x, pane.width - 1))];
        if (std::abs(d) < 0.06f) c = Rgba(0.9f, 0.97f, 1.f, 0.95f);
        p.pixels[size_t(y) * size_t(cw) + size_t(x)] = c;
      }
    const glm::vec2 pivot = half == 0 ? glm::vec2(1.f / 3.f) : glm::vec2(2.f / 3.f);
    out.halves[size_t(half)] = ToSprite(p, b.id + " piece", pivot, kPixelsPerUnit);
  }
  return cache.emplace(b.id, out).first->second;
}

void AddBox(eng::GameObject& go, const BlockLook& b, glm::vec2 size, glm::vec2 offset) {
  auto* box = go.AddComponent<eng::BoxCollider2D>();
  box->SetSize(size);
  box->SetOffset(offset);
  box->SetMaterial({b.friction, b.bounciness});
}

void BuildBlock(eng::GameObject& root, const BlockLook& b) {
  auto* sr = root.AddComponent<eng::SpriteRenderer>();
  sr->sprite = SpriteFor(b);
  auto* rb = root.AddComponent<eng::Rigidbody2D>();
  if (b.steps == 0) {
    AddBox(root, b, b.size, {0, 0});
  } else {
    // One box per step, each from its height down to the floor of the stairs.
    const float stepW = b.size.x / float(b.steps), stepH = b.size.y / float(b.steps);
    for (int k = 0; k < b.steps; ++k) {
      const float w = b.size.x - stepW * float(k);
      const float h = stepH;
      AddBox(root, b, {w, h}, {b.size.x * 0.5f - w * 0.5f, -b.size.y * 0.5f + h * (float(k) + 0.5f)});
    }
  }
  rb->SetUseAutoMass(false);
  rb->SetMass(b.mass);
  rb->SetAngularDrag(0.2f);
  if (b.material == Material::Glass) {
    // Glass breaks under a hard hit or blast.
    const PieceSprites& pieces = PiecesFor(b);
    auto* glass = root.AddComponent<game::GlassBreak>();
    glass->size = b.size;
    glass->cols = pieces.cols;
    glass->rows = pieces.rows;
    glass->pieceSprites = pieces.halves;
  }
  root.AddComponent<game::BlockConnection>();
  root.AddComponent<game::BlockInput>();
  root.AddComponent<game::GunFreeze>();
}

}  // namespace

void RegisterBlockTemplates(eng::World& world) {
  for (const BlockLook& b : BlockRows()) {
    const CatalogueEntry* row = FindCatalogueItem(b.id);
    if (!row) continue;
    world.resources().RegisterTemplate(std::string(row->templatePath),
                                       eng::MakeTemplate(b.id, [b](eng::GameObject& root) { BuildBlock(root, b); }));
  }
}

void LoadBlockRows() {
  Blocks() = ReadKindFiles<BlockLook>("building_blocks.json", ReadBlock, [](const BlockLook& b) { return std::string_view(b.id); });
}

bool HasBlockRow(std::string_view id) {
  for (const BlockLook& b : BlockRows())
    if (b.id == id) return true;
  return false;
}

std::shared_ptr<eng::Sprite> BlockCardPicture(eng::World& world, std::string_view id) {
  for (const BlockLook& b : BlockRows()) {
    if (b.id != id) continue;
    const std::string path = "UI/Sprites/Icons/Blocks/" + b.id;
    if (auto cached = world.resources().LoadAsset<eng::Sprite>(path)) return cached;
    auto sprite = ToSprite(PaintBlock(b), path);
    world.resources().RegisterAsset<eng::Sprite>(path, sprite);
    return sprite;
  }
  return nullptr;
}

}  // namespace content
