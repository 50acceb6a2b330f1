// The 2D layer without GL: PNG decoding and the mask, frames, pixel collision, the
// drawing state and the headless trace.
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx_internal.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "tests/harness/harness.h"

namespace {

// A masked pixel keeps its colour and loses its alpha alone, so the tests write masked magenta as
// kMagenta & 0xFFFFFF and masked black as plain 0.
constexpr ARGB kMagenta = PackARGB(255, 255, 0, 255);
constexpr ARGB kRed = PackARGB(255, 255, 0, 0);
constexpr ARGB kBlack = PackARGB(255, 0, 0, 0);
constexpr ARGB kWhite = PackARGB(255, 255, 255, 255);

// A PNG as libpng writes it: raw rows in the file's own format.
struct PngFile {
  int width = 0, height = 0;
  int colorType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  std::vector<unsigned char> rows;  // tightly packed
  std::vector<png_color> palette;
  std::vector<unsigned char> trns;  // palette alpha
};

// Writes the rows as they stand, without conversion, so they must already match colorType and
// bitDepth. Returns false if the file can't be opened, if libpng reports an error or if closing
// fails.
bool WritePng(const String& path, const PngFile& f) {
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, so this branch has to release both the
  // write struct and the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    return false;
  }
  png_init_io(png, fp);
  png_set_IHDR(png, info, f.width, f.height, f.bitDepth, f.colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The palette and its alpha have to be set before png_write_info, which writes the chunks that
  // precede the pixel data.
  if (!f.palette.empty())
    png_set_PLTE(png, info, f.palette.data(), static_cast<int>(f.palette.size()));
  if (!f.trns.empty())
    png_set_tRNS(png, info, f.trns.data(), static_cast<int>(f.trns.size()), nullptr);
  png_write_info(png, info);
  // The stride comes from the data itself, so it fits any format: the two 16-bit grey pixels below
  // give 4 bytes / 1 row = 4. The rows must divide evenly by the height, and the height must not
  // be 0.
  const std::size_t stride = f.rows.size() / f.height;
  for (int y = 0; y < f.height; ++y)
    png_write_row(png, const_cast<png_bytep>(f.rows.data() + y * stride));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk as late as the close, so its result decides whether the file
  // is whole.
  return std::fclose(fp) == 0;
}

// Drops the alpha byte of the given pixels. The height follows from the count, so px must hold
// whole rows: 4 pixels at width 2 make 2 rows. A width of 0 would divide by zero.
PngFile Rgb(std::vector<ARGB> px, int w) {
  PngFile f;
  f.width = w;
  f.height = static_cast<int>(px.size()) / w;
  for (ARGB p : px) {
    f.rows.push_back((p >> 16) & 255);
    f.rows.push_back((p >> 8) & 255);
    f.rows.push_back(p & 255);
  }
  return f;
}

PngFile Rgba(std::vector<ARGB> px, int w) {
  // An empty picture to start from; width 1 keeps the division in Rgb valid, and the size and rows
  // are replaced below.
  PngFile f = Rgb({}, 1);
  f.width = w;
  f.height = static_cast<int>(px.size()) / w;
  f.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  f.rows.clear();
  for (ARGB p : px) {
    f.rows.push_back((p >> 16) & 255);
    f.rows.push_back((p >> 8) & 255);
    f.rows.push_back(p & 255);
    // PNG stores alpha after the three colours, while ARGB holds it in the top byte.
    f.rows.push_back(p >> 24);
  }
  return f;
}

class GraphicsTest : public HeadlessTest {
 protected:
  String Path(const String& name) const { return SandboxHome() + "/" + name; }
  // Writing a name again replaces the earlier file. A failed write marks the test as failed but
  // still returns the path, so the load that follows will run.
  String Write(const String& name, const PngFile& f) {
    const String path = Path(name);
    EXPECT_TRUE(WritePng(path, f)) << path;
    return path;
  }
};

// ---- the mask and an image's own alpha ----

struct MaskCase {
  const char* what;
  PngFile file;
  Int flags;
  // When false, the case runs with the black mask that the loop sets first.
  bool setMagentaMask;
  std::vector<ARGB> expected;
};

// Runs a table of small files through a real write and load, then compares the whole first frame.
// The flags 9 and -1 let the mask apply, 0 and FILTEREDIMAGE do not, and a file with alpha of its
// own keeps it whatever the flags.
TEST_F(GraphicsTest, MaskAppliesOnlyWithTheFlagAndWithoutOwnAlpha) {
  PngFile palette;
  palette.width = 3;
  palette.height = 1;
  palette.colorType = PNG_COLOR_TYPE_PALETTE;
  palette.palette = {{255, 0, 255}, {255, 0, 0}, {0, 0, 255}};
  palette.rows = {0, 1, 2};
  PngFile paletteTrns = palette;
  // Alpha by palette index: 0, 255 and 100. Index 0 looks the same masked or not, so it is the 100
  // on blue that proves the file's alpha was used.
  paletteTrns.trns = {0, 255, 100};

  PngFile grey16;
  grey16.width = 2;
  grey16.height = 1;
  grey16.colorType = PNG_COLOR_TYPE_GRAY;
  grey16.bitDepth = 16;
  // A 16-bit sample takes two bytes, so this is one black and one white pixel.
  grey16.rows = {0x00, 0x00, 0xFF, 0xFF};

  PngFile rgb16;
  rgb16.width = 1;
  rgb16.height = 1;
  rgb16.bitDepth = 16;
  // The samples are FF10, 20FF and 0030, high byte first, and become FF, 20 and 00. The middle one
  // tells cutting from rounding: 20FF rounded to the nearest 8-bit level would be 21.
  rgb16.rows = {0xFF, 0x10, 0x20, 0xFF, 0x00, 0x30};  // high bytes count

  const std::vector<MaskCase> cases = {
      {"rgb, masked flag", Rgb({kMagenta, kRed}, 2), 9, true,
       {kMagenta & 0xFFFFFF, kRed}},
      {"rgb, automatic flags", Rgb({kMagenta, kRed}, 2), -1, true,
       {kMagenta & 0xFFFFFF, kRed}},
      {"rgb, no masked flag", Rgb({kMagenta, kRed}, 2), 0, true, {kMagenta, kRed}},
      {"rgb, filtered only", Rgb({kMagenta, kRed}, 2), FILTEREDIMAGE, true, {kMagenta, kRed}},
      {"rgb, black mask before SetMaskColor", Rgb({kBlack, kMagenta, kWhite}, 3), 9, false,
       {0, kMagenta, kWhite}},
      {"rgba keeps its alpha", Rgba({PackARGB(128, 255, 0, 255), kMagenta, 0}, 3), 9, true,
       {PackARGB(128, 255, 0, 255), kMagenta, 0}},
      {"palette without tRNS is masked", palette, 9, true,
       {kMagenta & 0xFFFFFF, kRed, PackARGB(255, 0, 0, 255)}},
      {"palette with tRNS keeps its alpha", paletteTrns, 9, true,
       {kMagenta & 0xFFFFFF, kRed, PackARGB(100, 0, 0, 255)}},
      {"16-bit grey to 8-bit RGB, black mask", grey16, 9, false, {0, kWhite}},
      {"16-bit rgb to 8-bit", rgb16, 9, false, {PackARGB(255, 0xFF, 0x20, 0x00)}},
  };
  int n = 0;
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The mask is shared state that outlives a round, so it goes back to black before each case;
    // otherwise magenta from one case would leak into the next.
    SetMaskColor(0, 0, 0);
    if (c.setMagentaMask) SetMaskColor(255, 0, 255);
    TImage img = LoadImage(Write("mask" + std::to_string(n++) + ".png", c.file), c.flags);
    ASSERT_TRUE(img);
    EXPECT_EQ(ImageWidth(img), c.file.width);
    EXPECT_EQ(ImageHeight(img), c.file.height);
    EXPECT_EQ(FramePixels(img, 0), c.expected);
  }
}

