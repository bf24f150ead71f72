// Image fonts: FreeType rasterises every printable Latin-1 glyph once, at the
// size asked, into one atlas image; metrics are whole pixels.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

#include "platform/common/backend.h"
#include "platform/files.h"
#include "platform/text.h"

namespace platform {

namespace {

// Room between glyphs in the atlas so that filtered sampling of one glyph
// never picks up its neighbour.
constexpr int PAD = 2;
constexpr int MAX_ATLAS_WIDTH = 4096;
constexpr int MAX_FONT_SIZE = 1024;

long Round26_6(FT_Pos v) { return static_cast<long>((v + 32) >> 6); }

bool Printable(int c) { return (c >= 32 && c < 127) || c >= 160; }

struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> coverage;
};

// FreeType's library handle is opened once; fonts are decoded one at a time on
// the game's thread.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

TImageFont Rasterise(const std::vector<uint8_t>& bytes, int size, int style) {
  FT_Library library = Library();
  if (library == nullptr) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
    return nullptr;
  }
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }

  auto font = std::make_shared<ImageFont>();
  font->size = size;
  font->style = style;
  font->ascent = static_cast<int>(Round26_6(face->size->metrics.ascender));
  font->line_height = static_cast<int>(Round26_6(face->size->metrics.height));

  std::array<Bitmap, 256> bitmaps{};
  for (int c = 0; c < 256; ++c) {
    if (!Printable(c)) continue;
    // Antialiased (smoothed) rendering with hinted, whole-pixel advances.
    if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    Glyph& g = font->glyphs[c];
    g.present = true;
    g.advance = static_cast<int>(Round26_6(slot->advance.x));
    g.left = slot->bitmap_left;
    g.top = font->ascent - slot->bitmap_top;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) continue;
    Bitmap& out = bitmaps[c];
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
      const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
      std::copy(src, src + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(y) * out.width);
    }
  }
  FT_Done_Face(face);

  // Shelf packing, rows in code order; the width is the smallest power of two
  // that gives a roughly square atlas.
  long area = 0;
  int widest = 1;
  for (const Bitmap& b : bitmaps) {
    area += static_cast<long>(b.width + PAD) * (b.height + PAD);
    widest = std::max(widest, b.width + PAD);
  }
  int atlas_width = 64;
  while (atlas_width < MAX_ATLAS_WIDTH &&
         (static_cast<long>(atlas_width) * atlas_width < area || atlas_width < widest)) {
    atlas_width *= 2;
  }
  int x = PAD, y = PAD, row_height = 0;
  for (int c = 0; c < 256; ++c) {
    const Bitmap& b = bitmaps[c];
    if (b.width == 0) continue;
    if (x + b.width + PAD > atlas_width) {
      x = PAD;
      y += row_height + PAD;
      row_height = 0;
    }
    font->glyphs[c].atlas_x = x;
    font->glyphs[c].atlas_y = y;
    font->glyphs[c].width = b.width;
    font->glyphs[c].height = b.height;
    x += b.width + PAD;
    row_height = std::max(row_height, b.height);
  }
  const int atlas_height = std::max(1, y + row_height + PAD);

  // The atlas keeps its glyph coverage, a quarter of its pixels' size, and
  // makes the white-with-coverage pixels from it whenever they are needed.
  auto coverage = std::make_shared<std::vector<uint8_t>>(
      static_cast<size_t>(atlas_width) * static_cast<size_t>(atlas_height), uint8_t{0});
  for (int c = 0; c < 256; ++c) {
    const Bitmap& b = bitmaps[c];
    const Glyph& g = font->glyphs[c];
    for (int row = 0; row < b.height; ++row) {
      std::copy_n(b.coverage.data() + static_cast<ptrdiff_t>(row) * b.width, b.width,
                  coverage->data() + static_cast<ptrdiff_t>(g.atlas_y + row) * atlas_width + g.atlas_x);
    }
  }
  auto expand = [coverage, atlas_width, atlas_height] {
    auto pixmap = std::make_shared<Pixmap>();
    pixmap->width = atlas_width;
    pixmap->height = atlas_height;
    pixmap->pixels.resize(coverage->size());
    for (size_t i = 0; i < coverage->size(); ++i) {
      pixmap->pixels[i] = 0x00FFFFFFu | static_cast<uint32_t>((*coverage)[i]) << 24;
    }
    return pixmap;
  };
  TPixmap pixmap = expand();

  auto atlas = std::make_shared<Image>();
  atlas->width = atlas_width;
  atlas->height = atlas_height;
  atlas->pixmap = std::move(pixmap);
  atlas->flags = (style & SMOOTHFONT) != 0 ? FILTEREDIMAGE : 0;
  atlas->remake = std::move(expand);
  ImageMade(*atlas);
  font->atlas = std::move(atlas);
  return font;
}

}  // namespace

TImageFont LoadImageFont(const std::string& url, int size, int style) {
  if (size <= 0 || size > MAX_FONT_SIZE) return nullptr;
  std::vector<uint8_t> bytes;
  if (!LoadBytes(url, bytes) || bytes.empty()) return nullptr;
  return Rasterise(bytes, size, style);
}

int TextWidth(const std::string& text) {
  const TImageFont& font = State().font;
  if (!font) return 0;
  int width = 0;
  for (unsigned char c : text) width += font->glyphs[c].advance;
  return width;
}

int TextHeight(const std::string& /*text*/) {
  const TImageFont& font = State().font;
  return font ? font->line_height : 0;
}

}  // namespace platform
