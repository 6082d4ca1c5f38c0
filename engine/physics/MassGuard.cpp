#include "engine/physics/MassGuard.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool SetMassFromFixtures(b2Body* body, float explicitMass) {
  double m = 0, cx = 0, cy = 0, inertia = 0;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->GetDensity() <= 0.f) continue;
    b2MassData d;
    f->GetMassData(&d);
    m += d.mass;
    cx += double(d.mass) * d.center.x;
    cy += double(d.mass) * d.center.y;
    inertia += d.I;
  }
  b2MassData md;
  if (m <= 0 || !std::isfinite(m) || !std::isfinite(inertia)) {
    // No solid shape: Box2D's own rule (a unit mass), or the explicit one.
    md.mass = explicitMass > 0 ? explicitMass : 1.f;
    md.center.SetZero();
    md.I = explicitMass > 0 ? explicitMass * 0.01f : 0.f;
    body->SetMassData(&md);
    return true;
  }
  cx /= m;
  cy /= m;
  double central = inertia - m * (cx * cx + cy * cy);
  double target = explicitMass > 0 ? explicitMass : m;
  // Float keeps about seven digits: below this share of the total the subtraction Box2D makes
  // itself could reach zero.
  bool usable = central > 1e-5 * inertia && std::isfinite(central);
  if (usable) {
    central *= target / m;
    md.mass = float(target);
    md.center.Set(float(cx), float(cy));
    md.I = float(central + target * (cx * cx + cy * cy));
  } else {
    md.mass = float(target);
    md.center.SetZero();
    md.I = float(std::max(std::fabs(central) * target / m, target * 1e-4));
  }
  body->SetMassData(&md);
  return usable;
}

}  // namespace eng
