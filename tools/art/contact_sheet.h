// Review pages: every picture on one sheet, and a few screens mocked up
// from the pictures in the layout the game uses.
#pragma once

#include <string>

namespace art {

// Every picture at its own size on a dark page, each with its name.
bool ContactSheet(const std::string& out_png, const std::string& images_dir);
// Main menu, play screen, dialog and other screens composed into PNGs.
bool MockScreens(const std::string& out_dir, const std::string& images_dir);

}  // namespace art
