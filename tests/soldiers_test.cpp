// The tomb's room-level figures and weapon, headless: the cyborg soldiers (their
// blink, the push-back once the leader is dead, the reeling in the gas), the leader
// (his walk by the player's room, the crossing into room 10, the beam that kills
// him and what he drops) and room 12's cannon (the beam ends for each aim, its
// sound, its sparks, the glass pane's reflection, and its silence once stopped).
#include <cmath>
#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/rooms/cannon.h"
#include "game/rooms/controller.h"
#include "game/rooms/services.h"
#include "tests/room_kit.h"
#include "tests/speech_items_kit.h"

namespace {

using roomkit::ImagesOf;

// The tests here place the figures and the player through the game's global variables, call one
// room function frame after frame, and read the outcome from the draw trace, the bubble and item
// lists and those same globals. The variables therefore have to be reset before each test.
class TombFiguresTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // A fatal assertion inside RoomTest::SetUp leaves only that function, so the failure has to be
    // looked for here before anything builds on it. The second check does the same for the two
    // sounds.
    if (HasFatalFailure()) return;
    kit::LoadSound("Laser2");
    kit::LoadSound("10MetraxstompLoud");
    if (HasFatalFailure()) return;
    SetAndResetNeededVars();
    NewFade = 1.0f;
    SoundON = 1;
    Ypos = 260;
    // PlayedSounds hands over what was played since its last call and then starts afresh, so this
    // call drops whatever the setting up left behind.
    kit::PlayedSounds();
  }
  void TearDown() override {
    // A test that breaks off at a fatal assertion can leave a key held, so the keys are released
    // here and not at the end of the tests.
    ReleaseAllKeys();
    RoomTest::TearDown();
  }
  // Five soldiers at x 475, 550, 625, 700 and 775; the first added is the one who later shoves the
  // player. The direction picks the picture set: in the gas, 0 uses 10 to 15 and 1 uses 40 to 45.
  static void Row(Int dir) {
    for (Int i = 1; i <= 5; ++i) AddEnemies(400 + 75 * i, 250, 1, 11, dir);
  }
  // The glow lines drawn since the trace was cleared, as their strips' first vertices.
  static int Strips() {
    int n = 0;
    // A strip leaves one entry for each vertex, so only the entries with frame 0 are counted. The
    // result is the number of strips, however many vertices they have.
    for (const DrawCall& c : DrawTrace()) n += c.kind == DrawKind::GLLine && c.frame == 0;
    return n;
  }
};

// ---- The soldiers ----

TEST_F(TombFiguresTest, TheSoldiersOnlyExistInTheCryoTomb) {
  Row(0);
  AddEnemies(300, 250, 1, 12, 0);  // whatever room a record names
  for (Int room : {10, 12, 13, 20, 23}) {
    Screen = room;
    ClearDrawTrace();
    // With the leader dead and the player at 700, past the x 400 line, room 11 would warn and
    // shove him. A soldier acting in one of these other rooms would therefore show in Xpos or in
    // the bubble list.
    MetraxcontrollerActive = 3;
    Xpos = 700;
    // The 70 frames outlast a whole 61-frame blink, and the trace is not cleared between them, so
    // a drawing on a single frame would be noticed.
    for (int f = 0; f < 70; ++f) ShowEnemies();
    EXPECT_TRUE(DrawTrace().empty()) << room;
    EXPECT_EQ(Xpos, 700.0f);
    EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
  }
  Screen = 11;
  ClearDrawTrace();
  ShowEnemies();
  // The five of the row and the one whose record names room 12.
  EXPECT_EQ(ImagesOf(DrawTrace(), MetraxmanFrames).size(), 6u) << "every record in room 11";
}

