// The embedded pictures as the game loads them: every name is there and
// decodes as 8-bit RGBA at the size the layout depends on, backgrounds are
// transparent, the pictures the game tints are white enough to take a tint,
// the menu pointer reads the same from both sides, and the help pages leave
// room for the live objects drawn under them. Also: the loading lists and
// the font name are exactly the embedded table.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/resources.h"

namespace {

// --- the loading lists the application hands to the loading screen ----------

const std::vector<std::string> kLoopingSounds = {
    "incbin::fx/brokencircuit06.ogg", "incbin::fx/mothershipdrone.ogg", "incbin::fx/orbit01.ogg",
    "incbin::fx/telemetry02.ogg", "incbin::music/brainfluid01.ogg"};

const std::vector<std::string> kImageNames = {
    "antiglorb", "areyousure", "vennixgames", "credits", "cursor", "explosion1", "explosion2",
    "explosion3", "glorb", "glorboid", "help_page1", "help_page2", "help_page3",
    "invalidcredentials", "keyerror", "logo", "menu_audiosettings", "menu_back", "menu_continue",
    "menu_controls", "menu_credits", "menu_deleteprofile", "menu_entername", "menu_exit", "menu_fire",
    "menu_forward", "menu_fx", "menu_highscores", "menu_highscoresettings", "menu_instructions",
    "menu_music", "menu_next", "menu_off", "menu_on", "menu_options", "menu_password", "menu_play",
    "menu_profiles", "menu_quittomenu", "menu_register", "menu_reverse", "menu_rotateleft",
    "menu_rotateright", "menu_save", "menu_select_left", "menu_select_right", "menu_selectship",
    "menu_sheepmode", "menu_sendscore", "menu_useprofile", "menu_username", "menu_visitvennixgames",
    "menu_volume", "message_allglorbedout", "message_extralife", "message_glorbedit",
    "message_glorbinghell", "message_gameover", "message_levelup", "message_timeout",
    "message_whataglorbup", "message_youglorbed", "newshipunlocked", "no", "particle", "player",
    "player_wait", "pointer", "powerpod", "profile_instruction", "sheep", "sheepstar",
    "ship_details_avenger", "ship_details_carrot", "ship_details_harrier", "ship_details_ispaceship",
    "ship_details_thegift", "ship_details_trident", "ship_details_ulysses", "ship_details_victory",
    "ship_details_vulcan", "ship_details_warbird", "ship_details_warhawk", "ship_details_xyzzy",
    "ship_avenger", "ship_carrot", "ship_harrier", "ship_tree", "ship_i", "ship_trident",
    "ship_ulysses", "ship_victor", "ship_vulcan", "ship_warbird", "ship_warhawk", "ship_xyzzy",
    "star1", "star2", "star3", "star4", "star5", "star6", "star7", "star8", "timer_bar",
    "timer_border", "volume_0", "volume_1", "volume_2", "volume_3", "volume_4", "volume_5",
    "volume_6", "volume_7", "volume_8", "volume_9", "volume_10", "yes"};

const std::vector<std::string> kOneShotSounds = {
    "incbin::fx/digiburst01.ogg", "incbin::fx/digiburst02.ogg", "incbin::fx/low_hit05.ogg",
    "incbin::fx/magic_alert_03.ogg", "incbin::fx/scifi_general08.ogg",
    "incbin::fx/scifi_general33.ogg", "incbin::fx/scifi_general49.ogg",
    "incbin::fx/scifi_general52.ogg", "incbin::fx/scifi_general53.ogg",
    "incbin::fx/scifielectronic09.ogg", "incbin::fx/scifielectronic32.ogg",
    "incbin::fx/scifielectronic33.ogg", "incbin::fx/scifielectronic38.ogg", "incbin::fx/sheep1.ogg",
    "incbin::fx/sheep2.ogg", "incbin::fx/sheep3.ogg", "incbin::fx/sheep4.ogg",
    "incbin::fx/sheep5.ogg", "incbin::fx/smooth_button_click09.ogg"};

// --- decoding ---------------------------------------------------------------------

struct Picture {
  bool ok = false;
  std::string error;
  int width = 0, height = 0;
  int bit_depth = 0, colour_type = -1;  // as the file declares them
  std::vector<uint8_t> rgba;

  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  int Alpha(int x, int y) const { return At(x, y)[3]; }
};

uint32_t BigEndian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

Picture Decode(const uint8_t* data, size_t size) {
  Picture pic;
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The header chunk comes first: width, height, bit depth, colour type.
  if (size < 33 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) {
    pic.error = "not a PNG file";
    return pic;
  }
  pic.bit_depth = data[24];
  pic.colour_type = data[25];
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, data, size) == 0) {
    pic.error = image.message;
    return pic;
  }
  image.format = PNG_FORMAT_RGBA;
  pic.width = static_cast<int>(image.width);
  pic.height = static_cast<int>(image.height);
  pic.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pic.rgba.data(), 0, nullptr) == 0) {
    pic.error = image.message;
    return pic;
  }
  if (BigEndian(data + 16) != image.width || BigEndian(data + 20) != image.height) {
    pic.error = "header and image disagree";
    return pic;
  }
  pic.ok = true;
  return pic;
}

