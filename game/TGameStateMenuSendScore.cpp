/*
 * Builds the score-sending screen: a name entry filled from the profile's user, then send,
 * high-score settings and quit to menu, with the score kept for drawing. getName reads the entry
 * at index 0, which is the first item Create adds. Update moves the stars and runs the menu.
 * Render draws the enter-name label and the score above the items.
 */
#include "game/TGameStateMenuSendScore.h"

#include <string>
#include <vector>

#include "game/MenuCommon.h"
#include "game/TGameFont.h"
#include "platform/graphics.h"
#include "util/TColor.h"
#include "util/TMenuItemButton.h"
#include "util/TMenuItemTextInput.h"

std::shared_ptr<TGameStateMenuSendScore> TGameStateMenuSendScore::Create(
    int id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa, std::shared_ptr<TResources> r,
    std::shared_ptr<TProfile> p, std::shared_ptr<TSoundManager> sm, int s) {
  auto gs = std::make_shared<TGameStateMenuSendScore>();
  gs->InitialiseGameStateMenu(id, std::move(c), std::move(pa), r, sm);
  gs->Profile = std::move(p);
  gs->score = s;
  gs->label_name = r->GetImage("incbin::images/menu_entername.png");
  gs->stars = CreateMenuStarField(*r, gs->screen);

  const uint16_t w = gs->screen->UpperX;
  // Starting from the profile's user means a stored name needs no typing. The entry answers
  // EVENT_OPTION_2 rather than EVENT_DONE, so Enter in it does not send.
  gs->AddMenuItem(TMenuItemTextInput::CreateCentered(gs->Profile->getUser(), 220, EVENT_OPTION_2, w,
                                                     0.5f, 0.9f, NAME_LENGTH, 4, 0, sm));
  gs->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_sendscore.png"),
                                                  310, EVENT_DONE, w));
  gs->AddMenuItem(TMenuItemButton::CreateCentered(
      r->GetImage("incbin::images/menu_highscoresettings.png"), 400, EVENT_OPTION_1, w));
  gs->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_quittomenu.png"),
                                                  490, EVENT_BACK, w));
  return gs;
}

std::string TGameStateMenuSendScore::getName() const {
  return std::static_pointer_cast<TMenuItemTextInput>(options[0])->text;
}

int TGameStateMenuSendScore::Update() {
  stars->Update();
  return TGameStateMenu::Update();
}

void TGameStateMenuSendScore::Render() {
  stars->Render();
  TPlayArea::SetContext(1.0f, platform::ALPHABLEND, TColor::Create(255, 255, 255), 0.0f, 1.0f,
                        1.0f);
  platform::DrawImage(label_name, static_cast<float>(screen->CentreX), 40);
  // The score is written centred at y 130, between the label at 40 and the entry at 220.
  TGameFont::WriteText(std::to_string(score), screen->CentreX, 130, 0.5f, 0.0f, 1, 1.0f);
  TGameStateMenu::Render();
}
