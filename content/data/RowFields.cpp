/*
 * Reads typed fields out of one JSON row and logs the first one that is bad. Each typed getter
 * asks Get for the value, checks it, and on trouble calls Fail and returns the fallback. Fail
 * clears a flag shared by the row and its parts, after which Get gives null and the remaining
 * reads quietly return fallbacks. A returned value therefore proves nothing by itself: the caller
 * reads the fields, then checks ok() before keeping the row.
 */
#include "content/data/RowFields.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TextClip.h"

namespace content {

// The file and the JSON object are held by reference and must outlive this reader.
RowFields::RowFields(const DataFile& file, size_t index, std::string rowName, const nlohmann::json& object, std::string prefix,
                     std::string dropped)
    : file_(file), index_(index), rowName_(eng::ClipInput(rowName)), object_(object), prefix_(std::move(prefix)), dropped_(std::move(dropped)) {}

RowFields RowFields::Part(const nlohmann::json& part, std::string_view name) const {
  RowFields r(file_, index_, rowName_, part, prefix_ + std::string(name) + ".", dropped_);
  // Sharing the pointer, not the bool, lets a bad field in a part spoil the whole row, and the
  // other way round. Prefixes add up: field "x" of Part(p, "pieces[3]") is logged as pieces[3].x.
  r.ok_ = ok_;
  return r;
}

void RowFields::Fail(std::string_view field, std::string_view why) {
  if (*ok_) {
    if (dropped_ == "row") LogBadRow(file_, index_, rowName_, Path(field), why);
    else
      eng::Debug::LogWarning(eng::LogText(file_.path.filename().string(), ": row ", index_, " (", rowName_, "): field \"", Path(field), "\": ", why, "; ",
                                          dropped_, " dropped"));
  }
  *ok_ = false;
}

const nlohmann::json* RowFields::Get(const char* field, bool required) {
  if (!ok()) return nullptr;
  if (!object_.is_object()) {
    Fail(field, "the row is not an object");
    return nullptr;
  }
  auto it = object_.find(field);
  // An explicit null counts as absent, so it takes the fallback unless the field is required.
  if (it == object_.end() || it->is_null()) {
    if (required) Fail(field, "missing");
    return nullptr;
  }
  return &*it;
}

float RowFields::Number(const char* field, float fallback, bool required, float lo, float hi) {
  const nlohmann::json* v = Get(field, required);
  if (!v) return fallback;
  if (!v->is_number()) {
    Fail(field, "not a number");
    return fallback;
  }
  const double d = v->get<double>();
  // Compared as double before narrowing: 1e39 fails here even with the default limits, where a
  // float could not hold it.
  if (!std::isfinite(d) || d < double(lo) || d > double(hi)) {
    Fail(field, "out of range");
    return fallback;
  }
  return float(d);
}

int RowFields::Int(const char* field, int fallback, bool required, int lo, int hi) {
  const nlohmann::json* v = Get(field, required);
  if (!v) return fallback;
  // 3.0 is refused too, since the parser stores it as a floating-point number.
  if (!v->is_number_integer()) {
    Fail(field, "not a whole number");
    return fallback;
  }
  // Read as 64 bits so 3000000000 is found out of range instead of wrapping to a negative int.
  const int64_t i = v->get<int64_t>();
  if (i < lo || i > hi) {
    Fail(field, "out of range");
    return fallback;
  }
  return int(i);
}

bool RowFields::Bool(const char* field, bool fallback) {
  const nlohmann::json* v = Get(field, false);
  if (!v) return fallback;
  if (!v->is_boolean()) {
    Fail(field, "not true or false");
    return fallback;
  }
  return v->get<bool>();
}

std::string RowFields::Text(const char* field, std::string fallback, bool required, size_t maxBytes) {
  const nlohmann::json* v = Get(field, required);
  if (!v) return fallback;
  if (!v->is_string()) {
    Fail(field, "not a text");
    return fallback;
  }
  const std::string& s = v->get_ref<const std::string&>();
  // Counts bytes, not characters; an empty text passes.
  if (s.size() > maxBytes) {
    Fail(field, "too long");
    return fallback;
  }
  return s;
}

glm::vec2 RowFields::Vec2(const char* field, glm::vec2 fallback, bool required) {
  const nlohmann::json* v = Get(field, required);
  if (!v) return fallback;
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
    Fail(field, "not a pair of numbers [x, y]");
    return fallback;
  }
  glm::vec2 out((*v)[0].get<float>(), (*v)[1].get<float>());
  if (!std::isfinite(out.x) || !std::isfinite(out.y)) {
    Fail(field, "out of range");
    return fallback;
  }
  return out;
}

glm::vec3 RowFields::Vec3(const char* field, glm::vec3 fallback, bool required) {
  const nlohmann::json* v = Get(field, required);
  if (!v) return fallback;
  if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() || !(*v)[2].is_number()) {
    Fail(field, "not three numbers [x, y, z]");
    return fallback;
  }
  glm::vec3 out((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
  if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z)) {
    Fail(field, "out of range");
    return fallback;
  }
  return out;
}

glm::u8vec4 RowFields::Bytes(const char* field, glm::u8vec4 fallback, bool required) {
  const nlohmann::json* v = Get(field, required);
  if (!v) return fallback;
  bool good = v->is_array() && (v->size() == 3 || v->size() == 4);
  // Alpha starts at 255, so [10, 20, 30] reads as (10, 20, 30, 255).
  glm::u8vec4 out(0, 0, 0, 255);
  // good also guards the loop: a value that is not an array is never indexed, and the first bad
  // channel stops it.
  for (size_t i = 0; good && i < v->size(); ++i) {
    const nlohmann::json& c = (*v)[i];
    good = c.is_number_integer() && c.get<int64_t>() >= 0 && c.get<int64_t>() <= 255;
    if (good) out[int(i)] = uint8_t(c.get<int64_t>());
  }
  if (!good) {
    Fail(field, "not a colour [r, g, b] or [r, g, b, a] of 0..255");
    return fallback;
  }
  return out;
}

}  // namespace content
