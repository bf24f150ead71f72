/*
 * Shows the main menu. Create builds five buttons from a table, spaced 90 pixels apart under the
 * logo, and starts the menu music. Update does nothing while paused; otherwise it moves the stars,
 * runs the generic menu and then checks the hidden spot near the small star. Render draws the
 * stars, the logo, the star at its pulsing alpha, and then the buttons. SetPause switches key
 * repeat and clears pending keys when a dialog opens or closes.
 */
#include "game/TGameStateMenuMain.h"

#include "game/MenuCommon.h"
#include "game/TGlorboidSoundManager.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "util/TColor.h"
#include "util/TMenuItemButton.h"

std::shared_ptr<TGameStateMenuMain> TGameStateMenuMain::Create(uint8_t id,
                                                               std::shared_ptr<TInput> c,
                                                               std::shared_ptr<TPlayArea> pa,
                                                               std::shared_ptr<TResources> r,
                                                               std::shared_ptr<TSoundManager> sm) {
  auto s = std::make_shared<TGameStateMenuMain>();
  // sm is copied, not moved, because it is used again below to start the music.
  s->InitialiseGameStateMenu(id, std::move(c), std::move(pa), r, sm);
  s->logo = r->GetImage("incbin::images/logo.png");
  s->star = r->GetImage("incbin::images/sheepstar.png");
  s->stars = CreateMenuStarField(*r, s->screen);
  const uint16_t w = s->screen->UpperX;
  struct Row {
    const char* image;
    float y;
    uint8_t value;
  };
  for (const Row& b : {Row{"incbin::images/menu_play.png", 180, EVENT_OPTION_1},
                       Row{"incbin::images/menu_highscores.png", 270, EVENT_OPTION_2},
                       Row{"incbin::images/menu_instructions.png", 360, EVENT_OPTION_3},
                       Row{"incbin::images/menu_credits.png", 450, EVENT_OPTION_4},
                       Row{"incbin::images/menu_exit.png", 540, EVENT_EXIT}}) {
    s->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage(b.image), b.y, b.value, w));
  }
  // Music plays only when sm is the game's own sound manager; any other manager gives a silent
  // menu.
  if (auto game = std::dynamic_pointer_cast<TGlorboidSoundManager>(sm)) game->PlayMenuMusic();
  return s;
}

void TGameStateMenuMain::SetPause(uint8_t p) {
  controls->setRepeat(p == 0 ? 1 : 0);
  paused = p;
  platform::FlushKeys();
}

int TGameStateMenuMain::Update() {
  // Even the stars stand still while a dialog is open.
  if (paused != 0) return EVENT_OK;
  stars->Update();
  int rtn = TGameStateMenu::Update();
  // A click that chose a menu item is not also a click on the hidden spot.
  if (rtn == EVENT_OK) {
    const int mx = platform::MouseX();
    const int my = platform::MouseY();
    // An inclusive 30 by 31 pixel box at the left of the star drawn at (491, 43).
    if (mx >= 460 && mx <= 489 && my >= 13 && my <= 43) {
      // From 1.0 the alpha falls by 0.05 a frame to about 0, then rises back to 1.
      staralpha = staralpha + stardAlpha;
      // Tested after the step, so the alpha may pass 0 or 1 by less than a
      // step before it turns.
      if ((staralpha >= 1.0f && stardAlpha > 0) || (staralpha <= 0.0f && stardAlpha < 0)) {
        stardAlpha = -stardAlpha;
      }
      // A left button press over the spot turns the result into EVENT_OPTION_5.
      if (keystate[KEYSTATE_MOUSE_1] != 0) rtn = EVENT_OPTION_5;
    } else {
      // Leaving the spot resets the star, so the next hover starts by falling from full alpha.
      staralpha = 1.0f;
      stardAlpha = -0.05f;
    }
  }
  return rtn;
}

void TGameStateMenuMain::Render() {
  stars->Render();
  const auto white = TColor::Create(255, 255, 255);
  TPlayArea::SetContext(1.0f, platform::ALPHABLEND, white, 0.0f, 1.0f, 1.0f);
  // Its top edge touches the top of the screen.
  platform::DrawImage(logo, screen->CentreX, static_cast<float>(platform::ImageHeight(logo) / 2));
  // The same context as the logo's, but at the star's own pulsing alpha.
  TPlayArea::SetContext(staralpha, platform::ALPHABLEND, white, 0.0f, 1.0f, 1.0f);
  platform::DrawImage(star, 491, 43);
  TGameStateMenu::Render();
}
