/*
 * Builds three-ring bursts. Create names the three explosion pictures and hands them to Build,
 * which sizes the particle array to 3n and has setExplosion fill each ring's slots with pooled
 * particles. Pictures come through RingImage, a static cache by name that every explosion shares.
 */
#include "game/TExplosion.h"

#include "game/TExplosionParticle.h"
#include "platform/graphics.h"
#include "platform/system.h"

std::shared_ptr<TExplosion> TExplosion::Create(int x, int y, int n, int v, float f, float fr,
                                               const std::shared_ptr<TPlayArea>& pa) {
  return Build("incbin::images/explosion1.png", "incbin::images/explosion2.png",
               "incbin::images/explosion3.png", x, y, n, v, f, fr, pa);
}

std::shared_ptr<TExplosion> TExplosion::Build(const std::string& ring1, const std::string& ring2,
                                              const std::string& ring3, int x, int y, int n,
                                              int v, float f, float fr,
                                              const std::shared_ptr<TPlayArea>& pa) {
  auto explosion = std::make_shared<TExplosion>();
  if (n < 1) {
    explosion->InitialiseParticleArray(pa, 0);
    explosion->active = 0;
    return explosion;
  }
  // Must come before the rings are filled, since setExplosion writes straight into slots
  // offset..offset+n-1.
  explosion->InitialiseParticleArray(pa, 3 * n);
  const float speed = static_cast<float>(v);
  // The inner rings get the stronger friction: they start as fast but stay closer.
  explosion->setExplosion(ring1, x, y, n, speed, f, fr * fr * fr, 0);
  // Ring friction falls from inner to outer: with fr 0.9, ring 1 gets 0.729, ring 2 gets 0.81 and
  // ring 3 gets 0.9.
  explosion->setExplosion(ring2, x, y, n, 2 * speed, f, fr * fr, n);
  explosion->setExplosion(ring3, x, y, n, 4 * speed, f, fr, 2 * n);
  explosion->active = 1;
  return explosion;
}

platform::TImage TExplosion::RingImage(const std::string& s) {
  auto found = ring_images_.find(s);
  // A cache hit skips decoding the PNG again.
  if (found != ring_images_.end()) return found->second;
  platform::TImage image = platform::LoadImage(s, -1);
  // A picture that failed to load is asked for again next time.
  if (image != nullptr) ring_images_.emplace(s, image);
  return image;
}

void TExplosion::setExplosion(const std::string& s, int x, int y, int n, float /*v*/, float f,
                              float fr, int offset) {
  if (n < 1) return;
  // Integer division: 32 particles give a step of 11, which covers 352 degrees. Above 360
  // particles the step is 0 and every particle shares one direction.
  const int step = 360 / n;
  // One random offset per ring turns the whole ring, so bursts do not all line up.
  const float d = static_cast<float>(platform::Rnd(0, step));
  const platform::TImage img = RingImage(s);
  const float fx = static_cast<float>(x);
  const float fy = static_cast<float>(y);
  for (int i = 0; i < n; ++i) {
    // Replaces whatever the slot held. Speed is fixed at 16, and Create also uses the direction as
    // the image's rotation.
    particles[static_cast<size_t>(offset + i)] = TExplosionParticle::Create(
        img, fx, fy, 16.0f, d + static_cast<float>(i * step), PlayArea, f, fr);
  }
}
