#include "content/effects/EffectArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "content/art/Raster.h"

namespace content {

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.f;

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

Rgba Lerp(const Rgba& x, const Rgba& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Straight-alpha "over": top laid on bottom.
Rgba Over(const Rgba& top, const Rgba& bottom) {
  float a = top.a + bottom.a * (1 - top.a);
  if (a <= 1e-6f) return {};
  auto ch = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
  return {ch(top.r, bottom.r), ch(top.g, bottom.g), ch(top.b, bottom.b), a};
}

float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

struct Stop {
  float at;
  Rgba c;
};

Rgba Gradient(std::initializer_list<Stop> stops, float h) {
  const Stop* prev = stops.begin();
  if (h <= prev->at) return prev->c;
  for (const Stop* s = stops.begin() + 1; s != stops.end(); ++s) {
    if (h <= s->at) return Lerp(prev->c, s->c, (h - prev->at) / (s->at - prev->at));
    prev = s;
  }
  return prev->c;
}

Rgba C(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }

// The colour of a point of heat h (0 cold .. 1 hottest) at density d (0 edge .. 1 thick).
Rgba PaletteColour(EffectPalette p, float h, float d, float up) {
  switch (p) {
    case EffectPalette::Fire:
      return Gradient({{0.f, C(48, 44, 42)},
                       {0.14f, C(78, 62, 55)},
                       {0.26f, C(150, 42, 18)},
                       {0.42f, C(228, 88, 22)},
                       {0.6f, C(255, 160, 40)},
                       {0.8f, C(255, 226, 118)},
                       {1.f, C(255, 252, 232)}},
                      h);
    case EffectPalette::Flash: {
      Rgba c = Gradient({{0.f, C(235, 100, 25)}, {0.3f, C(255, 168, 48)}, {0.65f, C(255, 236, 140)}, {1.f, C(255, 255, 245)}}, h);
      c.a = std::min(1.f, h * 2.5f);  // the cool fringe fades into the air
      return c;
    }
    case EffectPalette::Blood: {
      Rgba c = Gradient({{0.f, C(84, 4, 10)}, {0.5f, C(148, 10, 20)}, {0.85f, C(196, 26, 32)}, {1.f, C(232, 92, 92)}}, h * d);
      return c;
    }
    case EffectPalette::Smoke: {
      float shade = std::clamp(0.25f + 0.55f * h + 0.2f * up, 0.f, 1.f);  // lit from above
      Rgba c = Gradient({{0.f, C(92, 94, 98)}, {0.6f, C(166, 168, 172)}, {1.f, C(228, 228, 230)}}, shade);
      c.a = 0.88f;
      return c;
    }
  }
  return {};
}

// Value noise on a grid, two octaves, in [-1, 1]; the same everywhere for the same seed.
float Hash(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float(h ^ (h >> 16)) / float(0xffffffffu) * 2.f - 1.f;
}
float ValueNoise(glm::vec2 p, uint32_t seed) {
  glm::vec2 i = glm::floor(p), f = p - i;
  glm::vec2 u = f * f * (3.f - 2.f * f);
  int x = int(i.x), y = int(i.y);
  float a = Hash(x, y, seed), b = Hash(x + 1, y, seed), c = Hash(x, y + 1, seed), d = Hash(x + 1, y + 1, seed);
  return glm::mix(glm::mix(a, b, u.x), glm::mix(c, d, u.x), u.y);
}
float Turbulence(glm::vec2 p, uint32_t seed) { return 0.65f * ValueNoise(p, seed) + 0.35f * ValueNoise(p * 2.3f, seed + 7); }

struct Blob {
  glm::vec2 centre;
  float radius;
  float heat;
  glm::vec2 axis{1, 0};  // the way it was thrown
  float stretch = 0;
  float alongRadius = 0;  // stretched blobs: the radius along the axis
};

struct Spark {
  glm::vec2 a, b;
  float alpha;
};

struct Chip {
  glm::vec2 centre;
  float half;
  float angle;
  float alpha;
  Rgba colour;
};

glm::vec2 Dir(float deg) { return {std::cos(deg * kDeg), std::sin(deg * kDeg)}; }

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  glm::vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + ab * t));
}

