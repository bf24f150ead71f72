#include "game/TGlorboid.h"

#include "platform/graphics.h"
#include "platform/system.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"
#include "util/TSpritePool.h"

namespace {

float Length(float vx, float vy) {
  const float vx2 = vx * vx;
  const float vy2 = vy * vy;
  const float sum = vx2 + vy2;
  return static_cast<float>(platform::Sqr(sum));
}

// Colour components step by 15, so 255 (17 steps) is always reached exactly.
int Cycle(int component) { return component < 255 ? component + 15 : 0; }

int Brighten(int component) { return component < 255 ? component + 15 : component; }

}  // namespace

TGlorboid::~TGlorboid() { TFreeList<TGlorboid>::Unchain(_Next); }

std::shared_ptr<TGlorboid> TGlorboid::Create(const platform::TImage& i, float x, float y, float d,
                                             float v, int ss, int st, int hs, float ds,
                                             const std::shared_ptr<TPlayArea>& pa) {
  std::shared_ptr<TGlorboid> g = TFreeList<TGlorboid>::Take();
  // In play, a glorboid holds no part of the free list.
  g->_Next = nullptr;
  g->InitialiseBouncySprite(i, x, y, v, d, 0, pa, platform::ALPHABLEND, 1.0f,
                            TColor::Create(255, 255, 255), 1.0f, 0.2f, 6.0f, 8.0f);
  g->ChannelID = NextChannelID;
  NextChannelID = NextChannelID + 1;
  g->NextScale = 1.0f;
  g->hitsStart = hs;
  g->hits = hs;
  g->StabilityStart = ss;
  g->StabilityThreshold = st;
  g->StabilityCounter = g->StabilityStart;
  g->ScaleStep = ds;
  // The disc, not the half image width the sprite set-up takes.
  g->collision_radius = 30;
  g->setDisableCollisions();
  g->setState(STATE_WAITING);
  return g;
}

void TGlorboid::InitialisePool(int n) {
  NextChannelID = 0;
  TFreeList<TGlorboid>::Refill(
      n, [] { return Create(nullptr, 0, 0, 0, 0, 0, 0, 0, 0, nullptr); });
}

void TGlorboid::Free() { TFreeList<TGlorboid>::Give(*this); }

void TGlorboid::setState(int s) {
  state = s;
  if (state == STATE_OK) alpha = 1.0f;
}

void TGlorboid::setDisableCollisions() {
  DisableCollisions = 1;
  color->setRGB(0, 0, 255);
}

int TGlorboid::IsStable() const {
  return (StabilityCounter > StabilityThreshold && active != 0) ? 1 : 0;
}

int TGlorboid::notifyHit(const std::shared_ptr<TSprite>& glorb) {
  NextScale = NextScale + ScaleStep;
  hits = hits + 1;

  // On the scale reached, not the one it grows toward.
  if (scale >= 2.0f) {
    x = x - static_cast<float>(platform::ImageWidth(sprite) / 2);
    y = y - static_cast<float>(platform::ImageHeight(sprite) / 2);
    scale = 1.0f;
    direction = direction - 90.0f;
    setDisableCollisions();
    NextScale = 1.0f;
    hits = hitsStart;
    return 1;
  }

  // The push: a one-dimensional elastic collision along the line of centres,
  // with the shot's velocity as the shot reports it.
  const float dx = x - glorb->x;
  const float dy = y - glorb->y;
  const float distance = Length(dx, dy);
  // A shot exactly at the centre gives no line of centres; pushing along it
  // would turn position and direction into NaN for good. The hit still counts.
  if (distance != 0) {
    float vx1 = VelocityX();
    float vy1 = VelocityY();
    const float vx2 = glorb->VelocityX();
    const float vy2 = glorb->VelocityY();
    const float ax = dx / distance;
    const float ay = dy / distance;

    const float va1 = vx1 * ax + vy1 * ay;
    const float vb1 = -vx1 * ay + vy1 * ax;
    const float va2 = vx2 * ax + vy2 * ay;

    const float ed = 1.0f;
    const float m1 = Mass * scale;
    const float m2 = 0.5f * glorb->scale;
    const float vaP1 = va1 + (1.0f + ed) * (va2 - va1) / (1.0f + m1 / m2);

    vx1 = vaP1 * ax - vb1 * ay;
    vy1 = vaP1 * ay + vb1 * ax;

    velocity = Length(vx1, vy1);
    if (velocity > MaxVelocity) velocity = MaxVelocity;
    RebuildDirection(*this, vx1, vy1);
  } else if (velocity > MaxVelocity) {
    velocity = MaxVelocity;
  }

  SkipMovement = 1;
  CollisionCount = CollisionCount + 1;
  color->setRGB(0, 255, 0);
  StabilityCounter = StabilityStart;
  return 0;
}

void TGlorboid::Update() {
  if (state == STATE_WAITING) {
    alpha = alpha + dAlpha;
    if ((alpha >= 0.8f && dAlpha > 0) || (alpha <= 0.2f && dAlpha < 0)) dAlpha = -dAlpha;
    return;
  }

  TEntity2D::Update();
  if (active == 0) return;

  rotation = rotation + 1.0f;
  // Tested before the step: the scale may pass NextScale by one step.
  if (scale < NextScale) scale = scale + 0.01f;
  if ((0 < velocity && velocity < MinVelocity) || (0 > velocity && velocity > -MinVelocity)) {
    velocity = 0;
  }

  // From the direction before any reflection.
  const float vx = VelocityX();
  const float vy = VelocityY();
  const float r = CollisionRadius();
  const float lx = static_cast<float>(PlayArea->LowerX);
  const float ux = static_cast<float>(PlayArea->UpperX);
  const float ly = static_cast<float>(PlayArea->LowerY);
  const float uy = static_cast<float>(PlayArea->UpperY);

  if (x + vx - r <= lx && vx < 0) {
    direction = 180.0f - direction;
    x = lx + r;
    SkipMovement = 1;
  } else if (x + vx + r >= ux && vx > 0) {
    direction = 180.0f - direction;
    x = ux - r;
    SkipMovement = 1;
  }
  if (y + vy - r <= ly && vy < 0) {
    direction = -direction;
    y = ly + r;
    SkipMovement = 1;
  } else if (y + vy + r >= uy && vy > 0) {
    direction = -direction;
    y = uy - r;
    SkipMovement = 1;
  }

  // Once per update, however many reflections, bounces or hits set it: the
  // extra degree keeps a glorboid from retracing a path for ever.
  if (SkipMovement != 0) direction = direction + 1.0f;
  CorrectDirection();
  if (SkipMovement == 0) {
    x = x + vx;
    y = y + vy;
  }
  SkipMovement = 0;

  if (DisableCollisions != 0) {
    // Collisions come back after the first update without contact.
    if (CollisionCount == 0) {
      DisableCollisions = 0;
      color->setRGB(255, 255, 255);
    } else {
      color->green = Cycle(color->green);
      color->red = Cycle(color->red);
    }
  } else {
    StabilityCounter = StabilityCounter - 1;
    if (StabilityCounter < 0) {
      // Burst: the play screen removes it when its pass next meets it.
      StabilityCounter = StabilityStart;
      active = 0;
    } else if (StabilityCounter < StabilityThreshold && color->blue == 255 &&
               color->green == 255) {
      color->setRGB(255, 0, 0);
    }
    color->red = Brighten(color->red);
    color->green = Brighten(color->green);
    color->blue = Brighten(color->blue);
  }
  CollisionCount = 0;
}