TEST_F(TombFiguresTest, IdleSoldiersStandOverTheirShadowsAndBlinkEvery61Frames) {
  AddEnemies(475, 250, 1, 11, 0);
  Enemies* e = Enemies_list.First();
  // AddEnemies draws the frame and the delay at random. Both are set to 0 here, or the runs of 61
  // counted below would start at an unknown point.
  e->frame = 0;
  e->framedelay = 0;
  Screen = 11;
  std::vector<Int> frames;
  for (int f = 0; f < 200; ++f) {
    ClearDrawTrace();
    ShowEnemies();
    const auto figure = ImagesOf(DrawTrace(), MetraxmanFrames);
    const auto shadow = ImagesOf(DrawTrace(), ShadowPlayer);
    ASSERT_EQ(figure.size(), 1u);
    ASSERT_EQ(shadow.size(), 1u);
    EXPECT_EQ(shadow[0].x, 475);
    EXPECT_EQ(shadow[0].y, 528);
    EXPECT_EQ(shadow[0].alpha, 0.3);
    EXPECT_EQ(figure[0].alpha, 1.0);
    EXPECT_EQ(figure[0].y, 250);
    frames.push_back(figure[0].frame);
  }
  // Frame 5 for 61 frames (the delay runs 0 to 60 before the toggle), then 6.
  EXPECT_EQ(std::count(frames.begin(), frames.begin() + 61, 5), 61);
  EXPECT_EQ(std::count(frames.begin() + 61, frames.begin() + 122, 6), 61);
  EXPECT_EQ(frames[122], 5);
}

TEST_F(TombFiguresTest, NewSoldiersStartAtRandomInTheirBlink) {
  // With 200 records it is all but certain that both starting frames turn up.
  for (int i = 0; i < 200; ++i) AddEnemies(475, 250, 1, 11, 1);
  bool sawZero = false, sawOne = false;
  for (Enemies* e : Enemies_list) {
    EXPECT_TRUE(e->frame == 0 || e->frame == 1);
    // A toggle comes after delay 60, so a start between 1 and 50 leaves 60 down to 11 frames until
    // a soldier's first blink, and a row does not blink in step.
    EXPECT_GE(e->framedelay, 1);
    EXPECT_LE(e->framedelay, 50);
    EXPECT_EQ(e->counter, 0);
    sawZero |= e->frame == 0;
    sawOne |= e->frame == 1;
  }
  EXPECT_TRUE(sawZero && sawOne);
}

TEST_F(TombFiguresTest, WithTheLeaderAliveThePlayerWalksPastTheRow) {
  Row(0);
  // The player stands past the x 400 line, so it is only the living leader that keeps the first
  // soldier from shoving him.
  MetraxcontrollerActive = 1;
  Screen = 11;
  Xpos = 600;
  ShowEnemies();
  EXPECT_EQ(Xpos, 600.0f);
  EXPECT_EQ(OverrideFrame, 0);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
}

// Walking right into room 11 with the leader dead: three warnings on the three
// frames beyond x 400, then the shove back to x 341 and the keys given back after
// the last of its 30 frames.
TEST_F(TombFiguresTest, OnceTheLeaderIsDeadTheFirstSoldierShovesThePlayerBack) {
  Row(0);
  MetraxcontrollerActive = 3;
  Screen = 11;
  LeftmostScreen = 10;
  RightmostScreen = 16;
  Xpos = -75;
  KeyPressEvent(rightkey);
  std::vector<Float> warnedAt;
  std::vector<Int> poses;
  for (int f = 0; f < 200; ++f) {
    const int before = SpeechBubbles_list.Count();
    // The place is read before ShowEnemies because that call itself moves the player. Each warned
    // frame takes 2 pixels off him, so he is seen at 405, 403 and 401, and at 399 the warnings
    // end.
    const Float x = Xpos;
    ShowEnemies();
    if (SpeechBubbles_list.Count() > before) warnedAt.push_back(x);
    if (!warnedAt.empty()) poses.push_back(OverrideFrame);
    // OverrideFrame is also 0 during the walk in, so a zero ends the loop only once a warning has
    // been given.
    if (!warnedAt.empty() && OverrideFrame == 0) break;
    // The right key is let go at the first warning, so walking cannot mix with the distance of the
    // shove.
    if (!warnedAt.empty()) ReleaseAllKeys();
    Controls();
  }
  EXPECT_EQ(warnedAt, (std::vector<Float>{405, 403, 401}));
  // The 32 frames from the first warning on move him 2 pixels each: 405 - 64 = 341.
  EXPECT_EQ(Xpos, 341.0f);
  ASSERT_EQ(poses.size(), 32u) << "3 warned frames, then 29 more of the shove";
  EXPECT_EQ(poses.back(), 0) << "the keys come back";
  // The rocking: 39 for the counter 25..29, 38 for 17..24, 39 for 9..16, 38 for 1..8.
  EXPECT_EQ(std::count(poses.begin(), poses.end(), 39), 3 + 4 + 8);
  // Each warning starts the counter anew, so the three warned frames all show pose 39. With 4 and
  // 8 more that makes 15 frames of 39, then 16 of 38 and the final 0, together the 32 poses.
  EXPECT_EQ(std::count(poses.begin(), poses.end(), 38), 8 + 8);
  for (const SpeechBubbles* b : SpeechBubbles_list) {
    EXPECT_EQ(b->txt1, "Stay there human!");
    EXPECT_EQ(b->txt2, " ");
    EXPECT_EQ(b->x, 30);
    EXPECT_EQ(b->y, 10);
    EXPECT_EQ(b->Lines, 1);
    EXPECT_EQ(b->DelayBeforeDisplay, 5);
    EXPECT_EQ(b->who, 7);
  }
  // The shoving soldier shows his push; the others keep standing.
  ClearDrawTrace();
  // Putting the player past the line again starts a new shove, so one call is enough to see the
  // first soldier's push.
  Xpos = 420;
  ShowEnemies();
  const auto drawn = ImagesOf(DrawTrace(), MetraxmanFrames);
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn[0].frame, 18);
  for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_TRUE(drawn[i].frame == 5 || drawn[i].frame == 6);
}

