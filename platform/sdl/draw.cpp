// Drawing images, rectangles and text under the global drawing state.
//
// Everything is drawn as textured quads with SDL_RenderCopyExF: a quad's
// points p (in the unscaled pixels of what is drawn) land at
// (x, y) + R(rotation) * S(scale) * (p - handle). SDL mirrors a quad inside its
// rectangle and turns it about a centre given relative to that rectangle,
// which is enough for every combination: a negative scale mirrors the quad
// and the centre is measured from its other side.
#include <cmath>

#include "platform/graphics.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/text.h"

namespace platform {
namespace sdl {

Texture::~Texture() {
  // A texture of a destroyed renderer went with it.
  if (texture != nullptr && generation == Generation() && Renderer() != nullptr) SDL_DestroyTexture(texture);
}

SDL_BlendMode BlendModeOf(int blend) {
  switch (blend) {
    case SOLIDBLEND: return SDL_BLENDMODE_NONE;
    case LIGHTBLEND: return SDL_BLENDMODE_ADD;
    case SHADEBLEND: return SDL_BLENDMODE_MOD;
    default: return SDL_BLENDMODE_BLEND;  // ALPHABLEND, and MASKBLEND without its alpha test
  }
}

bool BlendUsesAlpha(int blend) { return blend == ALPHABLEND || blend == LIGHTBLEND; }

Texture* TextureOf(Image& image) {
  SDL_Renderer* renderer = Renderer();
  if (renderer == nullptr) return nullptr;
  auto* tex = static_cast<Texture*>(image.texture.get());
  if (tex != nullptr && tex->generation == Generation()) {
    // Dropped pixels were never written: the texture is still the picture.
    if (!image.pixmap) return tex;
    const Pixmap& pixmap = *image.pixmap;
    if (tex->width == pixmap.width && tex->height == pixmap.height) {
      if (tex->version != pixmap.version) {
        SDL_UpdateTexture(tex->texture, nullptr, pixmap.pixels.data(), pixmap.width * 4);
        tex->version = pixmap.version;
      }
      return tex;
    }
  }
  if (!PixelsOf(image)) return nullptr;
  const Pixmap& pixmap = *image.pixmap;
  if (pixmap.width <= 0 || pixmap.height <= 0 ||
      pixmap.pixels.size() < static_cast<size_t>(pixmap.width) * static_cast<size_t>(pixmap.height)) {
    return nullptr;
  }
  SDL_Texture* made =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixmap.width, pixmap.height);
  if (made == nullptr) return nullptr;
  SDL_SetTextureScaleMode(made, image.Filtered() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  SDL_UpdateTexture(made, nullptr, pixmap.pixels.data(), pixmap.width * 4);
  auto fresh = std::make_unique<Texture>();
  fresh->texture = made;
  fresh->generation = Generation();
  fresh->version = pixmap.version;
  fresh->width = pixmap.width;
  fresh->height = pixmap.height;
  tex = fresh.get();
  image.texture = std::move(fresh);  // frees the old one, if its renderer lives
  DropPixels(image);
  return tex;
}

void UploadWhenMade(Image& image) {
  if (Renderer() != nullptr) TextureOf(image);
}

namespace {

uint8_t Channel8(int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// Gives SDL the drawing state for this texture, skipping what it already has.
// The common case, the same state as this texture's last draw, costs a few
// comparisons.
inline void Modulate(Texture& tex, const DrawState& s) {
  if (s.alpha == tex.last_alpha && s.blend == tex.last_blend && s.red == tex.last_red &&
      s.green == tex.last_green && s.blue == tex.last_blue) {
    return;
  }
  tex.last_alpha = s.alpha;
  tex.last_blend = s.blend;
  tex.last_red = s.red;
  tex.last_green = s.green;
  tex.last_blue = s.blue;
  const uint8_t r = Channel8(s.red), g = Channel8(s.green), b = Channel8(s.blue);
  const uint8_t a = BlendUsesAlpha(s.blend) ? static_cast<uint8_t>(DrawAlpha() * 255.0f + 0.5f) : uint8_t{255};
  const SDL_BlendMode mode = BlendModeOf(s.blend);
  if (r != tex.red || g != tex.green || b != tex.blue) {
    SDL_SetTextureColorMod(tex.texture, r, g, b);
    tex.red = r;
    tex.green = g;
    tex.blue = b;
  }
  if (a != tex.alpha) {
    SDL_SetTextureAlphaMod(tex.texture, a);
    tex.alpha = a;
  }
  if (mode != tex.blend) {
    SDL_SetTextureBlendMode(tex.texture, mode);
    tex.blend = mode;
  }
}

// Places the quad whose unscaled span is [left, left + w] x [top, top + h]
// (relative to the point the handle is measured from) with the handle at (x, y).
struct Placement {
  SDL_FRect dst;
  SDL_FPoint centre;
  int flip;
};

inline Placement Place(float x, float y, float left, float top, float w, float h, float hx, float hy, float sx,
                       float sy) {
  Placement p;
  p.flip = SDL_FLIP_NONE;
  const float ax = std::fabs(sx), ay = std::fabs(sy);
  // The offset from the handle to the quad's first drawn column (row) once
  // scaled; mirrored quads start from their far side.
  float ox, oy;
  if (sx >= 0) {
    ox = sx * (left - hx);
  } else {
    ox = sx * (left + w - hx);
    p.flip |= SDL_FLIP_HORIZONTAL;
  }
  if (sy >= 0) {
    oy = sy * (top - hy);
  } else {
    oy = sy * (top + h - hy);
    p.flip |= SDL_FLIP_VERTICAL;
  }
  p.dst.x = x + ox;
  p.dst.y = y + oy;
  p.dst.w = ax * w;
  p.dst.h = ay * h;
  p.centre.x = -ox;
  p.centre.y = -oy;
  return p;
}

// A one-pixel white texture: rectangles are images of any size. Kept for the
// whole run (never destroyed, so no texture outlives its renderer's code).
Texture* WhitePixel() {
  static Image* white = [] {
    auto* img = new Image;
    img->pixmap = std::make_shared<Pixmap>();
    img->pixmap->width = 1;
    img->pixmap->height = 1;
    img->pixmap->pixels.assign(1, 0xFFFFFFFFu);
    img->width = 1;
    img->height = 1;
    img->flags = 0;  // unfiltered: no blending with a border
    return img;
  }();
  return TextureOf(*white);
}

}  // namespace
}  // namespace sdl

void DrawImage(const TImage& image, float x, float y, int /*frame*/) {
  if (!image) return;
  sdl::Texture* tex = sdl::TextureOf(*image);
  if (tex == nullptr) return;
  const DrawState& s = State();
  sdl::Modulate(*tex, s);
  const sdl::Placement p = sdl::Place(x, y, 0, 0, static_cast<float>(image->width), static_cast<float>(image->height),
                                      image->handle_x, image->handle_y, s.scale_x, s.scale_y);
  SDL_RenderCopyExF(sdl::Renderer(), tex->texture, nullptr, &p.dst, s.rotation, &p.centre,
                    static_cast<SDL_RendererFlip>(p.flip));
}

void DrawRect(float x, float y, float width, float height) {
  sdl::Texture* tex = sdl::WhitePixel();
  if (tex == nullptr) return;
  const DrawState& s = State();
  sdl::Modulate(*tex, s);
  // A rectangle given with a negative size extends the other way.
  const float left = width < 0 ? width : 0;
  const float top = height < 0 ? height : 0;
  const sdl::Placement p =
      sdl::Place(x, y, left, top, std::fabs(width), std::fabs(height), s.handle_x, s.handle_y, s.scale_x, s.scale_y);
  SDL_RenderCopyExF(sdl::Renderer(), tex->texture, nullptr, &p.dst, s.rotation, &p.centre,
                    static_cast<SDL_RendererFlip>(p.flip));
}

void DrawText(const std::string& text, float x, float y) {
  const DrawState& s = State();
  if (!s.font || !s.font->atlas || text.empty()) return;
  const ImageFont& font = *s.font;
  sdl::Texture* tex = sdl::TextureOf(*font.atlas);
  if (tex == nullptr) return;
  sdl::Modulate(*tex, s);
  SDL_Renderer* renderer = sdl::Renderer();
  int pen = 0;
  for (unsigned char c : text) {
    const Glyph& g = font.glyphs[c];
    if (!g.present) continue;
    if (g.width > 0 && g.height > 0) {
      const SDL_Rect src{g.atlas_x, g.atlas_y, g.width, g.height};
      const sdl::Placement p = sdl::Place(x, y, static_cast<float>(pen + g.left), static_cast<float>(g.top),
                                          static_cast<float>(g.width), static_cast<float>(g.height), s.handle_x,
                                          s.handle_y, s.scale_x, s.scale_y);
      SDL_RenderCopyExF(renderer, tex->texture, &src, &p.dst, s.rotation, &p.centre,
                        static_cast<SDL_RendererFlip>(p.flip));
    }
    pen += g.advance;
  }
}

}  // namespace platform
