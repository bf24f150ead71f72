// Drawing state, images, pixel maps and the headless frame.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "platform/common/backend.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "support/kept_bytes.h"
#include "support/png_bytes.h"

namespace hl = platform::headless;
using platform::TImage;
using platform::TPixmap;

namespace {

// A 5x3 picture whose pixels are all different, alpha included.
std::vector<uint32_t> Pattern(int w, int h) {
  // Pixels are packed as ARGB: alpha 0x10 + 0x20*y, red x*50, green y*80, blue x*7+y; pixel (4,2),
  // for example, is 0x50C8A01E.
  std::vector<uint32_t> px;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      px.push_back(static_cast<uint32_t>(0x10 + 0x20 * y) << 24 | static_cast<uint32_t>(x * 50) << 16 |
                   static_cast<uint32_t>(y * 80) << 8 | static_cast<uint32_t>(x * 7 + y));
    }
  }
  return px;
}

// SetUp registers the pattern again after every hl::Reset; png_ keeps a copy of the bytes for
// tests that write or truncate them.
class PlatformGraphics : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::Reset();
    // Because the reference is static, the PNG is encoded only once per run and then kept alive.
    static const std::vector<uint8_t>& png = Keep(EncodePng(5, 3, Pattern(5, 3)));
    png_ = png;
    platform::RegisterIncbin("test/pattern.png", png.data(), png.size());
  }
  std::vector<uint8_t> png_;
};

// Graphics must restore the default drawing state: alpha 1, MASKBLEND, white, no rotation, unit
// scale, zero handle, and auto mid-handle off.
TEST_F(PlatformGraphics, GraphicsResetsTheDrawingState) {
  platform::SetAlpha(0.3f);
  platform::SetBlend(platform::ALPHABLEND);
  platform::SetColor(1, 2, 3);
  platform::SetRotation(45);
  platform::SetScale(2, 3);
  platform::SetHandle(4, 5);
  platform::AutoMidHandle(true);
  platform::Graphics(800, 600, 32, 60);

  EXPECT_EQ(platform::GetAlpha(), 1.0f);
  EXPECT_EQ(platform::GetBlend(), platform::MASKBLEND);
  int r, g, b;
  platform::GetColor(r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 255);
  EXPECT_EQ(platform::GetRotation(), 0.0f);
  float sx, sy, hx, hy;
  platform::GetScale(sx, sy);
  platform::GetHandle(hx, hy);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(sy, 1.0f);
  EXPECT_EQ(hx, 0.0f);
  EXPECT_EQ(hy, 0.0f);
  EXPECT_EQ(platform::ImageWidth(platform::LoadImage("incbin::test/pattern.png")), 5);
  // With auto mid-handle off, a newly loaded image has its handle at 0.
  EXPECT_EQ(platform::LoadImage("incbin::test/pattern.png")->handle_x, 0.0f) << "mid-handles are off again";
  EXPECT_EQ(platform::GraphicsWidth(), 800);
  EXPECT_EQ(platform::GraphicsHeight(), 600);
}

