// SDL keys to Windows virtual-key codes: the game and the profile files speak
// virtual-key codes, so this is the one place where SDL's keys are translated.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// The virtual-key code of a key event, 0 for keys the game has no code for.
// Letters and digits go by what the key types in the active layout (an AZERTY
// "A" is 65 wherever it sits); a letter position that types punctuation in the
// layout goes by that punctuation, so two keys never share a letter's code;
// every other key goes by its position.
int VirtualKey(SDL_Keycode key, SDL_Scancode scancode);

}  // namespace platform::sdl
