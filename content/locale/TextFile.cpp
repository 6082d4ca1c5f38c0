/*
 * Fills a TextTable in layers: the game's file, then the mods' files, then rows from code for keys
 * still absent. ReadTextRows checks a row completely before handing it to Put, which overwrites
 * the given texts of a known key or appends a new row, so a key has one row. The rows are views
 * into the table's own strings and are good only while the table lives.
 */
#include "content/locale/TextFile.h"

#include <set>

#include "engine/core/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/TextClip.h"
#include "game/locolize/Languages.h"

namespace content {

const game::Phrase* TextTable::Find(std::string_view key) const {
  for (const game::Phrase& p : rows)
    if (p.key == key) return &p;
  return nullptr;
}

void TextTable::Put(std::string_view key, const std::array<std::string_view, 5>& texts) {
  // The text is copied into the deque, whose elements stay in place as more are added at the end.
  // The JSON behind the view is gone once loading ends.
  auto keep = [this](std::string_view s) { return std::string_view(strings.emplace_back(s)); };
  for (game::Phrase& p : rows) {
    if (p.key != key) continue;
    for (size_t i = 0; i < texts.size(); ++i)
      if (!texts[i].empty()) p.texts[i] = keep(texts[i]);
    return;
  }
  game::Phrase row{keep(key), {}};
  for (size_t i = 0; i < texts.size(); ++i) row.texts[i] = keep(texts[i]);
  rows.push_back(row);
}

void ReadTextRows(const DataFile& file, TextTable& table) {
  const nlohmann::json* list = file.json.is_object() && file.json.contains("texts") ? &file.json["texts"] : nullptr;
  if (!list || !list->is_array()) {
    eng::Debug::LogError(eng::LogText(file.path.string(), ": no \"texts\" list; no texts read from it"));
    return;
  }
  std::set<std::string, std::less<>> seen;  // keys of this file, for the twice-given warning
  for (size_t index = 0; index < list->size(); ++index) {
    const nlohmann::json& row = (*list)[index];
    // A note with a key beside it is not skipped here; it is read as a text row.
    if (row.is_object() && row.size() == 1 && row.contains("note")) continue;
    if (!row.is_object()) {
      LogBadRow(file, index, "?", "key", "not an object");
      continue;
    }
    auto key = row.find("key");
    if (key == row.end() || !key->is_string() || key->get_ref<const std::string&>().empty()) {
      LogBadRow(file, index, "?", "key", "missing or not a text");
      continue;
    }
    const std::string& name = key->get_ref<const std::string&>();
    const std::string shown = eng::ClipInput(name);
    std::array<std::string_view, 5> texts{};
    bool bad = false;
    // One bad language drops the whole row, so the good languages beside it change nothing either.
    for (size_t i = 0; i < texts.size() && !bad; ++i) {
      const std::string code(game::kLanguageCodes[i]);
      auto t = row.find(code);
      if (t == row.end()) continue;
      if (!t->is_string()) {
        LogBadRow(file, index, shown, code, "not a text");
        bad = true;
      } else if (t->get_ref<const std::string&>().size() > kMaxTextBytes) {
        LogBadRow(file, index, shown, code, "longer than any label");
        bad = true;
      } else {
        texts[i] = t->get_ref<const std::string&>();
      }
    }
    if (bad) continue;
    // A key may be known from an earlier file, which is how a mod overrides the game, so the
    // warning below also asks whether this same file gave it.
    const bool known = table.Find(name) != nullptr;
    if (known && !file.path.empty() && seen.count(name))
      eng::Debug::LogWarning(eng::LogText(file.path.filename().string(), ": row ", index, " (", shown, "): the key is given twice; the later row wins"));
    seen.insert(name);
    // A new key with only English and German gets three warnings and three English copies. For a
    // known key the gaps stay empty, and Put then keeps the texts it has.
    if (!known) {
      if (texts[game::kEnglish].empty()) {
        LogBadRow(file, index, shown, "en", "missing (every new text needs its English one)");
        continue;
      }
      for (size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i].empty()) continue;
        eng::Debug::LogWarning(eng::LogText(file.path.filename().string(), ": row ", index, " (", shown, "): field \"",
                                            game::kLanguageCodes[i], "\": missing; the English text stands in"));
        texts[i] = texts[game::kEnglish];
      }
    }
    table.Put(name, texts);
  }
}

TextTable LoadTextTable(const std::filesystem::path& playerFolder, std::span<const game::Phrase> codeRows) {
  TextTable table;
  // Later files win over earlier ones, so the mods must be read after the game's file.
  if (auto file = ReadGameFile(kTextsFile)) ReadTextRows(*file, table);
  for (const DataFile& mod : ReadModFiles(playerFolder, kTextsFile)) ReadTextRows(mod, table);
  // Rows still written in code come last and only fill keys the files do not have.
  for (const game::Phrase& p : codeRows)
    if (!table.Find(p.key)) table.Put(p.key, p.texts);
  return table;
}

}  // namespace content
