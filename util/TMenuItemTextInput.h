// A framed one-line text entry for names and passwords. It takes digits and
// letters (always lower case) and Backspace, caps the length, sizes its frame
// for ten characters, blinks a cursor while highlighted, can mask its text and
// plays the typing sound whenever the length changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "util/TMenuItemText.h"
#include "util/TSoundManager.h"

class TMenuItemTextInput : public TMenuItemText {
 public:
  // Updates between cursor toggles, less one: a phase lasts 21 updates.
  static constexpr int BLINK_RATE = 20;

  // The most characters typing may reach.
  int MaxChars = 0;
  // Width of the text area, fixed at creation.
  int MaxWidth = 0;
  // Thickness of the white frame.
  int LineWidth = 0;
  // Appended while editing; "_" or " ".
  std::string Cursor;
  int Blink = 0;
  // Non-zero: shown as one "O" per character.
  int Password = 0;
  std::shared_ptr<TSoundManager> soundmanager;

  // Starts with the text s; mc the length cap, lw the frame thickness, p the
  // mask flag.
  static std::shared_ptr<TMenuItemTextInput> CreateCentered(const std::string& s, float y, int v,
                                                            int w, float sc, float thm, int mc,
                                                            int lw, int p,
                                                            std::shared_ptr<TSoundManager> sm);

  int getWidth() override;
  int getHeight() override;
  // Takes this frame's keys while highlighted and discards all the others.
  void Update(std::vector<uint8_t>& keystate) override;
  void Render() override;
};
