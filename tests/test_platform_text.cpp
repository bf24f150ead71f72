// Image fonts from the real game font: metrics, glyph atlas, drawn text.
#include <gtest/gtest.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/backend.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace hl = platform::headless;

namespace {

// The incbin:: prefix names an entry in the embedded resource table, which SetUpTestSuite fills if
// needed.
const char* const FONT = "incbin::fonts/spacepatrol.ttf";

// The game font, registered from the build's copy when the embedded table
// does not hold it yet.
class PlatformText : public ::testing::Test {
 protected:
  // Runs once for the suite and fills bytes_ with the font so Reference can hand the same bytes to
  // FreeType.
  static void SetUpTestSuite() {
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (platform::IncbinData("fonts/spacepatrol.ttf", data, size)) {
      bytes_.assign(data, data + size);
      return;
    }
    std::ifstream f(GLORBOIDZ_FONT_FILE, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes_.empty()) << "no font at " << GLORBOIDZ_FONT_FILE;
    // bytes_ is a static member, so the buffer given to RegisterIncbin lasts for the whole suite.
    platform::RegisterIncbin("fonts/spacepatrol.ttf", bytes_.data(), bytes_.size());
  }
  void SetUp() override { hl::Reset(); }

  // What FreeType itself says at a pixel size: whole-pixel advance of one
  // character and the line height.
  static void Reference(int size, const std::string& chars, std::vector<int>& advances, int& height) {
    FT_Library lib = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Memory_Face(lib, bytes_.data(), static_cast<FT_Long>(bytes_.size()), 0, &face), 0);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    // FreeType metrics are 26.6 fixed point; adding 32 before shifting by 6 rounds to the nearest
    // pixel, so 1120 (17.5 px) gives 1152 >> 6 = 18.
    height = static_cast<int>((face->size->metrics.height + 32) >> 6);
    advances.clear();
    // Iterating as unsigned char keeps bytes above 127 from turning into negative character codes.
    for (unsigned char c : chars) {
      FT_Load_Char(face, c, FT_LOAD_DEFAULT);
      advances.push_back(static_cast<int>((face->glyph->advance.x + 32) >> 6));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
  }

  static std::vector<uint8_t> bytes_;
};
std::vector<uint8_t> PlatformText::bytes_;

// TextWidth must equal the sum of each character's advance rounded to whole pixels, with nothing
// added between pairs.
TEST_F(PlatformText, WidthIsTheSumOfIntegerAdvances) {
  platform::TImageFont font = platform::LoadImageFont(FONT, 128, platform::SMOOTHFONT);
  ASSERT_TRUE(font);
  platform::SetImageFont(font);
  EXPECT_EQ(platform::GetImageFont(), font);

  const std::string chars = "Time: 0123456789ilW.";
  std::vector<int> adv;
  int height = 0;
  Reference(128, chars, adv, height);
  int sum = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    EXPECT_EQ(platform::TextWidth(chars.substr(i, 1)), adv[i]) << "'" << chars[i] << "'";
    sum += adv[i];
  }
  EXPECT_EQ(platform::TextWidth(chars), sum);
  EXPECT_EQ(platform::TextWidth(""), 0);
  EXPECT_GT(platform::TextWidth("W"), platform::TextWidth("i")) << "a proportional font";
}

// The height is the font's line height at the loaded size, the same for every string whether it
// has descenders or is empty.
TEST_F(PlatformText, OneHeightForEveryString) {
  std::vector<int> adv;
  int height64 = 0, height128 = 0;
  Reference(64, "", adv, height64);
  Reference(128, "", adv, height128);

  platform::SetImageFont(platform::LoadImageFont(FONT, 128));
  ASSERT_GT(height128, 0);
  for (const char* s : {"", "a", "Ag", "gjpqy", "|||", "....", "A very long line of text, 123!"}) {
    EXPECT_EQ(platform::TextHeight(s), height128) << '"' << s << '"';
  }
  platform::SetImageFont(platform::LoadImageFont(FONT, 64));
  EXPECT_EQ(platform::TextHeight(""), height64) << "the size asked is the size loaded";
  EXPECT_LT(height64, height128);
}

