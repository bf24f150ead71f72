/*
 * Provides colour helpers, a Cairo image canvas and a PNG writer. Canvas creates its surface and
 * its context together in the constructor and destroys them in reverse order. Composite paints one
 * canvas onto another through Cairo. MirrorLeftToRight and FadeEdges edit the premultiplied pixel
 * words directly, so each flushes before reading and marks the surface dirty after writing.
 * WritePng converts the pixels to straight RGBA bytes in a separate buffer and streams them
 * through libpng, reporting any failure in the error string.
 */
#include "canvas.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace art {

Rgba Hex(uint32_t rgb, double a) {
  // Each 8-bit channel is scaled to 0..1; for example, 0xc8cce0 gives r = 200/255 ≈ 0.784.
  return Rgba{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

Rgba Mix(const Rgba& p, const Rgba& q, double t) {
  // Linear blend of every channel, alpha included: t = 0 gives p and t = 1 gives q. There is no
  // clamping, so t outside 0..1 extrapolates.
  return Rgba{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
              p.a + (q.a - p.a) * t};
}

Rgba WithAlpha(const Rgba& c, double a) { return Rgba{c.r, c.g, c.b, a}; }

void SetSource(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The context is made from surface_, so this relies on surface_ being declared before cr_ in the
// class, which sets the initialisation order.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  // The context is released before the surface it draws on.
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::Composite(const Canvas& layer, double alpha, cairo_operator_t op) {
  // Flushing makes sure pending drawing on the layer has reached its pixels before it is used as a
  // source.
  cairo_surface_flush(layer.surface_);
  cairo_save(cr_);
  // The identity matrix and the reset clip make the layer land pixel for pixel at the origin,
  // whatever transform or clip this canvas has. Save and restore put both back.
  cairo_identity_matrix(cr_);
  cairo_reset_clip(cr_);
  cairo_set_operator(cr_, op);
  cairo_set_source_surface(cr_, layer.surface_, 0, 0);
  cairo_paint_with_alpha(cr_, alpha);
  cairo_restore(cr_);
}

void Canvas::MirrorLeftToRight() {
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    // For width 5, x runs over 0 and 1: column 4 takes column 0, column 3 takes column 1, and the
    // middle column stays. Whole 32-bit words are copied, so all four channels move together.
    for (int x = 0; x < width_ / 2; ++x) row[width_ - 1 - x] = row[x];
  }
  cairo_surface_mark_dirty(surface_);
}

void Canvas::FadeEdges(int px) {
  if (px <= 0) return;
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  // Smoothstep of the distance to the nearest edge. For px = 4 and d = 0, t = 0.125, which gives
  // 0.125² × (3 − 0.25) ≈ 0.043. Any d of px or more returns 1.
  auto ramp = [px](int d) {
    if (d >= px) return 1.0;
    const double t = (d + 0.5) / px;
    return t * t * (3 - 2 * t);
  };
  for (int y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    const double fy = ramp(std::min(y, height_ - 1 - y));
    for (int x = 0; x < width_; ++x) {
      // The horizontal and vertical factors multiply, so corners fade from both sides.
      const double f = fy * ramp(std::min(x, width_ - 1 - x));
      if (f >= 1.0) continue;
      uint32_t p = row[x], out = 0;
      for (int c = 0; c < 4; ++c) {
        // All four bytes, alpha included, are scaled by the same factor and rounded. The
        // premultiplied colour therefore never exceeds the alpha.
        const uint32_t v = static_cast<uint32_t>(((p >> (8 * c)) & 0xff) * f + 0.5);
        out |= v << (8 * c);
      }
      row[x] = out;
    }
  }
  cairo_surface_mark_dirty(surface_);
}

namespace {

struct FileCloser {
  FILE* f;
  ~FileCloser() {
    if (f != nullptr) std::fclose(f);
  }
};

}  // namespace

bool WritePng(cairo_surface_t* surface, const std::string& path, std::string& error) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);

  // Cairo keeps premultiplied native-endian ARGB words; PNG wants straight RGBA bytes.
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const unsigned a = p >> 24;
      unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      // With zero alpha the colour cannot be recovered, so black is written.
      if (a == 0) {
        r = g = b = 0;
      } else if (a < 255) {
        // Undoes premultiplication with rounding; for example, r = 64 and a = 128 give (16320 +
        // 64) / 128 = 128. The min caps a colour byte that exceeds its alpha.
        r = std::min(255u, (r * 255 + a / 2) / a);
        g = std::min(255u, (g * 255 + a / 2) / a);
        b = std::min(255u, (b * 255 + a / 2) / a);
      }
      unsigned char* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      o[0] = static_cast<unsigned char>(r);
      o[1] = static_cast<unsigned char>(g);
      o[2] = static_cast<unsigned char>(b);
      o[3] = static_cast<unsigned char>(a);
    }
  }

  // The FileCloser destructor closes the file on every return below, including the libpng failure
  // paths.
  FileCloser file{std::fopen(path.c_str(), "wb")};
  if (file.f == nullptr) {
    error = "cannot write " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    error = "libpng could not start";
    return false;
  }
  std::vector<png_bytep> rows(h);
  for (int y = 0; y < h; ++y) rows[y] = &rgba[static_cast<size_t>(y) * w * 4];
  // If libpng hits an error in a later call, control jumps back here and this branch cleans up and
  // reports the failure.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "libpng failed writing " + path;
    return false;
  }
  png_init_io(png, file.f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing surfaces a buffered write error before success is reported; the later fclose result
  // is not checked.
  if (std::fflush(file.f) != 0) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace art
