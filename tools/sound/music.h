// The menu music: a composed stereo loop of 32 bars in A minor (pads, bass,
// arpeggio, lead and drums), whose last bar runs into its first.
#pragma once

#include "synth.h"

namespace sfx {

Audio RenderMusic();

}  // namespace sfx
