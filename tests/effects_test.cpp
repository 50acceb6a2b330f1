// The room effects in headless mode: the snow and star field, smoke puffs and
// debris squares, the teleporter noise, the segment-crossing test and the film-strip
// marker, checked through the state they leave and the draw trace.
#include <cmath>
#include <limits>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/state.h"
#include "game/rooms/services.h"
#include "platform/trace.h"
#include "tests/harness/harness.h"

namespace {

// Runs the room effects with no window and checks what they leave behind: list nodes, globals and
// recorded draw calls. Each test fills Snow_list, Particles_list or Particles2_list by hand or
// through the game's own Add functions, runs one or more drawing passes, and then compares the
// nodes with the trace. The drawing passes also move and replace nodes, so every call to them is a
// step in time. The trace grows until it is cleared, so tests that count draws start from an empty
// one. Globals such as Screen, ParticlesX, x and a are both inputs and results here.
class EffectsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // lines below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    ClearAllLists();
    // The frame counts matter: puffs use frames 0 to 2 of this sheet, and the film strip has six
    // steps.
    MetraxParticle = CreateImage(4, 4, 3, 9);
    CinematicGFX = CreateImage(4, 4, 6, 9);
    ResetDrawState();
    ClearDrawTrace();
  }

  // Appends at the end, so flakes are walked in the order they were made. The list keeps the node;
  // once a pass may have replaced it, the pointer is only good for comparing.
  static Snow* Flake(Float fx_, Float fy_, Float xspeed, Float yspeed) {
    Snow* s = Snow_list.NewLast();
    s->x = fx_;
    s->y = fy_;
    s->xspeed = xspeed;
    s->yspeed = yspeed;
    s->alpha = 1;
    s->size = 2;
    return s;
  }
  // The kind doubles as the room number, so a puff made here moves only while Screen equals its
  // kind. Scale is not set and is expected to start at 0.
  static Particles* Puff(Int kind, Int px, Int py) {
    Particles* p = Particles_list.NewLast();
    p->x = px;
    p->y = py;
    p->WhichType = kind;
    p->Screen = kind;
    p->atx = px;
    return p;
  }
  static Particles2* Square(Float px, Float py, Float yadd, Int pause) {
    Particles2* p = Particles2_list.NewLast();
    p->x = px;
    p->y = py;
    p->yadd = yadd;
    p->pause = pause;
    return p;
  }
  // Returns copies in draw order, so index 2 is the third draw of that kind and the result
  // outlives a later ClearDrawTrace.
  static std::vector<DrawCall> Of(DrawKind kind) {
    std::vector<DrawCall> out;
    for (const DrawCall& c : DrawTrace())
      if (c.kind == kind) out.push_back(c);
    return out;
  }
};

// The height jitter ShowSnow draws for a lone flake (after its x jitter), without
// using it up.
double PeekHeightJitter(Int seed) {
  SeedRnd(seed);
  // Thrown away on purpose: the first draw belongs to x, and only the second is the height jitter.
  Rnd(-1.0, 1.0);
  const double jy = Rnd(-1.0, 1.0);
  // Seeding again rewinds the generator, so the next ShowSnow draws the same pair. Any random draw
  // in between would make the peeked value wrong.
  SeedRnd(seed);
  return jy;
}

// A start height from which one fall of `step` and then `jitter` (as ShowSnow adds
// them) lands on `target` exactly, found by stepping through neighbouring floats.
Float StartLandingOn(Float target, Float step, double jitter) {
  // A first guess, which rounding to Float may leave slightly off. With target 566, step 1 and
  // jitter 0.25 it is 564.75, and 565.75 + 0.25 lands exactly.
  Float start = Float(double(target) - double(step) - jitter);
  for (int i = 0; i < 64; ++i) {
    // Adds step in Float and the jitter in double, then rounds once more. The order has to match
    // ShowSnow, since another grouping can round to a neighbouring value.
    const Float got = Float(double(start + step) + jitter);
    if (got == target) return start;
    // The large constants only give the direction; each turn moves start by one representable
    // value.
    start = std::nextafter(start, got < target ? 1e9f : -1e9f);
  }
  ADD_FAILURE() << "no start lands exactly on " << target;
  return start;
}

// ---- Snow and stars ----

