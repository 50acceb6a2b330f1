// The reptile base's rooms 81 to 83, headless: the lift and the companion's
// departure, the cells with the casing and the gun's charge, the command room's
// guard, the casing's gun, the socket and the late puzzle.
#include "game/rooms/reptile_base.h"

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
#include "game/rooms/effects.h"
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

// Fixture for the room tests: a test sets the story's state variables by hand, lets Branch run the
// room, then checks what changed. Use takes no room number, so a press is answered only by the
// Branch call that follows it.
class ReptileBaseTest : public baseskit::BaseRoomTest {
 protected:
  void SetUp() override {
    BaseRoomTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here, and again after the sounds are loaded; otherwise the setup would go on without what it
    // needs.
    if (HasFatalFailure()) return;
    LoadSounds({"Blank", "zorvakgun", "21splash", "95EnterZorvak", "82ChargeZorvak",
                "83ShootDraskan", "83Fizzle", "83ChargeTeleport", "12Crackle", "65UseCoolant"});
    if (HasFatalFailure()) return;
    NewGameUnderground();
  }

  // Besides SetUp, tests call this in mid-course to start again from a clean state. Story
  // variables a test has set must be set again after it.
  static void NewGameUnderground() {
    NewGameIn(81, 83);
    Items_list.Clear();  // what the reset lays in the other worlds
  }
};

// Gives the first item of the kind in the list, or null when none lies anywhere, so callers assert
// on the result before they read it. With two of one kind the later one would go unseen, which is
// why the list is emptied at the start of a game.
const items* LyingOf(Int kind) {
  for (items* it : Items_list)
    if (it->whichtype == kind) return it;
  return nullptr;
}

// ---- Room 81 ----

TEST_F(ReptileBaseTest, TheLiftAnswersEachFigureOnceAndTakesTheHeroUpLate) {
  // The companion's remark, spoken by whoever plays.
  Xpos = 200;
  Use();
  Branch(81);
  EXPECT_EQ(Said(), (std::vector<Line>{{15, 6, 2, "This looks like a lift", "to the surface.", 1, 1},
                                       {17, 9, 2, "But I can't use it!", "Perhaps the Draskan can?", 90, 1}}));
  // The bubbles are cleared so that an empty list after the second press proves that nothing new
  // was said.
  SpeechBubbles_list.Clear();
  Use();
  Branch(81);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty()) << "once";
  // The hero before the charge: stuck.
  WhoPlays = 0;
  Use();
  Branch(81);
  EXPECT_EQ(Said(), (std::vector<Line>{{15, 6, 1, "The lift is stuck!", "", 1, 0},
                                       {17, 8, 1, "I'm sure it'll come back down soon.", "", 90, 0}}));
  EXPECT_EQ(Called("TakeLiftUp"), 0);
  // After the charge, in every later chapter.
  for (Byte late : {0, 1}) {
    SCOPED_TRACE(int(late));
    // The ride in the first pass leaves Screen at 64, so the second pass has to put the hero back
    // below before he can use the lift again.
    Screen = 81;
    Xpos = 200;
    Screen83RightItemFound = 1;
    FinalDraskanPart = late;
    // The record of calls adds up, so without this the second pass would count two rides instead
    // of one.
    calls.clear();
    Use();
    Branch(81);
    EXPECT_EQ(Called("TakeLiftUp"), 1);
    EXPECT_EQ(Screen, 64);
    EXPECT_EQ(LeftmostScreen, 64);
    EXPECT_EQ(RightmostScreen, 69);
    EXPECT_EQ(OverrideFrame, 0);
  }
}

