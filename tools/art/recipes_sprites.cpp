// Play-field pictures: the glorboid and its sheep, anti-glorbs, shots, pods,
// explosion sparks, exhaust puffs, stars, the waiting shield and the timer.
// Pictures the game tints (glorboid, sheep, stars, particle, sparks) are
// white or light neutral greys, so a tint colours them evenly.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "glow.h"
#include "recipes.h"
#include "shapes.h"
#include "style.h"

namespace art {

namespace {

// --- the glorboid: a floating, spinning disc --------------------------------

void DrawGlorboid(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = 35;
  GlowFill(c, [=](cairo_t* g) { Circle(g, cx, cy, r + 1); }, Hex(0xffffff, 0.8), 6, 1.1);
  // Body: a bright, slightly milky disc that darkens toward its membrane.
  Circle(cr, cx, cy, r);
  RadialSource(cr, cx - 5, cy - 6, r + 8, Hex(0xffffff), Hex(0x9c9eac), 0.1);
  cairo_fill(cr);
  // Soft spiral arms, blurred, so the spin shows without hard edges.
  Glow(c, 2.2, 1.0, [=](cairo_t* g) {
    for (int arm = 0; arm < 3; ++arm) {
      cairo_save(g);
      cairo_translate(g, cx, cy);
      cairo_rotate(g, Rad(arm * 120.0));
      cairo_move_to(g, 6, 0);
      cairo_curve_to(g, 16, -4, 27, 4, 30, 17);
      cairo_restore(g);
    }
    SetSource(g, Hex(0x70727e, 0.9));
    cairo_set_line_width(g, 5);
    cairo_set_line_cap(g, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(g);
  });
  // Cells drifting along the arms, from large near the core to small.
  for (int arm = 0; arm < 3; ++arm) {
    for (int k = 0; k < 3; ++k) {
      const double a = Rad(arm * 120.0 + 18 + k * 26), d = 13 + k * 7, rr = 4.2 - k * 1.0;
      const double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
      Circle(cr, x, y, rr);
      RadialSource(cr, x - rr * 0.3, y - rr * 0.3, rr, Hex(0xffffff), Hex(0xc4c6d0));
      cairo_fill_preserve(cr);
      SetSource(cr, Hex(0x7a7c88, 0.7));
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
  }
  // The core.
  GlowFill(c, [=](cairo_t* g) { Circle(g, cx, cy, 6); }, Hex(0xffffff), 3, 1.0);
  Circle(cr, cx, cy, 6.5);
  RadialSource(cr, cx - 1.5, cy - 1.5, 7, Hex(0xffffff), Hex(0xb0b2be));
  cairo_fill_preserve(cr);
  SetSource(cr, Hex(0x7a7c88, 0.8));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Membrane: a darker band inside a crisp bright rim.
  Circle(cr, cx, cy, r - 3.5);
  SetSource(cr, Hex(0x8a8c98, 0.55));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Circle(cr, cx, cy, r - 0.8);
  SetSource(cr, Hex(0xffffff));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // A highlight on the upper left.
  cairo_save(cr);
  cairo_translate(cr, cx - 14, cy - 16);
  cairo_rotate(cr, Rad(-40));
  cairo_scale(cr, 1.0, 0.45);
  Circle(cr, 0, 0, 10);
  RadialSource(cr, 0, 0, 10, Hex(0xffffff, 0.95), Hex(0xffffff, 0.0));
  cairo_fill(cr);
  cairo_restore(cr);
}

// --- the sheep that replaces it in sheep mode, seen from above ----------------

void DrawSheep(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0 - 4, cy = c.height() / 2.0;
  GlowFill(c, [=](cairo_t* g) { Circle(g, cx, cy, 36); }, Hex(0xffffff, 0.6), 6, 1.0);
  // Legs peeking out under the fleece.
  for (double lx : {-18.0, 14.0})
    for (double ly : {-24.0, 24.0}) {
      RoundedRect(cr, cx + lx - 4, cy + ly - (ly < 0 ? 8 : 0), 8, 8, 3);
      SetSource(cr, Hex(0x4a4a52));
      cairo_fill(cr);
    }
  // Fleece: a ring of puffs around a body.
  const Path fleece = [=](cairo_t* g) {
    for (int i = 0; i < 12; ++i) {
      const double a = Rad(i * 30.0);
      Circle(g, cx + 27 * std::cos(a), cy + 21 * std::sin(a), 11);
    }
    cairo_save(g);
    cairo_translate(g, cx, cy);
    cairo_scale(g, 1.25, 1.0);
    Circle(g, 0, 0, 22);
    cairo_restore(g);
  };
  fleece(cr);
  RadialSource(cr, cx - 6, cy - 6, 42, Hex(0xffffff), Hex(0xc8c8d0));
  cairo_fill(cr);
  // Curls on the fleece.
  for (int i = 0; i < 9; ++i) {
    const double a = Rad(i * 40.0 + 10), rr = (i % 2 == 0) ? 12 : 20;
    cairo_arc(cr, cx + rr * std::cos(a), cy + rr * 0.8 * std::sin(a), 5, Rad(200), Rad(340));
    SetSource(cr, Hex(0xa8a8b2, 0.8));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  // Head, ears and eyes toward +x.
  const double hx = cx + 38, hy = cy;
  for (double s : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, hx - 4, hy + s * 10);
    cairo_rotate(cr, s * Rad(35));
    cairo_scale(cr, 1.0, 0.5);
    Circle(cr, 0, 0, 7);
    cairo_restore(cr);
    SetSource(cr, Hex(0x55555e));
    cairo_fill(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, hx, hy);
  cairo_scale(cr, 1.2, 0.9);
  Circle(cr, 0, 0, 9);
  cairo_restore(cr);
  SetSource(cr, Hex(0x3e3e46));
  cairo_fill(cr);
  for (double s : {-1.0, 1.0}) {
    Circle(cr, hx + 3, hy + s * 4, 2);
    SetSource(cr, Hex(0xffffff));
    cairo_fill(cr);
  }
  Circle(cr, hx - 8, hy, 6);  // a tuft of fleece on the forehead
  SetSource(cr, Hex(0xf0f0f4));
  cairo_fill(cr);
}

// --- the anti-glorb: a hot spiked core ------------------------------------------

void DrawAntiGlorb(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  GlowFill(c, [=](cairo_t* g) { Circle(g, cx, cy, 18); }, Hex(0xff2a6a, 0.9), 8, 1.3);
  const Path spikes = [=](cairo_t* g) { Star(g, cx, cy, 8, 25, 11, -90); };
  GlowFill(c, spikes, Hex(0xff3a8a, 0.8), 3, 1.0);
  spikes(cr);
  RadialSource(cr, cx, cy, 25, Hex(0xffd0e0), Hex(0xd0105a), 0.3);
  cairo_fill(cr);
  Star(cr, cx, cy, 8, 16, 9, -67.5);
  SetSource(cr, Hex(0x5a0024, 0.85));
  cairo_fill(cr);
  Circle(cr, cx, cy, 8);
  RadialSource(cr, cx, cy, 8, Hex(0xffffff), Hex(0xff4a8a));
  cairo_fill(cr);
}

// --- the ship's shot --------------------------------------------------------------

void DrawGlorb(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  GlowFill(c, [=](cairo_t* g) { Circle(g, cx, cy, 6); }, Hex(0x3affc8), 3, 1.6);
  Star(cr, cx, cy, 4, 11, 2.5, -90);
  SetSource(cr, Hex(0xc8fff0, 0.9));
  cairo_fill(cr);
  Circle(cr, cx, cy, 4.5);
  RadialSource(cr, cx, cy, 4.5, Hex(0xffffff), Hex(0x8affd8));
  cairo_fill(cr);
}

// --- the power pod: a glowing capsule of energy ----------------------------------------

void DrawPowerPod(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  const double w = 34, h = 52;
  const Path body = [=](cairo_t* g) { RoundedRect(g, cx - w / 2, cy - h / 2, w, h, w / 2); };
  GlowFill(c, body, Hex(0x5dff7a, 0.9), 7, 1.3);
  body(cr);
  LinearSource(cr, cx - w / 2, 0, cx + w / 2, 0,
               {{0, Hex(0x0e6a2a)}, {0.35, Hex(0x7dff9a)}, {0.6, Hex(0x3ae060)}, {1, Hex(0x0a4a1e)}});
  cairo_fill(cr);
  // Bands and the bright core window.
  for (double by : {-14.0, 14.0}) {
    cairo_rectangle(cr, cx - w / 2, cy + by - 2.5, w, 5);
    SetSource(cr, Hex(0xe8ffe0, 0.9));
    cairo_fill(cr);
  }
  Circle(cr, cx, cy, 7.5);
  RadialSource(cr, cx, cy, 7.5, Hex(0xffffff), Hex(0xc8ff6a));
  cairo_fill(cr);
  body(cr);
  SetSource(cr, Hex(0xd8ffd8));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // Sheen.
  RoundedRect(cr, cx - w / 2 + 6, cy - h / 2 + 6, 6, h - 12, 3);
  SetSource(cr, Hex(0xffffff, 0.35));
  cairo_fill(cr);
}

// --- sparks, puffs and stars (white: the game tints or fades them) -------------------

// A streak along +x: bright head at the front, a tail fading behind.
void DrawSpark(Canvas& c, double thickness, const Rgba& halo) {
  cairo_t* cr = c.cr();
  const double w = c.width(), cy = c.height() / 2.0, t = thickness / 2;
  const Path streak = [=](cairo_t* g) {
    cairo_move_to(g, 2, cy);
    cairo_curve_to(g, w * 0.5, cy - t * 0.6, w - 6, cy - t, w - 3, cy);
    cairo_curve_to(g, w - 6, cy + t, w * 0.5, cy + t * 0.6, 2, cy);
    cairo_close_path(g);
  };
  GlowFill(c, streak, halo, 2.2, 1.2);
  streak(cr);
  LinearSource(cr, 2, 0, w - 2, 0, {{0, Hex(0xffffff, 0.0)}, {0.6, Hex(0xffffff, 0.85)}, {1, Hex(0xffffff)}});
  cairo_fill(cr);
}

void DrawParticle(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0;
  Circle(cr, cx, cy, r);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 1, 1, 0.85);
  cairo_pattern_add_color_stop_rgba(p, 0.65, 0.94, 0.97, 1, 0.3);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.95, 1, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

struct StarRecipe {
  int size;
  int points;      // 0: a round dot
  double outer;    // spike length from the centre
  double glow;     // halo sigma
};

// From faint pin-pricks to bright twinkles; all white, the game greys them.
const std::vector<StarRecipe> kStars = {
    {3, 0, 1.3, 0.0}, {5, 0, 1.8, 0.8}, {7, 4, 3.4, 0.9}, {9, 4, 4.4, 1.1},
    {11, 0, 2.6, 1.6}, {13, 4, 6.4, 1.4}, {15, 6, 7.0, 1.6}, {19, 8, 9.4, 2.0},
};

void DrawStar(Canvas& c, const StarRecipe& s) {
  cairo_t* cr = c.cr();
  const double m = s.size / 2.0;
  if (s.glow > 0) GlowFill(c, [=](cairo_t* g) { Circle(g, m, m, s.outer * 0.45 + 0.6); }, Hex(0xffffff, 0.8), s.glow, 1.0);
  if (s.points == 0) {
    Circle(cr, m, m, s.outer);
    RadialSource(cr, m, m, s.outer, Hex(0xffffff), Hex(0xffffff, 0.35), 0.4);
    cairo_fill(cr);
    return;
  }
  // Long spikes on the axes, shorter ones between.
  Star(cr, m, m, 4, s.outer, s.outer * 0.16, -90);
  SetSource(cr, Hex(0xffffff, 0.95));
  cairo_fill(cr);
  if (s.points > 4) {
    Star(cr, m, m, s.points - 4 > 2 ? 4 : 2, s.outer * 0.55, s.outer * 0.12, -45);
    SetSource(cr, Hex(0xffffff, 0.8));
    cairo_fill(cr);
  }
  Circle(cr, m, m, std::max(0.9, s.outer * 0.2));
  SetSource(cr, Hex(0xffffff));
  cairo_fill(cr);
}

// --- the logo's star and the waiting shield ----------------------------------------

void DrawSheepStar(Canvas& c) {
  cairo_t* cr = c.cr();
  const double m = c.width() / 2.0;
  const Path star = [=](cairo_t* g) { Star(g, m, m + 0.8, 5, 11.5, 5, -90); };
  GlowFill(c, star, Hex(0xffd23a, 0.9), 2.2, 1.2);
  star(cr);
  RadialSource(cr, m, m, 11.5, Hex(0xffffff), Hex(0xffc21a), 0.15);
  cairo_fill(cr);
}

void DrawShield(Canvas& c) {
  cairo_t* cr = c.cr();
  const double m = c.width() / 2.0, r = 44;
  // A faint bubble...
  Circle(cr, m, m, r);
  RadialSource(cr, m, m, r, Hex(0x38d8ff, 0.0), Hex(0x38d8ff, 0.32), 0.55);
  cairo_fill(cr);
  // ...its glowing rim, broken into arcs so the turn shows...
  NeonStroke(c, [=](cairo_t* g) {
      for (int i = 0; i < 6; ++i) {
        cairo_new_sub_path(g);
        cairo_arc(g, m, m, r, Rad(i * 60.0 + 6), Rad(i * 60.0 + 54));
      }
    }, Hex(0xd8f8ff), Hex(0x38d8ff, 0.9), 2.6, 4, 1.3);
  // ...and a thin inner ring with ticks.
  Circle(cr, m, m, r - 7);
  SetSource(cr, Hex(0x9fe8ff, 0.5));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    const double a = Rad(i * 60.0 + 30);
    cairo_move_to(cr, m + (r - 11) * std::cos(a), m + (r - 11) * std::sin(a));
    cairo_line_to(cr, m + (r + 3) * std::cos(a), m + (r + 3) * std::sin(a));
  }
  SetSource(cr, Hex(0xffffff, 0.9));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// --- the timer: a gauge that reads red at its left end, and its frame -----------------

void DrawTimerBar(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  cairo_rectangle(cr, 0, 0, w, h);
  LinearSource(cr, 0, 0, w, 0,
               {{0, Hex(0xff2a3a)}, {0.3, Hex(0xffb42a)}, {0.6, Hex(0xd8ff3a)}, {1, Hex(0x3aff8a)}});
  cairo_fill(cr);
  // Sheen on top, shade underneath.
  cairo_rectangle(cr, 0, 0, w, h);
  LinearSource(cr, 0, 0, 0, h,
               {{0, Hex(0xffffff, 0.55)}, {0.4, Hex(0xffffff, 0.05)}, {1, Hex(0x000000, 0.35)}});
  cairo_fill(cr);
  // Segments, every 10 pixels.
  for (int x = 10; x < w; x += 10) {
    cairo_rectangle(cr, x - 1, 0, 1.5, h);
    SetSource(cr, Hex(0x000000, 0.35));
    cairo_fill(cr);
  }
}

void DrawTimerBorder(Canvas& c) {
  const double w = c.width(), h = c.height();
  NeonStroke(c, [=](cairo_t* g) { RoundedRect(g, 1.5, 1.5, w - 3, h - 3, 4); }, Hex(0xd8f0ff),
             Hex(0x3a78ff, 0.9), 2, 2.5, 1.2);
}

}  // namespace

void AddSpritePictures(Pictures& out) {
  out.push_back({"glorboid", 99, 98, DrawGlorboid});
  out.push_back({"sheep", 99, 98, DrawSheep});
  out.push_back({"antiglorb", 68, 68, DrawAntiGlorb});
  out.push_back({"glorb", 24, 24, DrawGlorb});
  out.push_back({"powerpod", 72, 77, DrawPowerPod});
  out.push_back({"explosion1", 20, 9, [](Canvas& c) { DrawSpark(c, 6, Hex(0xfff6e0, 0.9)); }});
  out.push_back({"explosion2", 30, 9, [](Canvas& c) { DrawSpark(c, 5, Hex(0xffe8f4, 0.9)); }});
  out.push_back({"explosion3", 42, 9, [](Canvas& c) { DrawSpark(c, 4, Hex(0xe8f4ff, 0.9)); }});
  out.push_back({"particle", 20, 20, DrawParticle});
  for (size_t i = 0; i < kStars.size(); ++i) {
    const StarRecipe s = kStars[i];
    out.push_back({"star" + std::to_string(i + 1), s.size, s.size, [s](Canvas& c) { DrawStar(c, s); }});
  }
  out.push_back({"sheepstar", 27, 27, DrawSheepStar});
  out.push_back({"player_wait", 104, 104, DrawShield});
  out.push_back({"timer_bar", 150, 16, DrawTimerBar});
  out.push_back({"timer_border", 158, 24, DrawTimerBorder});
}

}  // namespace art
