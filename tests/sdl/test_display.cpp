// The SDL backend in a real window (an X display, Xvfb under ./test.sh): a
// known scene drawn through the layer, read back before it is presented.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_backend.h"
#include "support/sdl_display.h"
#include "platform/text.h"
#include "support/kept_bytes.h"
#include "support/png_bytes.h"

namespace {

using namespace platform;

constexpr uint32_t kBlack = 0xFF000000;

struct Rgb {
  int r, g, b;
};

Rgb Split(uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
          static_cast<int>(argb & 0xFF)};
}

::testing::AssertionResult Near(uint32_t got, Rgb want, int tolerance = 3) {
  Rgb g = Split(got);
  if (std::abs(g.r - want.r) <= tolerance && std::abs(g.g - want.g) <= tolerance &&
      std::abs(g.b - want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got (" << g.r << ", " << g.g << ", " << g.b << ") want (" << want.r
                                       << ", " << want.g << ", " << want.b << ")";
}

// The back buffer as it stands (queued drawing flushed), sampled by logical
// pixel through the letterbox.
class Shot {
 public:
  Shot() {
    SDL_Renderer* r = sdl::Renderer();
    SDL_GetRendererOutputSize(r, &w_, &h_);
    box_ = sdl::FitLogical(w_, h_, 800, 600);
    px_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_), 0);
    SDL_Rect all{0, 0, w_, h_};
    ok_ = SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_ARGB8888, px_.data(), w_ * 4) == 0;
  }
  bool ok() const { return ok_; }
  // The centre of a logical pixel.
  uint32_t At(int lx, int ly) const {
    int x = box_.x + static_cast<int>((lx + 0.5) * box_.width / 800);
    int y = box_.y + static_cast<int>((ly + 0.5) * box_.height / 600);
    return px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
  }
  // Logical bounding box of every pixel brighter than black inside the
  // region (inclusive); false when there is none.
  bool LitBounds(int x0, int y0, int x1, int y1, int& lx0, int& ly0, int& lx1, int& ly1) const {
    bool any = false;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        Rgb c = Split(At(x, y));
        if (c.r + c.g + c.b < 60) continue;
        if (!any) {
          lx0 = lx1 = x;
          ly0 = ly1 = y;
          any = true;
        }
        lx0 = std::min(lx0, x);
        lx1 = std::max(lx1, x);
        ly0 = std::min(ly0, y);
        ly1 = std::max(ly1, y);
      }
    }
    return any;
  }

 private:
  int w_ = 0, h_ = 0;
  sdl::Letterbox box_;
  std::vector<uint32_t> px_;
  bool ok_ = false;
};

// A w x h image, its left half one colour and its right half another.
TImage TwoTone(int w, int h, uint32_t left, uint32_t right) {
  TPixmap p = CreatePixmap(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) WritePixel(p, x, y, x < w / 2 ? left : right);
  }
  return LoadImage(p);
}

class SdlDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestDisplay("dummy", true);  // these tests are about the picture
  }
  void TearDown() override {
    EndGraphics();
    ResetCommonState();
  }
};

TEST_F(SdlDisplay, OpensLetterboxedWithDefaultDrawingState) {
  EXPECT_EQ(GraphicsWidth(), 800);
  EXPECT_EQ(GraphicsHeight(), 600);
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(sdl::Renderer(), &lw, &lh);
  EXPECT_EQ(lw, 800);
  EXPECT_EQ(lh, 600);

  // Our own letterbox arithmetic (used for the mouse) agrees with SDL's.
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(sdl::Renderer(), &ow, &oh);
  sdl::Letterbox box = sdl::FitLogical(ow, oh, 800, 600);
  float sx = 0, sy = 0;
  SDL_RenderGetScale(sdl::Renderer(), &sx, &sy);
  EXPECT_FLOAT_EQ(sx, box.scale);
  EXPECT_FLOAT_EQ(sy, box.scale);
  SDL_Rect vp;
  SDL_RenderGetViewport(sdl::Renderer(), &vp);
  EXPECT_NEAR(vp.x * box.scale, box.x, 1.0);
  EXPECT_NEAR(vp.y * box.scale, box.y, 1.0);

  EXPECT_EQ(GetBlend(), MASKBLEND);
  EXPECT_FLOAT_EQ(GetAlpha(), 1.0f);
  EXPECT_FALSE(AppTerminate());
}

