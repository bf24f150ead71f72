// Text in an image font rasterised from a TrueType file with FreeType.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform {

constexpr int BOLDFONT = 1;
constexpr int ITALICFONT = 2;
constexpr int SMOOTHFONT = 4;  // glyph images filtered so they stay smooth when scaled

// From a path or an "incbin::" name, at the pixel size asked; null on failure.
TImageFont LoadImageFont(const std::string& url, int size, int style = SMOOTHFONT);
void SetImageFont(const TImageFont& font);
TImageFont GetImageFont();

// Whole pixels at the font's loaded size, before any scaling: the width is the
// sum of the glyphs' integer advances; the height is one value for every
// string (the font's line height), the empty string included.
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// Draws text with the global handle at (x, y), under the whole drawing state.
// Strings are bytes, one character each (Latin-1).
void DrawText(const std::string& text, float x, float y);

}  // namespace platform
