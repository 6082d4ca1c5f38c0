// Writes every gun's picture (as it lies in the world, and its catalogue card) to PNG files for a
// look: paint_guns [FOLDER]. Each picture is drawn on sky blue, scaled up three times.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/guns/GunArt.h"
#include "content/guns/GunRows.h"
#include "game/catalogue/BlocksNames.h"
#include "tools/PictureSheet.h"

namespace {

constexpr int kZoom = 3;

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path folder = argc > 1 ? argv[1] : ".";
  std::filesystem::create_directories(folder);
  int failed = 0;
  for (const content::GunRow& row : content::GunRows()) {
    std::filesystem::path path = folder / (std::string(game::BlocksNamesName(row.item)) + ".png");
    if (tools::SavePictureSheet({content::PaintGun(row).picture, content::PaintGunIcon(row, 128, 18.f)}, path, kZoom))
      std::printf("%s\n", path.string().c_str());
    else
      ++failed, std::fprintf(stderr, "could not write %s\n", path.string().c_str());
  }
  return failed ? 1 : 0;
}
