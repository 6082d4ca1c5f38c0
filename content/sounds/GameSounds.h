#pragma once
// The game's six sounds, made by our own code from shaped noise, filters and envelopes: a
// handgun shot, a rifle shot, an explosion, an interface click, a car engine that loops and the
// tick of a burning fuse.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

struct GameSounds {
  eng::AudioClipRef singleShot;
  eng::AudioClipRef rifleShot;
  eng::AudioClipRef explosion;
  eng::AudioClipRef buttonClick;
  /// Loops: its last sample leads into its first without a click.
  eng::AudioClipRef carEngine;
  /// A burning fuse's tick: a short high metal tap, played at every blink of its light.
  eng::AudioClipRef fuseTick;
};

/// The sounds, shared for the rest of the run; each one's samples are made when first asked for.
const GameSounds& Sounds();

/// Each sound on its own (a fresh clip per call; the same samples every time).
eng::AudioClipRef MakeSingleShot();
eng::AudioClipRef MakeRifleShot();
eng::AudioClipRef MakeExplosion();
eng::AudioClipRef MakeButtonClick();
eng::AudioClipRef MakeCarEngine();
eng::AudioClipRef MakeFuseTick();

struct NamedSound {
  std::string file;  // a file name for it, "single_shot.wav"
  eng::AudioClipRef clip;
};
/// Every sound with a file name, in a fixed order (the sound tool writes them out).
std::vector<NamedSound> AllSounds();

}  // namespace content
