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
  const int w = W(src), h = H(src);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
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
  explicit Scene(std::map<std::string, SurfacePtr>& images) : canvas_(800, 600), images_(images) {
    cairo_set_source_rgb(canvas_.cr(), 0, 0, 0);
    cairo_paint(canvas_.cr());
  }
  Canvas& canvas() { return canvas_; }
  SurfacePtr Get(const std::string& name) { return images_.at(name); }

  // Drawn about its centre, like every image of the game.
  void Draw(const SurfacePtr& s, double x, double y, double alpha = 1, double rotation = 0,
            double scale = 1) {
    cairo_t* cr = canvas_.cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, Rad(rotation));
    cairo_scale(cr, scale, scale);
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
      const double depth = 0.6 + 0.2 * layer;
      for (int i = 0; i < 50; ++i) {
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
  void Pointers(double itemWidth, double y) {
    const SurfacePtr p = Get("pointer");
    const double pw = W(p) / 2;
    Draw(p, 400 - itemWidth / 2 - pw, y);
    Draw(p, 400 + itemWidth / 2 + pw, y);
  }
  void Cursor(double mx, double my) {
    const SurfacePtr c = Get("cursor");
    Draw(c, mx + W(c) / 2, my + H(c) / 2);
  }
  void Buttons(const std::vector<std::pair<std::string, double>>& items, size_t highlighted) {
    for (size_t i = 0; i < items.size(); ++i) Draw(items[i].first, 400, items[i].second, i == highlighted ? 1.0 : 0.9);
    Pointers(W(Get(items[highlighted].first)), items[highlighted].second);
  }
  void Dialog(const std::string& message, double my) {
    Rect(0, 0, 800, 600, 0.5, 0.5, 0.5, 0.25);
    Rect(152, 152, 500, 300, 0, 0, 1, 1);
    Rect(150, 150, 500, 300, 1, 1, 1, 1);
    Rect(152, 152, 496, 296, 0, 0, 0, 1);
    Draw(message, 400, my);
  }
  static unsigned Next(unsigned& seed) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xffffff;
  }

 private:
  Canvas canvas_;
  std::map<std::string, SurfacePtr>& images_;
};

void MainMenu(Scene& s) {
  s.Stars(1);
  s.Draw("logo", 400, H(s.Get("logo")) / 2);
  s.Draw("sheepstar", 491, 43);
  s.Buttons({{"menu_play", 180}, {"menu_highscores", 270}, {"menu_instructions", 360},
             {"menu_credits", 450}, {"menu_exit", 540}},
            0);
  s.Cursor(560, 330);
}

