// One row of the key-binding screen: a caption at its left end and the bound
// key's name at its right end. Activated, it waits for the next key that has
// a name and binds it; while waiting it shows "press a key".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/collections.h"
#include "platform/types.h"
#include "util/TInput.h"
#include "util/TMenuItemImage.h"

class TMenuItemKeyReader : public TMenuItemImage {
 public:
  // 1 while waiting for a key.
  uint8_t read = 0;
  // From each screen edge to the ends of the row.
  uint16_t gap = 0;
  // The bound key, a Windows virtual-key code.
  uint16_t key = 0;
  float scale = 0;
  // Of the row: screenwidth - 2 * gap.
  uint16_t width = 0;
  uint16_t screenwidth = 0;
  // Its bound codes stand for the logical buttons, whose presses the input
  // consumes before the reader can see them.
  std::shared_ptr<TInput> controls;

  // Decimal key code ("8", "112") to the key's name; built by the first reader
  // and kept for the whole run.
  inline static std::shared_ptr<platform::TMap<std::string>> KeyLabels;

  // Caption i with its left edge at the gap g on a screen w wide; k the key
  // bound at first, s the font scale of its name.
  static std::shared_ptr<TMenuItemKeyReader> CreateCentered(platform::TImage i, float y, uint8_t v,
                                                            uint16_t w, uint16_t g, float s,
                                                            uint16_t k, std::shared_ptr<TInput> c);

  int getWidth() override;
  // A click also starts the wait.
  int MouseOver(int nx, int ny, std::vector<uint8_t>& keystate) override;
  void Update(std::vector<uint8_t>& keystate) override;
  void Render() override;
  // The code of a named key hit since it was last asked, or 0. Keys are asked
  // in the order of their decimal texts ("112" before "12").
  uint16_t GetKey();
  // The lower-cased name of key, or "" when it has none.
  std::string getKeyLabel();
  void InitialiseKeyLabel();
};
