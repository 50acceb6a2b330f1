/*
 * Builds a glow line as a textured strip and sends it through immediate-mode GL, or records its
 * vertices when GL is not in use. Line turns two end points into a vertex array; Draw has GetFrame
 * bind the texture and open a primitive, then feeds the vertices in and closes it. GLFrame,
 * g_extents and g_open carry the bound frame, its texture extents and the open primitive between
 * calls, so lines sharing a frame between _Begin and _End bind it only once.
 */
#include "game/rooms/tpoly.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "game/frame/assets.h"
#include "platform/trace.h"

TPoly::Frame TPoly::GLFrame;
Int TPoly::DX = 0;

namespace {

// A primitive begun by GetFrame and not yet ended.
bool g_open = false;
// Vertices sent since the strip began, for the headless record.
Int g_vertexInStrip = 0;
// The texture extents of the cached frame inside its GL texture.
FrameTexture g_extents;

bool UsesGL() { return !IsHeadless() && GraphicsOpen(); }

// g_open is kept without GL too, so Draw and GetFrame take the same decisions in a headless run.
void BeginPrimitive(Int mode) {
  if (UsesGL()) glBegin(mode == TPoly::kPolygonMode ? GL_POLYGON : GL_TRIANGLE_STRIP);
  g_open = true;
  g_vertexInStrip = 0;
}

void EndPrimitive() {
  if (UsesGL()) glEnd();
  g_open = false;
}

void Vertex(const TImage& image, const TPolyVertices& v, std::size_t i) {
  const std::size_t o = i * kTPolyVertexSize;
  // The colour unpacks from the top byte as alpha, red, green, blue: 0x80FF0000 gives red 255,
  // green 0, blue 0, alpha 128.
  const ARGB c = TPolyGetColour(v, i);
  const GLubyte rgba[4] = {GLubyte((c >> 16) & 255), GLubyte((c >> 8) & 255), GLubyte(c & 255),
                           GLubyte(c >> 24)};
  const Float u = v[o + 7], t = v[o + 8];
  if (UsesGL()) {
    glColor4ubv(rgba);
    glNormal3f(v[o + 3], v[o + 4], v[o + 5]);
    // u and t run 0 to 1 over the frame and are scaled into its part of the texture: with u0 0 and
    // u1 0.5, u = 1 becomes 0.5.
    glTexCoord2f(g_extents.u0 + u * (g_extents.u1 - g_extents.u0),
                 g_extents.v0 + t * (g_extents.v1 - g_extents.v0));
    glVertex3f(v[o], v[o + 1], v[o + 2]);
  } else {
    DrawCall call;
    call.kind = DrawKind::GLLine;
    call.image = image.get();
    call.frame = g_vertexInStrip;
    call.x = v[o];
    call.y = v[o + 1];
    call.x2 = u;
    call.y2 = t;
    call.r = rgba[0];
    call.g = rgba[1];
    call.b = rgba[2];
    call.alpha = rgba[3] / 255.0;
    call.blend = GetBlend();
    // Here flip holds FrameCount(), not the flip argument of Line.
    call.flip = FrameCount();
    RecordDraw(call);
  }
  ++g_vertexInStrip;
}

void Put(TPolyVertices& v, Float x, Float y, ARGB colour, Float u, Float t) {
  // Taken before the insert, so it is the new vertex's index; the 0.0f in slot 6 only holds the
  // place for the colour.
  const std::size_t i = v.size() / kTPolyVertexSize;
  v.insert(v.end(), {x, y, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, u, t});
  TPolyPutColour(v, i, colour);
}

// (-uy, ux) points across the line, so width is half the band's thickness. From (100, 50) to (0,
// 50) with width 10, ux is 10 and uy 0, and the first pair is (100, 60) and (100, 40). Pairs keep
// the same side first, or the strip would cross over itself.
TPolyVertices LineVertices(Float x1, Float y1, ARGB colour1, Float x2, Float y2, ARGB colour2,
                           Float width, Byte caps, Byte flip) {
  TPolyVertices v;
  const Float dx = x1 - x2, dy = y1 - y2;
  const Float len = std::sqrt(dx * dx + dy * dy);
  // Coinciding ends give no direction to build the band from.
  if (!(len > 0.0f)) return v;
  // Length `width`, pointing from the second end towards the first.
  const Float ux = width * dx / len, uy = width * dy / len;
  // Eight vertices make three quads: cap, body, cap. The line above then spans x 110 to -10. flip
  // is not read on this path.
  if (caps != 0) {
    v.reserve(8 * kTPolyVertexSize);
    Put(v, x1 - uy + ux, y1 + ux + uy, colour1, 1.0f, 0.0f);
    Put(v, x1 + uy + ux, y1 - ux + uy, colour1, 1.0f, 1.0f);
    // The body stretches the glow's centre column; the caps map its right half.
    Put(v, x1 - uy, y1 + ux, colour1, 0.4985f, 0.0f);
    Put(v, x1 + uy, y1 - ux, colour1, 0.4985f, 1.0f);
    Put(v, x2 - uy, y2 + ux, colour2, 0.5015f, 0.0f);
    Put(v, x2 + uy, y2 - ux, colour2, 0.5015f, 1.0f);
    Put(v, x2 - uy - ux, y2 + ux - uy, colour2, 1.0f, 0.0f);
    Put(v, x2 + uy - ux, y2 - ux - uy, colour2, 1.0f, 1.0f);
    return v;
  }
  v.reserve(4 * kTPolyVertexSize);
  // Unflipped, u runs along the line and t across it; flipped, the two swap.
  const bool f = flip != 0;
  Put(v, x1 - uy, y1 + ux, colour1, 0.0f, 0.0f);
  Put(v, x1 + uy, y1 - ux, colour1, f ? 1.0f : 0.0f, f ? 0.0f : 1.0f);
  Put(v, x2 - uy, y2 + ux, colour2, f ? 0.0f : 1.0f, f ? 1.0f : 0.0f);
  Put(v, x2 + uy, y2 - ux, colour2, 1.0f, 1.0f);
  return v;
}

}  // namespace

