/*
 * Composes 800×600 review frames from the generated pictures read back from disk. Scene owns a
 * canvas painted black and borrows the shared image map. Its Draw places an image centred on a
 * point with rotation, scale and alpha, and Text draws captions. Stars scatters tinted star
 * sprites using a small linear congruential generator, so a given seed always gives the same
 * field. MockScreens runs each scene function on a fresh Scene and saves the result to its own
 * PNG, stopping at the first failed save.
 */
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "shapes.h"
#include "text.h"

namespace art {

namespace {

// --- the mock-up scenes ------------------------------------------------------

// A surface multiplied by a colour, the way the game tints an image.
SurfacePtr Tint(const SurfacePtr& src, int r, int g, int b) {
  // The output has the source's size. Each colour byte is multiplied by its factor over 255 while
  // alpha is kept; for example, a byte of 200 with g = 120 gives 200 × 120 / 255 = 94. This keeps
  // premultiplied colour at or below alpha.
  const int w = W(src), h = H(src);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // Flushing makes the source's pending drawing visible in its pixel data before it is read.
  cairo_surface_flush(src.get());
  const int ss = cairo_image_surface_get_stride(src.get()), ds = cairo_image_surface_get_stride(out);
  const unsigned char* sd = cairo_image_surface_get_data(src.get());
  unsigned char* dd = cairo_image_surface_get_data(out);
  for (int y = 0; y < h; ++y) {
    const auto* sp = reinterpret_cast<const uint32_t*>(sd + y * ss);
    auto* dp = reinterpret_cast<uint32_t*>(dd + y * ds);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = sp[x];
      const uint32_t a = p >> 24, pr = ((p >> 16) & 0xff) * r / 255, pg = ((p >> 8) & 0xff) * g / 255,
                     pb = (p & 0xff) * b / 255;
      dp[x] = (a << 24) | (pr << 16) | (pg << 8) | pb;
    }
  }
  cairo_surface_mark_dirty(out);
  return SurfacePtr(out, cairo_surface_destroy);
}

class Scene {
 public:
  // images_ is a reference, so the map must outlive the Scene.
  explicit Scene(std::map<std::string, SurfacePtr>& images) : canvas_(800, 600), images_(images) {
    cairo_set_source_rgb(canvas_.cr(), 0, 0, 0);
    cairo_paint(canvas_.cr());
  }
  Canvas& canvas() { return canvas_; }
  // at() throws for an unknown name; main catches this and reports it.
  SurfacePtr Get(const std::string& name) { return images_.at(name); }

  // Drawn about its centre, like every image of the game.
  void Draw(const SurfacePtr& s, double x, double y, double alpha = 1, double rotation = 0,
            double scale = 1) {
    cairo_t* cr = canvas_.cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, Rad(rotation));
    cairo_scale(cr, scale, scale);
    // Translate, rotate, then scale means the image is scaled and turned about its own centre
    // before being moved to (x, y). The integer halving puts the centre of an image of width 33 at
    // offset −16.
    cairo_set_source_surface(cr, s.get(), -(W(s) / 2), -(H(s) / 2));
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
  }
  void Draw(const std::string& name, double x, double y, double alpha = 1, double rotation = 0,
            double scale = 1) {
    Draw(Get(name), x, y, alpha, rotation, scale);
  }
  // Live text: white over a blue shadow 4 x scale away, top-left or centred.
  void Text(const std::string& text, double x, double y, double scale, bool centred = false) {
    TextStyle s;
    // At scale 0.2 the size is 25.6 and the shadow offset is 0.8.
    s.size = 128 * scale;
    s.shadow_offset = 4 * scale;
    s.glow_strength = 0;
    const double cap = CapHeight(s);
    if (centred)
      DrawText(canvas_, text, x, y, s, Align::Centre);
    else
      DrawText(canvas_, text, x, y + s.size * 0.2 + cap / 2, s, Align::Left);
  }
  void Stars(unsigned seed) {
    for (int layer = 0; layer < 3; ++layer) {
      // The three layers use depths 0.6, 0.8 and 1.0 as both the scale and an alpha factor, so
      // deeper layers are smaller and dimmer.
      const double depth = 0.6 + 0.2 * layer;
      for (int i = 0; i < 50; ++i) {
        // Each star takes five draws from the generator in a fixed order; changing that order
        // changes the whole field for a given seed.
        const double x = Next(seed) % 800, y = Next(seed) % 600;
        const int grey = Next(seed) % 256;
        const std::string star = "star" + std::to_string(1 + Next(seed) % 8);
        Draw(Tint(Get(star), grey, grey, grey), x, y, (0.75 + (Next(seed) % 25) / 100.0) * depth, 0,
             depth);
      }
    }
  }
  void Rect(double x, double y, double w, double h, double r, double g, double b, double a) {
    cairo_set_source_rgba(canvas_.cr(), r, g, b, a);
    cairo_rectangle(canvas_.cr(), x, y, w, h);
    cairo_fill(canvas_.cr());
  }
  static unsigned Next(unsigned& seed) {
    // The unsigned arithmetic wraps modulo 2^32. The result drops the low 8 bits and keeps the
    // next 24.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xffffff;
  }

