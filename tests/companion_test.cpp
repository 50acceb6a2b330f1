// The robot dog wandering the ship as a two-state machine (waiting, walking) driven
// by seeded random draws, its drawing, its greetings and its answer; the companion
// in room 12; the dog as rooms and scenes place it.
#include "game/frame/companion.h"

#include "game/frame/bubbles.h"
#include "tests/ship_fixture.h"

namespace {

using shiptest::ImagesOf;
using shiptest::PeekDraws;
using shiptest::SeedFor;

// Drives the robot dog and the companion through shared global state and checks positions, speech
// bubbles and the trace of drawn images. Tests set the globals, call a drawing function and read
// the results back; for the dog, one ShowTobble call is one frame of waiting or walking, talking
// and drawing. This fixture gives the dog tests a known waiting state, and the talk fixture
// derived from it moves the hero into reach and lets the dog speak again. Random outcomes are
// fixed by seeding just before the frame, so the order of draws matters as much as their values.
// The last two tests use no fixture and set the globals they need themselves.
class DogTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the setup would carry on after a failure.
    if (HasFatalFailure()) return;
    shiptest::MakePictures();
    DogState();
  }
  // A dog waiting in the console room with the hero, greeted out already.
  void DogState() {
    // An open bubble keeps the dog from greeting or answering, so one left over from an earlier
    // case would silence it.
    SpeechBubbles_list.Clear();
    Screen = 5;
    Xpos = 100;
    WhoPlays = 0;
    InitiateLastPelkaPuzzle = 0;
    TobbleScreen = 5;
    TobbleXpos = 400;
    TobbleRetning = 0;
    TobbleFrame = 1;
    TobbleFrameDelay = 0;
    TobbleMoving = 0;
    // Long enough that no test reaches the end of the wait by accident; tests that want a new
    // target lower it to 1 or 2 first.
    TobbleWaitHere = 1000;
    TobbleMessage = 1;
  }
  // Puts the dog in mid-walk. Facing 0 looks right and 1 looks left. The wait and the greeting
  // mark are left as they were, so a caller that checks them must set them itself.
  void Walking(Int room, Int x, Int targetRoom, Int targetX, Int facing = 0) {
    TobbleScreen = room;
    TobbleXpos = x;
    TobbleTargetScr = targetRoom;
    TobbleTargetXpos = targetX;
    TobbleRetning = facing;
    TobbleMoving = 1;
  }
};

TEST_F(DogTest, AWaitCountsDownAndEndsWithATargetDrawnXFirst) {
  Screen = 99;  // out of sight: nothing else draws a number
  TobbleWaitHere = 2;
  ShowTobble();
  EXPECT_EQ(TobbleWaitHere, 1);
  EXPECT_EQ(TobbleMoving, 0);
  EXPECT_EQ(TobbleXpos, 400);
  // The ranges must stand in the order ShowTobble draws them, x and then room. Swapping the two
  // draws in the game code would change both targets for the same seed.
  const auto draws = PeekDraws(77, {{200, 850}, {5, 7}});
  ShowTobble();
  EXPECT_EQ(TobbleWaitHere, 0);
  EXPECT_EQ(TobbleTargetXpos, draws[0]);
  EXPECT_EQ(TobbleTargetScr, draws[1]);
  EXPECT_EQ(TobbleMoving, 1);
  // The drawn target may lie on either side of the dog, so only the size of the step is checked.
  // No frame is lost between waiting and walking.
  EXPECT_EQ(std::abs(TobbleXpos - 400), 3) << "the first step is taken in the same frame";
}

