#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// Parents go before children because each child is placed against its parent's fresh rect. A child
// without a RectTransform ends the descent, so elements below it are not laid out here.
void LayOutChildren(RectTransform& parent) {
  Rect pr = parent.lastRect();
  for (Transform* ch : parent.transform().children()) {
    auto* rt = ch->gameObject().GetComponent<RectTransform>();
    if (!rt) continue;
    rt->UpdateLayoutAgainst(pr);
    LayOutChildren(*rt);
  }
}

// No value means "no clip", so rects that miss each other must give a zero-size rect instead. With
// x spans 0..10 and 20..30, lo.x is 20 and hi.x is 10, and the result is an empty rect at 20.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  glm::vec2 lo = glm::max(a->min(), b.min()), hi = glm::min(a->max(), b.max());
  if (hi.x < lo.x || hi.y < lo.y) return Rect(lo.x, lo.y, 0, 0);
  return Rect::MinMax(lo, hi);
}

void DrawTree(Transform& t, RenderContext& ctx) {
  GameObject& go = t.gameObject();
  if (!go.activeSelf()) return;
  // Kept so that a mask narrows the clip for this object and its descendants only; it is put back
  // before the next sibling draws.
  std::optional<Rect> before = ctx.clip();
  if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled())
    if (auto* rt = go.GetComponent<RectTransform>()) ctx.SetClip(Intersect(before, rt->GetScreenRect()));
  for (auto& c : go.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->enabled() && !g->IsDestroying()) {
      g->Draw(ctx);
      ++ctx.stats.graphicsDrawn;
    }
  }
  for (Transform* ch : t.children()) DrawTree(*ch, ctx);
  ctx.SetClip(before);
}

// Everything below t that decides what it draws; false when some element cannot say.
bool AppendTreeState(Transform& t, DrawState& state) {
  GameObject& go = t.gameObject();
  // Ids are hashed in hierarchy order, so adding, removing or reordering objects changes the
  // fingerprint even when their looks are equal.
  state.Add(go.InstanceId());
  state.Add(go.activeSelf());
  // Nothing below an inactive object is drawn, so changes down there need not cause a redraw.
  if (!go.activeSelf()) return true;
  bool known = true;
  glm::mat4 m = t.localToWorldMatrix();
  // Only the x and y parts of the two axes and of the translation count; a move along z alone
  // leaves the fingerprint as it was.
  for (float v : {m[0].x, m[0].y, m[1].x, m[1].y, m[3].x, m[3].y}) state.Add(v);
  if (auto* rt = go.GetComponent<RectTransform>()) {
    Rect r = rt->lastRect();
    for (float v : {r.x, r.y, r.width, r.height}) state.Add(v);
  }
  for (auto& c : go.components()) {
    if (auto* mask = dynamic_cast<RectMask2D*>(c.get())) {
      state.Add(uint64_t(1));
      state.Add(mask->enabled());
      continue;
    }
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g) continue;
    state.Add(g->InstanceId());
    bool drawn = g->enabled() && !g->IsDestroying();
    state.Add(drawn);
    if (drawn && !g->AppendDrawState(state)) known = false;
  }
  // The recursive call stands left of && so that the remaining children are still hashed after one
  // element has answered false.
  for (Transform* ch : t.children()) known = AppendTreeState(*ch, state) && known;
  return known;
}

// Appends hits in drawing order, parents before children, which callers reverse to get the topmost
// first. The clip is passed by value, so a mask affects its own subtree and not its siblings.
void CollectHits(Transform& t, glm::vec2 point, std::optional<Rect> clip, std::vector<GameObject*>& out) {
  GameObject& go = t.gameObject();
  if (!go.activeSelf()) return;
  auto* rt = go.GetComponent<RectTransform>();
  if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled() && rt) {
    clip = Intersect(clip, rt->GetScreenRect());
    if (!clip->Contains(point)) return;  // nothing below can show here
  }
  if (rt && (!clip || clip->Contains(point))) {
    for (Graphic* g : go.GetComponents<Graphic>()) {
      if (g->enabled() && g->raycastTarget && rt->ContainsScreenPoint(point)) {
        out.push_back(&go);
        // One matching graphic is enough; going on would list the object once per graphic.
        break;
      }
    }
  }
  for (Transform* ch : t.children()) CollectHits(*ch, point, clip, out);
}

}  // namespace

void Canvas::OnCreate() { RectTransform::Of(gameObject()); }

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

