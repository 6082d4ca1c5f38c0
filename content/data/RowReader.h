#pragma once
// Reading one row of a content file field by field. The first bad field ends the row: later reads
// give their fallback, and Done() logs the row as dropped naming the file, the row and the field.
// A missing field with a fallback is mended to it; one without is bad.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "content/data/DataFiles.h"
#include "engine/render/Color.h"

namespace content {

class RowReader {
 public:
  RowReader(const DataFile& file, size_t index, const nlohmann::json& row);

  /// A number in [lo, hi].
  float Float(const char* field, float lo, float hi, std::optional<float> fallback = std::nullopt);
  /// A whole number in [lo, hi].
  int Int(const char* field, int lo, int hi, std::optional<int> fallback = std::nullopt);
  bool Bool(const char* field, std::optional<bool> fallback = std::nullopt);
  /// Text of 1 to maxLength characters.
  std::string Text(const char* field, size_t maxLength, std::optional<std::string> fallback = std::nullopt);
  /// A name made of letters, digits, '_' and '-' (it becomes part of a resource path).
  std::string Name(const char* field, std::optional<std::string> fallback = std::nullopt);
  /// [x, y], each in [-limit, limit].
  glm::vec2 Vec2(const char* field, float limit, std::optional<glm::vec2> fallback = std::nullopt);
  /// A list of [x, y] of minCount to maxCount points, each coordinate in [-limit, limit].
  std::vector<glm::vec2> Points(const char* field, size_t minCount, size_t maxCount, float limit);
  /// [red, green, blue] or [red, green, blue, alpha], each 0 to 255.
  eng::Color Colour255(const char* field);
  /// One of the names.
  template <class E>
  E Choice(const char* field, std::span<const std::pair<std::string_view, E>> names, std::optional<E> fallback = std::nullopt) {
    const nlohmann::json* v = Field(field, fallback.has_value());
    if (!v) return fallback.value_or(names.front().second);
    if (v->is_string()) {
      const std::string& s = v->get_ref<const std::string&>();
      for (const auto& [name, value] : names)
        if (s == name) return value;
    }
    std::string list;
    for (const auto& [name, value] : names) list += (list.empty() ? "" : ", ") + std::string(name);
    Bad(field, "is not one of " + list);
    return fallback.value_or(names.front().second);
  }
  /// The row as it stands, for a kind's own checks; null for a field it does not have.
  const nlohmann::json* Raw(const char* field) const;

  /// Marks the row bad (the first reason counts).
  void Bad(std::string_view field, std::string_view why);
  bool ok() const { return badField_.empty(); }
  /// The first bad field and what is wrong with it (empty while the row is good).
  const std::string& badField() const { return badField_; }
  const std::string& why() const { return why_; }
  /// The row's "item" (or "part") for messages.
  const std::string& label() const { return label_; }
  /// True for a good row; a bad one is logged as dropped.
  bool Done() const;

  const DataFile& file() const { return file_; }
  size_t index() const { return index_; }

 private:
  /// The field's value, or null: missing (bad unless optional) or after the row went bad.
  const nlohmann::json* Field(const char* field, bool optional);

  const DataFile& file_;
  size_t index_;
  const nlohmann::json& row_;
  std::string label_;
  std::string badField_, why_;
};

/// The "rows" list of a file, each row handed to read (with its 1-based index); a file without
/// one is logged and gives nothing.
void ForEachRow(const DataFile& file, const char* list, const std::function<void(const nlohmann::json& row, size_t index)>& read);

}  // namespace content
