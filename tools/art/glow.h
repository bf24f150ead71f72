// Soft glows: a copy of a shape, blurred, laid under or over the crisp shape.
#pragma once

#include <functional>

#include "canvas.h"

namespace art {

// Paints what `draw` puts on a fresh layer, blurred by sigma, onto the canvas
// at the given strength (above 1 it is laid more than once, for hot cores).
void Glow(Canvas& canvas, double sigma, double strength, const std::function<void(cairo_t*)>& draw);

}  // namespace art
