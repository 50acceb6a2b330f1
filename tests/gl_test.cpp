// The 2D layer on a real (offscreen) GL context: what lands in the back buffer.
#include <GL/gl.h>
#include <SDL.h>
#include <png.h>

#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gfx_internal.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/harness/harness.h"

namespace {

// Draws through the 2D layer and compares what comes back from the back buffer, pixel by pixel,
// with colours worked out by hand. Test pictures are written as PNG files and loaded again, so
// decoding and texture upload are part of what is checked. The fixture clears the screen before
// each test, and tests that change colour, alpha, blend or scale must put them back before drawing
// something that relies on the defaults. Several tests call GL directly or close the context, to
// check that the layer recovers its own state and its images.
constexpr ARGB kBlack = PackARGB(255, 0, 0, 0);
constexpr ARGB kWhite = PackARGB(255, 255, 255, 255);
constexpr ARGB kRed = PackARGB(255, 255, 0, 0);
constexpr ARGB kGreen = PackARGB(255, 0, 255, 0);
constexpr ARGB kBlue = PackARGB(255, 0, 0, 255);

// Expects px to hold w * h pixels, row by row from the top. Returns false if the file can't be
// opened, libpng reports an error or the closing flush fails.
bool WriteRgbaPng(const String& path, int w, int h, const std::vector<ARGB>& px) {
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Constructed before setjmp, so a jump back from libpng skips no constructor or destructor and
  // the early return still frees it.
  std::vector<unsigned char> row(std::size_t(w) * 4);
  // libpng reports errors by jumping back here with a nonzero value, so every libpng write call
  // has to come after this point.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    return false;
  }
  png_init_io(png, fp);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const ARGB p = px[std::size_t(y) * w + x];
      // PNG wants the bytes as R, G, B, A while the pixel is packed with alpha on top: 0xFFFF0000
      // becomes FF 00 00 FF.
      row[x * 4] = (p >> 16) & 255;
      row[x * 4 + 1] = (p >> 8) & 255;
      row[x * 4 + 2] = p & 255;
      row[x * 4 + 3] = p >> 24;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may reach the disk only now, so a failed close means an incomplete file.
  return std::fclose(fp) == 0;
}

::testing::AssertionResult Near(ARGB got, ARGB want, int tolerance = 2) {
  // Shifts 0, 8 and 16 compare blue, green and red; alpha is left out. The tolerance absorbs
  // rounding in the blending, where 127.5 may land on 127 or 128.
  for (int shift = 0; shift < 24; shift += 8) {
    const int g = (got >> shift) & 255, w = (want >> shift) & 255;
    if (std::abs(g - w) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "got %08X, want %08X", got, want);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

class GLTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // tested here before anything is drawn.
    if (IsSkipped() || HasFatalFailure()) return;
    Cls();
  }
  // An image from pixels, through a PNG file like every picture of the game.
  TImage Picture(int w, int h, const std::vector<ARGB>& px, Int flags = 9) {
    // The counter gives each picture of a test its own file, so a later one never overwrites the
    // file behind an earlier image.
    const String path = SandboxHome() + "/p" + std::to_string(count_++) + ".png";
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(WriteRgbaPng(path, w, h, px));
    TImage img = LoadImage(path, flags);
    EXPECT_TRUE(img);
    return img;
  }
  TImage Solid(int w, int h, ARGB colour, Int flags = 9) {
    return Picture(w, h, std::vector<ARGB>(std::size_t(w) * h, colour), flags);
  }
  // Lit (not black) pixels in a rectangle.
  int Lit(Int x, Int y, Int w, Int h) {
    int n = 0;
    // The alpha byte is masked off, otherwise opaque black would count as lit.
    for (ARGB p : ReadPixels(x, y, w, h)) n += (p & 0xFFFFFF) != 0;
    return n;
  }
  int count_ = 0;
};

