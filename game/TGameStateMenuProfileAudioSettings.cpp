/*
 * Builds the audio settings screen for a profile. Two choosers share one list of eleven volume
 * pictures, and each starts at the profile's stored volume clamped to 0..10. getMusic and getFX
 * read the choosers at indices 0 and 1, which depends on the order Create adds them. Update moves
 * the stars and runs the menu; Render writes the profile's name over the items. Nothing is written
 * back to the profile here.
 */
#include "game/TGameStateMenuProfileAudioSettings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/MenuCommon.h"
#include "game/TGameFont.h"
#include "util/TMenuItemButton.h"
#include "util/TMenuItemSelect.h"

namespace {

// The cast to the chooser type is unchecked, so item must be one of the two choosers at index 0 or
// 1.
uint8_t Shown(const std::shared_ptr<TMenuItem>& item) {
  return static_cast<uint8_t>(std::static_pointer_cast<TMenuItemSelect>(item)->selecteditem);
}

}  // namespace

std::shared_ptr<TGameStateMenuProfileAudioSettings> TGameStateMenuProfileAudioSettings::Create(
    uint8_t id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa,
    std::shared_ptr<TResources> r, std::shared_ptr<TProfile> p, std::shared_ptr<TSoundManager> sm) {
  auto s = std::make_shared<TGameStateMenuProfileAudioSettings>();
  s->InitialiseGameStateMenu(id, std::move(c), std::move(pa), r, sm);
  s->Profile = std::move(p);
  s->stars = CreateMenuStarField(*r, s->screen);
  const uint16_t w = s->screen->UpperX;
  const auto left = r->GetImage("incbin::images/menu_select_left.png");
  const auto right = r->GetImage("incbin::images/menu_select_right.png");
  // The chooser's index is the volume.
  std::vector<platform::TImage> volumes;
  // v runs from 0 to 10 inclusive, giving eleven pictures, so the picture at index v shows volume
  // v.
  for (int v = 0; v <= 10; ++v) {
    volumes.push_back(r->GetImage("incbin::images/volume_" + std::to_string(v) + ".png"));
  }
  // For example, a stored 14 starts the chooser at 10 and a stored -3 starts it at 0.
  const int music = std::clamp(s->Profile->getVolumeMusic(), 0, 10);
  const int fx = std::clamp(s->Profile->getVolumeFX(), 0, 10);
  s->AddMenuItem(TMenuItemSelect::CreateCentered(r->GetImage("incbin::images/menu_music.png"), left,
                                                 right, 200, volumes, w, music, 0, sm));
  s->AddMenuItem(TMenuItemSelect::CreateCentered(r->GetImage("incbin::images/menu_fx.png"), left,
                                                 right, 300, volumes, w, fx, 0, sm));
  s->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_save.png"), 460,
                                                 EVENT_DONE, w));
  s->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_back.png"), 540,
                                                 EVENT_BACK, w));
  return s;
}

uint8_t TGameStateMenuProfileAudioSettings::getMusic() const { return Shown(options[0]); }

uint8_t TGameStateMenuProfileAudioSettings::getFX() const { return Shown(options[1]); }

int TGameStateMenuProfileAudioSettings::Update() {
  stars->Update();
  return TGameStateMenu::Update();
}

void TGameStateMenuProfileAudioSettings::Render() {
  stars->Render();
  TGameFont::WriteText(Profile->getName(), screen->CentreX, 40, 0.5f, 0.0f, 1, 1.0f);
  TGameStateMenu::Render();
}
