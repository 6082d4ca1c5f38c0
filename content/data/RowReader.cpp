/*
 * Checks the fields of one JSON row against limits and remembers the first thing wrong with it.
 * The typed reads go through Field, which gives null once the row is bad, so later reads return a
 * fallback without replacing the first reason. Bad only stores that reason; nothing about the row
 * is logged until Done(), which the caller runs after the last read to learn whether to keep the
 * row. ForEachRow supplies the rows and their 1-based indexes from a named list in the file.
 */
#include "content/data/RowReader.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace content {

namespace {
constexpr size_t kMaxNameLength = 64;

// Neither '.' nor '/' is accepted, so a name stays a single path component. Bytes of non-ASCII
// letters fail as well.
bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// A limit as it is written in the files ("0.01", not the float's long decimal expansion).
std::string Short(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", double(v));
  return b;
}

std::string Range(float lo, float hi) { return "is not a number from " + Short(lo) + " to " + Short(hi); }
}  // namespace

// The file and row are kept by reference and must outlive the reader. The label is the first of
// "item" and "part" that holds a string, cut to 64 bytes, or "?".
RowReader::RowReader(const DataFile& file, size_t index, const nlohmann::json& row) : file_(file), index_(index), row_(row) {
  if (!row.is_object()) {
    label_ = "?";
    Bad("", "the row is not an object");
    return;
  }
  for (const char* key : {"item", "part"}) {
    auto it = row.find(key);
    if (it != row.end() && it->is_string()) {
      label_ = it->get<std::string>().substr(0, kMaxNameLength);
      break;
    }
  }
  if (label_.empty()) label_ = "?";
}

// Works on a bad row too. A field set to null gives a pointer to that null value, not nullptr, so
// the typed reads call it bad even when they have a fallback.
const nlohmann::json* RowReader::Raw(const char* field) const {
  if (!row_.is_object()) return nullptr;
  auto it = row_.find(field);
  return it == row_.end() ? nullptr : &*it;
}

const nlohmann::json* RowReader::Field(const char* field, bool optional) {
  if (!ok()) return nullptr;
  const nlohmann::json* v = Raw(field);
  if (!v && !optional) Bad(field, "is missing");
  return v;
}

void RowReader::Bad(std::string_view field, std::string_view why) {
  if (!ok()) return;
  // An empty badField_ means the row is good, so a fault with no field name must be stored as "-"
  // or it would not count.
  badField_ = field.empty() ? "-" : std::string(field);
  why_ = why;
}

// Logs on each call for a bad row, so call it once per row.
bool RowReader::Done() const {
  if (ok()) return true;
  LogBadRow(file_, index_, label_, badField_, why_);
  return false;
}

float RowReader::Float(const char* field, float lo, float hi, std::optional<float> fallback) {
  const nlohmann::json* v = Field(field, fallback.has_value());
  // Without a fallback this gives lo, which only fills the return value; the row is already marked
  // bad.
  if (!v) return fallback.value_or(lo);
  if (v->is_number()) {
    const double d = v->get<double>();
    if (std::isfinite(d) && d >= double(lo) && d <= double(hi)) return float(d);
  }
  Bad(field, Range(lo, hi));
  return fallback.value_or(lo);
}

int RowReader::Int(const char* field, int lo, int hi, std::optional<int> fallback) {
  const nlohmann::json* v = Field(field, fallback.has_value());
  if (!v) return fallback.value_or(lo);
  if (v->is_number_integer()) {
    // Taken as 64 bits first, so 3000000000 fails the range check instead of wrapping into it.
    const int64_t i = v->get<int64_t>();
    if (i >= lo && i <= hi) return int(i);
  }
  Bad(field, eng::LogText("is not a whole number from ", lo, " to ", hi));
  return fallback.value_or(lo);
}

bool RowReader::Bool(const char* field, std::optional<bool> fallback) {
  const nlohmann::json* v = Field(field, fallback.has_value());
  if (!v) return fallback.value_or(false);
  if (v->is_boolean()) return v->get<bool>();
  Bad(field, "is not true or false");
  return fallback.value_or(false);
}

