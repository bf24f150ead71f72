// Pictures decoded ahead while the display closes and opens again: the
// decodes need no renderer, so the pictures load into the new one and draw.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/common/png_decode.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_backend.h"
#include "support/sdl_display.h"
#include "support/kept_bytes.h"
#include "support/png_bytes.h"

namespace {

using namespace platform;

// An opaque w x h picture of one colour with noise in the lowest two bits of
// each channel: slow enough to decode to be caught decoding, and reads back
// as its colour.
std::string Picture(const std::string& name, int w, int h, uint32_t rgb, uint32_t seed) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (uint32_t& p : px) {
    seed = seed * 1664525u + 1013904223u;
    p = 0xFF000000u | (rgb & 0xFCFCFCu) | ((seed >> 8) & 0x030303u);
  }
  const std::vector<uint8_t>& png = Keep(EncodePng(w, h, px));
  RegisterIncbin("test/" + name, png.data(), png.size());
  return "incbin::test/" + name;
}

// The colour at a logical pixel of what has been drawn so far.
uint32_t ReadBack(int lx, int ly) {
  SDL_Renderer* r = sdl::Renderer();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  const sdl::Letterbox box = sdl::FitLogical(w, h, 800, 600);
  std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  SDL_Rect all{0, 0, w, h};
  if (SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) return 0;
  const int x = box.x + static_cast<int>((lx + 0.5) * box.width / 800);
  const int y = box.y + static_cast<int>((ly + 0.5) * box.height / 600);
  return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] & 0xFCFCFCu;
}

class SdlDecodeAhead : public ::testing::Test {
 protected:
  void SetUp() override { OpenTestDisplay("dummy", true); }
};

TEST_F(SdlDecodeAhead, DisplayReopenedWhileDecoding) {

  const std::string red = Picture("ahead_red", 500, 500, 0xC04020u, 1);
  const std::string blue = Picture("ahead_blue", 300, 300, 0x2040C0u, 2);
  DecodeImagesAhead({red, blue});
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    const AheadCounts c = DecodeAheadCounts();
    if (c.decoding > 0 || c.decoded > 0 || std::chrono::steady_clock::now() > until) break;
    std::this_thread::yield();
  }
  EndGraphics();
  Graphics(800, 600, 32, 60);
  ASSERT_NE(sdl::Renderer(), nullptr) << SDL_GetError();

  TImage a = LoadImage(red);
  TImage b = LoadImage(blue);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->pixmap, nullptr) << "the texture holds the pixels";
  Cls();
  SetBlend(ALPHABLEND);
  DrawImage(a, 0, 0);      // from its top-left corner: x and y 0 to 500
  DrawImage(b, 400, 350);  // x 400 to 700, y 350 to 650, over the red
  EXPECT_EQ(ReadBack(100, 100), 0xC04020u);
  EXPECT_EQ(ReadBack(500, 450), 0x2040C0u);
  EndGraphics();
  ResetCommonState();
}

}  // namespace
