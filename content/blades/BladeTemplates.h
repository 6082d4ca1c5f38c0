#pragma once
// The edged weapons' templates, one row per blade, every one painted by the same painter.
namespace eng {
class World;
}

namespace content {

/// Registers every blade's template at its catalogue path.
void RegisterBladeTemplates(eng::World& world);

}  // namespace content
