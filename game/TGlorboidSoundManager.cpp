/*
 * Maps each sound event of the game and its menus to one call of the inherited Play with a fixed
 * resource, a channel id and a volume class. One-shot sounds go out on CHANNEL_NEW, while looping
 * or repeating sounds use the fixed ids from the header so that StopID can find them again.
 * StopGameSounds silences the in-game loops together. Sheep mode swaps a bounce sound for a
 * randomly drawn sheep sound on the same channel.
 */
#include "game/TGlorboidSoundManager.h"

#include <string>

#include "platform/audio.h"
#include "platform/system.h"

namespace {

// The volume class handed to Play: effects follow the effects volume, and the menu music follows
// the music volume.
constexpr int FX = 1;
constexpr int MUSIC = 0;
const std::string LOW_HIT = "incbin::fx/low_hit05.ogg";

}  // namespace

std::shared_ptr<TGlorboidSoundManager> TGlorboidSoundManager::Create(int vfx, int vm) {
  auto sm = std::make_shared<TGlorboidSoundManager>();
  sm->InitialiseSoundManager(vfx, vm, 50);
  return sm;
}

void TGlorboidSoundManager::SetVolumeMusic(int n) {
  // The base call runs first so that VolumeMusic, read below, already holds n.
  TSoundManager::SetVolumeMusic(n);
  if (Channels == nullptr) return;
  // Wrappers whose channel has finished are stopped on the way. The first wrapper still playing
  // the menu music gets the new volume and ends the walk, so wrappers after it are left unchecked.
  for (const auto& c : *Channels) {
    if (!platform::ChannelPlaying(c->Channel)) {
      platform::StopChannel(c->Channel);
    } else if (c->ChannelID == CHANNEL_MENU_MUSIC) {
      platform::SetChannelVolume(c->Channel, static_cast<float>(VolumeMusic));
      break;
    }
  }
}

void TGlorboidSoundManager::PlayMenuSelect() {
  Play(CHANNEL_NEW, "incbin::fx/scifielectronic32.ogg", FX, 1.0);
}

void TGlorboidSoundManager::PlayMenuClick() {
  Play(CHANNEL_NEW, "incbin::fx/scifielectronic33.ogg", FX, 1.0);
}

void TGlorboidSoundManager::PlayMenuType() {
  Play(CHANNEL_NEW, "incbin::fx/smooth_button_click09.ogg", FX, 1.0);
}

void TGlorboidSoundManager::PlayMenuMusic() {
  Play(CHANNEL_MENU_MUSIC, "incbin::music/brainfluid01.ogg", MUSIC, 1.0);
}

void TGlorboidSoundManager::StopMenuMusic() { StopID(CHANNEL_MENU_MUSIC); }

void TGlorboidSoundManager::PlayPlayerFire() {
  Play(CHANNEL_NEW, "incbin::fx/scifielectronic09.ogg", FX, 1.0);
}

void TGlorboidSoundManager::PlayPlayerCollect() {
  Play(CHANNEL_NEW, "incbin::fx/scifi_general53.ogg", FX, 1.0);
}

void TGlorboidSoundManager::PlayPlayerExplode() {
  Play(CHANNEL_NEW, "incbin::fx/digiburst02.ogg", FX, 1.0);
}

void TGlorboidSoundManager::PlayPlayerExtraLife() {
  Play(CHANNEL_NEW, "incbin::fx/magic_alert_03.ogg", FX, 1.0);
}

void TGlorboidSoundManager::PlayPlayerThrust() {
  // The engine loop plays at half volume on its own id, so StopPlayerThrust can end it.
  Play(CHANNEL_PLAYER_THRUST, "incbin::fx/mothershipdrone.ogg", FX, 0.5);
}

void TGlorboidSoundManager::StopPlayerThrust() { StopID(CHANNEL_PLAYER_THRUST); }

void TGlorboidSoundManager::PlayPlayerBounce(uint8_t sheep) {
  if (sheep != 0) {
    PlaySheep(CHANNEL_PLAYER_BOUNCE);
  } else {
    Play(CHANNEL_PLAYER_BOUNCE, LOW_HIT, FX, 1.0);
  }
}

void TGlorboidSoundManager::PlayGameOver() {}

void TGlorboidSoundManager::PlayGlorboidHit() {
  Play(CHANNEL_NEW, "incbin::fx/scifi_general49.ogg", FX, 1.0);
}

void TGlorboidSoundManager::PlayGlorboidDivide() {
  Play(CHANNEL_NEW, "incbin::fx/scifi_general52.ogg", FX, 1.0);
}

void TGlorboidSoundManager::PlayGlorboidExplode() {
  Play(CHANNEL_NEW, "incbin::fx/digiburst01.ogg", FX, 1.0);
}

void TGlorboidSoundManager::PlayGlorboidUnstable() {
  Play(CHANNEL_GLORBOID_UNSTABLE, "incbin::fx/brokencircuit06.ogg", FX, 1.0);
}

void TGlorboidSoundManager::StopGlorboidUnstable() { StopID(CHANNEL_GLORBOID_UNSTABLE); }

void TGlorboidSoundManager::PlayGlorboidBounce(uint8_t sheep, int c) {
  if (sheep != 0) {
    PlaySheep(c + CHANNEL_GLORBOID_BOUNCE);
  } else {
    // A glorboid with ChannelID 7 bounces on channel 107, the same id its sheep sound uses in
    // sheep mode.
    Play(CHANNEL_GLORBOID_BOUNCE + c, LOW_HIT, FX, 1.0);
  }
}

void TGlorboidSoundManager::PlayAntiGlorbActive() {
  Play(CHANNEL_ANTIGLORB_ACTIVE, "incbin::fx/telemetry02.ogg", FX, 1.0);
}

void TGlorboidSoundManager::StopAntiGlorbActive() { StopID(CHANNEL_ANTIGLORB_ACTIVE); }

void TGlorboidSoundManager::PlayAntiGlorbHit() {
  Play(CHANNEL_NEW, "incbin::fx/scifi_general33.ogg", FX, 1.0);
}

void TGlorboidSoundManager::PlayTimerAlert() {
  Play(CHANNEL_NEW, "incbin::fx/scifielectronic38.ogg", FX, 1.0);
}

void TGlorboidSoundManager::PlayTimerBonus() {
  Play(CHANNEL_TIMER_BONUS, "incbin::fx/orbit01.ogg", FX, 1.0);
}

void TGlorboidSoundManager::StopTimerBonus() { StopID(CHANNEL_TIMER_BONUS); }

void TGlorboidSoundManager::PlaySheep(int c) {
  // The file name carries the drawn number: a draw of 3 gives the sheep3 sound.
  Play(c, "incbin::fx/sheep" + std::to_string(platform::Rand(1, 5)) + ".ogg", FX, 1.0);
}

void TGlorboidSoundManager::StopGameSounds() {
  // Menu music and the bounce channels are left untouched.
  StopPlayerThrust();
  StopAntiGlorbActive();
  StopGlorboidUnstable();
  StopTimerBonus();
}