// Both pictures are read back after the mask has changed to magenta, so the first one can show
// masked black only if the colour was fixed when it was loaded.
TEST_F(GraphicsTest, MaskColourIsReadAtLoadTime) {
  const String path = Write("later.png", Rgb({kMagenta, kBlack}, 2));
  TImage before = LoadImage(path, 9);  // the start mask: black
  SetMaskColor(255, 0, 255);
  TImage after = LoadImage(path, 9);
  EXPECT_EQ(FramePixels(before, 0), (std::vector<ARGB>{kMagenta, 0}));
  EXPECT_EQ(FramePixels(after, 0), (std::vector<ARGB>{kMagenta & 0xFFFFFF, kBlack}));
}

TEST_F(GraphicsTest, UnreadableFilesGiveNull) {
  EXPECT_FALSE(LoadImage(Path("missing.png")));
  EXPECT_FALSE(LoadImage(SandboxHome()));  // a folder

  FILE* fp = std::fopen(Path("text.png").c_str(), "wb");
  std::fputs("not a picture at all", fp);
  std::fclose(fp);
  EXPECT_FALSE(LoadImage(Path("text.png")));

  // A real file cut short in its pixel data.
  std::vector<ARGB> px(64 * 64);
  // Uneven steps per channel make the picture hard to compress, so that the pixel data makes up
  // most of the file and half its length falls inside it.
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = PackARGB(255, i * 7, i * 13, i * 29);
  const String whole = Write("whole.png", Rgb(px, 64));
  FILE* in = std::fopen(whole.c_str(), "rb");
  std::vector<unsigned char> bytes(1 << 16);
  // The buffer starts larger than the file and is trimmed to the count that fread returns.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
  std::fclose(in);
  // The whole file has to load first; otherwise the failure below would say nothing about the cut.
  ASSERT_TRUE(LoadImage(whole));
  FILE* out = std::fopen(Path("cut.png").c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size() / 2, out);
  std::fclose(out);
  EXPECT_FALSE(LoadImage(Path("cut.png")));
}

