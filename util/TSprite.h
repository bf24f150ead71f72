// A moving entity with an image and its drawing state, an active flag, a
// collision disc and the link of whatever list currently holds it.
#pragma once

#include <memory>

#include "platform/collections.h"
#include "platform/types.h"
#include "util/TMoveableEntity2D.h"

class TColor;
class TPlayArea;

class TSprite : public TMoveableEntity2D {
 public:
  platform::TImage sprite;
  int active = 0;
  float rotation = 0;
  int blend = 0;
  float alpha = 0;
  // Shared with the creator, not copied: sprites tint themselves in place.
  std::shared_ptr<TColor> color;
  float scale = 0;
  float collision_radius = 0;
  // Set by whoever appends the sprite to a list; Free unlinks through it.
  platform::TLinkRef link;

  void Render() override;

  virtual void InitialiseSprite(const platform::TImage& i, float x, float y, float v, float d,
                                float r, const std::shared_ptr<TPlayArea>& pa, int b, float al,
                                const std::shared_ptr<TColor>& c, float s);
  // A null image keeps the image and radius already set.
  virtual void setImage(const platform::TImage& i);
  int isActive() const { return active; }
  float CollisionRadius() const { return collision_radius * scale; }
  // Tested at the positions one step ahead; discs that would just touch do
  // not collide. Active flags are the caller's business.
  virtual int Collide(const std::shared_ptr<TSprite>& target);
};