// The game opens its display first and names itself afterwards.
TEST_F(SdlDisplay, ATitleGivenWhileTheWindowIsOpenRetitlesIt) {
  AppTitle("Glorboid");
  EXPECT_STREQ(SDL_GetWindowTitle(sdl::Window()), "Glorboid");
  EndGraphics();
  Graphics(800, 600, 32, 60);
  ASSERT_NE(sdl::Renderer(), nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(sdl::Window()), "Glorboid") << "a new window takes the stored title";
}

TEST_F(SdlDisplay, DrawsAKnownSceneUnderTheDrawingState) {
  SetColor(200, 50, 50);  // leaves Cls black whatever the colour
  Cls();
  SetBlend(ALPHABLEND);
  SetAlpha(1.05f);  // clamped: opaque, not nearly transparent

  // A solid rectangle from its top-left corner.
  SetColor(255, 0, 0);
  DrawRect(50, 50, 100, 80);

  // A white image tinted yellow at half alpha over a blue square.
  SetColor(0, 0, 255);
  DrawRect(200, 50, 150, 150);
  TImage white = TwoTone(64, 64, 0xFFFFFFFF, 0xFFFFFFFF);
  SetColor(255, 255, 0);
  SetAlpha(0.5f);
  DrawImage(white, 220, 70);

  // A two-tone bar 100 x 20 about its centre, turned 90 degrees: clockwise on
  // a y-down screen puts its right half below.
  SetAlpha(1);
  SetColor(255, 255, 255);
  TImage bar = TwoTone(100, 20, 0xFFFF0000, 0xFF00FF00);
  MidHandleImage(bar);
  SetRotation(90);
  DrawImage(bar, 500, 300);

  // Mirrored and stretched: scale -1, 2 about the centre swaps the halves.
  SetRotation(0);
  SetScale(-1, 2);
  DrawImage(bar, 650, 500);
  SetScale(1, 1);

  // A rectangle about the global handle, scaled and turned: 40 x 10 with its
  // handle at its centre, twice as big and turned 90 degrees, stands 20 wide
  // and 80 high about (100, 450).
  SetHandle(20, 5);
  SetScale(2, 2);
  SetRotation(90);
  SetColor(0, 255, 255);
  DrawRect(100, 450, 40, 10);
  SetHandle(0, 0);
  SetScale(1, 1);
  SetRotation(0);

  Shot shot;
  ASSERT_TRUE(shot.ok()) << SDL_GetError();
  EXPECT_TRUE(Near(shot.At(10, 10), {0, 0, 0}));
  EXPECT_TRUE(Near(shot.At(55, 55), {255, 0, 0}));
  EXPECT_TRUE(Near(shot.At(145, 125), {255, 0, 0}));
  EXPECT_TRUE(Near(shot.At(152, 90), {0, 0, 0}));
  EXPECT_TRUE(Near(shot.At(100, 132), {0, 0, 0}));

  EXPECT_TRUE(Near(shot.At(250, 100), {128, 128, 128}, 4)) << "half yellow over blue";
  EXPECT_TRUE(Near(shot.At(210, 60), {0, 0, 255}));
  EXPECT_TRUE(Near(shot.At(300, 150), {0, 0, 255}));

  EXPECT_TRUE(Near(shot.At(500, 260), {255, 0, 0})) << "left half on top";
  EXPECT_TRUE(Near(shot.At(500, 340), {0, 255, 0})) << "right half below";
  EXPECT_TRUE(Near(shot.At(540, 300), {0, 0, 0})) << "not drawn unturned";
  EXPECT_TRUE(Near(shot.At(515, 300), {0, 0, 0}));

  EXPECT_TRUE(Near(shot.At(610, 500), {0, 255, 0})) << "mirrored: right half on the left";
  EXPECT_TRUE(Near(shot.At(690, 500), {255, 0, 0}));
  EXPECT_TRUE(Near(shot.At(660, 483), {255, 0, 0})) << "twice as high";
  EXPECT_TRUE(Near(shot.At(660, 477), {0, 0, 0}));

  EXPECT_TRUE(Near(shot.At(100, 415), {0, 255, 255}));
  EXPECT_TRUE(Near(shot.At(100, 485), {0, 255, 255}));
  EXPECT_TRUE(Near(shot.At(85, 450), {0, 0, 0}));
  EXPECT_TRUE(Near(shot.At(100, 495), {0, 0, 0}));
  Flip(0);
}

