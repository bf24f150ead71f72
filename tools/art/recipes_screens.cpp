// Whole-screen pictures: the logos, credits, help pages, pop-up messages,
// dialog messages and the one-off labels of the profile screens.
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

// --- pop-up messages: shown turning and growing to 0.82 of their size -------------

struct Message {
  const char* name;
  const char* text;
  Rgba glow;  // green for good news, pink for a lost ship
};

const std::vector<Message> kMessages = {
    {"message_allglorbedout", "ALL GLORBED OUT!", Hex(0xff3aa8, 0.95)},
    {"message_extralife", "EXTRA LIFE!", Hex(0x3aff7a, 0.95)},
    {"message_glorbedit", "GLORBED IT!", Hex(0xff3aa8, 0.95)},
    {"message_glorbinghell", "GLORBING HELL!", Hex(0xff3aa8, 0.95)},
    {"message_gameover", "GAME OVER", Hex(0xff3a4e, 0.95)},
    {"message_levelup", "LEVEL UP!", Hex(0x3aff7a, 0.95)},
    {"message_timeout", "TIME OUT!", Hex(0xffa83a, 0.95)},
    {"message_whataglorbup", "WHAT A GLORB-UP!", Hex(0xff3aa8, 0.95)},
    {"message_youglorbed", "YOU GLORBED!", Hex(0xff3aa8, 0.95)},
};

void DrawMessage(Canvas& c, const Message& m) {
  TextStyle t;
  t.size = 100;
  t.glow = m.glow;
  t.glow_sigma = 9;
  t.glow_strength = 1.6;
  t = Fit(m.text, t, c.width() - 60);
  // A streak under the words, in the message's colour.
  const double cy = c.height() / 2.0, half = TextWidth(m.text, t) / 2 + 14;
  const double ly = cy + CapHeight(t) / 2 + 14, lx = c.width() / 2.0;
  const Path streak = [&](cairo_t* g) {
    cairo_move_to(g, lx - half, ly);
    cairo_curve_to(g, lx - half / 2, ly - 2.5, lx - 20, ly - 3, lx, ly - 3);
    cairo_curve_to(g, lx + 20, ly - 3, lx + half / 2, ly - 2.5, lx + half, ly);
    cairo_curve_to(g, lx + half / 2, ly + 2.5, lx + 20, ly + 3, lx, ly + 3);
    cairo_curve_to(g, lx - 20, ly + 3, lx - half / 2, ly + 2.5, lx - half, ly);
    cairo_close_path(g);
  };
  GlowFill(c, streak, m.glow, 4, 1.2);
  streak(c.cr());
  LinearSource(c.cr(), lx - half, 0, lx + half, 0,
               {{0, Hex(0xffffff, 0.0)}, {0.5, Hex(0xffffff, 0.95)}, {1, Hex(0xffffff, 0.0)}});
  cairo_fill(c.cr());
  DrawText(c, m.text, c.width() / 2.0, cy - 4, t);
}

// --- dialog messages and single labels --------------------------------------------

struct Panel {
  const char* name;
  int width, height;
  std::vector<std::string> lines;  // the first line is the headline
  double headline, body;           // text sizes
  double y;                        // middle of the block
};

const std::vector<Panel> kPanels = {
    {"areyousure", 451, 111, {"Are you sure?", "This profile will be deleted."}, 50, 24, 58},
    {"invalidcredentials", 503, 225,
     {"Login failed", "The user name or password", "is missing or was not accepted.", "Register on the high score site,",
      "then try again."},
     48, 24, 112},
    {"keyerror", 504, 224,
     {"Key clash!", "Two controls share the same key.", "Give every control a key", "of its own, then save."},
     48, 24, 112},
    {"menu_sheepmode", 387, 118, {"sheep mode"}, 60, 0, 59},
    {"newshipunlocked", 620, 96, {"new ship unlocked!"}, 60, 0, 48},
    {"profile_instruction", 720, 86, {"type a name for your profile", "up to 8 lower-case letters or digits"}, 34, 24, 43},
};

