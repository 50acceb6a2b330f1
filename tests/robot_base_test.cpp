// The robot base's rooms 93 to 96, headless: the patrols and their remarks, room
// 94's touch and the companion's death by a robot.
#include "game/rooms/robot_base.h"

#include <functional>
#include <ostream>
#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/frame/text.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/patterns.h"
#include "tests/bases_kit.h"
#include "tests/room_kit.h"
#include "tests/speech_items_kit.h"

namespace {

using roomkit::ImagesOf;
using roomkit::TextOnRow;

using baseskit::Carries;
using baseskit::Line;
using baseskit::Said;

// Tests here set the game's globals by hand, run a room's branch through Branch and then read back
// what it changed: globals, queued bubbles, played sounds, and pictures in the draw trace. One
// Branch call is normally one frame's work, but deaths and trips run many frames of their own
// inside a single call, which is why some tests split the trace into frames afterwards. State left
// by one case would leak into the next, so tests that loop over cases begin each round with
// NewGameInTheBase.
class RobotBaseTest : public baseskit::BaseRoomTest {
 protected:
  void SetUp() override {
    BaseRoomTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so the failure has to
    // be asked for here. Without this the sounds would be loaded and a game started on a
    // half-prepared fixture.
    if (HasFatalFailure()) return;
    LoadSounds({"Blank", "zorvakgun", "21splash", "s_creak", "95EnterZorvak", "S_DoorClose",
                "VethraShiftgate"});
    if (HasFatalFailure()) return;
    NewGameInTheBase();
  }

