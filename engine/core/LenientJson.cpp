#include "engine/core/LenientJson.h"

#include "engine/core/TextClip.h"

namespace eng {

using nlohmann::json;

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : t_(text) {}

  LenientJson Read() {
    LenientJson r;
    // A byte order mark is no damage: editors write one.
    if (t_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
    SkipSpace();
    if (!Value(r.value, 0)) {
      r.error = error_;
      return r;
    }
    SkipSpace();
    if (i_ != t_.size()) {
      r.error = Where("text after the end of the JSON value");
      return r;
    }
    r.ok = true;
    r.damaged = damaged_;
    return r;
  }

 private:
  bool Fail(const char* what) {
    if (error_.empty()) error_ = Where(what);
    return false;
  }
  std::string Where(const char* what) const {
    return std::string(what) + " at byte " + std::to_string(i_ + 1) + " (not valid JSON: truncated or damaged)";
  }
  void SkipSpace() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
  }
  static json Damaged() { return json::binary({}); }

  // A string token from its opening quote to its closing one. good is false when nlohmann refuses
  // it (bytes that are not UTF-8, a raw control character, a bad escape); raw then holds its bytes.
  bool String(std::string& out, bool& good) {
    size_t start = i_++;
    for (;;) {
      if (i_ >= t_.size()) return Fail("a string that does not end");
      char c = t_[i_];
      if (c == '\\') {
        i_ += 2;
        continue;
      }
      ++i_;
      if (c == '"') break;
    }
    std::string_view token = t_.substr(start, i_ - start);
    json v = json::parse(token.begin(), token.end(), nullptr, false);
    good = !v.is_discarded() && v.is_string();
    if (good) out = v.get<std::string>();
    else {
      out = std::string(token.substr(1, token.size() - 2));
      ++damaged_;
    }
    return true;
  }

  bool Value(json& out, int depth) {
    if (i_ >= t_.size()) return Fail("a value is missing");
    char c = t_[i_];
    if (c == '{' || c == '[') {
      if (depth >= kLenientJsonMaxDepth) return Fail("nesting too deep");
      return c == '{' ? Object(out, depth + 1) : Array(out, depth + 1);
    }
    if (c == '"') {
      std::string s;
      bool good = true;
      if (!String(s, good)) return false;
      out = good ? json(std::move(s)) : Damaged();
      return true;
    }
    // A number or a word (true, false, null): everything up to the next delimiter, so a bad byte
    // inside one ("1\xff2", "tr\xffe") spoils that value and not the structure around it.
    size_t start = i_;
    while (i_ < t_.size() && std::string_view(" \t\r\n,:[]{}\"").find(t_[i_]) == std::string_view::npos) ++i_;
    if (i_ == start) return Fail("a value is missing");
    std::string_view token = t_.substr(start, i_ - start);
    json v = json::parse(token.begin(), token.end(), nullptr, false);
    if (v.is_discarded() || v.is_structured() || v.is_string()) {
      ++damaged_;
      out = Damaged();
    } else {
      out = std::move(v);
    }
    return true;
  }

  bool Object(json& out, int depth) {
    out = json::object();
    ++i_;
    SkipSpace();
    if (i_ < t_.size() && t_[i_] == '}') {
      ++i_;
      return true;
    }
    for (;;) {
      SkipSpace();
      if (i_ >= t_.size() || t_[i_] != '"') return Fail("a key is missing");
      std::string key;
      bool goodKey = true;
      if (!String(key, goodKey)) return false;
      SkipSpace();
      if (i_ >= t_.size() || t_[i_] != ':') return Fail("a colon is missing");
      ++i_;
      SkipSpace();
      json v;
      if (!Value(v, depth)) return false;
      out[key] = goodKey ? std::move(v) : Damaged();
      SkipSpace();
      if (i_ < t_.size() && t_[i_] == ',') {
        ++i_;
        continue;
      }
      if (i_ < t_.size() && t_[i_] == '}') {
        ++i_;
        return true;
      }
      return Fail("a comma or a closing brace is missing");
    }
  }

  bool Array(json& out, int depth) {
    out = json::array();
    ++i_;
    SkipSpace();
    if (i_ < t_.size() && t_[i_] == ']') {
      ++i_;
      return true;
    }
    for (;;) {
      SkipSpace();
      json v;
      if (!Value(v, depth)) return false;
      out.push_back(std::move(v));
      SkipSpace();
      if (i_ < t_.size() && t_[i_] == ',') {
        ++i_;
        continue;
      }
      if (i_ < t_.size() && t_[i_] == ']') {
        ++i_;
        return true;
      }
      return Fail("a comma or a closing bracket is missing");
    }
  }

  std::string_view t_;
  size_t i_ = 0;
  int damaged_ = 0;
  std::string error_;
};

}  // namespace

LenientJson ParseLenientJson(std::string_view text) { return Reader(text).Read(); }

std::string PrintableInput(std::string_view text) {
  std::string clipped = ClipInput(text);
  // dump() with the replace handler turns any byte that is not UTF-8 into U+FFFD; strip its quotes.
  std::string quoted = json(clipped).dump(-1, ' ', false, json::error_handler_t::replace);
  return quoted.substr(1, quoted.size() - 2);
}

}  // namespace eng
