// Drawing state, the draw calls, the GL state cache and the headless trace.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gfx_internal.h"
#include "platform/internal.h"
#include "platform/system.h"
#include "platform/trace.h"

namespace {

struct DrawState {
  Int r = 255, g = 255, b = 255;
  double alpha = 1;
  Int blend = ALPHABLEND;
  double sx = 1, sy = 1, rotation = 0;
  double sin = 0, cos = 1;  // of the rotation
};
DrawState g_state;

// What GL holds, as far as this module knows; all unknown after direct GL use or
// in a fresh context, so the next draw sends its own state again.
struct GLCache {
  bool textureKnown = false;
  unsigned texture = 0;
  bool texturingKnown = false;
  bool texturing = false;
  bool colourKnown = false;
  bool blendKnown = false;
  Int blend = 0;
};
GLCache g_gl;

// The font as one texture: 16 x 6 cells of 8 x 16.
constexpr int kFontColumns = 16, kFontRows = 6;
constexpr int kFontTexW = kFontColumns * 8, kFontTexH = kFontRows * 16;
unsigned g_fontTexture = 0;

std::vector<DrawCall> g_trace;
// Off for long runs that never read the trace back (a benchmark, a whole play).
bool g_recording = true;
DrawCall g_unrecorded;
std::size_t g_frameStart = 0;  // first call of the frame being built
std::vector<SoundEvent> g_sounds;

Int ClampByte(Int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

void SendColour() {
  glColor4ub(static_cast<GLubyte>(g_state.r), static_cast<GLubyte>(g_state.g),
             static_cast<GLubyte>(g_state.b),
             static_cast<GLubyte>(std::lround(g_state.alpha * 255.0)));
  g_gl.colourKnown = true;
}

void SendBlend() {
  switch (g_state.blend) {
    case MASKBLEND:
      glDisable(GL_BLEND);
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(GL_GEQUAL, 0.5f);
      break;
    case SOLIDBLEND:
      glDisable(GL_BLEND);
      glDisable(GL_ALPHA_TEST);
      break;
    case LIGHTBLEND:
      glEnable(GL_BLEND);
      glDisable(GL_ALPHA_TEST);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    case SHADEBLEND:
      glEnable(GL_BLEND);
      glDisable(GL_ALPHA_TEST);
      glBlendFunc(GL_DST_COLOR, GL_ZERO);
      break;
    default:  // ALPHABLEND, and what no mode names
      glEnable(GL_BLEND);
      glDisable(GL_ALPHA_TEST);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
  g_gl.blendKnown = true;
  g_gl.blend = g_state.blend;
}

void UseTexturing(bool on) {
  if (g_gl.texturingKnown && g_gl.texturing == on) return;
  if (on) {
    glEnable(GL_TEXTURE_2D);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  g_gl.texturingKnown = true;
  g_gl.texturing = on;
}

void Prepare(bool textured) {
  UseTexturing(textured);
  if (!g_gl.colourKnown) SendColour();
  if (!g_gl.blendKnown || g_gl.blend != g_state.blend) SendBlend();
}

// A trace entry carrying the drawing state; the caller fills in the rest.
// With recording off the callers return before this; a flip still comes here.
DrawCall& Record(DrawKind kind) {
  DrawCall& c = g_recording ? g_trace.emplace_back() : g_unrecorded;
  c.kind = kind;
  c.r = g_state.r;
  c.g = g_state.g;
  c.b = g_state.b;
  c.alpha = g_state.alpha;
  c.blend = g_state.blend;
  c.sx = g_state.sx;
  c.sy = g_state.sy;
  c.rotation = g_state.rotation;
  c.flip = FrameCount();
  return c;
}

bool ScaleIsZero() { return g_state.sx == 0 || g_state.sy == 0; }

// The pixel a coordinate falls in by GL's pixel-centre rule, as for Plot and
// DrawRect; kept far inside the range a line walk can afford.
std::int64_t PixelOf(double v) {
  constexpr double kFar = 1 << 20;
  if (!(v > -kFar)) return -static_cast<std::int64_t>(kFar);  // also NaN
  if (v > kFar) return static_cast<std::int64_t>(kFar);
  return static_cast<std::int64_t>(std::ceil(v - 0.5));
}

// Untextured box over whole pixels; inside glBegin(GL_QUADS).
void PixelBox(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
  glVertex2d(double(x0), double(y0));
  glVertex2d(double(x1), double(y0));
  glVertex2d(double(x1), double(y1));
  glVertex2d(double(x0), double(y1));
}

// One textured corner-to-corner box given relative to the origin (x, y), through
// the scale and the rotation; inside glBegin(GL_QUADS).
void EmitQuad(double x, double y, double lx0, double ly0, double lx1, double ly1, float u0,
              float v0, float u1, float v1) {
  const double ax = lx0 * g_state.sx, bx = lx1 * g_state.sx;
  const double ay = ly0 * g_state.sy, by = ly1 * g_state.sy;
  if (g_state.sin == 0 && g_state.cos == 1) {
    glTexCoord2f(u0, v0);
    glVertex2d(x + ax, y + ay);
    glTexCoord2f(u1, v0);
    glVertex2d(x + bx, y + ay);
    glTexCoord2f(u1, v1);
    glVertex2d(x + bx, y + by);
    glTexCoord2f(u0, v1);
    glVertex2d(x + ax, y + by);
    return;
  }
  // y points down, so this turns clockwise on screen for a positive angle.
  const double c = g_state.cos, s = g_state.sin;
  auto corner = [&](double px, double py, float u, float v) {
    glTexCoord2f(u, v);
    glVertex2d(x + c * px - s * py, y + s * px + c * py);
  };
  corner(ax, ay, u0, v0);
  corner(bx, ay, u1, v0);
  corner(bx, by, u1, v1);
  corner(ax, by, u0, v1);
}

void EnsureFontTexture() {
  if (g_fontTexture) return;
  std::vector<ARGB> pixels(kFontTexW * kFontTexH, PackARGB(0, 255, 255, 255));
  for (int code = 33; code <= 126; ++code) {
    const unsigned char* rows = gfx::GlyphRows(code);
    const int cell = code - 32;
    const int ox = (cell % kFontColumns) * 8, oy = (cell / kFontColumns) * 16;
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 8; ++c)
        if (rows[r] & (0x80 >> c)) pixels[(oy + r) * kFontTexW + ox + c] = PackARGB(255, 255, 255, 255);
  }
  GLuint tex = 0;
  glGenTextures(1, &tex);
  g_fontTexture = tex;
  gfx::BindTexture(tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kFontTexW, kFontTexH, 0, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
}

}  // namespace

// ---- drawing state ----

void SetColor(Int r, Int g, Int b) {
  g_state.r = ClampByte(r);
  g_state.g = ClampByte(g);
  g_state.b = ClampByte(b);
  // Sent at once: direct GL users (glow lines) draw with whatever colour GL holds.
  if (gfx::GLActive()) SendColour();
}

void GetColor(Int* r, Int* g, Int* b) {
  if (r) *r = g_state.r;
  if (g) *g = g_state.g;
  if (b) *b = g_state.b;
}

void SetAlpha(double a) {
  if (!(a > 0)) a = 0;  // also NaN
  if (a > 1) a = 1;
  g_state.alpha = a;
  if (gfx::GLActive()) SendColour();
}

double GetAlpha() { return g_state.alpha; }

void SetBlend(Int mode) {
  g_state.blend = mode;
  // At once, as the colour: glow lines drawn straight through GL use the mode in force.
  if (gfx::GLActive() && (!g_gl.blendKnown || g_gl.blend != mode)) SendBlend();
}

Int GetBlend() { return g_state.blend; }

void SetScale(double sx, double sy) {
  g_state.sx = sx;
  g_state.sy = sy;
}

void GetScale(double* sx, double* sy) {
  if (sx) *sx = g_state.sx;
  if (sy) *sy = g_state.sy;
}

void SetRotation(double degrees) {
  g_state.rotation = degrees;
  gfx::SinCosDegrees(degrees, &g_state.sin, &g_state.cos);
}

double GetRotation() { return g_state.rotation; }

void ResetDrawState() {
  g_state = DrawState{};
  if (gfx::GLActive()) {
    SendColour();
    SendBlend();
  }
}

// ---- draw calls ----

void Cls() {
  if (IsHeadless()) {
    if (!g_recording) return;
    Record(DrawKind::Cls);
    return;
  }
  if (!gfx::GLActive()) return;
  glClear(GL_COLOR_BUFFER_BIT);
}

void DrawImage(const TImage& img, double x, double y, Int frame) {
  Image* im = img.get();
  if (!im || !im->HasFrame(frame)) return;
  if (IsHeadless()) {
    if (!g_recording) return;
    DrawCall& c = Record(DrawKind::Image);
    c.image = im;
    c.frame = frame;
    c.x = x;
    c.y = y;
    return;
  }
  if (!gfx::GLActive()) return;
  // Even a draw that shows nothing (off screen, scale 0) goes through the bind, so
  // the game's off-screen draw brings the cache back in step.
  const unsigned tex = gfx::FrameTexture(*im, frame);
  Prepare(true);
  gfx::BindTexture(tex);
  if (ScaleIsZero()) return;
  glBegin(GL_QUADS);
  EmitQuad(x, y, -im->handleX, -im->handleY, im->width - im->handleX, im->height - im->handleY,
           0.f, 0.f, 1.f, 1.f);
  glEnd();
}

void DrawRect(double x, double y, double w, double h) {
  if (IsHeadless()) {
    if (!g_recording) return;
    DrawCall& c = Record(DrawKind::Rect);
    c.x = x;
    c.y = y;
    c.x2 = w;
    c.y2 = h;
    return;
  }
  if (!gfx::GLActive()) return;
  Prepare(false);
  glBegin(GL_QUADS);
  glVertex2d(x, y);
  glVertex2d(x + w, y);
  glVertex2d(x + w, y + h);
  glVertex2d(x, y + h);
  glEnd();
}

void DrawLine(double x1, double y1, double x2, double y2, bool drawLastPixel) {
  if (IsHeadless()) {
    if (!g_recording) return;
    DrawCall& c = Record(DrawKind::Line);
    c.x = x1;
    c.y = y1;
    c.x2 = x2;
    c.y2 = y2;
    return;
  }
  if (!gfx::GLActive()) return;
  Prepare(false);
  // Rasterised here rather than by GL, whose line rules differ between drivers at
  // the ends: one pixel per step along the longer axis, both ends included unless
  // the last is left out.
  const std::int64_t ax = PixelOf(x1), ay = PixelOf(y1), bx = PixelOf(x2), by = PixelOf(y2);
  const std::int64_t dx = bx - ax, dy = by - ay;
  const std::int64_t n = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
  const std::int64_t steps = drawLastPixel ? n + 1 : n;
  if (steps == 0) return;
  glBegin(GL_QUADS);
  if (dx == 0 || dy == 0) {  // straight: one box
    const std::int64_t ex = dx == 0 ? ax : ax + (dx > 0 ? steps - 1 : 1 - steps);
    const std::int64_t ey = dy == 0 ? ay : ay + (dy > 0 ? steps - 1 : 1 - steps);
    PixelBox(std::min(ax, ex), std::min(ay, ey), std::max(ax, ex) + 1, std::max(ay, ey) + 1);
  } else {
    for (std::int64_t i = 0; i < steps; ++i) {
      const std::int64_t px = ax + std::llround(double(dx) * double(i) / double(n));
      const std::int64_t py = ay + std::llround(double(dy) * double(i) / double(n));
      PixelBox(px, py, px + 1, py + 1);
    }
  }
  glEnd();
}

void Plot(double x, double y) {
  if (IsHeadless()) {
    if (!g_recording) return;
    DrawCall& c = Record(DrawKind::Plot);
    c.x = x;
    c.y = y;
    return;
  }
  if (!gfx::GLActive()) return;
  Prepare(false);
  glBegin(GL_QUADS);
  glVertex2d(x, y);
  glVertex2d(x + 1, y);
  glVertex2d(x + 1, y + 1);
  glVertex2d(x, y + 1);
  glEnd();
}

void DrawText(const String& text, double x, double y) {
  if (IsHeadless()) {
    if (!g_recording) return;
    DrawCall& c = Record(DrawKind::Text);
    c.x = x;
    c.y = y;
    c.text = text;
    return;
  }
  if (!gfx::GLActive()) return;
  EnsureFontTexture();
  Prepare(true);
  gfx::BindTexture(g_fontTexture);
  if (ScaleIsZero()) return;
  glBegin(GL_QUADS);
  double cx = 0;
  for (unsigned char ch : text) {
    if (ch > 32 && ch <= 126) {
      const int cell = ch - 32;
      const float u0 = float((cell % kFontColumns) * 8) / kFontTexW;
      const float v0 = float((cell / kFontColumns) * 16) / kFontTexH;
      EmitQuad(x, y, cx, 0, cx + 8, 16, u0, v0, u0 + 8.f / kFontTexW, v0 + 16.f / kFontTexH);
    }
    cx += 8;  // every character keeps its cell, drawn or not
  }
  glEnd();
}

Int TextWidth(const String& text) { return WrapMul(static_cast<Int>(text.size()), 8); }

Int TextHeight(const String& text) { return 16; }

void ResyncGLState() { gfx::InvalidateGLCache(); }

// ---- trace ----

const std::vector<DrawCall>& DrawTrace() { return g_trace; }

void ClearDrawTrace() {
  g_trace.clear();
  g_frameStart = 0;
}

std::vector<DrawCall> CurrentFrameTrace() {
  const std::size_t from = std::min(g_frameStart, g_trace.size());
  return std::vector<DrawCall>(g_trace.begin() + static_cast<std::ptrdiff_t>(from), g_trace.end());
}

void RecordDraw(const DrawCall& c) {
  if (IsHeadless() && g_recording) g_trace.push_back(c);
}

void SetDrawTraceRecording(bool on) { g_recording = on; }

const std::vector<SoundEvent>& SoundTrace() { return g_sounds; }

void ClearSoundTrace() { g_sounds.clear(); }

void RecordSound(const SoundEvent& e) {
  if (IsHeadless()) g_sounds.push_back(e);
}

// ---- hooks of the other graphics modules ----

namespace gfx {

void BindTexture(unsigned texture) {
  if (g_gl.textureKnown && g_gl.texture == texture) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  g_gl.textureKnown = true;
  g_gl.texture = texture;
}

void ForgetTexture(unsigned texture) {
  if (g_gl.textureKnown && g_gl.texture == texture) g_gl.textureKnown = false;
}

void InvalidateGLCache() { g_gl = GLCache{}; }

void OnContextCreated() {
  InvalidateGLCache();
  g_fontTexture = 0;
  SendColour();
  SendBlend();
}

void OnContextDestroyed() {
  InvalidateGLCache();
  g_fontTexture = 0;
}

void RecordFlip(Int sync) {
  Record(DrawKind::Flip).frame = sync;
  g_frameStart = g_trace.size();
}

void RecordGrab(const Image* img, Int frame, Int x, Int y) {
  DrawCall& c = Record(DrawKind::Grab);
  c.image = img;
  c.frame = frame;
  c.x = x;
  c.y = y;
}

}  // namespace gfx

namespace platform_internal {

void ResetGraphicsState() {
  g_state = DrawState{};
  g_recording = true;
  g_frameStart = std::min(g_frameStart, g_trace.size());
  gfx::ResetImageState();
  gfx::OnModeReset();
  if (gfx::GLActive()) {
    gfx::InvalidateGLCache();
    SendColour();
    SendBlend();
  }
}

}  // namespace platform_internal
