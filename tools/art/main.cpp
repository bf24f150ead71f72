// artgen: draws every picture of the game into a folder, or lays out review sheets.
//   artgen <out_images_dir> <font_file>
//   artgen --contact-sheet <out.png> <images_dir> <font_file>
//   artgen --mock-screens <out_dir> <images_dir> <font_file>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "canvas.h"
#include "contact_sheet.h"
#include "recipes.h"
#include "text.h"

namespace {

// Exit code 2 marks a usage error, apart from the code 1 used for failures during a run.
int Usage() {
  std::fprintf(stderr,
               "usage: artgen <out_images_dir> <font_file>\n"
               "       artgen --contact-sheet <out.png> <images_dir> <font_file>\n"
               "       artgen --mock-screens <out_dir> <images_dir> <font_file>\n");
  return 2;
}

int Generate(const std::string& dir) {
  std::error_code ec;
  // The error_code overload reports failure instead of throwing; a folder that already exists is
  // not an error.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "artgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  // Each picture is drawn on a fresh transparent canvas of its own size. The first write failure
  // stops the run, and files already written stay.
  for (const auto& picture : art::AllPictures()) {
    art::Canvas canvas(picture.width, picture.height);
    picture.draw(canvas);
    std::string error;
    if (!art::WritePng(canvas.surface(), dir + "/" + picture.name + ".png", error)) {
      std::fprintf(stderr, "artgen: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // An exception thrown in any mode is printed and becomes exit code 1.
  try {
    const std::string first = argc > 1 ? argv[1] : "";
    const bool sheet = first == "--contact-sheet";
    const bool mock = first == "--mock-screens";
    // The two flag modes take four arguments and the plain mode takes two, so argc must be 5 or 3.
    if ((sheet || mock) ? argc != 5 : argc != 3) return Usage();
    std::string error;
    // The font file is always the last argument and is loaded before any mode runs.
    if (!art::LoadGameFont(argv[argc - 1], error)) {
      std::fprintf(stderr, "artgen: %s\n", error.c_str());
      return 1;
    }
    if (sheet) return art::ContactSheet(argv[2], argv[3]) ? 0 : 1;
    if (mock) return art::MockScreens(argv[2], argv[3]) ? 0 : 1;
    return Generate(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
}
