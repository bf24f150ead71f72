/*
 * Shows the instructions as three pages over a live demonstration made in Create: still glorboids,
 * anti-glorbs and the timer pictures. Update sets every glorboid's stability counter before
 * updating it, so the demonstration keeps the same look for good, and it also steps the bar's
 * pulse. Render draws the demonstration pieces for the current page, then the page picture, then
 * the buttons. NextPage moves through the pages and swaps the first button's picture and event on
 * the last page.
 */
#include "game/TGameStateMenuHelp.h"

#include <string>

#include "game/MenuCommon.h"
#include "platform/graphics.h"
#include "util/TColor.h"
#include "util/TMenuItemButton.h"

namespace {

// Held at these before every update, so the countdown never runs out: the
// stable ones stay above their threshold of 100, the unstable ones below it.
constexpr int STABLE_COUNT = 1000;
constexpr int UNSTABLE_COUNT = 50;

// Every demonstration glorboid uses the same image and fixed arguments and differs only in
// position.
std::shared_ptr<TGlorboid> StillGlorboid(const std::shared_ptr<TResources>& r, float x, float y,
                                         const std::shared_ptr<TPlayArea>& pa) {
  return TGlorboid::Create(r->GetImage("incbin::images/glorboid.png"), x, y, 0, 0, 1000, 100, 8,
                           0.1f, pa);
}

// Also brings the alpha back to 1 after NewAlpha dimmed the timer bar on page 1.
void DrawInWhite() {
  TPlayArea::SetContext(1.0f, platform::ALPHABLEND, TColor::Create(255, 255, 255), 0.0f, 1.0f,
                        1.0f);
}

}  // namespace

std::shared_ptr<TGameStateMenuHelp> TGameStateMenuHelp::Create(int id, std::shared_ptr<TInput> c,
                                                               std::shared_ptr<TPlayArea> pa,
                                                               std::shared_ptr<TResources> r,
                                                               std::shared_ptr<TSoundManager> sm) {
  auto gs = std::make_shared<TGameStateMenuHelp>();
  gs->InitialiseGameStateMenu(id, std::move(c), std::move(pa), r, std::move(sm));
  gs->page = 1;
  gs->message = r->GetImage("incbin::images/help_page1.png");
  gs->TimerBar = r->GetImage("incbin::images/timer_bar.png");
  gs->TimerBorder = r->GetImage("incbin::images/timer_border.png");
  gs->stars = CreateMenuStarField(*r, gs->screen);

  const uint16_t w = gs->screen->UpperX;
  // Added first, so it is options[0], the button NextPage swaps.
  gs->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_next.png"), 440,
                                                  EVENT_OPTION_1, w));
  gs->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_play.png"), 540,
                                                  EVENT_DONE, w));

  const auto& area = gs->screen;
  gs->glorboids = {StillGlorboid(r, 247, 49, area), StillGlorboid(r, 244, 274, area),
                   StillGlorboid(r, 134, 127, area), StillGlorboid(r, 381, 355, area)};
  gs->glorboids_unstable = {StillGlorboid(r, 264, 49, area), StillGlorboid(r, 344, 205, area)};
  const platform::TImage antiglorb = r->GetImage("incbin::images/antiglorb.png");
  // Given no speed, so they stay where the page picture leaves room for them.
  gs->antiglorbs = {TAntiGlorb::Create(antiglorb, 744, 50, 0, 0, area),
                    TAntiGlorb::Create(antiglorb, 352, 126, 0, 0, area),
                    TAntiGlorb::Create(antiglorb, 440, 272, 0, 0, area)};
  for (auto* list : {&gs->glorboids, &gs->glorboids_unstable}) {
    for (auto& g : *list) {
      g->velocity = 0;
      // No waiting pulse: shown at full alpha from the start.
      g->setState(TGlorboid::STATE_OK);
    }
  }
  return gs;
}

// Trace: 1 to 2 keeps "next"; 2 to 3 swaps in "quit to menu" with EVENT_OPTION_2; 3 to 4 puts
// "next" back and wraps to page 1. The picture name is then built from the new page number.
void TGameStateMenuHelp::NextPage() {
  page = page + 1;
  // UpperX is halved as an integer before it becomes a float.
  const float x = static_cast<float>(screen->UpperX / 2);
  // Relies on options[0] being the button added first in Create.
  auto first = std::static_pointer_cast<TMenuItemButton>(options[0]);
  if (page == 3) {
    first->InitialiseMenuItemImage(resources->GetImage("incbin::images/menu_quittomenu.png"), x,
                                   440, EVENT_OPTION_2);
  } else if (page > 3) {
    first->InitialiseMenuItemImage(resources->GetImage("incbin::images/menu_next.png"), x, 440,
                                   EVENT_OPTION_1);
    page = 1;
  }
  message = resources->GetImage("incbin::images/help_page" + std::to_string(page) + ".png");
}

int TGameStateMenuHelp::Update() {
  stars->Update();
  for (auto& g : glorboids) {
    if (!g) continue;
    // Written before every update, so the counters never get far enough to change the glorboids'
    // state.
    g->StabilityCounter = STABLE_COUNT;
    g->Update();
  }
  for (auto& g : glorboids_unstable) {
    if (!g) continue;
    g->StabilityCounter = UNSTABLE_COUNT;
    g->Update();
  }
  for (auto& a : antiglorbs) {
    if (a) a->Update();
  }
  // The timer bar's pulse, the same rule as the play screen's.
  alpha = alpha + dAlpha;
  if ((alpha >= 0.8f && dAlpha > 0) || (alpha <= 0.2f && dAlpha < 0)) dAlpha = -dAlpha;
  return TGameStateMenu::Update();
}

void TGameStateMenuHelp::Render() {
  stars->Render();
  // Page 1 shows two stable glorboids and the timer, page 2 shows the rest, and page 3 shows only
  // its picture. This relies on the four elements that Create filled.
  if (page == 1) {
    glorboids[0]->render();
    glorboids[1]->render();
    DrawInWhite();
    platform::DrawImage(TimerBorder, 294, 206);
    TPlayArea::NewAlpha(alpha);
    platform::DrawImage(TimerBar, 294, 206);
  } else if (page == 2) {
    glorboids[2]->render();
    glorboids[3]->render();
    for (auto& g : glorboids_unstable) g->render();
    for (auto& a : antiglorbs) a->Render();
  }
  // Reset again so the page picture is drawn at full alpha after the dimmed bar.
  DrawInWhite();
  // Over the demonstration: the page is transparent where it stands.
  platform::DrawImage(message, static_cast<float>(screen->CentreX), 200);
  TGameStateMenu::Render();
}
