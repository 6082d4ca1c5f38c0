#pragma once
// Reading the fields of one row of a data file, mend-or-drop: the first field that is missing (when
// required), of the wrong type or out of its range is logged with the file, the row and the field,
// and marks the row bad; the caller then drops it. An optional field that is absent takes its default.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "content/data/DataFiles.h"

namespace content {

class RowFields {
 public:
  /// `object` is the row (or a part of it, with `prefix` naming where: "pieces[3]."); `dropped` is
  /// what the message says goes ("piece" for a piece of a map that stays).
  RowFields(const DataFile& file, size_t index, std::string rowName, const nlohmann::json& object, std::string prefix = {},
            std::string dropped = "row");

  /// False once a field of the row (or of any part of it) was bad; the message is logged once per row.
  bool ok() const { return *ok_; }
  /// Marks the row bad with a message about this field (for checks across fields).
  void Fail(std::string_view field, std::string_view why);
  bool Has(const char* field) const { return object_.is_object() && object_.contains(field); }
  const nlohmann::json& object() const { return object_; }
  /// The same row, reading a part of it (its messages name the field by its path).
  RowFields Part(const nlohmann::json& part, std::string_view name) const;

  static constexpr float kAny = std::numeric_limits<float>::max();
  /// A finite number within lo..hi.
  float Number(const char* field, float fallback, bool required = false, float lo = -kAny, float hi = kAny);
  int Int(const char* field, int fallback, bool required = false, int lo = std::numeric_limits<int>::min(),
          int hi = std::numeric_limits<int>::max());
  bool Bool(const char* field, bool fallback);
  /// A text (at most maxBytes long).
  std::string Text(const char* field, std::string fallback, bool required = false, size_t maxBytes = 200);
  /// [x, y] and [x, y, z] of finite numbers.
  glm::vec2 Vec2(const char* field, glm::vec2 fallback, bool required = false);
  glm::vec3 Vec3(const char* field, glm::vec3 fallback, bool required = false);
  /// [r, g, b] or [r, g, b, a] of whole numbers 0..255.
  glm::u8vec4 Bytes(const char* field, glm::u8vec4 fallback, bool required = false);

 private:
  const nlohmann::json* Get(const char* field, bool required);
  std::string Path(std::string_view field) const { return prefix_ + std::string(field); }
  const DataFile& file_;
  size_t index_;
  std::string rowName_;
  const nlohmann::json& object_;
  std::string prefix_;
  std::string dropped_;
  std::shared_ptr<bool> ok_ = std::make_shared<bool>(true);  // shared by the row and its parts
};

}  // namespace content
