#pragma once
// The effect templates of the resource store ("VFX/..."): each plays its own animation and, at
// its end, removes itself (one-off effects) or hides itself (effects kept and shown again).
#include <string>
#include <vector>

#include "content/data/DataFiles.h"
#include "content/effects/EffectArt.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace content {

/// The splash a blood drop leaves where it lands (not one of the registry's templates).
constexpr const char* kBloodSplatPath = "VFX/BloodSplat";

/// One row per effect (a row of the data folder's effects.json): its look and how it plays.
struct EffectRow {
  std::string path;
  EffectLook look;
  float pixelsPerUnit;
  /// Seconds from the first frame to the last.
  float playSeconds;
  /// Seconds until the effect is gone; at least playSeconds (the last frame holds till then).
  float seconds;
  /// Fraction of `seconds` after which it fades out.
  float fadeFrom;
  /// Hidden at the end ("Use") instead of destroyed ("OnAnimationEnd").
  bool hideAtEnd;
  int sortingOrder;
  /// Scale of the object at the start and at the end (a blast swells a little as it goes).
  float scaleFrom = 1, scaleTo = 1;
};

/// The file the effect rows are read from.
inline constexpr const char* kEffectsFile = "effects.json";

/// Every painted effect (all registry templates but the blood drop, plus the splash), read from
/// effects.json the first time. An effect the game plays that the file does not give (or a file
/// that is missing or unreadable) is logged and gets a plain burst, so every effect still shows.
const std::vector<EffectRow>& EffectRows();
/// Reads the rows of one parsed effects file: a bad row is dropped with a message naming the file,
/// the row and the field; a row for a path already there replaces it.
void ReadEffectRows(const DataFile& file, std::vector<EffectRow>& rows);
/// The paths of the effects the game's code plays, each of which must have a row.
const std::vector<std::string>& EffectPathsPlayed();
/// Adds a plain burst for every effect the game plays that has no row (logged); returns how many.
int AddMissingEffects(std::vector<EffectRow>& rows);

/// The blood drop's look, body and animation, built into a fresh root. Health code adds what
/// decides where a drop ends (its landing trigger and the layers it falls past) here.
void BuildBloodDrop(eng::World& world, eng::GameObject& root);

/// Registers the twelve "VFX/" templates and the splash. Pictures are painted the first time an
/// effect is built and shared after that.
void RegisterEffectTemplates(eng::World& world);

/// Paints every registered effect's pictures now (a few hundred milliseconds), so the first blast
/// does not spend a frame painting them (benchmarks that time a first blast call it). Already
/// painted ones cost nothing.
void PaintEffects(eng::World& world);
/// Hands the painting of every effect, in the order a game is likely to need them (shots first,
/// the big blasts last), to the world's painter that works ahead (see PaintAhead), when it has
/// one; otherwise each effect is painted when first shown.
void PaintEffectsAhead(eng::World& world);
/// How many of the registered effects have their pictures painted so far.
int PaintedEffectCount(eng::World& world);

/// Seconds the flash overlay takes to fade out and hide.
constexpr float kFlashSeconds = 0.6f;

/// The full-screen flash overlay on its own canvas above the game's interface, hidden: a white
/// flash that fades and hides itself each time it is shown.
eng::GameObject* BuildFlashOverlay(eng::World& world);

}  // namespace content
