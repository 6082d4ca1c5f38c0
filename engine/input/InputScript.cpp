/*
 * Turns input events into lines of text and back, and appends them to a file while a run is going
 * on. ToText and InputRecorder::Write both build event lines with FormatScriptLine, and Open gets
 * its header from ToText, so a recording has the same form as a script written in one go. Parse
 * takes the text line by line and gives up at the first bad one; Load adds file reading and the
 * path to its errors. A recorder needs Open first: until then, and after Close, Write and Flush do
 * nothing.
 */
#include "engine/input/InputScript.h"
#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/TextClip.h"

namespace eng {

namespace {

struct KindName {
  InputEventType type;
  const char* name;
};
// Used in both directions, by KindText for writing and by Parse for reading. Changing a name here
// makes scripts already saved with the old one fail to parse.
constexpr KindName kKinds[] = {
    {InputEventType::MouseMove, "mouse_move"},     {InputEventType::MouseDown, "mouse_down"},
    {InputEventType::MouseUp, "mouse_up"},         {InputEventType::MouseWheel, "wheel"},
    {InputEventType::FingerDown, "finger_down"},   {InputEventType::FingerMove, "finger_move"},
    {InputEventType::FingerUp, "finger_up"},       {InputEventType::FingerCancel, "finger_cancel"},
};

// A type without a row in kKinds is written as "?", which Parse rejects as an unknown kind.
const char* KindText(InputEventType t) {
  for (auto& k : kKinds)
    if (k.type == t) return k.name;
  return "?";
}

// The words are views into the line, so the text must outlive them. Carriage returns count as
// blanks, which lets files with CRLF line ends parse, and no word is ever empty.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be the number: "12x" fails because reading stops before the x, and a value
// too large for long fails through the error code.
bool ReadLong(std::string_view w, long& out) {
  auto r = std::from_chars(w.data(), w.data() + w.size(), out);
  return r.ec == std::errc() && r.ptr == w.data() + w.size();
}

bool ReadFloat(std::string_view w, float& out) { return ParseFloatText(w, out) && std::isfinite(out); }

}  // namespace

// The order of the values must match what Parse expects: button or finger id first, then x and y.
// A finger move of finger 0 in frame 31 gives "31 finger_move 0 410.5 200".
std::string FormatScriptLine(long frame, const InputEvent& e) {
  std::string s = LogText(frame, " ", KindText(e.type));
  auto pos = [&] { s += LogText(" ", e.position.x, " ", e.position.y); };
  switch (e.type) {
    case InputEventType::MouseMove: pos(); break;
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
      s += LogText(" ", e.button);
      pos();
      break;
    case InputEventType::MouseWheel: s += LogText(" ", e.wheel); break;
    default:
      s += LogText(" ", e.fingerId);
      pos();
      break;
  }
  return s;
}

std::string InputScript::ToText() const {
  std::string s = "# ragdoll_playground input recording\nversion 1\n";
  s += LogText("screen ", screenSize.x, " ", screenSize.y, "\n");
  if (seed) s += LogText("seed ", *seed, "\n");
  if (scene) s += LogText("scene ", *scene, "\n");
  for (auto& se : events) s += FormatScriptLine(se.frame, se.event) + "\n";
  return s;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
  InputScript script;
  int lineNo = 0;
  auto fail = [&](const std::string& what) -> std::optional<InputScript> {
    if (error) *error = LogText("line ", lineNo, ": ", what);
    return std::nullopt;
  };
  size_t at = 0;
  // The test is <= so that an empty rest still counts as a line; the last line sets at to size +
  // 1, which ends the loop. For "a\n" the passes start at 0 and 2, and at then becomes 3.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNo;
    auto w = SplitWords(line);
    // Only a line whose first word starts with # is a comment; a # after the values counts as an
    // extra word and fails the line.
    if (w.empty() || w[0][0] == '#') continue;

    if (w[0] == "version") {
      long v = 0;
      if (w.size() != 2 || !ReadLong(w[1], v)) return fail("expected \"version 1\"");
      if (v != 1) return fail(LogText("version ", v, " is not supported (this build reads version 1)"));
      continue;
    }
    if (w[0] == "screen") {
      long sw = 0, sh = 0;
      // The upper bound also keeps the casts to int below from overflowing.
      if (w.size() != 3 || !ReadLong(w[1], sw) || !ReadLong(w[2], sh) || sw < 0 || sh < 0 || sw > 100000 || sh > 100000)
        return fail("expected \"screen WIDTH HEIGHT\"");
      script.screenSize = {int(sw), int(sh)};
      continue;
    }

    if (w[0] == "seed") {
      uint64_t v = 0;
      if (w.size() != 2) return fail("expected \"seed NUMBER\"");
      // Read directly as uint64_t because a seed may be larger than ReadLong can hold; a minus
      // sign is refused.
      auto r = std::from_chars(w[1].data(), w[1].data() + w[1].size(), v);
      if (r.ec != std::errc() || r.ptr != w[1].data() + w[1].size()) return fail("expected \"seed NUMBER\"");
      script.seed = v;
      continue;
    }

    if (w[0] == "scene") {
      long v = 0;
      if (w.size() != 2 || !ReadLong(w[1], v) || v < 0 || v > 1000) return fail("expected \"scene BUILD_INDEX\" (0 to 1000)");
      script.scene = int(v);
      continue;
    }

    ScriptedEvent se;
    // Any line that is not a header keyword ends up here, so a misspelt keyword is reported as a
    // bad frame number.
    if (!ReadLong(w[0], se.frame) || se.frame < 0) return fail(LogText("\"", ClipInput(w[0]), "\" is not a frame number"));
    if (se.frame > kMaxFrame) return fail(LogText("frame ", se.frame, " is past the last frame a script may name (", kMaxFrame, ")"));
    // Equal frames are fine, and their events keep the file's order. LastFrame relies on this
    // check, since it looks only at the last event.
    if (!script.events.empty() && se.frame < script.events.back().frame)
      return fail(LogText("frame ", se.frame, " comes after frame ", script.events.back().frame));
    if (w.size() < 2) return fail("an event kind must follow the frame number");
    const KindName* kind = nullptr;
    for (auto& k : kKinds)
      if (w[1] == k.name) kind = &k;
    if (!kind) return fail(LogText("unknown event kind \"", ClipInput(w[1]), "\""));
    InputEvent& e = se.event;
    e.type = kind->type;
    // Fields after the kind: wheel takes one number, a mouse move two, the rest an id and two.
    size_t want = e.type == InputEventType::MouseWheel ? 1 : e.type == InputEventType::MouseMove ? 2 : 3;
    // The subtraction cannot wrap, as lines with fewer than two words have already failed. "20
    // wheel -1" has three words, so one value.
    if (w.size() - 2 != want) return fail(LogText(kind->name, " takes ", int(want), " values, not ", int(w.size() - 2)));
    // Index of the x word: 2 for a mouse move, 3 once an id or button has been read.
    size_t p = 2;
    if (e.type == InputEventType::MouseWheel) {
      if (!ReadFloat(w[2], e.wheel)) return fail(LogText("\"", ClipInput(w[2]), "\" is not a number"));
    } else {
      if (want == 3) {
        long id = 0;
        if (!ReadLong(w[2], id)) return fail(LogText("\"", ClipInput(w[2]), "\" is not a whole number"));
        if (e.IsFinger()) {
          if (id < 0 || id > kMaxFingerId) return fail(LogText("finger id ", id, " is outside 0..", kMaxFingerId));
          e.fingerId = int(id);
        } else {
          if (id < 0 || id > 2) return fail(LogText("mouse button ", id, " is outside 0..2"));
          e.button = int(id);
        }
        p = 3;
      }
      if (!ReadFloat(w[p], e.position.x) || !ReadFloat(w[p + 1], e.position.y))
        return fail(LogText("\"", ClipInput(w[p]), " ", ClipInput(w[p + 1]), "\" is not a position"));
    }
    script.events.push_back(se);
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path, std::string* error) {
  auto bytes = Files::Read(path);
  if (!bytes) {
    if (error) *error = LogText("cannot read \"", path.string(), "\"");
    return std::nullopt;
  }
  std::string inner;
  auto script = Parse(*bytes, &inner);
  if (!script && error) *error = LogText(path.string(), ": ", inner);
  return script;
}

bool InputRecorder::Open(const std::filesystem::path& path, glm::ivec2 screenSize, uint64_t seed, std::string* error,
                         std::optional<int> scene) {
  // Must come before the fields are reset, so that a write failure in the previous recording is
  // still reported under its own path.
  Close();
  path_ = path;
  count_ = 0;
  failed_ = false;
  // The error code only keeps create_directories from throwing; a folder that could not be made
  // shows up when the file fails to open.
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // Binary mode keeps line ends as a plain \n on every platform.
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    if (error) *error = LogText("cannot write \"", path.string(), "\"");
    return false;
  }
  InputScript header;
  header.screenSize = screenSize;
  header.seed = seed;
  header.scene = scene;
  out_ << header.ToText();
  // Puts the header in the file before any event, and lets the result below reflect whether that
  // write worked.
  out_.flush();
  return bool(out_);
}

void InputRecorder::Write(long frame, const InputEvent& e) {
  if (!out_.is_open()) return;
  out_ << FormatScriptLine(frame, e) << '\n';
  ++count_;
}

void InputRecorder::Flush() {
  if (!out_.is_open()) return;
  out_.flush();
  // The stream stays failed after an error, so without failed_ every later Flush would log the
  // same message again.
  if (!out_ && !failed_) {
    failed_ = true;
    Debug::LogError(LogText("Input recording: writing \"", path_.string(), "\" failed (disk full?); the recording is incomplete"));
  }
}

void InputRecorder::Close() {
  if (!out_.is_open()) return;
  // Flushing here first lets a failure in the last writes be logged before the file is closed.
  Flush();
  out_.close();
}

}  // namespace eng