void DrawPanel(Canvas& c, const Panel& p) {
  TextStyle head = LabelText();
  head.size = p.headline;
  head = Fit(p.lines[0], head, c.width() - 24);
  TextStyle body = BodyText(p.body);
  if (p.lines.size() == 1) {
    DrawText(c, p.lines[0], c.width() / 2.0, p.y, head);
    return;
  }
  const double lead = p.body * 1.3;
  const double block = head.size * 0.9 + lead * (p.lines.size() - 1);
  double y = p.y - block / 2 + head.size * 0.35;
  DrawText(c, p.lines[0], c.width() / 2.0, y, head);
  y += head.size * 0.55 + lead * 0.75;
  for (size_t i = 1; i < p.lines.size(); ++i, y += lead) {
    TextStyle b = Fit(p.lines[i], body, c.width() - 24);
    DrawText(c, p.lines[i], c.width() / 2.0, y, b);
  }
}

// --- the game logo: the star on the logo is the dot of its i ----------------------
// The main menu draws the logo with its top on the screen's top, centred, and
// lays the sheep star over it centred at (491, 43): (481.5, 43) here. The
// word is centred on the picture, sized so that its dotless i stands right
// under that star, and kept high enough that its shadow ends well above the
// play button, whose capsule starts at y 151.

void DrawLogo(Canvas& c) {
  cairo_t* cr = c.cr();
  const std::string before = "Glorbo", stem = "\xc4\xb1", word = "Glorbo\xc4\xb1" "dz";
  const double star_x = 481.5, star_y = 43.0, centre = c.width() / 2.0;
  TextStyle t;
  t.glow = Hex(0x3a78ff, 1.0);
  t.glow_sigma = 8;
  t.glow_strength = 1.6;
  t.shadow_offset = 4;
  // Widths grow with the size: find the size that puts the i's middle under
  // the star when the word is centred.
  t.size = 100;
  const double reach = TextWidth(before, t) + TextWidth(stem, t) / 2 - TextWidth(word, t) / 2;
  t.size = 100 * (star_x - centre) / reach;
  const double left = centre - TextWidth(word, t) / 2;
  // The stem's top a little under the star's lower points.
  double x0, y0, x1, y1;
  cairo_save(cr);
  TextPath(cr, stem, 0, 0, t, Align::Left);
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_new_path(cr);
  cairo_restore(cr);
  const double middle = star_y + 14.5 - y0;  // DrawText places by the middle of the capitals
  const double cap = CapHeight(t);
  // An orbit ring behind the word.
  NeonStroke(c, [&](cairo_t* g) {
      cairo_save(g);
      cairo_translate(g, centre, middle + 8);
      cairo_scale(g, 1, 0.2);
      cairo_arc(g, 0, 0, 372, Rad(-200), Rad(20));
      cairo_restore(g);
    }, Hex(0x9fe8ff, 0.8), Hex(0x38d8ff, 0.8), 2.2, 4, 1.0);
  DrawText(c, word, left, middle, t, Align::Left);
  // Fill the letters again with a cool gradient over the white.
  cairo_save(cr);
  TextPath(cr, word, left, middle, t, Align::Left);
  LinearSource(cr, 0, middle - cap / 2, 0, middle + cap / 2,
               {{0, Hex(0xffffff, 0.0)}, {0.55, Hex(0xffffff, 0.0)}, {1, Hex(0x9fd8ff, 0.75)}});
  cairo_fill(cr);
  cairo_restore(cr);
  // The dot of the i: a star of its own, just inside the outline of the sheep
  // star the main menu lays over it, so screens without that star still
  // spell the word and the hidden pulse only shows the dot dimming.
  GlowFill(c, [&](cairo_t* g) { Circle(g, star_x, star_y, 7); }, Hex(0xffd23a, 0.9), 6, 1.0);
  Star(cr, star_x, star_y + 0.8, 5, 10.5, 4.5, -90);
  RadialSource(cr, star_x, star_y, 10.5, Hex(0xffffff), Hex(0xffc21a), 0.15);
  cairo_fill(cr);
  c.FadeEdges(7);
}

