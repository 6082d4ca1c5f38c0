#pragma once
// The building blocks' templates: glass panels and blocks, stone slabs and blocks, wooden stairs.
#include <string_view>

namespace eng {
class World;
}

namespace content {

/// Registers every block's template at its catalogue path.
void RegisterBlockTemplates(eng::World& world);

}  // namespace content
