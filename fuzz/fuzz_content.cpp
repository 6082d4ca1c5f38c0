// Fuzz target: the readers of the content files a player may add in mods/ (maps with their looks,
// ragdoll looks, texts, effect rows). Whatever the text, each reader keeps only rows in range and
// never crashes; every look it keeps paints every part at the part's size, and every map it keeps
// has its looks, pieces within their limits and walls in order.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/art/LookRows.h"
#include "content/effects/EffectTemplates.h"
#include "content/locale/TextFile.h"
#include "content/maps/MapRows.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::Debug::SetStderr(false), true);
  (void)quiet;
  content::DataFile file{"mod.json", nlohmann::json::parse(data, data + size, nullptr, false)};
  if (file.json.is_discarded()) return 0;

  content::MapTables maps;
  content::ReadMapRows(file, maps);
  for (const content::MapSpec& m : maps.maps) {
    if (!(m.walls.x < m.walls.y) || !(m.minZoom <= m.maxZoom) || !std::isfinite(m.cameraSize)) std::abort();
    for (const content::Piece& p : m.pieces) {
      bool found = false;
      if (p.kind == content::PieceKind::Prop)
        for (const auto& l : maps.props) found = found || l.name == p.look;
      else
        for (const auto& l : maps.tiles) found = found || l.name == p.look;
      if (!found || (p.kind != content::PieceKind::Prop && !(p.size.x > 0.f && p.size.y > 0.f && p.size.x <= 500.f && p.size.y <= 500.f)))
        std::abort();
    }
  }
  for (const content::PropLook& l : maps.props)
    if (!(l.size.x > 0.f && l.size.y > 0.f && l.size.x <= 64.f && l.size.y <= 32.f)) std::abort();

  content::LookLibrary library;
  std::vector<content::RagdollLookRow> looks;
  content::ReadRagdollLookRows(file, library, looks);
  for (size_t i = 0; i < looks.size() && i < 2; ++i)
    for (const auto& spec : content::kRagdollParts) {
      const content::Picture p = content::PaintLookPart(&looks[i], spec.part);
      if (glm::ivec2(p.width, p.height) != content::PartTextureSize(spec.part) || p.pixels.size() != size_t(p.width) * size_t(p.height))
        std::abort();
    }

  content::TextTable texts;
  content::ReadTextRows(file, texts);
  for (const game::Phrase& row : texts.rows)
    for (std::string_view t : row.texts)
      if (t.size() > content::kMaxTextBytes) std::abort();

  std::vector<content::EffectRow> effects;
  content::ReadEffectRows(file, effects);
  for (const content::EffectRow& e : effects)
    if (e.look.width < 1 || e.look.width > 1024 || e.look.frames < 1 || e.look.frames > 64 || e.seconds < e.playSeconds) std::abort();
  return 0;
}
