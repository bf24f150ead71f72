/*
 * Builds the play menu for a profile. Create fills a chooser with the ship images the profile has
 * unlocked and places it at index CHOOSER, between play and profiles; SelectedShip reads that
 * chooser's index. Update moves the stars, runs the base menu, and withholds play when the chooser
 * is empty. Render writes the profile's name and pods above the items.
 */
#include "game/TGameStateMenuPlay.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/MenuCommon.h"
#include "game/TGameFont.h"
#include "platform/graphics.h"
#include "util/TColor.h"
#include "util/TMenuItemButton.h"
#include "util/TMenuItemSelect.h"

namespace {

// This is the index of the ship chooser in options; it is the second item Create adds, right after
// play.
constexpr int CHOOSER = 1;

}  // namespace

std::shared_ptr<TGameStateMenuPlay> TGameStateMenuPlay::Create(int id, std::shared_ptr<TInput> c,
                                                               std::shared_ptr<TPlayArea> pa, int s,
                                                               std::shared_ptr<TResources> r,
                                                               std::shared_ptr<TProfile> p,
                                                               std::shared_ptr<TSoundManager> sm) {
  auto gs = std::make_shared<TGameStateMenuPlay>();
  gs->InitialiseGameStateMenu(id, std::move(c), std::move(pa), r, sm);
  gs->profile = std::move(p);
  gs->stars = CreateMenuStarField(*r, gs->screen);

  const uint16_t w = gs->screen->UpperX;
  std::vector<platform::TImage> ships = gs->profile->getShipImagesUnlocked();
  const int last = static_cast<int>(ships.size()) - 1;
  // With three ships last is 2, so s of 5 starts at 2 and s of -1 starts at 0. With no ships last
  // is -1, and max raises the upper bound to 0, so clamp still gets a valid range and start is 0.
  const int start = std::clamp(s, 0, std::max(last, 0));
  gs->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_play.png"), 140,
                                                  EVENT_DONE, w));
  gs->AddMenuItem(TMenuItemSelect::CreateCentered(
      r->GetImage("incbin::images/menu_selectship.png"),
      r->GetImage("incbin::images/menu_select_left.png"),
      r->GetImage("incbin::images/menu_select_right.png"), 290, std::move(ships), w, start, 0, sm));
  gs->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_profiles.png"),
                                                  440, EVENT_OPTION_1, w));
  gs->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_back.png"), 540,
                                                  EVENT_BACK, w));
  return gs;
}

int TGameStateMenuPlay::SelectedShip() const {
  return std::static_pointer_cast<TMenuItemSelect>(options[CHOOSER])->selecteditem;
}

int TGameStateMenuPlay::Update() {
  stars->Update();
  const int e = TGameStateMenu::Update();
  // A hand-edited ships value can leave nothing to fly: starting a game
  // would need a ship that is not there.
  if (e == EVENT_DONE &&
      std::static_pointer_cast<TMenuItemSelect>(options[CHOOSER])->values.empty()) {
    // Answering EVENT_OK in place of EVENT_DONE keeps play from being reported when there is no
    // ship to start a game with.
    return EVENT_OK;
  }
  return e;
}

void TGameStateMenuPlay::Render() {
  stars->Render();
  TPlayArea::SetContext(1.0f, platform::ALPHABLEND, TColor::Create(255, 255, 255), 0.0f, 1.0f,
                        1.0f);
  // This writes the name, " @" and the pod count; for example a profile "abc" with 120 pods shows
  // "abc @120", centred at y 40.
  TGameFont::WriteText(profile->getName() + " @" + std::to_string(profile->getPods()),
                       screen->CentreX, 40, 0.5f, 0.0f, 1, 1.0f);
  TGameStateMenu::Render();
}