void PlayScreen(Scene& s) {
  s.Stars(2);
  const SurfacePtr g = s.Get("glorboid");
  s.Draw(g, 180, 420, 1, 20, 1.0);
  s.Draw(Tint(g, 0, 255, 0), 600, 180, 1, 60, 1.4);
  s.Draw(Tint(g, 255, 120, 120), 620, 450, 1, 10, 1.9);
  s.Draw(Tint(g, 120, 120, 255), 330, 170, 1, 45, 1.0);
  for (int i = 0; i < 6; ++i) s.Draw("antiglorb", 660 + 40 * std::cos(Rad(60 * i)) * 2, 440 + 80 * std::sin(Rad(60 * i)), 1, i * 30);
  s.Draw("powerpod", 480, 330);
  s.Text("Collect!", 480, 330 - 38, 0.2, true);
  s.Draw("powerpod", 250, 250);
  // An explosion's three rings.
  for (int ring = 0; ring < 3; ++ring) {
    const std::string img = "explosion" + std::to_string(ring + 1);
    for (int i = 0; i < 16; ++i) {
      const double a = 22.5 * i + ring * 7;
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
  cairo_rectangle(cr, 126, 63, 100, 16);
  cairo_clip(cr);
  cairo_set_source_surface(cr, bar.get(), 126, 63);
  cairo_paint(cr);
  cairo_restore(cr);
  s.Text("1500", 600, 120, 0.28, true);
}

void MessageScreen(Scene& s, const std::string& message) {
  PlayScreen(s);
  s.Draw(message, 400, 300, 1, 0, 0.82);
}

void ProfileDialog(Scene& s) {
  s.Stars(3);
  s.Text("kevin @120", 400, 40, 0.5, true);
  s.Buttons({{"menu_useprofile", 120}, {"menu_highscoresettings", 205}, {"menu_audiosettings", 290},
             {"menu_controls", 375}, {"menu_deleteprofile", 460}, {"menu_back", 555}},
            4);
  s.Dialog("areyousure", 200);
  s.Buttons({{"yes", 300}, {"no", 400}}, 0);
  s.Cursor(420, 310);
}

void KeyErrorDialog(Scene& s) {
  s.Stars(4);
  s.Dialog("keyerror", 260);
  s.Buttons({{"menu_continue", 400}}, 0);
}

void CredentialsDialog(Scene& s) {
  s.Stars(5);
  s.Dialog("invalidcredentials", 260);
  s.Buttons({{"menu_continue", 400}}, 0);
}

void SheepDialog(Scene& s) {
  MainMenu(s);
  s.Dialog("menu_sheepmode", 200);
  s.Buttons({{"menu_on", 300}, {"menu_off", 400}}, 0);
}

void PlayMenu(Scene& s) {
  s.Stars(6);
  s.Draw("menu_play", 400, 140, 0.9);
  s.Draw("menu_selectship", 177, 290, 1.0);
  s.Draw("menu_select_left", 309, 290);
  s.Draw("ship_details_trident", 489, 290);
  s.Draw("menu_select_right", 657, 290, 0.9);
  s.Pointers(601, 290);
  s.Draw("menu_profiles", 400, 440, 0.9);
  s.Draw("menu_back", 400, 540, 0.9);
}

void Help(Scene& s, int page) {
  s.Stars(7);
  const SurfacePtr g = s.Get("glorboid");
  if (page == 1) {
    s.Draw(g, 247, 49, 1, 30);
    s.Draw(g, 244, 274, 1, 70);
    s.Draw("timer_border", 294, 206);
    s.Draw("timer_bar", 294, 206, 0.6);
  } else if (page == 2) {
    s.Draw(g, 134, 127, 1, 10);
    s.Draw(g, 381, 355, 1, 50);
    s.Draw(Tint(g, 255, 60, 60), 264, 49, 1, 0);
    s.Draw(Tint(g, 255, 150, 150), 344, 205, 1, 90);
    s.Draw("antiglorb", 744, 50, 1, 0);
    s.Draw("antiglorb", 352, 126, 1, 20);
    s.Draw("antiglorb", 440, 272, 1, 40);
  }
  s.Draw("help_page" + std::to_string(page), 400, 200);
  s.Buttons({{page == 3 ? "menu_quittomenu" : "menu_next", 440}, {"menu_play", 540}}, 0);
}

void Audio(Scene& s) {
  s.Stars(8);
  s.Draw("menu_music", 179, 200);
  s.Draw("menu_select_left", 350, 200);
  s.Draw("volume_8", 528, 200);
  s.Draw("menu_select_right", 694, 200);
  s.Pointers(675, 200);
  s.Draw("menu_fx", 179, 300, 0.9);
  s.Draw("menu_select_left", 305, 300, 0.9);
  s.Draw("volume_3", 483, 300);
  s.Draw("menu_select_right", 649, 300, 0.9);
  s.Draw("menu_save", 400, 460, 0.9);
  s.Draw("menu_back", 400, 540, 0.9);
}

void Controls(Scene& s) {
  s.Stars(9);
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"menu_forward", "up"}, {"menu_reverse", "down"}, {"menu_rotateleft", "left"},
      {"menu_rotateright", "right"}, {"menu_fire", "space"}};
  for (size_t i = 0; i < rows.size(); ++i) {
    const double y = 40 + 80 * i;
    const SurfacePtr c = s.Get(rows[i].first);
    s.Draw(c, 102 + W(c) / 2, y, i == 0 ? 1.0 : 0.9);
    TextStyle t;
    t.size = 64;
    t.shadow_offset = 2;
    t.glow_strength = 0;
    DrawText(s.canvas(), rows[i].second, 698, y, t, Align::Right);
  }
  s.Pointers(596, 40);
  s.Draw("menu_save", 400, 460, 0.9);
  s.Draw("menu_back", 400, 540, 0.9);
}

