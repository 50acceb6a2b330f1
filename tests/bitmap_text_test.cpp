// Bitmap text: the glyph order, the cell arithmetic, the sheet choice, the scratch
// globals each writer leaves and the drawing state it leaves alone, read from the
// headless trace of image draws.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "platform/trace.h"
#include "tests/harness/harness.h"

namespace {

struct Glyph {
  const Image* image;
  Int frame;
  double x, y;
  bool operator==(const Glyph& o) const {
    return image == o.image && frame == o.frame && x == o.x && y == o.y;
  }
};

std::ostream& operator<<(std::ostream& os, const Glyph& g) {
  return os << "{frame " << g.frame << " at " << g.x << "," << g.y << "}";
}

class BitmapTextTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Small stand-in sheets: one 16 x 20 cell per frame, 90 frames, like the real
    // sheets once cut. The real handles are put back afterwards.
    for (std::size_t i = 0; i < Sheets().size(); ++i) {
      saved_[i] = *Sheets()[i];
      *Sheets()[i] = CreateImage(16, 20, 90, 9);
    }
    ClearDrawTrace();
  }
  void TearDown() override {
    for (std::size_t i = 0; i < Sheets().size(); ++i) *Sheets()[i] = saved_[i];
    HeadlessTest::TearDown();
  }
  static std::array<TImage*, 12> Sheets() {
    return {&Font0, &Font1, &Font2, &Font3, &Font4, &Font5, &Font6,
            &Font7, &Font8, &Font9, &Font10, &FontGFXwhite};
  }
  static const Image* Speaker(int n) { return Sheets()[std::size_t(n)]->get(); }

  // The image draws since the last clear, and clears the trace.
  static std::vector<Glyph> Drawn() {
    std::vector<Glyph> out;
    for (const DrawCall& c : DrawTrace()) {
      EXPECT_EQ(c.kind, DrawKind::Image);
      out.push_back({c.image, c.frame, c.x, c.y});
    }
    ClearDrawTrace();
    return out;
  }

 private:
  std::array<TImage, 12> saved_;
};

TEST_F(BitmapTextTest, EachCharacterDrawsItsFrameAndUnknownOnesTheQuestionMark) {
  struct Row {
    char c;
    Int frame;
  };
  const Row rows[] = {
      {' ', 0},   {'\x01', 1}, {'\x05', 5}, {'\x08', 8}, {'\t', 9},   {'0', 10},  {'9', 19},
      {'A', 20},  {'Q', 36},   {'Z', 45},   {'a', 46},   {'q', 62},   {'z', 71},  {'?', 72},
      {'!', 73},  {'-', 74},   {',', 75},   {'.', 76},   {':', 77},   {';', 78},  {'\'', 79},
      {'(', 80},  {')', 81},   {'<', 82},   {'>', 83},   {'/', 84},   {'+', 85},  {'@', 86},
      {'{', 87},  {'}', 88},   {'*', 72},   {'"', 72},   {'#', 72},   {'%', 72},  {'&', 72},
      {'=', 72},  {'[', 72},   {'_', 72},   {'\n', 72},  {'\0', 72},  {'\xe9', 72}, {'\xff', 72},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "character code " << int(static_cast<unsigned char>(r.c)));
    const String text(1, r.c);
    WriteFont(text, 0, 0, 16, 3);
    EXPECT_EQ(a, r.frame);
    EXPECT_EQ(Drawn(), (std::vector<Glyph>{{Speaker(3), r.frame, 0, 0}}));
    WriteFontWhite(text, 0, 0, 16);
    EXPECT_EQ(Drawn(), (std::vector<Glyph>{{FontGFXwhite.get(), r.frame, 0, 0}}));
  }
  EXPECT_EQ(GlyphOrder.size(), 90u);
  EXPECT_EQ(GlyphOrder[89], ' ');

  // Over every byte value: frames 0 to 88 each come from exactly one character,
  // frame 89 (the second space) never; everything else is the question mark.
  std::multiset<Int> frames;
  for (int code = 0; code < 256; ++code) {
    WriteFontWhite(String(1, char(code)), 0, 0, 16);
    for (const Glyph& g : Drawn()) frames.insert(g.frame);
  }
  EXPECT_EQ(frames.count(89), 0u);
  for (Int f = 0; f <= 88; ++f) EXPECT_EQ(frames.count(f), f == 72 ? 256u - 88u : 1u) << f;
}

