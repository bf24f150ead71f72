// Draws menu screens alone, one frame each, through the SDL backend, into
// PNG files, so they can be looked at as a player sees them. Needs an X
// display (tests/screens/shoot.sh starts a private Xvfb).
//
//   glorboidz_screenshots <output folder> [screen name...]
#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/TGameFont.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_backend.h"
#include "screens/screen_table.h"

// A function-local static, so the ScreenRows objects of other files that push rows during static
// initialisation find the vector already built, whatever the order in which the files are
// initialised.
std::vector<ScreenRow>& ScreenTable() {
  static std::vector<ScreenRow> table;
  return table;
}

namespace {

// The same codes PositionCode gives the cursor keys and Enter.
constexpr int kVkUp = 38, kVkDown = 40, kVkLeft = 37, kVkRight = 39, kVkEnter = 13;

// The back buffer as it stands, one RGBA value per logical pixel.
bool Capture(std::vector<uint8_t>& rgba) {
  SDL_Renderer* r = platform::sdl::Renderer();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  SDL_Rect all{0, 0, w, h};
  // ARGB8888 puts alpha in the top byte of each value, then red, green and blue, which the shifts
  // below pick apart; alpha is forced to 255.
  if (SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) return false;
  const platform::sdl::Letterbox box = platform::sdl::FitLogical(w, h, 800, 600);
  rgba.resize(800 * 600 * 4);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      // Each logical pixel is sampled at its centre through the letterbox; a 1600x1200 output
      // gives box.width 1600, so x 0 reads sx = 1.
      const int sx = box.x + static_cast<int>((x + 0.5) * box.width / 800);
      const int sy = box.y + static_cast<int>((y + 0.5) * box.height / 600);
      const uint32_t p = px[static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)];
      uint8_t* o = &rgba[(static_cast<size_t>(y) * 800 + static_cast<size_t>(x)) * 4];
      o[0] = static_cast<uint8_t>(p >> 16);
      o[1] = static_cast<uint8_t>(p >> 8);
      o[2] = static_cast<uint8_t>(p);
      o[3] = 255;
    }
  }
  return true;
}

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 800;
  image.height = 600;
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 lets libpng take the stride from the width.
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder> [screen name...]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  const std::vector<std::string> wanted(argv + 2, argv + argc);

  // An overwrite flag of 0 keeps any audio driver the caller set.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Profiles the rows make are written to a home of their own.
  std::string home = "/tmp/glorboidz-screens-XXXXXX";
  // mkdtemp replaces the X's in place, so home holds the real folder path afterwards.
  if (mkdtemp(home.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  setenv("HOME", home.c_str(), 1);
  unsetenv("HOMEPATH");
  platform::RegisterIncbinTable(glorboidz_embedded_files);
  platform::Graphics(800, 600, 32, 60);
  // Graphics returns nothing, so a null renderer is the only sign of failure.
  if (platform::sdl::Renderer() == nullptr) {
    std::fprintf(stderr, "no display: %s\n", SDL_GetError());
    return 1;
  }
  platform::AutoMidHandle(true);
  TGameFont::Initialise("incbin::fonts/spacepatrol.ttf", 128);

  ScreenKit kit;
  kit.area = TPlayArea::Create(0, 0, 800, 600);
  kit.registry = TResources::Create();
  for (const std::string& name : platform::IncbinNames()) {
    // An rfind at position 0 is a prefix test.
    if (name.rfind("images/", 0) == 0) kit.registry->AddImage(platform::INCBIN_PREFIX + name);
  }
  kit.sounds = TGlorboidSoundManager::Create(8, 8);
  kit.sounds->Resources = kit.registry;

  int failed = 0, shot = 0;
  for (const ScreenRow& row : ScreenTable()) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), row.name) == wanted.end()) continue;
    kit.controls = TController::Create(kVkUp, kVkDown, kVkLeft, kVkRight, kVkEnter, 0, 0);
    // Clears the profile folder in the temporary home, so each row's "sample" profile starts from
    // default settings.
    std::filesystem::remove_all(std::filesystem::path(home) / "VennixGames");
    kit.profile = TProfile::Create("sample", kit.registry);
    SDL_WarpMouseInWindow(platform::sdl::Window(), row.mouse_x, row.mouse_y);
    // The Flip pumps events, so the warped mouse position reaches the input state before the row
    // builds its stack; FlushKeys then drops any key state left over.
    platform::Flip();
    platform::FlushKeys();
    Stack stack = row.make(kit);
    std::vector<uint8_t> rgba;
    // The loop runs frames + 1 times. The last frame is captured before its Flip, while the back
    // buffer still holds the drawn frame.
    for (int f = 0; f <= row.frames; ++f) {
      platform::Cls();
      kit.controls->Poll();
      for (auto& s : stack) s->Update();
      for (auto& s : stack) s->Render();
      // A failed read leaves rgba empty, and the row is counted as failed.
      if (f == row.frames && !Capture(rgba)) rgba.clear();
      platform::Flip();
    }
    const std::string file = (out / (row.name + ".png")).string();
    if (rgba.empty() || !WritePng(file, rgba)) {
      std::fprintf(stderr, "%s: not written\n", row.name.c_str());
      ++failed;
    } else {
      std::printf("%s\n", file.c_str());
      ++shot;
    }
  }
  platform::EndGraphics();
  std::filesystem::remove_all(home);
  if (shot == 0 && failed == 0) std::fprintf(stderr, "no screen matched\n");
  // Exits with 0 only when at least one screen was written and none failed; when no name matched,
  // the exit code is 1.
  return failed == 0 && shot > 0 ? 0 : 1;
}