// Follows Screen83InitiatePelkaLeaving through the departure: 1 waits for her to come left of 400,
// 4 is her announcement, 5 the climb out, 7 the walk to the lift, and 8 means she has gone and the
// hero plays.
TEST_F(ReptileBaseTest, TheCompanionClimbsOutAndRidesUpAloneAndTheHeroGetsHerFinds) {
  // She left the teleport device in the factory.
  AddItemToScreen(100, 526, 26, 93, 0, 1);
  // The state that the guard's death leaves behind in room 83.
  Screen83InitiatePelkaLeaving = 1;
  Screen81ZorvakMsg1 = 2;  // the casing's hotspot aside
  WhoPlays = 4;
  Xpos = 400;
  Branch(81);
  EXPECT_EQ(Screen83InitiatePelkaLeaving, 1) << "not yet left of 400";
  Xpos = 399;
  Branch(81);
  EXPECT_EQ(Screen83InitiatePelkaLeaving, 4);
  EXPECT_EQ(DisableMovement, 1);
  EXPECT_EQ(Said(), (std::vector<Line>{
                        {6, 5, 2, "Great work there, I dread to think", "of Zorvak/Pelka symbiosis, brrr...", 1, 0},
                        {26, 9, 2, "I'm coming out of this", "smelly tank, I've had enough...", 120, 4}}));
  SpeechBubbles_list.Clear();
  // Reading the played sounds also empties their record. This call throws away what came before,
  // so the check below sees the sounds of one frame only. Names come back in lower case, whatever
  // case they were loaded with.
  kit::PlayedSounds();
  Branch(81);
  EXPECT_EQ(Screen83InitiatePelkaLeaving, 5);
  EXPECT_EQ(WhoPlays, 99);
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"95enterzorvak"}));
  // Climbing out: 68 down to 64, 26 frames each, the empty casing behind her.
  std::vector<Int> shown;
  int frames = 0;
  // The cap on frames lets a climb that never ends fail in the checks below instead of hanging the
  // run. The other loops here are capped for the same reason.
  while (Screen83InitiatePelkaLeaving == 5 && frames < 400) {
    // Cleared before each frame, so that the casing is counted once per frame and her images are
    // not collected twice.
    ClearDrawTrace();
    Branch(81);
    FlipScreen();
    ++frames;
    for (const DrawCall& c : ImagesOf(DrawTrace(), PelkaFrames)) shown.push_back(c.frame);
    const auto casing = ImagesOf(DrawTrace(), ZorvakBlueGFX);
    ASSERT_EQ(casing.size(), 1u);
    EXPECT_EQ(casing[0].frame, 5);
    EXPECT_EQ(casing[0].x, 400);
  }
  // Five images of 26 frames make 130; the first was drawn by the Branch call before the loop,
  // where the trace was not being read, which leaves 129.
  ASSERT_EQ(shown.size(), 129u) << "26 of each; the frame that began the climb drew the first";
  EXPECT_EQ(shown.front(), 68);
  EXPECT_EQ(shown.back(), 64);
  EXPECT_EQ(WhoPlays, 1);
  EXPECT_EQ(Xpos, 439.0f);
  EXPECT_EQ(Retning, 1);
  EXPECT_EQ(SpeechBubbles_list.Count(), 3);
  SpeechBubbles_list.Clear();
  Branch(81);
  EXPECT_EQ(Screen83InitiatePelkaLeaving, 7);
  EXPECT_EQ(IdleCounter, 245);
  // To the lift at 3 a frame; left of 220 she rides up.
  calls.clear();
  frames = 0;
  while (Screen83InitiatePelkaLeaving == 7 && frames < 200) {
    Branch(81);
    ++frames;
  }
  // After 73 steps she stands at 439 - 219 = 220, which is not yet left of 220, so a 74th step is
  // needed. One of the 74 was taken before the loop.
  EXPECT_EQ(frames, 73) << "the walk's first step came with its start: 439 - 3 x 74 = 217";
  EXPECT_EQ(Called("PelkaTakesLiftUpALone"), 1);
  EXPECT_EQ(WhoPlays, 0);
  EXPECT_EQ(LeftmostScreen, 81);
  EXPECT_EQ(RightmostScreen, 83);
  EXPECT_EQ(DisableMovement, 1) << "held through the hero's remarks";
  ASSERT_EQ(SpeechBubbles_list.Count(), 3);
  EXPECT_EQ(SpeechBubbles_list.Last()->txt1, "I wonder if that friendly Draskan is still there?");
  const items* device = LyingOf(26);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->screen, 81) << "the hero never reaches room 93";
  // Released once down to one bubble.
  SpeechBubbles_list.Remove(SpeechBubbles_list.First());
  // Three remarks less two leaves one, the count at which the hero is let go.
  SpeechBubbles_list.Remove(SpeechBubbles_list.First());
  Branch(81);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
  EXPECT_EQ(Screen81PelkaIsGone, 1);
  EXPECT_EQ(Screen64DoorOpen, 1);
  EXPECT_EQ(Screen83InitiatePelkaLeaving, 8);
}

