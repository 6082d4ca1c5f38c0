#pragma once
// The physics layer every ragdoll part is on: what a ragdoll touches, and what an item held by the
// finger is kept out of.
namespace game {

constexpr const char* kRagdollLayer = "Ragdoll";

}  // namespace game