  // Static and separate from SetUp so that the looping tests can start over between cases without
  // loading the sounds again.
  static void NewGameInTheBase() { NewGameIn(93, 96); }
};

// The two patrols, each on its own four values and its own frame row.
TEST_F(RobotBaseTest, EachPatrolRollsBetweenItsTurningPoints) {
  // Pointers to one patrol's globals let the same body drive either robot. The field row is what
  // the room adds to ZorvakFrame to pick the picture for rolling right.
  struct Case {
    Int room;
    Int *x, *dir, *from, *to;
    Int row;
  };
  // The pairing is crossed: room 93 moves the robot with the Zorvak2 values and room 94 the one
  // with the Zorvak1 values, although all of them carry the prefix Screen96.
  const Case cases[] = {
      {93, &Screen96Zorvak2Xpos, &Screen96Zorvak2Dir, &Screen96Zorvak2FromX, &Screen96Zorvak2ToX, 18},
      {94, &Screen96Zorvak1Xpos, &Screen96Zorvak1Dir, &Screen96Zorvak1FromX, &Screen96Zorvak1ToX, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    NewGameInTheBase();
    WhoPlays = 4;  // no touch, no remark in the way
    Screen93msg1 = 1;
    Screen94msg2 = Screen94msg3 = 1;
    Xpos = 900;
    *c.x = 497;
    *c.dir = 0;
    *c.from = 300;
    *c.to = 500;
    // A fixed animation frame makes the drawn picture predictable: 1 + 18 = 19 in room 93 and 1 +
    // 24 = 25 in room 94, each 3 higher when the robot rolls left.
    ZorvakFrame = 1;
    // The trace is cleared once before three Branch calls and flipped once after them, so it holds
    // three drawings of the robot, one for each step.
    ClearDrawTrace();
    Branch(c.room);
    // A step is 2 pixels, and direction 0 is right. From 497 the robot goes to 499; the next step
    // would reach 501, past the turning point 500, so it is held at 500 and the direction becomes
    // 1; then it rolls back to 498.
    EXPECT_EQ(*c.x, 499);
    EXPECT_EQ(*c.dir, 0);
    Branch(c.room);
    EXPECT_EQ(*c.x, 500) << "held at its right turning point";
    EXPECT_EQ(*c.dir, 1);
    Branch(c.room);
    EXPECT_EQ(*c.x, 498);
    FlipScreen();
    const auto robots = ImagesOf(DrawTrace(), ZorvakBlueGFX);
    // Fatal, because the entries are indexed right below and a shorter list would be read past its
    // end.
    ASSERT_EQ(robots.size(), 3u);
    EXPECT_EQ(robots[0].frame, 1 + c.row);
    EXPECT_EQ(robots[2].frame, 1 + c.row + 3) << "the leftward row";
    EXPECT_EQ(robots[2].x, 498);
    EXPECT_EQ(robots[2].y, 314);
    const auto shadows = ImagesOf(DrawTrace(), ShadowZorvak);
    ASSERT_EQ(shadows.size(), 3u);
    // The shadow follows the robot at a fixed offset of 10 right and 220 down: 498 + 10 = 508 and
    // 314 + 220 = 534.
    EXPECT_EQ(shadows[2].x, 508);
    EXPECT_EQ(shadows[2].y, 534);

    // Rolling left from below its left point it snaps to that point at once.
    *c.x = 250;
    *c.dir = 1;
    // A start outside the turning points is a real case, because the start and the left point are
    // set separately when room 95's robot dies. From 250 the robot does not roll back in: one
    // frame puts it on 300 and turns it right.
    Branch(c.room);
    EXPECT_EQ(*c.x, 300);
    EXPECT_EQ(*c.dir, 0);
    // Another direction stands still.
    *c.dir = 2;
    // Direction 2 is neither left nor right. The later tests rely on it to park a patrol at an
    // exact x.
    Branch(c.room);
    EXPECT_EQ(*c.x, 300);
    EXPECT_EQ(*c.dir, 2);
  }
  // The new-game values: at x 0, the direction flips every frame.
  NewGameInTheBase();
  WhoPlays = 4;
  Screen93msg1 = 1;
  Branch(93);
  EXPECT_EQ(Screen96Zorvak2Xpos, 0);
  EXPECT_EQ(Screen96Zorvak2Dir, 1);
  Branch(93);
  EXPECT_EQ(Screen96Zorvak2Dir, 0);
}

TEST_F(RobotBaseTest, TheRemarksOfTheWalkThroughTheBase) {
  // The field flag points to the remark's own once-only marker, which must go from 0 to 1 when the
  // remark is said and stay 0 otherwise. The field msg93 presets room 93's marker, since room 94's
  // third remark is due only after room 93's has been said.
  struct Case {
    const char* name;
    Int room, who;
    Float x;
    Int patrolX;
    Byte msg93;
    Byte* flag;
    std::vector<Line> said;  // empty: nothing, flag untouched
  };
  // Several rows come in pairs on either side of a limit. In room 93 the remark comes at 849 but
  // not at 850; in room 94 with the patrol at 600 she must stand left of it, so 599 speaks and 600
  // does not.
  const std::vector<Case> cases = {
      {"93 in the casing", 93, 4, 849, 0, 0, &Screen93msg1,
       {{20, 6, 2, "Yet another Zorvak?", "I'm not afraid this time though.", 30, 4},
        {22, 9, 2, "Hey...", "...what's that?", 120, 4}}},
      {"93 at the edge", 93, 4, 850, 0, 0, &Screen93msg1, {}},
      {"93 on foot", 93, 1, 400, 0, 0, &Screen93msg1, {}},
      {"94 on foot", 94, 1, 899, 0, 0, &Screen94msg1,
       {{30, 6, 2, "Another Zorvak?", "This one looks dangerous!", 30, 4}}},
      {"94 in the casing at first", 94, 4, 899, 0, 0, &Screen94msg1, {}},
      {"94 past the patrol", 94, 4, 599, 600, 0, &Screen94msg2,
       {{30, 6, 2, "Haha, easily fooled.", "Evil, but stupid creatures!", 30, 4}}},
      {"94 not past it", 94, 4, 600, 600, 0, &Screen94msg2, {}},
      {"94 back from 93", 94, 4, 451, 100, 1, &Screen94msg3,
       {{25, 6, 1, "Awful climate out there.", "", 5, 4},
        {27, 8, 1, "Good thing I'm protected in there.", "", 65, 4}}},
      {"94 without 93", 94, 4, 451, 100, 0, &Screen94msg3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewGameInTheBase();
    WhoPlays = c.who;
    Xpos = c.x;
    Ypos = -2000;  // away from the patrol
    Screen93msg1 = c.msg93;
    // Room 94's markers are first set to said, and the one under test is cleared after that, so no
    // more than one of its remarks can be due. With the clearing done earlier, these lines would
    // undo it.
    Screen94msg2 = Screen94msg3 = 1;
    Screen94msg1 = 1;
    *c.flag = 0;
    // The patrols stand still at the given x.
    Screen96Zorvak1Xpos = Screen96Zorvak2Xpos = c.patrolX;
    // Parked robots keep the comparison of her x with the patrol's x exact. A moving one would
    // shift by 2 within the call and blur the limit between 599 and 600.
    Screen96Zorvak1Dir = Screen96Zorvak2Dir = 2;
    Branch(c.room);
    EXPECT_EQ(Said(), c.said);
    EXPECT_EQ(*c.flag, c.said.empty() ? 0 : 1);
    if (!c.said.empty()) {
      // The bubbles are emptied but the marker is left as it is, so on the second run it is the
      // marker alone that can hold the remark back.
      SpeechBubbles_list.Clear();
      Branch(c.room);
      EXPECT_TRUE(SpeechBubbles_list.IsEmpty()) << "once a game";
    }
  }
}

// The pixel touch needs real figures, which headless pictures lack; here the frame
// of the touch has set the flag.
TEST_F(RobotBaseTest, Room94sDeathWakesHerInRoom95ByTheWreck) {
  // With the three remarks already said, the list checked at the end holds just the one line she
  // speaks on waking.
  Screen94msg1 = Screen94msg2 = Screen94msg3 = 1;
  Xpos = 400;
  Screen96Zorvak1Xpos = 420;
  Screen96Zorvak1Dir = 2;
  Screen94Cinematic1 = 1;
  // The call list still holds what setting up the game called. Emptying it makes the counts below
  // those of this one death.
  calls.clear();
  ClearDrawTrace();
  // This single call plays the whole death, the wait for Enter and the waking, so everything below
  // looks at its result.
  Branch(94);
  EXPECT_EQ(Called("CompanionDeathSequence"), 1);
  // Health counts faints upwards: it is 0 in a new game and 1 after this death.
  EXPECT_EQ(Health, 1);
  const auto frames = roomkit::Frames();
  // Frame 31 is read below, so a sequence that is too short has to stop the test here.
  ASSERT_GE(frames.size(), 40u);
  // The still: her death frame with the robot in front of her.
  const auto still = frames[0];
  const auto pelka = ImagesOf(still, PelkaFrames);
  ASSERT_FALSE(pelka.empty());
  EXPECT_EQ(pelka.front().frame, 46);
  EXPECT_EQ(TextOnRow(frames[31], FontGFXwhite, 140),
            "Travelling in time and space doesn't always go as planned");
  EXPECT_EQ(TextOnRow(frames[31], FontGFXwhite, 500), "              Press enter to continue.");
  EXPECT_EQ(Screen, 95);
  EXPECT_EQ(Xpos, 800.0f);
  // The marker must be cleared on the way out, or the next visit to room 94 would start the death
  // again at once.
  EXPECT_EQ(Screen94Cinematic1, 0);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(IdleCounter, 245);
  EXPECT_EQ(Called("ShowPlayerGettingUp"), 1);
  EXPECT_EQ(Said(), (std::vector<Line>{
                        {30, 6, 2, "Well, that didn't work.", "I have to find another way", 30, 1}}));
  // The wreck may show up in some frame of the waking and not in a fixed one, so all frames are
  // searched for the robot's picture 3 at x 420.
  bool wreck = false;
  for (const auto& f : frames)
    for (const DrawCall& c : ImagesOf(f, ZorvakBlueGFX)) wreck |= c.frame == 3 && c.x == 420;
  EXPECT_TRUE(wreck) << "room 95's destroyed robot";
}

TEST_F(RobotBaseTest, TheFifthFaintInRoom94EndsTheGame) {
  Screen94msg1 = Screen94msg2 = Screen94msg3 = 1;
  // One faint below the end: the death raises Health from 4 to 5, which ends the game, so the
  // waking in room 95 is skipped and Screen stays 94.
  Health = 4;
  Xpos = 421;
  Screen94Cinematic1 = 1;
  Screen96Zorvak1Xpos = 420;
  Screen96Zorvak1Dir = 2;
  ClearDrawTrace();
  Branch(94);
  const auto frames = roomkit::Frames();
  ASSERT_GE(frames.size(), 32u);
  EXPECT_EQ(TextOnRow(frames[31], FontGFXwhite, 300),
            "Alas, this time the Ostrel was not around and after pushing");
  EXPECT_EQ(GameOver, 1);
  EXPECT_EQ(Screen, 94);
  EXPECT_EQ(Screen94Cinematic1, 1) << "stays set after a game over";
  EXPECT_EQ(Health, 5);
}

// ---- Room 95 ----

TEST_F(RobotBaseTest, Room95sRobotHaltsHerShootsHerAndSheWakesByItAtWork) {
  // Room 95's first remark would otherwise be queued too and mix with the four lines of the halt.
  Screen95Msg1 = 1;
  Xpos = 149;
  // She starts out facing left (1) at 149, left of the robot, so the check for 0 shows that the
  // room itself turned her round.
  Retning = 1;
  Branch(95);
  EXPECT_EQ(Screen95Cinematic1, 1);
  EXPECT_EQ(Retning, 0) << "facing the robot";
  EXPECT_EQ(DisableMovement, 1);
  EXPECT_EQ(OverrideFrame, 16);
  EXPECT_EQ(Said(), (std::vector<Line>{{14, 4, 2, "HALT HUMAN!!", "You're trespassing!", 30, 4},
                                       {16, 7, 2, "Prepare to be", "Unmade!", 90, 4},
                                       {18, 10, 1, "Unmake!", "", 120, 4},
                                       {20, 12, 1, "Unmake!", "", 150, 4}}));
  // Three bubbles still queued: it waits.
  Branch(95);
  EXPECT_EQ(KillTimer, 0);
  // The halt queued four bubbles. Taking two away leaves two, and with that few left the robot
  // starts to shoot.
  SpeechBubbles_list.Remove(SpeechBubbles_list.First());
  SpeechBubbles_list.Remove(SpeechBubbles_list.First());
  // Reading the played sounds also empties their list, so the first sound found afterwards belongs
  // to the shooting.
  kit::PlayedSounds();
  std::vector<Int> poses;
  int beams = 0;
  calls.clear();
  int frames = 0;
  // The limit of 200 turns a scene that never ends into a failed count instead of a hanging test.
  while (Screen95Cinematic1 == 1 && frames < 200) {
    ClearDrawTrace();
    Branch(95);
    ++frames;
    // Poses and beams are read only while the scene goes on. The last call also plays the death,
    // whose frames and poses do not belong here, hence 79 calls but 78 poses.
    if (Screen95Cinematic1 == 1) {
      poses.push_back(OverrideFrame);
      FlipScreen();
      for (const DrawCall& c : DrawTrace()) beams += c.kind == DrawKind::GLLine && c.frame == 0;
    }
  }
  EXPECT_EQ(frames, 79);
  ASSERT_EQ(poses.size(), 78u);
  // The poses count down from 63 to 60 as she is hit, with 62 reached by index 20 and 61 by index
  // 40.
  EXPECT_EQ(poses.front(), 63);
  EXPECT_EQ(poses[20], 62);
  EXPECT_EQ(poses[40], 61);
  EXPECT_EQ(poses.back(), 60);
  EXPECT_GT(beams, 0);
  const auto sounds = kit::PlayedSounds();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), "zorvakgun");
  // The death ran in the frame the hit ended.
  EXPECT_EQ(Called("CompanionDeathSequence"), 1);
  EXPECT_EQ(Health, 1);
  EXPECT_EQ(Screen, 95);
  EXPECT_EQ(Xpos, 800.0f);
  EXPECT_EQ(Screen95Cinematic1, 0);
  EXPECT_EQ(Screen95ZorvakActive, 1);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(OverrideFrame, 0);
  // Bubbles of the halt may still be queued before it, so only the last line is compared.
  const std::vector<Line> said = Said();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), (Line{30, 5, 2, "Well, that didn't work.", "I have to find another way", 30, 1}));
  // The first remark does not come again; the halt does.
  SpeechBubbles_list.Clear();
  // The robot is still active and the scene's state is back at 0, so walking to the same spot
  // starts the halt afresh with its four bubbles.
  Xpos = 149;
  Branch(95);
  EXPECT_EQ(Screen95Cinematic1, 1);
  EXPECT_EQ(SpeechBubbles_list.Count(), 4);
}

