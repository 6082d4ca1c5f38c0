// Paints every effect's frames side by side over a sky-coloured backdrop, one PNG per effect,
// so the art can be looked at without running the game:
//   build/paint_effects [FOLDER]   (default: the current folder)
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/effects/EffectArt.h"
#include "content/effects/EffectTemplates.h"
#include "tools/PictureSheet.h"

int main(int argc, char** argv) {
  std::filesystem::path folder = argc > 1 ? argv[1] : ".";
  std::filesystem::create_directories(folder);
  int failed = 0;
  for (const content::EffectRow& row : content::EffectRows()) {
    std::string name = row.path;
    name = name.substr(name.rfind('/') + 1);
    std::filesystem::path path = folder / (name + ".png");
    if (tools::SavePictureSheet(content::PaintEffectFrames(row.look), path))
      std::printf("%s  %d frames\n", path.string().c_str(), row.look.frames);
    else
      ++failed, std::fprintf(stderr, "could not write %s\n", path.string().c_str());
  }
  std::vector<content::Picture> drops;
  for (float stretch : {1.f, 1.45f, 1.9f}) drops.push_back(content::PaintBloodDrop(12, 20, stretch));
  if (!tools::SavePictureSheet(drops, folder / "BloodDrop.png")) ++failed;
  return failed ? 1 : 0;
}
