/*
 * Gathers the recipes from the four group adders and returns them in the order of a fixed name
 * list, throwing when a name is missing, duplicated or unlisted. AllPictures indexes every recipe
 * by name, then walks PictureNames and moves each match out of the index, so whatever is left over
 * names a recipe the list lacks. DrawIcon renders one sprite or ship recipe onto its own canvas
 * and paints it into another, so help pages can reuse play-field art.
 */
#include "recipes.h"

#include <map>
#include <stdexcept>

namespace art {

const std::vector<std::string>& PictureNames() {
  // Built once, on the first call; this order decides the order AllPictures returns.
  static const std::vector<std::string> names = {
      "antiglorb", "areyousure", "vennixgames", "credits", "cursor", "explosion1", "explosion2",
      "explosion3", "glorb", "glorboid", "help_page1", "help_page2", "help_page3",
      "invalidcredentials", "keyerror", "logo", "menu_audiosettings", "menu_back", "menu_continue",
      "menu_controls", "menu_credits", "menu_deleteprofile", "menu_entername", "menu_exit",
      "menu_fire", "menu_forward", "menu_fx", "menu_highscores", "menu_highscoresettings",
      "menu_instructions", "menu_music", "menu_next", "menu_off", "menu_on", "menu_options",
      "menu_password", "menu_play", "menu_profiles", "menu_quittomenu", "menu_register",
      "menu_reverse", "menu_rotateleft", "menu_rotateright", "menu_save", "menu_select_left",
      "menu_select_right", "menu_selectship", "menu_sheepmode", "menu_sendscore",
      "menu_useprofile", "menu_username", "menu_visitvennixgames", "menu_volume",
      "message_allglorbedout", "message_extralife", "message_glorbedit", "message_glorbinghell",
      "message_gameover", "message_levelup", "message_timeout", "message_whataglorbup",
      "message_youglorbed", "newshipunlocked", "no", "particle", "player", "player_wait",
      "pointer", "powerpod", "profile_instruction", "sheep", "sheepstar", "ship_details_avenger",
      "ship_details_carrot", "ship_details_harrier", "ship_details_ispaceship",
      "ship_details_thegift", "ship_details_trident", "ship_details_ulysses",
      "ship_details_victory", "ship_details_vulcan", "ship_details_warbird",
      "ship_details_warhawk", "ship_details_xyzzy", "ship_avenger", "ship_carrot", "ship_harrier",
      "ship_tree", "ship_i", "ship_trident", "ship_ulysses", "ship_victor", "ship_vulcan",
      "ship_warbird", "ship_warhawk", "ship_xyzzy", "star1", "star2", "star3", "star4", "star5",
      "star6", "star7", "star8", "timer_bar", "timer_border", "volume_0", "volume_1", "volume_2",
      "volume_3", "volume_4", "volume_5", "volume_6", "volume_7", "volume_8", "volume_9",
      "volume_10", "yes"};
  return names;
}

void DrawIcon(Canvas& into, const std::string& name, double x, double y, double scale) {
  Pictures sprites;
  // Each call rebuilds both lists, and only these two groups are searched, so a menu or screen
  // name reaches the throw.
  AddSpritePictures(sprites);
  AddShipPictures(sprites);
  for (const auto& p : sprites) {
    if (p.name != name) continue;
    Canvas icon(p.width, p.height);
    p.draw(icon);
    // Flushing finishes the icon's pending drawing before its surface is used as a source.
    cairo_surface_flush(icon.surface());
    cairo_t* cr = into.cr();
    // The save and restore keep this translate and scale from leaking into later drawing on the
    // target canvas.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // Offsetting by half the size centres the icon on (x, y): an 80-px-wide icon at scale 0.5
    // covers x − 20 to x + 20.
    cairo_set_source_surface(cr, icon.surface(), -p.width / 2.0, -p.height / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
    return;
  }
  throw std::runtime_error("no play-field picture " + name);
}

Pictures AllPictures() {
  Pictures all;
  AddMenuPictures(all);
  AddSpritePictures(all);
  AddShipPictures(all);
  AddScreenPictures(all);
  std::map<std::string, Picture> byName;
  for (auto& p : all) {
    // emplace returns false when the name is already present, which marks a second recipe for one
    // picture.
    if (!byName.emplace(p.name, p).second) throw std::runtime_error("two recipes for " + p.name);
  }
  Pictures ordered;
  for (const auto& name : PictureNames()) {
    auto it = byName.find(name);
    if (it == byName.end()) throw std::runtime_error("no recipe for " + name);
    ordered.push_back(it->second);
    byName.erase(it);
  }
  // std::map keeps its keys sorted, so the name reported is the alphabetically first leftover.
  if (!byName.empty()) throw std::runtime_error("a recipe for an unknown picture: " + byName.begin()->first);
  return ordered;
}

}  // namespace art
