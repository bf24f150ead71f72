/*
 * Builds the menu for one profile. Create reads the profile from the named file into Profile and
 * adds six buttons from a table that gives each one's image, y and event. While pause is non-zero,
 * Update returns EVENT_OK without moving the stars or running the menu. Render always draws
 * everything, with the profile's name and pods on top.
 */
#include "game/TGameStateMenuProfile.h"

#include "game/MenuCommon.h"
#include "game/TGameFont.h"
#include "platform/graphics.h"
#include "util/TMenuItemButton.h"

std::shared_ptr<TGameStateMenuProfile> TGameStateMenuProfile::Create(
    int id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa, std::shared_ptr<TResources> r,
    const std::string& p, std::shared_ptr<TSoundManager> sm) {
  auto gs = std::make_shared<TGameStateMenuProfile>();
  gs->InitialiseGameStateMenu(id, std::move(c), std::move(pa), r, std::move(sm));
  gs->Profile = TProfile::CreateFromFile(p, r);
  gs->stars = CreateMenuStarField(*r, gs->screen);

  const uint16_t w = gs->screen->UpperX;
  // Table order is menu order. The y values step by 85 from 120 to 460, then by 95 to back at 555,
  // which sets back a little apart.
  const struct {
    const char* image;
    int y;
    uint8_t value;
  } buttons[] = {
      {"incbin::images/menu_useprofile.png", 120, EVENT_OPTION_1},
      {"incbin::images/menu_highscoresettings.png", 205, EVENT_OPTION_2},
      {"incbin::images/menu_audiosettings.png", 290, EVENT_OPTION_3},
      {"incbin::images/menu_controls.png", 375, EVENT_OPTION_4},
      {"incbin::images/menu_deleteprofile.png", 460, EVENT_OPTION_5},
      {"incbin::images/menu_back.png", 555, EVENT_BACK},
  };
  for (const auto& b : buttons) {
    gs->AddMenuItem(
        TMenuItemButton::CreateCentered(r->GetImage(b.image), static_cast<float>(b.y), b.value, w));
  }
  return gs;
}

void TGameStateMenuProfile::setPause(uint8_t p) { pause = p; }

int TGameStateMenuProfile::Update() {
  // Because the base Update is skipped, no item reacts and the stars stand still while the flag is
  // set.
  if (pause != 0) return EVENT_OK;
  stars->Update();
  return TGameStateMenu::Update();
}

void TGameStateMenuProfile::Render() {
  stars->Render();
  // The pods as read from the file when the screen was made.
  TGameFont::WriteText(Profile->getName() + " @" + std::to_string(Profile->getPods()),
                       screen->CentreX, 40, 0.5f, 0.0f, 1, 1.0f);
  TGameStateMenu::Render();
}
