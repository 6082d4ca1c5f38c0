#pragma once
// A clip played slower, as a tape runs slower: lower in pitch and longer by the same factor (a
// sound of the world heard in slow motion).
#include "engine/audio/AudioClip.h"

namespace eng {

/// Slowest speed a clip is made for; slower asks get this one.
inline constexpr float kSlowestClipSpeed = 0.1f;

/// The clip at this fraction of its speed (kSlowestClipSpeed to 1), resampled at its own rate:
/// frameCount / speed frames, each read between the original's neighbouring frames. The clip
/// itself at 1 (or for a speed that is not a number), an empty clip for an empty one; the name
/// tells the speed ("shot at 0.5").
AudioClipRef ClipAtSpeed(const AudioClipRef& clip, float speed);

}  // namespace eng
