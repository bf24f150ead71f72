// The twelve hulls (nose along +x, about twice the collision radius across)
// and the ship-chooser pictures that show each hull with its name and figures.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "glow.h"
#include "recipes.h"
#include "shapes.h"
#include "style.h"

namespace art {

namespace {

struct HullColours {
  Rgba light, dark, trim, glow;
};

// Fills an outline with a top-lit metal gradient and a crisp rim.
void Plate(cairo_t* cr, const Points& outline, const HullColours& k, double halfHeight) {
  Polygon(cr, outline);
  LinearSource(cr, 0, -halfHeight, 0, halfHeight,
               {{0, Mix(k.light, Hex(0xffffff), 0.35)}, {0.45, k.light}, {1, k.dark}});
  cairo_fill_preserve(cr);
  SetSource(cr, Mix(k.trim, Hex(0xffffff), 0.3));
  cairo_set_line_width(cr, 1.1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// The ellipse is built as a unit circle under a scale inside save/restore. The path keeps its
// scaled shape after the restore, so the gradient below is laid out in the unscaled hull frame, in
// plain x and y.
void Canopy(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  // The gradient's focus sits forward and up of the centre, at (x + 0.3rx, y − 0.4ry), and reaches
  // out to the longer semi-axis. This puts the highlight off-centre. For Avenger's (4, 0, 5.5,
  // 2.6) the focus is at (5.65, −1.04) and the radius is 5.5.
  cairo_pattern_t* p = cairo_pattern_create_radial(x + rx * 0.3, y - ry * 0.4, 0, x, y, std::max(rx, ry));
  cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 1.0, 1.0);
  cairo_pattern_add_color_stop_rgb(p, 0.4, 0.2, 0.75, 1.0);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.02, 0.12, 0.35);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Fades from white at the centre to the given colour at zero alpha, so the exhaust has no hard
// edge.
void Engine(cairo_t* cr, double x, double y, double r, const Rgba& colour) {
  Circle(cr, x, y, r);
  RadialSource(cr, x, y, r, Hex(0xffffff), WithAlpha(colour, 0.0), 0.2);
  cairo_fill(cr);
}

// A stripe along each wing, mirrored about the hull's axis.
void WingStripes(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& colour, double width) {
  // s flips the y values, so one call draws both stripes. Victory's (9, 2)→(−8, 12.5) also gives
  // (9, −2)→(−8, −12.5). Each stripe is stroked on its own.
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, x0, s * y0);
    cairo_line_to(cr, x1, s * y1);
    SetSource(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
}

// Each hull is drawn about the origin; the canvas is already translated.
using HullDraw = std::function<void(Canvas&)>;

// The halo is drawn first and the plate over it, so the plate hides the halo's inner part and only
// the rim glows. Swapping the order would wash the halo across the plate.
void Outline(Canvas& c, const Points& pts, const HullColours& k, double hh) {
  GlowFill(c, [&](cairo_t* g) { Polygon(g, pts); }, WithAlpha(k.glow, 0.8), 1.6, 1.0);
  Plate(c.cr(), pts, k, hh);
}

void Avenger(Canvas& c) {
  const HullColours k{Hex(0x6aa8ff), Hex(0x1a3a8a), Hex(0x9fd0ff), Hex(0x3a78ff)};
  cairo_t* cr = c.cr();
  // The list traces the y ≤ 0 side from the nose at (17, 0) to the tail at (−15, 0). hh 14 is
  // about the wingtip's 14.5, so the gradient spans the full height.
  Outline(c, MirrorY({{17, 0}, {9, -3}, {2, -5}, {-5, -14.5}, {-12, -14.5}, {-9, -5}, {-15, -4}, {-15, 0}}, 0), k, 14);
  // A darker inset panel at half alpha over the plate, using the same mirrored layout.
  Polygon(cr, MirrorY({{4, -2}, {-6, -11}, {-9, -11}, {-6, -3}}, 0));
  SetSource(cr, Hex(0x0e2266, 0.5));
  cairo_fill(cr);
  Canopy(cr, 4, 0, 5.5, 2.6);
  Engine(cr, -15, 0, 4, Hex(0x3ad8ff));
}

void Carrot(Canvas& c) {
  cairo_t* cr = c.cr();
  // Leaves at the back.
  for (double a : {-34.0, 0.0, 34.0}) {
    cairo_save(cr);
    cairo_translate(cr, -6, 0);
    cairo_rotate(cr, Rad(180 + a));
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 3, -3.4, 6, -2.6, 8, 0);
    cairo_curve_to(cr, 6, 2.6, 3, 3.4, 0, 0);
    cairo_restore(cr);
    SetSource(cr, Hex(0x3ac84a));
    cairo_fill_preserve(cr);
    SetSource(cr, Hex(0xa8ff9a));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  }
  // The shape is kept as a callable because GlowFill draws its own copy through it. body(cr) then
  // lays the same path on cr again before the fill.
  const Path body = [](cairo_t* g) {
    cairo_move_to(g, 13.5, 0);
    cairo_curve_to(g, 6, -3, -2, -6.5, -5, -6);
    cairo_curve_to(g, -8, -5.5, -8, 5.5, -5, 6);
    cairo_curve_to(g, -2, 6.5, 6, 3, 13.5, 0);
    cairo_close_path(g);
  };
  GlowFill(c, body, Hex(0xff8a2a, 0.8), 1.6, 1.0);
  body(cr);
  LinearSource(cr, 0, -6, 0, 6, {{0, Hex(0xffc080)}, {0.45, Hex(0xff8a1a)}, {1, Hex(0xb04a00)}});
  cairo_fill_preserve(cr);
  SetSource(cr, Hex(0xffd8a8));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  // Grooves slant across the upper half. The start y is −4.2 + 0.25x, so x = −1 starts at −4.45
  // and x = 7.5 at −2.325, and every groove ends at y = −1.5.
  for (double x : {-1.0, 3.5, 7.5}) {
    cairo_move_to(cr, x, -4.2 + x * 0.25);
    cairo_line_to(cr, x + 1.2, -1.5);
    SetSource(cr, Hex(0x8a3a00, 0.8));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }
  Canopy(cr, 1.5, 1.2, 2.6, 1.8);
}

void Harrier(Canvas& c) {
  const HullColours k{Hex(0x9ac89a), Hex(0x2a4a2a), Hex(0xc8f0c8), Hex(0x5dff7a)};
  cairo_t* cr = c.cr();
  // The wingtips reach y = ±17.5, and hh 17 matches them.
  Outline(c, MirrorY({{18, 0}, {10, -3}, {2, -5.5}, {-3, -17.5}, {-9, -17.5}, {-8, -6}, {-13, -7}, {-17, -8}, {-17, 0}}, 0), k, 17);
  // The pods are 9 × 5 boxes centred on y = ±9, running from x = −15 to −6, with each engine glow
  // at a pod's rear end.
  for (double s : {-1.0, 1.0}) {
    RoundedRect(cr, -15, s * 9 - 2.5, 9, 5, 2);
    SetSource(cr, Hex(0x3a4a3a));
    cairo_fill(cr);
    Engine(cr, -15, s * 9, 3.2, Hex(0xffa83a));
  }
  Canopy(cr, 6, 0, 6, 2.8);
}

void ISpaceship(Canvas& c) {
  const HullColours k{Hex(0xd0c8ff), Hex(0x4a3a8a), Hex(0xe8e0ff), Hex(0xa87aff)};
  cairo_t* cr = c.cr();
  // An I-beam: two tall flanges joined by a web, with a round pod in the middle.
  for (double x : {-9.0, 7.0}) {
    const Points flange = {{x, -10.5}, {x + 3, -10.5}, {x + 3, 10.5}, {x, 10.5}};
    Outline(c, flange, k, 10.5);
  }
  // The web runs from x = −6 to 7, which is from the left flange's inner edge to the right
  // flange's near edge. It uses Plate alone, so it has no halo.
  const Points web = {{-6, -2.5}, {7, -2.5}, {7, 2.5}, {-6, 2.5}};
  Plate(cr, web, k, 3);
  Circle(cr, -0.5, 0, 5.5);
  RadialSource(cr, -1.5, -1.5, 6, Hex(0xffffff), Hex(0x6a5ab0));
  cairo_fill_preserve(cr);
  SetSource(cr, Hex(0xe8e0ff));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  Canopy(cr, 1.2, 0, 2.6, 2.6);
  for (double s : {-1.0, 1.0}) Engine(cr, -10, s * 2.8, 2.5, Hex(0xc07aff));
}

// The trunk is filled first, so the tree's base covers its front.
void Spruce(Canvas& c) {
  cairo_t* cr = c.cr();
  // Drawn a little smaller than its hull box so the star's glow at the tip
  // stays inside the picture.
  cairo_scale(cr, 0.86, 0.9);
  // Trunk at the back, three tiers of branches, a star at the tip.
  cairo_rectangle(cr, -12.5, -2.5, 4, 5);
  SetSource(cr, Hex(0x8a4a1a));
  cairo_fill(cr);
  // The pairs (4, −4.5)/(5, −4.5) and (−1.5, −7.5)/(0, −7.5) step the outline back out, making the
  // notches between the three tiers.
  const Path tree = [](cairo_t* g) {
    Polygon(g, MirrorY({{11, 0}, {4, -4.5}, {5, -4.5}, {-1.5, -7.5}, {0, -7.5}, {-9, -10.5}, {-9, 0}}, 0));
  };
  GlowFill(c, tree, Hex(0x3aff6a, 0.7), 1.5, 1.0);
  tree(cr);
  LinearSource(cr, 0, -10, 0, 10, {{0, Hex(0x6ae07a)}, {0.5, Hex(0x1a9a3a)}, {1, Hex(0x0a5a1e)}});
  cairo_fill_preserve(cr);
  SetSource(cr, Hex(0xb8ffb0));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Five baubles, each with a fixed colour, drawn over the branches.
  for (auto [x, y, col] : std::vector<std::tuple<double, double, uint32_t>>{
           {-5, -5, 0xff3a4a}, {-3, 4, 0x3ab8ff}, {2, -2, 0xffd23a}, {5, 2, 0xff3a4a}, {-7, 1, 0xffd23a}}) {
    Circle(cr, x, y, 1.5);
    SetSource(cr, Hex(col));
    cairo_fill(cr);
  }
  // The star is drawn last so it sits over the tree and the baubles. Its glow goes down before its
  // fill.
  const Path star = [](cairo_t* g) { Star(g, 11, 0, 5, 3.6, 1.5, 0); };
  GlowFill(c, star, Hex(0xffd23a), 1.2, 1.2);
  star(cr);
  SetSource(cr, Hex(0xfff0a0));
  cairo_fill(cr);
}

void Trident(Canvas& c) {
  const HullColours k{Hex(0xffd88a), Hex(0x7a5a1a), Hex(0xfff0c8), Hex(0xffc23a)};
  cairo_t* cr = c.cr();
  // Three prongs: the middle one forward, the outer ones toward the guns at +-30 degrees.
  const Points outline = MirrorY({{19, 0}, {10, -2.5}, {8, -3}, {19, -9}, {18.5, -12.5}, {6, -8}, {-4, -13},
                                  {-10, -20}, {-15, -18}, {-12, -8}, {-17, -5}, {-17, 0}}, 0);
  // The prong roots reach y = ±20, and hh 20 matches them.
  Outline(c, outline, k, 20);
  Circle(cr, -5, 0, 7);
  RadialSource(cr, -6, -2, 8, Hex(0x5af0ff), Hex(0x0a4a6a));
  cairo_fill(cr);
  Canopy(cr, 2, 0, 5, 2.4);
  Engine(cr, -17, 0, 4, Hex(0x3ad8ff));
  // Side engines at (−12, ±16), near the roots of the outer prongs.
  for (double s : {-1.0, 1.0}) Engine(cr, -12, s * 16, 3, Hex(0x3ad8ff));
}

void Ulysses(Canvas& c) {
  const HullColours k{Hex(0xe0e8f0), Hex(0x4a5a70), Hex(0xffffff), Hex(0x9ac8ff)};
  cairo_t* cr = c.cr();
  // Fins, then a round-nosed explorer body.
  Outline(c, MirrorY({{-2, -6}, {-10, -14.5}, {-15, -14.5}, {-12, -6}}, 0), HullColours{Hex(0xff7a5a), Hex(0x8a2a1a), Hex(0xffc0a8), Hex(0xff5a3a)}, 14);
  // The tail is square from y = −5 to 5 at x = −14, and curves round to the nose at x = 16.
  const Path body = [](cairo_t* g) {
    cairo_move_to(g, 16, 0);
    cairo_curve_to(g, 14, -6, 6, -7.5, -6, -7);
    cairo_line_to(g, -14, -5);
    cairo_line_to(g, -14, 5);
    cairo_line_to(g, -6, 7);
    cairo_curve_to(g, 6, 7.5, 14, 6, 16, 0);
    cairo_close_path(g);
  };
  GlowFill(c, body, WithAlpha(k.glow, 0.7), 1.6, 1.0);
  body(cr);
  // Unlike Plate, the top stop here is plain white, not light mixed toward white.
  LinearSource(cr, 0, -7, 0, 7, {{0, Hex(0xffffff)}, {0.45, k.light}, {1, k.dark}});
  cairo_fill_preserve(cr);
  SetSource(cr, Hex(0xffffff));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  for (double x : {-4.0, 2.0}) {
    Circle(cr, x, 0, 1.5);
    SetSource(cr, Hex(0x2a6aff));
    cairo_fill(cr);
  }
  Canopy(cr, 8.5, 0, 4, 3);
  Engine(cr, -14, 0, 4, Hex(0x3ad8ff));
}

void Victory(Canvas& c) {
  const HullColours k{Hex(0xff6a6a), Hex(0x7a0e1a), Hex(0xffc0c0), Hex(0xff3a4e)};
  cairo_t* cr = c.cr();
  Outline(c, MirrorY({{16, 0}, {11, -2.5}, {-7, -15}, {-14, -15}, {-4, -4}, {-13, -3}, {-13, 0}}, 0), k, 15);
  WingStripes(cr, 9, 2, -8, 12.5, Hex(0xffffff, 0.8), 1.4);
  Canopy(cr, 5, 0, 5, 2.3);
  Engine(cr, -13, 0, 3.6, Hex(0xffa83a));
}

void Vulcan(Canvas& c) {
  const HullColours k{Hex(0xff9a4a), Hex(0x6a1a0a), Hex(0xffd0a0), Hex(0xff5a1a)};
  cairo_t* cr = c.cr();
  // A rear cannon: the barrel sticks out behind.
  RoundedRect(cr, -19, -2.2, 10, 4.4, 1.5);
  LinearSource(cr, 0, -2.2, 0, 2.2, {{0, Hex(0xd0d0d8)}, {1, Hex(0x4a4a55)}});
  cairo_fill(cr);
  Outline(c, MirrorY({{17, 0}, {12, -6}, {4, -9}, {-4, -17.5}, {-10, -17.5}, {-8, -8}, {-12, -5}, {-12, 0}}, 0), k, 17);
  Polygon(cr, MirrorY({{3, -8}, {-5, -15}, {-8, -15}, {-6, -8}}, 0));
  SetSource(cr, Hex(0x3a0a00, 0.5));
  cairo_fill(cr);
  Canopy(cr, 7, 0, 5, 3.4);
  Engine(cr, -12, 0, 3.6, Hex(0xffd23a));
}

void Warbird(Canvas& c) {
  const HullColours k{Hex(0xb88aff), Hex(0x3a1a6a), Hex(0xe0ccff), Hex(0xa05aff)};
  cairo_t* cr = c.cr();
  // Forward-swept wings ending in the two guns beside the beak.
  Outline(c, MirrorY({{19, 0}, {13, -2}, {19, -3.2}, {16, -6}, {4, -8}, {-6, -17.5}, {-12, -17}, {-8, -6},
                      {-17, -6}, {-15, 0}}, 0), k, 17);
  WingStripes(cr, 3, 5, -7, 14, Hex(0x5dff7a, 0.9), 1.3);
  Canopy(cr, 7, 0, 5, 2.4);
  Engine(cr, -14, 0, 3.6, Hex(0x5dff7a));
}

void Warhawk(Canvas& c) {
  const HullColours k{Hex(0x9aa4b4), Hex(0x2a303a), Hex(0xd0d8e8), Hex(0xff8a2a)};
  cairo_t* cr = c.cr();
  // A heavy gunship: broad wings, two cannons forward at +-15 degrees.
  for (double s : {-1.0, 1.0}) {
    RoundedRect(cr, 8, s * 5.5 - 1.8, 14, 3.6, 1.2);
    // Each cannon gets its own vertical gradient, so both are lit from their own top edge.
    LinearSource(cr, 0, s * 5.5 - 1.8, 0, s * 5.5 + 1.8, {{0, Hex(0xe0e0e8)}, {1, Hex(0x4a4a55)}});
    cairo_fill(cr);
  }
  Outline(c, MirrorY({{14, 0}, {10, -4}, {10, -9}, {2, -10}, {-6, -20}, {-16, -20}, {-14, -9}, {-21, -7},
                      {-21, 0}}, 0), k, 20);
  for (double s : {-1.0, 1.0}) {
    // These panels are placed with s directly rather than through MirrorY.
    Polygon(cr, {{-4, s * 11}, {-13, s * 18}, {-15, s * 18}, {-10, s * 10}});
    SetSource(cr, Hex(0xff8a2a, 0.9));
    cairo_fill(cr);
  }
  Canopy(cr, 5, 0, 5.5, 3);
  for (double s : {-1.0, 1.0}) Engine(cr, -20, s * 3.5, 3.2, Hex(0xffa83a));
}

void Xyzzy(Canvas& c) {
  const HullColours k{Hex(0xff8ae0), Hex(0x5a0a4a), Hex(0xffd0f4), Hex(0xff3ad0)};
  cairo_t* cr = c.cr();
  // An alien crescent: horns reach forward to the guns at +-45 degrees.
  const Path crescent = [](cairo_t* g) {
    cairo_move_to(g, 12.5, -12.5);
    cairo_curve_to(g, 4, -17, -14, -12, -15, 0);
    cairo_curve_to(g, -14, 12, 4, 17, 12.5, 12.5);
    cairo_curve_to(g, 4, 9, 0, 5, 0, 0);
    cairo_curve_to(g, 0, -5, 4, -9, 12.5, -12.5);
    cairo_close_path(g);
  };
  GlowFill(c, crescent, WithAlpha(k.glow, 0.8), 1.6, 1.0);
  crescent(cr);
  LinearSource(cr, 0, -15, 0, 15, {{0, Hex(0xffd0f4)}, {0.45, k.light}, {1, k.dark}});
  cairo_fill_preserve(cr);
  SetSource(cr, Hex(0xffe0f8));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The orb it carries between the horns.
  const Path orb = [](cairo_t* g) { Circle(g, 6, 0, 4.5); };
  // A wider, stronger halo than the hull's, so the orb stands out from the crescent.
  GlowFill(c, orb, Hex(0x38d8ff), 2, 1.3);
  orb(cr);
  RadialSource(cr, 5, -1, 5, Hex(0xffffff), Hex(0x38a8ff));
  cairo_fill(cr);
  Engine(cr, -14, 0, 3.4, Hex(0xff3ad0));
}

// Player has no entry in Ships(). AddShipPictures adds it as its own "player" picture.
void Player(Canvas& c) {
  const HullColours k{Hex(0xc8d0e0), Hex(0x3a4a6a), Hex(0xffffff), Hex(0x3a78ff)};
  Outline(c, MirrorY({{15, 0}, {4, -5}, {-6, -13}, {-12, -13}, {-9, -4}, {-13, -4}, {-13, 0}}, 0), k, 13);
  Canopy(c.cr(), 3, 0, 5, 2.4);
  Engine(c.cr(), -13, 0, 3.4, Hex(0x3ad8ff));
}

// reverse is zero or negative. DrawDetails negates it for display and shows zero as "none".
struct ShipRecipe {
  const char* name;       // as the player sees it
  const char* hull;       // hull picture
  const char* details;    // chooser picture
  int width, height;      // hull picture size
  HullDraw draw;
  double maxSpeed, thrust, turn, reverse;  // handling figures of the ship table
  int guns;
};

// The table is a function-local static, built on the first call. AddShipPictures keeps pointers to
// its entries, and these stay valid because the vector is never changed.
const std::vector<ShipRecipe>& Ships() {
  static const std::vector<ShipRecipe> ships = {
      {"Avenger", "ship_avenger", "ship_details_avenger", 36, 32, Avenger, 10, 0.8, 3, -5, 1},
      {"Carrot", "ship_carrot", "ship_details_carrot", 30, 16, Carrot, 14, 1.4, 5, 0, 1},
      {"Harrier", "ship_harrier", "ship_details_harrier", 38, 38, Harrier, 10, 0.6, 2, 0, 1},
      {"I, Spaceship", "ship_i", "ship_details_ispaceship", 24, 24, ISpaceship, 12, 1.0, 3, -6, 1},
      {"The Spruce", "ship_tree", "ship_details_thegift", 26, 22, Spruce, 14, 1.4, 4, -7, 1},
      {"Trident", "ship_trident", "ship_details_trident", 40, 42, Trident, 12, 0.8, 3, 0, 2},
      {"Ulysses", "ship_ulysses", "ship_details_ulysses", 34, 30, Ulysses, 8, 0.6, 2, -4, 1},
      {"Victory", "ship_victor", "ship_details_victory", 34, 32, Victory, 12, 1.0, 4, -12, 1},
      {"Vulcan", "ship_vulcan", "ship_details_vulcan", 38, 36, Vulcan, 10, 0.6, 2, 0, 1},
      {"Warbird", "ship_warbird", "ship_details_warbird", 40, 36, Warbird, 10, 0.8, 3, -5, 2},
      {"Warhawk", "ship_warhawk", "ship_details_warhawk", 46, 42, Warhawk, 6, 0.4, 2, -6, 2},
      {"Xyzzy", "ship_xyzzy", "ship_details_xyzzy", 34, 34, Xyzzy, 10, 0.8, 4, -5, 2},
  };
  return ships;
}

// Hulls are drawn about the origin, so the origin moves to the canvas centre. For Avenger's 40 ×
// 36 canvas it lands at (20, 18).
void DrawHull(Canvas& c, const HullDraw& draw) {
  cairo_translate(c.cr(), c.width() / 2.0, c.height() / 2.0);
  draw(c);
}

// Whole values print with no decimals and others with one. So 10 gives "10" and 0.8 gives "0.8".
// The 1e-9 tolerance keeps values that are whole up to rounding error from printing as "10.0".
std::string Figure(double v) {
  char buf[16];
  if (std::abs(v - std::round(v)) < 1e-9)
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(std::round(v)));
  else
    std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

void DrawDetails(Canvas& c, const ShipRecipe& s) {
  cairo_t* cr = c.cr();
  const double w = c.width();
  // A card of dark glass under everything.
  const Path card = [&](cairo_t* g) { RoundedRect(g, 4, 4, w - 8, c.height() - 8, 14); };
  card(cr);
  LinearSource(cr, 0, 0, 0, c.height(), {{0, Hex(0x0c1a4a, 0.7)}, {1, Hex(0x040818, 0.8)}});
  cairo_fill(cr);
  NeonStroke(c, card, Hex(0xbfe8ff, 0.85), Hex(0x3a78ff, 0.8), 1.6, 2.5, 0.9);
  // Name.
  TextStyle name = ButtonText();
  name.size = 30;
  // Fit gets the 30-point style and the width inside the card, 250 − 16 = 234 for the chooser
  // size.
  name = Fit(s.name, name, w - 16);
  DrawText(c, s.name, w / 2, 19, name);
  // A glowing pad with the hull over it, nose up as at the start of a game.
  const double cy = 78;
  cairo_save(cr);
  cairo_translate(cr, w / 2, cy + 30);
  // Squashes the circle into an ellipse 62 wide and about 17.4 tall, centred 30 below the hull.
  cairo_scale(cr, 1, 0.28);
  Circle(cr, 0, 0, 62);
  cairo_restore(cr);
  cairo_pattern_t* pad = cairo_pattern_create_radial(0, 0, 0, 0, 0, 62);
  cairo_pattern_add_color_stop_rgba(pad, 0, 0.22, 0.85, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(pad, 1, 0.22, 0.5, 1, 0.0);
  cairo_matrix_t m;
  // The matrix maps user space into the gradient's space, translating and then scaling. The pad
  // centre (125, 108) goes to (0, 0), and (125, 125.36) goes to (0, 62), so the circular gradient
  // follows the ellipse.
  cairo_matrix_init_scale(&m, 1, 1 / 0.28);
  cairo_matrix_translate(&m, -w / 2, -(cy + 30));
  cairo_pattern_set_matrix(pad, &m);
  cairo_set_source(cr, pad);
  cairo_fill(cr);
  cairo_pattern_destroy(pad);
  const double scale = 86.0 / std::max(s.width, s.height);
  cairo_save(cr);
  cairo_translate(cr, w / 2, cy);
  // Turns the +x nose to point up.
  cairo_rotate(cr, Rad(-90));
  cairo_scale(cr, std::min(scale, 3.0), std::min(scale, 3.0));
  s.draw(c);
  cairo_restore(cr);
  // Handling figures, each with a gauge.
  struct Row {
    const char* label;
    double value, lo, hi;
    std::string text;
  };
  const std::vector<Row> rows = {
      {"speed", s.maxSpeed, 4, 14, Figure(s.maxSpeed)},
      {"thrust", s.thrust, 0.2, 1.4, Figure(s.thrust)},
      {"turn", s.turn, 1, 5, Figure(s.turn)},
      {"reverse", -s.reverse, 0, 12, s.reverse == 0 ? std::string("none") : Figure(-s.reverse)},
  };
  TextStyle small = BodyText(15);
  small.glow_strength = 0.3;
  // The rows fall at y = 138, 154, 170 and 186. The guns line follows at 138 + 64 + 4 = 206.
  const double top = 138, step = 16;
  for (size_t i = 0; i < rows.size(); ++i) {
    const double y = top + step * i;
    DrawText(c, rows[i].label, 16, y, small, Align::Left);
    const double bx = 84, bw = 104, bh = 7;
    RoundedRect(cr, bx, y - bh / 2, bw, bh, 3);
    SetSource(cr, Hex(0x1a2a5a, 0.8));
    cairo_fill(cr);
    // The value is scaled into lo..hi and clamped. Speed 10 gives (10 − 4)/10 = 0.6, a 62.4-unit
    // bar. Warhawk's 6 gives 0.2.
    const double f = std::clamp((rows[i].value - rows[i].lo) / (rows[i].hi - rows[i].lo), 0.0, 1.0);
    if (f > 0) {
      // The bar is never narrower than its 7-unit height, so its rounded ends keep their shape.
      const Path bar = [=](cairo_t* g) { RoundedRect(g, bx, y - bh / 2, std::max(bh, bw * f), bh, 3); };
      GlowFill(c, bar, Hex(0x38d8ff, 0.8), 2, 1.0);
      bar(cr);
      // The gradient spans the whole gauge, not just the bar, so a short bar shows only the early
      // colours.
      LinearSource(cr, bx, 0, bx + bw, 0, {{0, Hex(0x3a78ff)}, {1, Hex(0x9ff8ff)}});
      cairo_fill(cr);
    }
    DrawText(c, rows[i].text, w - 16, y, small, Align::Right);
  }
  // Uses the singular for one gun.
  const std::string guns = s.guns == 1 ? "1 gun" : std::to_string(s.guns) + " guns";
  DrawText(c, guns, w / 2, top + step * 4 + 4, small);
  c.FadeEdges(3);
}

}  // namespace

// Each ship adds a hull picture and a details picture, then the player hull is added: 12 × 2 + 1 =
// 25 pictures.
void AddShipPictures(Pictures& out) {
  for (const auto& s : Ships()) {
    // The hull lambda owns a copy of the draw function. The details lambda holds only a pointer
    // into the static table.
    const HullDraw draw = s.draw;
    // Two clear pixels round each hull keep its rim and halo whole.
    out.push_back({s.hull, s.width + 4, s.height + 4, [draw](Canvas& c) { DrawHull(c, draw); }});
    const ShipRecipe* recipe = &s;
    // Every chooser card is 250 × 220, whatever the hull's size.
    out.push_back({s.details, 250, 220, [recipe](Canvas& c) { DrawDetails(c, *recipe); }});
  }
  out.push_back({"player", 36, 32, [](Canvas& c) { DrawHull(c, Player); }});
}

}  // namespace art
