/*
 * Gives the pooled-sprite base a setup that only forwards to the sprite's, plus empty pool hooks
 * for subclasses.
 */
#include "util/TSpritePool.h"

// Releases the _Next chain before the member itself is destroyed.
TSpritePool::~TSpritePool() { TFreeList<TSpritePool>::Unchain(_Next); }

void TSpritePool::InitialiseSpritePool(const platform::TImage& i, float x, float y, float v,
                                       float d, float r, const std::shared_ptr<TPlayArea>& pa,
                                       int b, float al, const std::shared_ptr<TColor>& c,
                                       float s) {
  InitialiseSprite(i, x, y, v, d, r, pa, b, al, c, s);
}

void TSpritePool::InitialisePool(int) {}

void TSpritePool::Free() {}
