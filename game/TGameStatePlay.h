// The play itself: one screen that owns the ship, the glorboids, the
// anti-glorbs, the power pods, the bursts and the stars of one game, and the
// game mode that keeps its rules and score. Update runs one frame in a fixed
// order (mode, the ship's life cycle, then every moving thing with its
// collisions) and reports EVENT_DONE once the game is over and the screen has
// fallen quiet.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/collections.h"
#include "platform/types.h"
#include "util/TGameState.h"

class TAntiGlorb;
class TGameMode;
class TGlorb;
class TGlorboid;
class TGlorboidSoundManager;
class TParticleManager;
class TPlayer;
class TPowerPod;
class TShip;
class TStarField;

class TGameStatePlay : public TGameState {
 public:
  static constexpr float GLORBOID_START_VELOCITY = 2.0f;

  std::shared_ptr<TGameMode> mode;
  std::shared_ptr<TParticleManager> particles;
  std::shared_ptr<TPlayer> player;
  // In index order, which is the order of updates, pair tests and drawing.
  // At most 255, so the frame's 8-bit indexes never wrap. Inactive ones stay
  // until the glorboid pass bursts them.
  std::vector<std::shared_ptr<TGlorboid>> glorboids;
  std::shared_ptr<platform::TList<TAntiGlorb>> antiglorbs;
  std::shared_ptr<platform::TList<TPowerPod>> powerpods;
  std::shared_ptr<TStarField> stars;
  uint8_t paused = 0;
  int PlayerStatePrevious = 0;
  // Glorboids the next life starts with: the count at the last loss.
  int GlorboidStart = 0;
  uint8_t sheepmode = 0;
  platform::TImage glorboidimage;

  static std::shared_ptr<TGameStatePlay> Create(uint8_t id, std::shared_ptr<TInput> c,
                                                std::shared_ptr<TShip> s,
                                                std::shared_ptr<TGameMode> m,
                                                std::shared_ptr<TPlayArea> pa,
                                                std::shared_ptr<TResources> r,
                                                std::shared_ptr<TSoundManager> sm, uint8_t sheep);

  int Update() override;
  void Render() override;
  // 1 while the pause overlay lies over the screen: the frame stands still
  // and held keys stop repeating.
  void SetPause(uint8_t p);
  // The ring every life starts with: n clamped to 2..10.
  void AddGlorboidStart(uint8_t n);
  // Appends a waiting glorboid unless 255 are already in play.
  void AddGlorboid(float x, float y, float d, float v);
  // Bursts the glorboid at index f into its fan of anti-glorbs.
  void RemoveGlorboid(uint8_t f);
  int getPowerPods();
  int getScore();

 private:
  // Nothing moving, nothing showing: the test for a new life and for the end.
  bool IsQuiet() const;
  // The start direction of the fans of pods and anti-glorbs a glorboid
  // throws out: the game's own arc-tangent rule, which points the fan's
  // centre at the ship only on the diagonals.
  float FanAim(const TGlorboid& g, float range) const;
  void LoseShip(uint8_t status);
  void Divide(const std::shared_ptr<TGlorboid>& g, const TGlorb& shot);
  void UpdatePowerPods();
  void UpdateAntiGlorbs();
  // Returns whether every glorboid that was active at its turn stayed stable.
  bool UpdateGlorboids();

  std::shared_ptr<TGlorboidSoundManager> sounds_;
  // The anti-glorbs in list order during the glorboid pass.
  std::vector<TAntiGlorb*> antiglorbWalk_;
  bool inGlorboidPass_ = false;
  platform::TImage antiglorbImage_;
  platform::TImage powerpodImage_;
};
