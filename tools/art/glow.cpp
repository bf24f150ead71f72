#include "glow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace art {

namespace {

// One box pass of radius r along a line of n samples, `step` words apart.
void BoxLine(uint32_t* line, int n, int step, int r, std::vector<uint32_t>& tmp) {
  tmp.resize(n);
  for (int i = 0; i < n; ++i) tmp[i] = line[static_cast<size_t>(i) * step];
  const int window = 2 * r + 1;
  uint32_t sum[4] = {0, 0, 0, 0};
  auto add = [&](uint32_t p, int sign) {
    for (int c = 0; c < 4; ++c) sum[c] += sign * static_cast<int>((p >> (8 * c)) & 0xff);
  };
  // Edges count as transparent, so glows fade out rather than smear.
  for (int i = -r; i <= r; ++i)
    if (i >= 0 && i < n) add(tmp[i], 1);
  for (int i = 0; i < n; ++i) {
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
      const uint32_t v = (sum[c] + window / 2) / window;
      out |= std::min<uint32_t>(v, 255) << (8 * c);
    }
    line[static_cast<size_t>(i) * step] = out;
    const int leaving = i - r;
    const int entering = i + r + 1;
    if (leaving >= 0) add(tmp[leaving], -1);
    if (entering < n) add(tmp[entering], 1);
  }
}

}  // namespace

void GaussianBlur(cairo_surface_t* surface, double sigma) {
  if (sigma <= 0.3) return;
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  // Three boxes of width w_i give a variance of sum (w_i^2 - 1) / 12.
  const double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
  const int r = std::max(1, static_cast<int>(std::lround((ideal - 1.0) / 2.0)));
  std::vector<uint32_t> tmp;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) BoxLine(data + static_cast<size_t>(y) * stride, w, 1, r, tmp);
    for (int x = 0; x < w; ++x) BoxLine(data + x, h, stride, r, tmp);
  }
  cairo_surface_mark_dirty(surface);
}

void Glow(Canvas& canvas, double sigma, double strength, const std::function<void(cairo_t*)>& draw) {
  Canvas layer(canvas.width(), canvas.height());
  cairo_matrix_t m;
  cairo_get_matrix(canvas.cr(), &m);
  cairo_set_matrix(layer.cr(), &m);
  draw(layer.cr());
  GaussianBlur(layer.surface(), sigma);
  while (strength > 1.0) {
    canvas.Composite(layer, 1.0);
    strength -= 1.0;
  }
  if (strength > 0) canvas.Composite(layer, strength);
}

}  // namespace art