TEST_F(DogTest, WalkingCrossesDoorsAndArrivesByTheStepRules) {
  struct Case {
    const char* what;
    Int room, x, targetRoom, targetX, facing;
    // A wantWait of 1 or 2 picks which of the two peeked draws must end up in TobbleWaitHere; 0
    // means no arrival, so the wait stays at the 0 set before the call.
    Int wantRoom, wantX, wantFacing, wantMoving, wantMessage, wantWait;  // wait: 0 none, 1 or 2: which draw
  };
  // A step is 3 pixels, and the rightward step is tried before the leftward one within one frame.
  // From 498 towards 500 the dog steps to 501, counts as arrived, then steps back to 498 and
  // arrives again, which is why the second draw counts. From 502 it only steps left to 499, so
  // there is one draw. Doors work on the position after the step: -108 becomes -111, which leads
  // to 1134 in the room below and a further step to 1131, while 1131 becomes 1134 and stays
  // inside.
  const Case cases[] = {
      {"towards a lower room", 6, 500, 5, 600, 0, 6, 497, 1, 1, 1, 0},
      {"out of the left door, on at once", 6, -108, 5, 600, 0, 5, 1131, 1, 1, 0, 0},
      {"out of the right door", 5, 1132, 7, 300, 1, 6, -110, 0, 1, 0, 0},
      {"the door itself is still inside", 5, 1131, 6, 300, 1, 5, 1134, 0, 1, 1, 0},
      {"landing on the target", 5, 497, 5, 500, 1, 5, 500, 0, 0, 1, 1},
      {"one past: back and facing left", 5, 498, 5, 500, 0, 5, 498, 1, 0, 1, 2},
      {"two past: back and facing left", 5, 499, 5, 500, 0, 5, 499, 1, 0, 1, 2},
      {"from the right onto it", 5, 503, 5, 500, 0, 5, 500, 1, 0, 1, 1},
      {"from the right, one beyond", 5, 502, 5, 500, 0, 5, 499, 1, 0, 1, 1},
      {"from the right, two beyond", 5, 501, 5, 500, 0, 5, 498, 1, 0, 1, 1},
      {"already there", 5, 500, 5, 500, 1, 5, 500, 1, 0, 1, 1},
      {"on its way", 7, 200, 7, 600, 1, 7, 203, 0, 1, 1, 0},
  };
  Screen = 99;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Walking(c.room, c.x, c.targetRoom, c.targetX, c.facing);
    TobbleMessage = 1;
    TobbleWaitHere = 0;
    // Two draws are peeked because overshooting from the left arrives twice in one frame. Seeding
    // again for each row keeps the rows independent of each other.
    const auto waits = PeekDraws(5, {{100, 800}, {100, 800}});
    ShowTobble();
    EXPECT_EQ(TobbleScreen, c.wantRoom);
    EXPECT_EQ(TobbleXpos, c.wantX);
    EXPECT_EQ(TobbleRetning, c.wantFacing);
    EXPECT_EQ(TobbleMoving, c.wantMoving);
    EXPECT_EQ(TobbleMessage, c.wantMessage) << "cleared on entering another room";
    EXPECT_EQ(TobbleWaitHere, c.wantWait == 0 ? 0 : waits[std::size_t(c.wantWait - 1)])
        << "a second arrival in one frame draws the wait afresh";
  }
}

TEST_F(DogTest, ItWandersTheShipForEverWithinItsRooms) {
  Screen = 99;
  TobbleWaitHere = 1;
  SeedRnd(12345);
  int trips = 0;
  for (int frame = 0; frame < 60000; ++frame) {
    // Taken before the call so that an arrival shows as a change from walking to waiting. A trip
    // that starts and ends within one frame is not counted.
    const Int wasMoving = TobbleMoving;
    ShowTobble();
    if (wasMoving == 1 && TobbleMoving == 0) {
      ++trips;
      EXPECT_EQ(TobbleScreen, TobbleTargetScr);
      // With steps of 3 the dog can stop up to 2 pixels beside its target, as from 498 or 502
      // towards 500.
      EXPECT_LE(std::abs(TobbleXpos - TobbleTargetXpos), 2);
      EXPECT_GE(TobbleWaitHere, 100);
      EXPECT_LE(TobbleWaitHere, 800);
    }
    // These are asserts so that a dog that strays ends the test at once instead of reporting
    // thousands of frames. The x limits are the places where it enters a room: -110 at the left
    // door and 1134 at the right one.
    ASSERT_GE(TobbleScreen, 5);
    ASSERT_LE(TobbleScreen, 7);
    ASSERT_GE(TobbleXpos, -110);
    ASSERT_LE(TobbleXpos, 1134);
  }
  // A loose bound: the longest walk, from x 200 in room 5 to 850 in room 7, takes about 1046
  // frames and the longest wait 800, so even such cycles would fit about 32 times into 60000
  // frames.
  EXPECT_GT(trips, 20);
}

