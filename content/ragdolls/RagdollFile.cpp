// Reading data/ragdolls.json: the shared build ("parts", one row per part with its health and
// wound values), what every wound shares ("wounds"), and the ragdoll items ("rows"). The build is
// whole or not at all: a part row that is bad or missing leaves the game without ragdolls (each
// bad row named), since no ragdoll can be put together without every part.
#include <array>

#include "content/art/RagdollArt.h"
#include "content/catalogue/ItemFiles.h"
#include "content/ragdolls/RagdollBuild.h"
#include "engine/core/Log.h"

namespace content {

namespace {

// Everything one load yields. The parts and hurt arrays are indexed by RagdollPart value, so a
// slot means the same part in both, whatever order the file lists its rows in.
struct Build {
  std::array<RagdollPartSpec, kRagdollPartCount> parts{};
  std::array<RagdollHurtSpec, kRagdollPartCount> hurt{};
  RagdollWoundSpec wounds;
  std::vector<RagdollRow> rows;
};

// The one stored build, handed out without triggering a read, so that LoadRagdollRows can write to
// it directly. Readers go through Current instead.
Build& Loaded() {
  static Build build;
  return build;
}

// The public accessors come through here, so EnsureItemFiles runs ahead of every lookup, even a
// single index into kRagdollParts.
const Build& Current() {
  EnsureItemFiles();
  return Loaded();
}

// Must stay in RagdollPart order: PartChoices turns a position here straight into the enum value,
// and error messages name parts by the same index. RagdollPartSpec::name views these literals, so
// it stays valid across reloads.
constexpr std::array<std::string_view, kRagdollPartCount> kPartNames = {
    "Body", "Head", "Belly", "ArmBackUp", "ArmBackLow", "ArmFrontUp", "ArmFrontLow", "LegBackUp", "LegBackLow", "LegFrontUp", "LegFrontLow",
};
constexpr std::array<std::pair<std::string_view, PartShape>, 3> kShapes = {{
    {"Box", PartShape::Box}, {"Circle", PartShape::Circle}, {"Capsule", PartShape::Capsule},
}};
constexpr std::array<std::pair<std::string_view, RagdollLook>, kRagdollLookCount> kLooks = {{
    {"Scientist", RagdollLook::Scientist}, {"Builder", RagdollLook::Builder}, {"ScreenHead", RagdollLook::ScreenHead},
    {"MaskedAcrobat", RagdollLook::MaskedAcrobat}, {"CameraHead", RagdollLook::CameraHead}, {"Ogre", RagdollLook::Ogre},
}};
std::array<std::pair<std::string_view, RagdollPart>, kRagdollPartCount> PartChoices() {
  std::array<std::pair<std::string_view, RagdollPart>, kRagdollPartCount> out;
  for (size_t i = 0; i < kPartNames.size(); ++i) out[i] = {kPartNames[i], RagdollPart(i)};
  return out;
}

// A part is well under a unit; its picture is painted at kRagdollPixelsPerUnit.
constexpr float kReach = 2.f;

// Reads into local specs and copies them into the build only once the whole row has passed, so a
// bad row leaves its slot unseen and LoadRagdollRows reports the part as lacking. A second row for
// a part is refused and the first good one stands.
bool ReadPart(RowReader& r, Build& b, std::array<bool, kRagdollPartCount>& seen) {
  const auto parts = PartChoices();
  const RagdollPart part = r.Choice<RagdollPart>("part", parts);
  if (r.ok() && seen[size_t(part)]) r.Bad("part", "is there twice");
  RagdollPartSpec s{};
  s.part = part;
  s.name = kPartNames[size_t(part)];
  s.parent = r.Choice<RagdollPart>("parent", parts);
  s.size = r.Vec2("size", kReach);
  // The r.ok() guard keeps an earlier error in the row from being followed by a misleading one
  // about size. At 160 pixels per unit the minimum of 0.02 is 3.2 pixels, which PartTextureSize
  // rounds to 3, so no picture comes out with an empty side.
  if (r.ok() && (s.size.x < 0.02f || s.size.y < 0.02f)) r.Bad("size", "is not a width and height of at least 0.02");
  s.offset = r.Vec2("offset", kReach);
  s.shape = r.Choice<PartShape>("shape", kShapes);
  s.jointAnchor = r.Vec2("jointAnchor", kReach);
  const glm::vec2 limits = r.Vec2("limits", 360.f);
  s.lowerLimit = limits.x, s.upperLimit = limits.y;
  // Equal limits pass: [-10, 30] and [5, 5] are accepted, [30, -10] is not.
  if (r.ok() && limits.x > limits.y) r.Bad("limits", "the lower limit is above the upper one");
  s.sortingOrder = r.Int("sortingOrder", -100, 100);
  s.balanceTarget = r.Float("balanceTarget", -360.f, 360.f, 0.f);
  s.balanceForce = r.Float("balanceForce", 0.f, 10000.f, 0.f);
  s.hand = r.Bool("hand", false);
  RagdollHurtSpec h{};
  h.part = part;
  h.maxHp = r.Float("maxHp", 0.1f, 100000.f);
  h.hurtSpeed = r.Float("hurtSpeed", 0.f, 1000.f);
  h.damagePerSpeed = r.Float("damagePerSpeed", 0.f, 10000.f);
  h.woundSpeed = r.Float("woundSpeed", 0.f, 1000.f);
  h.woundRadius = r.Int("woundRadius", 1, 64);
  if (!r.Done()) return false;
  seen[size_t(part)] = true;
  b.parts[size_t(part)] = s;
  b.hurt[size_t(part)] = h;
  return true;
}

// Fills b.wounds field by field as it reads. A false return makes the caller treat the whole build
// as not whole.
bool ReadWounds(const DataFile& file, Build& b) {
  const auto it = file.json.is_object() ? file.json.find("wounds") : file.json.end();
  // Gives the reader a null value to look at when the section is absent, so the end iterator is
  // never dereferenced.
  static const nlohmann::json kNone;
  RowReader r(file, 1, it == file.json.end() ? kNone : *it);
  if (it == file.json.end()) r.Bad("wounds", "is missing");
  b.wounds.rimWidth = r.Int("rimWidth", 0, 32);
  b.wounds.pixelation = r.Int("pixelation", 1, 32);
  const nlohmann::json* c = r.Raw("rimColour");
  if (r.ok() && !(c && c->is_array() && c->size() == 4)) r.Bad("rimColour", "is not [red, green, blue, alpha], each 0 to 1");
  // Testing r.ok() first keeps c from being dereferenced when it is null or not a list of four.
  for (size_t i = 0; r.ok() && i < 4; ++i) {
    if (!(*c)[i].is_number() || (*c)[i].get<double>() < 0.0 || (*c)[i].get<double>() > 1.0) {
      r.Bad("rimColour", "is not [red, green, blue, alpha], each 0 to 1");
      break;
    }
    (&b.wounds.rimColour.r)[i] = (*c)[i].get<float>();
  }
  b.wounds.bleedDamage = r.Float("bleedDamage", 0.f, 100000.f);
  b.wounds.deadPartSeconds = r.Float("deadPartSeconds", 0.f, 600.f);
  return r.Done();
}

// Row callback for ReadKindFiles, where nullopt means the row was refused. Looks come from the
// fixed kLooks list, so a mod can pick a look but not bring a new one.
std::optional<RagdollRow> ReadRagdoll(RowReader& r, bool mod) {
  RagdollRow row{};
  const ItemIdentity id = ReadItemIdentity(r, mod);
  row.id = id.item;
  row.item = id.record;
  row.look = r.Choice<RagdollLook>("look", kLooks);
  if (!r.ok()) return std::nullopt;
  return row;
}

}  // namespace

// Assembles a fresh build in a local, checks it, then swaps it in at the end. Item rows are read
// last because they are of use only with a whole build.
void LoadRagdollRows() {
  Build b;
  bool whole = false;
  if (auto file = ReadGameFile("ragdolls.json")) {
    std::array<bool, kRagdollPartCount> seen{};
    ForEachRow(*file, "parts", [&](const nlohmann::json& json, size_t index) {
      RowReader r(*file, index, json);
      ReadPart(r, b, seen);
    });
    whole = ReadWounds(*file, b);
    // Runs through all parts without stopping, so one load names every part that is lacking.
    for (size_t i = 0; i < seen.size(); ++i) {
      if (seen[i]) continue;
      eng::Debug::LogError(eng::LogText(file->path.string(), ": the ragdolls' build has no good row of part ", kPartNames[i]));
      whole = false;
    }
    // Skipped unless all parts were read, since an unread slot holds a zero parent that means
    // nothing. Parents coming first rules out loops and lets code walking the list in order meet a
    // parent before its children.
    for (size_t i = 0; whole && i < seen.size(); ++i) {
      // Every part but the body hangs from a part before it in the list, the body from itself.
      const size_t parent = size_t(b.parts[i].parent);
      // Belly (2) hanging from Body (0) passes, Head (1) hanging from Belly (2) fails. The Body
      // row has to name Body as its parent.
      if (i == 0 ? parent == 0 : parent < i) continue;
      eng::Debug::LogError(eng::LogText(file->path.string(), ": part ", kPartNames[i], " hangs from ", kPartNames[parent],
                                        ", which does not come before it"));
      whole = false;
    }
  }
  // The build is the game's: a mod adds ragdolls with it, it cannot change it.
  for (const DataFile& mod : ReadModFiles(ItemModsFolder(), "ragdolls.json"))
    for (const char* key : {"parts", "wounds"})
      if (mod.json.is_object() && mod.json.contains(key))
        eng::Debug::LogWarning(eng::LogText(mod.path.string(), ": \"", key, "\" is not read: a mod adds ragdolls to the build, it cannot change it"));
  // Otherwise b.rows stays empty, mods' ragdolls included, and FindRagdollRow finds nothing.
  if (whole) {
    b.rows = ReadKindFiles<RagdollRow>("ragdolls.json", ReadRagdoll, [](const RagdollRow& r) { return std::string_view(r.id); });
  } else {
    eng::Debug::LogError("The ragdolls' build is not whole: the game has no ragdolls this run");
  }
  // Stored even when not whole, replacing what an earlier load left. The part arrays keep their 11
  // slots either way, so an empty RagdollRows() is the sign of a failed build. Row pointers taken
  // before a reload must not be used after it.
  Loaded() = std::move(b);
}

const RagdollPartSpec* RagdollPartRows::begin() const { return Current().parts.data(); }
const RagdollHurtSpec* RagdollHurtRows::begin() const { return Current().hurt.data(); }
const RagdollWoundSpec& RagdollWounds() { return Current().wounds; }
const std::vector<RagdollRow>& RagdollRows() { return Current().rows; }

// The pointer leads into the stored rows and holds only until the next LoadRagdollRows.
const RagdollRow* FindRagdollRow(std::string_view id) {
  for (const RagdollRow& r : RagdollRows())
    if (r.id == id) return &r;
  return nullptr;
}

}  // namespace content
