/*
 * Shows a one-button dialog: the key-error picture on a panel and a continue button that sends
 * EVENT_BACK. Render draws the panel first, then the button through the base menu.
 */
#include "game/TGameStateMenuKeyError.h"

#include "game/MenuCommon.h"
#include "util/TMenuItemButton.h"

std::shared_ptr<TGameStateMenuKeyError> TGameStateMenuKeyError::Create(
    uint8_t id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa,
    std::shared_ptr<TResources> r, std::shared_ptr<TSoundManager> sm) {
  auto s = std::make_shared<TGameStateMenuKeyError>();
  s->InitialiseGameStateMenu(id, std::move(c), std::move(pa), r, std::move(sm));
  s->message = r->GetImage("incbin::images/keyerror.png");
  const uint16_t w = s->screen->UpperX;
  const float cy = s->screen->CentreY;
  s->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_continue.png"),
                                                 cy + 100, EVENT_BACK, w));
  return s;
}

void TGameStateMenuKeyError::Render() {
  // The picture sits 40 pixels from the panel's middle, above the button at 100 below centre.
  DrawDialogPanel(*screen, message, -40);
  TGameStateMenu::Render();
}