TEST_F(DogTest, ItIsDrawnInTheCurrentRoomWithItsShadowAndMovesItsLegsWhileWaiting) {
  for (Int facing : {0, 1}) {
    SCOPED_TRACE(facing);
    ClearDrawTrace();
    TobbleRetning = facing;
    TobbleFrame = 2;
    ShowTobble();
    const auto shadow = ImagesOf(DrawTrace(), TobbleGFXshadow);
    const auto dog = ImagesOf(DrawTrace(), TobbleGFX);
    ASSERT_EQ(shadow.size(), 1u);
    ASSERT_EQ(dog.size(), 1u);
    // The shadow is not mirrored evenly: it lies 24 left of the dog's x when facing right and 20
    // right of it when facing left. The dog's sprites for facing left follow 5 after those for
    // facing right.
    EXPECT_EQ(shadow[0].x, facing == 0 ? 376 : 420);
    EXPECT_EQ(shadow[0].y, 545);
    EXPECT_DOUBLE_EQ(shadow[0].alpha, 0.3);
    EXPECT_EQ(dog[0].x, 400);
    EXPECT_EQ(dog[0].y, 480);
    EXPECT_EQ(dog[0].frame, 2 + 5 * facing);
    EXPECT_DOUBLE_EQ(dog[0].alpha, 1.0);
  }
  // The two drawings above have already moved the delay on, so both counters restart here to make
  // the ninth call the one that changes the frame.
  TobbleFrame = 1;
  TobbleFrameDelay = 0;
  for (int i = 0; i < 9; ++i) ShowTobble();
  EXPECT_EQ(TobbleFrame, 2) << "a walk frame every 9 frames, waiting or not";
  EXPECT_EQ(TobbleMoving, 0);

  ClearDrawTrace();
  TobbleScreen = 6;
  // Out of sight the walk frame must stand still as well, not just go undrawn, so both counters
  // are kept for comparison.
  const Int frame = TobbleFrame, delay = TobbleFrameDelay;
  ShowTobble();
  EXPECT_TRUE(DrawTrace().empty()) << "in another room";
  EXPECT_EQ(TobbleFrame, frame);
  EXPECT_EQ(TobbleFrameDelay, delay);
}

// Starts from the silent dog of the base fixture and makes it ready to talk. TalkState must call
// DogState first, because that sets the greeting mark and moves the hero away. Tables call
// TalkState again for each row, so a change made by one row doesn't reach the next.
class DogTalkTest : public DogTest {
 protected:
  void SetUp() override {
    DogTest::SetUp();
    if (HasFatalFailure()) return;
    TalkState();
  }
  // The dog new in the room, its centre at the hero's left edge.
  void TalkState() {
    DogState();
    TobbleMessage = 0;
    Xpos = 400;
  }
  // The talk draws when it greets: the chance, then the kind.
  static Int SeedForGreeting(Int kind) {
    // Looks for a seed whose first draw from 1 to 10 is 1 or 2, so that the dog speaks, and whose
    // next draw from 1 to 3 is the wanted kind. Callers ignore the returned value and rely on the
    // generator being left at that seed, so no other draw may come between this call and
    // ShowTobble.
    return SeedFor({{1, 10, [](Int v) { return v < 3; }}, {1, 3, [kind](Int v) { return v == kind; }}});
  }
};