// The hero can leave the base only once the device is charged, and the ship is barred
// to him from then on: what he needs, left anywhere he cannot go, comes to room 81
// as the companion rides up; what lies where he can go stays.
TEST_F(ReptileBaseTest, WhatTheHeroNeedsLeftOutOfHisReachWaitsByTheLift) {
  struct Case {
    Int kind, room, expected;
  };
  // Reach goes by item as well as by room. The uncharged device (26) in room 70 comes to 81,
  // because he must have it before he can get out of the base, while the doll (22) in the same
  // room stays, since he can fetch it afterwards.
  const Case cases[] = {
      {26, 70, 81},  // dropped by the casing before the technician came
      {26, 96, 81}, {26, 93, 81}, {26, 6, 81}, {26, 82, 82}, {26, 83, 83},
      {24, 6, 81},   // the gas tank taken into the ship
      {24, 94, 81}, {24, 65, 65}, {24, 95, 95},
      {22, 93, 81}, {22, 70, 70}, {22, 41, 81},
      {29, 81, 81},
      {27, 7, 7},    // the plant waits in the wardrobe: he boards again after the council
      {27, 16, 81},  // but the console never flies him to the tomb again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.kind << " in room " << c.room);
    // A fresh game for each row: the item of the row before would otherwise still lie in the list,
    // and LyingOf could find that one first.
    NewGameUnderground();
    AddItemToScreen(300, 526, c.kind, c.room, 0, 1);
    Screen68DoorOpen = 1;  // she opened the warehouse on her way
    Screen83InitiatePelkaLeaving = 7;
    Screen81ZorvakMsg1 = 2;
    WhoPlays = 1;
    // One step of 3 takes her from 222 to 219, left of 220, so the single Branch call below is
    // enough for the ride and for moving the items.
    Xpos = 222;
    Branch(81);
    ASSERT_EQ(Screen83InitiatePelkaLeaving, 8);
    const items* it = LyingOf(c.kind);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->screen, c.expected);
  }
}

TEST_F(ReptileBaseTest, TheEmptyCasingHidesTheCoolantAndThePowerUnit) {
  WhoPlays = 0;
  Xpos = 430;
  Use();
  Branch(81);
  EXPECT_EQ(Said(), (std::vector<Line>{{15, 2, 2, "Smelly thing.", "It's of no use anymore.", 1, 0},
                                       {16, 5, 2, "Hang on ...", "... what's that?", 30, 0}}));
  EXPECT_EQ(Screen81ZorvakMsg1, 1);
  EXPECT_EQ(Items_list.Count(), 0);
  // The find waits for the first of the two bubbles to go. Until then Screen81ZorvakMsg1 is 1 and
  // nothing lies on the floor; afterwards it is 2 and the casing has given up both items.
  SpeechBubbles_list.Remove(SpeechBubbles_list.First());
  Branch(81);
  EXPECT_EQ(Screen81ZorvakMsg1, 2);
  ASSERT_NE(LyingOf(30), nullptr);
  ASSERT_NE(LyingOf(29), nullptr);
  EXPECT_EQ(LyingOf(30)->x, 430);
  EXPECT_EQ(LyingOf(29)->x, 570);
  EXPECT_EQ(LyingOf(29)->screen, 81);
  EXPECT_EQ(SpeechBubbles_list.Last()->txt1, "That must be how the Zorvaks");
  // After the base falls only the lift remains.
  NewGameUnderground();
  // Set on a new game, because a casing already searched would be silent anyway and would prove
  // nothing about this flag.
  FinalDraskanPart = 1;
  WhoPlays = 0;
  Xpos = 430;
  Use();
  Branch(81);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
}

// ---- Room 82 ----

TEST_F(ReptileBaseTest, TheCompanionClimbsBackIntoTheCasing) {
  DialogueStep = 10;
  Screen82CanWeEnterZorvakAgain = 1;
  DraskanXpos = 800;
  Xpos = 180;
  kit::PlayedSounds();
  Use();
  Branch(82);
  EXPECT_EQ(Screen82CanWeEnterZorvakAgain, 2);
  EXPECT_EQ(Xpos, 200.0f);
  EXPECT_EQ(Examining, 0);
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"blank", "95enterzorvak"}));
  // Starts at 1 for the press's own frame, which already began the climb. The total of 130 is as
  // long as the climb out in room 81, 5 times 26 frames.
  int frames = 1;
  while (Screen82CanWeEnterZorvakAgain == 2 && frames < 400) {
    EXPECT_EQ(OverrideFrame, 64 + ClimbInFrame);
    Branch(82);
    ++frames;
  }
  EXPECT_EQ(frames, 130);
  EXPECT_EQ(WhoPlays, 4);
  EXPECT_EQ(Xpos, 161.0f);
  EXPECT_EQ(OverrideFrame, 0);
  EXPECT_EQ(Said(), (std::vector<Line>{{20, 9, 1, "'Vroom-vroom'", "", 5, 1},
                                       {34, 11, 1, "Pelka...I mean, really...", "", 120, 0}}));
  ClearDrawTrace();
  Branch(82);
  FlipScreen();
  EXPECT_TRUE(ImagesOf(DrawTrace(), ZorvakBlueGFX).empty()) << "she is the casing now";
}

