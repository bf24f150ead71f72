// The loading screen: one resource a frame in priority order, its progress
// bar, and the registry it fills.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "util/TGameStateSplash.h"
#include "util/TResources.h"
#include "support/kept_bytes.h"
#include "support/png_bytes.h"
#include "support/test_screen.h"

namespace hl = platform::headless;

namespace {

// A white picture, registered under `name` for the rest of the program.
void RegisterPng(const std::string& name, int width, int height) {
  // RegisterIncbin gets a pointer into the vector Keep returns by reference, not into a temporary
  // freed on return; width is widened to size_t before the multiply so the pixel count is not
  // formed in int.
  const std::vector<uint8_t>& png =
      Keep(EncodePng(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0xffffffffu)));
  platform::RegisterIncbin(name, png.data(), png.size());
}

// Builds n names incbin::test/<stem><i>, so Names("loop", 2) gives loop0 and loop1; none of them
// are registered, so every load of them fails.
std::vector<std::string> Names(const std::string& stem, int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back("incbin::test/" + stem + std::to_string(i));
  return v;
}

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area = OpenTestScreen();
    sm = std::make_shared<TSoundManager>();
  }

  std::shared_ptr<TGameStateSplash> Make(int images, int sounds, int loops) {
    return TGameStateSplash::Create(0, std::make_shared<TInput>(), area, sm, Names("image", images),
                                    Names("sound", sounds), Names("loop", loops));
  }

  std::shared_ptr<TPlayArea> area;
  std::shared_ptr<TSoundManager> sm;
};

TEST_F(SplashTest, CreateMakesItsOwnRegistry) {
  auto a = Make(118, 19, 5);
  auto b = Make(118, 19, 5);
  ASSERT_NE(a->resources, nullptr);
  // Two splashes made with the same arguments must not share a registry, and nothing is loaded
  // until the first Update.
  EXPECT_NE(a->resources, b->resources);
  EXPECT_TRUE(a->resources->resources.empty());
  EXPECT_EQ(a->soundmanager, sm);
  EXPECT_EQ(a->screen, area);
  // The unit is the bar's inner width over the resource count: 396 / (118 + 19 + 5) = 396 / 142,
  // about 2.79 pixels per resource.
  EXPECT_EQ(a->unit, 396.0f / 142.0f);
  EXPECT_EQ(a->images.size(), 118u);
  EXPECT_EQ(a->sounds.size(), 19u);
  EXPECT_EQ(a->loops.size(), 5u);
}

// Frames 1 to 5 load the loops, 6 to 123 the 118 images, 124 to 142 the 19 sounds; from frame 143
// every Update reports done and adds nothing.
TEST_F(SplashTest, OneResourceAFrameLoopsThenImagesThenSounds) {
  auto s = Make(118, 19, 5);
  struct Row {
    int frame;
    std::string loaded;  // name added in that frame; "" for EVENT_DONE
  };
  const Row rows[] = {
      {1, "incbin::test/loop0"},    {5, "incbin::test/loop4"},   {6, "incbin::test/image0"},
      {123, "incbin::test/image117"}, {124, "incbin::test/sound0"}, {142, "incbin::test/sound18"},
      {143, ""},                    {144, ""},
  };
  size_t row = 0;
  for (int frame = 1; frame <= 144; ++frame) {
    // before is a copy taken ahead of Update so the key added in this frame can be told apart;
    // after is only a reference to the live map.
    const auto before = s->resources->resources;
    const int e = s->Update();
    const auto& after = s->resources->resources;
    if (frame <= 142) {
      EXPECT_EQ(e, TGameState::EVENT_OK) << frame;
      EXPECT_EQ(after.size(), before.size() + 1) << frame;
    } else {
      EXPECT_EQ(e, TGameState::EVENT_DONE) << frame;
      EXPECT_EQ(after.size(), 142u) << frame;
    }
    if (row < std::size(rows) && rows[row].frame == frame) {
      if (!rows[row].loaded.empty()) {
        EXPECT_EQ(before.count(rows[row].loaded), 0u) << frame;
        EXPECT_EQ(after.count(rows[row].loaded), 1u) << frame;
      }
      ++row;
    }
  }
  EXPECT_EQ(s->LoopCount, 5);
  EXPECT_EQ(s->ImageCount, 118);
  EXPECT_EQ(s->SoundCount, 19);
  // Failed loads count for the bar and answer Null.
  EXPECT_EQ(s->resources->GetImage("incbin::test/image0"), nullptr);
}

TEST_F(SplashTest, NothingToLoadIsDoneAtOnce) {
  auto s = Make(0, 0, 0);
  // With all three lists empty the very first Update reports done rather than spending a frame on
  // nothing.
  EXPECT_EQ(s->Update(), TGameState::EVENT_DONE);
  EXPECT_TRUE(s->resources->resources.empty());
}