TEST_F(GLTest, WindowIsOpenAtItsSize) {
  EXPECT_TRUE(GraphicsOpen());
  EXPECT_EQ(GraphicsWidth(), 1024);
  EXPECT_EQ(GraphicsHeight(), 768);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 1024);
  EXPECT_EQ(viewport[3], 768);
  // Outside the window a read gives 0, which differs from opaque black, 0xFF000000. Row 768 is the
  // first one below the screen.
  EXPECT_EQ(ReadPixel(-1, 0), 0u);
  EXPECT_EQ(ReadPixel(0, 768), 0u);
  EXPECT_EQ(ReadPixel(5, 5), kBlack);
}

TEST_F(GLTest, BlendModesAndAlpha) {
  struct Case {
    const char* what;
    Int blend;
    double alpha;
    ARGB dst, src, want;
  };
  // The expected colours follow from the blend formulas. Quarter alpha gives 200 * 0.75 = 150, 100
  // * 0.75 = 75 and 200 * 0.25 = 50. Light adds the source times alpha: 100 + 100 * 0.5 = 150.
  // Shade multiplies: 200 * 128 / 255 is about 100.
  const std::vector<Case> cases = {
      {"alpha blend, opaque", ALPHABLEND, 1, kBlue, kRed, kRed},
      {"alpha blend, half", ALPHABLEND, 0.5, kBlue, kRed, PackARGB(255, 128, 0, 127)},
      {"alpha blend, quarter", ALPHABLEND, 0.25, PackARGB(255, 200, 100, 0),
       PackARGB(255, 0, 0, 200), PackARGB(255, 150, 75, 50)},
      {"light blend, half", LIGHTBLEND, 0.5, PackARGB(255, 100, 50, 0),
       PackARGB(255, 100, 100, 100), PackARGB(255, 150, 100, 50)},
      {"light blend saturates", LIGHTBLEND, 1, PackARGB(255, 200, 0, 0), kRed, kRed},
      {"solid ignores alpha", SOLIDBLEND, 0.5, kBlue, kRed, kRed},
      {"shade multiplies", SHADEBLEND, 1, PackARGB(255, 200, 100, 50),
       PackARGB(255, 128, 255, 0), PackARGB(255, 100, 100, 0)},
      {"mask passes above half", MASKBLEND, 0.6, kBlue, kRed, kRed},
      {"mask drops below half", MASKBLEND, 0.4, kBlue, kRed, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TImage src = Solid(8, 8, c.src);
    // Clears the blend and alpha left by the previous case, which would otherwise affect the
    // destination rectangle too.
    ResetDrawState();
    Cls();
    SetColor((c.dst >> 16) & 255, (c.dst >> 8) & 255, c.dst & 255);
    DrawRect(0, 0, 16, 16);
    // Images are tinted by the current colour, so it must be white again before the source is
    // drawn.
    SetColor(255, 255, 255);
    SetAlpha(c.alpha);
    SetBlend(c.blend);
    DrawImage(src, 4, 4);
    EXPECT_TRUE(Near(ReadPixel(6, 6), c.want));
    EXPECT_TRUE(Near(ReadPixel(1, 1), c.dst));  // outside the image
  }
}

TEST_F(GLTest, ImageAlphaAndGlobalAlphaMultiply) {
  TImage half = Picture(4, 1, {PackARGB(128, 255, 255, 255), PackARGB(0, 255, 255, 255),
                               kWhite, PackARGB(64, 255, 255, 255)});
  SetAlpha(0.5);
  DrawImage(half, 10, 10);
  // Both alphas multiply: 128 / 255 * 0.5 over black gives about 64, and the last pixel's 64 / 255
  // * 0.5 gives about 32.
  EXPECT_TRUE(Near(ReadPixel(10, 10), PackARGB(255, 64, 64, 64)));
  EXPECT_EQ(ReadPixel(11, 10), kBlack);
  EXPECT_TRUE(Near(ReadPixel(12, 10), PackARGB(255, 128, 128, 128)));
  EXPECT_TRUE(Near(ReadPixel(13, 10), PackARGB(255, 32, 32, 32)));
}

TEST_F(GLTest, ColourTintsImagesAndFillsShapes) {
  TImage img = Solid(4, 4, PackARGB(255, 200, 100, 50));
  SetColor(128, 255, 0);
  DrawImage(img, 0, 0);
  // Each channel is multiplied by the tint over 255: 200 * 128 / 255 is about 100, 100 stays as it
  // is, and 50 * 0 is 0.
  EXPECT_TRUE(Near(ReadPixel(2, 2), PackARGB(255, 100, 100, 0)));
  SetColor(10, 20, 30);
  DrawRect(20, 0, 4, 4);
  EXPECT_EQ(ReadPixel(21, 1), PackARGB(255, 10, 20, 30));
  SetColor(255, 255, 255);
  DrawImage(img, 40, 0);
  EXPECT_EQ(ReadPixel(41, 1), PackARGB(255, 200, 100, 50));
}

TEST_F(GLTest, ShapesCoverExactPixels) {
  // Each region leaves a margin around its shape, so stray pixels beside the shape raise the count
  // as well as missing ones lowering it.
  struct Case {
    const char* what;
    std::function<void()> draw;
    Int x, y, w, h;  // region to count in
    int lit;
  };
  // A line lights one pixel per step along its longer axis, both ends included: x from 100 to 109
  // is 10 pixels, or 9 when the last argument leaves out the end.
  const std::vector<Case> cases = {
      {"rect 3 x 2", [] { DrawRect(10, 10, 3, 2); }, 5, 5, 15, 15, 6},
      {"plot", [] { Plot(20, 20); }, 15, 15, 10, 10, 1},
      {"vertical line with its end", [] { DrawLine(30, 30, 30, 35); }, 25, 25, 10, 15, 6},
      {"vertical line without", [] { DrawLine(40, 30, 40, 35, false); }, 35, 25, 10, 15, 5},
      {"horizontal line", [] { DrawLine(50, 40, 55, 40); }, 45, 35, 15, 10, 6},
      {"a line of one point", [] { DrawLine(70, 40, 70, 40); }, 65, 35, 10, 10, 1},
      {"a point without its end", [] { DrawLine(70, 40, 70, 40, false); }, 65, 35, 10, 10, 0},
      {"diagonal", [] { DrawLine(84, 34, 80, 30); }, 75, 25, 15, 15, 5},
      {"shallow, without its end", [] { DrawLine(100, 30, 109, 33, false); }, 95, 25, 20, 15, 9},
  };
  for (const Case& c : cases) {
    Cls();
    c.draw();
    EXPECT_EQ(Lit(c.x, c.y, c.w, c.h), c.lit) << c.what;
  }
  Cls();
  DrawRect(10, 10, 3, 2);
  EXPECT_EQ(ReadPixel(10, 10), kWhite);
  EXPECT_EQ(ReadPixel(12, 11), kWhite);
  EXPECT_EQ(ReadPixel(13, 11), kBlack);
  Plot(20, 21);
  EXPECT_EQ(ReadPixel(20, 21), kWhite);
  // Drawn from the lower right to the upper left, the line still has to light both ends and the
  // middle.
  DrawLine(84, 34, 80, 30);
  EXPECT_EQ(ReadPixel(80, 30), kWhite);
  EXPECT_EQ(ReadPixel(82, 32), kWhite);
  EXPECT_EQ(ReadPixel(84, 34), kWhite);
}

TEST_F(GLTest, ScaleTwoKeepsHardPixelsUnlessFiltered) {
  const std::vector<ARGB> checker = {kBlack, kWhite, kWhite, kBlack};
  TImage nearest = Picture(2, 2, checker, 9);
  SetScale(2, 2);
  DrawImage(nearest, 100, 100);
  // Each source pixel becomes a 2 x 2 block. At x = 2, y = 1 the index is 0 * 2 + 1, the white
  // pixel at the top right.
  std::vector<ARGB> expected;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) expected.push_back(checker[(y / 2) * 2 + x / 2]);
  EXPECT_EQ(ReadPixels(100, 100, 4, 4), expected);
  EXPECT_EQ(ReadPixel(104, 101), kBlack);  // positions are not scaled, sizes are
  EXPECT_EQ(ReadPixel(99, 101), kBlack);

  TImage filtered = Picture(2, 2, checker, FILTEREDIMAGE);
  SetScale(8, 8);
  DrawImage(filtered, 200, 100);
  // Counts greys that are in neither source colour. Only filtering can produce them, so hard-edged
  // scaling would leave this at 0.
  int between = 0;
  for (ARGB p : ReadPixels(200, 100, 16, 16)) {
    const int v = p & 255;
    between += v > 10 && v < 245;
  }
  EXPECT_GT(between, 32);

  // A scale of 0 on one axis leaves the image without area, so nothing may be lit.
  SetScale(0, 1);
  DrawImage(nearest, 300, 100);
  EXPECT_EQ(Lit(290, 90, 30, 30), 0);
}

