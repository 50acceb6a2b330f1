// The overlay layers in headless mode: the drifting gold haze and gas band, room
// 70's shield, full-size figures over their shadow and room 71's windows, checked
// through the state they leave and the draw trace.
#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/state.h"
#include "game/rooms/services.h"
#include "platform/trace.h"
#include "tests/harness/harness.h"

namespace {

// Runs the overlay drawing without a window and checks it through shared globals and the draw
// trace. A test sets the room and counters, clears the trace, calls ShowMisc, a figure function or
// DrawWindowsAndComputer, then compares the recorded draws and the counters left behind. SetUp
// swaps the sheets for tiny images, so a draw is recognised by its image pointer and frame, not by
// its pixels. The trace keeps growing until it is cleared, so clearing it just before the call
// under test is what makes the counts exact.
class OverlaysTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so it has to be asked
    // for here before going on.
    if (HasFatalFailure()) return;
    ClearAllLists();
    struct Sheet {
      TImage* handle;
      Int frames;
      bool mid;
    };
    // The frame counts matter to the tests below: a shield frame past 2 or a companion frame past
    // 76 has no picture and must leave no draw.
    const Sheet sheets[] = {{&GoldDustGFX, 1, false},     {&MetraxGas, 1, false},
                            {&Scr70ShieldGFX, 3, false},  {&MetraxParticle, 3, false},
                            {&ShadowPlayer, 1, false},    {&QuassidsGFX, 15, false},
                            {&GrendakGFX, 21, false},     {&PlayerGFX, 68, false},
                            {&PelkaFrames, 77, false},    {&Screen70Window1, 1, false},
                            {&Screen70Window2, 1, false}, {&Items48GFX, 33, true},
                            {&DraskanComputer1GFX, 4, false}, {&DraskanComputer2GFX, 2, false}};
    for (const Sheet& s : sheets) {
      *s.handle = CreateImage(2, 2, s.frames, 9);
      if (s.mid) MidHandleImage(*s.handle);
    }
    GoldReleasedIntoAircon = 0;
    MetraxSmokeEnabled = 0;
    Screen70ShieldActivated = 0;
    RollingSmoke = 0;
    RollingSmokeSpeed = 0;
    ShieldFrame = 0;
    ShieldSpeed = 0;
    // The shield takes its alpha from NewFade, so a value left by another test would change it.
    NewFade = 1;
    ResetDrawState();
    ClearDrawTrace();
  }

  // Returns copies in drawing order, so the result stays usable after the trace is cleared.
  static std::vector<DrawCall> DrawsOf(const TImage& img) {
    std::vector<DrawCall> out;
    for (const DrawCall& c : DrawTrace())
      if (c.kind == DrawKind::Image && c.image == img.get()) out.push_back(c);
    return out;
  }
  static size_t Images() {
    size_t n = 0;
    // The comparison adds 1 for an image and 0 for text, lines, grabs and the rest.
    for (const DrawCall& c : DrawTrace()) n += c.kind == DrawKind::Image;
    return n;
  }
};

// The strips of one rolling layer: five at one y, 256 apart, covering x 0..1023.
void ExpectRollingLayer(const std::vector<DrawCall>& strips, double y, double alpha, Int offset) {
  // On a wrong count this leaves the helper before front() and back() are used on a list that may
  // be empty; the calling test still runs on.
  ASSERT_EQ(strips.size(), 5u);
  for (size_t i = 0; i < strips.size(); ++i) {
    // The first strip starts one width left of the offset: offset 40 gives -216, 40, 296, 552 and
    // 808. The index is made a double first because an unsigned 0 minus 1 would wrap.
    EXPECT_EQ(strips[i].x, 256.0 * (double(i) - 1) + offset);
    EXPECT_EQ(strips[i].y, y);
    EXPECT_NEAR(strips[i].alpha, alpha, 1e-9);
    EXPECT_EQ(strips[i].r + strips[i].g + strips[i].b, 3 * 255);
  }
  // With an offset of 0 to 255 the first strip starts at -256 to -1 and the last one ends at 1024
  // to 1279, so no gap shows at either edge.
  EXPECT_LE(strips.front().x, 0.0);
  EXPECT_GE(strips.back().x + 256, 1024.0);
}

// ---- The gold haze ----