TEST_F(EffectsTest, SnowKeepsTwoHundredFlakesInsideTheRoomForTenThousandFrames) {
  for (int i = 0; i < 200; ++i) AddSnowflake2(Rand(1, 500));
  for (int frame = 0; frame < 10000; ++frame) {
    ShowSnow();
    ASSERT_EQ(Snow_list.Count(), 200) << "frame " << frame;
    // The count is checked after each frame, the flakes only after every 97th: frames 0, 97 and so
    // on up to 9991, which makes 104 looks at the whole list.
    if (frame % 97 != 0) continue;
    for (const Snow* s : Snow_list) {
      ASSERT_GE(s->x, 0.0f);
      ASSERT_LE(s->x, 1024.0f);
      ASSERT_GE(s->y, 0.0f);
      ASSERT_LE(s->y, 566.0f);
      ASSERT_TRUE(s->size >= 1 && s->size <= 3);
      ASSERT_TRUE(s->xspeed >= 1.0f && s->xspeed < 4.0f);
      ASSERT_TRUE(s->yspeed >= 1.0f && s->yspeed < 4.0f);
      ASSERT_EQ(s->alpha, 1.0f);
    }
  }
}

TEST_F(EffectsTest, AFlakeOnThePanelEdgeStaysAndOneBeyondItStartsAgainAtTheTop) {
  struct Case {
    Float lands;
    bool replaced;
  };
  // The second case is the smallest value above 566, so together with the first it pins the limit
  // as "greater than", not "greater or equal".
  const Case cases[] = {{566.0f, false},
                        {std::nextafter(566.0f, 1000.0f), true},
                        {566.01f, true},
                        {600.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lands);
    Snow_list.Clear();
    const double jy = PeekHeightJitter(11);
    // The fall speed of 1 must equal the step passed to StartLandingOn, and x 500 keeps the
    // sideways wrap out of the test.
    Snow* flake = Flake(500, StartLandingOn(c.lands, 1.0f, jy), 1, 1);
    ClearDrawTrace();
    ShowSnow();
    ASSERT_EQ(Snow_list.Count(), 1);
    EXPECT_EQ(Of(DrawKind::Rect).size(), 1u) << "a new last flake waits for the next pass";
    if (!c.replaced) {
      EXPECT_EQ(Snow_list.First(), flake);
      EXPECT_EQ(flake->y, 566.0f);
      continue;
    }
    const Snow* fresh = Snow_list.First();
    EXPECT_NE(fresh, flake);
    EXPECT_EQ(fresh->y, 0.0f);
    EXPECT_TRUE(fresh->x >= 16.0f && fresh->x <= 1020.0f && fresh->x == std::floor(fresh->x));
    EXPECT_TRUE(fresh->size >= 1 && fresh->size <= 3);
    EXPECT_EQ(fresh->alpha, 1.0f);
  }
}

TEST_F(EffectsTest, AFlakeReplacedBeforeTheLastIsDrawnAndMovedInTheSamePass) {
  // At 600 this flake is past the panel edge after its first move. Its replacement goes behind the
  // other flake, where the walk still reaches it, hence three rectangles: old, other, new.
  Flake(500, 600, 1, 1);
  Snow* other = Flake(300, 100, 1, 1);
  ShowSnow();
  ASSERT_EQ(Snow_list.Count(), 2);
  EXPECT_EQ(Snow_list.First(), other);
  const Snow* fresh = Snow_list.Last();
  const auto rects = Of(DrawKind::Rect);
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[2].y, 0) << "the new flake is drawn at the top first";
  EXPECT_GT(fresh->y, 0.0f) << "and then falls in the same pass";
  // A speed from 1 to below 4 plus a jitter between -1 and 1 gives a fall of 0 to 5 pixels.
  EXPECT_LT(fresh->y, 5.0f);
}

TEST_F(EffectsTest, FlakesDriftLeftAndComeBackAtTheRightEdge) {
  // 0.5 - 2 with a jitter between -1 and 1 gives -2.5 to -0.5, and adding 1024 gives the range
  // 1021.5 to 1023.5.
  Snow* s = Flake(0.5f, 100, 2, 1);
  ShowSnow();
  EXPECT_GE(s->x, 1021.5f);
  EXPECT_LT(s->x, 1023.5f);
  // A flake moves 0 to 5 pixels down a frame, never up.
  EXPECT_GE(s->y, 100.0f);
  EXPECT_LE(s->y, 105.0f);
}

