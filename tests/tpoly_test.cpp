// Glow lines as they reach GL, read from the headless trace: each vertex of a strip
// with its place, texture coordinates and colour.
#include "game/rooms/tpoly.h"

#include <cmath>
#include <cstring>

#include "tests/ship_fixture.h"

namespace {

// One traced vertex: its place, its texture coordinates and its colour packed back into a single
// value, so that it can be compared with what was given to TPoly::Line.
struct V {
  double x, y, u, v;
  ARGB colour;
};

// Rebuilds the strips from the flat draw trace. For a GLLine entry, frame is 0 at the first vertex
// of a strip, and x2 and y2 carry the texture coordinates. Entries of other kinds are skipped, and
// the vertices keep their drawing order.
std::vector<std::vector<V>> Strips() {
  std::vector<std::vector<V>> strips;
  for (const DrawCall& c : DrawTrace()) {
    if (c.kind != DrawKind::GLLine) continue;
    if (c.frame == 0) strips.emplace_back();
    // A vertex before the first strip start would make back() read an empty vector, which is
    // undefined, so the test is failed and the search ends here.
    if (strips.empty()) {
      ADD_FAILURE() << "a vertex outside a strip";
      return strips;
    }
    // The trace keeps alpha as a fraction. Rounding brings 128/255 back to 128, where cutting off
    // could give 127 if the product falls just short.
    const unsigned alpha = unsigned(std::lround(c.alpha * 255));
    strips.back().push_back({c.x, c.y, c.x2, c.y2, PackARGB(alpha, c.r, c.g, c.b)});
  }
  return strips;
}

// Makes the pictures first, GlowingDot among them, and then initialises TPoly. The tests draw
// through Batch and read the result from the trace.
class TPolyTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    if (HasFatalFailure()) return;
    shiptest::MakePictures();
    TPoly::Initialise();
  }
  // The light blend is set before the batch opens, since the lines are expected to be drawn with
  // it, and the alpha blend is put back after the batch has closed.
  void Batch(const std::function<void()>& lines) {
    SetBlend(LIGHTBLEND);
    TPoly::_Begin();
    lines();
    TPoly::_End();
    SetBlend(ALPHABLEND);
  }
};

// The two colours differ in alpha as well as in hue, so a vertex that took its colour from the
// wrong end of the line shows up.
constexpr ARGB kRed = PackARGB(255, 255, 64, 64);
constexpr ARGB kBlue = PackARGB(128, 0, 0, 255);

TEST_F(TPolyTest, ACappedLineReachesItsWidthBeyondBothEnds) {
  Batch([] { TPoly::Line(GlowingDot, 0, 100, 100, Int(kRed), 300, 100, Int(kBlue), 10, 1, 0); });
  const auto strips = Strips();
  ASSERT_EQ(strips.size(), 1u);
  const std::vector<V> want = {
      {90, 90, 1, 0, kRed},         {90, 110, 1, 1, kRed},
      {100, 90, 0.4985, 0, kRed},   {100, 110, 0.4985, 1, kRed},
      {300, 90, 0.5015, 0, kBlue},  {300, 110, 0.5015, 1, kBlue},
      {310, 90, 1, 0, kBlue},       {310, 110, 1, 1, kBlue},
  };
  // The size is asserted before the loop, which indexes the strip by the expected count.
  ASSERT_EQ(strips[0].size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(strips[0][i].x, want[i].x, 1e-4);
    EXPECT_NEAR(strips[0][i].y, want[i].y, 1e-4);
    EXPECT_NEAR(strips[0][i].u, want[i].u, 1e-6);
    EXPECT_NEAR(strips[0][i].v, want[i].v, 1e-6);
    EXPECT_EQ(strips[0][i].colour, want[i].colour);
  }
  for (const DrawCall& c : DrawTrace())
    if (c.kind == DrawKind::GLLine) {
      EXPECT_EQ(c.blend, LIGHTBLEND);
      EXPECT_EQ(c.image, GlowingDot.get());
    }
}

