/*
 * Builds the profile list. It walks the profile folder and gives each profile file a text button
 * in the first free place, fills the remaining places with NEW_PROFILE buttons, and adds back.
 * Profiles records the file behind each place at the same index, so SelectedProfile can map a
 * place's event back to its file. Update moves the stars and runs the menu; Render draws the logo
 * over the stars.
 */
#include "game/TGameStateMenuProfileList.h"

#include "game/MenuCommon.h"
#include "game/TProfile.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "util/TColor.h"
#include "util/TMenuItemButton.h"
#include "util/TMenuItemTextButton.h"

std::shared_ptr<TGameStateMenuProfileList> TGameStateMenuProfileList::Create(
    int id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa, std::shared_ptr<TResources> r,
    std::shared_ptr<TSoundManager> sm) {
  auto gs = std::make_shared<TGameStateMenuProfileList>();
  gs->InitialiseGameStateMenu(id, std::move(c), std::move(pa), r, std::move(sm));
  gs->logo = r->GetImage("incbin::images/logo.png");
  gs->stars = CreateMenuStarField(*r, gs->screen);
  // Creating the four entries first keeps the indexed writes below in range.
  gs->Profiles.assign(PLACES, "");

  const uint16_t w = gs->screen->UpperX;
  int n = 0;
  for (const std::string& f : platform::LoadDir(TProfile::getDirectory())) {
    // The program never makes a fifth profile, but a folder filled by hand
    // can hold more: those beyond the four places stay on disk, unlisted.
    if (n == PLACES) break;
    // Files that are not profiles are skipped without taking a place, so n counts profiles only.
    if (TProfile::IsProfile(f) == 0) continue;
    // Places sit 75 apart starting at y 200 (200, 275, 350, 425), and place n answers
    // EVENT_OPTION_1 + n.
    gs->AddMenuItem(TMenuItemTextButton::CreateCentered(TProfile::ProfileName(f),
                                                        static_cast<float>(200 + 75 * n),
                                                        EVENT_OPTION_1 + n, w, 0.5f, 0.9f));
    gs->Profiles[n] = f;
    n = n + 1;
  }
  for (int i = n; i < PLACES; ++i) {
    gs->AddMenuItem(TMenuItemTextButton::CreateCentered(
        NEW_PROFILE, static_cast<float>(200 + 75 * i), EVENT_OPTION_1 + i, w, 0.5f, 0.9f));
    gs->Profiles[i] = NEW_PROFILE;
  }
  gs->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_back.png"), 520,
                                                  EVENT_BACK, w));
  return gs;
}

std::string TGameStateMenuProfileList::SelectedProfile(uint8_t e) const {
  // For example, EVENT_OPTION_1 + 2 gives Profiles[2], while an event below EVENT_OPTION_1 or at
  // EVENT_OPTION_1 + 4 or beyond gives NEW_PROFILE.
  if (e >= EVENT_OPTION_1 && e - EVENT_OPTION_1 < static_cast<int>(Profiles.size())) {
    return Profiles[e - EVENT_OPTION_1];
  }
  return NEW_PROFILE;
}

int TGameStateMenuProfileList::Update() {
  stars->Update();
  return TGameStateMenu::Update();
}

void TGameStateMenuProfileList::Render() {
  stars->Render();
  TPlayArea::SetContext(1.0f, platform::ALPHABLEND, TColor::Create(255, 255, 255), 0.0f, 1.0f,
                        1.0f);
  // Its top edge on the top of the screen.
  platform::DrawImage(logo, static_cast<float>(screen->CentreX),
                      static_cast<float>(platform::ImageHeight(logo) / 2));
  TGameStateMenu::Render();
}
