// A drawing surface (Cairo ARGB32, premultiplied) and the PNG writer.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace art {

struct Rgba {
  double r = 1, g = 1, b = 1, a = 1;
};

// 0xRRGGBB and an alpha.
Rgba Hex(uint32_t rgb, double a = 1.0);
Rgba Mix(const Rgba& p, const Rgba& q, double t);
Rgba WithAlpha(const Rgba& c, double a);
void SetSource(cairo_t* cr, const Rgba& c);

// An image surface with its own context; transparent when made.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Paints another canvas of the same size over this one.
  void Composite(const Canvas& layer, double alpha = 1.0, cairo_operator_t op = CAIRO_OPERATOR_OVER);
  // Copies the left half onto the right half, mirrored, pixel for pixel: the
  // rasteriser's sampling is not symmetric, this makes the picture so.
  void MirrorLeftToRight();
  // Fades everything within `px` pixels of the border to nothing, so halos
  // that reach the edge die away instead of ending in a hard line.
  void FadeEdges(int px);

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Writes the surface as an 8-bit RGBA PNG (straight alpha). False on failure.
bool WritePng(cairo_surface_t* surface, const std::string& path, std::string& error);

}  // namespace art
