/*
 * Builds the new-profile screen. Create loads the logo and instruction pictures, then adds the
 * name entry, save and back to options in that order, which is why Name can read the entry at
 * index 0. Each frame, Update moves the star field before the base menu handles input. Render
 * draws the stars first, then the logo and instruction, and the menu items last so they lie on
 * top.
 */
#include "game/TGameStateMenuNewProfile.h"

#include "game/MenuCommon.h"
#include "platform/graphics.h"
#include "util/TColor.h"
#include "util/TMenuItemButton.h"
#include "util/TMenuItemTextInput.h"

std::shared_ptr<TGameStateMenuNewProfile> TGameStateMenuNewProfile::Create(
    int id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa, std::shared_ptr<TResources> r,
    std::shared_ptr<TSoundManager> sm) {
  auto gs = std::make_shared<TGameStateMenuNewProfile>();
  gs->InitialiseGameStateMenu(id, std::move(c), std::move(pa), r, sm);
  gs->logo = r->GetImage("incbin::images/logo.png");
  gs->instruction = r->GetImage("incbin::images/profile_instruction.png");
  gs->stars = CreateMenuStarField(*r, gs->screen);

  // w is the screen's upper x bound; each item is given it so it can centre itself across the
  // width.
  const uint16_t w = gs->screen->UpperX;
  // First, so it holds the highlight from the start and typing goes straight
  // in; Enter on it saves like the save button.
  gs->AddMenuItem(TMenuItemTextInput::CreateCentered("", 300, EVENT_DONE, w, 0.5f, 0.9f,
                                                     NAME_LENGTH, 4, 0, sm));
  gs->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_save.png"), 400,
                                                  EVENT_DONE, w));
  gs->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_back.png"), 500,
                                                  EVENT_BACK, w));
  return gs;
}

std::string TGameStateMenuNewProfile::Name() const {
  // Index 0 holds only because the text input is added first in Create. The cast is unchecked, so
  // moving another item in front of the entry would break this read.
  return std::static_pointer_cast<TMenuItemTextInput>(options[0])->text;
}

int TGameStateMenuNewProfile::Update() {
  stars->Update();
  return TGameStateMenu::Update();
}

void TGameStateMenuNewProfile::Render() {
  stars->Render();
  TPlayArea::SetContext(1.0f, platform::ALPHABLEND, TColor::Create(255, 255, 255), 0.0f, 1.0f,
                        1.0f);
  const float cx = static_cast<float>(screen->CentreX);
  // Using half the logo's height as its centre y puts the picture's top edge at y 0.
  platform::DrawImage(logo, cx, static_cast<float>(platform::ImageHeight(logo) / 2));
  platform::DrawImage(instruction, cx, 200);
  TGameStateMenu::Render();
}