TEST_F(SdlDisplay, EveryDrawOfOneImageKeepsItsOwnStateAndBlendMode) {
  Cls();
  TImage white = TwoTone(20, 20, 0xFFFFFFFF, 0xFFFFFFFF);
  SetBlend(ALPHABLEND);
  SetColor(255, 0, 0);
  DrawImage(white, 100, 100);
  SetColor(0, 255, 0);
  DrawImage(white, 200, 100);
  SetColor(0, 0, 255);
  SetAlpha(0.25f);
  DrawImage(white, 300, 100);
  // Light blend adds: green plus a quarter of red at the overlap.
  SetColor(0, 255, 0);
  SetAlpha(1);
  DrawImage(white, 400, 100);
  SetBlend(LIGHTBLEND);
  SetColor(255, 0, 0);
  SetAlpha(0.5f);
  DrawImage(white, 400, 100);
  // Solid ignores alpha.
  SetBlend(SOLIDBLEND);
  SetAlpha(0.1f);
  SetColor(255, 255, 255);
  DrawImage(white, 500, 100);

  Shot shot;
  ASSERT_TRUE(shot.ok());
  EXPECT_TRUE(Near(shot.At(110, 110), {255, 0, 0}));
  EXPECT_TRUE(Near(shot.At(210, 110), {0, 255, 0}));
  EXPECT_TRUE(Near(shot.At(310, 110), {0, 0, 64}));
  EXPECT_TRUE(Near(shot.At(410, 110), {128, 255, 0}));
  EXPECT_TRUE(Near(shot.At(510, 110), {255, 255, 255}));
}

TEST_F(SdlDisplay, TextDrawsGlyphByGlyphAboutTheGlobalHandle) {
  TImageFont font = LoadImageFont(GLORBOIDZ_FONT_FILE, 40);
  ASSERT_NE(font, nullptr);
  SetImageFont(font);
  const std::string text = "HIH";
  const int w = TextWidth(text), h = TextHeight(text);
  ASSERT_GT(w, 40);
  ASSERT_GT(h, 20);
  SetBlend(ALPHABLEND);

  Cls();
  DrawText(text, 100, 100);
  {
    Shot shot;
    int x0, y0, x1, y1;
    ASSERT_TRUE(shot.LitBounds(0, 0, 399, 299, x0, y0, x1, y1));
    EXPECT_GE(x0, 100);
    EXPECT_LE(x0, 110);
    EXPECT_LE(x1, 100 + w);
    EXPECT_GE(x1, 100 + w - 12);
    EXPECT_GE(y0, 100);
    EXPECT_LE(y1, 100 + h);
  }

  // Turned half round about its middle at half scale, tinted: the same
  // extent, halved, centred on the point, in the tint.
  Cls();
  SetHandle(static_cast<float>(w / 2), static_cast<float>(h / 2));
  SetRotation(180);
  SetScale(0.5f, 0.5f);
  SetColor(255, 0, 0);
  DrawText(text, 400, 300);
  {
    Shot shot;
    int x0, y0, x1, y1;
    ASSERT_TRUE(shot.LitBounds(200, 150, 599, 449, x0, y0, x1, y1));
    EXPECT_GE(x0, 400 - w / 4 - 1);
    EXPECT_LE(x1, 400 + w / 4 + 1);
    EXPECT_GE(y0, 300 - h / 4 - 1);
    EXPECT_LE(y1, 300 + h / 4 + 1);
    EXPECT_LT(x1 - x0, w / 2 + 2);
    EXPECT_GT(x1 - x0, w / 2 - 8);
    // Red only: the glyphs take the colour.
    Rgb c = Split(shot.At((x0 + x1) / 2, (y0 + y1) / 2));
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
  }
  Flip(0);
}