// --- the maker's logo on the loading screen -----------------------------------------

void DrawVennix(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = 112;
  // A hexagon ring holding a bold V.
  const Path hex = [=](cairo_t* g) {
    for (int i = 0; i < 6; ++i) {
      const double a = Rad(60.0 * i - 90);
      if (i == 0)
        cairo_move_to(g, cx + 82 * std::cos(a), cy + 82 * std::sin(a));
      else
        cairo_line_to(g, cx + 82 * std::cos(a), cy + 82 * std::sin(a));
    }
    cairo_close_path(g);
  };
  NeonStroke(c, hex, Hex(0xd8f8ff), Hex(0x38d8ff, 0.9), 4, 6, 1.4);
  const Path vee = [=](cairo_t* g) {
    Polygon(g, {{cx - 50, cy - 42}, {cx - 24, cy - 42}, {cx, cy + 14}, {cx + 24, cy - 42}, {cx + 50, cy - 42},
                {cx + 8, cy + 52}, {cx - 8, cy + 52}});
  };
  GlowFill(c, vee, Hex(0xff3aa8, 0.9), 8, 1.4);
  vee(cr);
  LinearSource(cr, 0, cy - 42, 0, cy + 52, {{0, Hex(0xffffff)}, {0.5, Hex(0xffa8e0)}, {1, Hex(0xff3aa8)}});
  cairo_fill(cr);
  TextStyle t = LabelText();
  t.size = 62;
  t.spacing = 3;
  DrawText(c, "Vennix Games", cx, 246, Fit("Vennix Games", t, c.width() - 30));
}

// --- credits --------------------------------------------------------------------------

void DrawCreditsPanel(Canvas& c);

void DrawCredits(Canvas& c) {
  DrawCreditsPanel(c);
  const double cx = c.width() / 2.0;
  TextStyle title = LabelText();
  title.size = 60;
  DrawText(c, "Glorboidz", cx, 50, title);
  TextStyle head = BodyText(21);
  head.fill = Hex(0x9fe8ff);
  head.glow = Hex(0x38d8ff, 0.9);
  TextStyle body = BodyText(25);
  struct Section {
    const char* head;
    std::vector<const char*> lines;
  };
  const std::vector<Section> sections = {
      {"game", {"made by the Glorboidz team"}},
      {"font", {"Play by Jonas Hecksher", "SIL Open Font License"}},
      {"art and sound", {"generated by the build", "from our own recipes"}},
  };
  double y = 112;
  for (const auto& s : sections) {
    DrawText(c, s.head, cx, y, head);
    y += 30;
    for (const char* line : s.lines) {
      DrawText(c, line, cx, y, Fit(line, body, c.width() - 40));
      y += 29;
    }
    y += 16;
  }
  TextStyle thanks = LabelText();
  thanks.size = 30;
  thanks.glow = Hex(0xff3aa8, 0.9);
  DrawText(c, "thanks for playing!", cx, 404, thanks);
  c.FadeEdges(3);
}

// --- help pages: a dark glass panel with windows onto the live objects -----------

struct Block {
  double x, y;  // left edge (or centre) and middle of the block, in page pixels
  std::vector<std::string> lines;
  double size;
  enum Kind { Body, Heading, Note, Label } kind = Body;
  double max_width = 0;  // 0: to the page's right edge
};

// A see-through window in the panel: a circle, or a rounded box when w > 0.
struct Window {
  double x, y, r;
  double w = 0, h = 0;
};

TextStyle BlockStyle(const Block& b) {
  TextStyle s = BodyText(b.size);
  switch (b.kind) {
    case Block::Heading:
      s = LabelText();
      s.size = b.size;
      break;
    case Block::Note:
    case Block::Label:
      s.fill = Hex(0x9fe8ff);
      s.glow = Hex(0x38d8ff, 0.9);
      break;
    case Block::Body:
      break;
  }
  return s;
}