TEST_F(GLTest, RotationTurnsClockwiseAboutTheHandle) {
  // A 4 x 1 bar, green at its first pixel.
  TImage bar = Picture(4, 1, {kGreen, kRed, kRed, kRed});
  SetRotation(90);
  DrawImage(bar, 200, 200);
  // Turned a quarter clockwise about its top-left corner it hangs down from the
  // pivot, in the column left of it, green end at the top.
  EXPECT_EQ(ReadPixel(199, 200), kGreen);
  EXPECT_EQ(ReadPixel(199, 203), kRed);
  EXPECT_EQ(ReadPixel(199, 204), kBlack);
  EXPECT_EQ(Lit(195, 195, 15, 15), 4);

  Cls();
  SetRotation(-90);
  DrawImage(bar, 200, 200);
  // Turned the other way the bar stands up from the pivot, in the column to its right: pixel i
  // lands on row 199 - i, so green is at 199 and the last red at 196.
  EXPECT_EQ(ReadPixel(200, 199), kGreen);
  EXPECT_EQ(ReadPixel(200, 196), kRed);

  // About a centre handle: a 3 x 1 bar turned 90 stands on the same centre pixel.
  TImage mid = Picture(3, 1, {kGreen, kWhite, kRed});
  MidHandleImage(mid);
  Cls();
  SetRotation(90);
  // The handle is at the middle of the bar, 1.5 by 0.5 pixels in. The half-pixel position puts the
  // turned bar's edges on whole pixels, columns 300 to 301 and rows 299 to 302; a whole number
  // would leave them in mid-pixel.
  DrawImage(mid, 300.5, 300.5);
  EXPECT_EQ(ReadPixel(300, 299), kGreen);
  EXPECT_EQ(ReadPixel(300, 300), kWhite);
  EXPECT_EQ(ReadPixel(300, 301), kRed);
  EXPECT_EQ(Lit(295, 295, 10, 10), 3);
}