TEST_F(SdlDisplay, ImagesDrawAgainAfterTheDisplayIsReopened) {
  TImage white = TwoTone(20, 20, 0xFFFFFFFF, 0xFFFFFFFF);
  SetBlend(ALPHABLEND);
  DrawImage(white, 100, 100);
  Flip(0);
  // The renderer and every texture it made go; the image keeps its slot.
  EndGraphics();
  Graphics(800, 600, 32, 60);
  ASSERT_NE(sdl::Renderer(), nullptr);
  SetBlend(ALPHABLEND);
  SetColor(0, 255, 0);
  Cls();
  DrawImage(white, 100, 100);
  // A pixel map written after the first upload shows the new pixels.
  for (int y = 2; y < 8; ++y) {
    for (int x = 2; x < 8; ++x) WritePixel(LockImage(white), x, y, 0xFFFF0000);
  }
  SetColor(255, 255, 255);
  DrawImage(white, 200, 100);
  Shot shot;
  EXPECT_TRUE(Near(shot.At(110, 110), {0, 255, 0}));
  EXPECT_TRUE(Near(shot.At(205, 105), {255, 0, 0}));
  EXPECT_TRUE(Near(shot.At(215, 115), {255, 255, 255}));
  white.reset();  // released with a live renderer
  Flip(0);
}

// A picture the game only draws is kept once, in its texture: its pixels go
// as soon as the texture is made and come back, decoded again, for a new
// renderer or for LockImage, which then keeps them for its caller.
TEST_F(SdlDisplay, EmbeddedPicturesKeepNoPixelsUnlessLocked) {
  std::vector<uint32_t> argb(16 * 8, 0xFF0000FFu);
  for (int y = 0; y < 8; ++y) {
    for (int x = 8; x < 16; ++x) argb[static_cast<size_t>(y) * 16 + x] = 0xFFFFFF00u;
  }
  const std::vector<uint8_t>& png = Keep(EncodePng(16, 8, argb));
  RegisterIncbin("test/halves.png", png.data(), png.size());
  TImage image = LoadImage("incbin::test/halves.png");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixmap, nullptr) << "made into a texture while loading";
  EXPECT_EQ(ImageWidth(image), 16);

  // A picture of the game's own pixel map keeps them: the game holds them.
  TImage own = TwoTone(4, 4, 0xFFFFFFFF, 0xFFFFFFFF);
  DrawImage(own, 10, 10);
  EXPECT_NE(own->pixmap, nullptr);

  EndGraphics();
  Graphics(800, 600, 32, 60);
  ASSERT_NE(sdl::Renderer(), nullptr);
  SetBlend(ALPHABLEND);
  Cls();
  DrawImage(image, 100, 100);
  EXPECT_EQ(image->pixmap, nullptr) << "decoded again for the new renderer, then dropped";
  {
    Shot shot;
    EXPECT_TRUE(Near(shot.At(102, 104), {0, 0, 255}));
    EXPECT_TRUE(Near(shot.At(113, 104), {255, 255, 0}));
  }

  TPixmap pixels = LockImage(image);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(ReadPixel(pixels, 1, 1), 0xFF0000FFu);
  EXPECT_EQ(ReadPixel(pixels, 12, 1), 0xFFFFFF00u);
  pixels.reset();
  for (int x = 0; x < 8; ++x) WritePixel(LockImage(image), x, 0, 0xFFFF0000u);
  Cls();
  DrawImage(image, 100, 100);
  EXPECT_NE(image->pixmap, nullptr) << "locked pixels stay";
  Shot shot;
  EXPECT_TRUE(Near(shot.At(102, 100), {255, 0, 0}));
  EXPECT_TRUE(Near(shot.At(102, 104), {0, 0, 255}));
}

}  // namespace
