/*
 * Shows the credits picture over the shared star field, with a button for the home page
 * (EVENT_OPTION_1) and a back button. Update and Render handle the stars before the generic menu,
 * so the buttons are drawn over them.
 */
#include "game/TGameStateMenuCredits.h"

#include "game/MenuCommon.h"
#include "platform/graphics.h"
#include "util/TColor.h"
#include "util/TMenuItemButton.h"

std::shared_ptr<TGameStateMenuCredits> TGameStateMenuCredits::Create(
    uint8_t id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa,
    std::shared_ptr<TResources> r, std::shared_ptr<TSoundManager> sm) {
  auto s = std::make_shared<TGameStateMenuCredits>();
  s->InitialiseGameStateMenu(id, std::move(c), std::move(pa), r, std::move(sm));
  s->message = r->GetImage("incbin::images/credits.png");
  s->stars = CreateMenuStarField(*r, s->screen);
  const uint16_t w = s->screen->UpperX;
  s->AddMenuItem(TMenuItemButton::CreateCentered(
      r->GetImage("incbin::images/menu_visitvennixgames.png"), 480, EVENT_OPTION_1, w));
  // Back carries EVENT_DONE, not EVENT_BACK: the application answers it with
  // the main menu.
  s->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_back.png"), 560,
                                                 EVENT_DONE, w));
  return s;
}

int TGameStateMenuCredits::Update() {
  stars->Update();
  return TGameStateMenu::Update();
}

void TGameStateMenuCredits::Render() {
  stars->Render();
  // Resets full alpha, blending and white before the picture, whatever the star field drew with.
  TPlayArea::SetContext(1.0f, platform::ALPHABLEND, TColor::Create(255, 255, 255), 0.0f, 1.0f,
                        1.0f);
  // Centred across the screen, 225 pixels down, above the buttons at 480 and 560.
  platform::DrawImage(message, screen->CentreX, 225);
  TGameStateMenu::Render();
}