TEST_F(GraphicsTest, LoadsThroughTheEmbeddedFileRegistry) {
  const String path = Write("embedded.png", Rgb({kMagenta, kRed, kWhite}, 3));
  static std::vector<unsigned char> bytes;  // registered blocks must outlive the program
  FILE* in = std::fopen(path.c_str(), "rb");
  bytes.resize(4096);
  // This is the last resize: the registry is given the vector's address below, and growing it
  // later could move the bytes.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
  std::fclose(in);
  // The name is registered bare; the IncBin:: prefix appears only in the path given to LoadImage.
  ASSERT_EQ(IncbinAdd("gfx\\graphics_test.png", bytes.data(), bytes.size()), 1);
  SetMaskColor(255, 0, 255);
  TImage img = LoadImage("IncBin::gfx\\graphics_test.png", 9);
  ASSERT_TRUE(img);
  EXPECT_EQ(FramePixels(img, 0), (std::vector<ARGB>{kMagenta & 0xFFFFFF, kRed, kWhite}));
}

// ---- what a loaded picture keeps ----

TEST_F(GraphicsTest, ALoadedPictureKeepsItsFileAndABitAPixelNotItsPixels) {
  SetMaskColor(255, 0, 255);
  // Two frames of 1 x 2: the columns.
  const String path = Write("kept.png", Rgb({kMagenta, kRed, kWhite, kBlack}, 2));
  TImage img = LoadAnimImage(path, 1, 2, 0, 2, 9);
  const String otherPath = Write("other.png", Rgb({kRed, kWhite, kMagenta}, 3));
  TImage other = LoadImage(otherPath, 9);
  ASSERT_TRUE(img && other);
  // FramePixels still has to return colours although the frames hold none, so the checks below
  // depend on the kept file.
  for (const Image::Frame& f : img->frames) {
    EXPECT_TRUE(f.pixels.empty());
    EXPECT_EQ(f.solid.size(), 2u);  // a byte for each row of one pixel
  }

  // Neither the file changing nor its going touches what was loaded, with the
  // mask as it was at the load; pictures asked for in turn each give their own.
  Write("kept.png", Rgb(std::vector<ARGB>(4, kWhite), 2));
  // With the file now all white and the mask black, any use of the current file or mask would
  // change the results below.
  SetMaskColor(0, 0, 0);
  EXPECT_EQ(FramePixels(img, 0), (std::vector<ARGB>{kMagenta & 0xFFFFFF, kWhite}));
  std::remove(otherPath.c_str());
  EXPECT_EQ(FramePixels(other, 0), (std::vector<ARGB>{kRed, kWhite, kMagenta & 0xFFFFFF}));
  std::remove(path.c_str());
  // Black is the mask colour by now, yet the black pixel stays opaque because the mask of the load
  // counts.
  EXPECT_EQ(FramePixels(img, 1), (std::vector<ARGB>{kRed, kBlack}));
  // Asking for frame 0 again after another picture and another frame shows that no earlier answer
  // is handed back by mistake.
  EXPECT_EQ(FramePixels(img, 0), (std::vector<ARGB>{kMagenta & 0xFFFFFF, kWhite}));
}

// ---- frames ----

// Every pixel of the sheet tells where it came from.
ARGB SheetPixel(int x, int y) { return PackARGB(255, x, y, 7); }

TEST_F(GraphicsTest, FramesAreCutRowByRowIgnoringPartialCells) {
  // 7 x 5 with 3 x 2 cells: two cells a row, two rows; the last column and row are spare.
  std::vector<ARGB> sheet;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) sheet.push_back(SheetPixel(x, y));
  const String path = Write("sheet.png", Rgb(sheet, 7));

  TImage img = LoadAnimImage(path, 3, 2, 1, 3, 9);
  ASSERT_TRUE(img);
  EXPECT_EQ(ImageWidth(img), 3);
  EXPECT_EQ(ImageHeight(img), 2);
  EXPECT_EQ(ImageFrameCount(img), 3);
  // With two cells a row, cell n starts at x = (n % 2) * 3 and y = (n / 2) * 2, so cell 3 lies at
  // (3, 2). Frame 0 of the image is cell 1, because the load began there.
  const int cellX[] = {3, 0, 3}, cellY[] = {0, 2, 2};  // cells 1, 2, 3
  for (int f = 0; f < 3; ++f) {
    std::vector<ARGB> expected;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) expected.push_back(SheetPixel(cellX[f] + x, cellY[f] + y));
    EXPECT_EQ(FramePixels(img, f), expected) << "frame " << f;
  }
  EXPECT_TRUE(FramePixels(img, 3).empty());
  EXPECT_TRUE(FramePixels(img, -1).empty());

  struct Bad {
    Int fw, fh, first, count;
  };
  // A request that can't be met in full gives no image at all, rather than one with fewer frames:
  // first + count must stay within the four whole cells.
  for (Bad b : std::vector<Bad>{{3, 2, 1, 4},  // five cells asked of four
                                {3, 2, 4, 1},
                                {8, 2, 0, 1},  // wider than the sheet
                                {3, 6, 0, 1},
                                {0, 2, 0, 1},
                                {3, 2, -1, 2},
                                {3, 2, 0, 0}}) {
    EXPECT_FALSE(LoadAnimImage(path, b.fw, b.fh, b.first, b.count, 9))
        << b.fw << "x" << b.fh << " from " << b.first << " count " << b.count;
  }
  // The same sheet with exactly its four cells loads, which fixes the upper limit from the other
  // side.
  EXPECT_TRUE(LoadAnimImage(path, 3, 2, 0, 4, 9));
}

