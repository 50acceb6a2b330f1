// The 2D layer: window, drawing state, images, pixel collision.
#pragma once

#include <memory>
#include <vector>

#include "platform/types.h"

class Image;
using TImage = std::shared_ptr<Image>;

// Image flags.
enum : Int { MASKEDIMAGE = 1, FILTEREDIMAGE = 2, MIPMAPPEDIMAGE = 4, DYNAMICIMAGE = 8 };
// -1 as flags: the automatic flags, masked and filtered.

// Blend modes.
enum : Int { MASKBLEND = 1, SOLIDBLEND = 2, ALPHABLEND = 3, LIGHTBLEND = 4, SHADEBLEND = 5 };

// Window and presentation.
void SetAppTitle(const String& title);  // kept and applied when the window opens
// Opens the window (depth 0: windowed) with an orthographic 1024 x 768 pixel view,
// (0,0) top left, y down; hz is the rate Flip(-1) paces to. Answers 1 on success.
Int Graphics(Int width, Int height, Int depth = 0, Int hz = 60, Int flags = 0);
bool GraphicsOpen();
Int GraphicsWidth();
Int GraphicsHeight();
// 1: after the vertical blank, never faster than 60 a second. -1: paced to the
// Graphics rate by sleeping. 0: at once. Pumps events; headless: +1/60 s.
void Flip(Int sync = -1);
// Benchmarks: off, Flip(1) and Flip(-1) present at once instead of pacing, until
// the next SetPlatformMode.
void SetFramePacing(bool on);
// Waits until GL has done all the drawing asked of it (nothing without GL).
void FinishGL();
void Cls();
void HideMouse();
void ShowMouse();

// Drawing state, kept until changed. Start: white, alpha 1, blend 3, scale 1, rotation 0.
void SetColor(Int r, Int g, Int b);
void GetColor(Int* r, Int* g, Int* b);
void SetAlpha(double a);  // clamped to 0..1
double GetAlpha();
void SetBlend(Int mode);
Int GetBlend();
void SetScale(double sx, double sy);
void GetScale(double* sx, double* sy);
void SetRotation(double degrees);  // positive turns clockwise on screen
double GetRotation();
// Resets colour, alpha, blend, scale and rotation to their start values.
void ResetDrawState();

// Draws a frame so that its handle lands on (x, y). A Null image or a frame
// outside the sheet draws nothing.
void DrawImage(const TImage& img, double x, double y, Int frame = 0);
void DrawRect(double x, double y, double w, double h);
void DrawLine(double x1, double y1, double x2, double y2, bool drawLastPixel = true);
void Plot(double x, double y);
// The layer's own 8 x 16 font, printable ASCII; other characters keep the advance.
void DrawText(const String& text, double x, double y);
Int TextWidth(const String& text);
Int TextHeight(const String& text);

// Images. The mask colour starts black; it applies only to images without an
// alpha channel of their own, and only with the masked flag.
void SetMaskColor(Int r, Int g, Int b);
TImage LoadImage(const String& url, Int flags = -1);
// Frames cut row by row from cell `first`; Null when the sheet holds fewer than
// first + count cells.
TImage LoadAnimImage(const String& url, Int frameWidth, Int frameHeight, Int first, Int count,
                     Int flags = -1);
// An empty (transparent black) image.
TImage CreateImage(Int width, Int height, Int frames = 1, Int flags = -1);
// Copies the back buffer at (x, y), of the image's size, into a frame (opaque).
void GrabImage(const TImage& img, Int x, Int y, Int frame = 0);
void MidHandleImage(const TImage& img);
void SetImageHandle(const TImage& img, double x, double y);
Int ImageWidth(const TImage& img);
Int ImageHeight(const TImage& img);
Int ImageFrameCount(const TImage& img);

// Pixel-exact overlap of the visible pixels of two frames placed by their handles.
// Out-of-range frames and Null images never collide.
Int ImagesCollide(const TImage& a, Int ax, Int ay, Int aframe, const TImage& b, Int bx, Int by,
                  Int bframe);
Int ImagesCollide2(const TImage& a, Int ax, Int ay, Int aframe, double arot, double asx,
                   double asy, const TImage& b, Int bx, Int by, Int bframe, double brot,
                   double bsx, double bsy);

// For code that draws straight through OpenGL: the texture of a frame and the
// extents of the picture inside it. False in headless mode or for a bad frame.
struct FrameTexture {
  unsigned int texture = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
bool GetFrameTexture(const TImage& img, Int frame, FrameTexture* out);
// After direct GL use: forget the cached bound texture, texturing switch and
// colour, so the next draw applies its own state again.
void ResyncGLState();

// Reading back what was drawn (offscreen and window modes; headless answers 0).
// Pixels of the back buffer as ARGB, row 0 at the top.
ARGB ReadPixel(Int x, Int y);
std::vector<ARGB> ReadPixels(Int x, Int y, Int w, Int h);
// Writes the back buffer as a PNG; false on failure or in headless mode.
bool SaveScreenshot(const String& path);
// The decoded pixels of a frame (ARGB, after the mask), for tests and tools.
std::vector<ARGB> FramePixels(const TImage& img, Int frame);