TEST_F(ReptileBaseTest, TheDraskanChargesTheGunAfterTheFirstTry) {
  DialogueStep = 10;
  DraskanXpos = 850;
  WhoPlays = 4;
  Xpos = 800;
  Use();
  Branch(82);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty()) << "no offer before the gun was tried";
  // Room 83 sets this when the uncharged gun fizzles for the first time; the offer to charge it
  // depends on that.
  Screen83Msg3 = 1;
  Use();
  Branch(82);
  EXPECT_EQ(Said(), (std::vector<Line>{{30, 9, 2, "Ahh, your gun needs charging.", "Back up, then I'll fix that. ", 5, 3}}));
  EXPECT_EQ(Screen82BackingUp, 1);
  kit::PlayedSounds();
  int frames = 0;
  int beams = 0;
  while (Screen82BackingUp > 0 && frames < 500) {
    ClearDrawTrace();
    Branch(82);
    FlipScreen();
    ++frames;
    for (const DrawCall& c : DrawTrace()) beams += c.kind == DrawKind::GLLine && c.frame == 0;
    // The frame that ends the charge also gives the movement back, so the hold is checked only
    // while the sequence is still running.
    if (Screen82BackingUp > 0) {
      EXPECT_EQ(DisableMovement, 1);
    }
  }
  // The offer's frame took the first step back; 800 - 3 x 39 = 683: the beam starts
  // on that frame and runs 239.
  EXPECT_EQ(frames, 38 + 238);
  EXPECT_GT(beams, 0);
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"82chargezorvak"}));
  EXPECT_EQ(Screen83ZorvakgunCharged, 1);
  EXPECT_EQ(Screen82Charging, 0);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(SpeechBubbles_list.Last()->txt1, "There! All done.");
  // The hero's hotspot is taken silently once the offer was made.
  SpeechBubbles_list.Clear();
  Xpos = 540;
  Use();
  Branch(82);
  EXPECT_EQ(Screen82Msg1, 1);
  // IsEmpty is asked first, so that First is not read on an empty list. Other remarks may stand
  // here; only the refusal must not.
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty() || SpeechBubbles_list.First()->txt1 != "I can't help Pelka.");
}

TEST_F(ReptileBaseTest, TheDraskansTalksAfterTheBaseFellReleaseAtTwoBubbles) {
  ZorvakBaseDestroyed = 1;
  WhoPlays = 0;
  Xpos = 221;
  Branch(82);
  EXPECT_EQ(Screen82Conversation1, 1);
  EXPECT_EQ(SpeechBubbles_list.Count(), 9);
  EXPECT_EQ(DisableMovement, 1);
  while (SpeechBubbles_list.Count() > 3) SpeechBubbles_list.Remove(SpeechBubbles_list.First());
  // Nine bubbles have been taken down to three, where the talk must still hold him. One fewer, at
  // two, it lets him go.
  Branch(82);
  EXPECT_EQ(Screen82Conversation1, 1);
  SpeechBubbles_list.Remove(SpeechBubbles_list.First());
  Branch(82);
  EXPECT_EQ(Screen82Conversation1, 2);
  EXPECT_EQ(DisableMovement, 0);
  SpeechBubbles_list.Clear();
  // The second talk waits for the faked data and for him left of 550.
  Xpos = 549;
  Branch(82);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
  // The value room 83 sets once the reading has been faked. The checks around it show that both
  // conditions are needed: 549 without it is silent, and so is 550 with it.
  Screen82LastPuzzle = 1;
  Xpos = 550;
  Branch(82);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
  Xpos = 549;
  Branch(82);
  ASSERT_EQ(SpeechBubbles_list.Count(), 7);
  EXPECT_EQ(SpeechBubbles_list.Last()->txt3, "without melting them in the pot first.");
  while (SpeechBubbles_list.Count() > 2) SpeechBubbles_list.Remove(SpeechBubbles_list.First());
  Branch(82);
  EXPECT_EQ(Screen82LastPuzzle, 2);
  EXPECT_EQ(DisableMovement, 0);
  // The cell answers once, in this chapter too.
  SpeechBubbles_list.Clear();
  Xpos = 500;
  Use();
  Branch(82);
  EXPECT_EQ(Said(), (std::vector<Line>{{18, 5, 2, "I'm not going in there again.", "... the room service is terrible.", 1, 0}}));
}