TEST_F(EffectsTest, StarsScrollAndWrapWithoutChangingHeight) {
  struct Case {
    bool right;
    Float x, speed, want;
  };
  // Stars have no jitter, and these halves and quarters are exact in binary, so the results can be
  // compared with EXPECT_EQ. For example 1.5 - 2 = -0.5, which comes back as 1023.5.
  const Case cases[] = {
      {true, 1022.0f, 2.0f, 1024.0f},   // exactly 1024 stays
      {true, 1023.5f, 2.0f, 1.5f},      // 1025.5 comes back as 1.5
      {true, 10.0f, 3.5f, 13.5f},
      {false, 2.0f, 2.0f, 0.0f},        // exactly 0 stays
      {false, 1.5f, 2.0f, 1023.5f},
      {false, 500.0f, 1.25f, 498.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.right ? "right " : "left ") << c.x);
    Snow_list.Clear();
    // The fall speed of 3 is there to be ignored: a star pass that used it would change the
    // height.
    Snow* s = Flake(c.x, 321.5f, c.speed, 3);
    if (c.right) {
      ShowSnowAsStarsGoingRight();
    } else {
      ShowSnowAsStarsGoingLeft();
    }
    EXPECT_EQ(s->x, c.want);
    EXPECT_EQ(s->y, 321.5f);
  }
  // A whole field, a thousand frames each way: heights and count never change.
  Snow_list.Clear();
  for (int i = 0; i < 200; ++i) AddSnowflake2(Rand(1, 500));
  std::vector<Float> heights;
  for (const Snow* s : Snow_list) heights.push_back(s->y);
  // One pass left and two right move a star one speed further right each round, so a star at speed
  // 1 travels 1000 pixels and faster ones wrap repeatedly.
  for (int f = 0; f < 1000; ++f) {
    ShowSnowAsStarsGoingLeft();
    ShowSnowAsStarsGoingRight();
    ShowSnowAsStarsGoingRight();
  }
  // Must stop the test on a wrong count, because the loop below indexes heights by list position
  // and would read past its end.
  ASSERT_EQ(Snow_list.Count(), 200);
  std::size_t i = 0;
  for (const Snow* s : Snow_list) {
    EXPECT_EQ(s->y, heights[i++]);
    EXPECT_TRUE(s->x >= 0.0f && s->x <= 1024.0f) << s->x;
  }
}

TEST_F(EffectsTest, EverySquareIsDrawnAtItsOwnAlphaAndTheAlphaComesBackToOne) {
  Snow* s = Flake(100, 100, 1, 1);
  s->alpha = 0.25f;
  s->size = 3;
  SetColor(255, 255, 255);
  ShowSnowAsStarsGoingLeft();
  const auto rects = Of(DrawKind::Rect);
  ASSERT_EQ(rects.size(), 1u);
  // The square is drawn before it moves, so x is still 100. In the trace x2 and y2 hold width and
  // height, here 3, not the far corner.
  EXPECT_EQ(rects[0].x, 100);
  EXPECT_EQ(rects[0].x2, 3);
  EXPECT_EQ(rects[0].y2, 3);
  EXPECT_NEAR(rects[0].alpha, 0.25, 1e-6);
  EXPECT_EQ(GetAlpha(), 1.0);
}

// ---- Debris ----

TEST_F(EffectsTest, ABurstLaysUpToTwentyFiveSquaresOnASixPixelGrid) {
  // Origins partly off the screen are included because the grid is measured from the origin,
  // wherever that lies.
  const Int origins[][2] = {{0, 0}, {500, 300}, {-12, 560}, {1010, -40}};
  // 26 and -1 lie outside the possible 0 to 25, so the first burst replaces both.
  int total = 0, bursts = 0, fewest = 26, most = -1;
  for (const auto& o : origins) {
    for (int k = 0; k < 200; ++k) {
      Particles2_list.Clear();
      AddParticles2(o[0], o[1], 12, 200, 34);
      const int n = Particles2_list.Count();
      ASSERT_LE(n, 25);
      fewest = std::min(fewest, n);
      most = std::max(most, n);
      total += n;
      ++bursts;
      for (const Particles2* p : Particles2_list) {
        const Float dx = p->x - Float(o[0]), dy = p->y - Float(o[1]);
        ASSERT_TRUE(dx >= 0 && dx <= 24 && dy >= 0 && dy <= 24) << dx << "," << dy;
        ASSERT_EQ(std::fmod(dx, 6.0f), 0.0f);
        ASSERT_EQ(std::fmod(dy, 6.0f), 0.0f);
        // The five offsets 0, 6, 12, 18 and 24 become 0, 1.5, 3, 4.5 and 6. The segment drops the
        // fraction of 7 * w + c: dx 6, dy 0 gives 1.5 and so 1, while dx 18, dy 6 gives 10.5 + 4.5
        // = 15.
        const Float c = dx / 4, w = dy / 4;
        EXPECT_EQ(p->segment, Int(7 * w + c));
        EXPECT_EQ(p->yadd, -4.0f);
        EXPECT_TRUE(p->pause >= 40 && p->pause <= 80);
        EXPECT_EQ(p->alpha, 0.0f);
        EXPECT_TRUE(p->r == 12 && p->g == 200 && p->b == 34);
        // The left three columns drift left, the right two right.
        if (c < 4) {
          EXPECT_TRUE(p->xadd == 0.0f || p->xadd == -1.0f) << p->xadd;
        } else {
          EXPECT_TRUE(p->xadd == 0.0f || p->xadd == 1.0f) << p->xadd;
        }
      }
    }
  }
  // 25 cells at 0.52 give 13 squares a burst. Over 800 bursts the average strays by only about
  // 0.1, so a margin of 1 does not fail by chance.
  EXPECT_NEAR(double(total) / bursts, 13.0, 1.0) << "52 in 100 of the 25 cells";
  EXPECT_LT(fewest, most);
}