TEST_F(SplashTest, BarAtTheFirstAndLastFrames) {
  // Registering the logo picture before Create is what makes logo non-null here.
  RegisterPng("images/vennixgames.png", 646, 300);
  auto s = Make(118, 19, 5);
  ASSERT_NE(s->logo, nullptr);
  const float unit = s->unit;

  struct Frame {
    int frame;
    float cover_x, cover_width;
  };
  // Frame 1 has one unit filled, so the black cover starts one unit right of the inner edge at 202
  // and spans the rest of the 396, written as 400 - unit - 2 - 2.
  const Frame frames[] = {
      {1, 202.0f + unit, 400.0f - unit - 2 - 2},
      {142, 598.0f, 0.0f},  // the product comes to 396 exactly: all white
  };
  int done = 0;
  for (const auto& f : frames) {
    SCOPED_TRACE(f.frame);
    // done carries over between rows, so frame 142 continues from where frame 1 stopped instead of
    // starting again.
    while (done < f.frame) {
      platform::Flip(-1);
      s->Update();
      ++done;
    }
    s->Render();
    const auto& d = hl::Draws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].kind, hl::DrawCall::IMAGE);
    EXPECT_EQ(d[0].image, s->logo);
    EXPECT_EQ(d[0].x, 400);
    EXPECT_EQ(d[0].y, 300);
    for (int i : {0, 1}) {
      EXPECT_EQ(d[i].alpha, 1.0f);
      EXPECT_EQ(d[i].blend, platform::ALPHABLEND);
      EXPECT_EQ(std::vector<int>({d[i].red, d[i].green, d[i].blue}),
                std::vector<int>({255, 255, 255}));
      EXPECT_EQ(d[i].rotation, 0.0f);
      EXPECT_EQ(d[i].scale_x, 1.0f);
      EXPECT_EQ(d[i].scale_y, 1.0f);
    }
    EXPECT_EQ(d[1].kind, hl::DrawCall::RECT);
    // The white frame starts 16 below the logo's lower edge: 300 + 300 / 2 + 16 = 466; the cover
    // sits 2 pixels inside it, at 468 with height 16 - 4 = 12.
    EXPECT_EQ(std::vector<float>({d[1].x, d[1].y, d[1].width, d[1].height}),
              std::vector<float>({200, 466, 400, 16}));
    EXPECT_EQ(d[2].kind, hl::DrawCall::RECT);
    EXPECT_EQ(std::vector<int>({d[2].red, d[2].green, d[2].blue}), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(d[2].x, f.cover_x);
    EXPECT_EQ(d[2].y, 468);
    EXPECT_EQ(d[2].width, f.cover_width);
    EXPECT_EQ(d[2].height, 12);
    EXPECT_EQ(d[2].handle_x, 0);
    EXPECT_EQ(d[2].handle_y, 0);
  }
}

TEST_F(SplashTest, MissingLogoIsSkipped) {
  // Whatever the build embedded, this name is not there.
  auto s = TGameStateSplash::Create(0, std::make_shared<TInput>(), area, sm, {}, {},
                                    Names("loop", 1));
  // Clearing logo after Create sends Render down its no-logo path, whatever Create found.
  s->logo = nullptr;
  s->Update();
  s->Render();
  const auto& d = hl::Draws();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].kind, hl::DrawCall::RECT);
  EXPECT_EQ(d[0].y, 316);  // no logo height under the centre
  // The single loop loaded by the one Update fills the whole bar, so the cover has nothing left to
  // hide.
  EXPECT_EQ(d[1].width, 0.0f);
}

TEST(ResourcesTest, NamesAnswerOnlyForTheirOwnKind) {
  // This test has no fixture, so it resets the headless backend and opens graphics itself before
  // any image is loaded.
  hl::Reset();
  platform::Graphics(800, 600, 32, 60);
  RegisterPng("test/pic.png", 4, 4);
  auto r = TResources::Create();
  r->AddImage("incbin::test/pic.png");
  const auto first = r->GetImage("incbin::test/pic.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(r->GetSound("incbin::test/pic.png"), nullptr);
  EXPECT_EQ(r->GetImage("incbin::test/PIC.png"), nullptr);  // exact keys
  EXPECT_EQ(r->GetImage("incbin::test/absent.png"), nullptr);

  // A second load replaces the entry with the new object.
  r->AddImage("incbin::test/pic.png");
  EXPECT_EQ(r->resources.size(), 1u);
  EXPECT_NE(r->GetImage("incbin::test/pic.png"), first);

  // A failed load leaves Null under its name.
  r->AddImage("incbin::test/absent.png");
  EXPECT_EQ(r->resources.size(), 2u);
  EXPECT_EQ(r->GetImage("incbin::test/absent.png"), nullptr);
}

}  // namespace
