/*
 * Turns a SandboxScene into JSON text and reads such text back with its values checked.
 * SceneFromJson first judges the document as a whole and refuses it if its size, form, format or
 * item count is wrong. It then reads the items one by one through an ItemReader, so a bad item
 * costs only itself and a warning. Writer and reader share the field names, the order of a turn's
 * numbers and the rule that a missing optional field keeps its default, so a change to one needs
 * the same change in the other.
 */
#include "game/sandbox/SceneFile.h"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

namespace {

using json = nlohmann::json;

json Vec(glm::vec2 v) { return json::array({v.x, v.y}); }
json Vec(glm::vec3 v) { return json::array({v.x, v.y, v.z}); }

// Reading one item: every field checked, the first fault named and the item left out.
struct ItemReader {
  const json& j;
  std::string fault;

  // Returns false every time, so a check can name its reason and fail in one return. The first
  // reason stays: when a body's p is out of range, List's later, vaguer message does not replace
  // it.
  bool Fail(std::string why) {
    if (fault.empty()) fault = std::move(why);
    return false;
  }
  bool Number(const json& v, const char* field, float limit, float& out) {
    if (!v.is_number()) return Fail(std::string(field) + " is not a number");
    double d = v.get<double>();
    // Tested as a double, before narrowing: 1e300 is refused here instead of overflowing the
    // float.
    if (!std::isfinite(d) || std::fabs(d) > limit) return Fail(std::string(field) + " is out of range");
    out = float(d);
    return true;
  }
  bool Flag(const char* field, bool& out) {
    auto it = j.find(field);
    if (it == j.end()) return true;  // left at its default
    if (!it->is_boolean()) return Fail(std::string(field) + " is not true or false");
    out = it->get<bool>();
    return true;
  }
  template <int N>
  bool Floats(const json& v, const char* field, float limit, float (&out)[N]) {
    if (!v.is_array() || v.size() != size_t(N)) return Fail(std::string(field) + " is not a list of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i)
      if (!Number(v[size_t(i)], field, limit, out[i])) return false;
    return true;
  }
  bool Path(const json& v, const char* field, std::string& out) {
    if (!v.is_string()) return Fail(std::string(field) + " is not a text");
    out = v.get<std::string>();
    if (out.size() > SceneLimits::kPath) return Fail(std::string(field) + " is too long");
    return true;
  }
  // A missing list passes like an empty one, so a list that must be there needs its own check
  // afterwards, as bodies has. The callback reads one entry and stores it itself; its first false
  // ends the list and, with it, the item.
  template <class Fn>
  bool List(const char* field, size_t most, Fn each) {
    auto it = j.find(field);
    if (it == j.end()) return true;
    if (!it->is_array()) return Fail(std::string(field) + " is not a list");
    if (it->size() > most) return Fail(std::string(field) + " has more than " + std::to_string(most) + " entries");
    for (const json& e : *it)
      if (!e.is_object() || !each(e)) return Fail(std::string(field) + " has an entry that cannot be read");
    return true;
  }

  // Fills s field by field and stops at the first fault, so after a false s may be half filled and
  // has to be thrown away, as SceneFromJson does.
  bool Read(ItemSnapshot& s) {
    auto name = j.find("name");
    if (name == j.end() || !name->is_string()) return Fail("it has no name");
    std::optional<BlocksNames> id = BlocksNamesFromName(name->get<std::string>());
    // At most 64 bytes of an unknown name go into the warning, however long the file makes it.
    if (!id || *id == BlocksNames::unlockOnStart) return Fail("\"" + name->get<std::string>().substr(0, 64) + "\" is not an item of this game");
    s.name = *id;
    if (auto n = j.find("id"); n != j.end()) {
      // The parser stores a whole number from zero up as unsigned, so -1 and 1.5 already fail the
      // type test; the highest number let through is 2147483647.
      if (!n->is_number_unsigned() || n->get<uint64_t>() > 0x7fffffffu) return Fail("id is not a number of an item");
      s.id = uint32_t(n->get<uint64_t>());
    }
    if (auto v = j.find("scale"); v != j.end()) {
      float f[3];
      if (!Floats(*v, "scale", SceneLimits::kScale, f)) return false;
      // Only the size is tested, so a negative factor passes: -1 is kept, while 0.0005 is refused.
      for (float c : f)
        if (std::fabs(c) < 1e-3f) return Fail("scale is out of range");
      s.scale = {f[0], f[1], f[2]};
    }
    if (auto v = j.find("stretch"); v != j.end()) {
      float f[2];
      if (!Floats(*v, "stretch", 2.f, f)) return false;
      // Floats limits only the size, so -1 gets this far and is stopped by the lower end; what
      // remains is 0.5 to 2.
      if (f[0] < 0.5f || f[1] < 0.5f) return Fail("stretch is out of range");
      s.stretch = {f[0], f[1]};
    }
    if (!Flag("frozen", s.frozen) || !Flag("mirrored", s.mirrored) || !Flag("engine", s.engineOn) || !Flag("ads", s.dueAds))
      return false;
    if (auto v = j.find("adsCountMax"); v != j.end()) {
      if (!v->is_number_integer() || v->get<int64_t>() < 0 || v->get<int64_t>() > 1000000) return Fail("adsCountMax is out of range");
      s.adsCountMax = int32_t(v->get<int64_t>());
    }
    bool bodiesOk = List("bodies", SceneLimits::kBodies, [&](const json& b) {
      BodyState st;
      // v and w start at zero because SceneToJson leaves them out for a body at rest.
      float p[3], q[4], v[2] = {0, 0}, w = 0;
      auto path = b.find("path"), pos = b.find("p"), rot = b.find("q");
      if (path == b.end() || pos == b.end() || rot == b.end()) return Fail("a body lacks path, p or q");
      // A unit turn has no component above 1; the limit of 1.01 leaves room for rounding.
      if (!Path(*path, "path", st.path) || !Floats(*pos, "p", SceneLimits::kPosition, p) || !Floats(*rot, "q", 1.01f, q)) return false;
      if (auto it = b.find("v"); it != b.end() && !Floats(*it, "v", SceneLimits::kSpeed, v)) return false;
      if (auto it = b.find("w"); it != b.end() && !Number(*it, "w", SceneLimits::kSpeed, w)) return false;
      glm::quat r(q[0], q[1], q[2], q[3]);
      float len = glm::length(r);
      // All zeros stop here, before the division below. Anything longer than 0.5 is brought to
      // length 1: (0.6, 0, 0, 0) becomes (1, 0, 0, 0).
      if (!(len > 0.5f)) return Fail("q is not a turn");
      st.position = {p[0], p[1], p[2]};
      st.rotation = r / len;
      st.velocity = {v[0], v[1]};
      st.angularVelocity = w;
      s.bodies.push_back(std::move(st));
      return true;
    });
    if (!bodiesOk) return false;
    // List lets a missing bodies list through, so that case is caught here. An empty path marks
    // the root.
    if (s.bodies.empty() || !s.bodies.front().path.empty()) return Fail("it has no place (its first body must be its root)");
    bool partsOk = List("parts", SceneLimits::kParts, [&](const json& e) {
      PartState p;
      auto path = e.find("path"), hp = e.find("hp");
      if (path == e.end() || hp == e.end() || !Path(*path, "path", p.path) || !Number(*hp, "hp", SceneLimits::kHp, p.hp))
        return Fail("a part lacks its path or health");
      if (auto w = e.find("wounds"); w != e.end()) {
        if (!w->is_array() || w->size() > SceneLimits::kWounds) return Fail("wounds is not a list of at most 64");
        for (const json& one : *w) {
          float f[3];
          if (!Floats(one, "wounds", SceneLimits::kPosition, f)) return false;
          if (f[2] < 1.f || f[2] > 64.f) return Fail("a wound's radius is out of range");
          // The casts cut toward zero: a radius of 1.9 becomes 1, still inside the range tested
          // above.
          p.wounds.push_back({int(f[0]), int(f[1]), int(f[2])});
        }
      }
      s.parts.push_back(std::move(p));
      return true;
    });
    if (!partsOk) return false;
    bool heldOk = List("held", SceneLimits::kHeld, [&](const json& e) {
      HeldLink h;
      auto hand = e.find("hand"), item = e.find("item");
      if (hand == e.end() || item == e.end() || !Path(*hand, "hand", h.hand) || !item->is_number_unsigned() ||
          item->get<uint64_t>() > 0x7fffffffu)
        return Fail("a held item lacks its hand or number");
      // Only the form is checked here; whether the file has such an item is known once all items
      // are read, in SceneFromJson.
      h.item = uint32_t(item->get<uint64_t>());
      s.held.push_back(std::move(h));
      return true;
    });
    return heldOk;
  }
};

}  // namespace

// Fields with their ordinary value are left out to keep the text short: an unfrozen item at scale
// 1 with no parts, held items or other settings gives just name, id and bodies.
std::string SceneToJson(const SandboxScene& scene) {
  json items = json::array();
  for (const ItemSnapshot& s : scene.items) {
    json bodies = json::array();
    for (const BodyState& b : s.bodies) {
      // The turn is written w first, the order in which ItemReader passes the four numbers to the
      // glm::quat constructor.
      json jb = {{"path", b.path}, {"p", Vec(b.position)}, {"q", json::array({b.rotation.w, b.rotation.x, b.rotation.y, b.rotation.z})}};
      if (b.velocity != glm::vec2(0.f)) jb["v"] = Vec(b.velocity);
      if (b.angularVelocity != 0.f) jb["w"] = b.angularVelocity;
      bodies.push_back(std::move(jb));
    }
    json item = {{"name", std::string(BlocksNamesName(s.name))}, {"id", s.id}, {"bodies", std::move(bodies)}};
    if (s.scale != glm::vec3(1.f)) item["scale"] = Vec(s.scale);
    if (s.frozen) item["frozen"] = true;
    if (s.stretch != glm::vec2(1.f)) item["stretch"] = Vec(s.stretch);
    if (s.mirrored) item["mirrored"] = true;
    if (s.engineOn) item["engine"] = true;
    if (s.dueAds) {
      item["ads"] = true;
      item["adsCountMax"] = s.adsCountMax;
    }
    if (!s.parts.empty()) {
      json parts = json::array();
      for (const PartState& p : s.parts) {
        json jp = {{"path", p.path}, {"hp", p.hp}};
        if (!p.wounds.empty()) {
          json w = json::array();
          for (const DamageController::Wound& one : p.wounds) w.push_back(json::array({one.x, one.y, one.radius}));
          jp["wounds"] = std::move(w);
        }
        parts.push_back(std::move(jp));
      }
      item["parts"] = std::move(parts);
    }
    if (!s.held.empty()) {
      json held = json::array();
      for (const HeldLink& h : s.held) held.push_back({{"hand", h.hand}, {"item", h.item}});
      item["held"] = std::move(held);
    }
    items.push_back(std::move(item));
  }
  json doc = {{"format", kSandboxFormat}, {"version", kSandboxVersion}, {"map", scene.map}, {"items", std::move(items)}};
  return doc.dump();
}

// ok tells whether the document as a whole was accepted. Even then items may be missing: dropped
// counts them and warnings says why. When ok is false the scene has no items.
SceneRead SceneFromJson(std::string_view text) {
  SceneRead r;
  if (text.size() > SceneLimits::kBytes) {
    r.warnings.push_back("the file is larger than a sandbox can be");
    return r;
  }
  // The last argument turns exceptions off: malformed text gives a discarded value, which the next
  // test catches.
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    r.warnings.push_back("the file is not JSON");
    return r;
  }
  auto format = doc.find("format");
  auto version = doc.find("version");
  auto items = doc.find("items");
  if (format == doc.end() || *format != kSandboxFormat || version == doc.end() || !version->is_number_integer() ||
      version->get<int64_t>() < 1 || items == doc.end() || !items->is_array()) {
    r.warnings.push_back("the file is not a sandbox of this game (format, version or items missing)");
    return r;
  }
  if (items->size() > SceneLimits::kItems) {
    r.warnings.push_back("the file has more than " + std::to_string(SceneLimits::kItems) + " items");
    return r;
  }
  r.ok = true;
  // Capped while still 64 bits wide, so version 5000000000 becomes 1048576 rather than overflowing
  // the int.
  r.version = int(std::min<int64_t>(version->get<int64_t>(), 1 << 20));
  if (r.version > kSandboxVersion)
    r.warnings.push_back("the file was made by a later version of the game (" + std::to_string(r.version) + "); what this one knows of it is read");
  if (auto map = doc.find("map"); map != doc.end() && map->is_number_integer() && map->get<int64_t>() >= -1 && map->get<int64_t>() < 1000)
    r.scene.map = int(map->get<int64_t>());
  // Numbers of the items accepted so far. Held links are compared with it only after the loop,
  // because an item may hold one that comes later in the file. A link to a dropped item, or to 0,
  // is then removed while its holder stays.
  std::set<uint32_t> ids;
  size_t index = 0;
  for (const json& j : *items) {
    // Counted before the checks, so a warning gives the item's place in the file, from 1, with
    // dropped items included.
    ++index;
    ItemSnapshot s;
    ItemReader reader{j, {}};
    if (!j.is_object() || !reader.Read(s)) {
      r.warnings.push_back("item " + std::to_string(index) + " is left out: " + (reader.fault.empty() ? "it is not a record" : reader.fault));
      ++r.dropped;
      continue;
    }
    // Two items with one number: the later gets a new one when it is brought back.
    if (s.id != 0 && !ids.insert(s.id).second) {
      r.warnings.push_back("item " + std::to_string(index) + " shares its number with another; it gets a new one");
      // If two items have number 7, the first keeps it and held links to 7 mean that one. Zero is
      // not entered in ids, so it may repeat.
      s.id = 0;
    }
    r.scene.items.push_back(std::move(s));
  }
  // A hand may only hold an item of the same file.
  for (ItemSnapshot& s : r.scene.items)
    std::erase_if(s.held, [&](const HeldLink& h) { return !ids.count(h.item); });
  return r;
}

}  // namespace game