// Without caps only the two pairs at the end points remain, and the body uses the whole picture
// from 0 to 1. The flip leaves the places alone and exchanges u and v, so vertex 1 changes from
// (0, 1) to (1, 0).
TEST_F(TPolyTest, AnUncappedLineEndsAtItsPointsAndFlipSwapsTheTextureAxes) {
  Batch([] {
    TPoly::Line(GlowingDot, 0, 100, 100, Int(kRed), 300, 100, Int(kRed), 10, 0, 0);
    TPoly::Line(GlowingDot, 0, 100, 100, Int(kRed), 300, 100, Int(kRed), 10, 0, 1);
  });
  const auto strips = Strips();
  ASSERT_EQ(strips.size(), 2u);
  const double xy[4][2] = {{100, 90}, {100, 110}, {300, 90}, {300, 110}};
  const double uv[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  const double uvFlipped[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int s = 0; s < 2; ++s) {
    ASSERT_EQ(strips[s].size(), 4u);
    for (int i = 0; i < 4; ++i) {
      // The number names both strip and vertex: 12 is vertex 2 of the second strip.
      SCOPED_TRACE(s * 10 + i);
      EXPECT_NEAR(strips[s][i].x, xy[i][0], 1e-4);
      EXPECT_NEAR(strips[s][i].y, xy[i][1], 1e-4);
      const double(*t)[2] = s == 0 ? uv : uvFlipped;
      EXPECT_EQ(strips[s][i].u, t[i][0]);
      EXPECT_EQ(strips[s][i].v, t[i][1]);
    }
  }
}

TEST_F(TPolyTest, ASlantedLineKeepsItsBreadthAcrossItsDirection) {
  // From (10, 20) to (40, 60): length 50, the band 5 to either side.
  Batch([] { TPoly::Line(GlowingDot, 0, 10, 20, Int(kRed), 40, 60, Int(kRed), 5, 0, 0); });
  const auto strips = Strips();
  ASSERT_EQ(strips.size(), 1u);
  ASSERT_EQ(strips[0].size(), 4u);
  // (ux, uy) = 5 * (-30, -40) / 50 = (-3, -4).
  EXPECT_NEAR(strips[0][0].x, 14, 1e-4);
  EXPECT_NEAR(strips[0][0].y, 17, 1e-4);
  // Vertex 0 is the start plus (-uy, ux) = (4, -3), and vertex 1 is the start minus the same
  // offset: (10 - 4, 20 + 3) = (6, 23).
  EXPECT_NEAR(strips[0][1].x, 6, 1e-4);
  EXPECT_NEAR(strips[0][1].y, 23, 1e-4);
  // The far end uses that offset too: (40 - 4, 60 + 3) = (36, 63).
  EXPECT_NEAR(strips[0][3].x, 36, 1e-4);
  EXPECT_NEAR(strips[0][3].y, 63, 1e-4);
}

// A copy that treats the slot as a float may alter a signalling NaN. 0xFF812345 would become
// 0xFFC12345, and red 0x81 would arrive as 0xC1. The last colour has alpha 0 and must still keep
// its red, green and blue.
TEST_F(TPolyTest, PackedColoursReachGLAsTheirOwnBytes) {
  // Opaque colours with a strong red are NaN patterns in a float slot; none of them
  // may change on the way.
  const ARGB colours[] = {PackARGB(255, 0, 192, 255), PackARGB(255, 0x81, 0x23, 0x45),
                          PackARGB(255, 0xC0, 0, 0), PackARGB(255, 0x80, 0, 0),
                          PackARGB(0, 1, 2, 3)};
  Batch([&] {
    for (ARGB c : colours) TPoly::Line(GlowingDot, 0, 0, 0, Int(c), 50, 0, Int(c), 4, 1, 0);
  });
  const auto strips = Strips();
  ASSERT_EQ(strips.size(), std::size(colours));
  for (std::size_t s = 0; s < strips.size(); ++s)
    for (const V& v : strips[s]) EXPECT_EQ(v.colour, colours[s]) << std::hex << colours[s];

  // The second half reads the raw trace entry, without the repacking in Strips, so the earlier
  // lines have to be gone for entry 0 to be the new one.
  ClearDrawTrace();
  Batch([] { TPoly::Line(GlowingDot, 0, 0, 0, Int(PackARGB(255, 0, 192, 255)), 9, 0, 0, 4, 0, 0); });
  const DrawCall& first = DrawTrace()[0];
  EXPECT_EQ(first.r, 0);
  EXPECT_EQ(first.g, 192);
  EXPECT_EQ(first.b, 255);
  EXPECT_DOUBLE_EQ(first.alpha, 1.0);
}

// With equal end points there is no direction to lay the breadth across, and dividing by the
// length would be dividing by zero. Such lines are dropped, capped or flipped alike, and so are a
// frame the picture lacks and a null picture.
TEST_F(TPolyTest, ALineWithoutLengthOrWithoutAFrameDrawsNothing) {
  Batch([] {
    TPoly::Line(GlowingDot, 0, 200, 150, Int(kRed), 200, 150, Int(kRed), 48, 1, 0);
    TPoly::Line(GlowingDot, 0, 200, 150, Int(kRed), 200, 150, Int(kRed), 48, 0, 1);
    TPoly::Line(GlowingDot, 1, 0, 0, Int(kRed), 10, 10, Int(kRed), 4, 1, 0);  // no frame 1
    TPoly::Line(nullptr, 0, 0, 0, Int(kRed), 10, 10, Int(kRed), 4, 1, 0);
  });
  EXPECT_TRUE(Strips().empty());
  // The batch goes on normally afterwards.
  Batch([] { TPoly::Line(GlowingDot, 0, 0, 0, Int(kRed), 10, 0, Int(kRed), 4, 1, 0); });
  // The trace was not cleared in between, so a count of one also shows that the refused lines left
  // nothing behind.
  EXPECT_EQ(Strips().size(), 1u);
}

// Of these sizes, 0, 4 and 5 are below six values, and 7 and 35 are odd. Only 36, four whole
// vertices of nine values, is drawn.
TEST_F(TPolyTest, DrawNeedsSixValuesAndAnEvenCount) {
  TPolyVertices vertices(4 * kTPolyVertexSize, 0.0f);
  for (std::size_t i = 0; i < 4; ++i) TPolyPutColour(vertices, i, kRed);
  const std::size_t sizes[] = {0, 4, 5, 7, 35, 36};
  for (std::size_t n : sizes) {
    // Cleared in each round, or the drawing of one size would count for the next.
    ClearDrawTrace();
    TPoly::_Begin();
    TPolyVertices v(vertices.begin(), vertices.begin() + std::ptrdiff_t(n));
    TPoly::Draw(GlowingDot, 0, v, TPoly::kStripMode, 1);
    TPoly::_End();
    const bool drawn = !DrawTrace().empty();
    EXPECT_EQ(drawn, n == 36) << n << " values";
  }
}

}  // namespace
