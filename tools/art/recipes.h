// The picture recipes: one entry per embedded picture, by file name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace art {

struct Picture {
  std::string name;  // file name without ".png"
  int width;
  int height;
  std::function<void(Canvas&)> draw;
};

using Pictures = std::vector<Picture>;

// Every picture, in the order the game loads them. Needs the game font loaded.
Pictures AllPictures();
// The 118 names in loading order.
const std::vector<std::string>& PictureNames();

// Draws a play-field picture (from the sprite or ship recipes) into another
// picture, centred at (x, y) and scaled: icons on the help pages.
void DrawIcon(Canvas& into, const std::string& name, double x, double y, double scale);

// The groups, each in its own file.
void AddMenuPictures(Pictures& out);     // buttons, captions, labels, arrows, pointer, cursor, volume
void AddSpritePictures(Pictures& out);   // enemies, shots, pods, sparks, stars, shield, timer
void AddShipPictures(Pictures& out);     // hulls and the ship-chooser details
void AddScreenPictures(Pictures& out);   // logos, credits, help pages, messages, dialogs

}  // namespace art