TEST_F(EffectsTest, AClusterScattersItsBurstsYOffsetFirstAndCountsThemInX) {
  x = 77;
  AddParticleCluster(300, 200, 0, 20, 255, 0, 0);
  EXPECT_TRUE(Particles2_list.IsEmpty()) << "a count of 0 makes nothing";
  AddParticleCluster(300, 200, -3, 20, 255, 0, 0);
  EXPECT_TRUE(Particles2_list.IsEmpty());

  // A seed whose first two offsets are far apart tells y-first from x-first.
  Int seed = 1;
  Int dy = 0, dx = 0;
  // A burst is 24 pixels wide, so offsets more than 30 apart cannot be confused. With dx -15 and
  // dy 16 the squares lie at x 285 to 309, while the swapped order would start at 316.
  for (;; ++seed) {
    SeedRnd(seed);
    // Two separate statements fix the order of the draws: y first, then x, as the cluster takes
    // them.
    dy = Rand(-20, 20);
    dx = Rand(-20, 20);
    if (dy - dx > 30) break;
  }
  // Rewinds the generator so that the cluster draws the same two offsets as the search did.
  SeedRnd(seed);
  AddParticleCluster(300, 200, 1, 20, 255, 0, 0);
  // A burst can come out empty, and the loop below would then pass without checking anything.
  ASSERT_FALSE(Particles2_list.IsEmpty());
  for (const Particles2* p : Particles2_list) {
    EXPECT_GE(p->x, Float(300 + dx));
    EXPECT_LE(p->x, Float(300 + dx + 24));
    EXPECT_GE(p->y, Float(200 + dy));
    EXPECT_LE(p->y, Float(200 + dy + 24));
  }
  // x is the cluster's loop counter and ends one past the count: 2 after one burst, 5 after four.
  EXPECT_EQ(x, 2);

  Particles2_list.Clear();
  // A spread of 0 puts all four bursts on the same origin, so they share one 24-pixel square.
  AddParticleCluster(300, 200, 4, 0, 255, 0, 0);
  EXPECT_EQ(x, 5);
  for (const Particles2* p : Particles2_list) {
    EXPECT_TRUE(p->x >= 300 && p->x <= 324 && p->y >= 200 && p->y <= 224);
  }
}

TEST_F(EffectsTest, EveryDebrisSquareIsGoneWithinABoundedNumberOfFrames) {
  // 200 bursts of about 13 squares make some 2600, and about half of the 200 single sparks are
  // added, well above the 1000 asked for below.
  for (int k = 0; k < 40; ++k) AddParticleCluster(Rand(0, 1000), Rand(-100, 540), 5, 30, 9, 9, 9);
  for (int k = 0; k < 200; ++k) AddSingleParticles(Rand(0, 1000), Rand(0, 540), 9, 9, 9);
  ASSERT_GT(Particles2_list.Count(), 1000);
  // Risen for at most 16 frames, gravity takes any of them past y 550 by frame 100.
  int frames = 0;
  for (; frames < 100 && !Particles2_list.IsEmpty(); ++frames) ShowParticles();
  EXPECT_TRUE(Particles2_list.IsEmpty()) << Particles2_list.Count() << " left";
  EXPECT_GT(frames, 40) << "the slow ones wait out their pause";
}