TEST_F(OverlaysTest, TheGoldHazeDriftsThroughRooms23To27Only) {
  GoldReleasedIntoAircon = 1;
  // The range runs three rooms past each end of 23 to 27, so both bounds are crossed.
  for (Int room = 20; room <= 30; ++room) {
    SCOPED_TRACE(room);
    Screen = room;
    RollingSmoke = 40;
    // From 0 the call turns the toggle to 1, which is the half of the cycle where the offset
    // rests, so 40 is both drawn and kept.
    RollingSmokeSpeed = 0;
    // A wrong alpha and a dark colour are set beforehand, so the strips pass only if the haze sets
    // its own 0.5 and white.
    SetAlpha(0.2);
    SetColor(9, 9, 9);
    ClearDrawTrace();
    ShowMisc();
    const bool hazy = room >= 23 && room <= 27;
    if (hazy) {
      ExpectRollingLayer(DrawsOf(GoldDustGFX), 220, 0.5, 40);
      EXPECT_EQ(a, 4) << "the strip index is left in a";
    } else {
      EXPECT_EQ(Images(), 0u);
    }
    EXPECT_EQ(RollingSmokeSpeed, hazy ? 1 : 0);
    EXPECT_EQ(GetAlpha(), 1.0) << "alpha 1 in any room once the gold is out";
  }
  // Before the gold is out nothing is drawn and the alpha is left alone.
  GoldReleasedIntoAircon = 0;
  // Room 24 is one of the hazy rooms, so it is the gold flag alone that keeps the picture empty
  // here.
  Screen = 24;
  SetAlpha(0.2);
  ClearDrawTrace();
  ShowMisc();
  EXPECT_EQ(Images(), 0u);
  EXPECT_NEAR(GetAlpha(), 0.2, 1e-9);
}

TEST_F(OverlaysTest, TheHazeSlidesRightOnePixelEverySecondCallAndWraps) {
  GoldReleasedIntoAircon = 1;
  Screen = 25;
  RollingSmoke = 250;
  std::vector<Int> offsets;
  // The toggle starts at 0: the first call turns it to 1 and rests, the second turns it back to 0
  // and moves the offset after drawing. Each offset is therefore seen twice.
  for (int i = 0; i < 16; ++i) {
    ClearDrawTrace();
    ShowMisc();
    // The first strip lies at the offset minus 256, so adding 256 gives the offset back.
    offsets.push_back(Int(DrawsOf(GoldDustGFX)[0].x) + 256);
  }
  const std::vector<Int> want = {250, 250, 251, 251, 252, 252, 253, 253,
                                 254, 254, 255, 255, 0,   0,   1,   1};
  EXPECT_EQ(offsets, want);
  // Sixteen calls make eight moves, and 250 + 8 wraps to 2. The last call still drew 1 because the
  // move comes after the drawing.
  EXPECT_EQ(RollingSmoke, 2);
}

TEST_F(OverlaysTest, AnyStoredScrollOffsetStillCoversTheScreen) {
  GoldReleasedIntoAircon = 1;
  Screen = 23;
  const Int max = std::numeric_limits<Int>::max(), min = std::numeric_limits<Int>::min();
  struct Case {
    Int stored, offset;
  };
  // An offset is brought into 0..255 as a remainder that is never negative: -300 + 512 is 212 and
  // 1000 - 768 is 232. The smallest Int is a multiple of 256 and gives 0; the largest is one short
  // of a multiple and gives 255.
  const Case cases[] = {{-1, 255}, {-256, 0}, {-300, 212}, {min, 0}, {max, 255}, {1000, 232}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    RollingSmoke = c.stored;
    RollingSmokeSpeed = 1;  // flips to 0: the offset moves on
    ClearDrawTrace();
    ShowMisc();
    ExpectRollingLayer(DrawsOf(GoldDustGFX), 220, 0.5, c.offset);
    // The reduced offset is what gets stored, one step on; 255 goes to 0.
    EXPECT_EQ(RollingSmoke, (c.offset + 1) % 256);
  }
}

// ---- Room 11's gas ----

TEST_F(OverlaysTest, TheGasBandLiesOverTheTombWhileTheGasIsOn) {
  Screen = 11;
  MetraxSmokeEnabled = 1;
  // With the toggle at 0 from SetUp this call is a resting one, so the 7 is drawn and stays.
  RollingSmoke = 7;
  ShowMisc();
  ExpectRollingLayer(DrawsOf(MetraxGas), 310, 0.6, 7);
  EXPECT_EQ(RollingSmokeSpeed, 1);
  EXPECT_EQ(RollingSmoke, 7);
  EXPECT_EQ(GetAlpha(), 1.0);
  EXPECT_TRUE(DrawsOf(GoldDustGFX).empty());

  // The gas is drawn in room 11 alone.
  Screen = 12;
  ClearDrawTrace();
  ShowMisc();
  EXPECT_EQ(Images(), 0u);
}

