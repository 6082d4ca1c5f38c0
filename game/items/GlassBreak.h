#pragma once
// A glass block that breaks: a hard hit (something meeting it at kHitSpeed or more, a bullet
// among them) or a hard blast (a wave that would give it kBlastSpeed or more) replaces it with
// pieces, two triangles per cell of a cols x rows grid over the block, that fly apart, fade and
// are gone after a few seconds. However much glass breaks, no more than kMostPieces lie about at
// once: the oldest go first.
#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {
class Sprite;
}

namespace game {

class GlassBreak : public eng::Component {
 public:
  /// The meeting speed of a hard hit, world units a second: a bullet, a throw, a fall of more
  /// than about seven units. A block set down, a ragdoll dropped on it from a few units or a car
  /// rolling into it leave it whole.
  static constexpr float kHitSpeed = 12.f;
  /// The speed change of a hard blast.
  static constexpr float kBlastSpeed = 9.f;
  /// The most glass pieces in the world at once.
  static constexpr int kMostPieces = 48;
  /// How long a piece lies about, and the last part of it over which it fades.
  static constexpr float kPieceSeconds = 3.f;
  static constexpr float kPieceFadeSeconds = 0.8f;
  /// Speed at which the pieces fly apart from the block's middle.
  static constexpr float kScatterSpeed = 2.5f;

  /// The block's size (world units) and its grid of cells; the template sets them.
  glm::vec2 size{1.f, 1.f};
  int cols = 2, rows = 2;
  /// The two halves of a cell: the triangle below its falling diagonal (corners bottom left, bottom
  /// right, top left) and the one above it, each with its pivot on its centroid.
  std::array<std::shared_ptr<eng::Sprite>, 2> pieceSprites;

  /// A blast would change the block's speed by `push`: hard enough, it breaks, and its pieces
  /// take the push (up to the most a wave gives).
  void TakeBlast(glm::vec2 push);
  /// Breaks the block now (once): pieces in its place, the block removed at the end of the frame.
  void Break(glm::vec2 push = {0.f, 0.f});
  bool IsBroken() const { return broken_; }

  void OnCollisionBegin(const eng::Collision2D& c) override;

 private:
  bool broken_ = false;
};

}  // namespace game
