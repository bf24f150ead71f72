// Review pages: every picture on one sheet, and the play field mocked up
// from the pictures in the layout the game uses.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>

#include "canvas.h"

namespace art {

// Every picture at its own size on a dark page, each with its name.
bool ContactSheet(const std::string& out_png, const std::string& images_dir);
// The play field with every sprite, the pop-up messages and enlarged small
// pictures, composed into PNGs (the menu screens are shot for real elsewhere).
bool MockScreens(const std::string& out_dir, const std::string& images_dir);

// Shared by the two: the generated pictures read back, by name.
using SurfacePtr = std::shared_ptr<cairo_surface_t>;
bool LoadAll(const std::string& dir, std::map<std::string, SurfacePtr>& out);
int W(const SurfacePtr& s);
int H(const SurfacePtr& s);
bool Save(Canvas& c, const std::string& path);

}  // namespace art
