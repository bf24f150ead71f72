/*
 * Builds the score-service login screen for a profile: register, user and password entries filled
 * from the profile, then save and back. getUser and getPassword read the entries at USER and
 * PASSWORD. SetPause sets paused, switches key repeat and flushes keys. While paused, Update
 * returns EVENT_OK and nothing moves, but Render still draws the stars, both labels and the items.
 */
#include "game/TGameStateMenuProfileHighscoreSettings.h"

#include <string>
#include <vector>

#include "game/MenuCommon.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "util/TColor.h"
#include "util/TMenuItemButton.h"
#include "util/TMenuItemTextInput.h"

namespace {

// These indices follow the order of AddMenuItem in Create: register is at 0, so user is 1 and
// password is 2.
constexpr int USER = 1;
constexpr int PASSWORD = 2;

}  // namespace

std::shared_ptr<TGameStateMenuProfileHighscoreSettings>
TGameStateMenuProfileHighscoreSettings::Create(int id, std::shared_ptr<TInput> c,
                                               std::shared_ptr<TPlayArea> pa,
                                               std::shared_ptr<TResources> r,
                                               std::shared_ptr<TProfile> p,
                                               std::shared_ptr<TSoundManager> sm) {
  auto gs = std::make_shared<TGameStateMenuProfileHighscoreSettings>();
  gs->InitialiseGameStateMenu(id, std::move(c), std::move(pa), r, sm);
  gs->Profile = std::move(p);
  gs->label_password = r->GetImage("incbin::images/menu_password.png");
  gs->label_username = r->GetImage("incbin::images/menu_username.png");
  gs->stars = CreateMenuStarField(*r, gs->screen);

  const uint16_t w = gs->screen->UpperX;
  gs->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_register.png"),
                                                  40, EVENT_OPTION_1, w));
  // The entries start with the stored text, so saving without edits hands back the same values.
  gs->AddMenuItem(TMenuItemTextInput::CreateCentered(gs->Profile->getUser(), 200, EVENT_OPTION_2, w,
                                                     0.5f, 0.9f, ENTRY_LENGTH, 4, 0, sm));
  // This call differs from the user entry only in y, event and the 1 in place of 0 after the 4,
  // and that 1 is what makes this the masked entry.
  gs->AddMenuItem(TMenuItemTextInput::CreateCentered(
      gs->Profile->getPassword(), 380, EVENT_OPTION_3, w, 0.5f, 0.9f, ENTRY_LENGTH, 4, 1, sm));
  gs->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_save.png"), 460,
                                                  EVENT_DONE, w));
  gs->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_back.png"), 540,
                                                  EVENT_BACK, w));
  return gs;
}

std::string TGameStateMenuProfileHighscoreSettings::getUser() const {
  return std::static_pointer_cast<TMenuItemTextInput>(options[USER])->text;
}

std::string TGameStateMenuProfileHighscoreSettings::getPassword() const {
  return std::static_pointer_cast<TMenuItemTextInput>(options[PASSWORD])->text;
}

void TGameStateMenuProfileHighscoreSettings::SetPause(uint8_t p) {
  // Key repeat is on only when p is 0: pausing turns it off and unpausing turns it back on.
  controls->setRepeat(p == 0 ? 1 : 0);
  paused = p;
  platform::FlushKeys();
}

int TGameStateMenuProfileHighscoreSettings::Update() {
  if (paused != 0) return EVENT_OK;
  stars->Update();
  return TGameStateMenu::Update();
}

void TGameStateMenuProfileHighscoreSettings::Render() {
  stars->Render();
  TPlayArea::SetContext(1.0f, platform::ALPHABLEND, TColor::Create(255, 255, 255), 0.0f, 1.0f,
                        1.0f);
  const float cx = static_cast<float>(screen->CentreX);
  // Each label sits 90 above its entry: 110 over the user entry at 200, and 290 over the password
  // at 380.
  platform::DrawImage(label_username, cx, 110);
  platform::DrawImage(label_password, cx, 290);
  TGameStateMenu::Render();
}