TEST_F(DogTalkTest, EachKindOfGreetingSuitsWhoIsSteered) {
  struct Case {
    Int kind;
    Byte who;
    const char* first;  // nullptr: nothing is said
    const char* second;
  };
  const Case cases[] = {
      {1, 0, "Hello Master!", "Everything is in order."},
      {1, 1, "Hello Mistress!", "Everything is in order."},
      {1, 4, nullptr, nullptr},
      {2, 0, "All systems are working within", "normal parameters, Master!"},
      {2, 1, "All systems are working within", "normal parameters, Mistress!"},
      {2, 99, nullptr, nullptr},
      {3, 0, "Latest diagnostics confirm that", "everything is working optimally."},
      {3, 1, "Latest diagnostics confirm that", "everything is working optimally."},
      {3, 4, "Latest diagnostics confirm that", "everything is working optimally."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.who);
    SpeechBubbles_list.Clear();
    TobbleMessage = 0;
    WhoPlays = c.who;
    SeedForGreeting(c.kind);
    ShowTobble();
    // A kind that has no words for the one being steered still uses up the greeting for this stay
    // in the room.
    EXPECT_EQ(TobbleMessage, 1) << "marked as having spoken, said or not";
    if (!c.first) {
      EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
      continue;
    }
    ASSERT_EQ(SpeechBubbles_list.Count(), 1);
    const SpeechBubbles* b = SpeechBubbles_list.First();
    EXPECT_EQ(b->txt1, c.first);
    EXPECT_EQ(b->txt2, c.second);
    EXPECT_EQ(b->x, 20);
    EXPECT_EQ(b->y, 10);
    EXPECT_EQ(b->Lines, 2);
    EXPECT_EQ(b->DelayBeforeDisplay, 20);
    EXPECT_EQ(b->who, 2) << "the dog's look";
  }
}

