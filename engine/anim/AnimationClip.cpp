/*
 * Filters and sorts clip data once so that sampling can rely on it: PrepareClip puts the tracks
 * and events in time order, and the SampleTrack functions then find the keys around t by binary
 * search.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {

template <class T>
void Prepare(std::vector<T>& items, const std::string& clip, const char* track, float& last) {
  size_t before = items.size();
  std::erase_if(items, [](const T& k) { return !std::isfinite(k.time) || k.time < 0; });
  if (items.size() != before)
    Debug::LogError(LogText("Animation clip \"", clip, "\": ", before - items.size(), " ", track,
                            " entries with a bad time were dropped"));
  // Stable, so entries with the same time keep their given order: events fire in that order, and
  // of two equal keys the later one holds from there on.
  std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.time < b.time; });
  if (!items.empty()) last = std::max(last, items.back().time);
}

template <class T>
T Lerp(const std::vector<Keyframe<T>>& keys, float t) {
  if (keys.empty()) return T{};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Here t lies strictly between the first and last key, so hi and lo both exist. With keys of 0
  // at 1 s and 10 at 3 s, t = 1.5 gives f = 0.25 and the value 2.5.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe<T>& k) { return x < k.time; });
  auto lo = hi - 1;
  float span = hi->time - lo->time;
  float f = span > 0 ? (t - lo->time) / span : 1.f;
  return lo->value + (hi->value - lo->value) * f;
}

}  // namespace

AnimationClip PrepareClip(AnimationClip clip) {
  float last = 0;
  Prepare(clip.position, clip.name, "position", last);
  Prepare(clip.scale, clip.name, "scale", last);
  Prepare(clip.alpha, clip.name, "alpha", last);
  Prepare(clip.frame, clip.name, "frame", last);
  Prepare(clip.events, clip.name, "event", last);
  // By now last is the latest time in all five lists; a clip with no entries ends up with length
  // 0.
  if (!std::isfinite(clip.length) || clip.length <= 0) clip.length = last;
  for (auto& e : clip.events) e.time = std::min(e.time, clip.length);
  return clip;
}

glm::vec3 SampleTrack(const std::vector<Keyframe<glm::vec3>>& keys, float t) { return Lerp(keys, t); }

float SampleTrack(const std::vector<Keyframe<float>>& keys, float t) { return Lerp(keys, t); }

int SampleTrack(const std::vector<Keyframe<int>>& keys, float t) {
  if (keys.empty()) return 0;
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe<int>& k) { return x < k.time; });
  return hi == keys.begin() ? keys.front().value : (hi - 1)->value;
}

}  // namespace eng
