// Paths and fills shared by the recipes.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "canvas.h"

namespace art {

using Path = std::function<void(cairo_t*)>;
using Points = std::vector<std::pair<double, double>>;

constexpr double kPi = 3.14159265358979323846;
double Rad(double degrees);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
void Polygon(cairo_t* cr, const Points& points);
// A star of n points, the first one at `angle` degrees.
void Star(cairo_t* cr, double cx, double cy, int n, double outer, double inner, double angle = -90);
// Mirrors a list of points given for the upper half (y <= cy) into a closed
// outline symmetric about the horizontal line y = cy: hulls point along +x.
Points MirrorY(const Points& upper, double cy);

// Sets a radial gradient from `inner` at the centre to `outer` at radius r.
void RadialSource(cairo_t* cr, double cx, double cy, double r, const Rgba& inner, const Rgba& outer,
                  double inner_stop = 0.0);
// Sets a linear gradient along (x0,y0)-(x1,y1) through the colour stops.
void LinearSource(cairo_t* cr, double x0, double y0, double x1, double y1,
                  const std::vector<std::pair<double, Rgba>>& stops);

// A glowing line: the path stroked wide and blurred in `glow`, then crisp in `core`.
void NeonStroke(Canvas& canvas, const Path& path, const Rgba& core, const Rgba& glow, double width,
                double sigma, double strength = 1.0);
// A filled shape with a blurred halo of the given colour around it.
void GlowFill(Canvas& canvas, const Path& path, const Rgba& glow, double sigma, double strength);

}  // namespace art
