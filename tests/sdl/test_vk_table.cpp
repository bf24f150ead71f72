// The SDL-to-virtual-key table: every key the game can name is reachable, no
// two keys of a US keyboard share a code by accident, and layouts that move
// letters keep them on their letter codes.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/sdl/vk_table.h"

using platform::sdl::VirtualKey;

namespace {

// What each key types on a US layout (SDL's default key map).
SDL_Keycode UsKey(SDL_Scancode sc) {
  // Letters A to Z and digits 1 to 9 run in the same order in SDL's scancodes and keycodes, so an
  // offset from the first key maps the whole run. Zero needs its own case because its scancode
  // comes after 9 while its keycode comes before 1.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return SDLK_a + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return SDLK_1 + (sc - SDL_SCANCODE_1);
  switch (sc) {
    case SDL_SCANCODE_0: return SDLK_0;
    case SDL_SCANCODE_RETURN: return SDLK_RETURN;
    case SDL_SCANCODE_ESCAPE: return SDLK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return SDLK_BACKSPACE;
    case SDL_SCANCODE_TAB: return SDLK_TAB;
    case SDL_SCANCODE_SPACE: return SDLK_SPACE;
    case SDL_SCANCODE_MINUS: return SDLK_MINUS;
    case SDL_SCANCODE_EQUALS: return SDLK_EQUALS;
    case SDL_SCANCODE_LEFTBRACKET: return SDLK_LEFTBRACKET;
    case SDL_SCANCODE_RIGHTBRACKET: return SDLK_RIGHTBRACKET;
    case SDL_SCANCODE_BACKSLASH: return SDLK_BACKSLASH;
    case SDL_SCANCODE_NONUSHASH: return SDLK_HASH;
    case SDL_SCANCODE_SEMICOLON: return SDLK_SEMICOLON;
    case SDL_SCANCODE_APOSTROPHE: return SDLK_QUOTE;
    case SDL_SCANCODE_GRAVE: return SDLK_BACKQUOTE;
    case SDL_SCANCODE_COMMA: return SDLK_COMMA;
    case SDL_SCANCODE_PERIOD: return SDLK_PERIOD;
    case SDL_SCANCODE_SLASH: return SDLK_SLASH;
    case SDL_SCANCODE_NONUSBACKSLASH: return SDLK_LESS;
    // Keys that type no character get SDL's scancode-derived keycode, which is the keycode SDL's
    // default map gives them as well.
    default: return SDL_SCANCODE_TO_KEYCODE(sc);
  }
}

// The codes the key-binding screen can name, plus Escape.
std::set<int> NamedCodes() {
  // Besides these single codes, the loops add the ranges. The case table below shows 48 to 57 as
  // the digits, 65 to 90 as the letters, 96 to 105 as keypad 0 to 9, and 112 to 123 as F1 to F12.
  std::set<int> codes = {8, 9, 12, 13, 27, 91, 92, 106, 107, 109, 110, 111, 160, 161, 162, 163, 164, 165,
                         186, 187, 188, 189, 190, 191, 192, 219, 221, 222, 226};
  for (int c = 32; c <= 46; ++c) codes.insert(c);
  for (int c = 48; c <= 57; ++c) codes.insert(c);
  for (int c = 65; c <= 90; ++c) codes.insert(c);
  for (int c = 96; c <= 105; ++c) codes.insert(c);
  for (int c = 112; c <= 123; ++c) codes.insert(c);
  return codes;
}

}  // namespace