// Loads images/<name>.png from the embedded table. Skips the test while the
// build has not embedded pictures yet.
Picture Load(const std::string& name) {
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (!platform::IncbinData("images/" + name + ".png", data, size)) {
    Picture missing;
    missing.error = "not embedded";
    return missing;
  }
  return Decode(data, size);
}

#define LOAD_OR_SKIP(var, name)                                                   \
  Picture var = Load(name);                                                       \
  if (!GLORBOIDZ_ALL_RESOURCES && var.error == "not embedded") GTEST_SKIP() << name << " is not embedded yet"; \
  ASSERT_TRUE(var.ok) << name << ": " << var.error

// --- sizes --------------------------------------------------------------------------

struct Size {
  const char* name;
  int width, height;
  bool exact;  // false: the figures are upper bounds the layout needs
};

// Exact where the screens place by the picture's size; bounds elsewhere:
// buttons clear of their neighbours, the pointer under 80 px, messages that
// fit the screen when shown at 0.82, the unlock banner between its rows.
const Size kSizes[] = {
    {"antiglorb", 68, 68, true},
    {"areyousure", 451, 111, true},
    {"vennixgames", 646, 300, true},
    {"credits", 475, 449, true},
    {"glorboid", 99, 98, true},
    {"help_page1", 787, 395, true},
    {"help_page2", 753, 404, true},
    {"help_page3", 667, 387, true},
    {"invalidcredentials", 503, 225, true},
    {"keyerror", 504, 224, true},
    {"logo", 781, 153, true},
    {"menu_back", 199, 100, true},
    {"menu_entername", 628, 102, true},
    {"menu_fire", 161, 97, true},
    {"menu_forward", 280, 97, true},
    {"menu_fx", 142, 102, true},
    {"menu_highscoresettings", 641, 113, true},
    {"menu_music", 233, 100, true},
    {"menu_password", 324, 117, true},
    {"menu_quittomenu", 375, 95, true},
    {"menu_register", 295, 107, true},
    {"menu_reverse", 284, 102, true},
    {"menu_rotateleft", 203, 101, true},
    {"menu_rotateright", 233, 108, true},
    {"menu_save", 200, 111, true},
    {"menu_select_left", 110, 109, true},
    {"menu_select_right", 86, 109, true},
    {"menu_selectship", 155, 114, true},
    {"menu_sheepmode", 387, 118, true},
    {"menu_sendscore", 377, 106, true},
    {"menu_username", 340, 101, true},
    {"powerpod", 72, 77, true},
    {"sheepstar", 27, 27, true},
    {"timer_bar", 150, 16, true},
    {"timer_border", 158, 24, true},
    {"ship_details_avenger", 250, 220, true},
    {"ship_details_carrot", 250, 220, true},
    {"ship_details_harrier", 250, 220, true},
    {"ship_details_ispaceship", 250, 220, true},
    {"ship_details_thegift", 250, 220, true},
    {"ship_details_trident", 250, 220, true},
    {"ship_details_ulysses", 250, 220, true},
    {"ship_details_victory", 250, 220, true},
    {"ship_details_vulcan", 250, 220, true},
    {"ship_details_warbird", 250, 220, true},
    {"ship_details_warhawk", 250, 220, true},
    {"ship_details_xyzzy", 250, 220, true},
    {"volume_0", 246, 105, true},
    {"volume_1", 246, 105, true},
    {"volume_2", 246, 105, true},
    {"volume_3", 246, 105, true},
    {"volume_4", 246, 105, true},
    {"volume_5", 246, 105, true},
    {"volume_6", 246, 105, true},
    {"volume_7", 246, 105, true},
    {"volume_8", 246, 105, true},
    {"volume_9", 246, 105, true},
    {"volume_10", 246, 105, true},
    // Rows 85 px apart on the profile screen, 90 on the main menu.
    {"menu_useprofile", 800, 85, false},
    {"menu_audiosettings", 800, 85, false},
    {"menu_controls", 800, 85, false},
    {"menu_deleteprofile", 800, 85, false},
    {"menu_play", 800, 90, false},
    {"menu_highscores", 800, 90, false},
    {"menu_instructions", 800, 90, false},
    {"menu_credits", 800, 90, false},
    {"menu_exit", 800, 90, false},
    {"pointer", 102, 79, false},
    {"newshipunlocked", 800, 100, false},
    {"message_allglorbedout", 975, 731, false},
    {"message_extralife", 975, 731, false},
    {"message_glorbedit", 975, 731, false},
    {"message_glorbinghell", 975, 731, false},
    {"message_gameover", 975, 731, false},
    {"message_levelup", 975, 731, false},
    {"message_timeout", 975, 731, false},
    {"message_whataglorbup", 975, 731, false},
    {"message_youglorbed", 975, 731, false},
};

