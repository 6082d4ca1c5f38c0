#pragma once
// A generated picture as a texture or a sprite the renderer can draw.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/art/Picture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace content {

/// A new texture holding the picture's pixels, named for log lines.
inline std::shared_ptr<eng::Texture> ToTexture(const Picture& p, std::string name) {
  auto tex = eng::Texture::FromPixels(p.width, p.height, p.pixels);
  tex->name = std::move(name);
  return tex;
}

/// A sprite over the whole picture.
inline std::shared_ptr<eng::Sprite> ToSprite(const Picture& p, std::string name, glm::vec2 pivot = {0.5f, 0.5f},
                                             float pixelsPerUnit = 100.f, glm::vec4 border = glm::vec4(0.f)) {
  return eng::Sprite::Create(ToTexture(p, std::move(name)), pivot, pixelsPerUnit, border);
}

}  // namespace content
