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

// --- help pages: glass cards laid around the live objects ------------------------
// The help screen keeps real glorboids, anti-glorbs and the timer bar standing
// at fixed screen points and draws the page centred at (400, 200) over them.
// No card, frame or text may cross those points: the cards are laid out in the
// room between them, each object gets a faint ring and a label, and the
// glass stays clear inside the rings. Pages 1 and 2 are drawn in screen
// coordinates, so the layout reads against the points it avoids.

constexpr double kHeadingSize = 38, kHelpBody = 21, kHelpLabel = 18;

struct Block {
  double x, y;  // left edge (or centre) and middle of the block
  std::vector<std::string> lines;
  double size;
  enum Kind { Body, Heading, Note, Label } kind = Body;
  double max_width = 0;  // 0: to the page's right edge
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
    // Labels are single short words: never squeezed.
    const double room = b.max_width > 0 ? b.max_width : centred ? 1e6 : c.width() - b.x - 14;
    double y = b.y - lead * (b.lines.size() - 1) / 2;
    for (const auto& line : b.lines) {
      DrawText(c, line, b.x, y, Fit(line, base, room), centred ? Align::Centre : Align::Left);
      y += lead;
    }
  }
}

void GlassFill(cairo_t* cr, double top, double bottom) {
  LinearSource(cr, 0, top, 0, bottom, {{0, Hex(0x0c1a4a, 0.72)}, {1, Hex(0x040818, 0.78)}});
  cairo_fill(cr);
}

// One panel over the whole picture (the credits, the third help page).
void DrawFramePanel(Canvas& c) {
  const double w = c.width(), h = c.height();
  const Path frame = [=](cairo_t* g) { RoundedRect(g, 6, 6, w - 12, h - 12, 18); };
  frame(c.cr());
  GlassFill(c.cr(), 0, h);
  NeonStroke(c, frame, Hex(0xbfe8ff, 0.9), Hex(0x3a78ff, 0.9), 2, 3.5, 1.0);
}

void DrawCreditsPanel(Canvas& c) { DrawFramePanel(c); }

// A card of glass with a neon rim: x0, y0 to x1, y1.
struct Card {
  double x0, y0, x1, y1;
};

void DrawCards(Canvas& c, const std::vector<Card>& cards) {
  for (const Card& k : cards) {
    const Path box = [=](cairo_t* g) { RoundedRect(g, k.x0, k.y0, k.x1 - k.x0, k.y1 - k.y0, 12); };
    box(c.cr());
    GlassFill(c.cr(), k.y0, k.y1);
    NeonStroke(c, box, Hex(0xbfe8ff, 0.9), Hex(0x3a78ff, 0.9), 1.6, 3, 0.9);
  }
}

// A live object's place: a circle, or a rounded box when w > 0.
struct Spot {
  double x, y, r;
  double w = 0, h = 0;
};

void SpotPath(cairo_t* cr, const Spot& s) {
  if (s.w > 0)
    RoundedRect(cr, s.x - s.w / 2, s.y - s.h / 2, s.w, s.h, 8);
  else
    Circle(cr, s.x, s.y, s.r);
}

