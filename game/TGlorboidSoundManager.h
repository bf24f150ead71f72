// The game's sound manager: one operation per sound event of the game and of
// its menus, each with its fixed resource, channel id and volume class.
#pragma once

#include <cstdint>
#include <memory>

#include "util/TSoundManager.h"

class TGlorboidSoundManager : public TSoundManager {
 public:
  static constexpr int CHANNEL_MENU_MUSIC = 1;
  static constexpr int CHANNEL_GLORBOID_UNSTABLE = 2;
  static constexpr int CHANNEL_PLAYER_THRUST = 3;
  static constexpr int CHANNEL_TIMER_BONUS = 4;
  static constexpr int CHANNEL_PLAYER_BOUNCE = 5;
  static constexpr int CHANNEL_ANTIGLORB_ACTIVE = 6;
  // A glorboid bounces on this base plus its ChannelID, so each glorboid's
  // bounce sound never piles up while others may sound at once.
  static constexpr int CHANNEL_GLORBOID_BOUNCE = 100;

  // Effects and music volumes in steps 0 to 10; a pool of 50 channel wrappers.
  static std::shared_ptr<TGlorboidSoundManager> Create(int vfx, int vm);

  // Also applies the new volume at once to the running menu music.
  void SetVolumeMusic(int n) override;

  void PlayMenuSelect() override;
  void PlayMenuClick() override;
  void PlayMenuType() override;

  void PlayMenuMusic();
  void StopMenuMusic();
  void PlayPlayerFire();
  void PlayPlayerCollect();
  void PlayPlayerExplode();
  void PlayPlayerExtraLife();
  void PlayPlayerThrust();
  void StopPlayerThrust();
  void PlayPlayerBounce(uint8_t sheep);
  // Intentionally silent; the game mode calls it on every frame after the last life.
  void PlayGameOver();
  void PlayGlorboidHit();
  void PlayGlorboidDivide();
  void PlayGlorboidExplode();
  void PlayGlorboidUnstable();
  void StopGlorboidUnstable();
  // c is the glorboid's ChannelID.
  void PlayGlorboidBounce(uint8_t sheep, int c);
  void PlayAntiGlorbActive();
  void StopAntiGlorbActive();
  void PlayAntiGlorbHit();
  void PlayTimerAlert();
  void PlayTimerBonus();
  void StopTimerBonus();
  // One of the five sheep sounds, drawn anew on every call, on channel c.
  void PlaySheep(int c);
  // Stops the four game loops: engine, anti-glorbs, unstable warning, power phase.
  void StopGameSounds();
};