// SMOOTHFONT loads a filtered atlas with antialiased coverage; the loop reads the 'O' glyph's
// pixels from the atlas.
TEST_F(PlatformText, GlyphsAreSmoothedIntoTheAtlas) {
  platform::TImageFont font = platform::LoadImageFont(FONT, 32, platform::SMOOTHFONT);
  ASSERT_TRUE(font && font->atlas);
  EXPECT_TRUE(font->atlas->Filtered());
  const platform::Glyph& o = font->glyphs['O'];
  ASSERT_TRUE(o.present);
  ASSERT_GT(o.width, 0);
  int partial = 0, full = 0;
  for (int y = 0; y < o.height; ++y) {
    for (int x = 0; x < o.width; ++x) {
      const uint32_t px = platform::ReadPixel(font->atlas->pixmap, o.atlas_x + x, o.atlas_y + y);
      // The colour bytes are always white and the top byte holds alpha, so coverage alone shapes
      // the glyph: 255 inside, between 0 and 255 on the edges.
      EXPECT_EQ(px & 0xFFFFFFu, 0xFFFFFFu) << "glyphs are white, tinted when drawn";
      const uint32_t a = px >> 24;
      if (a == 255) ++full;
      if (a > 0 && a < 255) ++partial;
    }
  }
  EXPECT_GT(full, 0);
  EXPECT_GT(partial, 0) << "antialiased edges";
  // Every glyph's box lies inside the atlas, and no two overlap.
  std::vector<uint8_t> used(static_cast<size_t>(font->atlas->width) * font->atlas->height, 0);
  for (const platform::Glyph& g : font->glyphs) {
    ASSERT_LE(g.atlas_x + g.width, font->atlas->width);
    ASSERT_LE(g.atlas_y + g.height, font->atlas->height);
    for (int y = 0; y < g.height; ++y) {
      for (int x = 0; x < g.width; ++x) {
        uint8_t& u = used[static_cast<size_t>(g.atlas_y + y) * font->atlas->width + g.atlas_x + x];
        ASSERT_EQ(u, 0);
        u = 1;
      }
    }
  }
  EXPECT_TRUE(font->glyphs[' '].present);
  EXPECT_GT(font->glyphs[' '].advance, 0);
  EXPECT_FALSE(font->glyphs['\n'].present);
  // This test never calls SetImageFont and the fixture reset leaves no current font, so TextWidth
  // gives 0.
  EXPECT_EQ(platform::TextWidth("\n"), 0) << "no current font yet";
}

// DrawText records one TEXT call that carries the current handle, blend, colour, scale, rotation
// and alpha along with the text and position.
TEST_F(PlatformText, DrawTextIsRecordedWithTheStateAndTheHandle) {
  platform::SetImageFont(platform::LoadImageFont(FONT, 128));
  platform::SetHandle(40, 30);
  platform::SetBlend(platform::ALPHABLEND);
  platform::SetColor(0, 0, 255);
  platform::SetScale(0.2f, 0.2f);
  platform::SetRotation(90);
  // Alpha above 1 is recorded as 1.0.
  platform::SetAlpha(2.0f);
  platform::DrawText("Time: ", 50.8f, 50);
  ASSERT_EQ(hl::Draws().size(), 1u);
  const hl::DrawCall& d = hl::Draws()[0];
  EXPECT_EQ(d.kind, hl::DrawCall::TEXT);
  EXPECT_EQ(d.text, "Time: ");
  EXPECT_EQ(d.x, 50.8f);
  EXPECT_EQ(d.y, 50.0f);
  EXPECT_EQ(d.handle_x, 40.0f);
  EXPECT_EQ(d.handle_y, 30.0f);
  EXPECT_EQ(d.blue, 255);
  EXPECT_EQ(d.red, 0);
  EXPECT_EQ(d.scale_x, 0.2f);
  EXPECT_EQ(d.rotation, 90.0f);
  EXPECT_EQ(d.alpha, 1.0f);
  // The recorded width is the same whole-pixel TextWidth as measured.
  EXPECT_EQ(d.width, static_cast<float>(platform::TextWidth("Time: ")));
}

// Bytes that are not a font, a resource never registered, and sizes of 0 or below each give a null
// font; nothing was set as current, so width and height read 0.
TEST_F(PlatformText, FontsThatCannotBeMadeGiveNull) {
  static const uint8_t junk[] = "definitely not a TrueType file";
  platform::RegisterIncbin("fonts/junk.ttf", junk, sizeof junk);
  EXPECT_FALSE(platform::LoadImageFont("incbin::fonts/junk.ttf", 32));
  EXPECT_FALSE(platform::LoadImageFont("incbin::fonts/absent.ttf", 32));
  EXPECT_FALSE(platform::LoadImageFont(FONT, 0));
  EXPECT_FALSE(platform::LoadImageFont(FONT, -5));
  EXPECT_EQ(platform::TextWidth("abc"), 0);
  EXPECT_EQ(platform::TextHeight("abc"), 0);
}

// Opening the graphics mode leaves the current font in place; only hl::Reset clears it.
TEST_F(PlatformText, GraphicsKeepsTheCurrentFont) {
  platform::TImageFont font = platform::LoadImageFont(FONT, 16);
  platform::SetImageFont(font);
  platform::Graphics(800, 600);
  EXPECT_EQ(platform::GetImageFont(), font);
  hl::Reset();
  EXPECT_FALSE(platform::GetImageFont());
}

}  // namespace