float Canvas::ScaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
  glm::vec2 screen = Screen::Size(world());
  // At least 1 on each axis, so a zero or negative reference cannot cause a division by zero or
  // the logarithm of a negative number.
  glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.f));
  float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // Blending in log space keeps halfway between "wider" and "taller" symmetric.
  float logW = std::log2(screen.x / ref.x), logH = std::log2(screen.y / ref.y);
  // With a 1920x1080 reference and a 3840x1080 screen, logW is 1 and logH is 0; a match of 0.5
  // gives 2^0.5, about 1.41 pixels per unit.
  return std::exp2(logW + (logH - logW) * m);
}

glm::vec2 Canvas::CanvasSize() const { return Screen::Size(world()) / ScaleFactor(); }

void Canvas::UpdateLayout() {
  // A nested canvas takes its place from its parent rect, which is brought up to date first; the
  // screen-sized placement below is for root canvases.
  if (!isRootCanvas()) {
    if (auto* rt = gameObject().GetComponent<RectTransform>(); rt && rt->parentRect()) {
      RectTransform* p = rt->parentRect();
      p->UpdateLayout();
      rt->UpdateLayoutAgainst(p->rect());
    }
    return;
  }
  RectTransform& rt = RectTransform::Of(gameObject());
  glm::vec2 screen = Screen::Size(world());
  float s = ScaleFactor();
  rt.pivot = {0.5f, 0.5f};
  rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
  // A 2560x1440 screen against a 1920x1080 reference has scale 1.333, which makes the rect
  // 1920x1080 units again.
  rt.size_ = screen / s;
  rt.sizeDelta = rt.size_;
  rt.anchoredPosition = {0, 0};
  Transform& t = transform();
  glm::vec3 pos(screen * 0.5f, 0.f);
  if (t.parent()) {
    // With a parent, the world position has to be compared and set, since the screen centre is not
    // relative to that parent. Equal values are not written again.
    if (t.position() != pos) t.SetPosition(pos);
  } else if (t.localPosition() != pos) {
    t.SetLocalPosition(pos);
  }
  glm::vec3 scale(s, s, 1.f);
  if (t.localScale() != scale) t.SetLocalScale(scale);
  // Read back from the transform because under a parent the local position can differ from the
  // screen centre.
  rt.writtenPosition_ = glm::vec2(t.localPosition());
  rt.written_ = true;
}

void Canvas::UpdateLayoutTree() {
  UpdateLayout();
  LayOutChildren(RectTransform::Of(gameObject()));
}

// ---- Drawing through cached pictures ------------------------------------------

namespace {
// Cached pictures are cut into tiles of this many pixels a side: clear tiles are not drawn at all,
// fully opaque ones are copied without blending.
constexpr int kTile = 32;
// A part whose look changed this many frames in a row is drawn directly until it rests.
constexpr int kLiveAfter = 3;
}  // namespace

namespace {
// Where a part is drawn before it is read back, and the pixels read: one pair for every canvas that
// draws through the same renderer (parts are drawn one at a time), not a screen's worth of each per
// canvas. Made again for another renderer; a destroyed renderer already freed its texture.
struct Scratch {
  SDL_Renderer* renderer = nullptr;
  std::weak_ptr<void> life;
  SDL_Texture* target = nullptr;
  glm::ivec2 targetSize{0};
  std::vector<uint32_t> pixels;  // the screen's pixel format
  void Release() {
    if (target && renderer && !life.expired()) SDL_DestroyTexture(target);
    target = nullptr;
    targetSize = glm::ivec2(0);
    pixels = {};
  }
  ~Scratch() { Release(); }
};

Scratch& SharedScratch(SDL_Renderer* renderer, const std::shared_ptr<void>& life) {
  static Scratch scratch;
  if (scratch.renderer != renderer || scratch.life.lock() != life) {
    scratch.Release();
    scratch.renderer = renderer;
    scratch.life = life;
  }
  return scratch;
}
}  // namespace

struct Canvas::Cache {
  SDL_Renderer* renderer = nullptr;
  std::weak_ptr<void> life;

  bool Alive() const { return renderer && !life.expired(); }
  void Free(Part& p) const {
    if (p.picture && Alive()) SDL_DestroyTexture(p.picture);
    p.picture = nullptr;
    p.cached = false;
    p.runs.clear();
  }
};

Canvas::Canvas() = default;

// Parts are freed while cache_ still exists, because it knows whether their renderer is alive; its
// own destructor frees only the shared target.
Canvas::~Canvas() {
  if (cache_)
    for (Part& p : parts_) cache_->Free(p);
}