TEST_F(RobotBaseTest, Room95sFirstRemarkWhileTheRobotWorks) {
  Xpos = 849;
  Branch(95);
  EXPECT_EQ(Said(), (std::vector<Line>{{24, 4, 2, "A Zorvak!", "That could spell trouble!", 30, 1},
                                       {26, 7, 1, "It seems busy working on something.", "", 70, 1},
                                       {28, 9, 1, "...I wonder if I can get past it?", "", 110, 1}}));
  EXPECT_EQ(Screen95Msg1, 1);
}

TEST_F(RobotBaseTest, TheGunGivesAHintFacingRightAndDestroysTheRobotFacingLeft) {
  Screen95Msg1 = 1;
  // Slots count from 0, so selecting 1 puts kind 23, the gun, in her hand.
  Carry({1, 23}, 1);
  Xpos = 600;
  Retning = 0;
  Use();
  // At 600 she stands right of the robot, so facing right (0) points the gun away from it. That
  // press gives the hint and must not start the scene.
  Branch(95);
  EXPECT_EQ(Said(), (std::vector<Line>{{26, 8, 2, "This might just work!", "...if I aim it at the Zorvak.", 10, 1}}));
  EXPECT_EQ(Screen95Cinematic1, 0);
  SpeechBubbles_list.Clear();

  Retning = 1;
  Use();
  kit::PlayedSounds();
  int frames = 0;
  // State 3 is the shooting and 4 the robot destroyed. While it shoots, her pose flickers with the
  // timer: timer values 0 to 15 of each 30 give 45, and 16 to 29 give 59.
  while (Screen95Cinematic1 != 4 && frames < 400) {
    Branch(95);
    ++frames;
    if (Screen95Cinematic1 == 3) {
      EXPECT_EQ(DisableMovement, 1);
      EXPECT_EQ(OverrideFrame, KillTimer % 30 > 15 ? 59 : 45) << KillTimer;
    }
  }
  EXPECT_EQ(frames, 181) << "the press's frame included";
  EXPECT_EQ(Screen95ZorvakActive, 0);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(IdleCounter, 245);
  EXPECT_FALSE(Carries(23)) << "the gun is spent";
  const auto sounds = kit::PlayedSounds();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), "blank") << "the press";
  EXPECT_EQ(sounds[1], "zorvakgun");
  EXPECT_EQ(sounds.back(), "21splash");
  EXPECT_EQ(Said(),
            (std::vector<Line>{{25, 6, 2, "That worked.", "The Zorvak died!", 10, 1},
                               {26, 9, 1, "Vile creatures.", "", 60, 1},
                               {27, 11, 2, "The blaster has had it, though.", "It selfdestructed after use.", 100, 1}}));
  // The robot's death sets both patrols for rooms 93 and 94, and only the ranges can be checked.
  // They keep the left point (100 to 400) below the right one (500 to 800), and the start (200 to
  // 500) never beyond the right one, though it may lie left of the left point.
  for (Int x : {Screen96Zorvak1Xpos, Screen96Zorvak2Xpos}) {
    EXPECT_GE(x, 200);
    EXPECT_LE(x, 500);
  }
  for (Int x : {Screen96Zorvak1FromX, Screen96Zorvak2FromX}) {
    EXPECT_GE(x, 100);
    EXPECT_LE(x, 400);
  }
  for (Int x : {Screen96Zorvak1ToX, Screen96Zorvak2ToX}) {
    EXPECT_GE(x, 500);
    EXPECT_LE(x, 800);
  }
  // The wreck from now on, whatever she holds.
  ClearDrawTrace();
  Branch(95);
  FlipScreen();
  const auto robots = ImagesOf(DrawTrace(), ZorvakBlueGFX);
  ASSERT_EQ(robots.size(), 1u);
  EXPECT_EQ(robots[0].frame, 3);
}