// ---- Room 83 ----

TEST_F(ReptileBaseTest, TheGuardWarnsAndShootsTheCompanionAndSheGetsUpAt99) {
  Xpos = 900;
  Branch(83);
  EXPECT_EQ(Xpos, 745.0f) << "the wall";
  EXPECT_EQ(Said(), (std::vector<Line>{{30, 9, 2, "HALT, Human!!", "Don't come closer!", 5, 3}}));
  SpeechBubbles_list.Clear();
  Xpos = 400;
  kit::PlayedSounds();
  // The loop below ends on the recorded call of the death sequence, so an earlier record must not
  // be able to stop it at once.
  calls.clear();
  int frames = 0;
  while (Called("CompanionDeathSequence") == 0 && frames < 200) {
    Branch(83);
    ++frames;
  }
  EXPECT_EQ(frames, 78) << "the beam's first frame counts the first hit frame too";
  EXPECT_EQ(kit::PlayedSounds().front(), "83shootdraskan");
  // Health counts upwards, one for each faint; the next test starts from 4 to reach the last one.
  EXPECT_EQ(Health, 1);
  EXPECT_EQ(Screen, 83);
  EXPECT_EQ(Xpos, 99.0f);
  EXPECT_EQ(Screen83DeathCounter, 0);
  EXPECT_EQ(Screen83Death, 0);
  EXPECT_EQ(Screen83Msg1, 0) << "the warning re-armed";
  EXPECT_EQ(Said(), (std::vector<Line>{{10, 5, 2, "Well, that didn't work.", "I have to find another way", 30, 1}}));
}

TEST_F(ReptileBaseTest, TheFifthFaintInRoom83EndsTheGame) {
  Health = 4;
  Screen83Msg1 = 1;
  // Starts at the faint itself, without the frames of the beam before it. The ending then plays
  // inside the one Branch call, so its pictures are taken from the draw trace afterwards.
  Screen83Death = 1;
  Xpos = 200;
  ClearDrawTrace();
  Branch(83);
  const auto frames = roomkit::Frames();
  // Must be an assertion that stops the test, since the next line reads the frame at index 31.
  ASSERT_GE(frames.size(), 32u);
  EXPECT_EQ(TextOnRow(frames[31], FontGFXwhite, 180), "and as Pelka faces off unprepared with a Draskan she");
  EXPECT_EQ(GameOver, 1);
}

TEST_F(ReptileBaseTest, TheCasingsGunFizzlesUntilChargedThenKillsTheGuardFacingRight) {
  WhoPlays = 4;
  Screen83Msg1 = 1;
  // In the firing zone the guard only fires: once heard, no harm.
  Xpos = 400;
  kit::PlayedSounds();
  for (int i = 0; i < 3; ++i) Branch(83);
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"83shootdraskan"}));
  EXPECT_EQ(Screen83DeathCounter, 1);
  EXPECT_EQ(OverrideFrame, 0);
  Xpos = 200;
  // Both presses spark and fizzle, but only the first brings a remark. Bubbles and particles are
  // cleared each time so that the counts belong to one press.
  for (int press = 0; press < 2; ++press) {
    SpeechBubbles_list.Clear();
    Particles2_list.Clear();
    Use();
    Branch(83);
    EXPECT_GT(Particles2_list.Count(), 0);
    EXPECT_LE(Particles2_list.Count(), 16) << "sixteen chances of a spark";
    EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"blank", "83fizzle"}));
    EXPECT_EQ(SpeechBubbles_list.Count(), press == 0 ? 1 : 0);
  }
  EXPECT_EQ(Screen83Msg3, 1);
  Screen83ZorvakgunCharged = 1;
  // Facing 1 is left, away from the guard: the charged gun refuses and its counter stays at 0.
  // Facing 0 the same press fires.
  Retning = 1;
  Use();
  Branch(83);
  EXPECT_EQ(SpeechBubbles_list.Last()->txt1, "Better not fire that way.");
  EXPECT_EQ(Screen83DraskanDeathCounter, 0);
  Retning = 0;
  Use();
  int frames = 0;
  while (Screen83GuardActive == 1 && frames < 400) {
    Branch(83);
    ++frames;
  }
  EXPECT_EQ(frames, 199) << "the press's frame counted the first";
  // Hands over to room 81, where this value starts the companion's departure.
  EXPECT_EQ(Screen83InitiatePelkaLeaving, 1);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(SpeechBubbles_list.Last()->txt1, "I wonder what The Ostrel will do now? ");
  // With the guard gone the gun does nothing.
  SpeechBubbles_list.Clear();
  Use();
  Branch(83);
  EXPECT_EQ(Screen83DraskanDeathCounter, 0);
}

