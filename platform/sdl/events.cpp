// The event pump: SDL events into the shared input state, once per frame.
#include <cmath>

#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/vk_table.h"

namespace platform::sdl {
namespace {

// Set by a quit or window-close event in PumpEvents and cleared only by ResetEvents, so a close
// request stays latched across frames until reset.
bool g_close = false;
// The one joystick read each frame; opened by OpenFirstJoystick when none is held and set back to
// null by CloseJoystick.
SDL_Joystick* g_joystick = nullptr;

// SDL numbers the buttons left, middle, right; the game left, right, middle.
int MouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    // Side buttons and any other button report as 0.
    default: return 0;
  }
}

// Typed text arrives as UTF-8; the game's strings hold one byte per
// character (Latin-1), so only code points below 256 are kept.
void TypeText(const char* utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p != 0) {
    unsigned c = *p;
    // The lead byte gives the count of continuation bytes: 110xxxxx gives 1, 1110xxxx gives 2,
    // 11110xxx gives 3; a stray continuation byte or 0xF8 and above gives -1 and is skipped alone.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      ++p;
      continue;
    }
    // 0x3F >> extra keeps the 5, 4 or 3 payload bits of the lead byte; for C3 A9 this gives 3,
    // then (3 << 6) | 0x29 = 233, which is below 256 and is kept.
    unsigned code = extra == 0 ? c : c & (0x3Fu >> extra);
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i, ++p) {
      // A break leaves p on the bad byte, so it is read again as a lead byte; the terminating zero
      // also fails this test, so the loop never reads past the end.
      if ((*p & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      code = (code << 6) | (*p & 0x3Fu);
    }
    if (ok && code < 256) OnChar(static_cast<int>(code));
  }
}

// -32768 reads a hair past -1; OnJoystick holds every axis inside -1..1.
float Axis(Sint16 v) { return static_cast<float>(v) / 32767.0f; }

void OpenFirstJoystick() {
  // Runs every frame, so a pad plugged in later is opened on the next ReadJoystick.
  if (g_joystick != nullptr || SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return;
  if (SDL_NumJoysticks() > 0) g_joystick = SDL_JoystickOpen(0);
}

void ReadJoystick() {
  // A detached device is closed first, so the OpenFirstJoystick call below can take whatever now
  // sits at index 0.
  if (g_joystick != nullptr && !SDL_JoystickGetAttached(g_joystick)) CloseJoystick();
  OpenFirstJoystick();
  if (g_joystick == nullptr) {
    OnJoystick(false, 0, 0, 0);
    return;
  }
  float x = SDL_JoystickNumAxes(g_joystick) > 0 ? Axis(SDL_JoystickGetAxis(g_joystick, 0)) : 0.0f;
  float y = SDL_JoystickNumAxes(g_joystick) > 1 ? Axis(SDL_JoystickGetAxis(g_joystick, 1)) : 0.0f;
  uint32_t buttons = 0;
  int count = SDL_JoystickNumButtons(g_joystick);
  // The mask has 32 bits, so buttons from index 32 on are not reported.
  for (int i = 0; i < count && i < 32; ++i) {
    if (SDL_JoystickGetButton(g_joystick, i)) buttons |= 1u << i;
  }
  OnJoystick(true, x, y, buttons);
}

void ReadMouse() {
  SDL_Window* window = Window();
  if (window == nullptr || LogicalWidth() <= 0) return;
  int wx = 0, wy = 0, ww = 0, wh = 0;
  SDL_GetMouseState(&wx, &wy);
  SDL_GetWindowSize(window, &ww, &wh);
  int lx = 0, ly = 0;
  // For example, a 1600x900 window with an 800x600 picture has scale 1.5, width 1200 and x 200; a
  // mouse at wx 1000 gives (1000-200)*800/1200 = 533.
  WindowToLogical(FitLogical(ww, wh, LogicalWidth(), LogicalHeight()), static_cast<float>(wx),
                  static_cast<float>(wy), LogicalWidth(), LogicalHeight(), lx, ly);
  OnMouseMove(lx, ly);
}

}  // namespace

void PumpEvents() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT:
        g_close = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) g_close = true;
        // Releases everything held, so a key still down when focus moves away does not stay
        // pressed.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAllInput();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Code 0 means "no key" to the game and must never report.
        int vk = VirtualKey(e.key.keysym.sym, e.key.keysym.scancode);
        if (vk == 0) break;
        if (e.type == SDL_KEYDOWN) {
          OnKeyDown(vk, e.key.repeat != 0);
        } else {
          OnKeyUp(vk);
        }
        break;
      }
      case SDL_TEXTINPUT:
        TypeText(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
        OnMouseDown(MouseButton(e.button.button));
        break;
      case SDL_MOUSEBUTTONUP:
        OnMouseUp(MouseButton(e.button.button));
        break;
      case SDL_JOYDEVICEREMOVED:
        // Only the removal of the open device closes it; removals of other pads are ignored.
        if (g_joystick != nullptr && e.jdevice.which == SDL_JoystickInstanceID(g_joystick)) CloseJoystick();
        break;
      default:
        break;
    }
  }
  // Read after the queue is drained, so the position reflects every motion event of this frame.
  ReadMouse();
  ReadJoystick();
}

bool CloseRequested() { return g_close; }
void ResetEvents() { g_close = false; }

void CloseJoystick() {
  // g_joystick is null afterwards, so a second call does nothing.
  if (g_joystick != nullptr) SDL_JoystickClose(g_joystick);
  g_joystick = nullptr;
}

}  // namespace platform::sdl