TEST(EmbeddedImages, EveryPictureIsAnRgbaPngOfItsSizeOnATransparentGround) {
  for (const auto& name : kImageNames) {
    SCOPED_TRACE(name);
    LOAD_OR_SKIP(pic, name);
    EXPECT_EQ(pic.bit_depth, 8);
    EXPECT_EQ(pic.colour_type, PNG_COLOR_TYPE_RGBA);
    int visible = 0;
    for (size_t i = 3; i < pic.rgba.size(); i += 4) visible += pic.rgba[i] > 0;
    EXPECT_GT(visible, 0) << "blank picture";
    // Drawn with alpha blending on black: the ground shows round the art, so
    // the outermost ring of pixels is (nearly) clear. The timer's gauge fills
    // its box and its frame rims it; the smallest stars are all art.
    if (name != "timer_bar" && name != "timer_border" && pic.width >= 24 && pic.height >= 24) {
      double ring = 0;
      int count = 0;
      for (int x = 0; x < pic.width; ++x, count += 2) ring += pic.Alpha(x, 0) + pic.Alpha(x, pic.height - 1);
      for (int y = 1; y + 1 < pic.height; ++y, count += 2) ring += pic.Alpha(0, y) + pic.Alpha(pic.width - 1, y);
      EXPECT_LE(ring / count, 16) << "no transparent ground at the edges";
    }
  }
}

// A glow that reaches the picture's edge ends there in a hard line. The
// timer's gauge fills its box and its frame rims it; the two smallest stars
// are a dot or two of light and nothing else.
TEST(EmbeddedImages, GlowsDieOutInsideTheirPictures) {
  for (const auto& name : kImageNames) {
    if (name == "timer_bar" || name == "timer_border" || name == "star1" || name == "star2") continue;
    SCOPED_TRACE(name);
    LOAD_OR_SKIP(pic, name);
    int worst = 0;
    for (int x = 0; x < pic.width; ++x) worst = std::max({worst, pic.Alpha(x, 0), pic.Alpha(x, pic.height - 1)});
    for (int y = 0; y < pic.height; ++y) worst = std::max({worst, pic.Alpha(0, y), pic.Alpha(pic.width - 1, y)});
    EXPECT_LE(worst, 24) << "the art is cut off at the picture's edge";
  }
}

// What a player sees as the body must be what the rules collide with: shots
// must not sink into a disc before they hit, and spikes must not cross the
// ship without harm. The solid part (alpha at least half) reaches as far from
// the picture's centre as the collision radius, give or take a little
// anti-aliasing; halos beyond it stay fainter than that.
TEST(EmbeddedImages, SolidBodiesMatchTheirCollisionRadius) {
  struct Body {
    const char* name;
    double radius;
  };
  const Body bodies[] = {{"glorboid", 30}, {"sheep", 30}, {"antiglorb", 13}};
  for (const auto& b : bodies) {
    SCOPED_TRACE(b.name);
    LOAD_OR_SKIP(pic, b.name);
    double reach = 0;
    for (int y = 0; y < pic.height; ++y)
      for (int x = 0; x < pic.width; ++x)
        if (pic.Alpha(x, y) >= 128)
          reach = std::max(reach, std::hypot(x + 0.5 - pic.width / 2.0, y + 0.5 - pic.height / 2.0));
    EXPECT_NEAR(reach, b.radius, 2.5);
  }
}

TEST(EmbeddedImages, SizesMatchTheLayout) {
  for (const auto& s : kSizes) {
    SCOPED_TRACE(s.name);
    LOAD_OR_SKIP(pic, s.name);
    if (s.exact) {
      EXPECT_EQ(pic.width, s.width);
      EXPECT_EQ(pic.height, s.height);
    } else {
      EXPECT_LE(pic.width, s.width);
      EXPECT_LE(pic.height, s.height);
    }
  }
}

