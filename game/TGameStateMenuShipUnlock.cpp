/*
 * Builds the ship-unlock screen over a menu star field: the profile's name at the top, the
 * announcement image, a selector over the profile's locked ship images and a save button reporting
 * EVENT_DONE. Update and Render step and draw the stars before the inherited menu, so the menu
 * items draw over the stars. SelectedShip reads the selector's current index, so it relies on the
 * selector being the first item added.
 */
#include "game/TGameStateMenuShipUnlock.h"

#include <string>
#include <vector>

#include "game/MenuCommon.h"
#include "game/TGameFont.h"
#include "platform/graphics.h"
#include "util/TColor.h"
#include "util/TMenuItemButton.h"
#include "util/TMenuItemSelect.h"

std::shared_ptr<TGameStateMenuShipUnlock> TGameStateMenuShipUnlock::Create(
    int id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa, std::shared_ptr<TResources> r,
    std::shared_ptr<TProfile> p, std::shared_ptr<TSoundManager> sm) {
  auto gs = std::make_shared<TGameStateMenuShipUnlock>();
  gs->InitialiseGameStateMenu(id, std::move(c), std::move(pa), r, sm);
  gs->profile = std::move(p);
  gs->message = r->GetImage("incbin::images/newshipunlocked.png");
  gs->stars = CreateMenuStarField(*r, gs->screen);

  const uint16_t w = gs->screen->UpperX;
  gs->AddMenuItem(
      TMenuItemSelect::CreateCentered(r->GetImage("incbin::images/menu_selectship.png"),
                                      r->GetImage("incbin::images/menu_select_left.png"),
                                      r->GetImage("incbin::images/menu_select_right.png"), 300,
                                      gs->profile->getShipImagesLocked(), w, 0, 0, sm));
  gs->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_save.png"), 500,
                                                  EVENT_DONE, w));
  return gs;
}

// The cast depends on Create adding the select item before the save button; keep that order if
// items are added.
uint8_t TGameStateMenuShipUnlock::SelectedShip() const {
  return static_cast<uint8_t>(std::static_pointer_cast<TMenuItemSelect>(options[0])->selecteditem);
}

int TGameStateMenuShipUnlock::Update() {
  stars->Update();
  return TGameStateMenu::Update();
}

void TGameStateMenuShipUnlock::Render() {
  stars->Render();
  TPlayArea::SetContext(1.0f, platform::ALPHABLEND, TColor::Create(255, 255, 255), 0.0f, 1.0f,
                        1.0f);
  TGameFont::WriteText(profile->getName(), screen->CentreX, 40, 0.5f, 0.0f, 1, 1.0f);
  TPlayArea::SetContext(1.0f, platform::ALPHABLEND, TColor::Create(255, 255, 255), 0.0f, 1.0f,
                        1.0f);
  // Drawn at y 140, below the profile name written at y 40.
  platform::DrawImage(message, static_cast<float>(screen->CentreX), 140);
  TGameStateMenu::Render();
}