TEST_F(GraphicsTest, CreateImageIsTransparentBlackAndHandlesMove) {
  TImage img = CreateImage(75, 40, 2, 9);
  ASSERT_TRUE(img);
  EXPECT_EQ(ImageFrameCount(img), 2);
  EXPECT_EQ(FramePixels(img, 1), std::vector<ARGB>(75 * 40, 0));
  EXPECT_FALSE(CreateImage(0, 10));
  EXPECT_FALSE(CreateImage(10, 10, 0));

  MidHandleImage(img);
  // Half of 75 must stay 37.5; an integer division would put the handle at 37.
  EXPECT_FLOAT_EQ(img->handleX, 37.5f);
  EXPECT_FLOAT_EQ(img->handleY, 20.0f);
  SetImageHandle(img, 3, 4);
  EXPECT_FLOAT_EQ(img->handleX, 3.0f);

  // Null images are harmless everywhere.
  TImage none;
  MidHandleImage(none);
  SetImageHandle(none, 1, 1);
  EXPECT_EQ(ImageWidth(none), 0);
  EXPECT_EQ(ImageFrameCount(none), 0);
  EXPECT_TRUE(FramePixels(none, 0).empty());
}

// ---- collision ----

class CollisionTest : public GraphicsTest {
 protected:
  // The mask has to be set before the loads, since it is applied as each file is read. The final
  // assertion stops a test from running with a missing picture.
  void SetUp() override {
    GraphicsTest::SetUp();
    SetMaskColor(255, 0, 255);
    // 4 x 4 solid, but its right column is mask colour.
    std::vector<ARGB> block(16, kRed);
    for (int y = 0; y < 4; ++y) block[y * 4 + 3] = kMagenta;
    block_ = LoadImage(Write("block.png", Rgb(block, 4)), 9);
    solid_ = LoadImage(Write("solid.png", Rgb(std::vector<ARGB>(16, kRed), 4)), 9);
    dot_ = LoadImage(Write("dot.png", Rgb({kWhite}, 1)), 9);
    bar_ = LoadImage(Write("bar.png", Rgb(std::vector<ARGB>(20, kWhite), 10)), 9);  // 10 x 2
    // Two frames: the second is all mask.
    std::vector<ARGB> sheet(8, kWhite);
    // Columns 2 and 3 of the 4-wide sheet form the second 2 x 2 frame.
    for (int y = 0; y < 2; ++y) sheet[y * 4 + 2] = sheet[y * 4 + 3] = kMagenta;
    anim_ = LoadAnimImage(Write("anim.png", Rgb(sheet, 4)), 2, 2, 0, 2, 9);
    ASSERT_TRUE(block_ && solid_ && dot_ && bar_ && anim_);
  }
  TImage block_, solid_, dot_, bar_, anim_;
};

// Each pixel of each frame, touched by a one-pixel probe, collides exactly where its
// alpha is above 0: at widths around the eight pixels a byte of collision bits holds.
TEST_F(CollisionTest, EveryPixelCountsAtAnyWidth) {
  // Gives alpha 0 where the sum divides by 5 and otherwise 1, 128 or 255. The frame number shifts
  // the pattern, so reading the wrong frame shows up: at (0, 0) frame 0 gives 0 and frame 1 gives
  // 1. Alpha 1 checks that the faintest pixel still counts.
  auto alphaAt = [](int x, int y, int f) {
    if ((x * 7 + y * 3 + f) % 5 == 0) return 0;
    const int levels[] = {1, 128, 255};
    return levels[(x + y) % 3];
  };
  for (int w : {1, 7, 8, 9, 17, 33}) {
    for (bool ownAlpha : {true, false}) {
      SCOPED_TRACE(testing::Message() << "width " << w << (ownAlpha ? ", alpha" : ", mask"));
      // Two frames of w x 3 side by side. Without alpha, the mask colour stands for 0.
      std::vector<ARGB> sheet;
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2 * w; ++x) {
          // Turns a sheet column into a column within its frame and a frame number: at width 7,
          // column 9 is x 2 of frame 1.
          const int a = alphaAt(x % w, y, x / w);
          sheet.push_back(ownAlpha ? PackARGB(a, 10, 20, 30) : (a == 0 ? kMagenta : kRed));
        }
      const String name = "bits" + std::to_string(w) + (ownAlpha ? "a" : "m") + ".png";
      TImage img = LoadAnimImage(Write(name, ownAlpha ? Rgba(sheet, 2 * w) : Rgb(sheet, 2 * w)), w,
                                 3, 0, 2, 9);
      ASSERT_TRUE(img);
      for (int f = 0; f < 2; ++f)
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < w; ++x) {
            const Int expected = alphaAt(x, y, f) != 0;
            ASSERT_EQ(ImagesCollide(img, 0, 0, f, dot_, x, y, 0), expected)
                << "frame " << f << " at " << x << "," << y;
            // At double width, source column x covers screen columns 2x and 2x + 1, and the probe
            // takes the second: column 3 is tested at 7. The height is unscaled, so y stays as it
            // is.
            ASSERT_EQ(ImagesCollide2(img, 0, 0, f, 0, 2, 1, dot_, 2 * x + 1, y, 0, 0, 1, 1),
                      expected)
                << "scaled, frame " << f << " at " << x << "," << y;
          }
    }
  }
}

