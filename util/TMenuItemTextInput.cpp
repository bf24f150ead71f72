/*
 * Implements the text entry. While it is highlighted, each Update toggles the cursor on a
 * countdown, applies at most one Backspace, appends the digits and letters hit this frame up to
 * the cap, and flushes the rest. Render draws the frame, then either the end of the text with the
 * cursor or the start of the text.
 */
#include "util/TMenuItemTextInput.h"

#include <algorithm>

#include "game/TGameFont.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"

namespace {

constexpr int KEY_BACKSPACE = 8;
constexpr size_t SHOWN_CHARS = 10;

}  // namespace

std::shared_ptr<TMenuItemTextInput> TMenuItemTextInput::CreateCentered(
    const std::string& s, float y, int v, int w, float sc, float thm, int mc, int lw, int p,
    std::shared_ptr<TSoundManager> sm) {
  auto t = std::make_shared<TMenuItemTextInput>();
  t->InitialiseMenuItemText(s, 0.0f, y, v, sc, thm);
  t->x = static_cast<float>(w / 2);
  t->MaxChars = mc;
  // Masked text is all "O", so it is sized by "O". Example: a cap of 8, a sizing character 10 wide
  // and "_" 8 wide give MaxWidth 88; a cap of 20 gives 108.
  const std::string sizing = p != 0 ? "O" : "w";
  // Room for ten wide characters and the cursor, whatever the cap.
  t->MaxWidth = std::min(mc, 10) * TGameFont::Width(sizing, t->scale) +
                TGameFont::Width("_", t->scale);
  t->LineWidth = lw;
  t->Password = p;
  t->soundmanager = std::move(sm);
  return t;
}

// Adds the frame's thickness on both sides, so 88 with LineWidth 3 gives 94.
int TMenuItemTextInput::getWidth() { return MaxWidth + 2 * LineWidth; }

int TMenuItemTextInput::getHeight() { return TMenuItemText::getHeight() + 2 * LineWidth; }

void TMenuItemTextInput::Update(std::vector<uint8_t>& /*keystate*/) {
  if (selected == 0) return;

  Blink = Blink - 1;
  // Blink starts at 0, so the first highlighted update toggles; from its empty start, Cursor
  // becomes " " first.
  if (Blink < 0) {
    Cursor = Cursor == "_" ? " " : "_";
    Blink = BLINK_RATE;
  }

  const size_t last = text.size();
  // Removed before typing is taken, so a Backspace and a letter in one frame replace the last
  // character.
  if (platform::KeyHit(KEY_BACKSPACE) != 0 && !text.empty()) text.pop_back();

  // Keys hit within one frame go in by key code, digits before letters; a
  // letter key types its lower-case letter.
  const auto take = [this](int first, int last, int shift) {
    for (int k = first; k <= last && static_cast<int>(text.size()) < MaxChars; ++k) {
      // Adding 32 turns the codes of 'A' to 'Z' into 'a' to 'z'.
      if (platform::KeyHit(k) != 0) text.push_back(static_cast<char>(k + shift));
    }
  };
  take('0', '9', 0);
  take('A', 'Z', 32);

  // Only the length is compared, so a Backspace and a letter in the same frame make no sound.
  if (text.size() != last) soundmanager->PlayMenuType();
  // Whatever was not taken (space, punctuation, keys beyond the cap) is lost.
  platform::FlushKeys();
}

void TMenuItemTextInput::Render() {
  const float alpha = selected != 0 ? 1.0f : 0.9f;
  TPlayArea::SetContext(alpha, platform::ALPHABLEND, TColor::Create(255, 255, 255), 0.0f, 1.0f,
                        1.0f);
  const int w = getWidth();
  const int h = getHeight();
  const float lw = static_cast<float>(LineWidth);
  // The white box goes first, then a black one inset by LineWidth on each side, leaving a frame
  // LineWidth thick.
  platform::DrawRect(x - lw - static_cast<float>(w / 2), y - lw - static_cast<float>(h / 2),
                     static_cast<float>(w), static_cast<float>(h));
  TPlayArea::NewRGB(0, 0, 0);
  platform::DrawRect(x - static_cast<float>(w / 2), y - static_cast<float>(h / 2),
                     static_cast<float>(w - 2 * LineWidth), static_cast<float>(h - 2 * LineWidth));
  TPlayArea::NewRGB(255, 255, 255);

  // Masking keeps the length: "abc" shows as "OOO".
  std::string out = Password != 0 ? std::string(text.size(), 'O') : text;
  if (selected != 0) {
    // Editing: the end of the text stays in view next to the cursor.
    if (out.size() > SHOWN_CHARS) out = "..." + out.substr(out.size() - SHOWN_CHARS);
    // Written from the text area's left edge; 13 characters show as "..." followed by their last
    // 10.
    const float left = x - static_cast<float>(MaxWidth / 2);
    const float top = y - static_cast<float>(TGameFont::Height(text, scale) / 2);
    TGameFont::WriteText(out + Cursor, static_cast<int>(left), static_cast<int>(top), scale, 0.0f,
                         0, 1.0f);
  } else {
    // Unhighlighted, only the first 10 characters show, followed by "...".
    if (out.size() > SHOWN_CHARS) out = out.substr(0, SHOWN_CHARS) + "...";
    TGameFont::WriteText(out, static_cast<int>(x), static_cast<int>(y), scale, 0.0f, 1, 1.0f);
  }
}