TEST(VkTable, UsKeyboardReachesEveryNamedCodeAndSharesCodesOnlyOnPurpose) {
  std::map<int, std::set<int>> keysOfCode;
  // Every scancode is tried with what it types on a US layout, so the map records which scancodes
  // end up on each code.
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    auto scancode = static_cast<SDL_Scancode>(sc);
    int vk = VirtualKey(UsKey(scancode), scancode);
    // Any code outside one byte fails the test at once rather than being counted.
    ASSERT_GE(vk, 0);
    ASSERT_LE(vk, 255);
    // Zero is the table's "no code" answer, as the unknown and power cases below show, so such
    // keys take no part in the sharing check.
    if (vk != 0) keysOfCode[vk].insert(sc);
  }
  // Each code the binding screen can name must come from at least one key, or that binding could
  // never be pressed.
  for (int code : NamedCodes()) EXPECT_TRUE(keysOfCode.count(code)) << "no key gives code " << code;

  // Keys that Windows itself reports under one code.
  const std::map<int, std::set<int>> shared = {
      {12, {SDL_SCANCODE_CLEAR, SDL_SCANCODE_KP_CLEAR}},
      {13, {SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN2, SDL_SCANCODE_KP_ENTER}},
      {110, {SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_KP_DECIMAL}},
      {173, {SDL_SCANCODE_MUTE, SDL_SCANCODE_AUDIOMUTE}},
      {220, {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH}},
  };
  // A shared code must come from exactly the listed set. For example, code 13 must come from
  // Return, Return2 and keypad Enter, with none missing and none extra. Any other code must come
  // from exactly one scancode.
  for (const auto& [code, keys] : keysOfCode) {
    auto it = shared.find(code);
    if (it != shared.end()) {
      EXPECT_EQ(keys, it->second) << "code " << code;
    } else {
      EXPECT_EQ(keys.size(), 1u) << "code " << code << " comes from " << keys.size() << " keys";
    }
  }
}

TEST(VkTable, KeysMapByLayoutForLettersAndDigitsAndByPositionOtherwise) {
  struct Case {
    const char* what;
    SDL_Keycode key;
    SDL_Scancode scancode;
    int vk;
  };
  // The cases set the layout's keycode against the key's position. AZERTY A on the Q position
  // gives 65 and Q on the A position gives 81, so letters follow what is typed. A Cyrillic ef on
  // the A position still gives 65, and an e-acute on the 2 position gives 50.
  const Case cases[] = {
      {"US A", SDLK_a, SDL_SCANCODE_A, 65},
      {"US Z", SDLK_z, SDL_SCANCODE_Z, 90},
      {"US 0", SDLK_0, SDL_SCANCODE_0, 48},
      {"US 9", SDLK_9, SDL_SCANCODE_9, 57},
      {"AZERTY A on the Q position", SDLK_a, SDL_SCANCODE_Q, 65},
      {"AZERTY Q on the A position", SDLK_q, SDL_SCANCODE_A, 81},
      {"AZERTY M on the semicolon position", SDLK_m, SDL_SCANCODE_SEMICOLON, 77},
      {"AZERTY comma on the M position", SDLK_COMMA, SDL_SCANCODE_M, 188},
      {"AZERTY & on the 1 position", SDLK_AMPERSAND, SDL_SCANCODE_1, 49},
      {"AZERTY e-acute on the 2 position", 0xE9, SDL_SCANCODE_2, 50},
      {"Dvorak quote on the Q position", SDLK_QUOTE, SDL_SCANCODE_Q, 222},
      {"Cyrillic ef on the A position", 0x0444, SDL_SCANCODE_A, 65},
      {"keypad 0", SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
      {"keypad 5 with num lock off", SDLK_KP_5, SDL_SCANCODE_KP_5, 101},
      {"keypad 9", SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
      {"keypad enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, 112},
      {"F12", SDLK_F12, SDL_SCANCODE_F12, 123},
      {"left shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 160},
      {"right alt", SDLK_RALT, SDL_SCANCODE_RALT, 165},
      {"ISO key beside left shift", SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 226},
      {"German u-umlaut on the bracket position", 0xFC, SDL_SCANCODE_LEFTBRACKET, 219},
      {"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
      {"print screen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 44},
      {"unknown", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
      {"power", SDLK_POWER, SDL_SCANCODE_POWER, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKey(c.key, c.scancode), c.vk) << c.what;
}
