// The ship the player flies. It moves by the sum of a drift vector (the
// inherited velocity and direction) and a thrust vector along its facing;
// thrust keys change only the thrust vector, and a bounce turns the whole
// motion into drift. Its handling, guns and nozzles come from its TShip.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/collections.h"
#include "platform/types.h"
#include "util/TBouncySprite.h"

class TGlorb;
class TGlorboidSoundManager;
class TInput;
class TPlayerExhaust;
class TPlayerShield;
class TShip;

class TPlayer : public TBouncySprite {
 public:
  // The ship's own life states (the glorboid has its own values under the
  // same names).
  static constexpr uint8_t STATE_SPAWNING = 0;  // after construction only
  static constexpr uint8_t STATE_WAITING = 1;   // behind the shield; cannot collide
  static constexpr uint8_t STATE_OK = 2;        // flying; collides
  static constexpr uint8_t STATE_HIT = 3;       // destroyed this frame
  static constexpr uint8_t STATE_DEAD = 4;      // no shots, no exhaust; drifts unseen

  // Its weapon rows also hold each gun's countdown.
  std::shared_ptr<TShip> ship;
  // Negative while moving in reverse.
  float thrust_velocity = 0;
  // The facing, and the direction of the thrust vector (270 = up the screen).
  float thrust_direction = 0;
  int LastGlorb = 0;
  std::shared_ptr<TInput> controls;
  // The shots in flight, oldest first. The play screen sets a shot inactive
  // when it hits; the ship frees it on its next update.
  std::shared_ptr<platform::TList<TGlorb>> glorbs;
  std::shared_ptr<TPlayerExhaust> exhaust;
  int state = 0;
  std::shared_ptr<TPlayerShield> shield;
  platform::TImage glorb;
  std::shared_ptr<TGlorboidSoundManager> soundmanager;

  // sh the shield image, ex the exhaust puff image, f the shot image. The
  // shield stays at (x, y) for the whole game. Also fills the shot pool with 20.
  static std::shared_ptr<TPlayer> Create(const std::shared_ptr<TShip>& s, float x, float y,
                                         const std::shared_ptr<TInput>& c,
                                         const std::shared_ptr<TPlayArea>& pa,
                                         const platform::TImage& sh, const platform::TImage& ex,
                                         const platform::TImage& f,
                                         const std::shared_ptr<TGlorboidSoundManager>& sm);

  // Back at rest at (x, y), facing up, for a new start.
  void reset(float x, float y);
  // Also switches the exhaust emitter; 0 also drops its puffs and the shots.
  void setActive(int b);
  void setState(uint8_t s);
  // Control, motion, guns and exhaust; only while waiting or flying.
  void Update() override;
  void Render() override;
  // Friction, wall reflection (only when bound is non-zero) and the position
  // step. The play screen calls it with 0 to let a lost ship drift unseen.
  void ApplyMovement(int bound);
  // The sum of the drift and the thrust vectors: everything that asks the
  // ship for its velocity gets the whole motion.
  float VelocityX() const override;
  float VelocityY() const override;
  // Only a flying ship collides.
  int Collide(const std::shared_ptr<TSprite>& target) override;
  // The ship is the receiver; it leaves with all its motion as drift.
  void Bounce(const std::shared_ptr<TBouncySprite>& target) override;

 private:
  void FireGuns(int& moved);
  void UpdateShots();
  // Returns whether a reverse puff came out.
  bool EmitExhaust();
  void WrapThrustDirection();
};