// Each recorded draw keeps the state in effect when it was made; the image handle (2,1) is stored
// apart from the global handle (3,4).
TEST_F(PlatformGraphics, EachDrawRecordsTheStateOfItsMoment) {
  TImage img = platform::LoadImage("incbin::test/pattern.png");
  platform::SetImageHandle(img, 2, 1);
  platform::SetBlend(platform::ALPHABLEND);
  platform::SetAlpha(0.5f);
  platform::SetColor(10, 20, 30);
  platform::SetRotation(90);
  platform::SetScale(0.5f, 2);
  platform::SetHandle(3, 4);
  platform::DrawImage(img, 100, 50);
  // Changes made after the first draw must appear only in the second record.
  platform::SetColor(0, 0, 255);
  platform::SetRotation(-30);
  platform::DrawRect(7, 8, 20, 10);

  const auto& d = hl::Draws();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].kind, hl::DrawCall::IMAGE);
  EXPECT_EQ(d[0].image, img);
  EXPECT_EQ(d[0].x, 100.0f);
  EXPECT_EQ(d[0].y, 50.0f);
  EXPECT_EQ(d[0].alpha, 0.5f);
  EXPECT_EQ(d[0].blend, platform::ALPHABLEND);
  EXPECT_EQ(d[0].red, 10);
  EXPECT_EQ(d[0].green, 20);
  EXPECT_EQ(d[0].blue, 30);
  EXPECT_EQ(d[0].rotation, 90.0f);
  EXPECT_EQ(d[0].scale_x, 0.5f);
  EXPECT_EQ(d[0].scale_y, 2.0f);
  EXPECT_EQ(d[0].image_handle_x, 2.0f);
  EXPECT_EQ(d[0].image_handle_y, 1.0f);

  EXPECT_EQ(d[1].kind, hl::DrawCall::RECT);
  EXPECT_EQ(d[1].width, 20.0f);
  EXPECT_EQ(d[1].height, 10.0f);
  EXPECT_EQ(d[1].blue, 255);
  EXPECT_EQ(d[1].red, 0);
  EXPECT_EQ(d[1].rotation, -30.0f);
  EXPECT_EQ(d[1].handle_x, 3.0f);
  EXPECT_EQ(d[1].handle_y, 4.0f);

  // A draw with a null image is skipped and leaves no record.
  platform::DrawImage(nullptr, 0, 0);
  EXPECT_EQ(hl::Draws().size(), 2u) << "a null image draws nothing";
}

// The stored alpha is returned exactly as set, but each draw clamps it to the range 0 to 1; NaN
// draws as 0, and its readback is not compared because NaN never equals itself.
TEST_F(PlatformGraphics, AlphaIsClampedWhenDrawnButReadBackAsSet) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float set, drawn;
  } cases[] = {{1.05f, 1.0f}, {1.0f, 1.0f}, {0.25f, 0.25f}, {0.0f, 0.0f}, {-0.5f, 0.0f}, {nan, 0.0f},
               {std::numeric_limits<float>::infinity(), 1.0f}};
  for (const Case& c : cases) {
    hl::Reset();
    platform::SetAlpha(c.set);
    platform::DrawRect(0, 0, 1, 1);
    ASSERT_EQ(hl::Draws().size(), 1u);
    EXPECT_EQ(hl::Draws()[0].alpha, c.drawn) << "set " << c.set;
    if (!std::isnan(c.set)) {
      EXPECT_EQ(platform::GetAlpha(), c.set) << "the state keeps the value given";
    }
  }
}

TEST_F(PlatformGraphics, StateSettersAreLoggedInOrder) {
  platform::SetAlpha(0.5f);
  platform::SetScale(1, 2);
  platform::SetColor(1, 2, 3);
  platform::SetBlend(3);
  platform::SetRotation(12.5f);
  platform::SetHandle(6, 7);
  // Getters are not logged, so there are six entries; a, b and c hold the arguments as doubles.
  platform::GetAlpha();
  const auto& calls = hl::StateCalls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].name, "SetAlpha");
  EXPECT_EQ(calls[0].a, 0.5);
  EXPECT_EQ(calls[1].name, "SetScale");
  EXPECT_EQ(calls[1].b, 2.0);
  EXPECT_EQ(calls[2].name, "SetColor");
  EXPECT_EQ(calls[2].c, 3.0);
  EXPECT_EQ(calls[3].name, "SetBlend");
  EXPECT_EQ(calls[4].name, "SetRotation");
  EXPECT_EQ(calls[5].name, "SetHandle");
  EXPECT_EQ(calls[5].a, 6.0);
  hl::ClearStateCalls();
  EXPECT_TRUE(hl::StateCalls().empty());
}

