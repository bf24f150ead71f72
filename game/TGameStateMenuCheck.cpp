/*
 * Shows a yes/no confirmation: "yes" sends EVENT_DONE and "no" sends EVENT_BACK. Update first
 * drops a held joystick A that the key does not confirm, then runs the generic menu update. Render
 * draws the panel with its picture, then the buttons.
 */
#include "game/TGameStateMenuCheck.h"

#include "game/MenuCommon.h"
#include "platform/input.h"
#include "util/TMenuItemButton.h"

std::shared_ptr<TGameStateMenuCheck> TGameStateMenuCheck::Create(
    uint8_t id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa,
    std::shared_ptr<TResources> r, std::shared_ptr<TSoundManager> sm) {
  auto s = std::make_shared<TGameStateMenuCheck>();
  s->InitialiseGameStateMenu(id, std::move(c), std::move(pa), r, std::move(sm));
  s->message = r->GetImage("incbin::images/areyousure.png");
  const uint16_t w = s->screen->UpperX;
  const float cy = s->screen->CentreY;
  s->AddMenuItem(
      TMenuItemButton::CreateCentered(r->GetImage("incbin::images/yes.png"), cy, EVENT_DONE, w));
  s->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/no.png"), cy + 100,
                                                 EVENT_BACK, w));
  return s;
}

int TGameStateMenuCheck::Update() {
  if (joystickReleased == 0) {
    // The first frame with the joystick button up ends the filtering for good.
    if (platform::JoyDown(1, 0) == 0) {
      joystickReleased = 1;
    } else if (controls->isButtonA() != 0 && platform::KeyDown(controls->defined_A) == 0) {
      // The flag is this frame's only; the next poll sets it afresh.
      controls->button_A = 0;
    }
  }
  return TGameStateMenu::Update();
}

void TGameStateMenuCheck::Render() {
  // The picture is placed 100 pixels from the panel's middle, clear of the buttons below.
  DrawDialogPanel(*screen, message, -100);
  TGameStateMenu::Render();
}
