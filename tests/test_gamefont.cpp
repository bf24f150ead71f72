// Text in the game font: measured sizes at a scale, and the shadow-then-text
// drawing with the text handle put back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/TGameFont.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "util/TPlayArea.h"

namespace hl = platform::headless;

namespace {

class GameFontTest : public ::testing::Test {
 protected:
  // The play area is created before the font is set up. The line height of the empty string is the
  // base for every expected size.
  void SetUp() override {
    hl::Reset();
    platform::Graphics(800, 600, 32, 60);
    TPlayArea::Create(0, 0, 800, 600);
    TGameFont::Initialise(GLORBOIDZ_FONT_FILE, 128);
    ASSERT_NE(platform::GetImageFont(), nullptr);
    height = platform::TextHeight("");
    ASSERT_GT(height, 0);
  }
  int height = 0;
};

// Size = (measured + 4) × scale, cut to a whole number. At scale 0.5, w + 4 is halved and rounded
// down. Empty text is 4 wide at scale 1. Scale 0 gives 0 × 0.
TEST_F(GameFontTest, SizesAddTheShadowThenScale) {
  const int w = platform::TextWidth("SCORE 120");
  ASSERT_GT(w, 0);
  struct Case {
    std::string text;
    float scale;
    int width, height;
  };
  const Case cases[] = {
      {"", 1.0f, 4, height + 4},
      {"SCORE 120", 1.0f, w + 4, height + 4},
      {"SCORE 120", 0.5f, (w + 4) / 2, (height + 4) / 2},
      // The added 4 contributes 0.8 before truncation.
      {"", 0.2f, 0, static_cast<int>(static_cast<float>(height + 4) * 0.2f)},
      {"SCORE 120", 0.0f, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TGameFont::Width(c.text, c.scale), c.width) << c.text << " x " << c.scale;
    EXPECT_EQ(TGameFont::Height(c.text, c.scale), c.height) << c.text << " x " << c.scale;
  }
}

TEST_F(GameFontTest, ProductIsTakenInSinglePrecisionBeforeTruncation) {
  // Find a scale whose product with height + 4 rounds up to a whole number in
  // float but stays just below it in double: the float result is the right one.
  const int n = height + 4;
  int found = 0;
  // Tries targets 1 up to 4n, stopping after three telling scales.
  for (int target = 1; target < 4 * n && found < 3; ++target) {
    const float scale = static_cast<float>(target) / static_cast<float>(n);
    const float single = static_cast<float>(n) * scale;
    const double twice = static_cast<double>(n) * static_cast<double>(scale);
    // Keeps only a scale where the float product hits the target exactly while the double product
    // falls short. At such a scale, a double computation would cut to target − 1.
    if (single == static_cast<float>(target) && twice < target) {
      EXPECT_EQ(TGameFont::Height("", scale), target) << "scale " << scale;
      ++found;
    }
  }
  // The loaded font's height must yield at least one telling scale, or the test proves nothing.
  EXPECT_GT(found, 0) << "no telling scale for height " << height;
}

// Two TEXT draws sharing alpha, blend, rotation, scale and handle. The blue shadow comes first,
// shifted right and down by 4 × scale (2.0 at 0.5, 0.8 at 0.2), then the white text at the given
// point.
TEST_F(GameFontTest, WriteTextDrawsTheShadowThenTheText) {
  struct Case {
    const char* name;
    float scale, rotation, alpha;
    int centered;
    float shadow;  // offset of the shadow, right and down
  };
  const Case cases[] = {
      {"uncentred at half scale", 0.5f, 0.0f, 1.0f, 0, 2.0f},
      {"centred and turned", 0.2f, 90.0f, 0.5f, 1, 0.8f},
  };
  const std::string text = "Collect!";
  const int w = platform::TextWidth(text);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Presents a frame so that Draws() holds only this case's calls.
    platform::Flip(-1);
    TGameFont::WriteText(text, 100, 50, c.scale, c.rotation, c.centered, c.alpha);
    const auto& d = hl::Draws();
    ASSERT_EQ(d.size(), 2u);
    // Halved as integers before the conversion, so an odd width rounds down.
    const float hx = c.centered ? static_cast<float>(w / 2) : 0.0f;
    const float hy = c.centered ? static_cast<float>(height / 2) : 0.0f;
    for (int i : {0, 1}) {
      EXPECT_EQ(d[i].kind, hl::DrawCall::TEXT);
      EXPECT_EQ(d[i].text, text);
      EXPECT_EQ(d[i].alpha, c.alpha);
      EXPECT_EQ(d[i].blend, platform::ALPHABLEND);
      EXPECT_EQ(d[i].rotation, c.rotation);
      EXPECT_EQ(d[i].scale_x, c.scale);
      EXPECT_EQ(d[i].scale_y, c.scale);
      EXPECT_EQ(d[i].handle_x, hx);
      EXPECT_EQ(d[i].handle_y, hy);
    }
    EXPECT_EQ(std::vector<int>({d[0].red, d[0].green, d[0].blue}), std::vector<int>({0, 0, 255}));
    EXPECT_EQ(d[0].x, 100.0f + c.shadow);
    EXPECT_EQ(d[0].y, 50.0f + c.shadow);
    EXPECT_EQ(std::vector<int>({d[1].red, d[1].green, d[1].blue}),
              std::vector<int>({255, 255, 255}));
    EXPECT_EQ(d[1].x, 100.0f);
    EXPECT_EQ(d[1].y, 50.0f);

    // The handle is back at 0, 0; the rest of the state stays as set.
    float x = -1, y = -1;
    // Only the handle is put back. Colour stays white, and scale and rotation stay as WriteText
    // set them.
    platform::GetHandle(x, y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(TPlayArea::CurrentColor->Equals(TColor::Create(255, 255, 255)), 1);
    EXPECT_EQ(TPlayArea::CurrentScaleX, c.scale);
    EXPECT_EQ(TPlayArea::CurrentRotation, c.rotation);
  }
}

TEST_F(GameFontTest, SomeoneElsesHandleIsRestoredToo) {
  // A handle set elsewhere is restored as it was, not reset to 0, 0.
  platform::SetHandle(7, 9);
  TGameFont::WriteText("A", 0, 0, 1.0f, 0.0f, 1, 1.0f);
  float x = 0, y = 0;
  platform::GetHandle(x, y);
  EXPECT_EQ(x, 7.0f);
  EXPECT_EQ(y, 9.0f);
}

}  // namespace
