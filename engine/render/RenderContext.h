#pragma once
// What a frame's drawing goes through: quads in screen pixels (origin bottom left), batched by
// texture into SDL_RenderGeometry calls, with an optional clip rectangle.
#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace eng {

/// The one pixel format of the frame and of every picture on the screen. SDL's software renderer
/// turns and stretches copies through pictures of this format of its own; with everything in it, its
/// copies need no conversion between formats (two per turned picture otherwise).
constexpr Uint32 kScreenPixelFormat = SDL_PIXELFORMAT_ARGB8888;
/// A colour in that format.
inline Uint32 ToScreenPixel(Color32 c) { return Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b; }
inline Color32 FromScreenPixel(Uint32 v) { return Color32(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)); }

class SoftwareCopier;
class Sprite;
class TurnCache;
class Texture;

/// A 2D affine map: p -> c0 * p.x + c1 * p.y + t.
struct Affine2D {
  glm::vec2 c0{1.f, 0.f};
  glm::vec2 c1{0.f, 1.f};
  glm::vec2 t{0.f};

  glm::vec2 Apply(glm::vec2 p) const { return c0 * p.x + c1 * p.y + t; }
  /// This map after another one: (a * b)(p) = a(b(p)).
  Affine2D operator*(const Affine2D& b) const { return {c0 * b.c0.x + c1 * b.c0.y, c0 * b.c1.x + c1 * b.c1.y, Apply(b.t)}; }
  /// The x/y part of a 3D matrix (what a camera looking down z sees of it).
  static Affine2D FromMatrix(const glm::mat4& m) { return {glm::vec2(m[0]), glm::vec2(m[1]), glm::vec2(m[3])}; }
  /// True when the map mirrors (negative determinant).
  bool Mirrors() const { return c0.x * c1.y - c0.y * c1.x < 0.f; }
};

/// A quad in some local space: corners lower-left, upper-left, upper-right, lower-right, and texture
/// coordinates in texture pixels with the origin at the texture's bottom left.
struct LocalQuad {
  glm::vec2 pos[4];
  glm::vec2 uv[4];
};

/// Quads that draw a sprite's rect stretched over dest.
void BuildSimpleQuads(const Sprite& sprite, const Rect& dest, std::vector<LocalQuad>& out);
/// Nine-slice quads: corners keep their size (border in local units: left, bottom, right, top),
/// edges stretch one way, the centre both; borders larger than dest shrink in proportion.
void BuildSlicedQuads(const Sprite& sprite, const Rect& dest, glm::vec4 borderLocal, std::vector<LocalQuad>& out);
/// The sprite repeated at tileSize from dest's lower-left corner; the last row and column are cut.
void BuildTiledQuads(const Sprite& sprite, const Rect& dest, glm::vec2 tileSize, std::vector<LocalQuad>& out);
/// The left fraction (0..1) of a stretched sprite, for horizontal fill bars.
void BuildFilledHorizontalQuads(const Sprite& sprite, const Rect& dest, float amount, std::vector<LocalQuad>& out);
/// One untextured quad over dest (uv unused).
LocalQuad RectQuad(const Rect& dest);

/// Counts of one frame's drawing.
struct RenderStats {
  int quads = 0;
  int drawCalls = 0;
  int spritesDrawn = 0;
  int spritesCulled = 0;
  int graphicsDrawn = 0;
  /// Texture uploads during this frame.
  int textureUploads = 0;
  /// Turned rect copies, and how many of them came from kept turned pictures.
  int turnedQuads = 0;
  int turnedFromCache = 0;
  /// Sprites at the back that came with the kept frame instead of being drawn (headless).
  int spritesFromBackdrop = 0;
  /// Time spent drawing the world's sprites and the canvases (milliseconds, as the CPU saw it).
  double worldMs = 0.0;
  double canvasMs = 0.0;
};

class RenderContext {
 public:
  RenderContext(SDL_Renderer* renderer, std::shared_ptr<void> rendererLife, glm::ivec2 outputSize);
  ~RenderContext();

  /// Queues quads mapped by xf into screen pixels, tinted; a null texture draws plain colour.
  void DrawQuads(Texture* texture, const std::vector<LocalQuad>& quads, const Affine2D& xf, const Color& tint);
  /// Queues one quad.
  void DrawQuad(Texture* texture, const LocalQuad& quad, const Affine2D& xf, const Color& tint);
  /// Clips further drawing to a screen rect (pixels, origin bottom left); nullopt draws everywhere.
  void SetClip(const std::optional<Rect>& screenRect);
  const std::optional<Rect>& clip() const { return clip_; }
  /// Sends what is queued to SDL.
  void Flush();

  glm::ivec2 outputSize() const { return outputSize_; }
  SDL_Renderer* sdl() const { return renderer_; }
  /// Lives exactly as long as the SDL renderer: pictures made on it check it before they free themselves.
  const std::shared_ptr<void>& rendererLife() const { return life_; }
  /// Pixels per canvas unit of the canvas being drawn (1 outside canvases).
  float canvasScale = 1.f;
  RenderStats stats;
  /// Draws the software renderer's unturned copies; kept across frames by the owner (one of the
  /// context's own when left empty).
  SoftwareCopier* copier = nullptr;
  /// Turned pictures kept across frames by the owner; none keeps nothing (every turn is SDL's own).
  TurnCache* turnCache = nullptr;

 private:
  /// Moves the corners of a screen-aligned quad to whole-pixel edges; false when no pixel is left to cover.
  bool SnapToPixels(glm::vec2 (&screen)[4]) const;
  bool DrawAsCopy(Texture* texture, const LocalQuad& q, const glm::vec2 (&screen)[4], Color32 c);
  /// Adds a quad's two triangles to the batch (screen corners, origin bottom left).
  void QueueVertices(Texture* texture, const LocalQuad& q, const glm::vec2 (&screen)[4], Color32 c);
  /// Sends the batch one triangle per call, so SDL cannot turn it back into a rect copy.
  void FlushTrianglesApart();
  SDL_Renderer* renderer_;
  bool copyRects_ = false;
  std::shared_ptr<void> life_;
  glm::ivec2 outputSize_;
  Texture* batchTexture_ = nullptr;
  SDL_Texture* batchSdl_ = nullptr;
  bool batchBlend_ = true;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::optional<Rect> clip_;
  std::unique_ptr<SoftwareCopier> ownCopier_;
};

}  // namespace eng
