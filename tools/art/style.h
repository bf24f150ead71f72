// The look shared by every recipe: palette and the standard text styles.
#pragma once

#include "canvas.h"
#include "text.h"

namespace art {

namespace palette {
inline const Rgba kWhite = Hex(0xffffff);
inline const Rgba kShadowBlue = Hex(0x0000ff);  // the live text's shadow
inline const Rgba kNeonBlue = Hex(0x3a78ff);
inline const Rgba kNeonCyan = Hex(0x38d8ff);
inline const Rgba kNeonPink = Hex(0xff3aa8);
inline const Rgba kNeonGreen = Hex(0x5dff7a);
inline const Rgba kNeonAmber = Hex(0xffc23a);
inline const Rgba kNeonRed = Hex(0xff3a4e);
inline const Rgba kPanelTop = Hex(0x142a6e, 0.92);
inline const Rgba kPanelBottom = Hex(0x060c2a, 0.92);
}  // namespace palette

// Words on buttons, captions, labels, messages and pages.
inline TextStyle ButtonText() {
  TextStyle s;
  s.size = 44;
  s.glow_strength = 0.6;
  return s;
}
inline TextStyle CaptionText() {
  TextStyle s;
  s.size = 44;
  s.glow_strength = 0.9;
  return s;
}
inline TextStyle LabelText() {
  TextStyle s;
  s.size = 44;
  s.glow_strength = 1.0;
  return s;
}
inline TextStyle BodyText(double size = 24) {
  TextStyle s;
  s.size = size;
  s.glow_strength = 0.45;
  s.glow_sigma = size / 6;
  return s;
}

}  // namespace art
