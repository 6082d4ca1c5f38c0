// Writes the game's sounds as WAV files so they can be listened to:
//   build/make_sounds [FOLDER]   (default: the current folder)
#include <cstdio>
#include <filesystem>

#include "content/sounds/GameSounds.h"

int main(int argc, char** argv) {
  std::filesystem::path folder = argc > 1 ? argv[1] : ".";
  int failed = 0;
  for (const content::NamedSound& s : content::AllSounds()) {
    std::filesystem::path path = folder / s.file;
    if (s.clip->SaveWav(path)) {
      std::printf("%s  %.3f s\n", path.string().c_str(), double(s.clip->length()));
    } else {
      std::fprintf(stderr, "could not write %s\n", path.string().c_str());
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