TEST_F(BitmapTextTest, CellsTruncateTheLeftEdgeTowardZeroAndAdvanceBySpacing) {
  struct Row {
    Float col, row;
    Int spacing;
    double left, top;
  };
  const Row rows[] = {
      {-0.3f, 0, 16, -4, 0},       // truncated, not floored (-4.8)
      {0.9f, 1, 16, 14, 20},       // 14.4
      {44.5f, 29.5f, 16, 712, 590},  // the panel's room name
      {-1.0f, -2, 16, -16, -40},
      {0.05f, 0.5f, 16, 0, 10},
      {-0.05f, 3, 18, 0, 60},      // -0.9 truncates to 0
      {10, 2, 18, 180, 40},        // speech log and instructions
      {1.5f, 35, 20, 30, 700},     // pause menu
      {0, 0, 0, 0, 0},             // no spacing: every glyph on one spot
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "column " << r.col << " row " << r.row << " spacing "
                                    << r.spacing);
    const std::vector<Glyph> expected = {
        {Speaker(0), 20, r.left, r.top},
        {Speaker(0), 21, r.left + r.spacing, r.top},
        {Speaker(0), 22, r.left + 2 * r.spacing, r.top},
    };
    WriteFont("ABC", r.col, r.row, r.spacing, 0);
    EXPECT_EQ(Drawn(), expected);
    WriteFontWhite("ABC", r.col, r.row, r.spacing);
    std::vector<Glyph> white = expected;
    for (Glyph& g : white) g.image = FontGFXwhite.get();
    EXPECT_EQ(Drawn(), white);
  }

  // No wrapping or clipping: a long text runs on past the right edge.
  const String longText(100, 'W');
  WriteFontWhite(longText, 0, 0, 16);
  const std::vector<Glyph> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 100u);
  EXPECT_EQ(drawn.back().x, 99 * 16);
}

TEST_F(BitmapTextTest, WriteFontPicksTheSpeakerSheetByNumber) {
  for (int font = 0; font <= 10; ++font) {
    WriteFont("Ok", 2, 3, 16, Byte(font));
    const std::vector<Glyph> expected = {{Speaker(font), 34, 32, 60}, {Speaker(font), 56, 48, 60}};
    EXPECT_EQ(Drawn(), expected) << "font " << font;
  }
  // No sheet: nothing drawn, but the scratch globals are still written.
  for (int font : {11, 12, 255}) {
    a = -7;
    b = -7;
    WriteFont("Hey}", 0, 0, 16, Byte(font));
    EXPECT_TRUE(Drawn().empty()) << "font " << font;
    EXPECT_EQ(a, 88) << "font " << font;
    EXPECT_EQ(b, 5) << "font " << font;
  }
}

