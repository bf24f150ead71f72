// Menu pictures: buttons, captions, labels, the chooser arrows, the pointer,
// the mouse cursor and the volume levels.
#include <cmath>
#include <string>
#include <vector>

#include "glow.h"
#include "recipes.h"
#include "shapes.h"
#include "style.h"

namespace art {

namespace {

// Unstated button heights: the main menu's rows are 90 px apart and the
// profile screen's 85, so every button stays clear of its neighbours.
constexpr int kButtonHeight = 78;
constexpr double kCapsuleHeight = 58;
constexpr double kGlowMargin = 10;

struct Button {
  const char* name;
  const char* text;
  int width;   // 0: fitted to the text
  int height;  // 0: kButtonHeight
};

// Action buttons: a glowing capsule with the word in it.
const std::vector<Button> kButtons = {
    {"menu_audiosettings", "audio settings", 0, 0},
    {"menu_back", "back", 199, 100},
    {"menu_continue", "continue", 0, 0},
    {"menu_controls", "controls", 0, 0},
    {"menu_credits", "credits", 0, 0},
    {"menu_deleteprofile", "delete profile", 0, 0},
    {"menu_exit", "exit", 0, 0},
    {"menu_highscores", "high scores", 0, 0},
    {"menu_highscoresettings", "high score settings", 641, 113},
    {"menu_instructions", "instructions", 0, 0},
    {"menu_next", "next", 0, 0},
    {"menu_off", "off", 0, 0},
    {"menu_on", "on", 0, 0},
    {"menu_options", "options", 0, 0},
    {"menu_play", "play", 0, 0},
    {"menu_profiles", "profiles", 0, 0},
    {"menu_quittomenu", "quit to menu", 375, 95},
    {"menu_register", "register", 295, 107},
    {"menu_save", "save", 200, 111},
    {"menu_sendscore", "send score", 377, 106},
    {"menu_useprofile", "use profile", 0, 0},
    {"menu_visitvennixgames", "visit vennix games", 0, 0},
    {"menu_volume", "volume", 0, 0},
    {"yes", "yes", 0, 0},
    {"no", "no", 0, 0},
};

struct Caption {
  const char* name;
  const char* text;  // "\n" breaks a line
  int width;
  int height;
  Align align;  // key-reader captions start at the row's left edge
};

// Row captions: the word alone, glowing. Every caption has one text size,
// whichever screen shows it (the largest at which all of them fit), just under
// the buttons' words.
const std::vector<Caption> kCaptions = {
    {"menu_fire", "fire", 161, 97, Align::Left},
    {"menu_forward", "forward", 280, 97, Align::Left},
    {"menu_reverse", "reverse", 284, 102, Align::Left},
    {"menu_rotateleft", "rotate left", 203, 101, Align::Left},
    {"menu_rotateright", "rotate right", 233, 108, Align::Left},
    {"menu_fx", "effects", 142, 102, Align::Centre},
    {"menu_music", "music", 233, 100, Align::Centre},
    {"menu_selectship", "select\nship", 155, 114, Align::Centre},
};

// Labels over text entries: the buttons' size, no frame.
const std::vector<Caption> kLabels = {
    {"menu_entername", "enter name", 628, 102, Align::Centre},
    {"menu_password", "password", 324, 117, Align::Centre},
    {"menu_username", "user name", 340, 101, Align::Centre},
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(text.substr(start, nl - start));
  lines.push_back(text.substr(start));
  return lines;
}

// Room left and right of the words, enough for their halo to fade.
constexpr double kCaptionPad = 6;

// The largest size at which every line of every caption of the table fits.
double TableSize(const std::vector<Caption>& all, double size) {
  for (const auto& k : all) {
    for (const auto& line : Lines(k.text)) {
      TextStyle s;
      s.size = size;
      size = Fit(line, s, k.width - 2 * kCaptionPad).size;
    }
  }
  return size;
}

int FittedWidth(const char* text) {
  const double w = TextWidth(text, ButtonText());
  return static_cast<int>(std::ceil(w + 2 * 34 + 2 * kGlowMargin));
}

void DrawButton(Canvas& c, const std::string& text) {
  const double w = c.width() - 2 * kGlowMargin;
  const double x = kGlowMargin, y = (c.height() - kCapsuleHeight) / 2;
  const Path capsule = [&](cairo_t* cr) { RoundedRect(cr, x, y, w, kCapsuleHeight, kCapsuleHeight / 2); };
  // Outer halo, then the panel, then a crisp rim and a faint top sheen.
  // The halo dies out within the glow margin, so no edge cuts it.
  GlowFill(c, capsule, WithAlpha(palette::kNeonBlue, 0.55), 4.2, 1.0);
  cairo_t* cr = c.cr();
  capsule(cr);
  LinearSource(cr, 0, y, 0, y + kCapsuleHeight,
               {{0, palette::kPanelTop}, {0.55, palette::kPanelBottom}, {1, Hex(0x0a1a55, 0.95)}});
  cairo_fill(cr);
  NeonStroke(c, capsule, Hex(0x9fdcff), WithAlpha(palette::kNeonCyan, 0.8), 2.2, 3, 1.0);
  cairo_save(cr);
  RoundedRect(cr, x + 10, y + 4, w - 20, kCapsuleHeight * 0.36, kCapsuleHeight * 0.18);
  LinearSource(cr, 0, y + 4, 0, y + 4 + kCapsuleHeight * 0.36,
               {{0, Hex(0xffffff, 0.22)}, {1, Hex(0xffffff, 0.0)}});
  cairo_fill(cr);
  cairo_restore(cr);
  const TextStyle t = Fit(text, ButtonText(), w - 40);
  DrawText(c, text, c.width() / 2.0, c.height() / 2.0, t);
}

void DrawCaption(Canvas& c, const std::string& text, Align align, TextStyle style) {
  const double x = align == Align::Left ? kCaptionPad : c.width() / 2.0;
  DrawLines(c, Lines(text), x, c.height() / 2.0, style, 1.0, align);
}

// A chooser arrow: a glowing triangle pointing left or right.
void DrawArrow(Canvas& c, bool left) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  const double half = 30, depth = 24;
  const double dir = left ? -1 : 1;
  const Path tri = [=](cairo_t* cr) {
    Polygon(cr, {{cx + dir * depth, cy}, {cx - dir * depth, cy - half}, {cx - dir * depth * 0.45, cy},
                 {cx - dir * depth, cy + half}});
  };
  GlowFill(c, tri, WithAlpha(palette::kNeonCyan, 0.9), 7, 1.4);
  cairo_t* cr = c.cr();
  tri(cr);
  LinearSource(cr, cx - dir * depth, cy, cx + dir * depth, cy, {{0, Hex(0x2a7bff)}, {1, Hex(0xbff0ff)}});
  cairo_fill_preserve(cr);
  SetSource(cr, Hex(0xe8fbff));
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// The highlight marker: a lens flare, the same seen from either side.
void DrawPointer(Canvas& c) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  cairo_t* cr = c.cr();
  // The long horizontal streak, tapering to both ends.
  const Path streak = [&](cairo_t* g) {
    cairo_move_to(g, 4, cy);
    cairo_curve_to(g, cx - 20, cy - 3.5, cx - 8, cy - 5, cx, cy - 5);
    cairo_curve_to(g, cx + 8, cy - 5, cx + 20, cy - 3.5, c.width() - 4, cy);
    cairo_curve_to(g, cx + 20, cy + 3.5, cx + 8, cy + 5, cx, cy + 5);
    cairo_curve_to(g, cx - 8, cy + 5, cx - 20, cy + 3.5, 4, cy);
    cairo_close_path(g);
  };
  GlowFill(c, streak, WithAlpha(palette::kNeonCyan, 0.9), 5, 1.3);
  streak(cr);
  LinearSource(cr, 0, 0, c.width(), 0,
               {{0, Hex(0x38d8ff, 0.2)}, {0.5, Hex(0xffffff)}, {1, Hex(0x38d8ff, 0.2)}});
  cairo_fill(cr);
  // The diamond core with its ring.
  const Path diamond = [=](cairo_t* g) { Star(g, cx, cy, 4, 17, 5.5, -90); };
  GlowFill(c, diamond, WithAlpha(palette::kNeonBlue, 1.0), 6, 1.5);
  NeonStroke(c, [=](cairo_t* g) { Circle(g, cx, cy, 11); }, Hex(0x9fe8ff, 0.9),
             WithAlpha(palette::kNeonCyan, 0.7), 1.6, 3);
  diamond(cr);
  RadialSource(cr, cx, cy, 17, Hex(0xffffff), Hex(0x7fd8ff));
  cairo_fill(cr);
  c.MirrorLeftToRight();
}

// The mouse cursor: an arrow whose tip is the top-left pixel.
void DrawCursor(Canvas& c) {
  const Points arrow = {{2, 2}, {2, 30}, {9.5, 23}, {14.5, 34.5}, {19.5, 32.5}, {14.5, 21.5}, {24.5, 21.5}};
  const Path path = [&](cairo_t* g) { Polygon(g, arrow); };
  // The tip sits 2 px from the corner, so a halo all round would be cut by
  // the picture's edges: a soft shadow toward the lower right lifts it instead.
  Glow(c, 1.2, 1.0, [&](cairo_t* g) {
    cairo_translate(g, 1.8, 1.8);
    path(g);
    SetSource(g, Hex(0x000010, 0.55));
    cairo_fill(g);
  });
  cairo_t* cr = c.cr();
  path(cr);
  LinearSource(cr, 2, 2, 16, 34, {{0, Hex(0xffffff)}, {1, Hex(0xa8e4ff)}});
  cairo_fill_preserve(cr);
  SetSource(cr, Hex(0x0a2a8a));
  cairo_set_line_width(cr, 1.4);
  // A mitred tip would run out past the picture's corner.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A volume level: the number and ten rising bars, the first `level` lit.
void DrawVolume(Canvas& c, int level) {
  cairo_t* cr = c.cr();
  TextStyle t = LabelText();
  t.size = 50;
  DrawText(c, std::to_string(level), 38, c.height() / 2.0, t);
  const double x0 = 80, bottom = c.height() / 2.0 + 30, bw = 12, gap = 4.4;
  for (int i = 0; i < 10; ++i) {
    const double h = 14 + 4.6 * i;
    const double x = x0 + i * (bw + gap);
    const Path bar = [=](cairo_t* g) { RoundedRect(g, x, bottom - h, bw, h, 3); };
    const bool lit = i < level;
    const Rgba colour = Mix(Hex(0x38d8ff), Hex(0x5dff7a), i / 9.0);
    if (lit) {
      GlowFill(c, bar, WithAlpha(colour, 0.8), 4, 1.0);
      bar(cr);
      LinearSource(cr, 0, bottom - h, 0, bottom, {{0, Mix(colour, Hex(0xffffff), 0.55)}, {1, colour}});
      cairo_fill(cr);
    } else {
      bar(cr);
      SetSource(cr, Hex(0x1a2a5a, 0.55));
      cairo_fill_preserve(cr);
      SetSource(cr, Hex(0x4a6ab0, 0.7));
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
  }
}

}  // namespace

void AddMenuPictures(Pictures& out) {
  for (const auto& b : kButtons) {
    const int w = b.width != 0 ? b.width : FittedWidth(b.text);
    const int h = b.height != 0 ? b.height : kButtonHeight;
    const std::string text = b.text;
    out.push_back({b.name, w, h, [text](Canvas& c) { DrawButton(c, text); }});
  }
  for (const auto* table : {&kCaptions, &kLabels}) {
    for (const auto& k : *table) {
      TextStyle style = table == &kCaptions ? CaptionText() : LabelText();
      style.size = TableSize(*table, style.size);
      const std::string text = k.text;
      const Align align = k.align;
      out.push_back({k.name, k.width, k.height, [=](Canvas& c) { DrawCaption(c, text, align, style); }});
    }
  }
  out.push_back({"menu_select_left", 110, 109, [](Canvas& c) { DrawArrow(c, true); }});
  out.push_back({"menu_select_right", 86, 109, [](Canvas& c) { DrawArrow(c, false); }});
  out.push_back({"pointer", 102, 48, DrawPointer});
  out.push_back({"cursor", 28, 38, DrawCursor});
  for (int level = 0; level <= 10; ++level)
    out.push_back({"volume_" + std::to_string(level), 246, 105, [level](Canvas& c) { DrawVolume(c, level); }});
}

}  // namespace art