TEST_F(TombFiguresTest, InTheGasTheSoldiersReelAndLetThePlayerPass) {
  Row(0);
  AddEnemies(850, 250, 1, 11, 1);
  MetraxcontrollerActive = 3;
  MetraxSmokeEnabled = 1;
  Screen = 11;
  // The leader is dead and the player is past the line, which would bring the shove; the smoke
  // alone holds it off.
  Xpos = 700;
  std::vector<int> gaps;
  int last = 0;
  Int lastFrame = Enemies_list.First()->frame;
  for (int f = 1; f <= 2000; ++f) {
    ClearDrawTrace();
    ShowEnemies();
    const auto drawn = ImagesOf(DrawTrace(), MetraxmanFrames);
    ASSERT_EQ(drawn.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(drawn[i].frame >= 10 && drawn[i].frame <= 15);
    EXPECT_TRUE(drawn[5].frame >= 40 && drawn[5].frame <= 45) << "the other facing's set";
    const Int now = Enemies_list.First()->frame;
    if (now != lastFrame) {
      EXPECT_EQ(now, lastFrame == 5 ? 0 : lastFrame + 1) << "six frames round";
      gaps.push_back(f - last);
      last = f;
      lastFrame = now;
    }
  }
  EXPECT_EQ(Xpos, 700.0f);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
  EXPECT_EQ(OverrideFrame, 0);
  // Even without the chance steps, 2000 frames at no more than 31 for each step give 64 steps, so
  // 50 is a bound that luck cannot miss.
  ASSERT_GT(gaps.size(), 50u);
  // The first gap is counted from the random starting delay and not from a step, so it is left out
  // of the longest gap.
  EXPECT_LE(*std::max_element(gaps.begin() + 1, gaps.end()), 31);
  EXPECT_LT(*std::min_element(gaps.begin(), gaps.end()), 20) << "the chance hurries some steps";
}

TEST_F(TombFiguresTest, ASoldiersFrameFromADamagedSaveShowsNoOtherFigure) {
  AddEnemies(475, 250, 1, 11, 0);
  Enemies* e = Enemies_list.First();
  Screen = 11;
  // A blinking soldier has only frames 0 and 1. Added to the blink's first picture, 5, a 7 would
  // give picture 12, which belongs to the reeling set, so nothing may be drawn.
  e->frame = 7;
  // 130 frames pass two of the 61-frame toggles, so the blink does not bring the bad frame back
  // into range either.
  for (int f = 0; f < 130; ++f) {
    ClearDrawTrace();
    ShowEnemies();
    EXPECT_TRUE(ImagesOf(DrawTrace(), MetraxmanFrames).empty());
  }
  MetraxSmokeEnabled = 1;
  e->frame = 40;
  e->framedelay = 31;  // the next step wraps him into the set
  ClearDrawTrace();
  // He is drawn before he steps: this call still meets frame 40 and shows nothing, then wraps to
  // 0, and the next call shows picture 10.
  ShowEnemies();
  EXPECT_TRUE(ImagesOf(DrawTrace(), MetraxmanFrames).empty());
  EXPECT_EQ(e->frame, 0);
  ClearDrawTrace();
  ShowEnemies();
  ASSERT_EQ(ImagesOf(DrawTrace(), MetraxmanFrames).size(), 1u);
  EXPECT_EQ(ImagesOf(DrawTrace(), MetraxmanFrames)[0].frame, 10);
}

// ---- The leader ----

TEST_F(TombFiguresTest, TheLeaderWalksByThePlayersRoomAndFollowsHimIntoRoom10) {
  MetraxcontrollerActive = 1;
  MetraxcontrollerScr = 11;
  MetraxcontrollerX = 400;
  Screen = 11;
  Xpos = 900;
  MoveMetraxcontroller();
  EXPECT_EQ(MetraxcontrollerX, 398) << "2 pixels a frame in room 11";
  // The player in room 10 but not yet past x 600: he walks on in room 11, unseen,
  // at room 10's pace.
  Screen = 10;
  // The crossing needs the player below 600, so 600 itself leaves the leader in room 11, where he
  // goes 3 pixels, from 398 to 395.
  Xpos = 600;
  ClearDrawTrace();
  MoveMetraxcontroller();
  EXPECT_EQ(MetraxcontrollerX, 395);
  EXPECT_EQ(MetraxcontrollerScr, 11);
  EXPECT_TRUE(ImagesOf(DrawTrace(), MetraxmanFrames).empty());
  Xpos = 599;
  ClearDrawTrace();
  MoveMetraxcontroller();
  EXPECT_EQ(MetraxcontrollerScr, 10);
  // The crossing sets his x outright; a plain step would have left him at 392.
  EXPECT_EQ(MetraxcontrollerX, 1000) << "through the doorway";
  const auto drawn = ImagesOf(DrawTrace(), MetraxmanFrames);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].x, 1000);
  EXPECT_EQ(drawn[0].y, 250);
  EXPECT_EQ(drawn[0].frame, 20 + MetraxcontrollerFrame);
  const auto shadow = ImagesOf(DrawTrace(), ShadowPlayer);
  ASSERT_EQ(shadow.size(), 1u);
  EXPECT_EQ(shadow[0].x, 1018);
  EXPECT_EQ(shadow[0].y, 528);
  EXPECT_EQ(shadow[0].alpha, 0.3);
  EXPECT_EQ(shadow[0].sx, 1);
  // Back in room 11 the player leaves him walking in room 10 at 2 pixels a frame.
  Screen = 11;
  ClearDrawTrace();
  MoveMetraxcontroller();
  // The pace goes by the player's room and not by his own: he is in room 10 but moves 2 pixels,
  // from 1000 to 998, while the player is in 11, and 3 again once the player is back.
  EXPECT_EQ(MetraxcontrollerX, 998);
  EXPECT_TRUE(ImagesOf(DrawTrace(), MetraxmanFrames).empty());
  Screen = 10;
  MoveMetraxcontroller();
  EXPECT_EQ(MetraxcontrollerX, 995);
  EXPECT_EQ(MetraxcontrollerScr, 10) << "never back";
}