TEST_F(BitmapTextTest, EachWriterLeavesItsOwnScratchGlobals) {
  struct Row {
    const char* what;
    void (*write)();
    Int a, b, e;  // expected afterwards; the start values are a 500, b 600, e 700
  };
  const Row rows[] = {
      {"WriteFont", [] { WriteFont("Hi!", 0, 0, 16, 0); }, 73, 4, 700},
      {"WriteFont empty", [] { WriteFont("", 5, 5, 16, 0); }, 500, 1, 700},
      {"WriteFont unknown last", [] { WriteFont("ab*", 0, 0, 16, 2); }, 72, 4, 700},
      {"WriteFontWhite", [] { WriteFontWhite("Hi!", 0, 0, 16); }, 500, 4, 700},
      {"WriteFontWhite empty", [] { WriteFontWhite("", 0, 0, 16); }, 500, 1, 700},
      {"CenterWhiteText", [] { CenterWhiteText("Hello", 3); }, 500, 6, 30},
      {"CenterWhiteText empty", [] { CenterWhiteText("", 3); }, 500, 1, 32},
  };
  for (const Row& r : rows) {
    a = 500;
    b = 600;
    e = 700;
    r.write();
    EXPECT_EQ(a, r.a) << r.what;
    EXPECT_EQ(b, r.b) << r.what;
    EXPECT_EQ(e, r.e) << r.what;
  }
  // An empty text draws nothing.
  ClearDrawTrace();
  WriteFont("", 0, 0, 16, 0);
  WriteFontWhite("", 0, 0, 16);
  CenterWhiteText("", 0);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(BitmapTextTest, CenterWhiteTextStartsHalfTheLengthLeftOfColumn32) {
  struct Row {
    int length;
    Int column;
  };
  const Row rows[] = {
      {1, 32}, {2, 31}, {4, 30}, {5, 30}, {63, 1}, {64, 0}, {65, 0}, {70, -3}, {71, -3},
  };
  for (const Row& r : rows) {
    const String text(std::size_t(r.length), 'x');
    CenterWhiteText(text, 7);
    const std::vector<Glyph> drawn = Drawn();
    ASSERT_EQ(drawn.size(), std::size_t(r.length));
    EXPECT_EQ(e, r.column) << r.length;
    EXPECT_EQ(drawn.front(), (Glyph{FontGFXwhite.get(), 69, 16.0 * r.column, 140})) << r.length;
    EXPECT_EQ(drawn.back().x, 16.0 * (r.column + r.length - 1)) << r.length;
    // Even lengths are centred on pixel 512, odd ones sit 8 pixels right of it.
    EXPECT_EQ(16.0 * r.column + 8.0 * r.length, r.length % 2 ? 520.0 : 512.0) << r.length;
  }
}

TEST_F(BitmapTextTest, DrawsUnderTheCallersStateAndLeavesItAlone) {
  SetColor(255, 0, 255);
  SetAlpha(0.4);
  SetBlend(LIGHTBLEND);
  SetScale(2, 3);
  SetRotation(30);
  WriteFont("Ab", 1, 1, 16, 4);
  WriteFontWhite("Cd", 1, 2, 18);
  CenterWhiteText("Ef", 3);

  Int r, g, bl;
  GetColor(&r, &g, &bl);
  EXPECT_EQ(std::vector<Int>({r, g, bl}), std::vector<Int>({255, 0, 255}));
  EXPECT_DOUBLE_EQ(GetAlpha(), 0.4);
  EXPECT_EQ(GetBlend(), LIGHTBLEND);
  double sx, sy;
  GetScale(&sx, &sy);
  EXPECT_EQ(sx, 2);
  EXPECT_EQ(sy, 3);
  EXPECT_EQ(GetRotation(), 30);

  const std::vector<DrawCall> calls = DrawTrace();
  ASSERT_EQ(calls.size(), 6u);
  const double xs[] = {16, 32, 18, 36, 496, 512};  // the scale moves no cell
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const DrawCall& c = calls[i];
    EXPECT_EQ(c.x, xs[i]) << i;
    EXPECT_EQ(std::vector<Int>({c.r, c.g, c.b}), std::vector<Int>({255, 0, 255})) << i;
    EXPECT_DOUBLE_EQ(c.alpha, 0.4) << i;
    EXPECT_EQ(c.blend, LIGHTBLEND) << i;
    EXPECT_EQ(c.sx, 2) << i;
    EXPECT_EQ(c.sy, 3) << i;
    EXPECT_EQ(c.rotation, 30) << i;
  }
}

}  // namespace
