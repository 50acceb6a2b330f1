// Glow lines: textured, vertex-coloured triangle strips sent straight to GL in
// immediate mode, outside the 2D layer (laser beams, the vortex).
//
// A batch is: SetBlend(4), TPoly::_Begin, one or more TPoly::Line with the glow
// image, TPoly::_End, SetBlend(3). GL is left with the glow texture bound and the
// last vertex's colour; SetColor/SetAlpha and a draw of GlowingDot through the 2D
// layer (the room tail and FlipScreen do both) bring the layer back in step.
//
// In headless mode nothing reaches GL; every vertex sent is recorded in the draw
// trace as a DrawKind::GLLine call: `frame` is the vertex's place in its strip (0
// starts a strip), x/y its position, x2/y2 its texture u/v, r/g/b/alpha its
// colour, blend the mode in force and image the glow image.
#pragma once

#include <vector>

#include "platform/platform.h"

// A vertex array holds whole vertices of 9 values: x, y, z; normal x, y, z; the
// packed colour (its 32 bits stored in the slot, never used as a number); u, v.
using TPolyVertices = std::vector<Float>;
constexpr int kTPolyVertexSize = 9;

// Writes and reads the packed colour slot bit for bit, so no colour can be changed
// by float handling on the way (an opaque colour can look like a NaN).
void TPolyPutColour(TPolyVertices& v, std::size_t vertex, ARGB colour);
ARGB TPolyGetColour(const TPolyVertices& v, std::size_t vertex);

struct TPoly {
  // The frame whose texture the open batch has bound; `set` false when none.
  struct Frame {
    bool set = false;
    const Image* image = nullptr;
    Int frame = 0;
    unsigned texture = 0;
  };
  static Frame GLFrame;
  // The drawing path; 0, GL, is the only one.
  static Int DX;

  static constexpr Int kPolygonMode = 9999939;  // any other mode draws a strip
  static constexpr Int kStripMode = 12536753;

  // Once, after the window and the glow image exist: lets vertex colours tint the
  // texture.
  static Int Initialise();
  static Int _Begin();
  static Int _End();
  static Int GetFrame(const TImage& image, Int frame, Int mode, Int endFlag);
  // Draws nothing unless the array holds at least 6 values and an even number.
  static Int Draw(const TImage& image, Int frame, const TPolyVertices& vertices, Int mode,
                  Int endFlag);
  // One glow line from (x1, y1) to (x2, y2), `width` to either side, each end in its
  // own packed colour; caps add a soft end beyond each point. A line whose ends
  // coincide has no direction and draws nothing.
  static Int Line(const TImage& image, Int frame, Float x1, Float y1, Int colour1, Float x2,
                  Float y2, Int colour2, Float width, Byte caps, Byte flip);
};

// After glow lines: white, alpha 1 and the glow dot drawn off screen through the 2D
// layer, so that the layer's record of the bound texture agrees with GL again.
void BringLayerInStep();