TEST_F(TombFiguresTest, TheLeadersStepsShowNineteenFramesEachAndOnlyWhileHeIsSeen) {
  MetraxcontrollerActive = 1;
  MetraxcontrollerScr = 10;
  MetraxcontrollerFrame = 0;
  MetraxcontrollerFrameDelay = 0;
  Screen = 10;
  Xpos = 0;
  // At 3 pixels a frame the 114 frames take him only 342 pixels, so nothing on his way can end the
  // walk.
  MetraxcontrollerX = 100000;  // far from the beam and the player
  std::vector<Int> frames;
  // Six steps over five pictures, so the sixth shows picture 20 again and proves that the cycle
  // closes.
  for (int f = 0; f < 19 * 6; ++f) {
    ClearDrawTrace();
    MoveMetraxcontroller();
    frames.push_back(ImagesOf(DrawTrace(), MetraxmanFrames).at(0).frame);
  }
  for (int step = 0; step < 6; ++step)
    EXPECT_EQ(std::count(frames.begin() + 19 * step, frames.begin() + 19 * step + 19,
                         20 + step % 5),
              19)
        << step;
  // Locked, he stands but is still drawn and still stepped.
  DisableMovement = 1;
  const Int x = MetraxcontrollerX;
  ClearDrawTrace();
  MoveMetraxcontroller();
  EXPECT_EQ(MetraxcontrollerX, x);
  EXPECT_EQ(ImagesOf(DrawTrace(), MetraxmanFrames).size(), 1u);
  // Unseen he does not step.
  DisableMovement = 0;
  Screen = 11;
  // Both values are kept, because a delay that ran on unseen would change the length of his next
  // visible step.
  const Int frame = MetraxcontrollerFrame, delay = MetraxcontrollerFrameDelay;
  MoveMetraxcontroller();
  EXPECT_EQ(MetraxcontrollerFrame, frame);
  EXPECT_EQ(MetraxcontrollerFrameDelay, delay);
}