TEST_F(GLTest, TextShowsTheFontsGlyphs) {
  SetColor(0, 255, 0);
  // The escape ends before the g, which is no hex digit, so this is three characters. The control
  // character is expected to draw as a blank that still takes up its 8 columns.
  DrawText("A\x01g", 40, 50);
  const std::vector<ARGB> px = ReadPixels(40, 50, 24, 16);
  const char text[] = {'A', ' ', 'g'};
  for (int i = 0; i < 3; ++i) {
    const unsigned char* rows = gfx::GlyphRows(text[i]);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) {
        // Each glyph row is one byte with its leftmost pixel in the top bit.
        const bool ink = rows[y] & (0x80 >> x);
        ASSERT_EQ(px[y * 24 + i * 8 + x], ink ? kGreen : kBlack)
            << "character " << i << " at " << x << "," << y;
      }
  }
}

TEST_F(GLTest, GrabCopiesTheBackBufferOpaque) {
  // A scene with a half-transparent draw in it.
  SetColor(200, 40, 90);
  DrawRect(90, 40, 100, 60);
  SetColor(255, 255, 255);
  SetAlpha(0.5);
  DrawImage(Solid(20, 10, kBlue), 120, 60);
  SetAlpha(1);
  DrawText("grab", 100, 70);

  TImage buf = CreateImage(64, 32, 1, 9);
  GrabImage(buf, 100, 50);
  const std::vector<ARGB> screen = ReadPixels(100, 50, 64, 32);
  const std::vector<ARGB> grabbed = FramePixels(buf, 0);
  EXPECT_EQ(grabbed, screen);
  // Checked separately so that a grab can't take over the transparency of what was drawn; it must
  // be opaque everywhere.
  for (ARGB p : grabbed) ASSERT_EQ(p >> 24, 255u);

  // Drawn back, the grab shows the same pixels, black included (nothing masked).
  Cls();
  DrawImage(buf, 300, 300);
  EXPECT_EQ(ReadPixels(300, 300, 64, 32), screen);
  // And at half alpha over black, half as bright.
  Cls();
  SetAlpha(0.5);
  DrawImage(buf, 0, 0);
  // Pixel (20, 20) of the grab was (120, 70) on the screen, one row below the blue image, so it is
  // the plain rectangle colour: 200, 40, 90 halved to 100, 20, 45.
  EXPECT_TRUE(Near(ReadPixel(20, 20), PackARGB(255, 100, 20, 45)));

  // Beyond the screen's edge a grab is opaque black.
  Cls();
  SetAlpha(1);
  DrawRect(0, 0, 10, 10);
  GrabImage(buf, -4, -2);
  const std::vector<ARGB> edge = FramePixels(buf, 0);
  EXPECT_EQ(edge[0], kBlack);
  // With the grab starting at (-4, -2), screen pixel (0, 0) lands at column 4, row 2 of the image.
  // Column 5, row 1 would be screen row -1, which is outside.
  EXPECT_EQ(edge[2 * 64 + 4], kWhite);
  EXPECT_EQ(edge[1 * 64 + 5], kBlack);
}

