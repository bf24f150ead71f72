/*
 * Builds the pod-collect burst by giving TExplosion::Build the plain particle picture for all
 * three rings.
 */
#include "game/TExplosionCollect.h"

std::shared_ptr<TExplosion> TExplosionCollect::Create(int x, int y, int n, int v, float f,
                                                      float fr,
                                                      const std::shared_ptr<TPlayArea>& pa) {
  const char* particle = "incbin::images/particle.png";
  return TExplosion::Build(particle, particle, particle, x, y, n, v, f, fr, pa);
}