TEST_F(TombFiguresTest, TheBeamCatchesTheLeaderFrom158To588WhileItFires) {
  // The beam is tested against his x after the frame's step. Both ends, 158 and 588, count as hits
  // and their outer neighbours do not; the last three cases take away the firing, his presence in
  // room 10 and the player's.
  struct Case {
    Int xAfterStep;
    Int duration;
    Int scr;
    Int screen;
    bool hit;
  } cases[] = {
      {157, 10, 10, 10, false}, {158, 10, 10, 10, true}, {588, 10, 10, 10, true},
      {589, 10, 10, 10, false}, {400, 0, 10, 10, false}, {400, 10, 11, 10, false},
      {400, 10, 10, 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.xAfterStep << " duration " << c.duration);
    // A hit leaves the state at 2, so every case has to bring him back to life first.
    MetraxcontrollerActive = 1;
    MetraxcontrollerScr = c.scr;
    Screen = c.screen;
    Xpos = 900;
    DisableMovement = 1;  // he stands where he is put
    MetraxcontrollerX = c.xAfterStep;
    Room10LaserDuration = c.duration;
    // Neither value is 0, so the check after a hit can tell that the fall really starts from its
    // first frame.
    MetraxcontrollerFrame = 3;
    MetraxcontrollerFrameDelay = 7;
    MoveMetraxcontroller();
    EXPECT_EQ(MetraxcontrollerActive, c.hit ? 2 : 1);
    if (c.hit) {
      EXPECT_EQ(MetraxcontrollerFrame, 0);
      EXPECT_EQ(MetraxcontrollerFrameDelay, 0);
    }
    DisableMovement = 0;
  }
  // Walking in from x 1000, he reaches the beam's end after 138 frames.
  MetraxcontrollerActive = 1;
  MetraxcontrollerScr = 10;
  MetraxcontrollerX = 1000;
  Screen = 10;
  Xpos = 0;
  Room10LaserDuration = 150;
  int frames = 0;
  while (MetraxcontrollerActive == 1 && frames < 200) {
    MoveMetraxcontroller();
    ++frames;
  }
  // After 137 frames he is at 1000 - 411 = 589, one pixel outside the beam; the next step takes
  // him to 586 and he is hit.
  EXPECT_EQ(frames, 138);
  EXPECT_EQ(MetraxcontrollerX, 586);
}

