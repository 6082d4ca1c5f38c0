/*
 * Slows a clip by stepping through its frames in fractions and blending the two neighbours at each
 * step, then keeps the original rate so the extra frames last longer.
 */
#include "engine/audio/ClipSpeed.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

AudioClipRef ClipAtSpeed(const AudioClipRef& clip, float speed) {
  // Speeds above 1 also return the clip itself, and null stays null.
  if (!clip || !std::isfinite(speed) || speed >= 1.f) return clip;
  speed = std::max(speed, kSlowestClipSpeed);
  const std::string name = LogText(clip->name(), " at ", speed);
  if (clip->empty()) return std::make_shared<const AudioClip>(name);
  const int channels = clip->channels();
  const size_t frames = clip->frameCount();
  const size_t out = size_t(std::ceil(double(frames) / double(speed)));
  const std::vector<float>& in = clip->samples();
  std::vector<float> samples(out * size_t(channels));
  for (size_t f = 0; f < out; ++f) {
    const double at = double(f) * double(speed);
    // At speed 0.5, 3 frames become 6; the last reads position 2.5, where both neighbours are held
    // at frame 2 instead of running past the end.
    const size_t i = std::min(size_t(at), frames - 1);
    const size_t next = std::min(i + 1, frames - 1);
    const float share = float(at - double(i));
    for (int c = 0; c < channels; ++c)
      samples[f * size_t(channels) + size_t(c)] =
          in[i * size_t(channels) + size_t(c)] * (1.f - share) + in[next * size_t(channels) + size_t(c)] * share;
  }
  return AudioClip::FromSamples(name, std::move(samples), clip->sampleRate(), channels);
}

}  // namespace eng