 private:
  Canvas canvas_;
  std::map<std::string, SurfacePtr>& images_;
};

void PlayScreen(Scene& s) {
  s.Stars(2);
  const SurfacePtr g = s.Get("glorboid");
  s.Draw(g, 180, 420, 1, 20, 1.0);
  s.Draw(Tint(g, 0, 255, 0), 600, 180, 1, 60, 1.4);
  s.Draw(Tint(g, 255, 120, 120), 620, 450, 1, 10, 1.9);
  s.Draw(Tint(g, 120, 120, 255), 330, 170, 1, 45, 1.0);
  // The six antiglorbs sit 60 degrees apart on a circle of radius 80 around (660, 440); 40 × 2
  // horizontally equals 80 vertically.
  for (int i = 0; i < 6; ++i) s.Draw("antiglorb", 660 + 40 * std::cos(Rad(60 * i)) * 2, 440 + 80 * std::sin(Rad(60 * i)), 1, i * 30);
  s.Draw("powerpod", 480, 330);
  s.Text("Collect!", 480, 330 - 38, 0.2, true);
  s.Draw("powerpod", 250, 250);
  // An explosion's three rings.
  for (int ring = 0; ring < 3; ++ring) {
    const std::string img = "explosion" + std::to_string(ring + 1);
    for (int i = 0; i < 16; ++i) {
      const double a = 22.5 * i + ring * 7;
      // The rings have radii 20, 42 and 64 and alphas 0.9, 0.75 and 0.6. Each ring's angles are
      // turned 7 degrees further than the previous ring's.
      const double r = 20 + ring * 22;
      s.Draw(img, 180 + r * std::cos(Rad(a)), 420 + r * std::sin(Rad(a)), 0.9 - ring * 0.15, a);
    }
  }
  // The ship, its exhaust and shots.
  for (int i = 0; i < 8; ++i) s.Draw("particle", 400 + 4 + i * 3, 330 + 22 + i * 6, 1 - i * 0.08, 0, 0.6 + i * 0.08);
  s.Draw("ship_avenger", 400, 330, 1, 270);
  for (int i = 0; i < 3; ++i) s.Draw("glorb", 400, 290 - i * 40, 1, i * 30);
  s.Draw("ship_warhawk", 100, 120, 1, 30);
  s.Draw("player_wait", 720, 300, 0.8);
  s.Draw("ship_trident", 720, 300, 1, 270);
  s.Text("Ships: 2", 50, 20, 0.2);
  s.Text("Power Pods: 12", 300, 20, 0.2);
  s.Text("Multiplier: x4", 600, 20, 0.2);
  s.Text("Score: 15400", 300, 50, 0.2);
  s.Text("Time: ", 50, 50, 0.2);
  s.Draw("timer_border", 201, 71);
  const SurfacePtr bar = s.Get("timer_bar");
  cairo_t* cr = s.canvas().cr();
  cairo_save(cr);
  // Clipping to a 100×16 box shows only that part of the bar.
  cairo_rectangle(cr, 126, 63, 100, 16);
  cairo_clip(cr);
  cairo_set_source_surface(cr, bar.get(), 126, 63);
  cairo_paint(cr);
  cairo_restore(cr);
  s.Text("1500", 600, 120, 0.28, true);
}