// Each position is tried with the arguments in both orders and again through ImagesCollide2 at
// rotation 0 and scale 1, where the two functions must agree. Pictures that merely touch do not
// collide: a 4-wide block at 0 ends at column 3.
TEST_F(CollisionTest, PlainOverlapOfVisiblePixels) {
  struct Case {
    const char* what;
    Int bx, by;
    Int expected;
  };
  // solid_ at (0, 0) against dot_ at (bx, by).
  for (const Case& c : std::vector<Case>{{"inside", 2, 2, 1},
                                         {"last column", 3, 0, 1},
                                         {"touching on the right", 4, 0, 0},
                                         {"one pixel apart", 5, 1, 0},
                                         {"touching below", 1, 4, 0},
                                         {"corner", 3, 3, 1},
                                         {"diagonal neighbour", -1, -1, 0}}) {
    EXPECT_EQ(ImagesCollide(solid_, 0, 0, 0, dot_, c.bx, c.by, 0), c.expected) << c.what;
    EXPECT_EQ(ImagesCollide(dot_, c.bx, c.by, 0, solid_, 0, 0, 0), c.expected) << c.what;
    EXPECT_EQ(ImagesCollide2(solid_, 0, 0, 0, 0, 1, 1, dot_, c.bx, c.by, 0, 0, 1, 1), c.expected)
        << c.what;
  }
  // Two blocks overlapping only in block_'s transparent column.
  EXPECT_EQ(ImagesCollide(block_, 0, 0, 0, solid_, 3, 0, 0), 0);
  // Here columns 2 and 3 overlap, and column 2 of the block is visible, so one shared solid pixel
  // is enough.
  EXPECT_EQ(ImagesCollide(block_, 0, 0, 0, solid_, 2, 0, 0), 1);
  EXPECT_EQ(ImagesCollide(block_, 0, 0, 0, dot_, 3, 2, 0), 0);
}

TEST_F(CollisionTest, FramesHandlesAndBadArguments) {
  EXPECT_EQ(ImagesCollide(anim_, 0, 0, 0, dot_, 1, 1, 0), 1);
  EXPECT_EQ(ImagesCollide(anim_, 0, 0, 1, dot_, 1, 1, 0), 0);  // the empty frame
  // A frame number out of range counts as no collision; it is not pulled back to the nearest
  // frame.
  EXPECT_EQ(ImagesCollide(anim_, 0, 0, 2, dot_, 1, 1, 0), 0);  // past the last frame
  EXPECT_EQ(ImagesCollide(anim_, 0, 0, -1, dot_, 1, 1, 0), 0);
  EXPECT_EQ(ImagesCollide2(anim_, 0, 0, 5, 0, 1, 1, dot_, 1, 1, 0, 0, 1, 1), 0);
  EXPECT_EQ(ImagesCollide(nullptr, 0, 0, 0, dot_, 0, 0, 0), 0);
  EXPECT_EQ(ImagesCollide(dot_, 0, 0, 0, nullptr, 0, 0, 0), 0);

  // The handle is the placed point: a centred 4 x 4 at (2, 2) covers 0..3.
  MidHandleImage(solid_);
  EXPECT_EQ(ImagesCollide(solid_, 2, 2, 0, dot_, 0, 0, 0), 1);
  EXPECT_EQ(ImagesCollide(solid_, 2, 2, 0, dot_, 4, 0, 0), 0);
  EXPECT_EQ(ImagesCollide(solid_, 2, 2, 0, dot_, -1, 0, 0), 0);

  // The drawing state plays no part.
  SetScale(3, 3);
  // Drawn with this state, the block would reach about six pixels from its centre at (2, 2) and
  // cover the dot at (4, 0), so the 0 results below would turn to 1 if the state were used.
  SetRotation(45);
  EXPECT_EQ(ImagesCollide(solid_, 2, 2, 0, dot_, 4, 0, 0), 0);
  EXPECT_EQ(ImagesCollide2(solid_, 2, 2, 0, 0, 1, 1, dot_, 4, 0, 0, 0, 1, 1), 0);
}

