// Pixel maps and images: loading, handles and region copies.
#include <algorithm>
#include <vector>

#include "platform/common/backend.h"
#include "platform/common/png_decode.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/resources.h"

namespace platform {

namespace {

// Takes a non-null pixmap, which every caller checks first; with automatic mid-handles on, a 33x20
// image gets its handle at 16.5,10.
TImage MakeImage(TPixmap pixmap, int flags) {
  auto image = std::make_shared<Image>();
  image->width = pixmap->width;
  image->height = pixmap->height;
  image->pixmap = std::move(pixmap);
  image->flags = flags;
  if (State().auto_mid_handle) {
    image->handle_x = static_cast<float>(image->width) * 0.5f;
    image->handle_y = static_cast<float>(image->height) * 0.5f;
  }
  return image;
}

ImageMadeHook g_image_made = nullptr;

// False for a null pixmap too, so ReadPixel and WritePixel need no null check of their own.
bool Inside(const TPixmap& pixmap, int x, int y) {
  return pixmap && x >= 0 && y >= 0 && x < pixmap->width && y < pixmap->height;
}

}  // namespace

// Embedded blocks are decoded where they lie, without a copy; the block
// stays for the run, so the image can decode it again later.
bool EmbeddedBlock(const std::string& url, const uint8_t*& data, size_t& size) {
  const std::string prefix = INCBIN_PREFIX;
  // A url shorter than the prefix compares unequal, so it is treated as a file path.
  if (url.compare(0, prefix.size(), prefix) != 0) return false;
  return IncbinData(url.substr(prefix.size()), data, size);
}

const TPixmap& PixelsOf(Image& image) {
  // Remakes only when the pixels were dropped and a remake is set; otherwise the pixmap is
  // returned as it is, null included.
  if (!image.pixmap && image.remake) image.pixmap = image.remake();
  return image.pixmap;
}

void DropPixels(Image& image) {
  // Only when the image is the sole owner, so pixels that a caller still holds from PixelsOf are
  // not remade later as a second copy.
  if (image.remake && image.pixmap.use_count() == 1) image.pixmap.reset();
}

void SetImageMadeHook(ImageMadeHook hook) { g_image_made = hook; }

void ImageMade(Image& image) {
  if (g_image_made != nullptr) g_image_made(image);
}

TPixmap LoadPixmap(const std::string& url) {
  const uint8_t* data = nullptr;
  size_t size = 0;
  // Embedded data is decoded in place; a file is read whole first, and a failed read gives null.
  if (EmbeddedBlock(url, data, size)) return DecodePng(data, size);
  std::vector<uint8_t> bytes;
  if (!LoadBytes(url, bytes)) return nullptr;
  return DecodePng(bytes.data(), bytes.size());
}

TPixmap CreatePixmap(int width, int height) {
  // New pixels are all zero, so fully transparent.
  if (width <= 0 || height <= 0 || width > MAX_PIXMAP_SIDE || height > MAX_PIXMAP_SIDE) return nullptr;
  auto pixmap = std::make_shared<Pixmap>();
  pixmap->width = width;
  pixmap->height = height;
  pixmap->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
  return pixmap;
}

int PixmapWidth(const TPixmap& pixmap) { return pixmap ? pixmap->width : 0; }
int PixmapHeight(const TPixmap& pixmap) { return pixmap ? pixmap->height : 0; }

// Clips the window to the pixmap: a 100x50 pixmap with x -10, y 40, width 30, height 30 gives the
// 20x10 block at 0,40; nothing left gives null.
TPixmap PixmapWindow(const TPixmap& pixmap, int x, int y, int width, int height) {
  if (!pixmap) return nullptr;
  // Clip in 64 bits so that huge arguments cannot overflow.
  const long long x0 = std::max<long long>(x, 0);
  const long long y0 = std::max<long long>(y, 0);
  const long long x1 = std::min<long long>(static_cast<long long>(x) + width, pixmap->width);
  const long long y1 = std::min<long long>(static_cast<long long>(y) + height, pixmap->height);
  if (x1 <= x0 || y1 <= y0) return nullptr;
  TPixmap out = CreatePixmap(static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
  for (int row = 0; row < out->height; ++row) {
    const uint32_t* src = pixmap->Row(static_cast<int>(y0) + row) + x0;
    std::copy(src, src + out->width, out->Row(row));
  }
  return out;
}

TPixmap CopyPixmap(const TPixmap& pixmap) {
  if (!pixmap) return nullptr;
  auto out = std::make_shared<Pixmap>();
  out->width = pixmap->width;
  out->height = pixmap->height;
  // The version is not carried over; the copy starts at 0.
  out->pixels = pixmap->pixels;
  return out;
}

uint32_t ReadPixel(const TPixmap& pixmap, int x, int y) {
  return Inside(pixmap, x, y) ? pixmap->Row(y)[x] : 0u;
}

void WritePixel(const TPixmap& pixmap, int x, int y, uint32_t argb) {
  if (!Inside(pixmap, x, y)) return;
  pixmap->Row(y)[x] = argb;
  // Writes outside the pixmap change nothing, the version included.
  ++pixmap->version;
}

TImage LoadImage(const std::string& url, int flags) {
  TPixmap pixmap;
  // The url is only loaded here when TakeDecodedAhead yields no pixmap.
  if (!TakeDecodedAhead(url, pixmap)) pixmap = LoadPixmap(url);
  if (!pixmap) return nullptr;
  TImage image = MakeImage(std::move(pixmap), flags);
  const uint8_t* data = nullptr;
  size_t size = 0;
  // Only embedded images can be remade: a file-loaded image keeps its pixels, since DropPixels
  // needs a remake.
  if (EmbeddedBlock(url, data, size)) image->remake = [data, size] { return DecodePng(data, size); };
  // After the remake is set, so that a hook that drops the pixels can do so.
  ImageMade(*image);
  return image;
}

// The caller's pixmap is shared, gets no remake and skips the hook, so its pixels are never
// dropped.
TImage LoadImage(const TPixmap& pixmap, int flags) {
  if (!pixmap || pixmap->width <= 0 || pixmap->height <= 0) return nullptr;
  return MakeImage(pixmap, flags);
}

int ImageWidth(const TImage& image) { return image ? image->width : 0; }
int ImageHeight(const TImage& image) { return image ? image->height : 0; }

void SetImageHandle(const TImage& image, float x, float y) {
  if (!image) return;
  image->handle_x = x;
  image->handle_y = y;
}

void MidHandleImage(const TImage& image) {
  if (!image) return;
  image->handle_x = static_cast<float>(image->width) * 0.5f;
  image->handle_y = static_cast<float>(image->height) * 0.5f;
}

// Brings dropped pixels back, then clears the remake for good, so the caller's reads and writes
// stay on the one pixmap.
TPixmap LockImage(const TImage& image) {
  if (!image) return nullptr;
  PixelsOf(*image);
  image->remake = nullptr;
  return image->pixmap;
}

}  // namespace platform
