/*
 * Installs animator hooks that write alpha or the current sprite into a drawable. The overloads
 * for both target types forward to shared templates, which need only a color or sprite member. A
 * hook whose target is gone does nothing.
 */
#include "engine/platform/AnimatorBindings.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace eng {

namespace {
// Hooks outlive frames, so they hold weak references to what they change.
template <class T>
void BindAlphaTo(Animator& animator, T& target) {
  Ref<T> ref(&target);
  animator.SetAlphaHook([ref](float a) {
    if (T* t = ref.Get()) t->color.a = a;
  });
}
template <class T>
void BindFramesTo(Animator& animator, T& target, std::vector<std::shared_ptr<Sprite>> frames) {
  Ref<T> ref(&target);
  // The hook owns the list, so its sprites stay alive as long as the hook does.
  animator.SetFrameHook([ref, frames = std::move(frames)](int index) {
    T* t = ref.Get();
    // An empty list must leave here: clamp would get an upper bound of -1, below its lower one.
    if (!t || frames.empty()) return;
    // With 4 frames, index 7 shows frame 3 and -1 shows frame 0.
    t->sprite = frames[size_t(std::clamp(index, 0, int(frames.size()) - 1))];
  });
}
}  // namespace

void BindAlpha(Animator& animator, SpriteRenderer& target) { BindAlphaTo(animator, target); }
void BindAlpha(Animator& animator, Image& target) { BindAlphaTo(animator, target); }
void BindFrames(Animator& animator, SpriteRenderer& target, std::vector<std::shared_ptr<Sprite>> frames) {
  BindFramesTo(animator, target, std::move(frames));
}
void BindFrames(Animator& animator, Image& target, std::vector<std::shared_ptr<Sprite>> frames) {
  BindFramesTo(animator, target, std::move(frames));
}

}  // namespace eng