TEST_F(GLTest, FullScreenGrabRedrawsOneToOne) {
  // Sixteen blocks of 64 fill the width of 1024, each 40 lower and in another colour, so a shift,
  // flip or rescale of the redrawn picture changes pixels.
  for (int i = 0; i < 16; ++i) {
    SetColor(i * 16, 255 - i * 16, (i * 77) & 255);
    DrawRect(i * 64, i * 40, 64, 300);
  }
  DrawText("Loading resources...", 352, 400);
  const std::vector<ARGB> before = ReadPixels(0, 0, 1024, 768);
  TImage bufferscreen = CreateImage(1024, 768, 1, 9);
  GrabImage(bufferscreen, 0, 0);
  Cls();
  // The loop leaves the colour at 240, 15, 131, which would tint the redrawn picture.
  ResetDrawState();
  DrawImage(bufferscreen, 0, 0);
  EXPECT_TRUE(ReadPixels(0, 0, 1024, 768) == before);
}

TEST_F(GLTest, DirectGLThenResyncDrawsTheRightImage) {
  TImage red = Solid(4, 4, kRed);
  DrawImage(red, 0, 0);  // the cache now holds red's texture and white

  // Behind the layer's back: another texture, another colour, texturing off.
  GLuint foreign = 0;
  glGenTextures(1, &foreign);
  glBindTexture(GL_TEXTURE_2D, foreign);
  const ARGB blue = kBlue;
  // Reads the packed ARGB word directly: with this format and type, alpha is the top byte and blue
  // the lowest.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &blue);
  glColor4ub(0, 0, 0, 255);
  // Drops what the layer remembers of the GL state. Without it the layer could take red's texture
  // and white as still set, skip sending them, and draw with the foreign texture or in black.
  ResyncGLState();
  DrawImage(red, 10, 0);
  EXPECT_EQ(ReadPixel(11, 1), kRed);

  glDisable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, foreign);
  glColor4ub(0, 0, 0, 255);
  ResyncGLState();
  DrawImage(red, 20, 0);
  EXPECT_EQ(ReadPixel(21, 1), kRed);

  // A frame handed out for direct GL: whatever GL does next, the layer re-sends its
  // own state on its next draw, of the same image too.
  FrameTexture ft;
  // Asking for the texture stands in for the resync here; no ResyncGLState follows the direct
  // calls below.
  ASSERT_TRUE(GetFrameTexture(red, 0, &ft));
  glBindTexture(GL_TEXTURE_2D, foreign);
  glColor4ub(0, 0, 0, 255);
  DrawImage(red, 30, 0);
  EXPECT_EQ(ReadPixel(31, 1), kRed);
  glDeleteTextures(1, &foreign);
}