void Canvas::Draw(RenderContext& ctx) {
  UpdateLayoutTree();
  float scale = ScaleFactor();
  ctx.canvasScale = scale;
  GameObject& go = gameObject();
  // The address alone is not enough: a new renderer may be allocated where the old one was, so the
  // lifetime token is compared too.
  if (cache_ && (cache_->renderer != ctx.sdl() || cache_->life.lock() != ctx.rendererLife())) {
    // Another renderer: the old pictures went with the old one (or are freed on it while it lives).
    for (Part& p : parts_) cache_->Free(p);
    cache_.reset();
  }
  // A mask on the canvas object clips every part: such a canvas is drawn directly whole.
  auto* ownMask = go.GetComponent<RectMask2D>();
  if (!cacheDrawing || (ownMask && ownMask->enabled())) {
    if (cache_)
      for (Part& p : parts_) cache_->Free(p);
    parts_.clear();
    liveParts_ = 0;
    DrawTree(transform(), ctx);
    ctx.canvasScale = 1.f;
    return;
  }
  if (!cache_) {
    cache_ = std::make_unique<Cache>();
    cache_->renderer = ctx.sdl();
    cache_->life = ctx.rendererLife();
  }
  // The canvas object's own elements (rare) are drawn directly, below its parts.
  for (auto& c : go.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->enabled() && !g->IsDestroying()) {
      g->Draw(ctx);
      ++ctx.stats.graphicsDrawn;
    }
  }
  // This frame's children matched to last frame's parts by object; pictures stay with their parts.
  std::vector<Part> next;
  next.reserve(transform().children().size());
  liveParts_ = 0;
  glm::ivec2 out = ctx.outputSize();
  for (Transform* ch : transform().children()) {
    GameObject& child = ch->gameObject();
    next.emplace_back();
    Part& p = next.back();
    bool fresh = true;
    for (Part& old : parts_)
      if (old.id == child.InstanceId()) {
        // The swap leaves an empty Part in parts_, so the clean-up after the loop destroys only
        // pictures of children that found no match.
        std::swap(p, old);
        fresh = false;
        break;
      }
    p.id = child.InstanceId();
    if (!child.activeSelf()) {
      cache_->Free(p);
      p.changedInARow = 0;
      continue;
    }
    DrawState state;
    // Pictures hold screen pixels, so a new output size or scale must make each of them stale.
    state.Add(out.x);
    state.Add(out.y);
    state.Add(scale);
    bool known = AppendTreeState(*ch, state);
    bool changed = state.value() != p.state;
    // A part that starts changing is redrawn at counts 1 and 2 and drawn directly from 3 on. The
    // first unchanged frame resets the count to 0 and, as no picture is left, redraws it once.
    p.changedInARow = changed && !fresh ? p.changedInARow + 1 : 0;  // appearing is not a change
    p.state = state.value();
    if (!known || p.changedInARow >= kLiveAfter) {
      cache_->Free(p);
      ++liveParts_;
      DrawTree(*ch, ctx);
      continue;
    }
    // A failed redraw leaves cached false, so the part is drawn directly now and tried again next
    // frame.
    if ((changed || !p.cached) && !RedrawPart(p, child, ctx)) {
      ++liveParts_;
      DrawTree(*ch, ctx);
      continue;
    }
    CompositePart(p, ctx);
  }
  for (Part& old : parts_) cache_->Free(old);  // children that are gone
  parts_ = std::move(next);
  ctx.canvasScale = 1.f;
}

