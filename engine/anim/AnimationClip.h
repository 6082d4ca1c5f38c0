#pragma once
// Animation clips as data: tracks of keyframes over time for local position, local scale, an
// alpha value and a sprite-frame index, plus events that call a named operation at a time.
// Position, scale and alpha interpolate linearly between keys and hold their end values
// outside them; the frame index steps (each key holds until the next).
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

template <class T>
struct Keyframe {
  float time = 0;
  T value{};
};

/// At `time` seconds into the clip, the first component of the animator's object that has the
/// operation gets it called; once per pass of the clip.
struct AnimationEvent {
  float time = 0;
  std::string operation{};
};

struct AnimationClip {
  std::string name{};
  /// Seconds of one pass; 0 or less means "up to the last key or event".
  float length = 0;
  bool loop = false;
  std::vector<Keyframe<glm::vec3>> position{};
  std::vector<Keyframe<glm::vec3>> scale{};
  std::vector<Keyframe<float>> alpha{};
  std::vector<Keyframe<int>> frame{};
  std::vector<AnimationEvent> events{};
};

/// The clip made ready to play: keys and events in time order, keys and events with a
/// non-finite or negative time dropped with an error, the length filled in when not given,
/// events past the end moved to the end.
AnimationClip PrepareClip(AnimationClip clip);

/// The value of a track at time t (the tracks must be in time order; empty tracks give {}).
glm::vec3 SampleTrack(const std::vector<Keyframe<glm::vec3>>& keys, float t);
float SampleTrack(const std::vector<Keyframe<float>>& keys, float t);
int SampleTrack(const std::vector<Keyframe<int>>& keys, float t);

}  // namespace eng
