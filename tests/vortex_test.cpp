// The time-travel vortex: its length, the spiral and the ship in each frame, what it
// clears and the drawing state it leaves.
#include "game/scenes/vortex.h"

#include <cmath>

#include "game/frame/bubbles.h"
#include "tests/ship_fixture.h"

namespace {

using shiptest::Frames;
using shiptest::ImagesOf;

class VortexTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    if (HasFatalFailure()) return;
    shiptest::MakePictures();
    Sound::List.Clear();
    thrumm = shiptest::LoadSilentSound(SandboxHome(), "S_Thrumm");
  }
  String thrumm;
};

// The centre of each strip's two ends: the points the line was drawn between.
std::vector<std::pair<double, double>> LineEnds(const std::vector<DrawCall>& frame) {
  std::vector<DrawCall> v;
  for (const DrawCall& c : frame)
    if (c.kind == DrawKind::GLLine) v.push_back(c);
  std::vector<std::pair<double, double>> ends;
  for (std::size_t s = 0; s + 8 <= v.size(); s += 8) {
    ends.emplace_back((v[s + 2].x + v[s + 3].x) / 2, (v[s + 2].y + v[s + 3].y) / 2);
    ends.emplace_back((v[s + 4].x + v[s + 5].x) / 2, (v[s + 4].y + v[s + 5].y) / 2);
  }
  return ends;
}

TEST_F(VortexTest, ItRunsAHundredAndOneFramesWithOrWithoutSound) {
  for (int sound : {1, 0}) {
    SCOPED_TRACE(sound);
    SoundON = sound;
    ClearSoundTrace();
    const long start = FrameCount();
    Vortex();
    EXPECT_EQ(FrameCount() - start, 101);
    EXPECT_EQ(shiptest::PlaysOf(thrumm), sound);
    if (sound == 1) {
      EXPECT_EQ(SoundTrace().front().flip, start) << "before the first frame";
    }
  }
}

TEST_F(VortexTest, EachFrameIsASpiralOfFortyOneGlowLinesAndTheShip) {
  SetScale(3, 3);  // whatever the caller left
  Vortex();
  const auto frames = Frames(DrawTrace());
  ASSERT_EQ(frames.size(), 102u);
  for (int i = 0; i < 101; ++i) {
    SCOPED_TRACE(i);
    const auto& f = frames[std::size_t(i)];
    ASSERT_EQ(f.front().kind, DrawKind::Cls) << "nothing of the caller's screen stays";
    const auto ends = LineEnds(f);
    ASSERT_EQ(ends.size(), 82u);
    // Every line is opaque, never black, the same at both ends, drawn as light.
    std::size_t vertex = 0;
    ARGB first = 0;
    for (const DrawCall& c : f) {
      if (c.kind != DrawKind::GLLine) continue;
      EXPECT_EQ(c.blend, LIGHTBLEND);
      EXPECT_EQ(c.alpha, 1.0);
      EXPECT_NE(c.r + c.g + c.b, 0);
      const ARGB colour = PackARGB(255, c.r, c.g, c.b);
      if (vertex % 8 == 0) first = colour;
      EXPECT_EQ(colour, first);
      ++vertex;
    }
    // The first point at radius 12 straight above the centre turned by the frame's
    // start angle A (4 degrees a frame), point k at radius 37 + 15k, angle A + 10 + 30k.
    const double start = std::fmod(4.0 * i, 360.0);
    for (int k = 0; k <= 41; ++k) {
      const double radius = k == 0 ? 12 : 37 + 15 * k;
      const double angle = (k == 0 ? start : start + 10 + 30 * k) * M_PI / 180;
      const auto& p = ends[std::size_t(k == 0 ? 0 : 2 * k - 1)];
      EXPECT_NEAR(p.first, 512 + radius * std::sin(angle), 0.01) << k;
      EXPECT_NEAR(p.second, 384 - radius * std::cos(angle), 0.01) << k;
      if (k > 0 && k < 41) {  // each segment starts where the one before ended
        EXPECT_NEAR(ends[std::size_t(2 * k)].first, p.first, 1e-3);
        EXPECT_NEAR(ends[std::size_t(2 * k)].second, p.second, 1e-3);
      }
    }
    const auto ship = ImagesOf(f, VortexOmbrel);
    ASSERT_EQ(ship.size(), 1u);
    EXPECT_EQ(ship[0].x, 512);
    EXPECT_EQ(ship[0].y, 384);
    EXPECT_EQ(ship[0].blend, ALPHABLEND);
    EXPECT_NEAR(ship[0].sx, 0.04 * i, 1e-4);
    EXPECT_NEAR(ship[0].sy, 0.04 * i, 1e-4);
    EXPECT_NEAR(ship[0].rotation, std::fmod(4.0 * i, 360.0), 1e-4);
    EXPECT_NEAR(ship[0].alpha, 1.0 - 0.01 * i, 1e-4);
  }
  EXPECT_GT(ImagesOf(frames[100], VortexOmbrel)[0].alpha, 0.0) << "the last frame still shows it";
}

TEST_F(VortexTest, ItClearsBubblesAndDebrisAndLeavesThePlainDrawingState) {
  AddDelayedDialogBubble(10, 10, 1, "Shown", "", 0, 0);
  AddDelayedDialogBubble(10, 12, 1, "Still waiting", "", 500, 0);
  Particles2_list.NewLast();
  Particles2_list.NewLast();
  Screen = 5;
  CurrentWorld = 3;
  SetColor(10, 20, 30);
  SetBlend(LIGHTBLEND);
  SetRotation(33);
  KeyPressEvent(KEY_SPACE);
  Vortex();
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
  EXPECT_TRUE(Particles2_list.IsEmpty());
  EXPECT_EQ(Screen, 5);
  EXPECT_EQ(CurrentWorld, 3);
  double sx = 0, sy = 0;
  GetScale(&sx, &sy);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(sy, 1);
  EXPECT_EQ(GetRotation(), 0);
  EXPECT_EQ(GetAlpha(), 1.0);
  EXPECT_EQ(GetBlend(), ALPHABLEND);
  Int r = 0, g = 0, b2 = 0;
  GetColor(&r, &g, &b2);
  EXPECT_EQ(r + g + b2, 3 * 255);
  EXPECT_EQ(x, 41);
  EXPECT_EQ(b, 627);
  EXPECT_EQ(KeyHit(KEY_SPACE), 1) << "a key pressed meanwhile is left for the caller";
  // Bubbles queued afterwards stay.
  AddDelayedDialogBubble(10, 10, 1, "After", "", 0, 0);
  EXPECT_EQ(SpeechBubbles_list.Count(), 1);
}

}  // namespace
