// A burst of three rings of particles from one point, each ring with its own
// image and friction, fading out together. The play screen hands it to its
// particle manager, which drops it once every particle has died.
#pragma once

#include <memory>
#include <string>

#include "platform/collections.h"
#include "platform/types.h"
#include "util/TParticleArray.h"

class TExplosion : public TParticleArray {
 public:
  // n particles per ring (ring 1 at 0..n-1, ring 2 at n..2n-1, ring 3 at
  // 2n..3n-1); f the fade per update, fr the friction of the outer ring.
  // v is kept for the callers: every particle starts at speed 16 whatever it
  // is. With n below 1 there is no ring to make: the explosion is inactive at
  // once, so the manager drops it instead of keeping an empty burst forever.
  static std::shared_ptr<TExplosion> Create(int x, int y, int n, int v, float f, float fr,
                                            const std::shared_ptr<TPlayArea>& pa);
  // Fills one ring from `offset`, n particles 360 div n degrees apart from a
  // random start below that step (so 32 particles are 11 degrees apart and
  // leave a gap). With n below 1 nothing is filled.
  void setExplosion(const std::string& s, int x, int y, int n, float v, float f, float fr,
                    int offset);

 private:
  friend class TExplosionCollect;

  // The ring pictures are read from the embedded files once and kept by
  // name: bursts come several a frame, and decoding the same three PNGs for
  // each of them is wasted work.
  static platform::TImage RingImage(const std::string& s);

  // Three rings of the given pictures.
  static std::shared_ptr<TExplosion> Build(const std::string& ring1, const std::string& ring2,
                                           const std::string& ring3, int x, int y, int n, int v,
                                           float f, float fr,
                                           const std::shared_ptr<TPlayArea>& pa);

  inline static platform::TMap<platform::TImage> ring_images_;
};
