#pragma once
// The ragdoll looks as data: ragdoll_looks.json holds shared shapes, shared pieces of painting (a
// sleeve with its hand, trousers with a shoe, a suit) and one row per look, each part a list of
// steps (fill a shape with a colour, paint over what is there, speckle, use a piece) and how it is
// finished. One painter paints every look from its row; a new look is a new row, not new code.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/Picture.h"
#include "content/art/Raster.h"
#include "content/data/DataFiles.h"
#include "content/ragdolls/RagdollBuild.h"

namespace content {

/// The file the looks are read from, in the data folder and in mods.
inline constexpr const char* kRagdollLooksFile = "ragdoll_looks.json";

/// The kinds of picture a look paints: back and front limbs share theirs.
enum class LookPart { Head, Body, Belly, UpperArm, Forearm, Thigh, Shin };
inline constexpr std::array<std::string_view, 7> kLookPartNames{"head", "body", "belly", "upperArm", "forearm", "thigh", "shin"};
LookPart LookPartOf(RagdollPart part);

/// One look: for each kind of part, the steps that paint it and how it is finished.
struct RagdollLookRow {
  std::string id;
  /// Hard edges (no anti-aliasing), for a blocky look.
  bool hard = false;
  struct PartSteps {
    std::vector<std::function<void(art::Canvas&)>> steps;
    bool stepped = false, bordersOpaque = false;
  };
  std::array<PartSteps, 7> parts;
};

/// Shared shapes and pieces a file gives, for the rows read after them.
struct LookLibrary {
  nlohmann::json shapes = nlohmann::json::object();
  nlohmann::json pieces = nlohmann::json::object();
};

/// Reads one parsed file: its "shapes" and "pieces" join the library, each row of "looks" is read
/// against it (a row whose id is there replaces it). A bad row is dropped with a message naming the
/// file, the row and the field.
void ReadRagdollLookRows(const DataFile& file, LookLibrary& library, std::vector<RagdollLookRow>& rows);

/// Makes the looks those of the game's file with the player's additions in "<playerFolder>/mods"
/// (none for an empty folder). Read again only when the folder with mods changes.
void UseRagdollLooksFor(const std::filesystem::path& playerFolder);
/// How many times the looks were read (pictures painted from older rows are painted again).
int RagdollLooksGeneration();
/// The row of a look, or nullptr (read from the game's file the first time).
const RagdollLookRow* FindRagdollLook(std::string_view id);
/// Every look read.
const std::vector<RagdollLookRow>& RagdollLookRows();

/// Paints one part from the look's row; with no row (a missing file, a dropped row) a plain grey
/// figure, so the ragdoll still shows.
Picture PaintLookPart(const RagdollLookRow* row, RagdollPart part);

}  // namespace content