void DrawBlocks(Canvas& c, const std::vector<Block>& blocks) {
  for (const auto& b : blocks) {
    const TextStyle base = BlockStyle(b);
    const double lead = b.size * 1.3;
    const bool centred = b.kind == Block::Label;
    const double room = b.max_width > 0 ? b.max_width : c.width() - b.x - 14;
    double y = b.y - lead * (b.lines.size() - 1) / 2;
    for (const auto& line : b.lines) {
      DrawText(c, line, b.x, y, Fit(line, base, room), centred ? Align::Centre : Align::Left);
      y += lead;
    }
  }
}

void WindowPath(cairo_t* cr, const Window& w) {
  if (w.w > 0)
    RoundedRect(cr, w.x - w.w / 2, w.y - w.h / 2, w.w, w.h, 8);
  else
    Circle(cr, w.x, w.y, w.r);
}

// The panel fills the page; the windows are cut clean through it and ringed.
void DrawHelpPanel(Canvas& c, const std::vector<Window>& windows) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  const Path frame = [=](cairo_t* g) { RoundedRect(g, 6, 6, w - 12, h - 12, 18); };
  frame(cr);
  LinearSource(cr, 0, 0, 0, h, {{0, Hex(0x0c1a4a, 0.72)}, {1, Hex(0x040818, 0.78)}});
  cairo_fill(cr);
  NeonStroke(c, frame, Hex(0xbfe8ff, 0.9), Hex(0x3a78ff, 0.9), 2, 3.5, 1.0);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  for (const auto& win : windows) {
    WindowPath(cr, win);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  for (const auto& win : windows) {
    Window ring = win;
    ring.r += 1.5;
    if (ring.w > 0) {
      ring.w += 3;
      ring.h += 3;
    }
    NeonStroke(c, [&](cairo_t* g) { WindowPath(g, ring); }, Hex(0x9fe8ff, 0.8), Hex(0x38d8ff, 0.8), 1.5, 2.5, 0.9);
  }
  // Nothing may glow into a window.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  for (const auto& win : windows) {
    Window inner = win;
    inner.r -= 1;
    if (inner.w > 0) {
      inner.w -= 2;
      inner.h -= 2;
    }
    WindowPath(cr, inner);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DrawCreditsPanel(Canvas& c) { DrawHelpPanel(c, {}); }

// Converts a screen position to page pixels: the pages are centred at (400, 200).
Window At(const Canvas& c, double sx, double sy, double r, double w = 0, double h = 0) {
  return Window{sx - (400 - c.width() / 2.0), sy - (200 - c.height() / 2.0), r, w, h};
}

constexpr double kGlorboidWindow = 44, kAntiGlorbWindow = 24;

void DrawHelp1(Canvas& c) {
  DrawHelpPanel(c, {At(c, 247, 49, kGlorboidWindow), At(c, 244, 274, kGlorboidWindow),
                    At(c, 294, 206, 0, 168, 34)});
  DrawBlocks(c, {
      {24, 52, {"HOW", "TO PLAY"}, 38, Block::Heading, 160},
      {24, 146, {"controls"}, 22, Block::Note, 160},
      {24, 212, {"arrows: turn", "and thrust", "Z: fire", "Esc: pause"}, 20, Block::Body, 165},
      {300, 50, {"Shoot the glorboids! Each hit makes", "one swell. Hit it at twice its size", "and it divides, throwing out pods."}, 21},
      {392, 190, {"Fly into power pods: they fill", "the timer. Overfill it and a", "power phase begins!"}, 21},
      {300, 290, {"When the timer runs out, or no", "glorboid is left, you lose a ship.", "Keep them dividing!"}, 21},
      {24, 352, {"Every point is multiplied by the number of glorboids in play."}, 21, Block::Note},
  });
  c.FadeEdges(3);
}

void DrawHelp2(Canvas& c) {
  const Window s1 = At(c, 134, 127, kGlorboidWindow), s2 = At(c, 381, 355, kGlorboidWindow);
  const Window u1 = At(c, 264, 49, kGlorboidWindow), u2 = At(c, 344, 205, kGlorboidWindow);
  const Window a3 = At(c, 440, 272, kAntiGlorbWindow);
  DrawHelpPanel(c, {s1, s2, u1, u2, At(c, 744, 50, kAntiGlorbWindow), At(c, 352, 126, kAntiGlorbWindow), a3});
  DrawBlocks(c, {
      {22, 30, {"WATCH OUT!"}, 30, Block::Heading, 150},
      {s1.x, s1.y + 58, {"stable"}, 18, Block::Label},
      {u1.x, u1.y + 58, {"unstable"}, 18, Block::Label},
      {a3.x, a3.y + 38, {"anti-glorb"}, 18, Block::Label},
      {476, 140, {"Left alone, a glorboid turns", "unstable and flashes red.", "A hit that does not divide", "it calms it down again."}, 21},
      {476, 300, {"An unstable glorboid bursts", "into anti-glorbs. One touch", "and your ship is lost:", "shoot them down for", "big points!"}, 21},
      {24, 270, {"An anti-glorb that hits", "a glorboid makes it", "unstable at once."}, 21, Block::Body, 270},
  });
  c.FadeEdges(3);
}

void DrawHelp3(Canvas& c) {
  DrawHelpPanel(c, {});
  DrawBlocks(c, {{30, 44, {"SCORING AND TIPS"}, 40, Block::Heading}});
  struct Row {
    const char* icon;
    double scale;
    const char* text;
    const char* points;
  };
  const std::vector<Row> rows = {
      {"glorboid", 0.42, "hit a glorboid", "100"},
      {"glorboid", 0.32, "divide it", "500"},
      {"antiglorb", 0.55, "shoot an anti-glorb", "1000"},
  };
  TextStyle body = BodyText(24), points = BodyText(24);
  points.fill = Hex(0xffe08a);
  points.glow = Hex(0xffa83a, 0.9);
  for (size_t i = 0; i < rows.size(); ++i) {
    const double y = 104 + 44 * i;
    if (i == 1) {
      DrawIcon(c, rows[i].icon, 44, y - 5, rows[i].scale);
      DrawIcon(c, rows[i].icon, 56, y + 6, rows[i].scale);
    } else {
      DrawIcon(c, rows[i].icon, 50, y, rows[i].scale);
    }
    DrawText(c, rows[i].text, 86, y, body, Align::Left);
    DrawText(c, rows[i].points, 400, y, points, Align::Right);
  }
  DrawBlocks(c, {
      {436, 148, {"All points are multiplied", "by the number of", "glorboids in play:", "divide, divide, divide!"}, 21, Block::Note},
  });
  DrawIcon(c, "powerpod", 50, 268, 0.55);
  DrawBlocks(c, {
      {86, 268, {"Every 50th pod of a game gives an extra ship.", "Pods are banked in your profile: every 50",
                 "banked pods unlock a new ship to fly."}, 21},
  });
  DrawText(c, "Good luck, pilot!", c.width() / 2.0, 350, [] {
    TextStyle t = LabelText();
    t.size = 32;
    t.glow = Hex(0xff3aa8, 0.9);
    return t;
  }());
  c.FadeEdges(3);
}

}  // namespace

void AddScreenPictures(Pictures& out) {
  for (const auto& m : kMessages) out.push_back({m.name, 760, 170, [m](Canvas& c) { DrawMessage(c, m); }});
  for (const auto& p : kPanels) out.push_back({p.name, p.width, p.height, [p](Canvas& c) { DrawPanel(c, p); }});
  out.push_back({"logo", 781, 153, DrawLogo});
  out.push_back({"vennixgames", 646, 300, DrawVennix});
  out.push_back({"credits", 475, 449, DrawCredits});
  out.push_back({"help_page1", 787, 395, DrawHelp1});
  out.push_back({"help_page2", 753, 404, DrawHelp2});
  out.push_back({"help_page3", 667, 387, DrawHelp3});
}

}  // namespace art