void Loading(Scene& s) {
  s.Draw("vennixgames", 400, 300);
  s.Rect(202, 466, 396, 16, 1, 1, 1, 1);
  s.Rect(204, 468, 250, 12, 0, 0, 1, 1);
}

void Credits(Scene& s) {
  s.Stars(10);
  s.Draw("credits", 400, 225);
  s.Buttons({{"menu_visitvennixgames", 480}, {"menu_back", 560}}, 0);
}

void NewProfile(Scene& s) {
  s.Stars(11);
  s.Draw("logo", 400, 76);
  s.Draw("profile_instruction", 400, 200);
  s.Text("kev_", 400, 300, 0.5, true);
  s.Buttons({{"menu_save", 400}, {"menu_back", 500}}, 0);
}

void SendScore(Scene& s) {
  s.Stars(12);
  s.Draw("menu_entername", 400, 40);
  s.Text("25300", 400, 130, 0.5, true);
  s.Text("kevin_", 400, 220, 0.5, true);
  s.Buttons({{"menu_sendscore", 310}, {"menu_highscoresettings", 400}, {"menu_quittomenu", 490}}, 0);
}

void HighScoreSettings(Scene& s) {
  s.Stars(13);
  s.Buttons({{"menu_register", 40}, {"menu_save", 460}, {"menu_back", 540}}, 0);
  s.Draw("menu_username", 400, 110);
  s.Text("kevin", 400, 200, 0.5, true);
  s.Draw("menu_password", 400, 290);
  s.Text("OOOO_", 400, 380, 0.5, true);
}

void Unlock(Scene& s) {
  s.Stars(14);
  s.Text("kevin", 400, 40, 0.5, true);
  s.Draw("newshipunlocked", 400, 140);
  s.Draw("menu_selectship", 177, 300);
  s.Draw("menu_select_left", 309, 300);
  s.Draw("ship_details_thegift", 489, 300);
  s.Draw("menu_select_right", 657, 300);
  s.Buttons({{"menu_save", 500}}, 0);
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
  for (int i = 0; i < 12; ++i) s.Draw(ships[i], 100 + (i % 4) * 200, 100 + (i / 4) * 200, 1, 0, 4);
}

}  // namespace

bool MockScreens(const std::string& out_dir, const std::string& images_dir) {
  std::map<std::string, SurfacePtr> images;
  if (!LoadAll(images_dir, images)) return false;
  const std::vector<std::pair<std::string, std::function<void(Scene&)>>> scenes = {
      {"main_menu", MainMenu},
      {"play", PlayScreen},
      {"message", [](Scene& s) { MessageScreen(s, "message_whataglorbup"); }},
      {"message_gameover", [](Scene& s) { MessageScreen(s, "message_gameover"); }},
      {"dialog_delete", ProfileDialog},
      {"dialog_keyerror", KeyErrorDialog},
      {"dialog_credentials", CredentialsDialog},
      {"dialog_sheep", SheepDialog},
      {"play_menu", PlayMenu},
      {"help1", [](Scene& s) { Help(s, 1); }},
      {"help2", [](Scene& s) { Help(s, 2); }},
      {"help3", [](Scene& s) { Help(s, 3); }},
      {"audio", Audio},
      {"controls", Controls},
      {"loading", Loading},
      {"credits", Credits},
      {"new_profile", NewProfile},
      {"send_score", SendScore},
      {"highscore_settings", HighScoreSettings},
      {"unlock", Unlock},
      {"zoom_sprites", ZoomSprites},
      {"zoom_ships", ZoomShips},
  };
  std::error_code ec;
  std::filesystem::create_directories(out_dir, ec);
  for (const auto& [name, draw] : scenes) {
    Scene s(images);
    draw(s);
    if (!Save(s.canvas(), out_dir + "/" + name + ".png")) return false;
  }
  return true;
}

}  // namespace art