// The expected values follow from turning the bar about its handle. At 90 degrees a bar point (u,
// v) lands at (20 - v, 20 + u), so the 10 x 2 bar covers columns 18 to 19 and rows 20 to 29: (19,
// 29) hits and (20, 25) misses.
TEST_F(CollisionTest, ScaledAndTurnedFrames) {
  struct Case {
    const char* what;
    Int ax, ay;
    // Rotation is in degrees and may pass a full turn. A negative scale mirrors about the handle:
    // with sx -1 the bar covers columns 10 to 19 instead of 20 to 29.
    double rot, sx, sy;
    Int dx, dy;  // where the dot lies
    Int expected;
  };
  // bar_ (10 x 2, handle top left) placed at (20, 20).
  for (const Case& c : std::vector<Case>{
           {"plain, on the bar", 20, 20, 0, 1, 1, 29, 21, 1},
           {"plain, past its end", 20, 20, 0, 1, 1, 30, 20, 0},
           {"scale 2, far end", 20, 20, 0, 2, 2, 39, 23, 1},
           {"scale 2, just past", 20, 20, 0, 2, 2, 40, 20, 0},
           {"scale 2, below", 20, 20, 0, 2, 2, 25, 24, 0},
           {"scale 0.5", 20, 20, 0, 0.5, 0.5, 24, 20, 1},
           {"scale 0.5, past", 20, 20, 0, 0.5, 0.5, 25, 20, 0},
           {"scale 0 never collides", 20, 20, 0, 0, 1, 20, 20, 0},
           // Clockwise on screen: the bar now hangs down, left of x 20.
           {"90 degrees, hanging down", 20, 20, 90, 1, 1, 19, 29, 1},
           {"90 degrees, left column", 20, 20, 90, 1, 1, 18, 20, 1},
           {"90 degrees, where it lay", 20, 20, 90, 1, 1, 25, 20, 0},
           {"90 degrees, right of the pivot", 20, 20, 90, 1, 1, 20, 25, 0},
           {"-90 degrees points up", 20, 20, -90, 1, 1, 20, 12, 1},
           {"-90 degrees, not down", 20, 20, -90, 1, 1, 19, 25, 0},
           {"180 degrees points left", 20, 20, 180, 1, 1, 11, 18, 1},
           {"450 is 90", 20, 20, 450, 1, 1, 19, 29, 1},
           {"mirrored", 20, 20, 0, -1, 1, 11, 20, 1},
           {"mirrored, not right", 20, 20, 0, -1, 1, 21, 20, 0},
       }) {
    EXPECT_EQ(ImagesCollide2(bar_, c.ax, c.ay, 0, c.rot, c.sx, c.sy, dot_, c.dx, c.dy, 0, 0, 1, 1),
              c.expected)
        << c.what;
    // The swapped call puts the turned picture second, so both argument positions have to handle
    // rotation and scale.
    EXPECT_EQ(ImagesCollide2(dot_, c.dx, c.dy, 0, 0, 1, 1, bar_, c.ax, c.ay, 0, c.rot, c.sx, c.sy),
              c.expected)
        << c.what << " (swapped)";
  }
  // 45 degrees: the bar's far end moves to about (27, 27).
  EXPECT_EQ(ImagesCollide2(bar_, 20, 20, 0, 45, 1, 1, dot_, 26, 27, 0, 0, 1, 1), 1);
  // The dot lies on the bar as it was before turning, so a test of the unturned bar or of its
  // bounding box would wrongly report a hit.
  EXPECT_EQ(ImagesCollide2(bar_, 20, 20, 0, 45, 1, 1, dot_, 29, 20, 0, 0, 1, 1), 0);
  // Both scaled: solid blocks doubled overlap one column apart.
  EXPECT_EQ(ImagesCollide2(solid_, 0, 0, 0, 0, 2, 2, solid_, 7, 0, 0, 0, 2, 2), 1);
  // Doubled, a 4-wide block covers columns 0 to 7, so a second one at 8 merely touches it.
  EXPECT_EQ(ImagesCollide2(solid_, 0, 0, 0, 0, 2, 2, solid_, 8, 0, 0, 0, 2, 2), 0);
  // Transparent pixels stay transparent when scaled.
  EXPECT_EQ(ImagesCollide2(block_, 0, 0, 0, 0, 2, 2, dot_, 6, 3, 0, 0, 1, 1), 0);
  // Columns 6 and 7 come from the block's transparent column 3, while column 5 still comes from
  // the solid column 2.
  EXPECT_EQ(ImagesCollide2(block_, 0, 0, 0, 0, 2, 2, dot_, 5, 3, 0, 0, 1, 1), 1);
}

// ---- drawing state ----

TEST_F(GraphicsTest, DrawingStateStartsAtItsDefaultsAndClampsAlpha) {
  Int r, g, b;
  double sx, sy;
  // The state is moved away from its defaults first, so that the checks after ResetDrawState can't
  // pass by chance.
  SetColor(1, 2, 3);
  SetBlend(LIGHTBLEND);
  SetScale(2, 3);
  SetRotation(30);
  SetAlpha(0.25);
  ResetDrawState();
  GetColor(&r, &g, &b);
  GetScale(&sx, &sy);
  EXPECT_EQ((std::vector<Int>{r, g, b}), (std::vector<Int>{255, 255, 255}));
  EXPECT_EQ(GetAlpha(), 1.0);
  EXPECT_EQ(GetBlend(), ALPHABLEND);
  EXPECT_EQ(sx, 1.0);
  EXPECT_EQ(sy, 1.0);
  EXPECT_EQ(GetRotation(), 0.0);

  struct AlphaCase {
    double given, kept;
  };
  // Values outside 0 to 1 go to the nearer end, and NaN becomes 0. NaN needs care in a clamp,
  // because ordered comparisons with it are false.
  for (AlphaCase c : std::vector<AlphaCase>{
           {0.5, 0.5}, {-0.02, 0}, {1.02, 1}, {1.0000001, 1}, {0, 0}, {NAN, 0}, {1e9, 1}}) {
    SetAlpha(c.given);
    EXPECT_EQ(GetAlpha(), c.kept) << c.given;
  }
  // Colours are clamped, not wrapped: keeping just the low byte would turn 300 into 44 and -5 into
  // 251.
  SetColor(300, -5, 128);
  GetColor(&r, &g, &b);
  EXPECT_EQ((std::vector<Int>{r, g, b}), (std::vector<Int>{255, 0, 128}));
}

