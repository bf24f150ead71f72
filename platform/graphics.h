// Display, frame pacing, drawing state and drawing.
//
// The drawing state (alpha, blend, colour, rotation, scale, handle) is global
// and applied at each draw call, the way the game expects. Rotation is in
// clockwise degrees with y pointing down; scale is applied before rotation;
// images are drawn about their own handle, rectangles and text about the
// global handle (SetHandle).
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

// Blend modes (runtime numbering). Only ALPHABLEND must be exact.
constexpr int MASKBLEND = 1;
constexpr int SOLIDBLEND = 2;
constexpr int ALPHABLEND = 3;
constexpr int LIGHTBLEND = 4;
constexpr int SHADEBLEND = 5;

// Image and pixmap load flags. -1 means "automatic": filtered and masked.
constexpr int FILTEREDIMAGE = 4;
constexpr int MASKEDIMAGE = 2;
constexpr int MIPMAPPEDIMAGE = 8;

// --- display and frame -----------------------------------------------------

// Opens the 800x600 full-screen display (letterboxed on any monitor) and
// resets the drawing state: alpha 1, MASKBLEND, white, rotation 0, scale 1,1,
// handle 0,0, automatic mid-handles off.
void Graphics(int width, int height, int depth = 0, int hz = 60);
void EndGraphics();
int GraphicsWidth();
int GraphicsHeight();

// Every image loaded while this is on gets its handle at its centre.
void AutoMidHandle(bool enable);
// Stored for windows created later; the open full-screen window keeps its title.
void AppTitle(const std::string& title);
const std::string& GetAppTitle();

void Cls();
// Presents the frame. sync -1: paced to 60 per second (vertical sync when the
// display runs at 60 Hz, else a millisecond timer). Events are pumped here.
void Flip(int sync = -1);
// Sticky: true from the frame the window was asked to close.
bool AppTerminate();
void HideMouse();
void ShowMouse();
void Delay(int millis);
int MilliSecs();
// Object reclamation point of the frame loop: shared ownership reclaims on the
// spot, so this does nothing; the frame loop still marks where it happens.
void GCCollect();

// --- drawing state -----------------------------------------------------------

void SetAlpha(float alpha);  // clamped to 0..1 (NaN to 0) when drawn
float GetAlpha();
void SetBlend(int blend);
int GetBlend();
void SetColor(int red, int green, int blue);
void GetColor(int& red, int& green, int& blue);
void SetRotation(float degrees);
float GetRotation();
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
void SetHandle(float x, float y);  // the handle of rectangles and text
void GetHandle(float& x, float& y);

// --- drawing -------------------------------------------------------------------

// Draws the image with its handle at (x, y), under the whole drawing state.
void DrawImage(const TImage& image, float x, float y, int frame = 0);
// Filled rectangle; (x, y) is where the global handle lands (top-left when the
// handle is 0,0), rotated and scaled like an image.
void DrawRect(float x, float y, float width, float height);

// --- images and pixel maps ----------------------------------------------------

// From a path, an "incbin::" name; null when it does not exist or decode.
TImage LoadImage(const std::string& url, int flags = -1);
TImage LoadImage(const TPixmap& pixmap, int flags = -1);
// The embedded pictures about to be loaded, in the order they will be: the
// real display decodes them ahead on a thread of its own, a few at a time, so
// that their LoadImage finds the pixels ready; the result is the same either
// way. Replaces the previous list (an empty one cancels it).
void DecodeImagesAhead(const std::vector<std::string>& urls);
int ImageWidth(const TImage& image);
int ImageHeight(const TImage& image);
void SetImageHandle(const TImage& image, float x, float y);
void MidHandleImage(const TImage& image);
// The pixel map an image was made from (shared, not copied).
TPixmap LockImage(const TImage& image);

TPixmap LoadPixmap(const std::string& url);
TPixmap CreatePixmap(int width, int height);
int PixmapWidth(const TPixmap& pixmap);
int PixmapHeight(const TPixmap& pixmap);
// A new pixel map holding a copy of the region (clipped to the source).
TPixmap PixmapWindow(const TPixmap& pixmap, int x, int y, int width, int height);
TPixmap CopyPixmap(const TPixmap& pixmap);
// Pixels are 0xAARRGGBB.
uint32_t ReadPixel(const TPixmap& pixmap, int x, int y);
void WritePixel(const TPixmap& pixmap, int x, int y, uint32_t argb);

}  // namespace platform
