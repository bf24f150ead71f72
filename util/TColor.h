// A drawing colour: red, green and blue, 0 to 255 by convention (not clamped).
// Sprites keep their own colour object and change it in place.
#pragma once

#include <memory>

class TColor {
 public:
  int red = 0;
  int green = 0;
  int blue = 0;

  static std::shared_ptr<TColor> Create(int r, int g, int b);
  // `own` set to (r, g, b) when nothing but its sprite holds it, else a new
  // colour: a pooled sprite taken again then needs no new colour object, and
  // nobody can tell the difference.
  static std::shared_ptr<TColor> Renew(const std::shared_ptr<TColor>& own, int r, int g, int b);
  // A new colour holding the platform's current drawing colour.
  static std::shared_ptr<TColor> GetCurrent();

  // Sets the platform's drawing colour to this colour.
  void SetCurrent() const;
  int getRed() const { return red; }
  int getBlue() const { return blue; }
  void setRGB(int r, int g, int b);
  int getGreen() const { return green; }
  void setRed(int r) { red = r; }
  void setBlue(int b) { blue = b; }
  void setGreen(int g) { green = g; }
  // 1 when all three components equal c's (a null c never does), else 0.
  int Equals(const std::shared_ptr<TColor>& c) const;
  int Equals(const TColor& c) const;
};