TEST_F(GraphicsTest, ModeResetRestoresStateAndMask) {
  SetColor(1, 2, 3);
  SetAlpha(0.5);
  SetMaskColor(255, 0, 255);
  StartMode(PlatformMode::Headless);
  EXPECT_EQ(GetAlpha(), 1.0);
  const String path = Write("reset.png", Rgb({kMagenta, kBlack}, 2));
  // Opaque magenta together with transparent black shows that the mask is back to its start
  // colour, not merely switched off.
  EXPECT_EQ(FramePixels(LoadImage(path, 9), 0), (std::vector<ARGB>{kMagenta, 0}));
}

TEST_F(GraphicsTest, TextMeasuresEightBySixteen) {
  EXPECT_EQ(TextWidth(""), 0);
  // Twenty characters at 8 pixels each.
  EXPECT_EQ(TextWidth("Loading resources..."), 160);
  EXPECT_EQ(TextWidth("\x01\xff"), 16);  // unprintable characters keep their cell
  EXPECT_EQ(TextHeight("x"), 16);
  EXPECT_EQ(TextHeight(""), 16);
}

// Needs no fixture, because it reads nothing but the glyph table. It guards against blank,
// repeated and overwide glyphs.
TEST(FontTest, EveryPrintableGlyphIsItsOwn) {
  std::set<std::vector<unsigned char>> seen;
  for (int code = 32; code <= 126; ++code) {
    const unsigned char* rows = gfx::GlyphRows(code);
    ASSERT_NE(rows, nullptr) << code;
    // A glyph is 16 rows of one byte, a bit for each of its 8 columns.
    std::vector<unsigned char> glyph(rows, rows + 16);
    int ink = 0;
    for (unsigned char r : glyph) ink += __builtin_popcount(r);
    EXPECT_EQ(ink == 0, code == ' ') << "glyph " << char(code);
    // The set refuses a glyph it already holds, so insert reports false for a repeated shape.
    EXPECT_TRUE(seen.insert(glyph).second) << "glyph " << char(code) << " repeats another";
    if (code != '_') {
      // Bit 0 is the rightmost column. Text advances by exactly 8 pixels, so leaving it empty
      // keeps neighbouring letters apart; the underscore is exempt.
      for (unsigned char r : glyph) EXPECT_EQ(r & 1, 0) << "glyph " << char(code) << " fills column 7";
    }
  }
  EXPECT_EQ(gfx::GlyphRows(31), nullptr);
  EXPECT_EQ(gfx::GlyphRows(127), nullptr);
}

// ---- the headless trace ----

TEST_F(GraphicsTest, HeadlessGraphicsOpensWithoutAWindow) {
  EXPECT_EQ(Graphics(1024, 768, 0, 60, 0), 1);
  EXPECT_TRUE(GraphicsOpen());
  EXPECT_EQ(GraphicsWidth(), 1024);
  EXPECT_EQ(GraphicsHeight(), 768);
  TImage img = CreateImage(4, 4);
  FrameTexture ft;
  EXPECT_FALSE(GetFrameTexture(img, 0, &ft));
  EXPECT_EQ(ReadPixel(0, 0), 0u);
  // The result keeps its full size of 2 x 2 pixels even with no screen to read, so callers can
  // still index it.
  EXPECT_EQ(ReadPixels(0, 0, 2, 2), std::vector<ARGB>(4, 0));
  EXPECT_FALSE(SaveScreenshot(Path("shot.png")));
}