TEST_F(DogTalkTest, ItGreetsOnlyWhenEverythingAllowsIt) {
  struct Case {
    const char* what;
    std::function<void()> set;
    bool greets;
  };
  // The reach is less than 10 pixels between Xpos and TobbleXpos, either way: with the dog at 400,
  // 409.5 and 390.5 greet while 410 and 390 don't.
  const Case cases[] = {
      {"all clear", [] {}, true},
      {"in another room", [] { TobbleScreen = 6; }, false},
      {"greeted here already", [] { TobbleMessage = 1; }, false},
      {"during the last puzzle", [] { InitiateLastPelkaPuzzle = 2; }, false},
      {"someone else is talking", [] { AddDelayedDialogBubble(1, 1, 1, "Hm.", "", 500, 9); }, false},
      {"just inside on the left", [] { Xpos = 409.5f; }, true},
      {"at the edge on the left", [] { Xpos = 410; }, false},
      {"just inside on the right", [] { Xpos = 390.5f; }, true},
      {"at the edge on the right", [] { Xpos = 390; }, false},
      {"far right column", [] { TobbleXpos = Xpos = 700; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TalkState();
    c.set();
    // Counted after the row's change, since one row adds a bubble of its own.
    const int before = SpeechBubbles_list.Count();
    // Rows that expect silence get a greeting seed too, so the silence comes from the row's
    // condition and not from an unlucky draw.
    SeedForGreeting(1);
    ShowTobble();
    EXPECT_EQ(SpeechBubbles_list.Count() - before, c.greets ? 1 : 0);
    if (c.greets) {
      // The bubble's column follows the dog but stops at 30: x 400 gives 20, and x 700 would give
      // 35 and is held at 30.
      EXPECT_EQ(SpeechBubbles_list.Last()->x, std::min(TobbleXpos / 20, 30));
    }
  }
  // Eight chances in ten a frame it keeps quiet.
  TalkState();
  SeedFor({{1, 10, [](Int v) { return v >= 3; }}});
  ShowTobble();
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
  // A failed chance leaves the mark unset, so the dog may try again on the next frame.
  EXPECT_EQ(TobbleMessage, 0);
}

TEST_F(DogTalkTest, UsedItAnswersWhoIsSteered) {
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* answer;  // nullptr: no answer
  };
  // The distance between the centres works out as Xpos + 25 - TobbleXpos and must be under 50.
  // With the dog at 400, 375 gives 50 and gets no answer, while 374 gives 49 and does. In the last
  // row 640 against 700 gives 35, still 60 apart by the greeting's measure.
  const Case cases[] = {
      {"the hero", [] {}, "Affirmative Master!"},
      {"the companion", [] { WhoPlays = 1; }, "Affirmative Mistress!"},
      {"the casing", [] { WhoPlays = 4; }, nullptr},
      {"greeted here already", [] { TobbleMessage = 1; }, nullptr},
      {"someone else is talking", [] { AddDelayedDialogBubble(1, 1, 1, "Hm.", "", 500, 9); }, nullptr},
      {"during the last puzzle", [] { InitiateLastPelkaPuzzle = 1; }, nullptr},
      {"the centre 50 pixels off", [] { Xpos = 375; }, nullptr},
      {"the centre 49 pixels off", [] { Xpos = 374; }, "Affirmative Master!"},
      {"far right column", [] { TobbleXpos = 700; Xpos = 640; }, "Affirmative Master!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TalkState();
    Xpos = 345;  // centre 20 right of the dog's: out of greeting reach
    Examining = 0;
    // Runs after the defaults above so that a row can replace Xpos or the mark.
    c.set();
    const int before = SpeechBubbles_list.Count();
    KeyPressEvent(usekey);
    ShowTobble();
    // Released in every round, or the key would still be down when the next row is set up.
    ReleaseAllKeys();
    if (!c.answer) {
      EXPECT_EQ(SpeechBubbles_list.Count(), before);
      continue;
    }
    ASSERT_EQ(SpeechBubbles_list.Count(), before + 1);
    const SpeechBubbles* b = SpeechBubbles_list.Last();
    EXPECT_EQ(b->txt1, c.answer);
    EXPECT_EQ(b->x, std::min(TobbleXpos / 16, 30));
    EXPECT_EQ(b->y, 11);
    EXPECT_EQ(b->Lines, 1);
    EXPECT_EQ(b->DelayBeforeDisplay, 20);
    EXPECT_EQ(b->who, 2);
    EXPECT_EQ(Examining, 5) << "a short examine pose";
    EXPECT_EQ(TobbleMessage, 0) << "answering is not greeting";
  }
}

TEST(CompanionTest, SheIsDrawnOnlyWalkingAboutRoom12) {
  shiptest::MakePictures();
  struct Case {
    Int active, room, pose, frame, facing;
    bool drawn;
    Int sprite;  // -1: none
  };
  // Pose 0 draws sprite frame + 10, and 20 more when facing 1, so frame 2 gives 12 or 32. Pose 2
  // draws the shadow alone yet still advances the frame delay. Only an active value of exactly 1
  // in room 12 draws anything.
  const Case cases[] = {
      {1, 12, 0, 2, 0, true, 12}, {1, 12, 0, 2, 1, true, 32}, {1, 12, 1, 4, 1, true, 4},
      {1, 12, 2, 4, 0, true, -1}, {0, 12, 0, 2, 0, false, -1}, {1, 11, 0, 2, 0, false, -1},
      {2, 12, 0, 2, 0, false, -1},
  };
  SetPlatformMode(PlatformMode::Headless);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active * 1000 + c.room * 10 + c.pose);
    ClearDrawTrace();
    PelkaActive = c.active;
    Screen = c.room;
    PelkaX = 300;
    Ypos = 260;
    PelkaFrame = c.frame;
    PelkaFrameDelay = 0;
    PelkaRetning = c.facing;
    DrawPelka(c.pose);
    const auto shadow = ImagesOf(DrawTrace(), ShadowPlayer);
    const auto her = ImagesOf(DrawTrace(), PelkaFrames);
    EXPECT_EQ(shadow.size(), c.drawn ? 1u : 0u);
    EXPECT_EQ(PelkaFrameDelay, c.drawn ? 1 : 0);
    if (c.drawn) {
      EXPECT_EQ(shadow[0].x, 300);
      EXPECT_EQ(shadow[0].y, 252 + 278);
      EXPECT_DOUBLE_EQ(shadow[0].alpha, 0.3);
    }
    ASSERT_EQ(her.size(), c.sprite >= 0 ? 1u : 0u);
    if (c.sprite >= 0) {
      EXPECT_EQ(her[0].frame, c.sprite);
      EXPECT_EQ(her[0].x, 300);
      EXPECT_EQ(her[0].y, 252);
      EXPECT_DOUBLE_EQ(her[0].alpha, 1.0);
    }
  }
  // Her own counter: a step every 25 drawings, back to 0 past 5, no wrap on entry.
  PelkaActive = 1;
  Screen = 12;
  PelkaRetning = 0;
  for (Int start : {4, 5, 7}) {
    PelkaFrame = start;
    PelkaFrameDelay = 0;
    ClearDrawTrace();
    for (int i = 0; i < 24; ++i) DrawPelka(0);
    EXPECT_EQ(PelkaFrame, start);
    // The trace holds all 24 drawings, and the first shows that a start of 7 is drawn as sprite
    // 17, without being brought back into range first.
    EXPECT_EQ(ImagesOf(DrawTrace(), PelkaFrames).front().frame, start + 10);
    DrawPelka(0);
    // The wrap is tested after the increase: 4 becomes 5, while 5 and 7 both go to 0.
    EXPECT_EQ(PelkaFrame, start + 1 > 5 ? 0 : start + 1) << start;
  }
}

