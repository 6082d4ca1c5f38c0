#pragma once
// Sound: clips, the synth helpers, the AudioSource component and the AudioSystem service.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
