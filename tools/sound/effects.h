// The game's sound effects: one recipe per file, all of one family (bright
// square and saw tones, resonant sweeps, crushed noise, short echoes).
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace sfx {

struct EffectRecipe {
  std::string name;      // file name under fx/
  Audio (*render)();     // mono or stereo at 44.1 kHz
  double level_db;       // loudness the effect is set to (loudness.h): the mix
  bool loop;             // plays until stopped: the end must run into the start
  double max_seconds;    // longest it may last (0: no limit)
};

// Every effect the game embeds, in the order of its resource list.
const std::vector<EffectRecipe>& Effects();

}  // namespace sfx
