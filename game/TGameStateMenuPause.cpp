/*
 * Builds the pause overlay with three buttons at y 180, 300 and 420. Continue answers EVENT_BACK,
 * quit to menu answers EVENT_DONE and exit answers EVENT_EXIT. The screen keeps the base menu's
 * Update. Render dims the screen with the veil and then lets the base menu draw the buttons.
 */
#include "game/TGameStateMenuPause.h"

#include "game/MenuCommon.h"
#include "util/TMenuItemButton.h"

std::shared_ptr<TGameStateMenuPause> TGameStateMenuPause::Create(
    uint8_t id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa,
    std::shared_ptr<TResources> r, std::shared_ptr<TSoundManager> sm) {
  auto s = std::make_shared<TGameStateMenuPause>();
  s->InitialiseGameStateMenu(id, std::move(c), std::move(pa), r, std::move(sm));
  const uint16_t w = s->screen->UpperX;
  s->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_continue.png"),
                                                 180, EVENT_BACK, w));
  s->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_quittomenu.png"),
                                                 300, EVENT_DONE, w));
  s->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_exit.png"), 420,
                                                 EVENT_EXIT, w));
  return s;
}

void TGameStateMenuPause::Render() {
  // The veil goes first so the buttons are drawn over it and stay undimmed.
  DrawMenuVeil(*screen);
  TGameStateMenu::Render();
}
