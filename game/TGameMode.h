// The rules of one game: ships in reserve, score and its multiplier, the pods
// collected, the values handed to new glorboids, pods and anti-glorbs with
// their slow rise in difficulty, the pop-up messages and the head-up display.
// The play screen reports every scoring event here and asks for a status once
// per frame; the time-attack mode adds the timer on top.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

class TGlorboidSoundManager;
class TMessageSystem;
class TPlayArea;
class TResources;

class TGameMode {
 public:
  static constexpr uint8_t STATUS_OK = 0;
  // Declared for completeness; nothing returns it.
  static constexpr uint8_t STATUS_LEVEL_UP = 1;
  static constexpr uint8_t STATUS_GAME_OVER = 2;
  static constexpr uint8_t STATUS_TIME_OUT = 3;
  static constexpr uint8_t STATUS_GLORBOIDS_OUT = 4;

  static constexpr int SCORE_GLORBOID_HIT = 100;
  static constexpr int SCORE_GLORBOID_DIVIDE = 500;
  static constexpr int SCORE_ANTIGLORB_HIT = 1000;
  // Declared only: a pod is worth time, not points.
  static constexpr int SCORE_POWERPOD_COLLECT = 500;
  static constexpr int ANTIGLORB_RANGE_MIN = 90;
  static constexpr int POWERPOD_RANGE_MAX = 360;
  static constexpr float POWERPOD_SPEED_MAX = 4.0f;
  static constexpr int STABILITY_MIN = 400;
  static constexpr int STABILITY_MIN_THRESHOLD = 100;
  static constexpr int TIMER_MIN = 750;
  static constexpr int PODS_EXTRALIFE = 50;

  virtual ~TGameMode() = default;

  std::vector<platform::TImage> PLAYER_HIT_MESSAGES;
  uint8_t Active = 0;
  int Ticks = 0;
  // Below 0 means the game is over.
  int Lives = 2;
  int Score = 0;
  int Level = 1;
  int PowerPods = 0;
  // The number of glorboids at the start of the frame: multiplies all points.
  int Multiplier = 1;
  int Timer = 0;
  int TimerStart = 0;
  std::shared_ptr<TPlayArea> PlayArea;
  std::shared_ptr<TGlorboidSoundManager> soundmanager;
  float antiGlorbRange = 0;
  float PowerPodRange = 0;
  int StabilityStart = 0;
  int StabilityThreshold = 0;
  int MinimumGlorboids = 1;
  int GlorboidHitStart = 4;
  float GlorboidScaleStep = 0.1f;
  float PowerPodSpeedMin = 1.0f;
  float PowerPodSpeedMax = 4.0f;
  float AnitGlorbSpeed = 12.0f;
  std::shared_ptr<TMessageSystem> messages;
  platform::TImage allglorbedout;
  platform::TImage extralife;
  platform::TImage gameover;
  platform::TImage timeout;

  void InitialiseGameMode(const std::shared_ptr<TPlayArea>& pa, const std::shared_ptr<TResources>& r,
                          const std::shared_ptr<TGlorboidSoundManager>& sm);
  // Refills the timer for a new life.
  virtual void reset();
  // One step of the difficulty ramp.
  virtual void Destabilise();
  // 1 while a life is played or a pop-up message still shows.
  virtual int isActive();
  virtual float getPowerPodRange();
  virtual float getAntiGlorbRange();
  // s base points, times the multiplier, popped up at (x, y).
  virtual void AddScore(int s, int x, int y);
  // s: the status that ended the life.
  virtual void PlayerHit(int s);
  virtual void PowerPodCollect(int x, int y);
  virtual void GlorboidDivide(int x, int y);
  virtual void GlorboidExplode();
  virtual void GlorboidHit(int x, int y);
  virtual void AntiGlorbHit(int x, int y);
  virtual int getPowerPods();
  virtual int getScore();
  // Once per frame, before the play screen does anything else; n is the
  // number of glorboids it holds.
  virtual uint8_t Update(int n);
  // Messages, then the head-up display over them.
  virtual void Render();

 protected:
  // A centred picture message with the turn-and-grow animation.
  void ShowPicture(const platform::TImage& image, int display, int main);
  // A text popping up at a point, turning upright while it grows.
  void ShowText(int value, int x, int y);
  void ShowText(const char* text, int x, int y);

  // The display's texts are rebuilt every frame in this buffer, which keeps
  // its capacity: a steady frame allocates nothing.
  std::string hudText;
};
