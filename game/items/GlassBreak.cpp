/*
 * Swaps a pane for loose triangular pieces when a collision or a blast is strong enough. Both
 * triggers only test a threshold and then end in Break, which runs once per pane. Break first
 * clears old pieces through MakeRoom, then builds two triangles per grid cell, each with its own
 * body, collider and fade. The pane itself is destroyed last, since its name, layer, transform and
 * velocity feed the pieces.
 */
#include "game/items/GlassBreak.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/items/FadeAway.h"
#include "game/items/GrenedeConnection.h"
#include "game/panels/ItemPanel.h"

namespace game {

namespace {

// Makes room for `coming` pieces: the oldest go at once when the world would hold too many.
void MakeRoom(eng::World& world, int coming) {
  std::vector<GlassPiece*> live;
  // Pieces already being destroyed are still listed, so counting them would remove too many when
  // two panes break in one frame.
  for (eng::Component* c : world.Listed<GlassPiece>())
    if (!c->gameObject().IsDestroying()) live.push_back(static_cast<GlassPiece*>(c));
  // With 44 live pieces and 8 coming, over is 44 + 8 - 48 = 4.
  const int over = int(live.size()) + coming - GlassBreak::kMostPieces;
  if (over <= 0) return;
  std::stable_sort(live.begin(), live.end(), [](GlassPiece* a, GlassPiece* b) { return a->Age() > b->Age(); });
  // The second bound matters when one pane alone exceeds the cap: a 5 x 5 grid makes 50 pieces, so
  // over is larger than the live count.
  for (int i = 0; i < over && i < int(live.size()); ++i) live[size_t(i)]->gameObject().Destroy();
}

}  // namespace

void GlassBreak::OnCollisionBegin(const eng::Collision2D& c) {
  if (broken_) return;
  // Its own pieces and the pieces of other panes do not break it: a pile would shatter itself.
  if (eng::GameObject* other = c.gameObject.Get(); other && other->GetComponent<GlassPiece>()) return;
  // The speed is relative, so a moving pane that hits something at rest breaks too.
  if (glm::length(c.relativeVelocity) < kHitSpeed) return;
  Break();
}

void GlassBreak::TakeBlast(glm::vec2 push) {
  if (broken_ || glm::length(push) < kBlastSpeed) return;
  const float most = GrenedeConnection::kMaxPushSpeed;
  // Shortens the push but keeps its direction: a push of 30 is scaled by 12 / 30 = 0.4.
  if (glm::length(push) > most) push *= most / glm::length(push);
  Break(push);
}

void GlassBreak::Break(glm::vec2 push) {
  if (broken_ || !IsAlive(this)) return;
  // Set before anything else because the object outlives this call; the explosion wave also reads
  // it through IsBroken to skip pushing the old body.
  broken_ = true;
  eng::World& w = world();
  const int n = 2 * std::max(cols, 1) * std::max(rows, 1);
  eng::Debug::Log(eng::LogText("\"", gameObject().name, "\" breaks into ", n, " pieces"));
  MakeRoom(w, n);
  const eng::Rigidbody2D* own = gameObject().GetComponent<eng::Rigidbody2D>();
  const glm::vec2 carried = own ? own->velocity() : glm::vec2(0.f);
  const float pieceMass = own ? std::max(own->mass() / float(n), 0.05f) : 0.5f;
  const glm::vec2 cell(size.x / float(cols), size.y / float(rows));
  const glm::vec2 h = cell * 0.5f;
  const glm::quat turn = transform().rotation();
  const eng::SpriteRenderer* look = gameObject().GetComponent<eng::SpriteRenderer>();
  const int order = look ? look->sortingOrder : 0;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      const glm::vec2 middle(-size.x * 0.5f + cell.x * (float(col) + 0.5f), -size.y * 0.5f + cell.y * (float(row) + 0.5f));
      for (int half = 0; half < 2; ++half) {
        // The lower triangle's corners and the upper one's, about the cell's middle.
        std::vector<glm::vec2> corners = half == 0 ? std::vector<glm::vec2>{{-h.x, -h.y}, {h.x, -h.y}, {-h.x, h.y}}
                                                   : std::vector<glm::vec2>{{h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        // Corners are made relative to the centroid so that the collider lines up with the sprite,
        // whose pivot is there.
        const glm::vec2 centroid = (corners[0] + corners[1] + corners[2]) / 3.f;
        for (glm::vec2& p : corners) p -= centroid;
        const glm::vec2 local = middle + centroid;
        eng::GameObject* piece = w.CreateObject(gameObject().name + " piece");
        piece->layer = gameObject().layer;
        piece->transform().SetPositionAndRotation(transform().TransformPoint(glm::vec3(local, 0.f)), turn);
        auto* sr = piece->AddComponent<eng::SpriteRenderer>();
        sr->sprite = pieceSprites[size_t(half)];
        sr->sortingOrder = order;
        auto* rb = piece->AddComponent<eng::Rigidbody2D>();
        piece->AddComponent<eng::PolygonCollider2D>()->SetPoints(corners);
        rb->SetUseAutoMass(false);
        rb->SetMass(pieceMass);
        rb->SetAngularDrag(0.3f);
        const glm::vec2 out = glm::vec2(turn * glm::vec3(local, 0.f));
        const float len = glm::length(out);
        // Every piece gets the same outward speed whatever its distance; the fallback avoids
        // dividing by a length near zero.
        const glm::vec2 scatter = len > 1e-4f ? out / len * kScatterSpeed : glm::vec2(0.f, kScatterSpeed);
        rb->SetVelocity(carried + push + scatter);
        // A repeatable spread without random numbers, from -300 to 300: row 1, col 0, half 1 gives
        // 12 % 11 - 5 = -4, so -240.
        rb->SetAngularVelocity(float((row * 7 + col * 13 + half * 5) % 11 - 5) * 60.f);
        auto* fade = piece->AddComponent<GlassPiece>();
        fade->seconds = kPieceSeconds;
        fade->fadeSeconds = kPieceFadeSeconds;
      }
    }
  }
  gameObject().Destroy();
}

}  // namespace game
