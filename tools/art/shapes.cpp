/*
 * Adds outlines to a cairo context's current path and sets gradient sources. RoundedRect, Circle,
 * Polygon and Star only append a closed sub-path, so the caller picks the source and fills or
 * strokes afterwards. RadialSource and LinearSource build a pattern, install it as the source and
 * release their own handle. NeonStroke and GlowFill take a Path callback and replay it: first
 * inside Glow with the glow colour, then, for NeonStroke only, once more on the canvas context as
 * a narrower core stroke.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

#include "glow.h"

namespace art {

double Rad(double degrees) { return degrees * kPi / 180.0; }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side so opposite corner arcs cannot overlap; w=40, h=20,
  // r=15 gives r=10.
  r = std::min(r, std::min(w, h) / 2);
  // Starts a fresh sub-path so the first arc is not joined by a line from any earlier current
  // point.
  cairo_new_sub_path(cr);
  // Corners run top-right, bottom-right, bottom-left, top-left in cairo's y-down space; each arc
  // is joined to the previous one by a straight line, which forms the straight edges.
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void Polygon(cairo_t* cr, const Points& points) {
  // An empty list adds nothing to the path.
  if (points.empty()) return;
  cairo_move_to(cr, points[0].first, points[0].second);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].first, points[i].second);
  cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, int n, double outer, double inner, double angle) {
  // Builds 2n vertices that alternate between outer and inner radius, 180/n degrees apart; with
  // n=5 the step is 36 degrees, and the default angle of -90 puts the first point straight up.
  for (int i = 0; i < 2 * n; ++i) {
    const double r = (i % 2 == 0) ? outer : inner;
    const double a = Rad(angle + 180.0 * i / n);
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

Points MirrorY(const Points& upper, double cy) {
  Points all = upper;
  // Walks the upper half in reverse so the mirrored points continue the outline back toward the
  // start instead of crossing it.
  for (auto it = upper.rbegin(); it != upper.rend(); ++it) {
    if (std::abs(it->second - cy) < 1e-9) continue;  // points on the axis appear once
    all.emplace_back(it->first, 2 * cy - it->second);
  }
  return all;
}

void RadialSource(cairo_t* cr, double cx, double cy, double r, const Rgba& inner, const Rgba& outer,
                  double inner_stop) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, inner_stop, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, p);
  // cairo_set_source keeps its own reference, so this drops only the local one.
  cairo_pattern_destroy(p);
}

void LinearSource(cairo_t* cr, double x0, double y0, double x1, double y1,
                  const std::vector<std::pair<double, Rgba>>& stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (const auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, c.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void NeonStroke(Canvas& canvas, const Path& path, const Rgba& core, const Rgba& glow, double width,
                double sigma, double strength) {
  Glow(canvas, sigma, strength, [&](cairo_t* g) {
    path(g);
    SetSource(g, glow);
    // The glow pass strokes 2.2 times wider than the core; width 4 gives 8.8.
    cairo_set_line_width(g, width * 2.2);
    cairo_set_line_join(g, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(g, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(g);
  });
  cairo_t* cr = canvas.cr();
  // Save and restore keep the core's source, width, join and cap from leaking into later drawing.
  cairo_save(cr);
  path(cr);
  SetSource(cr, core);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void GlowFill(Canvas& canvas, const Path& path, const Rgba& glow, double sigma, double strength) {
  Glow(canvas, sigma, strength, [&](cairo_t* g) {
    path(g);
    SetSource(g, glow);
    cairo_fill(g);
  });
}

}  // namespace art