TEST_F(GLTest, GlowLineBatchAndTheOffScreenResync) {
  // A soft white dot with its own alpha, drawn filtered, centred: the glow image.
  std::vector<ARGB> dotPx(16 * 16, PackARGB(0, 255, 255, 255));
  for (int y = 6; y < 10; ++y)
    for (int x = 6; x < 10; ++x) dotPx[y * 16 + x] = kWhite;
  TImage dot = Picture(16, 16, dotPx, -1);
  MidHandleImage(dot);
  TImage red = Solid(4, 4, kRed);

  FrameTexture ft;
  // The image has a single frame, so index 1 is refused.
  EXPECT_FALSE(GetFrameTexture(dot, 1, &ft));
  ASSERT_TRUE(GetFrameTexture(dot, 0, &ft));
  // The frame fills its whole texture, so the batch below can use the corners without any padding
  // showing.
  EXPECT_EQ(ft.u0, 0.f);
  EXPECT_EQ(ft.v0, 0.f);
  EXPECT_EQ(ft.u1, 1.f);
  EXPECT_EQ(ft.v1, 1.f);

  SetColor(0, 0, 100);
  DrawRect(100, 100, 40, 40);
  // The batch: light blend in force at once, the texture bound by hand, vertex colours.
  SetBlend(LIGHTBLEND);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, ft.texture);
  // The strip needs its corners in this zigzag order: top left, bottom left, top right, bottom
  // right. It stretches 16 texels over 40 pixels, 2.5 each, so the white square covers pixels 115
  // to 125 each way.
  glBegin(GL_TRIANGLE_STRIP);
  glColor4ub(200, 50, 0, 255);
  glTexCoord2f(ft.u0, ft.v0);
  glVertex2f(100, 100);
  glTexCoord2f(ft.u0, ft.v1);
  glVertex2f(100, 140);
  glTexCoord2f(ft.u1, ft.v0);
  glVertex2f(140, 100);
  glTexCoord2f(ft.u1, ft.v1);
  glVertex2f(140, 140);
  glEnd();
  SetBlend(ALPHABLEND);
  // Centre of the dot: its texel colour times the vertex colour, added to the blue.
  EXPECT_TRUE(Near(ReadPixel(120, 120), PackARGB(255, 200, 50, 100), 3));

  // The game's way back: white, alpha 1, the dot drawn off the screen.
  SetColor(255, 255, 255);
  SetAlpha(1);
  // Lights no pixel, but makes the layer send its own texture and colour again after the batch
  // left its vertex colour in GL.
  DrawImage(dot, 10000, 10000);
  DrawImage(red, 0, 0);
  EXPECT_EQ(ReadPixel(1, 1), kRed);
  // With its handle at (8, 8) the dot covers columns 50 to 65 and rows 0 to 15. Its white square
  // includes (58, 8), while (50, 0) is a transparent corner.
  DrawImage(dot, 58, 8);
  EXPECT_EQ(ReadPixel(58, 8), kWhite);
  EXPECT_EQ(ReadPixel(50, 0), kBlack);
  EXPECT_EQ(GetBlend(), ALPHABLEND);
}