// A mid-handle is half the width and half the height as floats: a 5x3 image gives 2.5 and 1.5, and
// a 4x6 pixmap gives 2 and 3.
TEST_F(PlatformGraphics, ImageHandles) {
  TImage plain = platform::LoadImage("incbin::test/pattern.png");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->handle_x, 0.0f);
  EXPECT_EQ(plain->handle_y, 0.0f);

  platform::AutoMidHandle(true);
  TImage mid = platform::LoadImage("incbin::test/pattern.png");
  EXPECT_EQ(mid->handle_x, 2.5f) << "the centre of an odd width lies between pixels";
  EXPECT_EQ(mid->handle_y, 1.5f);
  TImage fromPixmap = platform::LoadImage(platform::CreatePixmap(4, 6));
  EXPECT_EQ(fromPixmap->handle_x, 2.0f);
  EXPECT_EQ(fromPixmap->handle_y, 3.0f);

  // SetImageHandle replaces a mid-handle, and the draw records the new value.
  platform::SetImageHandle(mid, 0, 0);
  platform::DrawImage(mid, 126, 63);
  EXPECT_EQ(hl::Draws().back().image_handle_x, 0.0f);
  EXPECT_EQ(hl::Draws().back().image_handle_y, 0.0f);

  platform::MidHandleImage(plain);
  EXPECT_EQ(plain->handle_x, 2.5f);
  EXPECT_EQ(plain->handle_y, 1.5f);
}

// Since the alpha values are below 255, premultiplied colours would not match Pattern, so an exact
// match means the channels are straight.
TEST_F(PlatformGraphics, PngDecodesToStraightArgb) {
  const std::vector<uint32_t> expected = Pattern(5, 3);
  TPixmap pm = platform::LoadPixmap("incbin::test/pattern.png");
  ASSERT_TRUE(pm);
  ASSERT_EQ(platform::PixmapWidth(pm), 5);
  ASSERT_EQ(platform::PixmapHeight(pm), 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(platform::ReadPixel(pm, x, y), expected[static_cast<size_t>(y * 5 + x)]) << x << "," << y;
    }
  }

  // The same bytes from a real file, with the game's "\" separators.
  const auto dir = std::filesystem::temp_directory_path() / ("glorboidz_png_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream f(dir / "p.png", std::ios::binary);
    f.write(reinterpret_cast<const char*>(png_.data()), static_cast<std::streamsize>(png_.size()));
  }
  TImage img = platform::LoadImage(dir.string() + "\\p.png");
  ASSERT_TRUE(img);
  EXPECT_EQ(platform::ImageWidth(img), 5);
  EXPECT_EQ(platform::ImageHeight(img), 3);
  // Index 14 is y*5 + x for pixel (4,2).
  EXPECT_EQ(platform::ReadPixel(platform::LockImage(img), 4, 2), expected[14]);
  std::filesystem::remove_all(dir);
}

// Grey 200 with alpha 10 becomes 0x0AC8C8C8; palette entry 1 is (10,20,30) with alpha 128, and
// entry 0 is fully transparent black.
TEST_F(PlatformGraphics, EveryKindOfPngBecomesArgb) {
  // Opaque RGB, grey with alpha and a palette with a transparent entry.
  const uint8_t rgb[] = {255, 0, 0, 0, 128, 255};
  const uint8_t ga[] = {200, 10, 50, 255};
  const uint8_t indices[] = {1, 0};
  const uint8_t palette[] = {0, 0, 0, 0, 10, 20, 30, 128};
  struct Case {
    const char* name;
    uint32_t format;
    const uint8_t* pixels;
    const uint8_t* colormap;
    uint32_t expected[2];
  } cases[] = {
      {"rgb", PNG_FORMAT_RGB, rgb, nullptr, {0xFFFF0000u, 0xFF0080FFu}},
      {"grey alpha", PNG_FORMAT_GA, ga, nullptr, {0x0AC8C8C8u, 0xFF323232u}},
      {"palette", PNG_FORMAT_RGBA_COLORMAP, indices, palette, {0x800A141Eu, 0x00000000u}},
  };
  for (const Case& c : cases) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = c.format;
    image.colormap_entries = c.colormap != nullptr ? 2 : 0;
    // png_image_write_to_memory is given a 1024-byte buffer and sets size to the number of bytes
    // written, so the vector is cut down to that size.
    png_alloc_size_t size = 1024;
    std::vector<uint8_t> bytes(size);
    ASSERT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, c.pixels, 0, c.colormap)) << c.name;
    bytes.resize(size);
    const std::vector<uint8_t>& kept = Keep(std::move(bytes));
    // Every case registers under the same name, and the expected values depend on the newest bytes
    // being the ones loaded.
    platform::RegisterIncbin("test/kind.png", kept.data(), kept.size());
    TPixmap pm = platform::LoadPixmap("incbin::test/kind.png");
    ASSERT_TRUE(pm) << c.name;
    EXPECT_EQ(platform::ReadPixel(pm, 0, 0), c.expected[0]) << c.name;
    EXPECT_EQ(platform::ReadPixel(pm, 1, 0), c.expected[1]) << c.name;
  }
}