TEST_F(ReptileBaseTest, TheSocketChargesTheDeviceAndFullHandsGetItAtTheFeet) {
  WhoPlays = 0;
  Screen83Msg1 = 1;
  Screen83GuardActive = 0;
  Xpos = 745;
  // An empty slot first: the blank name, and the socket described once.
  Carry({}, 0);
  Use();
  Branch(83);
  EXPECT_EQ(Said(), (std::vector<Line>{{22, 9, 2, "Something fits in here!", "...but not the " + TableAt(ItemDescriptions, 0) + ".", 30, 0},
                                       {20, 6, 2, "The Draskan maincomputer.", "... there is a power socket!", 1, 0}}));
  SpeechBubbles_list.Clear();
  // The second argument is the selected place, counted from 0, so 1 means the device (26).
  Carry({1, 26, 10}, 1);
  Use();
  Branch(83);
  EXPECT_FALSE(Carries(26));
  EXPECT_EQ(Screen83RightItemFoundCounter, 1 + 1);
  // Three carried again when the charge ends.
  AddToInventory(4);
  int frames = 1;
  while (Screen83RightItemFound == 0 && frames < 600) {
    Branch(83);
    ++frames;
  }
  EXPECT_EQ(Screen83RightItemFoundCounter, 401);
  EXPECT_EQ(LeaveInOmbrelBlocked, 1);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(ItemsCarried_list.Count(), 3);
  // The charged device is another kind: 26 went into the socket and 25 comes out.
  const items* device = LyingOf(25);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->screen, 83);
  EXPECT_EQ(device->x, 745 + 75);
  EXPECT_EQ(Messages_list.First()->txt, "Picked up Teleport Device.");
}

TEST_F(ReptileBaseTest, AfterTheBaseFellTheCellThenTheCoolantFakeTheReading) {
  ZorvakBaseDestroyed = 1;
  WhoPlays = 0;
  Xpos = 745;
  // Place 1 selects the coolant (31) before the cell is in, and the mode stays at 0: the order
  // matters.
  Carry({1, 31, 29}, 1);
  Use();
  Branch(83);
  EXPECT_EQ(SpeechBubbles_list.First()->txt1, "The panel is still open?");
  EXPECT_EQ(Screen83NeutitronMode, 0);
  SpeechBubbles_list.Clear();
  ItemSelected = 2;
  kit::PlayedSounds();
  Use();
  Branch(83);
  EXPECT_EQ(Screen83NeutitronMode, 1);
  EXPECT_FALSE(Carries(29));
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"blank", "12crackle"}));
  Particles2_list.Clear();
  // The sparks come by chance, so thirty frames are run to see at least one.
  for (int i = 0; i < 30; ++i) Branch(83);
  EXPECT_GE(Particles2_list.Count(), 1) << "the hot cell sparks";
  SpeechBubbles_list.Clear();
  // With the cell gone the list is 1 and 31, so place 1 is still the coolant.
  ItemSelected = 1;
  Use();
  Branch(83);
  EXPECT_EQ(Screen83NeutitronMode, 2);
  // Lets the Draskan's second talk in room 82 begin.
  EXPECT_EQ(Screen82LastPuzzle, 1);
  EXPECT_EQ(OverrideFrame, 58);
  EXPECT_EQ(SpeechBubbles_list.Count(), 5);
  while (SpeechBubbles_list.Count() > 2) SpeechBubbles_list.Remove(SpeechBubbles_list.First());
  // The pose 58 is held through the remarks and dropped when two of the five are left.
  Branch(83);
  EXPECT_EQ(OverrideFrame, 0);
  SpeechBubbles_list.Clear();
  Xpos = 200;
  Use();
  Branch(83);
  EXPECT_EQ(Said(), (std::vector<Line>{{5, 4, 2, "Much better. It now shows too cold a climate.", "Hopefully that will fool those lizards,", 5, 0}}));
}

}  // namespace
