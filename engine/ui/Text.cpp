/*
 * Renders the label into a texture at its on-screen pixel size and draws that as one quad placed
 * by the alignment. Draw compares text, font, pixel size and wrap width with those of the last
 * rendering and calls Rerender only when one differs. It reads lastRect, so the layout pass has to
 * run before it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Text::Rerender(int pixelSize, int wrapPixels) {
  // Stored before anything can fail, so a text that cannot be rendered is not tried again on each
  // draw.
  renderedText_ = text;
  renderedFont_ = fontPath;
  renderedPixelSize_ = pixelSize;
  renderedWrap_ = wrapPixels;
  glyphs_.reset();
  if (text.empty()) return;
  TTF_Font* font = FontCache::Get(fontPath, pixelSize);
  if (!font) return;
  ++renderCount_;
  int col = int(alignment) % 3;
  TTF_SetFontWrappedAlign(font, col == 0 ? TTF_WRAPPED_ALIGN_LEFT : col == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
  SDL_Color white{255, 255, 255, 255};
  // One line that fits renders tight; the wrapping call always makes the block as wide as the wrap.
  int w = 0, h = 0;
  bool oneLine = text.find('\n') == std::string::npos && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 &&
                 (wrapPixels <= 0 || w <= wrapPixels);
  SDL_Surface* s = oneLine ? TTF_RenderUTF8_Blended(font, text.c_str(), white)
                           : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(std::max(wrapPixels, 0)));
  if (!s) {
    Debug::LogError(LogText("Text: cannot render \"", text, "\": ", TTF_GetError()));
    return;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return;
  std::vector<Color32> px(size_t(rgba->w) * size_t(rgba->h));
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    const auto* src = static_cast<const uint8_t*>(rgba->pixels) + size_t(row) * size_t(rgba->pitch);
    // SDL surfaces start with the top row, while the texture is filled from the bottom row: of 3
    // rows, row 0 goes to index 2. Copying row by row also skips any padding in the pitch.
    std::memcpy(&px[size_t(rgba->h - 1 - row) * size_t(rgba->w)], src, size_t(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  glyphs_ = Texture::FromPixels(rgba->w, rgba->h, px);
  glyphs_->name = "text";
  SDL_FreeSurface(rgba);
}

bool Text::AppendDrawState(DrawState& state) const {
  state.Add(DrawColor());
  state.Add(text);
  state.Add(fontSize);
  state.Add(int(alignment));
  state.Add(wrap);
  state.Add(fontPath);
  return true;
}

void Text::Draw(RenderContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Color c = DrawColor();
  Rect r = rt->lastRect();
  Affine2D xf = Affine2D::FromMatrix(transform().localToWorldMatrix());
  // Render at the pixel size the label really has on screen so glyphs stay sharp at any scale.
  float pxPerUnitX = glm::length(xf.c0), pxPerUnitY = glm::length(xf.c1);
  // Both scales are divisors below, so a label scaled to nothing is not drawn.
  if (pxPerUnitX <= 1e-6f || pxPerUnitY <= 1e-6f) return;
  // A fontSize of 14 at 1.5 pixels per unit renders at 21 pixels.
  int pixelSize = std::clamp(int(std::lround(float(fontSize) * pxPerUnitY)), 1, 512);
  int wrapPixels = wrap ? std::max(1, int(std::floor(r.width * pxPerUnitX))) : 0;
  if (text != renderedText_ || pixelSize != renderedPixelSize_ || wrapPixels != renderedWrap_ || fontPath != renderedFont_)
    Rerender(pixelSize, wrapPixels);
  if (!glyphs_) {
    renderedSize_ = {0, 0};
    return;
  }
  // Back to canvas units, because xf scales the quad again when it is drawn.
  glm::vec2 size(float(glyphs_->width()) / pxPerUnitX, float(glyphs_->height()) / pxPerUnitY);
  renderedSize_ = size;
  // Comes after renderedSize_ is set, so a fully transparent label still reports its size.
  if (c.a <= 0.f) return;
  int a = int(alignment);
  // LowerCenter is 7, which gives column 1 and row 2. This relies on the order of the TextAnchor
  // values.
  int col = a % 3, row = a / 3;  // row 0 upper, 1 middle, 2 lower
  float x = col == 0 ? r.x : col == 1 ? r.center().x - size.x * 0.5f : r.x + r.width - size.x;
  float y = row == 0 ? r.y + r.height - size.y : row == 1 ? r.center().y - size.y * 0.5f : r.y;
  quads_.clear();
  LocalQuad q = RectQuad(Rect(x, y, size.x, size.y));
  // Texture coordinates are in pixels, in the order lower-left, upper-left, upper-right,
  // lower-right.
  glm::vec2 uv[4] = {{0, 0}, {0, float(glyphs_->height())}, {float(glyphs_->width()), float(glyphs_->height())},
                     {float(glyphs_->width()), 0}};
  std::copy(std::begin(uv), std::end(uv), q.uv);
  ctx.DrawQuad(glyphs_.get(), q, xf, c);
}

}  // namespace eng