TEST_F(OverlaysTest, WithoutGasTheTombLeavesTheToggleAsItIs) {
  Screen = 11;
  MetraxSmokeEnabled = 0;
  // Left at 0 the offset moves on every call; left at 1 it never moves.
  RollingSmoke = 10;
  RollingSmokeSpeed = 0;
  // Drawing the gas is what flips the toggle. Without it the toggle keeps its value while the step
  // test still runs, so at 0 each of the five calls moves the offset, from 10 to 15.
  for (int i = 0; i < 5; ++i) ShowMisc();
  EXPECT_EQ(RollingSmoke, 15);
  EXPECT_EQ(RollingSmokeSpeed, 0);
  RollingSmokeSpeed = 1;
  for (int i = 0; i < 5; ++i) ShowMisc();
  EXPECT_EQ(RollingSmoke, 15);
  EXPECT_EQ(RollingSmokeSpeed, 1);
  EXPECT_EQ(Images(), 0u) << "nothing drawn either way";
  SetAlpha(0.3);
  ShowMisc();
  EXPECT_EQ(GetAlpha(), 1.0) << "the tomb always ends at alpha 1";
}

// ---- Room 70's shield ----

TEST_F(OverlaysTest, TheShieldTilesRunThreeCyclesAndFadeWithTheScene) {
  Screen = 70;
  Screen70ShieldActivated = 1;
  struct Case {
    Float fade;
    double alpha;
  };
  // From a fade of 1 upwards the alpha is a fixed 0.5; below 1 the fade itself is the alpha. So
  // 0.98 draws the tiles stronger than a finished fade does, and the cases pin both sides of that
  // jump.
  const Case cases[] = {{1.0f, 0.5}, {1.5f, 0.5}, {0.98f, 0.98}, {0.3f, 0.3}, {0.0f, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fade);
    NewFade = c.fade;
    ShieldFrame = 1;
    // A zero count keeps the slow phase tick, due on the thirteenth call, out of this single call.
    ShieldSpeed = 0;
    ClearDrawTrace();
    ShowMisc();
    const auto tiles = DrawsOf(Scr70ShieldGFX);
    ASSERT_EQ(tiles.size(), 9u);
    for (size_t i = 0; i < tiles.size(); ++i) {
      EXPECT_EQ(tiles[i].x, 120.0 * double(i));
      EXPECT_EQ(tiles[i].y, 512);
      // The frame steps on after each tile, so a start at 1 gives 1, 2, 0 three times over.
      EXPECT_EQ(tiles[i].frame, Int((1 + i) % 3));
      EXPECT_NEAR(tiles[i].alpha, c.alpha, 1e-6);
    }
    EXPECT_EQ(ShieldFrame, 1) << "nine tiles end where they started";
    // The shield loop leaves a one past its last tile, unlike the haze, which leaves the last
    // strip index.
    EXPECT_EQ(a, 9);
    EXPECT_EQ(GetAlpha(), 1.0);
  }
}

TEST_F(OverlaysTest, TheShieldPhaseTicksEveryThirteenCallsWhetherOnOrOff) {
  Screen = 70;
  for (Byte on : {Byte(0), Byte(1)}) {
    SCOPED_TRACE(int(on));
    Screen70ShieldActivated = on;
    ShieldFrame = 0;
    ShieldSpeed = 0;
    std::vector<Int> steps;
    for (int call = 1; call <= 40; ++call) {
      // Comparing before and after works with the shield on as well, since nine tiles bring the
      // frame back to its start and only the slow tick can show.
      const Int before = ShieldFrame;
      ShowMisc();
      if (ShieldFrame != before) steps.push_back(call);
    }
    // Forty calls hold three full periods of 13 and one call more, enough to show that the count
    // starts again after each tick.
    EXPECT_EQ(steps, (std::vector<Int>{13, 26, 39}));
    EXPECT_EQ(ShieldFrame, 0) << "from 2 back to 0";
  }
  // Off, nothing is drawn and the alpha is left alone.
  Screen70ShieldActivated = 0;
  SetAlpha(0.4);
  ClearDrawTrace();
  ShowMisc();
  EXPECT_EQ(Images(), 0u);
  EXPECT_NEAR(GetAlpha(), 0.4, 1e-9);
}

