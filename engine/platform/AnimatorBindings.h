#pragma once
// Connects an animator's alpha and frame tracks to what draws: a world sprite or an interface image.
#include <memory>
#include <vector>

namespace eng {

class Animator;
class Image;
class Sprite;
class SpriteRenderer;

/// The alpha track sets the sprite renderer's colour alpha.
void BindAlpha(Animator& animator, SpriteRenderer& target);
/// The alpha track sets the image's colour alpha.
void BindAlpha(Animator& animator, Image& target);
/// The frame track picks frames[index] for the sprite renderer (an index outside is clamped).
void BindFrames(Animator& animator, SpriteRenderer& target, std::vector<std::shared_ptr<Sprite>> frames);
/// The frame track picks frames[index] for the image.
void BindFrames(Animator& animator, Image& target, std::vector<std::shared_ptr<Sprite>> frames);

}  // namespace eng
