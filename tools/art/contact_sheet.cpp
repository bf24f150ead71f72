/*
 * Lays every generated picture out on one 1800-pixel-wide review page, and supplies the load and
 * save helpers that the mock screens also use. LoadAll reads each name from PictureNames as a PNG
 * into a map and stops at the first unreadable file. ContactSheet places the pictures in rows,
 * wrapping to a new row when the next cell would cross the right margin. It sizes the page height
 * from the last row, then paints a frame, the picture and a caption for each cell before Save
 * writes the PNG.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "recipes.h"
#include "text.h"

namespace art {

namespace {

SurfacePtr Load(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  // A failed load gives a surface in an error state rather than null, so the status is checked and
  // the surface is still destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return SurfacePtr(s, cairo_surface_destroy);
}

TextStyle LabelStyle(double size) {
  TextStyle s;
  s.size = size;
  s.fill = Hex(0xc8cce0);
  // A fully transparent shadow and zero glow leave plain filled text.
  s.shadow = Hex(0x000000, 0);
  s.glow_strength = 0;
  return s;
}

}  // namespace

bool LoadAll(const std::string& dir, std::map<std::string, SurfacePtr>& out) {
  for (const auto& name : PictureNames()) {
    SurfacePtr s = Load(dir + "/" + name + ".png");
    if (!s) {
      std::fprintf(stderr, "artgen: cannot read %s/%s.png\n", dir.c_str(), name.c_str());
      return false;
    }
    // A repeated name overwrites the earlier entry in the map.
    out[name] = s;
  }
  return true;
}

int W(const SurfacePtr& s) { return cairo_image_surface_get_width(s.get()); }
int H(const SurfacePtr& s) { return cairo_image_surface_get_height(s.get()); }

bool Save(Canvas& c, const std::string& path) {
  std::string error;
  if (!WritePng(c.surface(), path, error)) {
    std::fprintf(stderr, "artgen: %s\n", error.c_str());
    return false;
  }
  return true;
}

bool ContactSheet(const std::string& out_png, const std::string& images_dir) {
  std::map<std::string, SurfacePtr> images;
  if (!LoadAll(images_dir, images)) return false;
  // Page width, the gap between and around cells, and the band reserved under each picture for its
  // caption.
  const int page = 1800, margin = 14, label = 18;
  struct Placed {
    std::string name, caption;
    int x, y;
  };
  std::vector<Placed> placed;
  int x = margin, y = margin, rowHeight = 0;
  for (const auto& name : PictureNames()) {
    const SurfacePtr& s = images[name];
    const std::string caption = name + "  " + std::to_string(W(s)) + "x" + std::to_string(H(s));
    // The cell is as wide as the picture or its caption plus 4, whichever is larger, so captions
    // do not run into the next cell.
    const int w = std::max(W(s), static_cast<int>(TextWidth(caption, LabelStyle(11))) + 4), h = H(s) + label;
    // Wraps to a new row; for example, at x = 1700 a 100-wide cell would end at 1814, past 1800,
    // so it starts the next row at the margin.
    if (x + w + margin > page) {
      x = margin;
      y += rowHeight + margin;
      rowHeight = 0;
    }
    placed.push_back({name, caption, x, y});
    x += w + margin;
    rowHeight = std::max(rowHeight, h);
  }
  const int height = y + rowHeight + margin;
  Canvas c(page, height);
  cairo_t* cr = c.cr();
  cairo_set_source_rgb(cr, 0.04, 0.045, 0.08);
  cairo_paint(cr);
  for (const auto& p : placed) {
    const SurfacePtr& s = images[p.name];
    cairo_set_source_rgba(cr, 0.3, 0.35, 0.5, 0.6);
    cairo_set_line_width(cr, 1);
    // The half-pixel offsets put the 1-pixel line on pixel centres, which gives a sharp frame just
    // outside the picture.
    cairo_rectangle(cr, p.x - 0.5, p.y - 0.5, W(s) + 1, H(s) + 1);
    cairo_stroke(cr);
    cairo_set_source_surface(cr, s.get(), p.x, p.y);
    cairo_paint(cr);
    // The caption sits in the label band below the picture.
    DrawText(c, p.caption, p.x, p.y + H(s) + label / 2 + 1, LabelStyle(11), Align::Left);
  }
  return Save(c, out_png);
}

}  // namespace art
