// Play-field pictures: the glorboid and its sheep, anti-glorbs, shots, pods,
// explosion sparks, exhaust puffs, stars, the waiting shield and the timer.
// Pictures the game tints (glorboid, sheep, stars, particle, sparks) are
// white or light neutral greys, so a tint colours them evenly.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "glow.h"
#include "recipes.h"
#include "shapes.h"
#include "style.h"

namespace art {

namespace {

// --- the glorboid: a floating, spinning disc --------------------------------

// The rules give it a collision radius of 30: the solid disc ends there and
// only the halo, too faint to read as body, reaches further.
void DrawGlorboid(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = 35;
  constexpr double kBody = 29.6 / 35.2;  // the rim's outer edge lands on the radius
  GlowFill(c, [=](cairo_t* g) { Circle(g, cx, cy, 27); }, Hex(0xffffff, 0.42), 9, 1.0);
  GlowFill(c, [=](cairo_t* g) {
      Circle(g, cx, cy, 31);
      Circle(g, cx, cy, 28);
      cairo_set_fill_rule(g, CAIRO_FILL_RULE_EVEN_ODD);
    }, Hex(0xffffff, 0.35), 2.5, 1.0);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, kBody, kBody);
  cairo_translate(cr, -cx, -cy);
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
  cairo_restore(cr);
}

// --- the sheep that replaces it in sheep mode, side on ------------------------
// Seen from the side a sheep is unmistakable even small and spinning: a woolly
// cloud on four thin legs with a dark face. The fleece is white so it takes
// the glorboid's tints; face and legs stay dark under any tint. Everything
// solid stays within the collision radius of 30.

void DrawSheep(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  const double bx = cx - 4, by = cy - 2;  // the middle of the fleece
  // Mid greys, not black: on the black of space a black face and legs would
  // vanish and leave only the cloud.
  const Rgba dark = Hex(0x6a6a74), darker = Hex(0x54545c), rim = Hex(0xb4b4be);
  // Legs, with hooves, under the body: the far pair a shade darker.
  struct Leg {
    double x, tilt;
    bool far;
  };
  const Leg legs[] = {{-14, -0.10, true}, {-8, 0.12, false}, {6, -0.12, true}, {12, 0.10, false}};
  for (const Leg& l : legs) {
    cairo_save(cr);
    cairo_translate(cr, bx + l.x, by + 8);
    cairo_rotate(cr, l.tilt);
    RoundedRect(cr, -2.4, 0, 4.8, 17, 2.2);
    SetSource(cr, l.far ? darker : dark);
    cairo_fill_preserve(cr);
    SetSource(cr, rim);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    RoundedRect(cr, -2.6, 13.5, 5.2, 4, 1.5);
    SetSource(cr, Hex(0x303036));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Fleece: puffs around an oval body, lit from the upper left.
  const Path fleece = [=](cairo_t* g) {
    const double puffs[][3] = {{-17, -2, 8}, {-12, -9, 8.5}, {-3, -12, 9}, {7, -11, 8.5}, {14, -5, 7.5},
                               {15, 4, 7},   {7, 9, 7.5},    {-3, 10, 7.5}, {-13, 8, 7.5}, {-19, 5, 6}};
    for (const auto& p : puffs) {
      cairo_new_sub_path(g);
      Circle(g, bx + p[0], by + p[1], p[2]);
    }
    cairo_new_sub_path(g);
    cairo_save(g);
    cairo_translate(g, bx, by);
    cairo_scale(g, 1.35, 1.0);
    Circle(g, 0, 0, 14);
    cairo_restore(g);
  };
  GlowFill(c, fleece, Hex(0xffffff, 0.4), 5, 1.0);
  fleece(cr);
  RadialSource(cr, bx - 8, by - 8, 34, Hex(0xffffff), Hex(0xd4d4dc), 0.2);
  cairo_fill(cr);
  // Curls: short grey arcs that make the cloud read as wool.
  const double curls[][2] = {{-14, -3}, {-7, -7}, {2, -6}, {10, -3}, {-10, 3}, {-1, 1}, {8, 4}, {-4, 7}};
  for (const auto& k : curls) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, bx + k[0], by + k[1], 3.2, Rad(190), Rad(350));
  }
  SetSource(cr, Hex(0xa4a4ae, 0.85));
  cairo_set_line_width(cr, 1.3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // A tuft of a tail.
  Circle(cr, bx - 21, by - 4, 3.6);
  SetSource(cr, Hex(0xf4f4f8));
  cairo_fill(cr);
  // The head, toward +x, a little raised: a dark muzzle with an ear back
  // and a woolly cap.
  const double hx = bx + 21, hy = by - 7;
  const Path ear = [&](cairo_t* g) {
    cairo_save(g);
    cairo_translate(g, hx - 4, hy - 5);
    cairo_rotate(g, Rad(-30));
    cairo_scale(g, 1.0, 0.45);
    Circle(g, -3.5, 0, 6);
    cairo_restore(g);
  };
  const Path face = [&](cairo_t* g) {
    cairo_save(g);
    cairo_translate(g, hx, hy);
    cairo_rotate(g, Rad(30));
    cairo_scale(g, 1.3, 0.85);
    Circle(g, 0, 0, 7);
    cairo_restore(g);
  };
  for (const auto& [part, fill] : {std::pair<Path, Rgba>{ear, darker}, std::pair<Path, Rgba>{face, dark}}) {
    part(cr);
    SetSource(cr, fill);
    cairo_fill_preserve(cr);
    SetSource(cr, rim);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  Circle(cr, hx + 1.5, hy - 2.2, 1.9);
  SetSource(cr, Hex(0xffffff));
  cairo_fill(cr);
  Circle(cr, hx + 2, hy - 2.2, 0.9);
  SetSource(cr, Hex(0x101014));
  cairo_fill(cr);
  Circle(cr, hx + 6.5, hy + 3.5, 1.0);  // the nostril
  SetSource(cr, Hex(0x34343a));
  cairo_fill(cr);
  Circle(cr, hx - 5, hy - 5.5, 4.4);
  SetSource(cr, Hex(0xf0f0f4));
  cairo_fill(cr);
}

// --- the anti-glorb: a hot spiked core ------------------------------------------

// The rules give it a collision radius of 13: the solid, spiked core ends
// there; the longer spikes beyond are only a glow.
void DrawAntiGlorb(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  GlowFill(c, [=](cairo_t* g) { Circle(g, cx, cy, 9); }, Hex(0xff2a6a, 0.6), 7, 1.0);
  const Path rays = [=](cairo_t* g) { Star(g, cx, cy, 8, 24, 7, -90); };
  GlowFill(c, rays, Hex(0xff3a8a, 0.22), 2.5, 1.0);
  rays(cr);
  RadialSource(cr, cx, cy, 24, Hex(0xff8ab8, 0.4), Hex(0xd0105a, 0.0), 0.45);
  cairo_fill(cr);
  const Path spikes = [=](cairo_t* g) { Star(g, cx, cy, 8, 13.2, 7.5, -90); };
  spikes(cr);
  RadialSource(cr, cx, cy, 13.2, Hex(0xffd0e0), Hex(0xd0105a), 0.3);
  cairo_fill(cr);
  Star(cr, cx, cy, 8, 9.5, 5.5, -67.5);
  SetSource(cr, Hex(0x5a0024, 0.85));
  cairo_fill(cr);
  Circle(cr, cx, cy, 5);
  RadialSource(cr, cx, cy, 5, Hex(0xffffff), Hex(0xff4a8a));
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

// A streak along +x: bright head at the front, a tail fading behind. The
// pictures are only 9 px high: a thin streak with a tight halo keeps the
// glow inside them.
void DrawSpark(Canvas& c, double thickness, const Rgba& halo) {
  cairo_t* cr = c.cr();
  const double w = c.width(), cy = c.height() / 2.0, t = thickness / 2;
  const Path streak = [=](cairo_t* g) {
    cairo_move_to(g, 2.5, cy);
    cairo_curve_to(g, w * 0.5, cy - t * 0.6, w - 6.5, cy - t, w - 4, cy);
    cairo_curve_to(g, w - 6.5, cy + t, w * 0.5, cy + t * 0.6, 2.5, cy);
    cairo_close_path(g);
  };
  GlowFill(c, streak, halo, 1.0, 1.2);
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
// Spikes stop short of the edge so their tips are not cut square.
const std::vector<StarRecipe> kStars = {
    {3, 0, 1.3, 0.0}, {5, 0, 1.8, 0.8}, {7, 4, 2.4, 0.8}, {9, 4, 3.2, 0.9},
    {11, 0, 2.6, 1.4}, {13, 4, 4.8, 1.2}, {15, 6, 5.8, 1.4}, {19, 8, 7.6, 1.7},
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
  // Rim, ticks and their glow all end well inside the 104 px picture.
  const double m = c.width() / 2.0, r = 40;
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
    cairo_move_to(cr, m + (r - 10) * std::cos(a), m + (r - 10) * std::sin(a));
    cairo_line_to(cr, m + (r + 2.5) * std::cos(a), m + (r + 2.5) * std::sin(a));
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
  out.push_back({"explosion1", 20, 9, [](Canvas& c) { DrawSpark(c, 3.6, Hex(0xfff6e0, 0.9)); }});
  out.push_back({"explosion2", 30, 9, [](Canvas& c) { DrawSpark(c, 3.2, Hex(0xffe8f4, 0.9)); }});
  out.push_back({"explosion3", 42, 9, [](Canvas& c) { DrawSpark(c, 2.8, Hex(0xe8f4ff, 0.9)); }});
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