// The vertex must already be in the array; nothing here checks or grows it.
void TPolyPutColour(TPolyVertices& v, std::size_t vertex, ARGB colour) {
  std::memcpy(&v[vertex * kTPolyVertexSize + 6], &colour, sizeof colour);
}

ARGB TPolyGetColour(const TPolyVertices& v, std::size_t vertex) {
  ARGB colour = 0;
  std::memcpy(&colour, &v[vertex * kTPolyVertexSize + 6], sizeof colour);
  return colour;
}

Int TPoly::Initialise() {
  DX = 0;
  if (UsesGL()) glEnable(GL_COLOR_MATERIAL);
  return 0;
}

Int TPoly::_Begin() {
  GLFrame = Frame{};
  return 0;
}

Int TPoly::_End() {
  // Forgetting the frame makes the next batch bind its texture again, whatever the 2D layer bound
  // in between.
  GLFrame = Frame{};
  if (g_open) EndPrimitive();
  // The batch bound its own texture and colour behind the 2D layer's back.
  if (UsesGL()) ResyncGLState();
  return 0;
}

// Returns 0 on success and failure alike, so Draw looks at g_open instead.
Int TPoly::GetFrame(const TImage& image, Int frame, Int mode, Int endFlag) {
  Frame next;
  next.set = true;
  next.image = image.get();
  next.frame = frame;
  FrameTexture tex;
  if (UsesGL()) {
    if (!GetFrameTexture(image, frame, &tex)) return 0;
    next.texture = tex.texture;
  } else if (!image || frame < 0 || frame >= ImageFrameCount(image)) {
    return 0;
  }
  if (GLFrame.set && GLFrame.image == next.image && GLFrame.frame == next.frame &&
      GLFrame.texture == next.texture) {
    // An open primitive (left by an end flag 0) simply goes on.
    if (endFlag == 1 && !g_open) BeginPrimitive(mode);
    return 0;
  }
  // GL does not allow a texture to be bound between glBegin and glEnd, so the old primitive ends
  // first.
  if (g_open) EndPrimitive();
  GLFrame = next;
  g_extents = tex;
  if (UsesGL()) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, tex.texture);
    glShadeModel(GL_SMOOTH);
  }
  BeginPrimitive(mode);
  return 0;
}

Int TPoly::Draw(const TImage& image, Int frame, const TPolyVertices& vertices, Int mode,
                Int endFlag) {
  // Line passes 36 or 72 values, four or eight vertices, and both get through.
  if (vertices.size() < 6 || vertices.size() % 2 != 0) return 0;
  GetFrame(image, frame, mode, endFlag);
  // No primitive when the frame has no texture to draw with.
  if (!g_open) return 0;
  const std::size_t count = vertices.size() / kTPolyVertexSize;
  for (std::size_t i = 0; i < count; ++i) Vertex(image, vertices, i);
  if (endFlag == 1) EndPrimitive();
  return 0;
}

Int TPoly::Line(const TImage& image, Int frame, Float x1, Float y1, Int colour1, Float x2,
                Float y2, Int colour2, Float width, Byte caps, Byte flip) {
  const TPolyVertices v =
      LineVertices(x1, y1, ARGB(colour1), x2, y2, ARGB(colour2), width, caps, flip);
  if (v.empty()) return 0;
  return Draw(image, frame, v, kStripMode, 1);
}

// DrawScreenTail calls this before its music checks, so switching music off does not skip it.
void BringLayerInStep() {
  SetColor(255, 255, 255);
  SetAlpha(1.0);
  DrawImage(GlowingDot, 10000, 10000, 0);
}