TEST_F(OverlaysTest, AStoredShieldFrameOutsideTheSheetComesBackIntoIt) {
  Screen = 70;
  Screen70ShieldActivated = 1;
  // Frame 7 has no picture on a sheet of three. The first tile is lost, the step after it wraps to
  // 0, and the remaining eight tiles show 0, 1, 2, 0, 1, 2, 0, 1.
  ShieldFrame = 7;
  ShieldSpeed = 0;
  ShowMisc();
  const auto tiles = DrawsOf(Scr70ShieldGFX);
  ASSERT_EQ(tiles.size(), 8u) << "no picture for the first tile";
  for (size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(tiles[i].x, 120.0 * double(i + 1));
    EXPECT_EQ(tiles[i].frame, Int(i % 3));
  }
  // After the last frame, 1, the step leaves 2, a valid frame, so the bad value is gone by the
  // next call.
  EXPECT_EQ(ShieldFrame, 2);
}

// ---- Figures over their shadow ----

TEST_F(OverlaysTest, EveryFigureStandsOverItsShadowAndLeavesTheAlphaAtOne) {
  // The small functions give the four figures one signature, as three of them take the frame as a
  // byte and the companion an Int.
  struct Member {
    const char* name;
    void (*draw)(Int, Int, Int);
    const TImage* sheet;
  };
  const Member members[] = {
      {"crystal being", [](Int x_, Int y_, Int f) { ShowQuassidAndShadow(x_, y_, ToByte(f)); },
       &QuassidsGFX},
      {"lab creature", [](Int x_, Int y_, Int f) { ShowGrendakAndShadow(x_, y_, ToByte(f)); },
       &GrendakGFX},
      {"hero", [](Int x_, Int y_, Int f) { ShowPlayerAndShadow(x_, y_, ToByte(f)); }, &PlayerGFX},
      {"companion", [](Int x_, Int y_, Int f) { DrawPelkaAndShadow(x_, y_, f); }, &PelkaFrames},
  };
  for (const Member& m : members) {
    SCOPED_TRACE(m.name);
    SetAlpha(0.4);
    ClearDrawTrace();
    // Frame 12 exists on all four sheets; the shortest has 15 frames.
    m.draw(333, 260, 12);
    ASSERT_EQ(DrawTrace().size(), 2u);
    // The shadow has to come first in the trace, or it would lie on top of the figure. Both
    // references hold until the trace is cleared again.
    const DrawCall& shadow = DrawTrace()[0];
    const DrawCall& figure = DrawTrace()[1];
    EXPECT_EQ(shadow.image, ShadowPlayer.get());
    EXPECT_EQ(shadow.frame, 0);
    EXPECT_EQ(shadow.x, 333);
    EXPECT_EQ(shadow.y, 538) << "278 below the figure's top";
    EXPECT_NEAR(shadow.alpha, 0.3, 1e-9);
    EXPECT_EQ(figure.image, m.sheet->get());
    EXPECT_EQ(figure.frame, 12);
    EXPECT_EQ(figure.x, 333);
    EXPECT_EQ(figure.y, 260);
    EXPECT_EQ(figure.alpha, 1.0);
    EXPECT_EQ(GetAlpha(), 1.0);
  }
  // The companion's frame from a stale shared counter past her sheet draws no sprite.
  ClearDrawTrace();
  // Her sheet ends at frame 76, so 80 gives no sprite, yet the shadow is drawn and the alpha still
  // returns to 1.
  DrawPelkaAndShadow(-20, 254, 80);
  ASSERT_EQ(DrawTrace().size(), 1u);
  EXPECT_EQ(DrawTrace()[0].image, ShadowPlayer.get());
  EXPECT_EQ(GetAlpha(), 1.0);
}

// ---- Room 71's windows and computer ----