TEST_F(RobotBaseTest, TheWrenchOpensTheWreckAndSheClimbsIntoTheCasing) {
  // These values are the ones the shooting leaves behind: robot destroyed, scene state 4. The
  // wrench is taken up from that state.
  Screen95Msg1 = 1;
  Screen95ZorvakActive = 0;
  Screen95Cinematic1 = 4;
  Xpos = 380;
  // The wrong tool, on every press.
  Carry({1, 4}, 1);
  // Two presses, because this hint has no once-only marker and must come again.
  for (int press = 0; press < 2; ++press) {
    SpeechBubbles_list.Clear();
    Use();
    Branch(95);
    ASSERT_EQ(SpeechBubbles_list.Count(), 2);
    EXPECT_EQ(SpeechBubbles_list.First()->txt1, "Hmm, this might just work.");
    EXPECT_EQ(SpeechBubbles_list.First()->Time, 180);
    EXPECT_EQ(SpeechBubbles_list.Last()->txt2, "right tool for this job.");
    EXPECT_EQ(Examining, 60);
  }
  EXPECT_EQ(Screen95Cinematic1, 4);
  SpeechBubbles_list.Clear();
  Carry({1, 10}, 1);
  kit::PlayedSounds();
  Use();
  Branch(95);
  EXPECT_EQ(Screen95Cinematic1, 5);
  EXPECT_EQ(DisableMovement, 1);
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"s_creak"}));
  EXPECT_EQ(SpeechBubbles_list.First()->txt1, "It fits!");
  // She steps to 430 at 3 a frame, then three turns of 41 frames.
  int walk = 0;
  while (Xpos != 430.0f && walk < 100) {
    Branch(95);
    ++walk;
    EXPECT_EQ(Retning, 0);
  }
  EXPECT_EQ(walk, 15) << "the press's frame stepped first: 380 + 3 x 16 = 428, snapped to 430";
  std::vector<Int> turns;
  int frames = 0;
  // Three turns of 41 frames make 123 ticks. The frame that snapped her to 430 already counted the
  // first, so 122 calls remain, and the last of them moves on to state 6.
  while (Screen95Cinematic1 == 5 && frames < 400) {
    Branch(95);
    ++frames;
    if (Screen95Cinematic1 == 5) turns.push_back(OverrideFrame);
  }
  EXPECT_EQ(frames, 122) << "the snapping frame counted the first tick";
  ASSERT_FALSE(turns.empty());
  EXPECT_EQ(turns.front(), 53);
  EXPECT_EQ(turns.back(), 55);
  EXPECT_EQ(Screen95Cinematic1, 6);
  EXPECT_EQ(Xpos, 460.0f) << "the first climbing frame ran in the same call";
  // The sound list gives names in lower case, unlike the spelling they are loaded under.
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"95enterzorvak"}));
  frames = 0;
  while (Screen95Cinematic1 == 6 && frames < 400) {
    Branch(95);
    ++frames;
    if (Screen95Cinematic1 == 6) {
      EXPECT_GE(OverrideFrame, 64);
      EXPECT_LE(OverrideFrame, 68);
    }
  }
  EXPECT_EQ(Screen95Cinematic1, 7);
  EXPECT_EQ(WhoPlays, 4);
  EXPECT_EQ(Xpos, 420.0f);
  EXPECT_EQ(Retning, 1);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(OverrideFrame, 0);
  // Earlier bubbles such as the one about the fitting wrench can still be queued in front, so just
  // the last two are compared.
  const std::vector<Line> said = Said();
  ASSERT_GE(said.size(), 2u);
  EXPECT_EQ(std::vector<Line>(said.end() - 2, said.end()),
            (std::vector<Line>{{30, 9, 1, "I hope the Sardines are fresh...", "", 5, 1},
                               {34, 11, 1, "Oh dear, what smell...<gasp>", "", 100, 4}}));
  // No robot is drawn any more: she is the casing.
  ClearDrawTrace();
  Branch(95);
  FlipScreen();
  EXPECT_TRUE(ImagesOf(DrawTrace(), ZorvakBlueGFX).empty());
}

