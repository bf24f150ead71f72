/*
 * Builds the sheep-mode question: a dialog panel with the message image above two centred buttons,
 * on and off, which report EVENT_OPTION_1 and EVENT_OPTION_2. Render draws the panel before the
 * inherited menu, so the buttons appear over it.
 */
#include "game/TGameStateMenuSheepMode.h"

#include "game/MenuCommon.h"
#include "util/TMenuItemButton.h"

std::shared_ptr<TGameStateMenuSheepMode> TGameStateMenuSheepMode::Create(
    uint8_t id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa,
    std::shared_ptr<TResources> r, std::shared_ptr<TSoundManager> sm) {
  auto s = std::make_shared<TGameStateMenuSheepMode>();
  s->InitialiseGameStateMenu(id, std::move(c), std::move(pa), r, std::move(sm));
  s->message = r->GetImage("incbin::images/menu_sheepmode.png");
  const uint16_t w = s->screen->UpperX;
  const float cy = s->screen->CentreY;
  s->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_on.png"), cy,
                                                 EVENT_OPTION_1, w));
  // 100 below the on button, so the off button sits under it, both below the vertical centre.
  s->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_off.png"),
                                                 cy + 100, EVENT_OPTION_2, w));
  return s;
}

void TGameStateMenuSheepMode::Render() {
  DrawDialogPanel(*screen, message, -100);
  TGameStateMenu::Render();
}
