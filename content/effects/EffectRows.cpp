// The effect rows as data: effects.json, one row per effect with its look and how it plays.
#include <array>

#include "content/data/RowFields.h"
#include "content/effects/EffectTemplates.h"
#include "engine/core/Log.h"
#include "game/effects/VfxHolder.h"
#include "game/items/BulletCollisions.h"

namespace content {

namespace {

// The order must match EffectPalette, because ReadLook casts the index found here straight to the
// enum: "blood" at index 2 becomes EffectPalette::Blood. A new palette needs its name at the same
// position here as in the enum, and a mention in ReadLook's message.
constexpr std::array<std::string_view, 4> kPaletteNames{"fire", "flash", "blood", "smoke"};
// Beyond these a look is damage, not art: a picture bigger than a screen, a flipbook of minutes.
constexpr int kLargestPicture = 1024, kMostFrames = 64, kMostPieces = 500;

// The value already in the look is handed to most reads as the fallback, so the defaults stay in
// EffectLook alone; the palette, which falls back to "fire" by name, is the exception.
void ReadLook(RowFields& f, EffectLook& l) {
  l.width = f.Int("width", l.width, true, 1, kLargestPicture);
  l.height = f.Int("height", l.height, true, 1, kLargestPicture);
  l.origin = f.Vec2("origin", l.origin);
  l.frames = f.Int("frames", l.frames, true, 1, kMostFrames);
  const std::string palette = f.Text("palette", "fire");
  int p = -1;
  for (size_t i = 0; i < kPaletteNames.size(); ++i)
    if (kPaletteNames[i] == palette) p = int(i);
  if (f.ok() && p < 0) f.Fail("palette", "one of fire, flash, blood, smoke");
  // An unmatched name leaves p at -1; raising it to 0 keeps the cast inside the enum (Fire).
  l.palette = EffectPalette(std::max(p, 0));
  l.seed = uint32_t(f.Int("seed", int(l.seed), false, 0));
  l.blobs = f.Int("blobs", l.blobs, false, 0, kMostPieces);
  l.dirDeg = f.Number("dirDeg", l.dirDeg, false, -360.f, 360.f);
  l.coneDeg = f.Number("coneDeg", l.coneDeg, false, 0.f, 360.f);
  l.spread = f.Number("spread", l.spread, false, 0.f, 10.f);
  l.blobRadius = f.Number("blobRadius", l.blobRadius, false, 0.f, 10.f);
  l.rise = f.Number("rise", l.rise, false, -10.f, 10.f);
  l.column = f.Int("column", l.column, false, 0, kMostPieces);
  l.heat = f.Number("heat", l.heat, false, 0.f, 10.f);
  l.cooling = f.Number("cooling", l.cooling, false, 0.f, 10.f);
  l.growth = f.Number("growth", l.growth, false, 0.f, 10.f);
  l.turbulence = f.Number("turbulence", l.turbulence, false, 0.f, 10.f);
  l.stretch = f.Number("stretch", l.stretch, false, 0.f, 100.f);
  l.instant = f.Number("instant", l.instant, false, 0.f, 1.f);
  l.shrink = f.Number("shrink", l.shrink, false, 0.f, 1.f);
  l.core = f.Number("core", l.core, false, 0.f, 10.f);
  l.sparks = f.Int("sparks", l.sparks, false, 0, kMostPieces);
  l.sparkLength = f.Number("sparkLength", l.sparkLength, false, 0.f, 10.f);
  l.ring = f.Number("ring", l.ring, false, 0.f, 10.f);
  l.debris = f.Int("debris", l.debris, false, 0, kMostPieces);
  l.sideJets = f.Int("sideJets", l.sideJets, false, 0, kMostPieces);
  l.outline = f.Bool("outline", l.outline);
}

// The file comes first and the gaps are filled after it, so a plain burst is added only for a path
// that got no good row. With no file the list is still empty here and every played path gets one.
std::vector<EffectRow> LoadRows() {
  std::vector<EffectRow> rows;
  if (auto file = ReadGameFile(kEffectsFile)) ReadEffectRows(*file, rows);
  AddMissingEffects(rows);
  return rows;
}

}  // namespace

// Merges into rows without clearing it. Each entry stands alone: a failed one is skipped and
// reading goes on with the next.
void ReadEffectRows(const DataFile& file, std::vector<EffectRow>& rows) {
  const nlohmann::json* list = file.json.is_object() && file.json.contains("effects") ? &file.json["effects"] : nullptr;
  if (!list || !list->is_array()) {
    eng::Debug::LogError(eng::LogText(file.path.filename().string(), ": no \"effects\" list; no effects read from it"));
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& o = (*list)[i];
    // Taken by hand because RowFields wants the name when it is built, before any field is
    // checked. The type tests come first since get throws on a value that is not a string.
    const std::string name = o.is_object() && o.contains("path") && o["path"].is_string() ? o["path"].get<std::string>() : "?";
    RowFields f(file, i, name, o);
    EffectRow row;
    row.path = f.Text("path", "", true);
    if (f.ok() && !row.path.starts_with("VFX/")) f.Fail("path", "not in \"VFX/\"");
    row.pixelsPerUnit = f.Number("pixelsPerUnit", 100.f, true, 1.f, 10000.f);
    row.playSeconds = f.Number("playSeconds", 0.f, true, 0.f, 600.f);
    row.seconds = f.Number("seconds", 0.f, true, 0.01f, 600.f);
    // MakeEffectController puts the last picture at playSeconds and the end event at seconds. With
    // 0.5 and 0.6 the last picture holds for 0.1 s; with 0.5 and 0.4 the end would come before it.
    if (f.ok() && row.seconds < row.playSeconds) f.Fail("seconds", "shorter than playSeconds");
    row.fadeFrom = f.Number("fadeFrom", 0.f, true, 0.f, 1.f);
    row.hideAtEnd = f.Bool("hideAtEnd", false);
    row.sortingOrder = f.Int("sortingOrder", 0, true, -10000, 10000);
    row.scaleFrom = f.Number("scaleFrom", 1.f, false, 0.f, 100.f);
    row.scaleTo = f.Number("scaleTo", 1.f, false, 0.f, 100.f);
    if (f.ok() && !(f.Has("look") && f.object()["look"].is_object())) f.Fail("look", "missing or not an object");
    if (f.ok()) {
      RowFields look = f.Part(f.object()["look"], "look");
      ReadLook(look, row.look);
    }
    // Must stay ahead of the merge, so a bad duplicate cannot overwrite a good earlier row.
    if (!f.ok()) continue;
    bool replaced = false;
    // The last good row for a path wins but keeps the first one's place, which matters because
    // PaintEffectsAhead follows row order. Paths stay unique, as each is the key of a template.
    for (EffectRow& r : rows)
      if (r.path == row.path) r = row, replaced = true;
    if (!replaced) rows.push_back(std::move(row));
  }
}

// The blood drop is absent because RegisterEffectTemplates builds it in code, without a row.
const std::vector<std::string>& EffectPathsPlayed() {
  static const std::vector<std::string> paths{
      game::VfxHolder::kBloodHitPath,         game::VfxHolder::kExplosionPath,
      game::VfxHolder::kGrenadeDestroyPath,   game::VfxHolder::kGrenadeDestroy2Path,
      game::VfxHolder::kGrenadeDestroy3Path,  game::VfxHolder::kGrenadeSmokePath,
      game::VfxHolder::kFuelBarrelPath,       game::VfxHolder::kMuzzleFlashAssaultRiflePath,
      game::VfxHolder::kMuzzleFlashGunPath,   game::VfxHolder::kMuzzleFlashShotgunPath,
      game::VfxHolder::kMuzzleFlashSniperRiflePath, game::BulletCollisions::kHitPuffPath,
      kBloodSplatPath};
  return paths;
}

int AddMissingEffects(std::vector<EffectRow>& rows) {
  int added = 0;
  for (const std::string& path : EffectPathsPlayed()) {
    bool found = false;
    for (const EffectRow& r : rows) found = found || r.path == path;
    if (found) continue;
    eng::Debug::LogError(eng::LogText("No effect \"", path, "\" in ", kEffectsFile, "; it shows as a plain burst"));
    // The smoke's item removes its cloud itself, so that one is hidden at its end, as its row is.
    const bool kept = path == game::VfxHolder::kGrenadeSmokePath;
    // Values follow EffectRow's member order. The default look's 8 frames spread over 0.5 s, about
    // 0.07 s apart; the burst stays opaque until 0.6 * 0.5 = 0.3 s and is gone at 0.5 s.
    rows.push_back({path, EffectLook{}, 100.f, 0.5f, 0.5f, 0.6f, kept, 60});
    ++added;
  }
  return added;
}

// RegisterEffectTemplates keeps references to single rows in its paint and build functions, which
// run later and perhaps on the painter's thread. The list must therefore never change or move once
// loaded, which the static const ensures.
const std::vector<EffectRow>& EffectRows() {
  static const std::vector<EffectRow> rows = LoadRows();
  return rows;
}

}  // namespace content
