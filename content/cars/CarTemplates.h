#pragma once
// The cars' templates: a body and two wheels on hinges, one row per car, painted by one painter.
namespace eng {
class World;
}

namespace content {

/// Registers every car's template at its catalogue path.
void RegisterCarTemplates(eng::World& world);

}  // namespace content
