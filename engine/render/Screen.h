#pragma once
// The pixel size of the screen a world is shown on; the renderer keeps it current.
#include <glm/glm.hpp>

namespace eng {

class World;

class Screen {
 public:
  /// Size of the output in pixels; 1280 x 720 until a renderer or a test sets it.
  static glm::vec2 Size(const World& world);
  /// Sets the output size (the renderer does this every frame; tests may call it directly).
  static void SetSize(World& world, glm::vec2 pixels);
  /// Shorthands for the width and height in whole pixels.
  static int Width(const World& world) { return int(Size(world).x); }
  static int Height(const World& world) { return int(Size(world).y); }
};

}  // namespace eng
