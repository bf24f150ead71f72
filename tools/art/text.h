// Words on pictures: the game font through FreeType, white over the game's
// blue drop shadow (offset size/32, as live text at 128 px has 4 px), with a
// soft blue halo so the pictures glow like the rest of the art.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace art {

// Loads the game font once for the whole run. False with a reason on failure.
bool LoadGameFont(const std::string& path, std::string& error);

struct TextStyle {
  double size = 48;               // pixel size of the font
  Rgba fill = Hex(0xffffff);      // the letters
  Rgba shadow = Hex(0x0000ff);    // the drop shadow
  double shadow_offset = -1;      // below 0: size / 32 (the live text's rule), at least 1.5
  Rgba glow = Hex(0x3a78ff, 0.9);  // the halo behind
  double glow_sigma = -1;         // below 0: size / 10
  double glow_strength = 1.0;     // 0: no halo
  double spacing = 0;             // extra space between letters, in pixels
};

// Advance width of the text (letters and spacing, not the shadow).
double TextWidth(const std::string& text, const TextStyle& style);
// Height of a capital letter at the style's size.
double CapHeight(const TextStyle& style);
// Largest size up to style.size at which the text fits the width.
TextStyle Fit(const std::string& text, TextStyle style, double max_width);

enum class Align { Left, Centre, Right };

// Draws one line; y is the middle of the capital letters, x is the left edge,
// the centre or the right edge by the alignment.
void DrawText(Canvas& canvas, const std::string& text, double x, double y, const TextStyle& style,
              Align align = Align::Centre);

// Several lines centred on x, `leading` times the size apart, the block's
// middle at y.
void DrawLines(Canvas& canvas, const std::vector<std::string>& lines, double x, double y,
               const TextStyle& style, double leading = 1.25, Align align = Align::Centre);

// The outline of the text as the current path (for custom fills).
void TextPath(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style,
              Align align = Align::Centre);

}  // namespace art
