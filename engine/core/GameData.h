#pragma once
// The folder of the game's own data files (item rows, maps, looks, texts, the ads config). They ship
// beside the executable, so the game is found from any working folder: "<exe dir>/data" in a build
// folder, "<exe dir>/../share/ragdoll-playground/data" once installed, "/data" in the browser.
#include <filesystem>
#include <string_view>

namespace eng::GameData {

/// Where the data folder is for an executable at this path (the first candidate that exists; the
/// first candidate when none does, so the message names where it was looked for).
std::filesystem::path LocateFor(const std::filesystem::path& executable);
/// The folder in use: the one set, else located from the running executable.
const std::filesystem::path& Folder();
/// Points the game at another data folder (tests, tools).
void SetFolder(std::filesystem::path folder);
/// A file in the data folder ("guns.json").
std::filesystem::path File(std::string_view relative);

}  // namespace eng::GameData
