#include "platform/common/png_decode.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/common/backend.h"

namespace platform {

namespace {

struct Source {
  const uint8_t* data;
  size_t size;
  size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<Source*>(png_get_io_ptr(png));
  if (n > src->size - src->offset) png_error(png, "truncated");
  std::memcpy(out, src->data + src->offset, n);
  src->offset += n;
}

// libpng reports through these; a picture that fails simply gives null.
void OnError(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }
void OnWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// Reads the picture straight into the pixel map's rows. Kept apart from
// DecodePng so that nothing with a destructor lives in the frame that
// longjmp leaves.
bool ReadPixels(png_structp png, png_infop info, Source& src, Pixmap& pixmap, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_read_fn(png, &src, ReadFromMemory);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  if (w == 0 || h == 0 || w > static_cast<png_uint_32>(MAX_PIXMAP_SIDE) ||
      h > static_cast<png_uint_32>(MAX_PIXMAP_SIDE)) {
    return false;
  }
  const int type = png_get_color_type(png, info);
  // Every kind of PNG to 8-bit B, G, R, A bytes: on a little-endian machine
  // that is 0xAARRGGBB in memory already.
  png_set_expand(png);
  png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if ((type & PNG_COLOR_MASK_ALPHA) == 0) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) return false;
  pixmap.width = static_cast<int>(w);
  pixmap.height = static_cast<int>(h);
  pixmap.pixels.resize(static_cast<size_t>(w) * h);
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(pixmap.Row(static_cast<int>(y)));
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

TPixmap DecodePng(const uint8_t* data, size_t size) {
  if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) return nullptr;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (png == nullptr) return nullptr;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return nullptr;
  }
  Source src{data, size, 0};
  auto pixmap = std::make_shared<Pixmap>();
  std::vector<png_bytep> rows;
  const bool ok = ReadPixels(png, info, src, *pixmap, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return nullptr;
  if constexpr (std::endian::native != std::endian::little) {
    for (uint32_t& px : pixmap->pixels) {
      const auto* b = reinterpret_cast<const uint8_t*>(&px);
      px = static_cast<uint32_t>(b[3]) << 24 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[0]);
    }
  }
  return pixmap;
}

}  // namespace platform
