/*
 * Draws text with one FreeType face stored process-wide by LoadGameFont, which every layout then
 * uses. Layout turns a string into glyphs placed from the origin with letter spacing. TextWidth
 * and CapHeight measure on a static 1×1 scratch context, and Fit scales the size down from that
 * width. TextPath shifts the glyphs for alignment and half the cap height. DrawText lays up to
 * three fills in order: an optional halo through Glow, the offset shadow, then the letters.
 */
#include "text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "glow.h"

namespace art {

namespace {

FT_Library g_library = nullptr;
FT_Face g_face = nullptr;
cairo_font_face_t* g_font = nullptr;

void UseFont(cairo_t* cr, double size) {
  cairo_set_font_face(cr, g_font);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  // Hinting is off and metrics are unrounded so that advances scale with size, which Fit's
  // proportional shrink relies on.
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// Glyphs of the text laid from (0, 0), with the style's letter spacing.
std::vector<cairo_glyph_t> Layout(cairo_t* cr, const std::string& text, const TextStyle& style,
                                  double& advance) {
  UseFont(cr, style.size);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  std::vector<cairo_glyph_t> out;
  advance = 0;
  // On failure the result is an empty vector and an advance of 0, so nothing is drawn and the
  // width is zero.
  if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text.c_str(), static_cast<int>(text.size()),
                                       &glyphs, &count, nullptr, nullptr, nullptr) !=
      CAIRO_STATUS_SUCCESS) {
    return out;
  }
  double pen = 0;
  for (int i = 0; i < count; ++i) {
    cairo_glyph_t g = glyphs[i];
    cairo_text_extents_t e;
    cairo_scaled_font_glyph_extents(font, &g, 1, &e);
    g.x = pen;
    g.y = 0;
    out.push_back(g);
    // Spacing goes only between glyphs; three glyphs of advance 10 with spacing 2 give 34.
    pen += e.x_advance + (i + 1 < count ? style.spacing : 0);
  }
  advance = pen;
  cairo_glyph_free(glyphs);
  return out;
}

// A scratch context for measuring.
cairo_t* Measure() {
  // Created once and kept for the run; a single A8 pixel is enough because only metrics are read.
  static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  static cairo_t* cr = cairo_create(surface);
  return cr;
}

double Shadow(const TextStyle& s) {
  // A negative offset means size/32 with a floor of 1.5; size 128 gives 4, size 32 gives 1.5.
  return s.shadow_offset >= 0 ? s.shadow_offset : std::max(1.5, s.size / 32.0);
}

}  // namespace

bool LoadGameFont(const std::string& path, std::string& error) {
  if (FT_Init_FreeType(&g_library) != 0) {
    error = "FreeType could not start";
    return false;
  }
  if (FT_New_Face(g_library, path.c_str(), 0, &g_face) != 0) {
    error = "cannot open the font " + path;
    return false;
  }
  g_font = cairo_ft_font_face_create_for_ft_face(g_face, 0);
  return true;
}

double TextWidth(const std::string& text, const TextStyle& style) {
  double advance = 0;
  Layout(Measure(), text, style, advance);
  return advance;
}

double CapHeight(const TextStyle& style) {
  cairo_t* cr = Measure();
  UseFont(cr, style.size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, "H", &e);
  // y_bearing is negative above the baseline, so negating it gives the cap height.
  return -e.y_bearing;
}

TextStyle Fit(const std::string& text, TextStyle style, double max_width) {
  const double w = TextWidth(text, style) + Shadow(style);
  // Shrinks the size in proportion to the overflow, counting the shadow; w=500 and max 400 scale
  // the size by 0.8.
  if (w > max_width) style.size *= max_width / w;
  return style;
}

void TextPath(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style,
              Align align) {
  double advance = 0;
  std::vector<cairo_glyph_t> glyphs = Layout(cr, text, style, advance);
  // Centre alignment subtracts half the advance and right alignment subtracts all of it.
  const double left = align == Align::Left ? x : align == Align::Centre ? x - advance / 2 : x - advance;
  // Lowers the baseline by half the cap height so that y falls at the middle of the capitals.
  const double baseline = y + CapHeight(style) / 2;
  for (auto& g : glyphs) {
    g.x += left;
    g.y += baseline;
  }
  cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
}

void DrawText(Canvas& canvas, const std::string& text, double x, double y, const TextStyle& style,
              Align align) {
  cairo_t* cr = canvas.cr();
  const double off = Shadow(style);
  if (style.glow_strength > 0) {
    const double sigma = style.glow_sigma >= 0 ? style.glow_sigma : style.size / 10.0;
    Glow(canvas, sigma, style.glow_strength, [&](cairo_t* g) {
      // The halo is centred halfway between the letters and their shadow.
      TextPath(g, text, x + off / 2, y + off / 2, style, align);
      SetSource(g, style.glow);
      cairo_fill(g);
    });
  }
  cairo_save(cr);
  // The shadow is filled first so the letters then cover it.
  TextPath(cr, text, x + off, y + off, style, align);
  SetSource(cr, style.shadow);
  cairo_fill(cr);
  TextPath(cr, text, x, y, style, align);
  SetSource(cr, style.fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawLines(Canvas& canvas, const std::vector<std::string>& lines, double x, double y,
               const TextStyle& style, double leading, Align align) {
  const double step = style.size * leading;
  // Centres the block on y; three lines at size 40 with leading 1.25 step by 50, so the first line
  // sits at y-50.
  const double first = y - step * (static_cast<double>(lines.size()) - 1) / 2;
  for (size_t i = 0; i < lines.size(); ++i) DrawText(canvas, lines[i], x, first + step * i, style, align);
}

}  // namespace art