TEST_F(EffectsTest, ASquareDiesPastY550AtOnceAndOtherwiseOnlyAfterItsPause) {
  // The long pause rules out death by chance, so only the height can remove this square.
  Particles2* falling = Square(100, 549, 1, 1000);
  Particles2* rising = Square(200, 540, -4, 1000);
  ShowParticles();
  EXPECT_FALSE(Particles2_list.Contains(falling)) << "past 550 with its pause left";
  EXPECT_TRUE(Particles2_list.Contains(rising));
  EXPECT_EQ(Of(DrawKind::Rect).size(), 2u) << "drawn on its last frame";
  // The upward speed loses 0.25 a frame, so a square starting at -4 stops rising after 16 frames.
  EXPECT_EQ(rising->yadd, -3.75f);
  EXPECT_EQ(rising->pause, 999);

  // Once its pause has run out a square dies with a chance of 1 in 10 a frame.
  Particles2_list.Clear();
  for (int i = 0; i < 4000; ++i) Square(500, 300, -4, i % 2 == 0 ? 0 : 1);
  ShowParticles();
  int waiting = 0, spent = 0;
  // The pass has counted each pause down by one: squares that started at 1 now read 0, and those
  // that started at 0 have gone below it.
  for (const Particles2* p : Particles2_list) (p->pause == 0 ? waiting : spent)++;
  EXPECT_EQ(waiting, 2000) << "a pause left: none dies";
  // About 1800 of the 2000 should survive; the limits of 1740 and 1860 lie more than four standard
  // deviations away.
  EXPECT_GT(spent, 2000 - 2000 * 0.13);
  EXPECT_LT(spent, 2000 - 2000 * 0.07);
}

TEST_F(EffectsTest, ASquareRisesInItsColourThenFalls) {
  Particles2* p = Square(100, 400, -4, 1000);
  // Three different values, so that swapped colour channels would show.
  p->r = 253;
  p->g = 126;
  p->b = 57;
  p->xadd = 1;
  ShowParticles();
  const auto rects = Of(DrawKind::Rect);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_TRUE(rects[0].r == 253 && rects[0].g == 126 && rects[0].b == 57);
  EXPECT_EQ(rects[0].x2, 4);
  Int r, g, b_;
  GetColor(&r, &g, &b_);
  // No channel exceeds 255, so the sum reaches 765 only when all three are at full.
  EXPECT_EQ(r + g + b_, 3 * 255) << "white afterwards";
  Float lowest = p->y;
  // Starts at 1 because one pass has already run; the total is fifteen, which also bounds x at 100
  // + 15.
  for (int f = 1; f < 15; ++f) {
    ShowParticles();
    lowest = std::min(lowest, p->y);
  }
  EXPECT_LT(lowest, 390.0f) << "it rises for about fifteen frames";
  EXPECT_GE(p->x, 100.0f);
  EXPECT_LE(p->x, 115.0f);
}

// ---- Smoke puffs ----

TEST_F(EffectsTest, PuffsMoveAndShowOnlyInTheirOwnRoom) {
  // Rooms 5 and 24 belong to none of the three puffs, so nothing may move or be drawn there.
  const Int rooms[] = {11, 12, 40, 5, 24};
  for (Int room : rooms) {
    SCOPED_TRACE(room);
    Particles_list.Clear();
    Particles* p11 = Puff(11, 500, 400);
    Particles* p12 = Puff(12, 460, 150);
    Particles* p40 = Puff(40, 340, 200);
    Screen = room;
    ClearDrawTrace();
    ShowParticles();
    // Both axes are looked at because this kind may rise by 0 in a frame; the sideways step is at
    // least 1.
    EXPECT_EQ(p11->x != 500 || p11->y != 400, room == 11);
    EXPECT_EQ(p12->y != 150, room == 12);
    EXPECT_EQ(p40->y != 200, room == 40);
    EXPECT_EQ(p40->Scale != 0, room == 40);
    const auto images = Of(DrawKind::Image);
    const bool puffRoom = room == 11 || room == 12 || room == 40;
    ASSERT_EQ(images.size(), puffRoom ? 1u : 0u);
    if (puffRoom) {
      EXPECT_EQ(images[0].image, MetraxParticle.get());
      EXPECT_EQ(images[0].frame, room == 11 ? 0 : room == 12 ? 1 : 2);
      EXPECT_NEAR(images[0].alpha, 0.3, 1e-9);
    }
    EXPECT_EQ(Particles_list.Count(), 3);
  }
}

