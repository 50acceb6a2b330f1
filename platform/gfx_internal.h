// What the graphics modules (window, drawing, images, font) share with each other.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics.h"
#include "platform/types.h"

// An image: one or more frames of the same size. A loaded picture keeps only what
// collision needs (one bit per pixel) and its source, from which its pixels are
// decoded again when they are wanted: for a texture in a new GL context, and for
// FramePixels. Made images (CreateImage) have no source and keep their pixels, as
// does a frame once something was grabbed into it. While a GL context is up, each
// frame has a texture.
class Image {
 public:
  struct Frame {
    // Collision: bit x & 7 of byte y * MaskRowBytes(width) + x / 8 is set where
    // alpha is above 0.
    std::vector<unsigned char> solid;
    std::vector<ARGB> pixels;  // width * height, row 0 at the top; see above
    Int cellX = 0, cellY = 0;  // top-left corner in the source picture
    unsigned texture = 0;      // 0: none in the current context
    unsigned generation = 0;   // the context the texture belongs to

    bool Solid(std::int64_t x, std::int64_t y, std::size_t rowBytes) const {
      return (solid[std::size_t(y) * rowBytes + std::size_t(x >> 3)] >> (x & 7)) & 1;
    }
  };

  // A loaded file as it was at the load, and the mask as it applied then.
  struct Source {
    const unsigned char* data = nullptr;  // an embedded file's bytes, or file's
    std::size_t size = 0;
    std::vector<unsigned char> file;  // a plain file's bytes: it may change or go
    bool masked = false;              // the mask colour turned transparent
    ARGB maskRGB = 0;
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
  std::shared_ptr<const Source> source;  // null for made images

  bool HasFrame(Int f) const { return f >= 0 && f < static_cast<Int>(frames.size()); }
  static std::size_t MaskRowBytes(Int width) { return (std::size_t(width) + 7) / 8; }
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
// Re-uploads a frame's kept pixels into its texture (after a grab).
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
void RecordFlip(Int sync);  // the Flip call keeps its sync in `frame`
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
