// The seam between the runtime layer's shared code (platform/common/) and its
// two backends (platform/sdl/ for the game, platform/headless/ for tests).
// Nothing above platform/ includes this file.
//
// Who implements what:
// - Shared code (platform/common/): the drawing-state setters and getters,
//   AutoMidHandle, AppTitle/GetAppTitle, GCCollect, images and pixel maps
//   (PNG decoding), fonts and text metrics (LoadImageFont, SetImageFont,
//   GetImageFont, TextWidth, TextHeight), sounds and channels with the mixer
//   below, and every input query (KeyHit, KeyDown, FlushKeys, GetChar, the
//   mouse and the joystick) over the InputState below.
// - Each backend: Graphics, EndGraphics, GraphicsWidth, GraphicsHeight, Cls,
//   Flip, AppTerminate, HideMouse, ShowMouse, Delay, MilliSecs, DrawImage,
//   DrawRect, DrawText and OpenURL. A backend feeds input through the
//   On* functions below when it pumps its events (once per Flip) and, for
//   sound, either runs mixer::Mix from its audio device or advances the
//   voices itself (headless: mixer::Advance(FRAMES_PER_FLIP) per Flip).
//
// Threads: everything here runs on the game's thread, except the mixer,
// whose functions take its own lock and may be called from an audio callback.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/common/mapped_alloc.h"
#include "platform/graphics.h"
#include "platform/types.h"

namespace platform {

// --- pixels, images, fonts, sounds ---------------------------------------------

// RGBA pixels on the CPU side, row by row without padding, each 0xAARRGGBB
// (straight, not premultiplied, alpha).
using PixelVector = std::vector<uint32_t, MappedAllocator<uint32_t>>;
struct Pixmap {
  int width = 0;
  int height = 0;
  PixelVector pixels;  // width * height
  // Bumped by every write through the layer (WritePixel), so that a backend
  // that uploaded the pixels can tell its copy is stale.
  uint32_t version = 0;

  uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
  const uint32_t* Row(int y) const {
    return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
  }
};

// Whatever a backend keeps for an image on its side (the SDL texture). The
// backend derives from this; it is released with the image.
struct BackendTexture {
  virtual ~BackendTexture() = default;
};

struct Image {
  // Null while the pixels live only in the backend's texture (see remake).
  TPixmap pixmap;
  int width = 0;
  int height = 0;
  float handle_x = 0;  // the point the image is drawn about, in its pixels
  float handle_y = 0;
  int flags = -1;  // as loaded: -1 automatic (filtered and masked), else FILTEREDIMAGE | ...
  // Created by the backend on first draw; the shared code never touches it.
  std::unique_ptr<BackendTexture> texture;
  // Makes the pixels again from where they came from (the embedded PNG, the
  // font's glyph coverage). Set while nothing outside the layer can see the
  // pixels: the backend may then drop `pixmap` once its texture holds them,
  // so that a picture the game only draws is not kept twice. Cleared for
  // good by LockImage, whose caller may read or write the pixels.
  std::function<TPixmap()> remake;