TEST_F(OverlaysTest, TheWindowLightHoldsEachLevelForSixtyTo240Frames) {
  Screen71LightTimer = 0;
  Screen71LightValue = 0.3f;  // as a new game leaves them
  std::set<int> levels;
  std::vector<int> holds;
  int held = 0;
  // No hold may last beyond 240 frames, so 100000 frames give over 400 holds, well above the 300
  // asked for below.
  for (int frame = 0; frame < 100000; ++frame) {
    const Int timer = Screen71LightTimer;
    ClearDrawTrace();
    DrawWindowsAndComputer();
    const auto w1 = DrawsOf(Screen70Window1), w2 = DrawsOf(Screen70Window2);
    ASSERT_EQ(w1.size(), 1u);
    ASSERT_EQ(w2.size(), 1u);
    ASSERT_EQ(w1[0].x, 90);
    ASSERT_EQ(w1[0].y, 0);
    ASSERT_EQ(w2[0].x, 442);
    ASSERT_EQ(w2[0].y, 0);
    ASSERT_NEAR(w1[0].alpha, Screen71LightValue, 1e-6);
    ASSERT_EQ(w1[0].alpha, w2[0].alpha);
    ASSERT_GE(Screen71LightValue, 0.30f - 1e-6f);
    ASSERT_LE(Screen71LightValue, 0.60f + 1e-6f);
    ASSERT_EQ(GetAlpha(), 1.0);
    // Adding 0.5 rounds to the nearest whole level; plain truncation could turn a stored 0.57 into
    // 56.
    levels.insert(int(Screen71LightValue * 100 + 0.5f));
    // The timer runs down during a hold, so a rise can only mean that a new level and a new time
    // were chosen.
    if (Screen71LightTimer > timer) {  // a new level was drawn this frame
      if (frame == 0) {
        EXPECT_NE(Screen71LightTimer, 0) << "the first frame draws a new level";
      } else {
        holds.push_back(held);
      }
      // Reset before the increment below, so the frame that brings a new level counts as the first
      // of its hold. The opening frame has no finished hold before it and records none.
      held = 0;
    }
    ++held;
  }
  EXPECT_EQ(levels.size(), 31u) << "every level from 30 to 60 shows";
  ASSERT_GT(holds.size(), 300u);
  const int shortest = *std::min_element(holds.begin(), holds.end());
  const int longest = *std::max_element(holds.begin(), holds.end());
  EXPECT_GE(shortest, 60);
  // The shortest and longest holds must also come close to 60 and 240, so a narrower random range
  // fails too.
  EXPECT_LT(shortest, 66);
  EXPECT_LE(longest, 240);
  EXPECT_GT(longest, 234);
}

TEST_F(OverlaysTest, TheComputerShowsTheTapeAndThenItsWorkingParts) {
  Screen71LightTimer = 100;
  for (Byte state = 0; state <= 4; ++state) {
    SCOPED_TRACE(int(state));
    Screen71ComputerActivated = state;
    OmbrelFrame = 0;
    OmbrelFrameDelay = 0;
    ClearDrawTrace();
    DrawWindowsAndComputer();
    const auto tape = DrawsOf(Items48GFX);
    // The tape shows from state 2 onwards, the two moving parts in state 4 alone.
    ASSERT_EQ(tape.size(), state > 1 ? 1u : 0u);
    if (state > 1) {
      EXPECT_EQ(tape[0].frame, 13);
      EXPECT_EQ(tape[0].x, 716);
      EXPECT_EQ(tape[0].y, 456);
      EXPECT_EQ(tape[0].alpha, 1.0);
    }
    EXPECT_EQ(DrawsOf(DraskanComputer1GFX).size(), state == 4 ? 1u : 0u);
    EXPECT_EQ(DrawsOf(DraskanComputer2GFX).size(), state == 4 ? 1u : 0u);
  }
  // Hacked: three frames of the small part against 0, 0, 1 of the big one, one step
  // every 17 frames.
  Screen71ComputerActivated = 4;
  OmbrelFrame = 0;
  OmbrelFrameDelay = 0;
  std::vector<std::pair<Int, Int>> seen;
  for (int frame = 0; frame < 17 * 6; ++frame) {
    ClearDrawTrace();
    DrawWindowsAndComputer();
    // The list is a temporary, so the draw is copied out; at() throws if the part was not drawn,
    // which fails the test.
    const DrawCall small = DrawsOf(DraskanComputer1GFX).at(0);
    const DrawCall big = DrawsOf(DraskanComputer2GFX).at(0);
    EXPECT_EQ(small.x, 692);
    EXPECT_EQ(small.y, 372);
    EXPECT_EQ(big.x, 764);
    EXPECT_EQ(big.y, 362);
    // Only a change of the pair is stored, so the list holds the steps and not the 102 frames.
    if (seen.empty() || seen.back() != std::make_pair(small.frame, big.frame))
      seen.emplace_back(small.frame, big.frame);
  }
  const std::vector<std::pair<Int, Int>> want = {{0, 0}, {1, 0}, {2, 1}, {0, 0}, {1, 0}, {2, 1}};
  // The size is checked first because resize would fill a short list with {0, 0} pairs. It may
  // also be longer than six, as the last step can fall inside the run.
  ASSERT_GE(seen.size(), want.size());
  seen.resize(want.size());
  EXPECT_EQ(seen, want);
}

}  // namespace