TEST_F(GraphicsTest, DrawCallsAreRecordedWithTheDrawingState) {
  TImage img = CreateImage(8, 8, 3);
  ClearDrawTrace();
  SetColor(10, 20, 30);
  SetAlpha(0.5);
  SetBlend(LIGHTBLEND);
  SetScale(2, 3);
  SetRotation(45);
  DrawImage(img, 5.5, -6, 2);
  // Resetting before the trace is read shows that the first entry holds its own copy of the state,
  // taken when DrawImage was called.
  ResetDrawState();
  Cls();
  DrawRect(1, 2, 3, 4);
  DrawLine(5, 6, 7, 8);
  Plot(9.5, 10);
  DrawText("Hi", 11, 12);
  GrabImage(img, 13, 14, 1);

  const std::vector<DrawCall>& t = DrawTrace();
  // One entry for each of the seven calls from DrawImage to GrabImage; changes to the drawing
  // state add none.
  ASSERT_EQ(t.size(), 7u);
  const DrawCall& d = t[0];
  EXPECT_EQ(d.kind, DrawKind::Image);
  EXPECT_EQ(d.image, img.get());
  EXPECT_EQ(d.frame, 2);
  EXPECT_EQ(d.x, 5.5);
  EXPECT_EQ(d.y, -6);
  EXPECT_EQ((std::vector<Int>{d.r, d.g, d.b}), (std::vector<Int>{10, 20, 30}));
  EXPECT_EQ(d.alpha, 0.5);
  EXPECT_EQ(d.blend, LIGHTBLEND);
  EXPECT_EQ(d.sx, 2);
  EXPECT_EQ(d.sy, 3);
  EXPECT_EQ(d.rotation, 45);

  EXPECT_EQ(t[1].kind, DrawKind::Cls);
  EXPECT_EQ(t[1].alpha, 1.0);
  EXPECT_EQ(t[2].kind, DrawKind::Rect);
  // x2 and y2 hold the third and fourth arguments unchanged, for the rectangle as for the line.
  EXPECT_EQ((std::vector<double>{t[2].x, t[2].y, t[2].x2, t[2].y2}),
            (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(t[3].kind, DrawKind::Line);
  EXPECT_EQ((std::vector<double>{t[3].x, t[3].y, t[3].x2, t[3].y2}),
            (std::vector<double>{5, 6, 7, 8}));
  EXPECT_EQ(t[4].kind, DrawKind::Plot);
  EXPECT_EQ(t[4].x, 9.5);
  EXPECT_EQ(t[5].kind, DrawKind::Text);
  EXPECT_EQ(t[5].text, "Hi");
  EXPECT_EQ(t[5].x, 11);
  EXPECT_EQ(t[6].kind, DrawKind::Grab);
  EXPECT_EQ(t[6].image, img.get());
  EXPECT_EQ(t[6].frame, 1);
  EXPECT_EQ(t[6].x, 13);
  EXPECT_EQ(t[6].y, 14);
}

TEST_F(GraphicsTest, NothingIsRecordedForNullImagesAndMissingFrames) {
  TImage img = CreateImage(8, 8, 2);
  ClearDrawTrace();
  DrawImage(nullptr, 0, 0);
  // The image has frames 0 and 1, so 2 is the first one missing.
  DrawImage(img, 0, 0, 2);
  DrawImage(img, 0, 0, -1);
  GrabImage(nullptr, 0, 0);
  GrabImage(img, 0, 0, 5);
  EXPECT_TRUE(DrawTrace().empty());
  DrawImage(img, 10000, 10000, 1);  // off screen still counts as a draw
  EXPECT_EQ(DrawTrace().size(), 1u);
}

// A long run that reads no trace turns recording off: every kind of call and the
// flips go unrecorded, the frames still count, and a mode change turns it on again.
TEST_F(GraphicsTest, RecordingCanBeTurnedOffUntilTheNextModeChange) {
  TImage img = CreateImage(8, 8, 2);
  ClearDrawTrace();
  SetDrawTraceRecording(false);
  // The count is compared with this starting value, so the check holds wherever the counter
  // stands.
  const long frames = FrameCount();
  DrawImage(img, 0, 0, 1);
  Cls();
  DrawRect(1, 2, 3, 4);
  DrawText("Hi", 1, 1);
  GrabImage(img, 0, 0, 1);
  Flip(1);
  EXPECT_TRUE(DrawTrace().empty());
  EXPECT_EQ(FrameCount(), frames + 1);
  SetDrawTraceRecording(true);
  DrawImage(img, 0, 0, 1);
  // A size of 1 shows that the calls made while recording was off were dropped and not held back
  // for later.
  EXPECT_EQ(DrawTrace().size(), 1u);

  SetDrawTraceRecording(false);
  SetPlatformMode(PlatformMode::Headless);
  img = CreateImage(8, 8, 2);
  DrawImage(img, 0, 0, 1);
  // The trace held one entry before the mode change. It holds one again, not two, so the change
  // also emptied it.
  EXPECT_EQ(DrawTrace().size(), 1u);
}

TEST_F(GraphicsTest, FlipEndsTheFrameAndMovesTheClock) {
  TImage img = CreateImage(8, 8);
  const Int start = MilliSecs();
  DrawImage(img, 1, 1);
  Flip(1);
  DrawImage(img, 2, 2);
  DrawRect(0, 0, 1, 1);
  Flip(-1);
  DrawText("now", 0, 0);

  const std::vector<DrawCall>& t = DrawTrace();
  // The order is image, flip, image, rectangle, flip, text. The flip field counts the flips before
  // an entry, so a flip still belongs to the frame it ends: entry 1 has 0 and entry 2 has 1.
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[1].kind, DrawKind::Flip);
  EXPECT_EQ(t[0].flip, 0);
  EXPECT_EQ(t[1].flip, 0);
  EXPECT_EQ(t[2].flip, 1);
  EXPECT_EQ(t[5].flip, 2);
  // Holds what was drawn since the last flip, here just the text.
  std::vector<DrawCall> frame = CurrentFrameTrace();
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].text, "now");

  EXPECT_EQ(FrameCount(), 2);
  for (int i = 0; i < 58; ++i) Flip(0);
  EXPECT_EQ(FrameCount(), 60);
  // The clock moves by a sixtieth of a second per flip, whether the argument is 1, -1 or 0: 60
  // flips make exactly 1000 ms.
  EXPECT_EQ(MilliSecs() - start, 1000);
  EXPECT_TRUE(CurrentFrameTrace().empty());
  // Clearing drops the entries but leaves the clock running, as the next time check counts from
  // the same start.
  ClearDrawTrace();
  Flip();
  // The fraction is cut from the total and not from each step; adding 16 ms per flip would have
  // reached only 976.
  EXPECT_EQ(MilliSecs() - start, 1016);  // 61 flips: 1016.67 ms
  EXPECT_EQ(DrawTrace().size(), 1u);
  EXPECT_TRUE(CurrentFrameTrace().empty());
}

}  // namespace