Picture ToPicture(int w, int h, const std::vector<Rgba>& px) {
  Picture pic;
  pic.width = w;
  pic.height = h;
  pic.pixels.resize(px.size());
  for (size_t i = 0; i < px.size(); ++i) {
    const Rgba& c = px[i];
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    pic.pixels[i] = c.a <= 0.002f ? eng::Color32(0, 0, 0, 0) : eng::Color32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  }
  return pic;
}

}  // namespace

Picture PaintEffectFrame(const EffectLook& look, int index) {
  const int w = std::max(1, look.width), h = std::max(1, look.height);
  const int frames = std::max(1, look.frames);
  const float t = (float(std::clamp(index, 0, frames - 1)) + 0.35f) / float(frames);
  const float e = 1 - (1 - t) * (1 - t);  // fast start, slow finish
  const float R = 0.5f * float(w);
  const glm::vec2 O = look.origin * glm::vec2(float(w), float(h));
  const glm::vec2 dir = Dir(look.dirDeg), perp(-dir.y, dir.x);
  const float heatNow = look.heat * (1 - look.cooling * t);

  // The same throw of blobs in every frame, so the frames read as one movement.
  std::minstd_rand gen(look.seed ? look.seed : 1);
  std::uniform_real_distribution<float> u(0.f, 1.f);
  std::vector<Blob> blobs;
  for (int i = 0; i < look.blobs; ++i) {
    float angle = look.dirDeg + (u(gen) - 0.5f) * look.coneDeg;
    float dist = 0.2f + 0.8f * std::pow(u(gen), 0.7f);
    float size = 0.6f + 0.6f * u(gen);
    float riseMul = 0.6f + 0.8f * u(gen);
    float heatMul = 0.75f + 0.25f * u(gen);
    const float thrown = look.instant + (1 - look.instant) * e;
    glm::vec2 c = O + Dir(angle) * (look.spread * R * dist * thrown) + glm::vec2(0, look.rise * R * t * riseMul);
    float r = look.blobRadius * R * size * (1 - look.growth * 0.6f * (1 - e)) * (1 - 0.45f * dist) * (1 - look.shrink * t);
    Blob b{c, std::max(0.5f, r), heatNow * heatMul * (1 - 0.35f * dist), Dir(angle), look.stretch};
    // A stretched blob reaches back to the origin: petals and streaks grow out of the centre.
    b.alongRadius = std::max(b.radius * (1 + b.stretch), 1.05f * glm::length(c - O));
    blobs.push_back(b);
  }
  if (look.core > 0) blobs.push_back({O, std::max(0.5f, look.core * R * (1 - look.shrink * t)), heatNow * 1.1f});
  for (int k = 0; k < look.column; ++k) {
    float f = (float(k) + 0.5f) / float(look.column);
    float height = look.rise * R * t + look.spread * R * 0.3f * e;
    glm::vec2 c = O + glm::vec2(0, f * height);
    // Neighbours overlap, so the column reads as one stem and not a string of beads.
    float r = std::max(look.blobRadius * R * 0.45f * (1 - 0.3f * f) * (0.6f + 0.4f * e), 0.8f * height / float(look.column));
    blobs.push_back({c, std::max(0.5f, r), heatNow * (0.7f + 0.3f * (1 - f))});
  }
  for (int k = 0; k < look.sideJets; ++k) {
    float side = k % 2 ? -1.f : 1.f;
    const float thrown = look.instant + (1 - look.instant) * e;
    // Short petals out to the sides, a little ahead of the muzzle each further pair.
    glm::vec2 c = O + perp * (side * R * 0.14f * thrown * (0.8f + 0.4f * u(gen))) + dir * (R * 0.08f * float(k / 2));
    Blob b{c, std::max(0.5f, look.blobRadius * R * 0.7f * (1 - look.shrink * t)), heatNow * 0.95f, perp * side, 1.5f};
    b.alongRadius = std::max(b.radius * 2.5f, 1.05f * glm::length(c - O));
    blobs.push_back(b);
  }
  std::vector<Spark> sparks;
  for (int j = 0; j < look.sparks; ++j) {
    glm::vec2 d = Dir(look.dirDeg + (u(gen) - 0.5f) * look.coneDeg);
    float reach = R * (0.15f + 0.85f * e * (0.55f + 0.45f * u(gen)));
    float len = look.sparkLength * R * (1 - 0.5f * t);
    sparks.push_back({O + d * std::max(0.f, reach - len), O + d * reach, std::pow(1 - t, 1.5f)});
  }
  std::vector<Chip> chips;
  for (int j = 0; j < look.debris; ++j) {
    // Debris flies mostly upward and falls back under its own weight.
    float angle = 90.f + (u(gen) - 0.5f) * 200.f;
    float speed = 0.5f + 0.5f * u(gen);
    glm::vec2 c = O + Dir(angle) * (R * 0.9f * speed * e) - glm::vec2(0, R * 0.45f * t * t);
    float half = 1.f + 2.5f * u(gen) * (float(w) / 128.f);
    float shade = 0.6f + 0.4f * u(gen);
    chips.push_back({c, half, u(gen) * 6.28f + t * 9.f * (u(gen) - 0.5f), 1 - Smooth(0.75f, 1.f, t),
                     Rgba{0.24f * shade, 0.22f * shade, 0.2f * shade, 1.f}});
  }

  const float noiseScale = 1.f / std::max(2.f, R * 0.16f);
  const float extent = std::max(1.f, look.spread * R * e + look.blobRadius * R + look.rise * R * t);
  // What each pixel needs from a chip and a spark, worked out once: a chip's turn, and how far
  // each reaches (a pixel farther off gets nothing from it, so it is not worked out there).
  std::vector<glm::vec2> chipTurn;
  std::vector<float> chipReach2;
  for (const Chip& k : chips) {
    chipTurn.emplace_back(std::cos(k.angle), std::sin(k.angle));
    // Covered only where both |q.x| and 1.6 |q.y| are below half + 0.5.
    float r = k.half + 0.5f;
    chipReach2.push_back(r * r * (1.f + 1.f / (1.6f * 1.6f)) * 1.01f + 1e-3f);
  }
  std::vector<glm::vec2> sparkLo, sparkHi;
  for (const Spark& s : sparks) {
    sparkLo.push_back(glm::min(s.a, s.b) - 1.7f);
    sparkHi.push_back(glm::max(s.a, s.b) + 1.7f);
  }
  std::vector<Rgba> px(size_t(w) * size_t(h));
  // Each row looks only at the blobs whose reach crosses it, in their order.
  std::vector<float> blobReach2;
  for (const Blob& b : blobs) {
    float reach = b.stretch > 0 ? b.alongRadius : b.radius;
    blobReach2.push_back(reach * reach * 1.7f);
  }
  std::vector<const Blob*> rowBlobs;
  for (int y = 0; y < h; ++y) {
    rowBlobs.clear();
    for (size_t i = 0; i < blobs.size(); ++i) {
      float dy = float(y) + 0.5f - blobs[i].centre.y;
      if (dy * dy <= blobReach2[i]) rowBlobs.push_back(&blobs[i]);
    }
    for (int x = 0; x < w; ++x) {
      glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
      // The noise only matters where a blob reaches; it is worked out at the first one that does.
      float n = 0.f;
      bool noiseDone = look.turbulence <= 0;
      float density = 0, heat = 0;
      for (const Blob* blob : rowBlobs) {
        const Blob& b = *blob;
        glm::vec2 d = p - b.centre;
        float reach = b.stretch > 0 ? b.alongRadius : b.radius;
        float r2 = reach * reach * 1.7f;
        if (d.x * d.x + d.y * d.y > r2) continue;
        if (!noiseDone) {
          n = Turbulence(p * noiseScale + glm::vec2(0, -t * 3.f), look.seed);
          noiseDone = true;
        }
        float len = glm::length(d);
        if (b.stretch > 0) {
          float along = glm::dot(d, b.axis), across = d.x * -b.axis.y + d.y * b.axis.x;
          float k = b.radius / b.alongRadius;
          len = std::sqrt(along * along * k * k + across * across);
        }
        float f = std::clamp(1 - (len / b.radius + look.turbulence * 0.4f * n), 0.f, 1.f);
        f = f * f * (3 - 2 * f);
        density = 1 - (1 - density) * (1 - f);
        // pow(0, 0.6) is 0, which never raises the heat.
        if (f > 0) heat = std::max(heat, std::pow(f, 0.6f) * b.heat);
      }
      Rgba c;
      if (density > 0) {
        // Hottest in the thick of it and near where it started; the per-blob heat only varies it.
        float fromOrigin = glm::length(p - O) / extent;
        float core = heatNow * std::pow(density, 0.7f) * std::clamp(1.15f - 0.7f * fromOrigin, 0.35f, 1.f);
        // Smoke keeps each puff's own shading: a cloud reads as many round puffs.
        float own = look.palette == EffectPalette::Smoke ? 0.75f : 0.3f;
        heat = (1 - own) * core + own * heat;
        c = PaletteColour(look.palette, std::clamp(heat + 0.08f * n, 0.f, 1.f), density, p.y / float(h));
        c.a *= Smooth(0.04f, 0.3f, density);
      }
      if (look.ring > 0) {
        float ringR = R * (0.15f + 0.85f * e);
        float th = look.ring * R * (0.4f + 0.6f * (1 - t));
        float a = std::pow(std::clamp(1 - std::abs(glm::length(p - O) - ringR) / th, 0.f, 1.f), 1.5f) * (1 - t);
        if (a > 0) c = Over({1.f, 0.95f, 0.8f, a * 0.8f}, c);
      }
      for (size_t j = 0; j < sparks.size(); ++j) {
        const Spark& s = sparks[j];
        if (p.x < sparkLo[j].x || p.y < sparkLo[j].y || p.x > sparkHi[j].x || p.y > sparkHi[j].y) continue;
        float a = std::clamp(1.6f - SegmentDistance(p, s.a, s.b), 0.f, 1.f) * s.alpha;
        if (a > 0) c = Over({1.f, 0.9f, 0.45f, a}, c);
      }
      for (size_t j = 0; j < chips.size(); ++j) {
        const Chip& k = chips[j];
        glm::vec2 d = p - k.centre;
        if (d.x * d.x + d.y * d.y > chipReach2[j]) continue;
        float cs = chipTurn[j].x, sn = chipTurn[j].y;
        glm::vec2 q(std::abs(cs * d.x + sn * d.y), std::abs(-sn * d.x + cs * d.y));
        float a = std::clamp(k.half + 0.5f - std::max(q.x, q.y * 1.6f), 0.f, 1.f) * k.alpha;
        if (a > 0) c = Over({k.colour.r, k.colour.g, k.colour.b, a}, c);
      }
      px[size_t(y) * size_t(w) + size_t(x)] = c;
    }
  }
  Picture pic = ToPicture(w, h, px);
  if (look.outline) {
    art::Canvas canvas(w, h);
    canvas.Draw(pic, 0, 0);
    canvas.Outline(1.2f, 0.55f);
    pic = canvas.ToPicture();
  }
  return pic;
}