bool Canvas::RedrawPart(Part& part, GameObject& child, RenderContext& ctx) {
  cache_->Free(part);
  SDL_Renderer* r = ctx.sdl();
  glm::ivec2 out = ctx.outputSize();
  Scratch& scratch = SharedScratch(r, ctx.rendererLife());
  if (!scratch.target || scratch.targetSize != out) {
    if (scratch.target) SDL_DestroyTexture(scratch.target);
    scratch.target = SDL_CreateTexture(r, kScreenPixelFormat, SDL_TEXTUREACCESS_TARGET, out.x, out.y);
    scratch.targetSize = out;
    if (!scratch.target) {
      Debug::LogWarning(LogText("Canvas: no picture to keep the interface in (", SDL_GetError(), "); drawing it directly"));
      return false;
    }
    SDL_SetTextureBlendMode(scratch.target, SDL_BLENDMODE_NONE);
  }
  ctx.Flush();
  if (SDL_SetRenderTarget(r, scratch.target) != 0) return false;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  DrawTree(child.transform(), ctx);
  ctx.Flush();
  scratch.pixels.resize(size_t(out.x) * size_t(out.y));
  bool read = SDL_RenderReadPixels(r, nullptr, kScreenPixelFormat, scratch.pixels.data(), out.x * 4) == 0;
  SDL_SetRenderTarget(r, nullptr);
  if (!read) return false;
  ++cacheRedraws_;

  // Drawn over clear pixels, each pixel now holds its colour times its alpha (blending multiplies
  // as it goes): divided back out, the picture blends over the frame as the elements themselves do.
  std::vector<uint32_t>& px = scratch.pixels;
  for (uint32_t& v : px) {
    uint32_t a = v >> 24;
    if (a == 0 || a == 255) continue;
    auto un = [&](int shift) { return std::min(255u, (((v >> shift) & 255u) * 255u + a / 2) / a) << shift; };
    v = a << 24 | un(16) | un(8) | un(0);
  }
  // Tiles: clear ones are skipped, opaque ones copied, the rest blended; a row's neighbours of one
  // kind go as one copy.
  int tilesX = (out.x + kTile - 1) / kTile, tilesY = (out.y + kTile - 1) / kTile;
  glm::ivec2 lo(out), hi(0);
  for (int ty = 0; ty < tilesY; ++ty) {
    int y0 = ty * kTile, y1 = std::min(out.y, y0 + kTile);
    int runStart = -1;
    bool runOpaque = false;
    auto endRun = [&](int tx) {
      if (runStart < 0) return;
      int x0 = runStart * kTile, x1 = std::min(out.x, tx * kTile);
      part.runs.push_back({x0, y0, x1 - x0, y1 - y0, runOpaque});
      lo = glm::min(lo, glm::ivec2(x0, y0));
      hi = glm::max(hi, glm::ivec2(x1, y1));
      runStart = -1;
    };
    for (int tx = 0; tx < tilesX; ++tx) {
      int x0 = tx * kTile, x1 = std::min(out.x, x0 + kTile);
      bool any = false, all = true;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          uint32_t a = px[size_t(y) * size_t(out.x) + size_t(x)] >> 24;
          any |= a != 0;
          all &= a == 255;
        }
      if (!any) {
        endRun(tx);
        continue;
      }
      if (runStart >= 0 && runOpaque != all) endRun(tx);
      if (runStart < 0) {
        runStart = tx;
        runOpaque = all;
      }
    }
    endRun(tilesX);
  }
  part.cached = true;
  if (part.runs.empty()) return true;  // draws nothing
  glm::ivec2 size = hi - lo;
  part.picture = SDL_CreateTexture(r, kScreenPixelFormat, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
  if (!part.picture) {
    part.runs.clear();
    part.cached = false;
    return false;
  }
  part.origin = lo;
  SDL_UpdateTexture(part.picture, nullptr, &px[size_t(lo.y) * size_t(out.x) + size_t(lo.x)], out.x * 4);
  SDL_SetTextureScaleMode(part.picture, SDL_ScaleModeNearest);
  return true;
}

void Canvas::CompositePart(const Part& part, RenderContext& ctx) {
  if (!part.picture) return;
  // Elements drawn directly before this part may still be queued and have to land beneath it.
  ctx.Flush();
  SDL_Renderer* r = ctx.sdl();
  // Whatever clip the frame had does not apply: the picture was drawn with the part's own clips.
  ctx.SetClip(std::nullopt);
  for (const Run& run : part.runs) {
    SDL_SetTextureBlendMode(part.picture, run.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Runs are in screen pixels, the picture starts at origin: with origin (64, 32), a run at
    // (160, 96) is read from (96, 64).
    SDL_Rect src{run.x - part.origin.x, run.y - part.origin.y, run.w, run.h};
    SDL_Rect dst{run.x, run.y, run.w, run.h};
    SDL_RenderCopy(r, part.picture, &src, &dst);
    ++ctx.stats.drawCalls;
  }
}

std::vector<Canvas*> Canvas::SortedCanvases(World& world) {
  std::vector<Canvas*> out;
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->isRootCanvas()) out.push_back(c);
  // The stable sort leaves canvases of equal order as the world listed them.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

std::vector<GameObject*> Canvas::RaycastAll(World& world, glm::vec2 screenPoint) {
  std::vector<GameObject*> result;
  auto canvases = SortedCanvases(world);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    // Hits are tested against rects, so the layout is refreshed first; no earlier Draw is needed.
    c->UpdateLayoutTree();
    std::vector<GameObject*> hits;
    CollectHits(c->transform(), screenPoint, std::nullopt, hits);
    result.insert(result.end(), hits.rbegin(), hits.rend());  // later in the hierarchy is on top
  }
  return result;
}

}  // namespace eng