TEST_F(RobotBaseTest, TheHeroPlacesTheThreeItemsAtTheComputerInAnyOrder) {
  // Two orders with different last items show that readiness hangs on all three being placed and
  // not on a particular one.
  const std::vector<std::vector<Int>> orders = {{28, 24, 25}, {25, 28, 24}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order[0]);
    NewGameInTheBase();
    Screen83RightItemFound = 1;
    Screen95ZorvakActive = 1;  // whatever her half left, nothing of it is drawn
    WhoPlays = 0;
    Xpos = 400;
    // The start items are dropped so that the one doll, kind 22 in room 6, can be followed to its
    // new room 69.
    Items_list.Clear();
    AddItemToScreen(300, 526, 22, 6, 0, 1);  // a doll left in the ship
    Branch(95);
    EXPECT_EQ(LeftmostScreen, 95);
    EXPECT_EQ(Screen83EmptyMsg, 1);
    EXPECT_EQ(Screen83EmptyMsg2, 0);
    SpeechBubbles_list.Clear();
    // Nothing selected: the computer remark, once.
    Carry({}, 0);
    // Two presses with an empty hand must leave a single bubble, so the remark is held back the
    // second time.
    for (int i = 0; i < 2; ++i) {
      Use();
      Branch(95);
    }
    EXPECT_EQ(Said(), (std::vector<Line>{{20, 4, 2, "I need to blow up the computer.", "Now, how can I do that?", 1, 0}}));
    Carry({28, 24, 25}, 0);
    for (Int kind : order) {
      SpeechBubbles_list.Clear();
      Int slot = 0;
      // The slot is looked up afresh each time because placed items leave the list and the rest
      // move up. For the order 28, 24, 25 the slots are 0, 0, 0; for 25, 28, 24 they are 2, 0, 0.
      for (ItemsCarried* c : ItemsCarried_list) {
        if (c->whichtype == kind) break;
        ++slot;
      }
      ItemSelected = slot;
      // ItemCarried is a separate global and does not follow ItemSelected by itself, so it is
      // worked out again before the press.
      ItemCarried = WhatItemIsActive();
      Use();
      Branch(95);
      EXPECT_FALSE(Carries(kind));
      EXPECT_EQ(ReadyForDollTransport, kind == order.back() ? 1 : 0);
    }
    const std::vector<Line> said = Said();
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[said.size() - 2].txt1, "Ahh, this should be");
    EXPECT_EQ(said.back().txt1, "The teleport device");
    struct Placed { Int kind, x, y; };
    for (const Placed& p : {Placed{28, 560, 362}, Placed{24, 410, 337}, Placed{25, 510, 530}}) {
      // Without this marker a missing item would pass unnoticed, as the checks inside the loop
      // would simply not run.
      bool found = false;
      for (items* it : Items_list)
        if (it->whichtype == p.kind) {
          found = true;
          EXPECT_EQ(it->x, p.x);
          EXPECT_EQ(it->screen, 95);
          EXPECT_EQ(it->DenyPickup, 1);
          EXPECT_EQ(it->Bouncing, 0);
        }
      EXPECT_TRUE(found) << p.kind;
    }
    for (items* it : Items_list)
      if (it->whichtype == 22) {
        EXPECT_EQ(it->screen, 69) << "the doll waits at the pier";
      }
    ClearDrawTrace();
    Branch(95);
    FlipScreen();
    EXPECT_TRUE(ImagesOf(DrawTrace(), ZorvakBlueGFX).empty());
  }
  // The left edge remark.
  SpeechBubbles_list.Clear();
  Xpos = 99;
  Branch(95);
  EXPECT_EQ(Said(), (std::vector<Line>{{5, 4, 2, "I probably shouldn't go", "and find more trouble!", 1, 0}}));
}