TEST(CompanionTest, RoomsAndScenesPlaceTheDogThemselves) {
  SetPlatformMode(PlatformMode::Headless);
  shiptest::MakePictures();
  Screen71DontShowTobble = 0;
  Screen71TobbleWorking = 0;
  TobbleXposFloat = 500;
  NewFade = 0.5f;
  struct Case {
    Float player;
    Int facingBefore, facing;
    double shadowX;
  };
  // Turned toward the player, measured from 100 left of the dog's centre.
  const Case cases[] = {{300, 0, 1, 520}, {450, 1, 0, 476}, {400, 1, 1, 520}, {400, 0, 0, 476}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    ClearDrawTrace();
    Xpos = c.player;
    TobbleRetning = c.facingBefore;
    TobbleFrame = 3;
    TobbleFrameDelay = 0;
    DrawTobbleAndShadow();
    EXPECT_EQ(TobbleRetning, c.facing);
    const auto shadow = ImagesOf(DrawTrace(), TobbleGFXshadow);
    const auto dog = ImagesOf(DrawTrace(), TobbleGFX);
    ASSERT_EQ(shadow.size(), 1u);
    ASSERT_EQ(dog.size(), 1u);
    EXPECT_EQ(shadow[0].x, c.shadowX);
    EXPECT_DOUBLE_EQ(shadow[0].alpha, 0.3);
    EXPECT_EQ(dog[0].frame, 3 + 5 * c.facing);
    EXPECT_DOUBLE_EQ(dog[0].alpha, 0.5) << "at the scene's fade";
    EXPECT_EQ(TobbleFrameDelay, 1) << "steps its walk frame";
  }
  // The fade must not outlast the call, or whatever is drawn next would be faded too.
  EXPECT_DOUBLE_EQ(GetAlpha(), 1.0);

  ClearDrawTrace();
  Screen71TobbleWorking = 1;
  DrawTobbleAndShadow();
  const auto working = ImagesOf(DrawTrace(), TobbleGFX);
  ASSERT_EQ(working.size(), 2u);
  EXPECT_EQ(working[0].frame, 0) << "the probe under the walking frame";

  ClearDrawTrace();
  // The working flag is still set here, so this also shows that hiding the dog takes precedence
  // over it.
  Screen71DontShowTobble = 1;
  DrawTobbleAndShadow();
  EXPECT_TRUE(DrawTrace().empty());

  ClearDrawTrace();
  TobbleFrameDelay = 0;
  // Position and sprite come from the arguments, not from TobbleXposFloat, which is still 500.
  // Here the shadow lies 24 to the right, not the 20 used above.
  DrawTobbleAndShadow43(200, 480, 7);
  const auto shadow = ImagesOf(DrawTrace(), TobbleGFXshadow);
  const auto dog = ImagesOf(DrawTrace(), TobbleGFX);
  ASSERT_EQ(shadow.size(), 1u);
  ASSERT_EQ(dog.size(), 1u);
  EXPECT_EQ(shadow[0].x, 224);
  EXPECT_EQ(shadow[0].y, 545);
  EXPECT_EQ(dog[0].x, 200);
  EXPECT_EQ(dog[0].y, 480);
  EXPECT_EQ(dog[0].frame, 7);
  EXPECT_EQ(TobbleFrameDelay, 0) << "the scenes step it themselves";
  // The fade is shared by all drawing, so it is put back to full for tests that run later.
  NewFade = 1.0f;
}

}  // namespace
