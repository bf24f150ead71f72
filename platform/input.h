// Keyboard, mouse and joystick, polled. Keys are Windows virtual-key codes
// (0..255) everywhere above this layer, since the profile files store them.
#pragma once

namespace platform {

// Fresh presses of the key since it was last asked (auto-repeat never counts);
// asking resets the count.
int KeyHit(int vk);
// 1 while the key is held.
int KeyDown(int vk);
// Clears every hit count, held state and typed character.
void FlushKeys();
// Next typed character (0 when none).
int GetChar();

// Logical pixels of the 800x600 display, whatever the window's letterboxing.
int MouseX();
int MouseY();
// Presses of the button (1 left, 2 right, 3 middle) since it was last asked.
int MouseHit(int button);
int MouseDown(int button);

// First joystick; an absent joystick reads 0 and no button held.
// Axes -1..1 (negative is up / left); buttons numbered from 0.
float JoyX(int port = 0);
float JoyY(int port = 0);
int JoyDown(int button, int port = 0);
int JoyCount();

}  // namespace platform
