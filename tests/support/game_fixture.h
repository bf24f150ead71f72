// What the gameplay tests share: an 800 x 600 headless screen with the game
// font, a registry holding the game's pictures and sounds, the game's sound
// table on it, a seeded generator, and queries on what the frame drew and
// what is sounding.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/TGameFont.h"
#include "game/TGlorboidSoundManager.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "util/TPlayArea.h"
#include "util/TResources.h"
#include "support/test_screen.h"

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    area = OpenTestScreen();
    platform::SeedRnd(1);
    if (!GLORBOIDZ_ALL_RESOURCES) GTEST_SKIP() << "the build embedded no game resources";
    TGameFont::Initialise(GLORBOIDZ_FONT_FILE, 128);
    registry = TResources::Create();
    for (const char* name : kImages) registry->AddImage(std::string("incbin::images/") + name + ".png");
    for (const char* name : kSounds) registry->AddSound(std::string("incbin::fx/") + name + ".ogg", 0);
    for (const char* name : kLoops) registry->AddSound(std::string("incbin::fx/") + name + ".ogg", 1);
    sounds = TGlorboidSoundManager::Create(8, 8);
    sounds->Resources = registry;
  }

  platform::TImage Image(const std::string& name) const {
    return registry->GetImage("incbin::images/" + name + ".png");
  }

  // Voices now playing the effect "incbin::fx/<name>.ogg".
  int Sounding(const std::string& name) const {
    const platform::TSound s = registry->GetSound("incbin::fx/" + name + ".ogg");
    int n = 0;
    for (const auto& v : platform::headless::Voices()) n += v.sound == s ? 1 : 0;
    return n;
  }

  // Draws of this frame so far.
  static std::vector<platform::headless::DrawCall> Drawn(platform::headless::DrawCall::Kind kind) {
    std::vector<platform::headless::DrawCall> out;
    for (const auto& d : platform::headless::Draws()) {
      if (d.kind == kind) out.push_back(d);
    }
    return out;
  }

  // The texts drawn this frame, each once (the shadow pass left out).
  static std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const auto& d : platform::headless::Draws()) {
      if (d.kind == platform::headless::DrawCall::TEXT && d.red == 255) {
        out.push_back(d.text);
      }
    }
    return out;
  }

  static bool HasText(const std::string& text) {
    for (const auto& t : Texts()) {
      if (t == text) return true;
    }
    return false;
  }

  // Draws of this frame with the given picture.
  int DrawnImage(const platform::TImage& image) const {
    int n = 0;
    for (const auto& d : platform::headless::Draws()) {
      n += d.kind == platform::headless::DrawCall::IMAGE && d.image == image ? 1 : 0;
    }
    return n;
  }

  std::shared_ptr<TPlayArea> area;
  std::shared_ptr<TResources> registry;
  std::shared_ptr<TGlorboidSoundManager> sounds;

 private:
  static constexpr const char* kImages[] = {
      "antiglorb",         "explosion1",          "explosion2",         "explosion3",
      "glorb",             "glorboid",            "message_allglorbedout", "message_extralife",
      "message_glorbedit", "message_glorbinghell", "message_gameover",   "message_timeout",
      "message_whataglorbup", "message_youglorbed", "particle",          "player_wait",
      "powerpod",          "sheep",               "ship_warhawk",       "star1",
      "star2",             "star3",               "star4",              "star5",
      "star6",             "star7",               "star8",              "timer_bar",
      "timer_border"};
  static constexpr const char* kSounds[] = {
      "digiburst01",      "digiburst02",      "low_hit05",        "magic_alert_03",
      "scifi_general33",  "scifi_general49",  "scifi_general52",  "scifi_general53",
      "scifielectronic09", "scifielectronic38", "sheep1",         "sheep2",
      "sheep3",           "sheep4",           "sheep5"};
  static constexpr const char* kLoops[] = {"brokencircuit06", "mothershipdrone", "orbit01",
                                           "telemetry02"};
};