TEST(EmbeddedImages, ThePointerIs102WideAndTheSameFromBothSides) {
  LOAD_OR_SKIP(pic, "pointer");
  EXPECT_EQ(pic.width, 102);
  int worst = 0;
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width / 2; ++x) {
      const uint8_t* l = pic.At(x, y);
      const uint8_t* r = pic.At(pic.width - 1 - x, y);
      // Colour counts by its coverage (premultiplied), as it shows on screen.
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(l[c] * l[3] - r[c] * r[3]) / 255);
      worst = std::max(worst, std::abs(l[3] - r[3]));
    }
  EXPECT_LE(worst, 3) << "the left and right halves differ";
}

// Tinted at run time by multiplying with a colour: the art must be neutral
// (no hue of its own) and light, or the tints come out muddy.
TEST(EmbeddedImages, TintedPicturesAreNearWhite) {
  const char* tinted[] = {"glorboid", "sheep", "particle", "explosion1", "explosion2", "explosion3",
                          "star1", "star2", "star3", "star4", "star5", "star6", "star7", "star8"};
  for (const char* name : tinted) {
    SCOPED_TRACE(name);
    LOAD_OR_SKIP(pic, name);
    double weight = 0, light = 0;
    int worst_hue = 0;
    for (int y = 0; y < pic.height; ++y)
      for (int x = 0; x < pic.width; ++x) {
        const uint8_t* p = pic.At(x, y);
        if (p[3] < 64) continue;
        worst_hue = std::max(worst_hue, std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}));
        weight += p[3];
        light += p[3] * (p[0] + p[1] + p[2]) / 3.0;
      }
    ASSERT_GT(weight, 0);
    EXPECT_LE(worst_hue, 48) << "coloured pixels";
    EXPECT_GE(light / weight, 190) << "too dark to tint";
  }
}

// The live objects stand under the help pages; the pages are centred at
// (400, 200) and must be see-through where those objects are.
TEST(EmbeddedImages, HelpPagesAreClearWhereTheDemonstrationStands) {
  struct Spot {
    double x, y, rx, ry;  // screen centre and half extents of the clear area
    bool round;
  };
  struct Page {
    const char* name;
    std::vector<Spot> spots;
  };
  const double glorboid = 34, antiglorb = 14;
  const Page pages[] = {
      {"help_page1",
       {{247, 49, glorboid, glorboid, true}, {244, 274, glorboid, glorboid, true}, {294, 206, 79, 12, false}}},
      {"help_page2",
       {{134, 127, glorboid, glorboid, true}, {381, 355, glorboid, glorboid, true},
        {264, 49, glorboid, glorboid, true}, {344, 205, glorboid, glorboid, true},
        {744, 50, antiglorb, antiglorb, true}, {352, 126, antiglorb, antiglorb, true},
        {440, 272, antiglorb, antiglorb, true}}},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    LOAD_OR_SKIP(pic, page.name);
    const double left = 400 - pic.width / 2.0, top = 200 - pic.height / 2.0;
    for (const auto& s : page.spots) {
      int worst = 0;
      for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
          const double dx = std::abs(left + x + 0.5 - s.x), dy = std::abs(top + y + 0.5 - s.y);
          const bool inside = s.round ? (dx / s.rx) * (dx / s.rx) + (dy / s.ry) * (dy / s.ry) <= 1
                                      : dx <= s.rx && dy <= s.ry;
          if (inside) worst = std::max(worst, pic.Alpha(x, y));
        }
      EXPECT_LE(worst, 24) << "covers the object at (" << s.x << ", " << s.y << ")";
    }
  }
}

TEST(EmbeddedResources, LoadingListsAndTheFontAreExactlyTheEmbeddedTable) {
#if !GLORBOIDZ_ALL_RESOURCES
  GTEST_SKIP() << "not every resource is embedded yet";
#endif
  ASSERT_EQ(kLoopingSounds.size(), 5u);
  ASSERT_EQ(kImageNames.size(), 118u);
  ASSERT_EQ(kOneShotSounds.size(), 19u);
  std::vector<std::string> listed = {"fonts/spacepatrol.ttf"};
  const std::string prefix = "incbin::";
  for (const auto& n : kLoopingSounds) listed.push_back(n.substr(prefix.size()));
  for (const auto& n : kImageNames) listed.push_back("images/" + n + ".png");
  for (const auto& n : kOneShotSounds) listed.push_back(n.substr(prefix.size()));
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), 143u) << "a name listed twice";
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(platform::IncbinNames(), listed);
}

}  // namespace
