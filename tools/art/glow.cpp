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

// Blurs the box [x0, x1) x [y0, y1) of the surface in place (premultiplied,
// every channel alike); outside it stays as it is. Three box passes each way
// approximate a Gaussian of the given sigma.
void BlurBox(cairo_surface_t* surface, double sigma, int x0, int y0, int x1, int y1) {
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  // Three boxes of width w_i give a variance of sum (w_i^2 - 1) / 12.
  const double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
  const int r = std::max(1, static_cast<int>(std::lround((ideal - 1.0) / 2.0)));
  std::vector<uint32_t> tmp;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = y0; y < y1; ++y) BoxLine(data + static_cast<size_t>(y) * stride + x0, x1 - x0, 1, r, tmp);
    for (int x = x0; x < x1; ++x) BoxLine(data + static_cast<size_t>(y0) * stride + x, y1 - y0, stride, r, tmp);
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace

void Glow(Canvas& canvas, double sigma, double strength, const std::function<void(cairo_t*)>& draw) {
  Canvas layer(canvas.width(), canvas.height());
  cairo_matrix_t m;
  cairo_get_matrix(canvas.cr(), &m);
  cairo_set_matrix(layer.cr(), &m);
  draw(layer.cr());
  // Only the part that holds the shape, widened by the reach of the blur.
  cairo_surface_t* s = layer.surface();
  cairo_surface_flush(s);
  const int w = layer.width(), h = layer.height();
  const int stride = cairo_image_surface_get_stride(s) / 4;
  const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
  int x0 = w, y0 = h, x1 = 0, y1 = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (data[static_cast<size_t>(y) * stride + x] != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x + 1);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y + 1);
      }
  if (x1 <= x0) return;
  if (sigma > 0.3) {
    const int reach = static_cast<int>(std::ceil(3.5 * sigma)) + 2;
    BlurBox(s, sigma, std::max(0, x0 - reach), std::max(0, y0 - reach), std::min(w, x1 + reach),
            std::min(h, y1 + reach));
  }
  while (strength > 1.0) {
    canvas.Composite(layer, 1.0);
    strength -= 1.0;
  }
  if (strength > 0) canvas.Composite(layer, strength);
}

}  // namespace art