  // -1 (automatic) counts as filtered.
  bool Filtered() const { return flags == -1 || (flags & FILTEREDIMAGE) != 0; }
};

// The image's pixels, made again when they were dropped (null only when they
// cannot be).
const TPixmap& PixelsOf(Image& image);
// Drops the pixels when they can be made again and nobody else holds them.
void DropPixels(Image& image);
// Called with every image the layer makes from a file, an embedded name or a
// font; the SDL backend makes the texture at once and drops the pixels. Null
// (the default): images keep their pixels.
using ImageMadeHook = void (*)(Image& image);
void SetImageMadeHook(ImageMadeHook hook);
void ImageMade(Image& image);

// One glyph of an image font: where its bitmap sits in the atlas and where it
// is placed relative to the pen. A string is drawn left to right from the pen
// at the handle point: glyph c goes at (pen + left, top) in unscaled text
// pixels, with y = 0 the top of the line; then the pen moves by advance.
struct Glyph {
  bool present = false;  // false: draws nothing and advances 0
  int advance = 0;       // whole pixels
  int atlas_x = 0;       // bitmap rectangle in the atlas image
  int atlas_y = 0;
  int width = 0;  // 0 for blank glyphs such as the space
  int height = 0;
  int left = 0;  // bitmap offset from the pen and the line's top
  int top = 0;
};

struct ImageFont {
  int size = 0;  // pixel size asked
  int style = 0;
  std::array<Glyph, 256> glyphs{};  // by byte (Latin-1)
  // White glyph coverage in the alpha channel (0x00FFFFFF | coverage << 24),
  // so the drawing colour tints it and alpha fades it like any image.
  TImage atlas;
  int line_height = 0;  // TextHeight of every string
  int ascent = 0;       // baseline below the top of the line
};

// The encoded bytes of a streamed sound, and the streaming side of a voice
// that plays one (shared code only).
struct SoundBytes;
struct VoiceStream;

// Sample frames at SAMPLE_RATE, interleaved stereo (L, R, L, R...). Short
// sounds are decoded whole at load. A long one (music) keeps its encoded
// bytes and decodes its head only: each voice that plays it reads the rest
// through a ring of its own, filled ahead of it off the audio thread and
// outside the mixer's lock (mixer::DecodeStreams), so loading never stalls a
// frame and the mixer never waits for a decoder. Nothing here changes after
// load.
struct Sound {
  std::vector<int16_t> samples;  // 2 * decoded frames: the whole sound, or the head of a streamed one
  long frames = 0;   // the whole length
  long decoded = 0;  // frames in samples (== frames unless streamed)
  bool loop = false;  // SOUND_LOOP at load
  std::shared_ptr<const SoundBytes> stream;  // null unless streamed
  ~Sound();
};

// One mixer voice. The fields are read and written under mixer::Mutex() only
// (`playing` may be read without it).
struct Channel {
  TSound sound;       // null until something is played on it
  float volume = 1;   // gain; above 1 is allowed and the sum saturates
  // Written under mixer::Mutex() only, but atomic so that asking whether a
  // channel plays needs no lock.
  std::atomic<bool> playing = false;
  long position = 0;  // sample frames played of the current pass
  // The ring the voice reads a streamed sound through (null otherwise); made
  // by PlaySound, let go once the voice is released.
  std::shared_ptr<VoiceStream> stream;
  Channel();
  ~Channel();
};

// --- the global drawing state ------------------------------------------------------

struct DrawState {
  float alpha = 1;  // as set; see DrawAlpha() for the value to draw with
  int blend = MASKBLEND;
  int red = 255, green = 255, blue = 255;
  float rotation = 0;  // clockwise degrees, y down
  float scale_x = 1, scale_y = 1;
  float handle_x = 0, handle_y = 0;  // of rectangles and text
  bool auto_mid_handle = false;      // images loaded now get their handle at their centre
  TImageFont font;                   // the current font (null: text draws nothing, measures 0)
};

DrawState& State();
// The alpha to draw with: clamped to 0..1, NaN read as 0.
float DrawAlpha();
// Called by every drawing-state setter (SetAlpha, SetBlend, SetColor,
// SetRotation, SetScale, SetHandle) with its name and values; the headless
// backend logs these calls. Null (the default) for none.
using StateCallHook = void (*)(const char* name, double a, double b, double c);
void SetStateCallHook(StateCallHook hook);
// Called by AppTitle with the new title, so that a window already open takes
// it (the game names itself after opening its display). Null (the default):
// the title is only stored, for the next window.
using TitleHook = void (*)(const std::string& title);
void SetTitleHook(TitleHook hook);
// What Graphics resets: alpha 1, MASKBLEND, white, rotation 0, scale 1,1,
// handle 0,0, automatic mid-handles off (the font is kept).
void ResetDrawState();

// --- input ---------------------------------------------------------------------------

constexpr int KEY_COUNT = 256;   // virtual-key codes 0..255
constexpr int MOUSE_BUTTONS = 4;  // 1 left, 2 right, 3 middle (0 unused)

struct InputState {
  std::array<int, KEY_COUNT> key_hits{};  // fresh presses since last asked
  std::array<bool, KEY_COUNT> key_down{};
  std::deque<int> chars;  // typed characters not read yet
  int mouse_x = 0, mouse_y = 0;  // logical pixels
  std::array<int, MOUSE_BUTTONS> mouse_hits{};
  std::array<bool, MOUSE_BUTTONS> mouse_down{};
  bool joy_present = false;
  float joy_x = 0, joy_y = 0;  // -1..1
  uint32_t joy_buttons = 0;    // bit n: button n held
};

InputState& Input();

// Events as a backend sees them. Codes or buttons out of range are ignored.
// A repeat (auto-repeat key-down) neither counts a hit nor changes anything.
void OnKeyDown(int vk, bool repeat = false);
void OnKeyUp(int vk);
void OnChar(int ch);
void OnMouseMove(int x, int y);
void OnMouseDown(int button);
void OnMouseUp(int button);
// Absent: reads as centred with no button held.
void OnJoystick(bool present, float x, float y, uint32_t buttons);
// Lets go of every held key and button (the window lost focus); hits stay.
void ReleaseAllInput();
// Called by FlushKeys before it clears anything, so that presses still
// waiting in a backend's event queue are discarded with the rest instead of
// reaching the next screen. Null (the default) for a backend with no queue.
using PendingInputHook = void (*)();
void SetPendingInputHook(PendingInputHook hook);

// --- the mixer ---------------------------------------------------------------------

namespace mixer {

constexpr int SAMPLE_RATE = 44100;
constexpr int CHANNELS = 2;          // stereo, interleaved
constexpr int FRAMES_PER_FLIP = 735;  // SAMPLE_RATE / 60
// Voices sounding at once; past this AllocChannel gives null and a sound
// played on an existing channel stays silent. Idle channels do not count.
constexpr int MAX_CHANNELS = 256;

// The one lock of the mixer. Mix, MixS16 and Advance take it themselves, and
// so does every public audio call; hold it only to read voices directly.
std::mutex& Mutex();

// Mixes the next `frames` sample frames of every playing voice into `out`
// (2 * frames interleaved values, overwritten) and advances the voices: a
// one-shot stops after its last frame, a loop wraps round. The sum saturates
// at full scale instead of wrapping.
void Mix(float* out, long frames);   // -1..1
void MixS16(int16_t* out, long frames);
// Advances the voices by `frames` without producing output.
void Advance(long frames);

// Fills the rings of the playing streamed voices whose decoded lead has
// fallen under `ahead` frames. The decoding runs outside Mutex(); the audio
// device's decoder thread calls this. Calls are serialised by DecoderMutex().
void DecodeStreams(long ahead);
// Mix, with the streams decoded on the spot just before each part is mixed:
// the headless mixer's, so that every mix hears exactly the same samples.
void DecodeAndMix(float* out, long frames);
std::mutex& DecoderMutex();

// The voices that are playing now (a snapshot).
std::vector<TChannel> Playing();
// Stops and forgets every voice (a fresh process).
void Reset();

}  // namespace mixer

// --- the rest of the shared state ----------------------------------------------------

// Back to the state of a fresh process: drawing state and font, input,
// mixer, the stored title. Backends call it from their own reset.
void ResetCommonState();

}  // namespace platform
