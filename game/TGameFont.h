// All text of the game: white over a blue drop shadow, in the one game font,
// drawn scaled down from the large size it was loaded at.
#pragma once

#include <string>

class TGameFont {
 public:
  // Loads the font smoothed at pixel size s and makes it the current font.
  static void Initialise(const std::string& f, int s);
  // Height and width of the text and its shadow at that scale.
  static int Height(const std::string& text, float scale);
  static int Width(const std::string& text, float scale);
  // centered non-zero: (x, y) is the middle of the text, which also turns and
  // scales about its middle; else its top-left corner.
  static void WriteText(const std::string& text, int x, int y, float scale, float rotation,
                        int centered, float alpha);
};