// Half of a valid PNG, bytes that are not a picture, an unregistered name and a missing file path
// must all give null from both loaders; null arguments give 0 sizes.
TEST_F(PlatformGraphics, UnreadablePicturesGiveNull) {
  const std::vector<uint8_t>& truncated =
      Keep(std::vector<uint8_t>(png_.begin(), png_.begin() + static_cast<long>(png_.size() / 2)));
  static const uint8_t junk[] = "not a picture at all";
  platform::RegisterIncbin("test/truncated.png", truncated.data(), truncated.size());
  platform::RegisterIncbin("test/junk.png", junk, sizeof junk);
  for (const char* url : {"incbin::test/absent.png", "incbin::test/truncated.png", "incbin::test/junk.png",
                          "/nonexistent/dir/x.png"}) {
    EXPECT_FALSE(platform::LoadPixmap(url)) << url;
    EXPECT_FALSE(platform::LoadImage(url)) << url;
  }
  EXPECT_FALSE(platform::LoadImage(TPixmap{}));
  EXPECT_EQ(platform::ImageWidth(nullptr), 0);
  EXPECT_EQ(platform::PixmapHeight(nullptr), 0);
}

// A window is clipped to the source: (-2,-1) with size 4x3 keeps columns 0 to 1 and rows 0 to 1,
// so its size is 2x2; a window wholly outside the source, or of zero size, is null.
TEST_F(PlatformGraphics, PixmapWindowCopiesTheClippedRegion) {
  TPixmap src = platform::LoadPixmap("incbin::test/pattern.png");
  ASSERT_TRUE(src);
  struct Case {
    int x, y, w, h;
    int ox, oy, ow, oh;  // the part of the source expected; ow 0: null
  } cases[] = {
      {1, 1, 3, 2, 1, 1, 3, 2},    // inside
      {0, 0, 5, 3, 0, 0, 5, 3},    // whole
      {3, 1, 10, 10, 3, 1, 2, 2},  // past the right and bottom
      {-2, -1, 4, 3, 0, 0, 2, 2},  // before the left and top
      {5, 0, 2, 2, 0, 0, 0, 0},    // wholly outside
      {1, 1, 0, 2, 0, 0, 0, 0},    // empty
  };
  for (const Case& c : cases) {
    TPixmap win = platform::PixmapWindow(src, c.x, c.y, c.w, c.h);
    if (c.ow == 0) {
      EXPECT_FALSE(win) << c.x << "," << c.y;
      continue;
    }
    ASSERT_TRUE(win);
    ASSERT_EQ(platform::PixmapWidth(win), c.ow);
    ASSERT_EQ(platform::PixmapHeight(win), c.oh);
    for (int y = 0; y < c.oh; ++y) {
      for (int x = 0; x < c.ow; ++x) {
        EXPECT_EQ(platform::ReadPixel(win, x, y), platform::ReadPixel(src, c.ox + x, c.oy + y));
      }
    }
  }

  // A window and a copy are new pixels: writing the source leaves them be.
  TPixmap win = platform::PixmapWindow(src, 0, 0, 2, 2);
  TPixmap copy = platform::CopyPixmap(src);
  const uint32_t before = platform::ReadPixel(src, 1, 1);
  platform::WritePixel(src, 1, 1, 0xFF123456u);
  EXPECT_EQ(platform::ReadPixel(src, 1, 1), 0xFF123456u);
  EXPECT_EQ(platform::ReadPixel(win, 1, 1), before);
  EXPECT_EQ(platform::ReadPixel(copy, 1, 1), before);
}

