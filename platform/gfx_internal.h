// What the graphics modules (window, drawing, images, font) share with each other.
#pragma once

#include <cmath>
#include <vector>

#include "platform/graphics.h"
#include "platform/types.h"

// An image: one or more frames of the same size, each with its decoded pixels (kept
// for collision, grabs and re-uploads) and, while a GL context is up, a texture.
class Image {
 public:
  struct Frame {
    std::vector<ARGB> pixels;  // width * height, row 0 at the top
    unsigned texture = 0;      // 0: none in the current context
    unsigned generation = 0;   // the context the texture belongs to
  };

  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  ~Image();

  Int width = 0;  // of one frame
  Int height = 0;
  float handleX = 0, handleY = 0;
  bool filtered = false;
  std::vector<Frame> frames;

  bool HasFrame(Int f) const { return f >= 0 && f < static_cast<Int>(frames.size()); }
};

namespace gfx {

// True while a window with a current GL context is open (never in headless mode).
bool GLActive();
// Bumped each time a context is made or destroyed: a texture is only good in the
// generation it was made in.
unsigned GLGeneration();
Int ScreenWidth();
Int ScreenHeight();

// The texture of a frame, uploaded on first use in this context; 0 without GL.
unsigned FrameTexture(Image& img, Int frame);
// Re-uploads a frame's pixels into its texture (after a grab).
void UploadFrame(Image& img, Int frame);

// GL state cache of the drawing module.
void BindTexture(unsigned texture);
void ForgetTexture(unsigned texture);  // before it is deleted
void InvalidateGLCache();
// A context came up or went away: state to send again, font texture to remake.
void OnContextCreated();
void OnContextDestroyed();

// The window module's part of a mode reset: headless mode closes a window.
void OnModeReset();

// Headless trace: a Flip ends the frame being built; a grab is recorded with the
// drawing state like the draw calls.
void RecordFlip();
void RecordGrab(const Image* img, Int frame, Int x, Int y);
// The image module's part of a mode reset (the mask colour).
void ResetImageState();

// The 16 rows of a glyph of the built-in font, bit 7 the left column; nullptr for
// codes outside 32..126.
const unsigned char* GlyphRows(int code);

// Sine and cosine of an angle in degrees, exact at multiples of 90 so that quarter
// turns map pixels onto pixels; a non-finite angle counts as 0.
inline void SinCosDegrees(double degrees, double* s, double* c) {
  if (!std::isfinite(degrees)) degrees = 0;
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  if (r == 0) { *s = 0; *c = 1; return; }
  if (r == 90) { *s = 1; *c = 0; return; }
  if (r == 180) { *s = 0; *c = -1; return; }
  if (r == 270) { *s = -1; *c = 0; return; }
  const double rad = r * (3.14159265358979323846 / 180.0);
  *s = std::sin(rad);
  *c = std::cos(rad);
}

}  // namespace gfx