TEST_F(GLTest, ScreenshotReadsBackAsPng) {
  SetColor(30, 60, 200);
  DrawRect(0, 0, 1024, 566);
  SetColor(255, 255, 255);
  DrawText("Quorvane screenshot", 400, 300);
  DrawImage(Solid(50, 50, kGreen), 100, 100);
  const String path = SandboxHome() + "/shot.png";
  ASSERT_TRUE(SaveScreenshot(path));
  TImage shot = LoadImage(path, 0);
  ASSERT_TRUE(shot);
  EXPECT_EQ(ImageWidth(shot), 1024);
  EXPECT_EQ(ImageHeight(shot), 768);
  // PNG is lossless, so the file must match the back buffer exactly, alpha included.
  EXPECT_TRUE(FramePixels(shot, 0) == ReadPixels(0, 0, 1024, 768));
  // Missing folders aren't created; the save reports failure instead.
  EXPECT_FALSE(SaveScreenshot(SandboxHome() + "/no/such/folder/shot.png"));
}

TEST_F(GLTest, FlipPacesToSixtyAndPumpsEvents) {
  using Clock = std::chrono::steady_clock;
  for (Int sync : {-1, 1}) {
    // One flip before the clock starts, so the timing begins at a frame boundary.
    Flip(sync);
    const auto start = Clock::now();
    for (int i = 0; i < 6; ++i) Flip(sync);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // Six frames at 60 a second take 100 ms; 90 leaves room for the first wait being a little
    // short.
    EXPECT_GE(ms, 90) << "Flip(" << sync << ") ran faster than 60 a second";
  }
  const long frames = FrameCount();
  Flip(0);
  EXPECT_EQ(FrameCount(), frames + 1);
}

TEST_F(GLTest, EventPumpTurnsWindowEventsIntoKeysAndCloseRequests) {
  // Queues a made-up SDL event, so the test needs no keyboard and no window focus.
  auto key = [](Uint32 type, SDL_Scancode code, int repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = static_cast<Uint8>(repeat);
    SDL_PushEvent(&e);
  };
  FlushKeys();
  // Reading the close request also clears it, so this drops one left over from earlier.
  AppTerminate();
  key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, 0);
  key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, 1);  // auto-repeat: no second press
  key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, 0);
  Flip(0);
  EXPECT_EQ(KeyDown(KEY_LEFT), 1);
  EXPECT_EQ(KeyHit(KEY_LEFT), 1);
  EXPECT_EQ(KeyHit(KEY_ENTER), 1);
  key(SDL_KEYUP, SDL_SCANCODE_LEFT, 0);
  // No Flip comes between the release and this check, so KeyDown has to pump the event queue
  // itself.
  EXPECT_EQ(KeyDown(KEY_LEFT), 0);

  key(SDL_KEYDOWN, SDL_SCANCODE_S, 0);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  // The key-up may go to another window once focus is lost, so a held key would otherwise stay
  // down.
  EXPECT_EQ(KeyDown(KEY_S), 0);  // released with the focus

  EXPECT_EQ(AppTerminate(), 0);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Flip(0);
  EXPECT_EQ(AppTerminate(), 1);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  // The window's close button counts like SDL_QUIT, and the request is seen without a Flip. The
  // second read gives 0 because each request is reported once.
  EXPECT_EQ(AppTerminate(), 1);
  EXPECT_EQ(AppTerminate(), 0);
}

