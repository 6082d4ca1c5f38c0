/*
 * Owns one SDL renderer, over a window or over a surface in memory, and draws a world's frame
 * through it. Render makes a fresh RenderContext for the frame, lends it the copier and
 * turned-picture cache that outlive it, draws the sprites in DrawWorld and then the canvases on
 * top. When the frame's pixels can be reached in memory, DrawWorld hashes the sprites in drawing
 * order and starts from a kept copy of the unchanged back ones. Present shows a window's frame,
 * while SaveScreenshot and ReadPixel read it back. The token life_ is replaced or dropped with the
 * renderer, which is how pictures made on it learn that it is gone.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <chrono>
#include <cmath>

#include <SDL.h>
#ifndef RP_NO_SDL_IMAGE
#include <SDL_image.h>
#endif

#include "engine/core/Log.h"
#include "engine/render/BackdropCache.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareCopier.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TurnCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// The bits of a value as an unsigned number (the browser's library has no std::bit_cast yet).
template <class To, class From>
To RawBits(From v) {
  // The copy has to fill the result exactly, so a size mismatch stops the build. Going through
  // memcpy avoids reading a float through an integer pointer, which the language leaves undefined.
  static_assert(sizeof(To) == sizeof(From));
  To out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

// One sprite of the frame with its sort keys copied out. DrawWorld fills world with the
// object-to-world map and, after sorting, turns it into object-to-screen pixels. The pointer is
// borrowed for the frame being drawn.
struct SpriteItem {
  int order;
  float z;
  uint64_t id;
  SpriteRenderer* sr;
  Affine2D world;
};

}  // namespace

Renderer::Renderer() : turnCache_(std::make_unique<TurnCache>()), backdrop_(std::make_unique<BackdropCache>()) {}

// Sizes below 1 are raised to 1. Returns null when the surface or its renderer cannot be made.
std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
  std::unique_ptr<Renderer> r(new Renderer());
  if (!r->CreateSurfaceRenderer(std::max(width, 1), std::max(height, 1))) return nullptr;
  return r;
}

// Builds the new surface and renderer completely before touching the old pair, so a failure
// returns false and leaves the previous frame usable. The old picture is not carried over.
bool Renderer::CreateSurfaceRenderer(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kScreenPixelFormat);
  if (!s) {
    Debug::LogError(LogText("Renderer: cannot make a ", width, " x ", height, " frame: ", SDL_GetError()));
    return false;
  }
  SDL_Renderer* sr = SDL_CreateSoftwareRenderer(s);
  if (!sr) {
    Debug::LogError(LogText("Renderer: the software renderer does not start: ", SDL_GetError()));
    SDL_FreeSurface(s);
    return false;
  }
  // The renderer goes before the surface it draws into.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = s;
  renderer_ = sr;
  life_ = std::make_shared<int>(0);  // textures see a new renderer and upload again
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

namespace {

// True for an OpenGL renderer whose GL is a rasterizer on the CPU. A driver asked for by name
// (SDL_RENDER_DRIVER) is kept whatever it is; the browser's WebGL is never swapped.
bool DrawsOnTheCpu(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
  (void)renderer;
  return false;
#else
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (asked && *asked) return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  // A prefix test: rfind from position 0 matches "opengl" and also "opengles2".
  if (std::string(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time, so nothing here links against a GL library. It needs a current GL
  // context, which the renderer just created provides.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  std::string gl(reinterpret_cast<const char*>(name));
  Debug::Log(LogText("Renderer: ", info.name, " on \"", gl, "\""));
  for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
    if (gl.find(cpu) != std::string::npos) return true;
  return false;
#endif
}

}  // namespace

// Tries an accelerated renderer first, swaps it for the software one when its GL runs on the CPU,
// and falls back to software without vsync if nothing else starts. The window stays the caller's:
// the destructor frees the renderer but not the window.
std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, bool vsync) {
  if (!window) {
    Debug::LogError("Renderer: no window to draw into");
    return nullptr;
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* sr = SDL_CreateRenderer(window, -1, flags);
  if (sr && DrawsOnTheCpu(sr)) {
    // OpenGL with no graphics chip under it (Mesa's llvmpipe, say) turns, stretches and blends every
    // picture on the CPU, several times slower than SDL's own software renderer, which keeps the
    // turned pictures of parts at rest: a heap of a hundred ragdolls took 43 ms a frame against 14.
    Debug::Log("Renderer: OpenGL here draws on the CPU; drawing with SDL's software renderer instead");
    // SDL allows one renderer per window, so this one must go before the software one is made. If
    // that then fails, the accelerated one is created anew.
    SDL_DestroyRenderer(sr);
    sr = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!sr) sr = SDL_CreateRenderer(window, -1, flags);
  }
  if (!sr) {
    Debug::LogWarning(LogText("Renderer: no accelerated renderer (", SDL_GetError(), "); drawing in software"));
    sr = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sr) {
    Debug::LogError(LogText("Renderer: cannot draw into the window: ", SDL_GetError()));
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  r->renderer_ = sr;
  r->window_ = window;
  SDL_RendererInfo info{};
  // Asks SDL what it really gave, since several paths lead here; FrameSurface relies on the
  // answer.
  r->softwareWindow_ = SDL_GetRendererInfo(sr, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  r->life_ = std::make_shared<int>(0);
  SDL_SetRenderDrawBlendMode(sr, SDL_BLENDMODE_BLEND);
  return r;
}

Renderer::~Renderer() {
  turnCache_.reset();  // its pictures are freed on the renderer while it lives
  // Dropped before the renderer is destroyed, so pictures that outlive this object find the token
  // gone and do not free themselves on a dead renderer.
  life_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

glm::ivec2 Renderer::OutputSize() const {
  if (surface_) return {surface_->w, surface_->h};
  // Stays 1 x 1 when there is no renderer. For a window SDL reports pixels, which can exceed the
  // window's own size on high-density screens.
  int w = 1, h = 1;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

void Renderer::Resize(int width, int height) {
  if (!surface_) {
    Debug::LogWarning("Renderer::Resize: a window renderer follows its window");
    return;
  }
  CreateSurfaceRenderer(std::max(width, 1), std::max(height, 1));
}

// Render sets the size again, so a window resized between the two calls still draws at its new
// size.
void Renderer::OnFrameBegin(World& world) { Screen::SetSize(world, glm::vec2(OutputSize())); }

void Renderer::Render(World& world) {
  glm::ivec2 size = OutputSize();
  Screen::SetSize(world, glm::vec2(size));
  RenderContext ctx(renderer_, life_, size);
  if (!copier_) copier_ = std::make_unique<SoftwareCopier>();
  ctx.copier = copier_.get();
  ctx.turnCache = turnCache_.get();
  // A new context believes no clip is set, and its SetClip skips unchanged values, so a clip left
  // on the SDL renderer would otherwise stay in force.
  SDL_RenderSetClipRect(renderer_, nullptr);
  auto t0 = std::chrono::steady_clock::now();
  DrawWorld(world, ctx);
  // Sends the last world batch before the clock is read, so its cost counts as world time and it
  // lands below the canvases.
  ctx.Flush();
  auto t1 = std::chrono::steady_clock::now();
  for (Canvas* c : Canvas::SortedCanvases(world)) DrawCanvas(*c, ctx);
  ctx.Flush();
  ctx.SetClip(std::nullopt);
  if (turnCache_) turnCache_->EndFrame();
  auto t2 = std::chrono::steady_clock::now();
  ctx.stats.worldMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
  ctx.stats.canvasMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
  stats_ = ctx.stats;
}

// The pixels of the frame where they can be reached directly, or null, in which case DrawWorld
// redraws everything. The surface is not the caller's to free.
SDL_Surface* Renderer::FrameSurface() const {
  if (surface_) return surface_;
  // SDL's software renderer draws a window into the window's own surface (and fetches it again the
  // same way after a resize).
  if (window_ && softwareWindow_) return SDL_GetWindowSurface(window_);
  return nullptr;
}

// Switching off frees the kept frames, and DrawWorld takes a null cache as off. Switching on again
// starts empty; switching on twice keeps what is there.
void Renderer::SetBackdropCache(bool on) {
  if (on && !backdrop_) backdrop_ = std::make_unique<BackdropCache>();
  if (!on) backdrop_.reset();
}

size_t Renderer::backdropBytes() const { return backdrop_ ? backdrop_->bytes() : 0; }

void Renderer::SetTurnCache(bool on) {
  if (on && !turnCache_) turnCache_ = std::make_unique<TurnCache>();
  if (!on) turnCache_.reset();
}

size_t Renderer::turnCacheBytes() const { return turnCache_ ? turnCache_->bytes() : 0; }

namespace {

// Folds one value into a running hash. The hash so far is shifted into the sum, so the order of
// the values matters as well as the values.
uint64_t Print(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}
// Hashes the exact bits, so even the smallest change of a float counts as a change; 0 and -0 also
// differ.
uint64_t Print(uint64_t h, float v) { return Print(h, uint64_t(RawBits<uint32_t>(v))); }

// Everything a sprite's drawing depends on, as one number.
uint64_t SpritePrint(const SpriteRenderer& sr, const Affine2D& xf) {
  const Sprite& sp = *sr.sprite;
  const Texture& tex = *sp.texture();
  uint64_t h = Print(sr.InstanceId(), tex.serial());
  h = Print(h, tex.version());
  // Packs four settings into separate bits: flipY in bit 0, flipX in bit 1, the draw mode from bit
  // 4 and the filter mode from bit 8. Draw mode 1 with flipX alone adds 0x12. A draw mode of 16 or
  // more would run into the filter's bits.
  h = Print(h, uint64_t(tex.filterMode) << 8 | uint64_t(sr.drawMode) << 4 | uint64_t(sr.flipX) << 1 | uint64_t(sr.flipY));
  // The map is the one to screen pixels, so moving the camera changes the print of a sprite that
  // itself stands still. A new property that affects drawing must be added here, or a stale
  // picture could be restored.
  for (float v : {sp.rect().x, sp.rect().y, sp.rect().width, sp.rect().height, sp.pivot().x, sp.pivot().y, sp.pixelsPerUnit(),
                  sp.border().x, sp.border().y, sp.border().z, sp.border().w, sr.size.x, sr.size.y, sr.color.r, sr.color.g,
                  sr.color.b, sr.color.a, xf.c0.x, xf.c0.y, xf.c1.x, xf.c1.y, xf.t.x, xf.t.y})
    h = Print(h, v);
  return h;
}

}  // namespace

// Draws the sprites back to front: collect, sort, map to the screen, restore what the backdrop
// cache holds, then cull and draw the rest.
void Renderer::DrawWorld(World& world, RenderContext& ctx) {
  Camera* cam = Camera::main(world);
  Rect viewRect = cam ? cam->pixelRect() : Rect();
  glm::vec2 screen(ctx.outputSize());
  bool wholeScreen = cam && viewRect.x <= 0.f && viewRect.y <= 0.f && viewRect.width >= screen.x && viewRect.height >= screen.y;
  // Black without a camera, the camera's background when its rect covers the screen, else the
  // outside colour. On an 800 x 600 screen a rect 799 wide already counts as partial.
  Color32 bg = Color32::From(!cam ? Color::Black() : wholeScreen ? cam->backgroundColor : cam->outsideColor);
  if (!cam) {
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    return;
  }

  // World to screen: about the camera, turned back by its angle, scaled to pixels, centred on its rect.
  float ppu = cam->PixelsPerUnit();
  float a = glm::radians(DecomposePose2D(cam->transform().localToWorldMatrix()).angleDeg);
  float c = std::cos(a), s = std::sin(a);
  glm::vec2 camPos(cam->transform().position());
  Affine2D view;
  // Turns by minus the camera's angle. With the camera at 90 degrees and 100 pixels per unit, c0
  // is (0, -100) and c1 is (100, 0), so a point one unit above it in the world lands 100 pixels
  // right of the rect's centre.
  view.c0 = glm::vec2(c, -s) * ppu;
  view.c1 = glm::vec2(s, c) * ppu;
  view.t = viewRect.center() - (view.c0 * camPos.x + view.c1 * camPos.y);

  // Kept between frames to reuse their memory. They hold last frame's contents, raw pointers
  // included, until cleared.
  static thread_local std::vector<SpriteItem> items;
  static thread_local std::vector<LocalQuad> quads;
  static thread_local std::vector<uint64_t> prints;
  items.clear();
  for (SpriteRenderer* sr : world.FindObjectsOfType<SpriteRenderer>()) {
    if (!sr->sprite || sr->color.a <= 0.f) continue;
    glm::mat4 m = sr->transform().localToWorldMatrix();
    items.push_back({sr->sortingOrder, m[3].z, sr->InstanceId(), sr, Affine2D::FromMatrix(m)});
  }
  // The id settles ties, since std::sort does not keep equal items in place. A steady order
  // matters beyond looks: the backdrop cache is given the prints in this order.
  std::sort(items.begin(), items.end(), [](const SpriteItem& x, const SpriteItem& y) {
    if (x.order != y.order) return x.order < y.order;
    if (x.z != y.z) return x.z > y.z;  // farther first: smaller z ends up on top
    return x.id < y.id;
  });
  for (SpriteItem& it : items) {
    // Must be done for the whole list before the prints are taken, as they hash the screen map,
    // flips included.
    it.world = view * it.world;
    if (it.sr->flipX || it.sr->flipY) {
      // Mirroring about the object's origin is a mirrored map in front of the object's own.
      Affine2D flip;
      flip.c0 = {it.sr->flipX ? -1.f : 1.f, 0.f};
      flip.c1 = {0.f, it.sr->flipY ? -1.f : 1.f};
      // The right-hand map applies first: with flipX, local (2, 1) becomes (-2, 1) before the
      // object's own map moves it.
      it.world = it.world * flip;
    }
  }

  // In software, the sprites at the back that did not change come back from the frame kept after them.
  size_t first = 0;
  SDL_Surface* frame = backdrop_ ? FrameSurface() : nullptr;
  if (frame) {
    prints.clear();
    // One print per item at the same index, so the count that Begin returns can serve as the index
    // of the first sprite still to draw.
    for (const SpriteItem& it : items) prints.push_back(SpritePrint(*it.sr, it.world));
    // Covers what lies under the sprites: frame size, camera rect and both colours. Alpha is left
    // out because the clears use 255.
    uint64_t base = Print(Print(uint64_t(ctx.outputSize().x) << 32 | uint64_t(ctx.outputSize().y), uint64_t(wholeScreen)),
                          uint64_t(bg.r) << 24 | uint64_t(bg.g) << 16 | uint64_t(bg.b) << 8);
    Color32 inside = Color32::From(cam->backgroundColor);
    base = Print(base, uint64_t(inside.r) << 24 | uint64_t(inside.g) << 16 | uint64_t(inside.b) << 8);
    for (float v : {viewRect.x, viewRect.y, viewRect.width, viewRect.height}) base = Print(base, v);
    int restore = backdrop_->Begin(base, prints);
    // SDL queues its commands; without this, earlier ones could still run after Restore has
    // written the pixels and draw over them.
    SDL_RenderFlush(renderer_);
    // If the restore fails, first stays 0 and the whole frame is drawn as usual.
    if (restore > 0 && backdrop_->Restore(*frame)) {
      first = size_t(restore);
      // Keeps the counts as if all had been drawn: 40 restored with 30 shown adds 30 drawn and 10
      // culled.
      ctx.stats.spritesDrawn += backdrop_->shownInCopy();
      ctx.stats.spritesCulled += restore - backdrop_->shownInCopy();
      ctx.stats.spritesFromBackdrop = restore;
    }
  }
  // Clearing after a restore would wipe the sprites just brought back.
  if (first == 0) {
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
  }
  if (!wholeScreen) {
    // The world keeps to the camera's part of the screen, cleared to its own colour.
    ctx.SetClip(viewRect);
    if (first == 0) {
      Color32 inside = Color32::From(cam->backgroundColor);
      SDL_SetRenderDrawColor(renderer_, inside.r, inside.g, inside.b, 255);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      // SDL's clear ignores the clip; a fill keeps to it.
      SDL_RenderFillRect(renderer_, nullptr);
    }
  }
  if (frame && backdrop_->KeepAfter(0)) backdrop_->Keep(*frame, 0, 0);

  int shown = 0;
  for (size_t k = first; k < items.size(); ++k) {
    const SpriteItem& it = items[k];
    SpriteRenderer& sr = *it.sr;
    const Sprite& sp = *sr.sprite;
    Rect local = sr.localBounds();
    const Affine2D& xf = it.world;
    // Cull against the screen using the drawn box.
    glm::vec2 p[4] = {xf.Apply(local.min()), xf.Apply({local.x, local.y + local.height}), xf.Apply(local.max()),
                      xf.Apply({local.x + local.width, local.y})};
    // The upright box around the four mapped corners contains the whole turned sprite, so culling
    // loses nothing visible. A turned sprite whose box alone touches the view is still drawn.
    glm::vec2 lo = glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3]));
    glm::vec2 hi = glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3]));
    if (hi.x < viewRect.x || hi.y < viewRect.y || lo.x > viewRect.x + viewRect.width || lo.y > viewRect.y + viewRect.height) {
      ++ctx.stats.spritesCulled;
    } else {
      // The Build functions append, so the last sprite's quads must go first.
      quads.clear();
      switch (sr.drawMode) {
        case SpriteDrawMode::Simple:
          BuildSimpleQuads(sp, local, quads);
          break;
        case SpriteDrawMode::Sliced:
          // Converts the border from pixels to local units: 16 pixels at 100 per unit become 0.16.
          BuildSlicedQuads(sp, local, sp.border() / sp.pixelsPerUnit(), quads);
          break;
        case SpriteDrawMode::Tiled:
          BuildTiledQuads(sp, local, sp.size(), quads);
          break;
      }
      ctx.DrawQuads(sp.texture().get(), quads, xf, sr.color);
      ++ctx.stats.spritesDrawn;
      ++shown;
    }
    // The copy is labelled with the number of sprites passed so far, culled ones included: after k
    // = 9 it stands for 10.
    if (frame && backdrop_->KeepAfter(int(k) + 1)) {
      // Both flushes are needed before the pixels are copied: the first hands the batch to SDL,
      // the second makes SDL carry it out.
      ctx.Flush();
      SDL_RenderFlush(renderer_);
      int shownBefore = first > 0 ? backdrop_->shownInCopy() : 0;
      backdrop_->Keep(*frame, int(k) + 1, shownBefore + shown);
    }
  }
  // SetClip sends the queued quads before lifting the clip, so they are still cut to the camera's
  // rect while the canvases get the whole screen.
  if (!wholeScreen) ctx.SetClip(std::nullopt);
}

void Renderer::DrawCanvas(Canvas& canvas, RenderContext& ctx) { canvas.Draw(ctx); }

void Renderer::Present() {
  // A headless frame is already complete in its surface, so there is nothing to show.
  if (renderer_ && !surface_) SDL_RenderPresent(renderer_);
}

// Call it for a window after Render and before Present, since SDL does not promise the frame's
// contents once presented.
bool Renderer::SaveScreenshot(const std::string& path) {
  if (!renderer_) return false;
  SDL_Surface* shot = surface_;
  // The headless surface is borrowed and must survive; a surface made here for a window's pixels
  // is freed below.
  bool own = false;
  if (!shot) {
    glm::ivec2 size = OutputSize();
    shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
      Debug::LogError(LogText("Renderer: cannot read the frame for \"", path, "\": ", SDL_GetError()));
      if (shot) SDL_FreeSurface(shot);
      return false;
    }
    own = true;
  }
#ifndef RP_NO_SDL_IMAGE
  int rc = IMG_SavePNG(shot, path.c_str());
  const char* error = rc != 0 ? IMG_GetError() : "";
#else
  // The browser build leaves SDL_image out: its screenshots are BMP files, whatever the name says.
  int rc = SDL_SaveBMP(shot, path.c_str());
  const char* error = rc != 0 ? SDL_GetError() : "";
#endif
  if (own) SDL_FreeSurface(shot);
  if (rc != 0) {
    Debug::LogError(LogText("Renderer: cannot write \"", path, "\": ", error));
    return false;
  }
  return true;
}

// Takes y from the bottom, as the rest of the drawing does, while rows are stored from the top: in
// a frame 600 high, y = 0 reads row 599. Outside the frame it returns transparent black.
Color32 Renderer::ReadPixel(int x, int y) const {
  glm::ivec2 size = OutputSize();
  if (!renderer_ || x < 0 || y < 0 || x >= size.x || y >= size.y) return Color32(0, 0, 0, 0);
  int row = size.y - 1 - y;
  if (surface_) {
    // Rows are stepped by pitch, which may be wider than four bytes times the width.
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + size_t(row) * size_t(surface_->pitch) + size_t(x) * 4;
    return FromScreenPixel(*reinterpret_cast<const Uint32*>(p));
  }
  uint8_t p[4] = {0, 0, 0, 0};
  SDL_Rect r{x, row, 1, 1};
  SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, p, 4);
  return Color32(p[0], p[1], p[2], p[3]);
}

}  // namespace eng