std::string RowReader::Text(const char* field, size_t maxLength, std::optional<std::string> fallback) {
  const nlohmann::json* v = Field(field, fallback.has_value());
  if (!v) return fallback.value_or(std::string());
  // maxLength counts bytes, so a UTF-8 letter may use up more than one. Empty text is refused,
  // though a fallback may be empty.
  if (v->is_string() && !v->get_ref<const std::string&>().empty() && v->get_ref<const std::string&>().size() <= maxLength)
    return v->get<std::string>();
  Bad(field, eng::LogText("is not a text of 1 to ", maxLength, " characters"));
  return fallback.value_or(std::string());
}

std::string RowReader::Name(const char* field, std::optional<std::string> fallback) {
  const nlohmann::json* v = Field(field, fallback.has_value());
  if (!v) return fallback.value_or(std::string());
  if (v->is_string()) {
    const std::string& s = v->get_ref<const std::string&>();
    bool good = !s.empty() && s.size() <= kMaxNameLength;
    for (char c : s) good = good && NameChar(c);
    if (good) return s;
  }
  Bad(field, eng::LogText("is not a name of 1 to ", kMaxNameLength, " letters, digits, '_' or '-'"));
  return fallback.value_or(std::string());
}

namespace {
bool ReadPoint(const nlohmann::json& v, float limit, glm::vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  const double x = v[0].get<double>(), y = v[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > limit || std::fabs(y) > limit) return false;
  out = {float(x), float(y)};
  return true;
}
}  // namespace

glm::vec2 RowReader::Vec2(const char* field, float limit, std::optional<glm::vec2> fallback) {
  const nlohmann::json* v = Field(field, fallback.has_value());
  if (!v) return fallback.value_or(glm::vec2(0.f));
  glm::vec2 p;
  if (ReadPoint(*v, limit, p)) return p;
  Bad(field, "is not [x, y] with each from " + Short(-limit) + " to " + Short(limit));
  return fallback.value_or(glm::vec2(0.f));
}

std::vector<glm::vec2> RowReader::Points(const char* field, size_t minCount, size_t maxCount, float limit) {
  const nlohmann::json* v = Field(field, false);
  std::vector<glm::vec2> out;
  if (!v) return out;
  if (v->is_array() && v->size() >= minCount && v->size() <= maxCount) {
    for (const auto& p : *v) {
      glm::vec2 q;
      // Stopping early leaves out shorter than the list: with the third of four points bad it
      // holds 2, and 2 is not 4, so the row goes bad below.
      if (!ReadPoint(p, limit, q)) break;
      out.push_back(q);
    }
    if (out.size() == v->size()) return out;
  }
  Bad(field, eng::LogText("is not a list of ", minCount, " to ", maxCount, " points [x, y] with each from ", Short(-limit), " to ",
                          Short(limit)));
  return {};
}

eng::Color RowReader::Colour255(const char* field) {
  const nlohmann::json* v = Field(field, false);
  if (!v) return eng::Color(1.f, 1.f, 1.f, 1.f);
  if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
    // A three-number colour keeps the 255 here and comes out opaque.
    int c[4] = {0, 0, 0, 255};
    bool good = true;
    for (size_t i = 0; i < v->size(); ++i) {
      good = good && (*v)[i].is_number_integer() && (*v)[i].get<int64_t>() >= 0 && (*v)[i].get<int64_t>() <= 255;
      if (good) c[i] = int((*v)[i].get<int64_t>());
    }
    if (good) return eng::Color32(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]), uint8_t(c[3])).ToColor();
  }
  Bad(field, "is not [red, green, blue] or [red, green, blue, alpha], each 0 to 255");
  return eng::Color(1.f, 1.f, 1.f, 1.f);
}

void ForEachRow(const DataFile& file, const char* list, const std::function<void(const nlohmann::json& row, size_t index)>& read) {
  auto it = file.json.is_object() ? file.json.find(list) : file.json.end();
  // The object test comes first, so the iterator is dereferenced only when the list was found. An
  // empty list is accepted: read is not called and nothing is logged.
  if (!file.json.is_object() || it == file.json.end() || !it->is_array()) {
    eng::Debug::LogError(eng::LogText(file.path.string(), ": there is no \"", list, "\" list; nothing of it is read"));
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) read((*it)[i], i + 1);
}

}  // namespace content