TEST_F(EffectsTest, EachKindOfPuffDriftsItsOwnWay) {
  Screen = 11;
  Particles* gas = Puff(11, 500, 400);
  // Fifty steps reach at most x 600 and y 350, inside the puff's area, so it is never replaced and
  // the pointer stays usable.
  for (int f = 1; f <= 50; ++f) {
    const Int x0 = gas->x, y0 = gas->y;
    ShowParticles();
    ASSERT_TRUE(gas->x - x0 >= 1 && gas->x - x0 <= 2);
    ASSERT_TRUE(y0 - gas->y >= 0 && y0 - gas->y <= 1);
  }

  Particles_list.Clear();
  Screen = 12;
  Particles* white = Puff(12, 460, 150);
  ClearDrawTrace();
  ShowParticles();
  const auto drawn = Of(DrawKind::Image);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(drawn[0].r == drawn[0].g && drawn[0].g == drawn[0].b);
  EXPECT_EQ(drawn[0].r, a) << "the grey level stays in a";
  EXPECT_TRUE(a >= 128 && a <= 255);
  EXPECT_TRUE(150 - white->y >= 1 && 150 - white->y <= 2);

  // A dark puff grows from its corner over 90 frames, then keeps full size.
  Particles_list.Clear();
  Screen = 40;
  // Starting at y 2000 leaves room for 95 passes of rising without passing the top, where a
  // replacement would begin again at Scale 0.
  Particles* dark = Puff(40, 340, 2000);
  for (int f = 1; f <= 95; ++f) {
    ClearDrawTrace();
    ShowParticles();
    const auto d = Of(DrawKind::Image);
    ASSERT_EQ(d.size(), 1u);
    // Scale counts degrees and the drawn size is its sine: 0.5 at frame 30 and 1 at frame 90,
    // where it stops.
    const double want = f <= 90 ? std::sin(f * 3.14159265358979 / 180.0) : 1.0;
    ASSERT_NEAR(d[0].sx, want, 1e-5) << f;
    ASSERT_EQ(d[0].sx, d[0].sy);
    ASSERT_NEAR(d[0].alpha, 0.3, 1e-9);
  }
  EXPECT_EQ(dark->Scale, 90.0f);
  double sx, sy;
  GetScale(&sx, &sy);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(sy, 1);
  EXPECT_EQ(GetAlpha(), 1.0);
}

TEST_F(EffectsTest, APuffThatLeavesItsAreaIsReplacedWhereItsCloudStarts) {
  struct Case {
    Int kind, x, y;
    Int minX, maxX, minY, maxY;  // where the replacement is made
  };
  // Gas is remade up to 30 pixels left of ParticlesX, which gives the 450 to 480 in the first two
  // cases.
  ParticlesX = 480;
  const Case cases[] = {
      {11, 500, 309, 450, 480, 420, 420},  // risen above 310
      {11, 1024, 400, 450, 480, 420, 420}, // past the right edge
      {12, 460, -40, 400, 490, 50, 230},
      {12, 1026, 100, 400, 490, 50, 230},
      {40, 340, -60, 290, 360, 330, 350},
      {40, 1026, 100, 290, 360, 330, 350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.x << "," << c.y);
    Particles_list.Clear();
    Screen = c.kind;
    Particles* old = Puff(c.kind, c.x, c.y);
    // A full Scale on the old puff makes sure that the 0 found below belongs to a new one.
    old->Scale = 90;
    ShowParticles();
    // The replacement of a lone puff is not reached in the same pass, so its starting position can
    // be checked before any movement.
    ASSERT_EQ(Particles_list.Count(), 1);
    const Particles* fresh = Particles_list.First();
    ASSERT_NE(fresh, old);
    EXPECT_EQ(fresh->WhichType, c.kind);
    EXPECT_EQ(fresh->Screen, c.kind);
    EXPECT_EQ(fresh->atx, fresh->x);
    EXPECT_EQ(fresh->Scale, 0.0f);
    EXPECT_TRUE(fresh->x >= c.minX && fresh->x <= c.maxX) << fresh->x;
    EXPECT_TRUE(fresh->y >= c.minY && fresh->y <= c.maxY) << fresh->y;
  }
}

TEST_F(EffectsTest, AReplacementAheadOfTheWalkMovesInTheSamePass) {
  ParticlesX = 480;
  Screen = 11;
  Puff(11, 500, 309);
  Particles* other = Puff(11, 600, 380);
  ClearDrawTrace();
  ShowParticles();
  ASSERT_EQ(Particles_list.Count(), 2);
  EXPECT_EQ(Particles_list.First(), other);
  const Particles* fresh = Particles_list.Last();
  // The old puff, the other one and the replacement, which was put behind the other and so is
  // still ahead of the walk.
  EXPECT_EQ(Of(DrawKind::Image).size(), 3u);
  EXPECT_TRUE(fresh->y == 419 || fresh->y == 420);
  // atx keeps the starting x, so the difference is the single step of 1 or 2 just taken.
  EXPECT_GT(fresh->x, fresh->atx) << "moved after it was made";
}