TEST_F(GLTest, ImagesOutliveTheirContext) {
  TImage red = Solid(4, 4, kRed);
  // This image has no file behind it, so its grabbed pixels must survive outside the GL context to
  // be drawn in the next one.
  TImage grab = CreateImage(2, 2);
  DrawRect(0, 0, 2, 2);
  GrabImage(grab, 0, 0);
  // Closing the context destroys its textures; both images have to be uploaded again when first
  // drawn in the new one.
  platform_internal::ShutdownGraphics();
  EXPECT_FALSE(GraphicsOpen());
  ASSERT_EQ(Graphics(1024, 768, 0, 60, 0), 1);
  Cls();
  DrawImage(red, 10, 10);
  DrawImage(grab, 20, 20);
  EXPECT_EQ(ReadPixel(11, 11), kRed);
  EXPECT_EQ(ReadPixel(21, 21), kWhite);
}

// Sheet frames go up straight from the sheet's rows, and come back from the file
// in a new context: each frame its own cell; a frame that took a grab keeps it.
TEST_F(GLTest, SheetFramesShowTheirCellsAlsoInANewContext) {
  // 7 x 5, cells of 3 x 2: cells 1..3 are the frames; a clear pixel in each.
  constexpr ARGB kClear = PackARGB(0, 255, 0, 255);
  // Gives each sheet position its own colour, at most 185 red and 205 green, so a frame taken from
  // the wrong cell or row can't match.
  auto at = [](int x, int y) { return PackARGB(255, 30 * x + 5, 50 * y + 5, 200); };
  std::vector<ARGB> sheet;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) sheet.push_back(x % 3 == 1 && y % 2 == 1 ? kClear : at(x, y));
  const String path = SandboxHome() + "/cells.png";
  ASSERT_TRUE(WriteRgbaPng(path, 7, 5, sheet));
  // The 7 x 5 sheet holds two cells across and two down; column 6 and row 4 are left over.
  // Skipping cell 0, the frames start at (3, 0), (0, 2) and (3, 2), as listed in cellX and cellY.
  TImage img = LoadAnimImage(path, 3, 2, 1, 3, 9);
  ASSERT_TRUE(img);
  const int cellX[] = {3, 0, 3}, cellY[] = {0, 2, 2};
  auto cell = [&](int f) {
    std::vector<ARGB> px;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        const ARGB p = sheet[std::size_t(cellY[f] + y) * 7 + std::size_t(cellX[f] + x)];
        px.push_back(p == kClear ? kBlack : p);  // drawn over black
      }
    return px;
  };
  auto drawn = [&](int f) {
    Cls();
    DrawImage(img, 100, 100, f);
    return ReadPixels(100, 100, 3, 2);
  };
  for (int f = 0; f < 3; ++f) EXPECT_EQ(drawn(f), cell(f)) << "frame " << f;

  DrawRect(0, 0, 3, 2);
  // Only frame 2 is overwritten; frames 0 and 1 must still show their cells afterwards.
  GrabImage(img, 0, 0, 2);
  EXPECT_EQ(FramePixels(img, 2), std::vector<ARGB>(6, kWhite));

  platform_internal::ShutdownGraphics();
  ASSERT_EQ(Graphics(1024, 768, 0, 60, 0), 1);
  for (int f = 0; f < 2; ++f) EXPECT_EQ(drawn(f), cell(f)) << "frame " << f << ", new context";
  // The sheet's own cell must not come back here: the grab replaced it for good.
  EXPECT_EQ(drawn(2), std::vector<ARGB>(6, kWhite));
  // Frame 0 lies one right and one down, so the two overlap at pixels (1, 1) and (2, 1).
  EXPECT_EQ(ImagesCollide(img, 0, 0, 2, img, 1, 1, 0), 1) << "the grab is solid everywhere";
}

}  // namespace