// The fall: nine frames for each step; the first remark on the 77th frame, the
// items, sparks, the second remark and the stomp on the 90th; then he lies dead,
// 75 pixels right of where he fell.
TEST_F(TombFiguresTest, TheDyingLeaderDropsHisHeadAndThePasskeyOnce) {
  MetraxcontrollerActive = 2;
  MetraxcontrollerScr = 10;
  MetraxcontrollerX = 500;
  MetraxcontrollerFrame = 0;
  MetraxcontrollerFrameDelay = 0;
  Screen = 10;
  Xpos = 0;
  // The reset leaves ten start items, which would hide the two drops from First, Last and Count.
  Items_list.Clear();
  Particles2_list.Clear();
  std::vector<Int> shown;
  int firstRemark = -1, drop = -1;
  // Ten pictures of nine frames make the fall 90 calls long. The other 30 show him lying and would
  // reveal a second drop, remark or stomp.
  for (int call = 1; call <= 120; ++call) {
    const int bubbles = SpeechBubbles_list.Count();
    ClearDrawTrace();
    MoveMetraxcontroller();
    const auto body = ImagesOf(DrawTrace(), MetraxCTRdead);
    ASSERT_EQ(body.size(), 1u);
    const auto shadow = ImagesOf(DrawTrace(), ShadowPlayer);
    ASSERT_EQ(shadow.size(), 1u);
    EXPECT_EQ(shadow[0].sx, 2);
    EXPECT_EQ(shadow[0].sy, 1);
    EXPECT_EQ(shadow[0].y, 528);
    if (call <= 90) {
      EXPECT_EQ(body[0].x, 425) << call;
      EXPECT_EQ(shadow[0].x, 425);
      shown.push_back(body[0].frame);
    } else {
      EXPECT_EQ(body[0].x, 500) << "the body lies at x itself";
      EXPECT_EQ(body[0].frame, 10);
      EXPECT_EQ(MetraxcontrollerActive, 3);
    }
    if (SpeechBubbles_list.Count() > bubbles) {
      if (firstRemark < 0) {
        firstRemark = call;
      } else if (drop < 0) {
        drop = call;
      } else {
        ADD_FAILURE() << "a third remark at " << call;
      }
    }
    // The shadow is drawn at double width, so the scale must be back at 1 after each call, or
    // whatever is drawn next would be stretched.
    double sx, sy;
    GetScale(&sx, &sy);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(GetAlpha(), 1.0);
  }
  for (Int f = 0; f <= 9; ++f)
    EXPECT_EQ(std::count(shown.begin(), shown.end(), f), 9) << "frame " << f;
  EXPECT_EQ(firstRemark, 77);
  EXPECT_EQ(drop, 90);
  ASSERT_EQ(SpeechBubbles_list.Count(), 2);
  const SpeechBubbles* phew = SpeechBubbles_list.First();
  EXPECT_EQ(phew->txt1, "Phew, that was the Metraxleader taken care of.");
  EXPECT_EQ(phew->txt2, "Now, what to do about the rest of them...");
  EXPECT_EQ(phew->x, 11);
  EXPECT_EQ(phew->y, 11);
  EXPECT_EQ(phew->DelayBeforeDisplay, 10);
  EXPECT_EQ(phew->who, 0);
  const SpeechBubbles* dropped = SpeechBubbles_list.Last();
  EXPECT_EQ(dropped->txt1, "He dropped something?");
  EXPECT_EQ(dropped->txt2, "...could be important!");
  EXPECT_EQ(dropped->x, 30);
  EXPECT_EQ(dropped->y, 14);
  ASSERT_EQ(Items_list.Count(), 2);
  const items* head = Items_list.First();
  const items* key = Items_list.Last();
  EXPECT_EQ(head->whichtype, 3);
  // The drops are placed from his x of 500, the head 60 pixels to the left and the key 40 to the
  // right.
  EXPECT_EQ(head->x, 440);
  EXPECT_EQ(key->whichtype, 15);
  EXPECT_EQ(key->x, 540);
  for (const items* i : {head, key}) {
    EXPECT_EQ(i->y, 510) << "on the floor";
    EXPECT_EQ(i->screen, 10);
    EXPECT_EQ(i->DenyPickup, 0);
    EXPECT_EQ(i->Bouncing, 1);
  }
  EXPECT_FALSE(Particles2_list.IsEmpty());
  for (const Particles2* p : Particles2_list) {
    EXPECT_EQ(p->r, 248);
    EXPECT_EQ(p->g, 183);
    EXPECT_EQ(p->b, 8);
  }
  // A single entry for all 120 calls shows that the stomp is played once. The name comes back in
  // lower case, although it was loaded with capitals.
  EXPECT_EQ(kit::PlayedSounds(), std::vector<String>{"10metraxstomploud"});
}

TEST_F(TombFiguresTest, TheStompNeedsTheSoundSwitch) {
  SoundON = 0;
  MetraxcontrollerActive = 2;
  MetraxcontrollerScr = 10;
  // Frame 9 with delay 8 is the last moment of the fall, so a single call brings the drop and the
  // stomp's turn.
  MetraxcontrollerFrame = 9;
  MetraxcontrollerFrameDelay = 8;
  Screen = 10;
  MoveMetraxcontroller();
  EXPECT_EQ(MetraxcontrollerActive, 3);
  EXPECT_EQ(Items_list.Count(), 12) << "the ten start items and the two drops";
  EXPECT_TRUE(kit::PlayedSounds().empty());
}

// ---- The cannon ----

struct BeamEnd {
  Byte aim;
  Int sinBefore;
  Int redX, redY;
  double greenX, greenY, blueX, blueY;
};