std::vector<Picture> PaintEffectFrames(const EffectLook& look) {
  std::vector<Picture> out;
  for (int i = 0; i < std::max(1, look.frames); ++i) out.push_back(PaintEffectFrame(look, i));
  return out;
}

Picture PaintBloodDrop(int width, int height, float stretch) {
  using namespace art;
  Canvas c(width, height);
  float w = float(width), h = float(height);
  float r = w * 0.36f;
  glm::vec2 bulb(w * 0.5f, r + 1.f);
  float tip = std::min(h - 0.8f, bulb.y + r * 1.2f * stretch + 1.f);
  Shape drop = Union(Circle(bulb, r), Polygon({{bulb.x - r * 0.92f, bulb.y + r * 0.35f}, {bulb.x, tip}, {bulb.x + r * 0.92f, bulb.y + r * 0.35f}}));
  c.Fill(drop, Rgb(150, 10, 20));
  c.FillInside(Circle(bulb + glm::vec2(r * 0.25f, -r * 0.25f), r * 0.75f), Rgb(112, 6, 14));
  c.FillInside(Circle(bulb + glm::vec2(-r * 0.35f, r * 0.3f), r * 0.28f), Rgb(236, 110, 110));
  c.Outline(1.f, 0.6f);
  return c.ToPicture();
}

}  // namespace content
