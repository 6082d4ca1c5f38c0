#pragma once
// The burning fuse of an explosive, shown on the item from the moment it is set off until its
// blast: a red light that blinks faster as the end nears, a ring about the item that closes in
// on it until the blast, and a tick at every blink. The light, the ring and the tick are the
// template's; a blast that comes later than planned leaves the light blinking at its fastest.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class FuseLight : public eng::Component {
 public:
  /// Blinks a second: the slowest (far from the end) and the fastest (at the end).
  static constexpr float kSlowestBlinks = 2.f;
  static constexpr float kFastestBlinks = 8.f;

  /// The light and the ring, children of the item drawn over it; hidden while the fuse is out.
  eng::Ref<eng::SpriteRenderer> light;
  eng::Ref<eng::SpriteRenderer> ring;
  /// Played at every blink.
  eng::AudioClipRef tick;
  /// The ring's size at the blast, times its picture (it starts at its picture's size).
  float ringEndScale = 0.3f;

  /// Lights the fuse to burn down in `seconds`. A fuse already burning keeps the sooner end.
  void Light(float seconds);
  /// Puts the fuse out: light and ring hide (a blast that no longer comes).
  void PutOut();
  bool IsLit() const { return lit_; }
  /// Seconds until the planned end (0 past it; 0 while out).
  float SecondsLeft() const;
  /// Blinks (and ticks) so far since the fuse was lit.
  int Ticks() const { return ticks_; }
  /// True while the light is in the bright half of its blink.
  bool LightOn() const { return on_; }

  void OnCreate() override { Show(false); }
  void OnUpdate() override;

 private:
  void Show(bool shown);
  bool lit_ = false;
  bool on_ = false;
  double end_ = 0;
  float total_ = 0;
  float phase_ = 0;  // blinks burnt, as a count with a fraction
  int ticks_ = 0;
};

}  // namespace game