TEST_F(TombFiguresTest, TheBeamEndsCircleTheAimsEllipse120DegreesApart) {
  // The angle is measured from the top and runs clockwise on the screen: 0 degrees gives the
  // highest point, 90 the rightmost.
  const auto at = [](double cx, double cy, double rx, double ry, double deg, bool x) {
    const double r = deg * M_PI / 180;
    return x ? cx + rx * std::sin(r) : cy - ry * std::cos(r);
  };
  for (Byte aim : {Byte(0), Byte(1)}) {
    // 355 takes the step itself past the full circle, to 363 - 360 = 3. Angles such as 272 wrap
    // only in the green and blue ends: 280 + 120 = 400 becomes 40.
    for (Int before : {0, 22, 82, 180, 272, 355}) {
      SCOPED_TRACE(testing::Message() << "aim " << int(aim) << " angle " << before);
      const double cx = aim == 0 ? 702 : 918, cy = aim == 0 ? 560 : 292;
      // The two radii change places with the aim: the ellipse is tall at aim 0 and wide at aim 1.
      const double rx = aim == 0 ? 15 : 25, ry = aim == 0 ? 25 : 15;
      Screen12LaserPos = aim;
      CannonSIN = before;
      ClearDrawTrace();
      Room12Cannon();
      const Int now = (before + 8) % 360;
      EXPECT_EQ(CannonSIN, now);
      EXPECT_EQ(x, Int(std::trunc(at(cx, cy, rx, ry, now, true))));
      EXPECT_EQ(y, Int(std::trunc(at(cx, cy, rx, ry, now, false))));
      EXPECT_NEAR(f1, at(cx, cy, rx, ry, (now + 120) % 360, true), 1e-3);
      EXPECT_NEAR(f2, at(cx, cy, rx, ry, (now + 120) % 360, false), 1e-3);
      EXPECT_NEAR(fx, at(cx, cy, rx, ry, (now + 240) % 360, true), 1e-3);
      EXPECT_NEAR(fy, at(cx, cy, rx, ry, (now + 240) % 360, false), 1e-3);
      EXPECT_EQ(Strips(), 3);
      // Red, green, blue, each opaque and of one colour along its strip.
      std::vector<std::vector<Int>> colours;
      for (const DrawCall& c : DrawTrace()) {
        if (c.kind != DrawKind::GLLine) continue;
        // A strip's first vertex opens a new colour entry, and each later vertex must match it.
        // This needs the vertices of one strip to follow each other in the trace.
        if (c.frame == 0) colours.push_back({c.r, c.g, c.b});
        EXPECT_EQ(c.alpha, 1.0);
        EXPECT_EQ(c.blend, LIGHTBLEND);
        EXPECT_EQ(colours.back(), (std::vector<Int>{c.r, c.g, c.b}));
      }
      EXPECT_EQ(colours, (std::vector<std::vector<Int>>{{255, 64, 64}, {64, 255, 64}, {64, 64, 255}}));
    }
  }
  // The red end is cut to whole pixels, the others keep their fractions.
  Screen12LaserPos = 0;
  CannonSIN = 22;  // 30 degrees: the red end at (709.5, 538.35)
  Room12Cannon();
  EXPECT_EQ(x, 709);
  EXPECT_EQ(y, 538);
  // Green stands 120 degrees on, at 150: 702 + 15 * 0.5 = 709.5, so its fraction is plain to see.
  EXPECT_NE(f1, std::floor(f1));
}

TEST_F(TombFiguresTest, TheCannonZapsEveryNinthFrameWhileTheSoundIsOn) {
  Room12LaserDelay = 0;
  std::vector<int> zaps;
  for (int f = 1; f <= 40; ++f) {
    Room12Cannon();
    // Asking on every frame also empties the list, so a frame is noted only for a sound of its
    // own.
    if (!kit::PlayedSounds().empty()) zaps.push_back(f);
  }
  EXPECT_EQ(zaps, (std::vector<int>{9, 18, 27, 36}));
  SoundON = 0;
  for (int f = 0; f < 20; ++f) Room12Cannon();
  EXPECT_TRUE(kit::PlayedSounds().empty());
  // The trace is not cleared between the loops, so it holds three strips for each of the 40 frames
  // with sound and the 20 without.
  EXPECT_EQ(Strips(), 3 * 60) << "it fires all the same";
}

