// The enemy: a spinning disc that drifts, bounces off the walls and off other
// bouncy sprites, swells with every shot, divides when hit at twice its size
// and bursts when its stability countdown runs out. The play screen owns the
// glorboids and acts on what they report; glorboids are pooled.
#pragma once

#include <memory>

#include "util/TBouncySprite.h"

class TGlorboid : public TBouncySprite {
 public:
  // The ship's states share these names; these are the glorboid's own.
  static constexpr int STATE_WAITING = 1;  // pulsing until the game starts
  static constexpr int STATE_OK = 2;       // in play

  std::shared_ptr<TGlorboid> _Next;
  // Its bounce sound plays on CHANNEL_GLORBOID_BOUNCE + ChannelID, so each
  // glorboid has at most one bounce sound at a time.
  int ChannelID = 0;
  int StabilityStart = 0;
  int StabilityThreshold = 0;
  float ScaleStep = 0.1f;
  float NextScale = 1.0f;
  // The anti-glorbs released when it bursts.
  int hits = 0;
  int hitsStart = 4;
  int StabilityCounter = 0;
  int state = 0;
  float dAlpha = 0.025f;

  inline static std::shared_ptr<TGlorboid> FreeList;
  // Hands out ChannelID values; restarted by InitialisePool.
  inline static int NextChannelID = 0;

  ~TGlorboid() override;

  void Update() override;
  // The play screen draws glorboids by this name; it is the sprite's drawing.
  void render() { Render(); }

  // Direction d comes before speed v here, unlike the sprite initialisers.
  static std::shared_ptr<TGlorboid> Create(const platform::TImage& i, float x, float y, float d,
                                           float v, int ss, int st, int hs, float ds,
                                           const std::shared_ptr<TPlayArea>& pa);
  // Fills the free list with n new glorboids (no image, no play area) and
  // restarts the channel numbers: later glorboids get n, n + 1, ...
  static void InitialisePool(int n);
  void Free();
  void setState(int s);
  // Collisions off until a frame passes without contact; shown blue.
  void setDisableCollisions();
  // A shot (a TGlorb; only its sprite fields are read) touched it. 1 when the
  // glorboid divided (the play screen then adds the other half), 0 for a
  // plain hit, which pushes it away from the shot.
  int notifyHit(const std::shared_ptr<TSprite>& glorb);
  int IsStable() const;
};