TEST_F(EffectsTest, TheGasCloudKeepsItsTwelvePuffs) {
  Screen = 11;
  ParticlesX = 480;
  for (int i = 0; i < 12; ++i) AddSmoke(ParticlesX + Rand(0, 1), 420 - Rand(1, 150), 11, 11);
  for (const Particles* p : Particles_list) {
    EXPECT_TRUE(p->x >= 450 && p->x <= 481);
    EXPECT_EQ(p->atx, p->x);
  }
  EXPECT_EQ(x, Particles_list.Last()->x) << "the jittered x stays in x";
  for (int f = 0; f < 3000; ++f) {
    ShowParticles();
    ASSERT_EQ(Particles_list.Count(), 12);
  }
  for (const Particles* p : Particles_list) {
    EXPECT_TRUE(p->y >= 309 && p->y <= 420) << p->y;
    EXPECT_TRUE(p->x >= 450 && p->x <= 1024) << p->x;
  }
}

TEST_F(EffectsTest, ARespawnPointOutsideTheRoomStillEndsEveryPass) {
  // A damaged save: every replacement would itself be past the right edge.
  Screen = 11;
  ParticlesX = 5000;
  for (int i = 0; i < 12; ++i) AddSmoke(ParticlesX, 400, 11, 11);
  for (int f = 0; f < 50; ++f) {
    ClearDrawTrace();
    ShowParticles();
    ASSERT_EQ(Particles_list.Count(), 12);
    // Each puff may be drawn once and its replacement once, 2 * 12 in all. If replacements were
    // replaced again within the same pass, the walk would never reach the end of the list.
    ASSERT_LE(Of(DrawKind::Image).size(), 24u);
  }
  // A huge x does not overflow either.
  Particles_list.Clear();
  ParticlesX = std::numeric_limits<Int>::max();
  AddSmoke(ParticlesX, 400, 11, 11);
  // Placed at the largest Int without AddSmoke's jitter, so that even one step to the right would
  // overflow.
  Puff(11, std::numeric_limits<Int>::max(), 400);
  for (int f = 0; f < 5; ++f) ShowParticles();
  EXPECT_EQ(Particles_list.Count(), 2);
}

TEST_F(EffectsTest, InTheTombEveryParticleTakesTwoStepsAFrame) {
  Screen = 11;
  MetraxSmokeEnabled = 1;
  Particles* gas = Puff(11, 500, 400);
  Particles2* square = Square(300, 300, -4, 1000);
  const Int x0 = gas->x;
  // The frame's own layer, then the overlay layer.
  ShowParticles();
  ShowMisc();
  // Two steps of 1 or 2 pixels each. The square shows the same doubling: -4 + 2 * 0.25 = -3.5, and
  // a pause of 1000 - 2.
  EXPECT_GE(gas->x - x0, 2);
  EXPECT_LE(gas->x - x0, 4);
  EXPECT_EQ(square->yadd, -3.5f);
  EXPECT_EQ(square->pause, 998);

  // MetraxSmokeEnabled stays at 1, so the room alone accounts for the single step.
  Screen = 12;
  Particles2* elsewhere = Square(300, 300, -4, 1000);
  ShowParticles();
  ShowMisc();
  EXPECT_EQ(elsewhere->yadd, -3.75f) << "one step in any other room";
}

TEST_F(EffectsTest, ASingleSparkLeavesItsDriftDrawInA) {
  // Exactly the sparks whose chance draw passes 48 are made, and their side follows a.
  int made = 0;
  for (int i = 0; i < 2000; ++i) {
    // Peeks at the chance, which is the first draw of AddSingleParticles, and then rewinds. Values
    // 49 to 100 make a spark, 52 in 100.
    SeedRnd(1000 + i);
    const Int chance = Rand(1, 100);
    SeedRnd(1000 + i);
    const int before = Particles2_list.Count();
    AddSingleParticles(10, 20, 1, 2, 3);
    ASSERT_EQ(Particles2_list.Count() - before, chance > 48 ? 1 : 0) << chance;
    if (chance <= 48) {
      // A refused spark still writes a, leaving 0 rather than the value from the previous turn.
      ASSERT_EQ(a, 0);
      continue;
    }
    ++made;
    const Particles2* p = Particles2_list.Last();
    ASSERT_EQ(p->segment, a);
    ASSERT_TRUE(a < 5 ? p->xadd <= 0.0f : p->xadd >= 0.0f);
  }
  EXPECT_GT(made, 0);
}

// ---- Small effects ----