// A thin ring round each live object, and nothing drawn inside it.
void DrawSpots(Canvas& c, const std::vector<Spot>& spots) {
  for (const Spot& s : spots)
    NeonStroke(c, [&](cairo_t* g) { SpotPath(g, s); }, Hex(0x9fe8ff, 0.55), Hex(0x38d8ff, 0.5), 1.2, 2.5, 0.7);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  for (Spot s : spots) {
    s.r -= 3;
    s.w -= 6;
    s.h -= 6;
    SpotPath(cr, s);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Draws in screen coordinates from here on.
void ScreenCoordinates(Canvas& c) {
  cairo_translate(c.cr(), c.width() / 2.0 - 400, c.height() / 2.0 - 200);
}

constexpr double kGlorboidRing = 41, kAntiGlorbRing = 24;

// Page 1: glorboids at (247, 49) and (244, 274), the timer bar at (294, 206).
void DrawHelp1(Canvas& c) {
  ScreenCoordinates(c);
  DrawCards(c, {{12, 118, 196, 300}, {300, 10, 788, 96}, {392, 152, 788, 246}, {300, 258, 788, 340},
                {12, 352, 788, 392}});
  DrawBlocks(c, {
      {22, 52, {"HOW", "TO PLAY"}, kHeadingSize, Block::Heading, 170},
      {24, 146, {"default keys"}, kHelpBody, Block::Note, 160},
      {24, 220, {"arrows: turn", "and thrust", "Z: fire", "Esc: pause"}, kHelpBody, Block::Body, 165},
      {314, 53, {"Shoot the glorboids! Each hit makes", "one swell. Hit it at twice its size",
                 "and it divides, throwing out pods."}, kHelpBody, Block::Body, 462},
      {406, 199, {"Fly into power pods: they fill", "the timer. Overfill it and a", "power phase begins!"},
       kHelpBody, Block::Body, 370},
      {314, 299, {"When the timer runs out, or no", "glorboid is left, you lose a ship.", "Keep them dividing!"},
       kHelpBody, Block::Body, 462},
      {26, 372, {"Every point is multiplied by the number of glorboids in play."}, kHelpBody, Block::Note, 750},
      {247, 103, {"glorboid"}, kHelpLabel, Block::Label},
      {294, 178, {"timer"}, kHelpLabel, Block::Label},
      {244, 328, {"glorboid"}, kHelpLabel, Block::Label},
  });
  DrawSpots(c, {{247, 49, kGlorboidRing}, {244, 274, kGlorboidRing}, {294, 206, 0, 170, 36}});
  c.FadeEdges(3);
}

// Page 2: stable glorboids at (134, 127) and (381, 355), unstable ones at
// (264, 49) and (344, 205), anti-glorbs at (744, 50), (352, 126), (440, 272).
void DrawHelp2(Canvas& c) {
  ScreenCoordinates(c);
  DrawCards(c, {{318, 8, 680, 96}, {494, 150, 770, 302}, {30, 196, 292, 300}});
  DrawBlocks(c, {
      {30, 46, {"WATCH", "OUT!"}, kHeadingSize, Block::Heading, 180},
      {332, 52, {"Left alone, a glorboid turns unstable", "and flashes red. A hit that does not",
                 "divide it calms it down again."}, kHelpBody, Block::Body, 336},
      {508, 226, {"An unstable glorboid", "bursts into anti-glorbs.", "One touch and your", "ship is lost: shoot",
                  "them down for big points!"}, kHelpBody, Block::Body, 252},
      {44, 248, {"An anti-glorb that hits", "a glorboid makes it", "unstable at once."}, kHelpBody, Block::Body, 240},
      {134, 181, {"stable"}, kHelpLabel, Block::Label},
      {300, 378, {"stable"}, kHelpLabel, Block::Label},
      {264, 103, {"unstable"}, kHelpLabel, Block::Label},
      {344, 259, {"unstable"}, kHelpLabel, Block::Label},
      {728, 90, {"anti-glorb"}, kHelpLabel, Block::Label},
      {282, 130, {"anti-glorb"}, kHelpLabel, Block::Label},
      {440, 309, {"anti-glorb"}, kHelpLabel, Block::Label},
  });
  DrawSpots(c, {{134, 127, kGlorboidRing}, {381, 355, kGlorboidRing}, {264, 49, kGlorboidRing},
                {344, 205, kGlorboidRing}, {744, 50, kAntiGlorbRing}, {352, 126, kAntiGlorbRing},
                {440, 272, kAntiGlorbRing}});
  c.FadeEdges(3);
}

void DrawHelp3(Canvas& c) {
  DrawFramePanel(c);
  DrawBlocks(c, {{30, 44, {"SCORING AND TIPS"}, kHeadingSize, Block::Heading}});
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