// ---- Room 96 ----

TEST_F(RobotBaseTest, Room96sDoorOpensTheStripFromTheNextFrame) {
  struct Case {
    Float x;
    Byte opens;
  };
  // The door listens to her centre, which must lie strictly between 25 and 175: -50 gives 25 and
  // stays shut, -49 gives 26 and opens, 99 gives 174 and opens, 100 gives 175 and stays shut.
  for (const Case& c : {Case{-50, 0}, Case{-49, 1}, Case{99, 1}, Case{100, 0}}) {
    SCOPED_TRACE(c.x);
    NewGameInTheBase();
    Xpos = c.x;  // centre at x + 75
    Carry({1, 4}, 1);
    kit::PlayedSounds();
    Use();
    Branch(96);
    EXPECT_EQ(LeftmostScreen, 96) << "still shut in this frame";
    EXPECT_EQ(Screen96DoorOpen, c.opens);
    EXPECT_EQ(kit::PlayedSounds(), c.opens ? std::vector<String>{"s_doorclose"} : std::vector<String>{});
    ClearDrawTrace();
    // The second run has no new press. It shows that the opened door lasts and now frees the strip
    // down to room 93, with the light drawn instead of the door.
    Branch(96);
    FlipScreen();
    EXPECT_EQ(LeftmostScreen, c.opens ? 93 : 96);
    EXPECT_EQ(ImagesOf(DrawTrace(), Screen96door).size(), c.opens ? 0u : 1u);
    EXPECT_EQ(ImagesOf(DrawTrace(), Screen96doorlight).size(), c.opens ? 1u : 0u);
  }
}