TEST_F(EffectsTest, LinesCrossOnlyWhereTheSegmentsTrulyCross) {
  // v holds the two ends of the first segment as x, y pairs, followed by the two ends of the
  // second.
  struct Case {
    const char* what;
    Float v[8];
    Int want;
  };
  // The nearly parallel pairs do cross within their ends, so only the limit decides. Their cross
  // products are 0.00009 and 0.00012, one on each side of it.
  const Case cases[] = {
      {"crossing diagonals of a square", {0, 0, 10, 10, 0, 10, 10, 0}, 1},
      {"a beam through the figure's line", {485, 276, 485, 360, 100, 300, 900, 310}, 1},
      {"sharing an end point", {0, 0, 10, 10, 10, 10, 20, 0}, 0},
      {"one end on the other segment", {0, 0, 10, 0, 5, 0, 5, 10}, 0},
      {"parallel", {0, 0, 10, 0, 0, 1, 10, 1}, 0},
      {"collinear and overlapping", {0, 0, 10, 0, 5, 0, 15, 0}, 0},
      {"the same segment", {0, 0, 10, 10, 0, 0, 10, 10}, 0},
      {"nearly parallel, below the limit", {0, 0, 1, 0, 0, -0.00004f, 1, 0.00005f}, 0},
      {"nearly parallel, above the limit", {0, 0, 1, 0, 0, -0.00006f, 1, 0.00006f}, 1},
      {"apart", {0, 0, 10, 0, 20, -5, 20, 5}, 0},
      {"the lines would cross beyond the ends", {0, 0, 4, 4, 10, 0, 6, 4}, 0},
      {"reversed directions", {10, 10, 0, 0, 10, 0, 0, 10}, 1},
  };
  for (const Case& c : cases) {
    const Float* v = c.v;
    EXPECT_EQ(LinesCross(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]), c.want) << c.what;
    // Swapping the segments must not change the answer, which also runs the end checks with the
    // roles reversed.
    EXPECT_EQ(LinesCross(v[4], v[5], v[6], v[7], v[0], v[1], v[2], v[3]), c.want)
        << c.what << ", swapped";
  }
  // NaN is neither below nor above any number, so the answer has to fall to "no crossing".
  const Float nan = std::numeric_limits<Float>::quiet_NaN();
  EXPECT_EQ(LinesCross(nan, 0, 10, 10, 0, 10, 10, 0), 0);
}

TEST_F(EffectsTest, TeleportNoiseSprinklesTheFieldUntilTheBeamCountReaches120) {
  // Marker values: the noise uses x and y as its loop counters, so finding 3 and 4 again shows
  // that the loops never started.
  x = 3;
  y = 4;
  fx = 120;
  DrawTeleportNoise();
  EXPECT_TRUE(DrawTrace().empty());
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);

  fx = 119.5f;
  SetColor(10, 20, 30);
  DrawTeleportNoise();
  const auto dots = Of(DrawKind::Plot);
  // The field is 149 by 445 pixels, 66305 in all, so one in a hundred is about 663 dots.
  EXPECT_GT(dots.size(), 450u);
  EXPECT_LT(dots.size(), 900u) << "about one pixel in a hundred";
  EXPECT_EQ(dots.size(), DrawTrace().size()) << "dots only";
  for (const DrawCall& d : dots) {
    ASSERT_TRUE(d.x >= 452 && d.x <= 600 && d.y >= 60 && d.y <= 504) << d.x << "," << d.y;
    ASSERT_TRUE(d.r == 10 && d.g == 20 && d.b == 30) << "in the colour in force";
  }
  // Both counters end one past the last column, 600, and the last row, 504.
  EXPECT_EQ(x, 601);
  EXPECT_EQ(y, 505);
}

TEST_F(EffectsTest, TheFilmStripCountersWrapTogether) {
  CinematicDelay = 0;
  Cinematic = 5;
  // A step lasts 11 passes, so the eleventh one wraps the delay to 0 and takes the strip from its
  // last step, 5, back to 0.
  for (int i = 0; i < 11; ++i) ShowCinematic();
  EXPECT_EQ(Cinematic, 0);
  EXPECT_EQ(CinematicDelay, 0);
  // Counters from a damaged save draw nothing outside the sheet, then come round.
  Cinematic = 200;
  CinematicDelay = 250;
  ClearDrawTrace();
  ShowCinematic();
  EXPECT_EQ(Cinematic, 0);
  EXPECT_EQ(CinematicDelay, 0);
  ASSERT_EQ(Of(DrawKind::Image).size(), 1u);
  EXPECT_EQ(Of(DrawKind::Image)[0].frame, 0);
}

}  // namespace