void MessageScreen(Scene& s, const std::string& message) {
  PlayScreen(s);
  // The message is drawn at 0.82 scale over a complete play screen.
  s.Draw(message, 400, 300, 1, 0, 0.82);
}

// Small pictures enlarged, to judge their detail.
void ZoomSprites(Scene& s) {
  cairo_set_source_rgb(s.canvas().cr(), 0.03, 0.035, 0.07);
  cairo_paint(s.canvas().cr());
  s.Draw("glorboid", 110, 110, 1, 0, 2);
  s.Draw("sheep", 330, 110, 1, 0, 2);
  s.Draw("antiglorb", 520, 100, 1, 0, 2.5);
  s.Draw("powerpod", 690, 110, 1, 0, 2.5);
  s.Draw("glorb", 80, 300, 1, 0, 4);
  s.Draw("particle", 190, 300, 1, 0, 4);
  s.Draw("explosion1", 300, 270, 1, 0, 4);
  s.Draw("explosion2", 300, 310, 1, 0, 4);
  s.Draw("explosion3", 300, 350, 1, 0, 4);
  s.Draw("sheepstar", 450, 300, 1, 0, 4);
  s.Draw("player_wait", 640, 320, 1, 0, 2);
  for (int i = 0; i < 8; ++i) s.Draw("star" + std::to_string(i + 1), 60 + i * 90, 470, 1, 0, 4);
  s.Draw("cursor", 80, 560, 1, 0, 2);
  s.Draw("pointer", 300, 560, 1, 0, 2);
}

void ZoomShips(Scene& s) {
  cairo_set_source_rgb(s.canvas().cr(), 0.03, 0.035, 0.07);
  cairo_paint(s.canvas().cr());
  const char* ships[] = {"ship_avenger", "ship_carrot", "ship_harrier", "ship_i", "ship_tree", "ship_trident",
                         "ship_ulysses", "ship_victor", "ship_vulcan", "ship_warbird", "ship_warhawk", "ship_xyzzy"};
  // Twelve ships in 4 columns and 3 rows, 200 pixels apart.
  for (int i = 0; i < 12; ++i) s.Draw(ships[i], 100 + (i % 4) * 200, 100 + (i / 4) * 200, 1, 0, 4);
}

}  // namespace

bool MockScreens(const std::string& out_dir, const std::string& images_dir) {
  std::map<std::string, SurfacePtr> images;
  if (!LoadAll(images_dir, images)) return false;
  // The menu screens are drawn for real by the screenshot program of the
  // tests (tests/screens); what stays here is what no single real frame
  // shows: every play-field picture at once, tinted as the game tints them,
  // the pop-up messages at their shown size, and the small pictures enlarged.
  const std::vector<std::pair<std::string, std::function<void(Scene&)>>> scenes = {
      {"play", PlayScreen},
      {"message", [](Scene& s) { MessageScreen(s, "message_whataglorbup"); }},
      {"message_gameover", [](Scene& s) { MessageScreen(s, "message_gameover"); }},
      {"zoom_sprites", ZoomSprites},
      {"zoom_ships", ZoomShips},
  };
  std::error_code ec;
  // The error code is not checked here; if the folder cannot be made, the first Save fails and
  // reports it.
  std::filesystem::create_directories(out_dir, ec);
  for (const auto& [name, draw] : scenes) {
    // Each scene gets its own Scene, so nothing drawn carries over from one to the next.
    Scene s(images);
    draw(s);
    if (!Save(s.canvas(), out_dir + "/" + name + ".png")) return false;
  }
  return true;
}

}  // namespace art