// Writes outside the pixmap are ignored and reads outside it return 0; sizes of zero or less, or
// of 2^20 by 2^20, give null.
TEST_F(PlatformGraphics, PixelAccessOutsideThePixmapIsHarmless) {
  TPixmap pm = platform::CreatePixmap(2, 2);
  ASSERT_TRUE(pm);
  EXPECT_EQ(platform::ReadPixel(pm, 0, 0), 0u) << "new pixel maps are transparent";
  for (auto [x, y] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 2}}) {
    platform::WritePixel(pm, x, y, 0xFFFFFFFFu);
    EXPECT_EQ(platform::ReadPixel(pm, x, y), 0u);
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pm->pixels[static_cast<size_t>(i)], 0u);
  EXPECT_FALSE(platform::CreatePixmap(0, 5));
  EXPECT_FALSE(platform::CreatePixmap(5, -1));
  EXPECT_FALSE(platform::CreatePixmap(1 << 20, 1 << 20));
}

// An image made from a pixmap shares it, so writes made through LockImage show in pm, and each
// write changes version.
TEST_F(PlatformGraphics, AnImageSharesItsPixmap) {
  TPixmap pm = platform::CreatePixmap(3, 3);
  TImage img = platform::LoadImage(pm);
  EXPECT_EQ(platform::LockImage(img), pm);
  const uint32_t version = pm->version;
  platform::WritePixel(platform::LockImage(img), 1, 1, 0xFF00FF00u);
  EXPECT_EQ(platform::ReadPixel(pm, 1, 1), 0xFF00FF00u);
  EXPECT_NE(pm->version, version) << "a backend must see that its upload is stale";
}

// Flip counts frames from 1 and calls the hook after moving the frame's draws to LastFrameDraws;
// each Flip adds 1000/60 ms to the clock, so three Flips read 50.
TEST_F(PlatformGraphics, FlipPresentsTheFrameAndRunsTheClock) {
  std::vector<int> hookFrames;
  std::vector<size_t> hookDraws;
  hl::SetFlipHook([&](int frame) {
    hookFrames.push_back(frame);
    hookDraws.push_back(hl::LastFrameDraws().size());
  });
  platform::DrawRect(0, 0, 1, 1);
  platform::Cls();
  EXPECT_TRUE(hl::Draws().empty()) << "a clear wipes what was drawn before it";
  platform::DrawRect(0, 0, 1, 1);
  platform::DrawRect(0, 0, 2, 2);
  platform::Flip();
  EXPECT_TRUE(hl::Draws().empty());
  EXPECT_EQ(hl::LastFrameDraws().size(), 2u);
  platform::Flip();
  platform::Flip();
  EXPECT_EQ(hl::Frame(), 3);
  EXPECT_EQ(hookFrames, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(hookDraws, (std::vector<size_t>{2, 0, 0}));
  EXPECT_EQ(platform::MilliSecs(), 50);
  platform::Delay(7);
  EXPECT_EQ(platform::MilliSecs(), 57);
  platform::Flip();
  // A fourth Flip with the 7 ms delay gives 73.67, which reads back as 73.
  EXPECT_EQ(platform::MilliSecs(), 73) << "66.67 + 7 ms";
}

// After a Flip, the close request is reported on every later call; Reset clears it along with
// opened URLs, the clock, the frame count and the title.
TEST_F(PlatformGraphics, CloseRequestIsStickyAndUrlsAreRecorded) {
  EXPECT_FALSE(platform::AppTerminate());
  hl::RequestClose();
  platform::Flip();
  EXPECT_TRUE(platform::AppTerminate());
  EXPECT_TRUE(platform::AppTerminate());
  platform::OpenURL("http://example.invalid/scores/");
  EXPECT_EQ(hl::OpenedURLs(), (std::vector<std::string>{"http://example.invalid/scores/"}));
  platform::AppTitle("Glorboid");
  EXPECT_EQ(platform::GetAppTitle(), "Glorboid");

  hl::Reset();
  EXPECT_FALSE(platform::AppTerminate());
  EXPECT_TRUE(hl::OpenedURLs().empty());
  EXPECT_EQ(platform::MilliSecs(), 0);
  EXPECT_EQ(hl::Frame(), 0);
  EXPECT_EQ(platform::GetAppTitle(), "");
}

}  // namespace
