// The screen rectangle every moving object lives in, and the program-wide
// cache of the platform's drawing state. All drawing sets alpha, blend,
// colour, rotation and scale through SetContext or the New functions, which
// reach the platform only when a value really changes.
#pragma once

#include <cstdint>
#include <memory>

#include "util/TColor.h"

class TPlayArea {
 public:
  uint16_t LowerX = 0;
  uint16_t LowerY = 0;
  uint16_t UpperX = 0;
  uint16_t UpperY = 0;
  // Half extents, not midpoints; they are the screen centre because the
  // program's play area starts at 0, 0.
  uint16_t CentreX = 0;
  uint16_t CentreY = 0;

  // True once a centre at (px, py) stands on the rectangle's edge or beyond:
  // where shots, anti-glorbs and pods leave the play.
  bool OnEdgeOrOutside(float px, float py) const {
    return px <= LowerX || px >= UpperX || py <= LowerY || py >= UpperY;
  }

  // The cache, one for the whole program.
  inline static float CurrentAlpha = 0;
  inline static int CurrentBlend = 0;
  // The cache's own copy of the colour last applied (never a caller's object,
  // which its owner may change in place after the call).
  inline static std::shared_ptr<TColor> CurrentColor;
  inline static float CurrentRotation = 0;
  inline static float CurrentScaleX = 0;
  inline static float CurrentScaleY = 0;

  // Primes the cache from the platform's current state, then makes the area.
  static std::shared_ptr<TPlayArea> Create(uint16_t lx, uint16_t ly, uint16_t ux, uint16_t uy);
  static void SetContext(float alpha, int blend, const std::shared_ptr<TColor>& color,
                         float rotation, float scale_x, float scale_y);
  static void NewAlpha(float alpha);
  static void NewBlend(int blend);
  static void NewColor(const std::shared_ptr<TColor>& color);
  static void NewRGB(int red, int green, int blue);
  static void NewRotation(float rotation);
  static void NewScale(float scale_x, float scale_y);
};