TEST_F(TombFiguresTest, GreySparksFlyOnlyAtTheCorridorButTheGreyIsDrawnAtBothAims) {
  for (Byte aim : {Byte(0), Byte(1)}) {
    Particles2_list.Clear();
    Screen12LaserPos = aim;
    Int lowest = 255, highest = 0;
    // Over 300 frames a grey drawn anew each time spreads widely, which the gap of more than 100
    // below relies on; one kept from frame to frame would give a gap of 0.
    for (int f = 0; f < 300; ++f) {
      Room12Cannon();
      lowest = std::min(lowest, c);
      highest = std::max(highest, c);
    }
    EXPECT_GE(lowest, 61);
    EXPECT_LE(highest, 252);
    EXPECT_GT(highest - lowest, 100) << "drawn anew every frame";
    if (aim == 1) {
      EXPECT_TRUE(Particles2_list.IsEmpty());
    } else {
      EXPECT_FALSE(Particles2_list.IsEmpty());
    }
  }
}

TEST_F(TombFiguresTest, DuringTheGlassSceneEachBeamIsThrownBackNearTheCannon) {
  Room12GlassCounter = 40;
  for (Byte aim : {Byte(0), Byte(1)}) {
    Screen12LaserPos = aim;
    Particles2_list.Clear();
    std::vector<Int> xs;
    for (int f = 0; f < 200; ++f) {
      ClearDrawTrace();
      Room12Cannon();
      // Three beams and a thrown-back one for each.
      EXPECT_EQ(Strips(), 6);
      // The strike point stays within 20 pixels of (600, 250) both ways, whatever the aim.
      EXPECT_GE(tox, 580);
      EXPECT_LE(tox, 620);
      EXPECT_GE(toy, 230);
      EXPECT_LE(toy, 270);
      xs.push_back(tox);
    }
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()) - *std::min_element(xs.begin(), xs.end()),
              20)
        << "a new strike point every frame";
    bool white = false;
    // Only 255 in all three colours adds up to 765. A grey of at most 252 reaches 756, so the grey
    // sparks of aim 0 cannot pass for white ones.
    for (const Particles2* p : Particles2_list) white |= p->r + p->g + p->b == 765;
    EXPECT_TRUE(white) << "sparks where the beams strike";
  }
}

TEST_F(TombFiguresTest, TheStoppedCannonDrawsAndPlaysNothingButLeavesPlainState) {
  struct Case {
    const char* what;
    Byte glass;
    Int disabled;
    Byte aim;
  } cases[] = {{"glass placed", 1, 0, 0}, {"coffin opened", 0, 1, 1}, {"companion gone", 0, 2, 0},
               {"an aim no game reaches", 0, 0, 9}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case sets all three values, so the cannon is stopped by that case's reason alone.
    Room12GlassPlaced = k.glass;
    Room12LaserDisabled = k.disabled;
    Screen12LaserPos = k.aim;
    CannonSIN = 40;
    Particles2_list.Clear();
    // Colour, alpha and blend are set to odd values first, so that the plain state checked below
    // must come from the cannon's own calls.
    SetColor(10, 20, 30);
    SetAlpha(0.4);
    SetBlend(LIGHTBLEND);
    ClearDrawTrace();
    for (int f = 0; f < 30; ++f) Room12Cannon();
    EXPECT_EQ(Strips(), 0);
    // For the aim outside 0 and 1 only the drawing, the sparks and the state left behind are
    // checked, not the angle or the sound.
    if (k.aim <= 1) {
      EXPECT_EQ(CannonSIN, 40);
      EXPECT_TRUE(kit::PlayedSounds().empty());
    }
    EXPECT_TRUE(Particles2_list.IsEmpty());
    Int r, g, b;
    GetColor(&r, &g, &b);
    EXPECT_EQ(r + g + b, 765);
    EXPECT_EQ(GetAlpha(), 1.0);
    EXPECT_EQ(GetBlend(), ALPHABLEND);
    // The dot is drawn off screen, so the layer is back in step with GL.
    const auto dots = ImagesOf(DrawTrace(), GlowingDot);
    // One dot for each of the 30 calls, so the state is brought back in line on every frame, even
    // when no beam is drawn.
    ASSERT_EQ(dots.size(), 30u);
    EXPECT_EQ(dots[0].x, 10000);
    Room12GlassPlaced = 0;
    Room12LaserDisabled = 0;
  }
}

}  // namespace