TEST_F(RobotBaseTest, TheCompanionsPadNeedsTheHerosTool) {
  struct Case {
    Int who;
    std::vector<Int> carried;
    const char* trip;  // nullptr: the wrong-item bubble
  };
  // Item 1 is the one the pad asks for, and it works on foot (1) as well as in the casing (4). The
  // other two rows cover a wrong item and an empty hand.
  const Case cases[] = {{1, {1}, "Screen96ShiftgatePelka"},
                        {4, {1}, "Screen96ShiftgateZorvak"},
                        {1, {4}, nullptr},
                        {4, {}, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    NewGameInTheBase();
    WhoPlays = c.who;
    Xpos = 650;
    Carry(c.carried, 0);
    calls.clear();
    Use();
    Branch(96);
    EXPECT_EQ(NeededItem, 1);
    EXPECT_EQ(Screen96AllowTravelBack, 0);
    if (c.trip) {
      EXPECT_EQ(Called(c.trip), 1);
      EXPECT_EQ(Screen, 70);
      // Silence is asked only of the trip on foot; the trip in the casing is left open here.
      if (c.who == 1) {
        EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
      }
    } else {
      EXPECT_EQ(Called("Screen96ShiftgatePelka") + Called("Screen96ShiftgateZorvak"), 0);
      EXPECT_EQ(Said(), (std::vector<Line>{{28, 4, 2, "I doesn't work right now.",
                                            "I need to use another item", 5, 1}}));
      EXPECT_EQ(Examining, 30);
      EXPECT_EQ(Screen, 96);
    }
  }
}

TEST_F(RobotBaseTest, TheHerosTripBackKeepsHisXAndBringsHimToRoom70) {
  Screen83RightItemFound = 1;
  WhoPlays = 0;
  Screen96DoorOpen = 1;
  Xpos = 700;
  Ypos = 260;
  // Another item: the examine pose only.
  Carry({1, 4}, 1);
  Use();
  Branch(96);
  EXPECT_EQ(Examining, 30);
  EXPECT_EQ(Screen, 96);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());

  Examining = 0;
  SpeechBubbles_list.Clear();
  // This bubble waits in the queue during the trip and must still be the only one afterwards.
  AddDelayedDialogBubble(1, 1, 1, "kept", "", 1, 0);
  Carry({1, 4}, 0);
  kit::PlayedSounds();
  const long start = FrameCount();
  Xpos = 700;
  Use();
  ClearDrawTrace();
  Branch(96);
  // The whole trip runs inside the one Branch call: 40 + 4 x 51 + 40 = 284 frames.
  EXPECT_EQ(FrameCount() - start, 40 + 51 + 51 + 51 + 51 + 40);
  EXPECT_EQ(Screen, 70);
  EXPECT_EQ(Xpos, 480.0f);
  EXPECT_EQ(Ypos, 260.0f);
  EXPECT_EQ(LeftmostScreen, 64);
  EXPECT_EQ(RightmostScreen, 69);
  EXPECT_EQ(NewFade, 1.0f);
  EXPECT_EQ(Retning, 0);
  EXPECT_EQ(OverrideFrame, 0);
  EXPECT_EQ(Examining, 0);
  EXPECT_EQ(TeleportStrelBack, 0);
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"vethrashiftgate", "vethrashiftgate"}));
  ASSERT_EQ(SpeechBubbles_list.Count(), 1);
  EXPECT_EQ(SpeechBubbles_list.First()->txt1, "kept");
  // On the way up he stays at x 700 in room 96.
  const auto frames = roomkit::Frames();
  ASSERT_GE(frames.size(), 40u);
  // Frames 0 and 39 are the first and last of the opening stretch of 40, so the shadow is seen at
  // both ends of it.
  for (int f : {0, 39}) {
    const auto shadow = ImagesOf(frames[size_t(f)], Screen96Shadow2);
    EXPECT_EQ(shadow.size(), 1u) << f;
  }
}

}  // namespace
