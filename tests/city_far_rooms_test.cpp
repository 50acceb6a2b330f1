// The city's rooms 70 and 71, headless: the shiftgate room's robot, with and
// without the shield, the companion's death and her restart, the doll and the
// robot's flight, the trip requests, the hero's own trip and the dead pad; the
// computer room's doors, the robot dog's talk and hack, and the technician's
// exchanges up to the page and the rescue.
#include "game/rooms/city.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/companion.h"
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
#include "game/rooms/overlays.h"
#include "game/rooms/patterns.h"
#include "game/rooms/services.h"
#include "tests/room_kit.h"
#include "tests/speech_items_kit.h"
#include "tests/city_kit.h"

namespace {

using roomkit::ImagesOf;
using roomkit::TextOnRow;

using namespace citykit;

// The tests write the game's global state directly and run a room in one of two ways. Branch makes
// a single pass of the room's code, so bubbles keep the delay they were queued with. Play and
// PlayUntil run whole frames, bubble layer included, and a delay queued as 30 reads 29 after one
// of them. Expected numbers depend on which of the two a test uses.
class FarRoomsTest : public CityTest {};

// ---- Room 70: the shiftgate room ----

// The companion comes in from the computer room, the first remark made.
void CompanionIn70(Float x) {
  // The helper leaves everything else as the fixture set it, so a test that needs items, a shield
  // or a robot must add them after this call. Calling NewGameInTheCity later would undo it, which
  // is why the table tests call that first.
  WhoPlays = 1;
  Screen = 70;
  Screen70msg1 = 1;
  // These two are the walking limits for this pair of rooms. The door in room 71 changes them to
  // 64 and 69 when it leads out to the street.
  LeftmostScreen = 70;
  RightmostScreen = 71;
  Xpos = x;
}

TEST_F(FarRoomsTest, EnteringFromTheComputerRoomResetsTheRoomsCounters) {
  CompanionIn70(900);
  kit::LoadSound("tune_vethra");
  MusicONOFF = 1;
  Sound::Play("tune_vethra");
  // Cleared after the tune has started, so that the trace read below holds just what the two room
  // passes did to it.
  ClearSoundTrace();
  // The twelve counters get positive values before the room is entered. They are checked as one
  // sum, so a single counter that entry leaves alone is enough to make the sum differ from 0.
  FrameDelay = 5;
  Frame = 3;
  ShiftgateFrameDelay = 9;
  ShiftgateFrame = 2;
  ZorvakFrame = 2;
  Screen70ZorvakDir = 1;
  OmbrelFrame = 3;
  RollingSmoke = 4;
  RollingSmokeSpeed = 4;
  CannonSIN = 100;
  ShieldFrame = 2;
  ShieldSpeed = 7;
  Screen71ScanSoundOnlyOnce = 1;
  // The reset is a handshake between the rooms: a pass of room 71 raises ResetScreen70Vars, and
  // the next pass of room 70 clears the counters and lowers it again. Without the lowering, room
  // 70 would wipe its animation and patrol counters in every frame.
  Branch(71);
  EXPECT_EQ(ResetScreen70Vars, 1);
  Branch(70);
  EXPECT_EQ(ResetScreen70Vars, 0);
  EXPECT_EQ(FrameDelay + Frame + ShiftgateFrameDelay + ShiftgateFrame + ZorvakFrame +
                Screen70ZorvakDir + OmbrelFrame + RollingSmoke + RollingSmokeSpeed + CannonSIN +
                ShieldFrame + ShieldSpeed,
            0);
  EXPECT_EQ(Screen71ScanSoundOnlyOnce, 0);
  int stops = 0;
  // The trace identifies a sound by its url, so the text is stripped and lowercased before it is
  // compared. Counting the stops, instead of looking for one, also catches a room that stops the
  // tune in each pass.
  for (const SoundEvent& e : SoundTrace())
    stops += e.kind == SoundEventKind::Stop && Lower(StripAll(e.url)) == "tune_vethra";
  EXPECT_EQ(stops, 1) << "the robot base's tune stops here";
  // The pane stands in the window until the robot has gone through it; the wall.
  Xpos = 10;
  ClearDrawTrace();
  Branch(70);
  // The left wall corrects her within a single pass: x 10 comes back as 20.
  EXPECT_EQ(Xpos, 20.0f);
  ASSERT_EQ(ImagesOf(DrawTrace(), SmashedWindow).size(), 1u);
  EXPECT_EQ(ImagesOf(DrawTrace(), SmashedWindow)[0].y, 216);
  Screen70ZorvakDead = 1;
  ClearDrawTrace();
  Branch(70);
  EXPECT_TRUE(ImagesOf(DrawTrace(), SmashedWindow).empty());
}

TEST_F(FarRoomsTest, TheCompanionsRemarksInTheShiftgateRoom) {
  WhoPlays = 1;
  // The two remarks hang on her position: x 699 brings the one about the gate, x 849 the one about
  // the shield, and the latter also needs Screen70ShieldActivated.
  Xpos = 699;
  Branch(70);
  // A Line holds the column and row, the number of text lines, the two texts, the delay and the
  // speaker. The remark grows on screen by being queued twice at the same place: with one line
  // after 10 frames, then with both after 80.
  EXPECT_EQ(Said(), (std::vector<Line>{{20, 4, 1, "A shiftgate?", "", 10, 1},
                                       {20, 4, 2, "A shiftgate?", "...I wonder if it's working?",
                                        80, 1}}));
  SpeechBubbles_list.Clear();
  Xpos = 849;
  Branch(70);
  EXPECT_TRUE(Said().empty()) << "the shield remark waits for the shield";
  Screen70ShieldActivated = 1;
  Branch(70);
  EXPECT_EQ(Said(), (std::vector<Line>{{22, 1, 2, "This must be the shield Tobble talked about.",
                                        "...I wonder what it's good for?", 10, 1}}));
  SpeechBubbles_list.Clear();
  Branch(70);
  EXPECT_TRUE(Said().empty());
}

// The pad answers only when item 1 is the selected item, not merely carried: {1, 10} with 10
// selected does nothing. It also refuses while a robot is active or the pad is glowing, so a
// second press cannot start a second arrival.
TEST_F(FarRoomsTest, ThePadMaterialisesARobotOnlyForTheToolAndOnlyOnce) {
  struct Case {
    const char* what;
    std::vector<Int> carried;
    std::function<void()> setup;
    bool starts;
  } cases[] = {
      {"the tool", {1}, [] {}, true},
      {"the wrench", {1, 10}, [] {}, false},
      {"an empty hand", {}, [] {}, false},
      {"a robot already there", {1}, [] { Screen70ZorvakActive = 1; }, false},
      {"the pad already glowing", {1}, [] { Screen70ShiftgateActive = 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewGameInTheCity();
    CompanionIn70(500);
    // Carry takes the items and the zero-based index of the selected one. Index 1 with a single
    // item points past the end, which is how an empty hand is set up here.
    if (c.carried.empty()) {
      Carry({1}, 1);
    } else {
      Carry(c.carried, Int(c.carried.size()) - 1);
    }
    c.setup();
    // Reading the played sounds also empties the list. The result is dropped here so that the
    // check below sees nothing from the setup.
    kit::PlayedSounds();
    HoldUse();
    Branch(70);
    ReleaseAllKeys();
    EXPECT_EQ(Examining, 0) << "the pad starts no pose";
    if (!c.starts) {
      EXPECT_EQ(Screen70MaterializeZorvak, 0.0f);
      EXPECT_TRUE(Said().empty());
      continue;
    }
    EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"blank", "vethrashiftgate"}));
    EXPECT_EQ(Said(), (std::vector<Line>{
                          {22, 7, 2, "Oops, Whirlspanner", "accidentally turned it on", 60, 1},
                          {24, 10, 2, "...Looks like something is", "already transporting in.",
                           120, 1}}));
    // One pass does the whole start: the glow, the first fade step, the robot's place and the lock
    // on her keys. A change that delays any of these by a frame breaks the frame counts in the
    // next test.
    EXPECT_EQ(Screen70ShiftgateActive, 1);
    EXPECT_EQ(Screen70MaterializeZorvak, 2.0f) << "the fade-in's first step in the same frame";
    EXPECT_EQ(Screen70ZorvakXpos, 460);
    EXPECT_EQ(Screen70ZorvakYpos, 270);
    EXPECT_EQ(Screen70ZorvakDir, 1);
    EXPECT_EQ(DisableMovement, 1) << "she is walked out of the pad's way";
  }
}

// Without the shield: 299 frames of materialising while she is walked to x 750,
// the roll to x 169 in 97 frames, the aim, the shot when one bubble is left, the
// hit frames 46 to 49, and the death with the page and the restart in room 71.
TEST_F(FarRoomsTest, WithoutTheShieldTheRobotShootsHerAndSheWakesInTheComputerRoom) {
  CompanionIn70(400);
  TobbleXposFloat = 500;
  Carry({1}, 0);
  HoldUse();
  Play();
  ReleaseAllKeys();
  // Starts at 1 because the Play above, which took the key press, already was the first frame of
  // the materialising.
  int frames = 1;
  bool walked = false;
  double lastAlpha = 0;
  // The limit of 400 ends the loop if the robot never becomes active; the count of 299 below then
  // fails instead of the test hanging.
  while (Screen70ZorvakActive == 0 && frames < 400) {
    ClearDrawTrace();
    Play();
    ++frames;
    // She moves 3 pixels a frame from x 400: 116 steps give 748, the 117th gives 751, the first
    // value at or past 750. That is why she stands at 751 afterwards and not at 750.
    if (!walked && Xpos >= 750.0f) {
      walked = true;
      EXPECT_EQ(frames, 117);
      EXPECT_EQ(Retning, 1) << "facing the robot";
      EXPECT_EQ(Frame, 6);
      EXPECT_EQ(OverrideFrame, 0);
      EXPECT_EQ(IdleCounter, 245);
    }
    // lastAlpha lives outside the frame loop, so the opacity is compared from frame to frame as
    // well as within one: the robot may hold or gain opacity but must not flicker back.
    for (const DrawCall& c : ImagesOf(DrawTrace(), ZorvakBlueGFX)) {
      EXPECT_GE(c.alpha, lastAlpha);
      lastAlpha = c.alpha;
      EXPECT_GE(c.frame, 15) << "facing left";
      EXPECT_LE(c.frame, 17);
    }
  }
  EXPECT_EQ(frames, 299) << "the press's frame included";
  EXPECT_EQ(Screen70ShiftgateActive, 0);
  EXPECT_EQ(DisableMovement, 1);
  EXPECT_EQ(Xpos, 751.0f);

  // The roll to its firing place.
  const int roll = 1 + PlayUntil([] { return Screen70KillPelka != 0; });
  EXPECT_EQ(roll, 97);
  EXPECT_EQ(Screen70ZorvakXpos, 169);
  EXPECT_EQ(Screen70ZorvakDir, 0);
  EXPECT_EQ(Screen70ZorvakTalk, 5);
  const std::vector<Line> said = Said();
  ASSERT_GE(said.size(), 3u);
  // Older bubbles can still be listed in front, so the three threats are taken from the end of the
  // list.
  EXPECT_EQ(std::vector<Line>(said.end() - 3, said.end()),
            (std::vector<Line>{{10, 6, 2, "Female companion of", "arch enemy sighted!", 29, 4},
                               {12, 9, 2, "You should not", "have some here.", 89, 4},
                               {14, 12, 2, "UNMAKE!", "UNMAKE!", 149, 4}}))
      << "the frame's bubble layer has counted once";
  EXPECT_EQ(said[0].txt1, "A Zorvak!!!") << "queued as it sank to y 300, still listed";
  EXPECT_EQ(said[0].who, 1);

  // It fires once a single bubble is left.
  kit::PlayedSounds();
  // The shot has no timer of its own: it waits for the bubble list to shrink to one. Any bubble
  // added during this scene would therefore hold the shot back.
  PlayUntil([] { return Screen70KillPelka == 2; });
  EXPECT_EQ(SpeechBubbles_list.Count(), 1);
  EXPECT_EQ(SpeechBubbles_list.First()->txt1, "UNMAKE!");
  EXPECT_EQ(Screen70BulletX, 355 + 6) << "the bullet's first step in the same frame";
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"zorvakgun"}));

  std::vector<std::pair<Int, Int>> hits;  // bullet x, pose
  PlayUntil([&] {
    if (Screen70KillPelka == 2 && OverrideFrame != 0) hits.push_back({Screen70BulletX, OverrideFrame});
    // The restart puts Screen70KillPelka back to 0 and moves her to room 71 inside the same frame,
    // so the value 3 need not be visible between frames. The room number is the second way to
    // notice the end.
    return Screen70KillPelka == 3 || Screen == 71;
  });
  ASSERT_FALSE(hits.empty());
  // 46 at 781, 47 from 787 to 799, 48 at 805 and 811, 49 from 817 to 829.
  EXPECT_EQ(hits.front(), std::make_pair(Int(781), Int(46)));
  // The division drops the remainder, which turns the bullet's distance from 829 into a pose. At
  // 787 it is 42 / 15 = 2 and the pose 47; at 805 it is 24 / 15 = 1 and the pose 48; from 817 on
  // it is 0 and the pose 49.
  for (const auto& h : hits) EXPECT_EQ(h.second, 49 - (829 - h.first) / 15) << h.first;
  EXPECT_EQ(hits.back(), std::make_pair(Int(829), Int(49)));
  // The death ran in the frame the bullet passed 835.
  EXPECT_EQ(Screen, 71);
  EXPECT_EQ(Xpos, 400.0f);
  EXPECT_EQ(Health, 1);
  EXPECT_EQ(GameOver, 0);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
  EXPECT_EQ(OverrideFrame, 0);
  // The scene has to be cleared completely for her next visit. A robot left active would make the
  // pad refuse the tool, as the case with a robot already there shows, and a leftover stage or
  // bullet would resume the shooting.
  EXPECT_EQ(Screen70KillPelka, 0);
  EXPECT_EQ(Screen70ZorvakActive, 0);
  EXPECT_EQ(Screen70ZorvakDir, 1);
  EXPECT_EQ(Screen70ZorvakYpos, 0);
  EXPECT_EQ(Screen70ZorvakTalk, 0);
  EXPECT_EQ(Screen70BulletX, 0);
  EXPECT_EQ(Screen70msg1, 1) << "the first remark is not repeated";
  EXPECT_EQ(Called("CompanionDeathSequence"), 1);
  EXPECT_EQ(Called("ShowPlayerGettingUp"), 1);
}

TEST_F(FarRoomsTest, TheDeathShowsItsPageAndTheFifthEndsTheGame) {
  // Health counts deaths upwards here. 0 becomes 1 and she wakes in room 71; 4 becomes 5, which
  // ends the game.
  for (Int before : {0, 4}) {
    SCOPED_TRACE(before);
    NewGameInTheCity();
    CompanionIn70(750);
    Health = before;
    Screen70ZorvakActive = 1;
    Screen70ZorvakXpos = 169;
    Screen70ZorvakYpos = 310;
    Screen70ZorvakTalk = 5;
    // Stage 3 makes the next pass run the death directly, so the roll, the talk and the bullet are
    // skipped. The robot's place and the locked keys are set as they would be by then.
    Screen70KillPelka = 3;
    LockPlayer();
    calls.clear();
    ClearDrawTrace();
    // The death draws its own passes before it returns, so a single Branch call moves the frame
    // count by 40 or more.
    const long start = FrameCount();
    Branch(70);
    const auto frames = roomkit::Frames();
    EXPECT_EQ(Health, before + 1);
    // The dimming (31 passes) and the nine page passes, then the getting-up.
    ASSERT_GE(FrameCount() - start, 40);
    // Passes 0 to 30 are the dimming, so index 31 is the first pass of the page. The texts are
    // found by the pixel row they are written on.
    const std::vector<DrawCall>& page = frames[31];
    const String first = TextOnRow(page, FontGFXwhite, 140);
    const String eighth = TextOnRow(page, FontGFXwhite, 420);
    if (before == 0) {
      EXPECT_EQ(first, "Travelling in time and space doesn't always go as planned");
      EXPECT_EQ(eighth, "the last few minutes and transports her to a safe location.");
      EXPECT_EQ(Screen, 71);
      EXPECT_EQ(GameOver, 0);
      EXPECT_EQ(Called("ShowPlayerGettingUp"), 1);
      EXPECT_TRUE(SpeechBubbles_list.IsEmpty()) << "no bubble after this death";
    } else {
      EXPECT_EQ(TextOnRow(page, FontGFXwhite, 380), "able to undo the last event and restore Pelka back to life.");
      // The fifth death stops after the page: 31 + 9 passes and no getting-up. She stays in room
      // 70, and GameOver is left for the caller to act on.
      EXPECT_EQ(FrameCount() - start, 31 + 9);
      EXPECT_EQ(Screen, 70);
      EXPECT_EQ(GameOver, 1);
      EXPECT_EQ(Screen70KillPelka, 3) << "nothing is reset";
      EXPECT_EQ(Called("ShowPlayerGettingUp"), 0);
    }
    EXPECT_EQ(Called("PressEnterToContinue"), 1);
  }
}

// With the shield the robot patrols and its gun fizzles every 91 frames; it never
// fires.
TEST_F(FarRoomsTest, BehindTheShieldTheRobotsGunOnlyFizzles) {
  CompanionIn70(751);
  Screen70ShieldActivated = 1;
  Screen70ShieldMsg = 1;
  Screen70ZorvakActive = 1;
  Screen70ZorvakXpos = 460;
  Screen70ZorvakYpos = 270;
  Screen70ZorvakDir = 1;
  // Her keys are locked as they are when the materialising ends, so the test can see the patrol
  // release them.
  LockPlayer();
  Retning = 1;
  std::vector<Int> lineFrames;
  int frame = 0, released = 0;
  Int lowest = 1000, highest = 0;
  for (; frame < 900; ++frame) {
    // Bubbles, sparks and sounds are emptied before each pass, so whatever is found after it was
    // made by that one pass.
    SpeechBubbles_list.Clear();
    Particles2_list.Clear();
    kit::PlayedSounds();
    // The place is taken before the pass because the bubble is put where the robot stood before it
    // moved. Bubble columns are 16 pixels wide, hence the division by 16 in the check.
    const Int x0 = Screen70ZorvakXpos;
    Branch(70);
    if (released == 0 && DisableMovement == 0) released = frame + 1;
    // The range is measured after the release because the robot rolls in from x 460, which lies
    // outside its patrol between 40 and 300.
    if (released != 0) {
      lowest = std::min(lowest, Screen70ZorvakXpos);
      highest = std::max(highest, Screen70ZorvakXpos);
    }
    if (!SpeechBubbles_list.IsEmpty()) {
      lineFrames.push_back(frame + 1);
      const SpeechBubbles* b = SpeechBubbles_list.First();
      EXPECT_EQ(b->x, x0 / 16);
      EXPECT_GE(b->y, 4);
      EXPECT_LE(b->y, 11);
      EXPECT_EQ(b->who, 4);
      EXPECT_EQ(b->DelayBeforeDisplay, 1);
      EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"83fizzle"}));
      EXPECT_GT(Particles2_list.Count(), 0) << "sparks at the gun";
      if (lineFrames.size() == 1) {
        EXPECT_EQ(b->txt1, "Arch enemy sighted");
        EXPECT_EQ(b->txt2, "UNMAKE");
      }
    }
    EXPECT_EQ(Screen70KillPelka, 0);
  }
  // 900 frames hold nine full periods of 91, the last ending at frame 819. Since frames are stored
  // counting from 1, entry i must be 91 * (i + 1).
  ASSERT_GE(lineFrames.size(), 9u);
  for (std::size_t i = 0; i < lineFrames.size(); ++i) EXPECT_EQ(lineFrames[i], 91 * Int(i + 1));
  EXPECT_EQ(Screen70ZorvakYpos, 310);
  EXPECT_EQ(lowest, 40);
  EXPECT_EQ(highest, 300);
  // From 460 to 40 is 420 pixels, or 140 steps of 3, and the keys come back in frame 141. Until
  // then she cannot walk into the robot's way.
  EXPECT_EQ(released, 141) << "free once it has rolled to x 40";
}

TEST_F(FarRoomsTest, TheDollHintFacingAwayAndTheThrowFacingTheRobot) {
  // The robot stands at x 100 and she at 600, so facing 1, left, is towards it and 0 is away from
  // it. Each call starts a new game, which also clears DollDirMsg, so the hint is due again.
  auto ready = [](Int facing) {
    NewGameInTheCity();
    CompanionIn70(600);
    Screen70ShieldActivated = 1;
    Screen70ShieldMsg = 1;
    Screen70ZorvakActive = 1;
    Screen70ZorvakXpos = 100;
    Screen70ZorvakYpos = 310;
    Screen70ZorvakDir = 0;
    Retning = facing;
    Carry({1, 22}, 1);
    kit::PlayedSounds();
  };
  ready(0);
  HoldUse();
  Branch(70);
  ReleaseAllKeys();
  EXPECT_EQ(Said(), (std::vector<Line>{{30, 8, 2, "This might just work, but I",
                                        "should throw it at the Zorvak.", 10, 1}}));
  EXPECT_EQ(DollDirMsg, 1);
  EXPECT_EQ(DollActive, 0);
  EXPECT_TRUE(Carries(22));
  SpeechBubbles_list.Clear();
  // DollDirMsg remembers the hint. A repeated use while she faces away says nothing and still
  // leaves the doll in her bag.
  HoldUse();
  Branch(70);
  ReleaseAllKeys();
  EXPECT_TRUE(Said().empty()) << "the hint comes once";

  // Without the shield neither the hint nor the throw.
  ready(1);
  Screen70ShieldActivated = 0;
  HoldUse();
  Branch(70);
  ReleaseAllKeys();
  EXPECT_EQ(DollActive, 0);
  EXPECT_TRUE(Carries(22));

  ready(1);
  HoldUse();
  Branch(70);
  ReleaseAllKeys();
  EXPECT_EQ(DollActive, 1);
  // The doll lands 100 pixels in front of her, at 600 - 100 = 500.
  EXPECT_EQ(Screen70DollXpos, 500);
  EXPECT_FALSE(Carries(22));
  EXPECT_EQ(Screen71DontShowTobble, 1);
  // The throw takes the doll out of the bag and lays it down in this room in the same pass. The
  // list then holds the doll first and item 23 in room 67 after it; the next test relies on the
  // doll being first.
  EXPECT_EQ(ItemsLying(), (std::vector<Laid>{{500, 510, 22, 70, 0, 0}, {660, 510, 23, 67, 0, 1}}));
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"blank", "vethradollpop"}));
  const auto doll = ImagesOf(DrawTrace(), DollGFX);
  ASSERT_FALSE(doll.empty());
  EXPECT_DOUBLE_EQ(doll.back().alpha, 0.75);
  EXPECT_EQ(doll.back().y, 356);
  EXPECT_EQ(doll.back().frame, 0);
  // The doll swings about x 510, and its tilt follows the swing: the sideways offset divided by
  // 15, less a full turn. Both come from the same sine, so it leans the way it moves.
  EXPECT_NEAR(doll.back().x, 510 + 100 * Sin(1), 1e-4);
  EXPECT_NEAR(doll.back().rotation, 100 * Sin(1) / 15 - 360, 1e-4);
  // Rotation is drawing state shared by everything drawn later. If it were not put back to 0 after
  // the doll, the images that follow would be tilted too.
  EXPECT_EQ(GetRotation(), 0);
}

// The thrown doll: full after 100 frames, when the robot turns and the bubbles go;
// the retreat cries; the flight through the window, which breaks in 45 frames;
// then the doll lets its air out in 125 frames and the pad may be used.
TEST_F(FarRoomsTest, TheDollDrivesTheRobotThroughTheWindowAndDeflates) {
  CompanionIn70(600);
  Screen70ShieldActivated = 1;
  Screen70ShieldMsg = 1;
  Screen70ZorvakActive = 1;
  Screen70ZorvakXpos = 100;
  Screen70ZorvakYpos = 310;
  Screen70ZorvakDir = 1;
  Retning = 1;
  Carry({1, 22}, 1);
  HoldUse();
  Play();
  ReleaseAllKeys();
  ASSERT_EQ(DollActive, 1);
  // This planted bubble proves that the list is emptied when the doll is full. The cries that
  // follow are therefore not mixed with earlier talk.
  AddDelayedDialogBubble(1, 1, 1, "cleared when the doll is full", "", 0, 1);
  const int inflate = 1 + PlayUntil([] { return DollExit != 0; });
  EXPECT_EQ(inflate, 100);
  EXPECT_EQ(DollFrame, 4);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
  EXPECT_EQ(Screen70ZorvakDir, 0);

  std::vector<Int> cries;
  int dead = 0, seen = 0;
  PlayUntil([&] {
    // A cry is noticed by the number of listed bubbles with its text going up. Storing the number
    // after each frame lets it fall again when a bubble expires, so the next cry still counts as
    // new.
    int now = 0;
    for (SpeechBubbles* b : SpeechBubbles_list) now += b->txt1 == "Arch enemy sighted.";
    if (now > seen) cries.push_back(DollExit);
    seen = now;
    return Screen70ZorvakDead == 1;
  });
  dead = DollExit;
  EXPECT_EQ(cries, (std::vector<Int>{30, 60, 90, 120}));
  // DollExit is the clock of the whole retreat. The flight starts at 240 with the robot at x 300;
  // 72 steps of 4 leave it at 12, and the 73rd brings it to 8, the first value below 10.
  EXPECT_EQ(dead, 240 + 73) << "from x 300, 4 pixels a frame, to below 10";
  EXPECT_EQ(Screen70ZorvakXpos, 300 - 4 * 73);
  EXPECT_EQ(Screen70SplatMsg, 1);

  int glass = 0;
  PlayUntil([&] {
    if (BreakingGlassShow == 1) ++glass;
    return Screen70GlassBreakOnlyOnce == 1;
  });
  EXPECT_EQ(glass + 1, 45);
  EXPECT_EQ(DollDeflate, 1);
  const int deflate = 1 + PlayUntil([] { return DollActive == 0; });
  // Five steps of 25 frames, the first on the tick the full doll was counting.
  EXPECT_GT(deflate, 100);
  EXPECT_LE(deflate, 125);
  // Together with Screen70ZorvakDead these make up the three flags a trip needs, as the next test
  // shows. They come when the doll is flat, so the pad stays closed to her while it is still
  // letting out air.
  EXPECT_EQ(Screen70AllowShiftgate, 1);
  EXPECT_EQ(Screen95AllowShiftgate, 1);
  bool said = false;
  for (SpeechBubbles* b : SpeechBubbles_list) said |= b->txt1 == "Self-deflating?";
  EXPECT_TRUE(said);
  const std::vector<Laid> lying = ItemsLying();
  ASSERT_FALSE(lying.empty());
  EXPECT_EQ(lying[0].kind, 22);
  EXPECT_EQ(lying[0].bouncing, 1) << "the doll item bobs now";
  EXPECT_EQ(Screen70SplatMsg, 1);
  // The splat and the window sound came once.
  Play(200);
  int splats = 0;
  for (SpeechBubbles* b : SpeechBubbles_list) splats += b->txt1 == "Oh my, that will leave a";
  EXPECT_EQ(splats, 0);
}

// The three flags are all required, and item 1 must be selected. After that WhoPlays picks the
// trip: 1 leads to Screen70ShiftgateOstrel, 4 to Screen70ShiftgateZorvak. The row with {1, 10} has
// every flag set and still gets no trip, because the wrench is in hand.
TEST_F(FarRoomsTest, TripsNeedTheToolAndAllThreeFlagsAndGoByFigure) {
  struct Case {
    Byte allow, dead, allow95;
    Byte who;
    std::vector<Int> carried;
    const char* trip;  // nullptr: none
  } cases[] = {
      {1, 1, 1, 1, {1}, "Screen70ShiftgateOstrel"},
      {1, 1, 1, 4, {1}, "Screen70ShiftgateZorvak"},
      {0, 1, 1, 1, {1}, nullptr},
      {1, 0, 1, 1, {1}, nullptr},
      {1, 1, 0, 1, {1}, nullptr},
      {1, 1, 1, 1, {1, 10}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.allow) << int(c.dead) << int(c.allow95) << " who "
                                    << int(c.who) << " items " << c.carried.size());
    NewGameInTheCity();
    CompanionIn70(500);
    WhoPlays = c.who;
    Screen70ZorvakActive = 1;
    // The robot is parked far outside the room, so it plays no part in what the use key does.
    Screen70ZorvakXpos = -5000;
    Screen70ZorvakTalk = 5;
    Screen70AllowShiftgate = c.allow;
    Screen70ZorvakDead = c.dead;
    Screen95AllowShiftgate = c.allow95;
    Carry(c.carried, Int(c.carried.size()) - 1);
    calls.clear();
    HoldUse();
    Branch(70);
    ReleaseAllKeys();
    EXPECT_EQ(Called("Screen70ShiftgateOstrel"),
              c.trip && String(c.trip) == "Screen70ShiftgateOstrel" ? 1 : 0);
    EXPECT_EQ(Called("Screen70ShiftgateZorvak"),
              c.trip && String(c.trip) == "Screen70ShiftgateZorvak" ? 1 : 0);
    EXPECT_EQ(Screen, c.trip ? 96 : 70);
    EXPECT_EQ(TeleportPelka, 0);
    EXPECT_EQ(Screen70ShiftgateActive, 0);
  }
}

// ---- Room 70: the hero's side ----

void HeroIn70(Float x) {
  WhoPlays = 0;
  Screen = 70;
  // This flag marks the hero's later visit; the computer room's door also chooses its late
  // behaviour by it.
  Screen83RightItemFound = 1;
  Screen70msg1 = 1;
  LeftmostScreen = 70;
  RightmostScreen = 71;
  Screen70ZorvakDead = 1;
  Xpos = x;
}

TEST_F(FarRoomsTest, TheHerosPadAnswersByTheItemHeHolds) {
  // The remark on seeing the gate comes at x 849. The cases below set Screen70LastMsg beforehand,
  // or it could mix with the pad's own answers.
  HeroIn70(849);
  Branch(70);
  EXPECT_EQ(Said(), (std::vector<Line>{
                        {29, 4, 2, "Ahh, the shiftgate!", "I had almost forgotten that.", 1, 0},
                        {31, 7, 2, "I still need to do something", "about those Zorvaks.", 30, 0}}));
  struct Case {
    const char* what;
    std::vector<Int> carried;
    Byte ready;
    std::vector<Line> said;
    std::function<bool()> check;
  } cases[] = {
      {"an empty hand", {},
       0,
       {{19, 7, 1, "Controls. Always controls!", "", 1, 0},
        {20, 9, 2, "Whatever I'm supposed to do here", "I'm not using the right tool.", 1, 0}},
       [] { return Screen == 70; }},
      {"the wrench", {1, 10},
       0,
       {{19, 7, 1, "Controls. Always controls!", "", 1, 0},
        {20, 9, 2, "Whatever I'm supposed to do here", "I'm not using the right tool.", 1, 0}},
       [] { return Screen == 70; }},
      {"the doll before room 95 is ready", {1, 22}, 0, {},
       [] { return ReadyForDollTransport == 0 && ZorvakBaseDestroyed == 0; }},
      {"the doll once room 95 is ready", {1, 22}, 1,
       {{18, 2, 2, "The lights on the shiftgate turned off.", "I wonder if my little idea worked?",
         5, 0}},
       [] { return ReadyForDollTransport == 2 && ZorvakBaseDestroyed == 1; }},
      {"anything once the doll was sent", {1}, 2, {}, [] { return Screen == 70; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewGameInTheCity();
    HeroIn70(500);
    Screen70LastMsg = 1;
    // ReadyForDollTransport has three stages for the pad: at 0 the doll is refused without a word,
    // at 1 it is sent and the value becomes 2, and at 2 the pad stays silent, even for the tool.
    ReadyForDollTransport = c.ready;
    if (c.carried.empty()) {
      Carry({1}, 1);
    } else {
      Carry(c.carried, Int(c.carried.size()) - 1);
    }
    kit::PlayedSounds();
    calls.clear();
    HoldUse();
    Branch(70);
    ReleaseAllKeys();
    EXPECT_EQ(Said(), c.said);
    // The pad's own sound (the destruction scene plays its own after it).
    std::vector<String> played = kit::PlayedSounds();
    // Sending the doll runs the destruction scene within the same pass, and that scene adds
    // sounds. The list is cut to its first entry so that the comparison covers the pad alone.
    if (c.ready == 1 && played.size() > 1) played.resize(1);
    EXPECT_EQ(played, c.ready == 2 ? std::vector<String>{} : std::vector<String>{"blank"});
    EXPECT_EQ(Called("ZorvaksGetsDestroyed"), c.ready == 1 ? 1 : 0);
    EXPECT_TRUE(c.check());
  }
}

// The hero's inline trip: 40 passes up onto the pad, three fades of 51 passes and
// the rematerialising, 40 passes down; room 96's door is left open and the bubbles
// are gone.
TEST_F(FarRoomsTest, TheHerosTripTakes284PassesAndLeavesRoom96sDoorOpen) {
  // One start left of the pad's middle, one already within it and one to its right, so that each
  // branch of the expected place below is used.
  for (Float from : {356.0f, 511.0f, 624.0f}) {
    SCOPED_TRACE(from);
    NewGameInTheCity();
    HeroIn70(from);
    Screen70LastMsg = 1;
    Screen96DoorOpen = 0;
    Carry({1}, 0);
    AddDelayedDialogBubble(1, 1, 1, "gone", "", 0, 0);
    kit::PlayedSounds();
    HoldUse();
    ClearDrawTrace();
    const long start = FrameCount();
    Branch(70);
    ReleaseAllKeys();
    // The total is 40 + 51 + 51 + 51 + 51 + 40 = 284: the climb, three fades, the rematerialising
    // and the way down. All of it happens inside one Branch call, so nothing else of the game runs
    // meanwhile.
    EXPECT_EQ(FrameCount() - start, 284);
    EXPECT_EQ(kit::PlayedSounds(),
              (std::vector<String>{"blank", "vethrashiftgate", "vethrashiftgate"}));
    EXPECT_EQ(Screen, 96);
    EXPECT_EQ(Xpos, 660.0f);
    EXPECT_EQ(Ypos, 260.0f);
    EXPECT_EQ(Retning, 1);
    EXPECT_EQ(RightmostScreen, 96);
    EXPECT_EQ(Screen96DoorOpen, 1);
    EXPECT_EQ(TeleportStrel, 0);
    EXPECT_EQ(DisableMovement, 0);
    EXPECT_EQ(DialogInProgress, 0);
    EXPECT_EQ(IdleCounter, 245);
    EXPECT_EQ(OverrideFrame, 0);
    EXPECT_EQ(Frame, 0);
    EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
    // Where he stood when the climb ended: at most 80 pixels nearer the middle.
    const auto frames = roomkit::Frames();
    // Index 39 is the last of the 40 climbing passes. He moves up to 2 pixels a pass towards the
    // stretch from 508 to 516: from 356 he reaches 436, from 624 he reaches 544, and at 511 he
    // stays where he is.
    const auto up = ImagesOf(frames[39], PlayerGFX);
    ASSERT_EQ(up.size(), 1u);
    const double expected = from < 508 ? std::min(508.0, from + 80.0)
                                       : from > 516 ? std::max(516.0, from - 80.0) : from;
    EXPECT_EQ(up[0].x, expected);
    EXPECT_EQ(up[0].y, 220);
    // The closed door of room 96 shows while it fades in, the light once he is there.
    EXPECT_FALSE(ImagesOf(frames[150], Screen96door).empty());
    EXPECT_TRUE(ImagesOf(frames[283], Screen96door).empty());
    EXPECT_FALSE(ImagesOf(frames[283], Screen96doorlight).empty());
  }
}

TEST_F(FarRoomsTest, TheDeadPadGivesItsClosingRemarkOnceInEveryPhase) {
  struct Case {
    Byte rightItem;
    Byte last;
    std::vector<Line> third;
  } cases[] = {
      {1, 0, {{24, 10, 2, "Now, what about those Draskans", "and their doomsday bomb?", 90, 0}}},
      {1, 1, {{24, 10, 2, "Nothing more to do here.", "I really should help Pelka now.", 90, 0}}},
      {1, 2, {}},
      {0, 0, {{24, 10, 2, "Now, what about those Draskans", "and their doomsday bomb?", 90, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.last));
    NewGameInTheCity();
    HeroIn70(500);
    // The closing remark depends on InitiateLastPelkaPuzzle and not on this flag: the first and
    // last cases differ in it and expect the same words.
    Screen83RightItemFound = c.rightItem;
    Screen70LastMsg = 1;
    ZorvakBaseDestroyed = 1;
    InitiateLastPelkaPuzzle = c.last;
    // The wrench on a live pad brings the complaint about controls. Here it gets the remark about
    // the dead pad, so the check for the destroyed base has to come before the check of the item.
    Carry({1, 10}, 1);
    kit::PlayedSounds();
    HoldUse();
    Branch(70);
    ReleaseAllKeys();
    std::vector<Line> said = {
        {20, 5, 2, "Indeed, the shiftgate is inactive.", "The Zorvak base must have been destroyed.",
         5, 0},
        {22, 8, 1, "I guess that problem is solved then.", "", 40, 0}};
    said.insert(said.end(), c.third.begin(), c.third.end());
    EXPECT_EQ(Said(), said);
    EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"11console"}));
    EXPECT_EQ(ZorvakBaseDestroyedMsg, 1);
    SpeechBubbles_list.Clear();
    // ZorvakBaseDestroyedMsg is set by now, so the second use adds no bubble.
    HoldUse();
    Branch(70);
    ReleaseAllKeys();
    EXPECT_TRUE(Said().empty());
  }
}

// ---- Room 71: the computer room ----

void CompanionIn71(Float x) {
  WhoPlays = 1;
  Screen = 71;
  LeftmostScreen = 70;
  RightmostScreen = 71;
  Xpos = x;
}

TEST_F(FarRoomsTest, TheEarlyDoorKeepsTheBubblesAndTheLateDoorClearsThem) {
  CompanionIn71(400);
  Carry({1}, 0);
  // A bubble is planted before each use of the door. Whether it is still listed afterwards is what
  // tells the early door from the late one.
  AddDelayedDialogBubble(1, 1, 1, "kept", "", 0, 1);
  HoldUse();
  const long start = FrameCount();
  Branch(71);
  ReleaseAllKeys();
  // One fade out and one fade in, 51 passes each, both inside the Branch call.
  EXPECT_EQ(FrameCount() - start, 51 + 51);
  EXPECT_EQ(Screen, 68);
  EXPECT_EQ(Xpos, 660.0f);
  EXPECT_EQ(Retning, 1);
  // The limits must change along with the room. With 70 and 71 left in place, room 68 would lie
  // outside the stretch she may walk.
  EXPECT_EQ(LeftmostScreen, 64);
  EXPECT_EQ(RightmostScreen, 69);
  EXPECT_EQ(IdleCounter, 0);
  EXPECT_EQ(Examining, 0);
  EXPECT_EQ(NewFade, 1.0f);
  ASSERT_EQ(SpeechBubbles_list.Count(), 1);
  EXPECT_EQ(SpeechBubbles_list.First()->txt1, "kept");

  NewGameInTheCity();
  CompanionIn71(400);
  WhoPlays = 0;
  Screen83RightItemFound = 1;
  Carry({1}, 0);
  AddDelayedDialogBubble(1, 1, 1, "gone", "", 0, 0);
  HoldUse();
  ClearDrawTrace();
  Branch(71);
  // Checked before ReleaseAllKeys, which would otherwise clear the key itself and hide a door that
  // forgot to. A key still held on arrival could work the warehouse door at once.
  EXPECT_EQ(KeyDown(usekey), 0) << "the keys are flushed";
  ReleaseAllKeys();
  EXPECT_EQ(Screen, 68);
  EXPECT_EQ(Xpos, 630.0f);
  EXPECT_EQ(Retning, 1);
  EXPECT_EQ(LeftmostScreen, 64);
  EXPECT_EQ(RightmostScreen, 69);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
  const auto frames = roomkit::Frames();
  // Index 1 lies in the fade out of room 71 and index 100 near the end of the fade in of room 68,
  // so the two lookups see the leaving pose and the arriving pose.
  const auto out = ImagesOf(frames[1], PlayerGFX);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].frame, 29);
  EXPECT_EQ(out[0].x, 370);
  const auto in = ImagesOf(frames[100], PlayerGFX);
  ASSERT_EQ(in.size(), 1u);
  EXPECT_EQ(in[0].frame, 67);
  EXPECT_EQ(in[0].x, 630);
  EXPECT_FALSE(ImagesOf(frames[100], Screen68).empty());
}

// The answer depends on the selected item and on how far the scene has come. The tool starts the
// robot dog's talk once, the tape starts the hack, and anything else brings the remark about the
// wrong tool. After the hack both the tool and the tape do nothing, and the tape stays in the bag.
TEST_F(FarRoomsTest, TheComputerAnswersByTheItemHeld) {
  struct Case {
    const char* what;
    std::vector<Int> carried;
    std::function<void()> setup;
    std::vector<Line> said;  // before the robot dog's talk
    std::vector<String> sounds;
    std::function<bool()> check;
  } cases[] = {
      {"the tool", {1}, [] {},
       {{20, 4, 1, "Aha, electronics?", "", 1, 1}, {21, 6, 1, "R Tape loading error, 0:1", "", 60, 6}},
       {"blank"},
       [] {
         // The count covers what the text comparison leaves out: two remarks by the computer, then
         // the seven bubbles of the dog's talk.
         return Screen71ComputerExamined == 1 && DisableMovement == 1 && DialogInProgress == 1 &&
                Retning == 1 && IdleCounter == 245 && SpeechBubbles_list.Count() == 2 + 7;
       }},
      {"the tool once examined", {1}, [] { Screen71ComputerExamined = 2; }, {}, {"blank"},
       [] { return DisableMovement == 0; }},
      {"the tape before the talk", {1, 13}, [] {},
       {{26, 4, 1, "Aha, fits right in.", "", 1, 1}, {35, 8, 1, "Oh, hello there, Tobble.", "", 300, 1}},
       {"blank", "71inserttape"},
       [] {
         // She was put at x 640, so 637 means the first 3-pixel step to the slot was taken in the
         // pass of the key press. DummyVar must start from 0 because the tape stage goes on to use
         // it.
         return Screen71ComputerExamined == 2 && Screen71ComputerActivated == 1 &&
                DisableMovement == 1 && DummyVar == 0 && Xpos == 637.0f;  // on the way to the slot
       }},
      {"the tape after the talk", {1, 13}, [] { LondonTobbleConversation1done = 1; },
       {{26, 4, 1, "Aha, fits right in.", "", 1, 1}}, {"blank", "71inserttape"},
       [] { return Screen71ComputerActivated == 1; }},
      {"the wrench", {1, 10}, [] {},
       {{30, 7, 2, "I don't seem to be", "using the right tool.", 10, 1}}, {"blank"},
       [] { return Screen71ComputerActivated == 0; }},
      {"an empty hand", {}, [] {},
       {{30, 7, 2, "I don't seem to be", "using the right tool.", 10, 1}}, {"blank"}, [] { return true; }},
      {"the tool after the hack", {1},
       [] {
         Screen71ComputerExamined = 2;
         Screen71ComputerActivated = 4;
         Screen71FireDialogue1 = 2;
       },
       {}, {"blank"}, [] { return true; }},
      {"the tape after the hack", {1, 13},
       [] {
         Screen71ComputerExamined = 2;
         Screen71ComputerActivated = 4;
         Screen71FireDialogue1 = 2;
       },
       {}, {"blank"}, [] { return Carries(13); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewGameInTheCity();
    CompanionIn71(640);
    if (c.carried.empty()) {
      Carry({1}, 1);
    } else {
      Carry(c.carried, Int(c.carried.size()) - 1);
    }
    c.setup();
    kit::PlayedSounds();
    calls.clear();
    HoldUse();
    Branch(71);
    ReleaseAllKeys();
    std::vector<Line> said = Said();
    // The list is cut to the expected length, so talk queued after the answer does not disturb the
    // comparison. A missing bubble still shows.
    if (said.size() > c.said.size()) said.resize(c.said.size());
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(kit::PlayedSounds(), c.sounds);
    EXPECT_TRUE(c.check());
    EXPECT_EQ(Called("LondonTobbleConversation1"), String(c.what) == "the tool" ? 1 : 0);
  }
}

TEST_F(FarRoomsTest, TheRobotDogsTalkEndsWhenOneBubbleIsLeft) {
  CompanionIn71(640);
  TobbleXposFloat = -300;
  Carry({1}, 0);
  HoldUse();
  Play();
  ReleaseAllKeys();
  ASSERT_EQ(Screen71ComputerExamined, 1);
  int frames = 1;
  // The examined value stays 1 for the whole talk. Her keys must stay locked throughout, and the
  // bubble list may not run empty, since its count is what ends the talk.
  while (Screen71ComputerExamined == 1 && frames < 2000) {
    EXPECT_EQ(DisableMovement, 1);
    EXPECT_GE(SpeechBubbles_list.Count(), 1);
    Play();
    ++frames;
  }
  EXPECT_EQ(SpeechBubbles_list.Count(), 1);
  EXPECT_EQ(SpeechBubbles_list.First()->txt1, "Better see if I");
  EXPECT_EQ(LondonTobbleConversation1done, 1);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
  // From -300 the dog takes 267 steps of 3 to reach 501. The step before leaves it at 498, still
  // short of 500.
  EXPECT_EQ(TobbleXposFloat, 501.0f) << "walked in 3 a frame, stopping just past 500";
}

// The tape: to the slot (poses 50 and 51), the tape gone at the 60th frame there;
// the dog walks to 580 and works 150 frames while she steps aside to 820; the shield
// comes on with the talk, which releases her at two bubbles left.
TEST_F(FarRoomsTest, TheTapeLetsTheRobotDogHackTheComputer) {
  CompanionIn71(700);
  TobbleXposFloat = -300;
  Carry({1, 13}, 1);
  HoldUse();
  Play();
  ReleaseAllKeys();
  ASSERT_EQ(Screen71ComputerActivated, 1);
  int walk = 0;
  // Comparing a Float for equality works here because she is set to exactly 580 on arrival. Steps
  // of 3 from 697 would pass through 583 and 580 only by chance of the starting place.
  while (Xpos != 580.0f && walk < 100) {
    EXPECT_EQ(Retning, 1);
    Play();
    ++walk;
  }
  EXPECT_EQ(walk, 38) << "from 697 to 583, where she snaps to 580";
  std::vector<std::pair<Int, int>> poses;
  PlayUntil([&] {
    // Consecutive frames with the same pose are gathered into one entry with its length. The frame
    // that ends the loop is recorded too and may add a further entry, so only the first two are
    // compared.
    if (poses.empty() || poses.back().first != OverrideFrame) poses.push_back({OverrideFrame, 0});
    ++poses.back().second;
    return Screen71ComputerActivated != 1;
  });
  ASSERT_GE(poses.size(), 2u);
  EXPECT_EQ(poses[0], std::make_pair(Int(50), 29));
  EXPECT_EQ(poses[1], std::make_pair(Int(51), 30));
  EXPECT_FALSE(Carries(13));
  bool usedMessage = false;
  for (Messages* m : Messages_list) usedMessage |= m->txt == "Used the Magnetic Tape.";
  EXPECT_TRUE(usedMessage);

  kit::PlayedSounds();
  int dogWalk = 0;
  PlayUntil([&] {
    ++dogWalk;
    return Screen71TobbleWorking != 0;
  });
  // The dog stops at exactly 580, and its work and the sound begin there. She has to be out of its
  // way by then, which is why her place at 820 is checked at the same moment.
  EXPECT_EQ(TobbleXposFloat, 580.0f);
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"71tobbleexamine"}));
  EXPECT_EQ(Xpos, 820.0f) << "she has stepped aside meanwhile";
  EXPECT_EQ(Retning, 1);
  // The wait is for any value other than 2, because the stage passes from 2 to 4 within one frame.
  // A wait for 3 would never end.
  const int work = PlayUntil([] { return Screen71ComputerActivated != 2; });
  EXPECT_EQ(work + 1, 150);
  EXPECT_EQ(Screen71ComputerActivated, 4) << "done and the shield on in the same frame";
  EXPECT_EQ(Screen70ShieldActivated, 1);
  EXPECT_EQ(Screen71FireDialogue1, 1);
  EXPECT_EQ(Screen71TobbleWorking, 0);
  const std::vector<Line> said = Said();
  // The hack's talk is read from the end of the list, as earlier bubbles may still stand before
  // it.
  ASSERT_GE(said.size(), 4u);
  EXPECT_EQ(said[said.size() - 4].txt1, "Mistress, I have hacked the computer and ");
  EXPECT_EQ(said[said.size() - 4].who, 2);
  EXPECT_EQ(said.back().txt1, "Now I wonder, why this");
  EXPECT_EQ(said.back().delay, 440 - 1) << "counted once by the frame";
  EXPECT_EQ(DisableMovement, 1);
  PlayUntil([] { return Screen71FireDialogue1 == 2; });
  EXPECT_EQ(SpeechBubbles_list.Count(), 2);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
  EXPECT_EQ(IdleCounter, 250) << "249, and the frame's own idle step";
}

TEST_F(FarRoomsTest, TheComputerRoomsWallAndWhatTheLateGameLeaves) {
  CompanionIn71(905);
  Branch(71);
  EXPECT_EQ(Xpos, 900.0f);
  EXPECT_EQ(ResetScreen70Vars, 1);
  // In the late game neither the dog nor the technician is drawn, although the place and the scene
  // stage set here belong to scenes that would show them. The saved values may therefore stay as
  // they were.
  Screen83RightItemFound = 1;
  WhoPlays = 0;
  Screen71Cinematic2 = 1;
  TobbleXposFloat = 500;
  ClearDrawTrace();
  Branch(71);
  EXPECT_FALSE(ImagesOf(DrawTrace(), Screen71).empty());
  EXPECT_FALSE(ImagesOf(DrawTrace(), Screen70Window1).empty());
  EXPECT_TRUE(ImagesOf(DrawTrace(), TobbleGFX).empty());
  EXPECT_TRUE(ImagesOf(DrawTrace(), DraskansGFX).empty());
}

// The casing back from the robot base meets the technician: the scan, the two
// exchanges stepped by the bubble count, both walking off, the page, the rescue.
TEST_F(FarRoomsTest, TheTechniciansExchangesRunByTheBubbleCount) {
  WhoPlays = 4;
  Screen = 71;
  LeftmostScreen = 64;
  RightmostScreen = 69;
  Screen71Cinematic2 = 1;
  Screen70ShieldActivated = 1;
  Screen71ComputerActivated = 4;
  Screen71FireDialogue1 = 2;
  Screen71DontShowTobble = 1;
  // At x 40 the casing is still too far away to speak; at 51 it notices the technician, and at 250
  // the first exchange starts and locks the keys.
  Xpos = 40;
  ClearDrawTrace();
  Branch(71);
  const auto scanning = ImagesOf(DrawTrace(), DraskansGFX);
  ASSERT_EQ(scanning.size(), 1u);
  EXPECT_EQ(scanning[0].frame, 23);
  EXPECT_EQ(scanning[0].x, 460);
  EXPECT_EQ(ImagesOf(DrawTrace(), ShadowPlayer)[0].x, 455);
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"71draskanscanner"}));
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty()) << "not seen from x 40";
  Branch(71);
  EXPECT_TRUE(kit::PlayedSounds().empty()) << "the scanner sounds once";
  Xpos = 51;
  Branch(71);
  EXPECT_EQ(Said(), (std::vector<Line>{
                        {6, 4, 2, "A draskan?", "...perhaps they have The Ostrel?", 1, 4}}));
  SpeechBubbles_list.Clear();
  Branch(71);
  EXPECT_TRUE(Said().empty()) << "once";

  Xpos = 250;
  Branch(71);
  EXPECT_EQ(Screen71Cinematic2, 2);
  EXPECT_EQ(DisableMovement, 1);
  EXPECT_EQ(DialogInProgress, 1);
  ASSERT_EQ(SpeechBubbles_list.Count(), 5);
  EXPECT_EQ(SpeechBubbles_list.First()->txt1, "HALT, Draskan!");

  // The bubble count is the clock of the exchanges. The first begins with 5 bubbles and ends when
  // 3 are left; 9 more are queued in that same frame, which makes 12. The second ends when a
  // single one remains.
  PlayUntil([] {
    if (Screen71Cinematic2 == 2) {
      EXPECT_GE(SpeechBubbles_list.Count(), 3);
    }
    return Screen71Cinematic2 != 2;
  });
  EXPECT_EQ(SpeechBubbles_list.Count(), 3 + 9);
  EXPECT_EQ(SpeechBubbles_list.Last()->txt1, "Take me to him");
  PlayUntil([] { return Screen71Cinematic2 != 3; });
  EXPECT_EQ(SpeechBubbles_list.Count(), 1);
  EXPECT_EQ(SpeechBubbles_list.First()->txt1, "Take me to him");
  EXPECT_EQ(Screen71Cinematic2, 4);

  // Both leave: the technician to 413, then he fades; the casing to 420, then it
  // fades in frame 9; then the page and the rescue in the same frame.
  std::vector<Int> casingFrames;
  long pageStart = 0;
  // The hook notes the pass in which the page starts to wait for Enter. A value above 0 at the end
  // shows that the page was reached before the rescue.
  onCall = [&](const String& name) {
    if (name == "PressEnterToContinue") pageStart = FrameCount();
  };
  calls.clear();
  ClearDrawTrace();
  bool there = false;
  const int leave = PlayUntil([&] {
    // The arrival is remembered from the frame before, so the pose is first recorded one frame
    // after the casing reaches 420. The frame of the arrival itself may still show a walking pose.
    if (there && Screen71Cinematic2 == 4) casingFrames.push_back(OverrideFrame);
    there = Xpos >= 420.0f;
    return Screen71Cinematic2 != 4;
  });
  EXPECT_GT(leave, 0);
  EXPECT_EQ(Called("Screen82Cinematic"), 1);
  EXPECT_EQ(Screen, 82);
  EXPECT_EQ(Screen71Cinematic2, 7);
  EXPECT_EQ(DraskanXpos, 853) << "the rescue places him";
  EXPECT_LE(Screen71DraskanFade, 0.0f);
  ASSERT_FALSE(casingFrames.empty());
  for (Int f : casingFrames) EXPECT_EQ(f, 9);
  // The page: 71 passes fading the room to 0.3, the lines from the pass the room is
  // below 0.6; then after Enter 30 passes to black.
  const auto frames = roomkit::Frames();
  // The page takes at least 71 passes for the dimming and 30 for the fade to black, 101 together,
  // and the walk before it adds more.
  ASSERT_GT(frames.size(), 101u);
  std::size_t firstPage = 0;
  // The length of the walk is not fixed here, so the page is found by the first pass with text on
  // its top row.
  for (std::size_t f = 0; f < frames.size(); ++f)
    if (!TextOnRow(frames[f], FontGFXwhite, 60).empty()) {
      firstPage = f;
      break;
    }
  ASSERT_GT(firstPage, 0u);
  const std::vector<DrawCall>& page = frames[firstPage];
  EXPECT_EQ(TextOnRow(page, FontGFXwhite, 60), "After a bumpy trip down the stairs and through the dark");
  EXPECT_EQ(TextOnRow(page, FontGFXwhite, 220), " ");
  EXPECT_EQ(TextOnRow(page, FontGFXwhite, 700), "                Press enter to continue.");
  EXPECT_TRUE(TextOnRow(page, FontGFXwhite, 740).empty()) << "the end mark is not drawn";
  for (const DrawCall& c : ImagesOf(page, FontGFXwhite)) EXPECT_GE(c.x, 48);
  EXPECT_GT(pageStart, 0);
}

TEST_F(FarRoomsTest, TheScannerBeamBobsOverTheComputer) {
  WhoPlays = 4;
  Screen = 71;
  Screen71Cinematic2 = 1;
  // The remark and the scanner sound count as already made, which leaves the beam as the subject
  // of the pass.
  Screen71msg2 = 1;
  Screen71ScanSoundOnlyOnce = 1;
  Xpos = 10;
  // The angle wraps within the pass, from 352 to 0, and puts the beam at y 405. The second start,
  // 172, is half a turn earlier and gives 435, so the two checks are 30 pixels apart.
  CannonSIN = 352;
  ClearDrawTrace();
  Branch(71);
  EXPECT_EQ(CannonSIN, 0);
  EXPECT_EQ(y, 405);
  int vertices = 0;
  for (const DrawCall& c : DrawTrace())
    if (c.kind == DrawKind::GLLine) {
      ++vertices;
      EXPECT_EQ(c.r, 0);
      EXPECT_EQ(c.g, 192);
      EXPECT_EQ(c.b, 255);
      EXPECT_EQ(c.blend, ALPHABLEND);
    }
  EXPECT_GT(vertices, 0);
  CannonSIN = 172;
  Branch(71);
  EXPECT_EQ(y, 435);
}

// The door stays live while the casing follows the technician out (it stands in
// the door's stretch then): a use takes it to room 68, which frees the keys, and
// back through the warehouse door the walk resumes and the story goes on.
TEST_F(FarRoomsTest, TheDoorDuringTheTechniciansWalkLeavesNobodyStuck) {
  WhoPlays = 4;
  Screen = 71;
  LeftmostScreen = 64;
  RightmostScreen = 69;
  Screen70ShieldActivated = 1;
  Screen71ComputerActivated = 4;
  Screen71FireDialogue1 = 2;
  Screen71DontShowTobble = 1;
  // The warehouse doors are set as fully open, which the way back from room 68 needs.
  Screen68DoorOpen = 1;
  Screen68DoorOpening = 3;
  London68doorFrame = 3;
  Screen71Cinematic2 = 4;
  DraskanXpos = 440;
  Xpos = 420;
  NewFade = 1.0f;
  // The walk has the keys locked, and the door is used all the same. Room 68 has to unlock them,
  // or the player would stand there unable to move.
  LockPlayer();
  Carry({1}, 0);
  HoldUse();
  Play();
  ReleaseAllKeys();
  ASSERT_EQ(Screen, 68) << "the door answered";
  // Leaving does not advance the scene: stage 4 is kept, so on return the walk can be finished and
  // lead to the rescue.
  EXPECT_EQ(Screen71Cinematic2, 4);
  Play();
  EXPECT_EQ(DisableMovement, 0) << "room 68 frees the keys";
  // Back in through the warehouse door.
  Xpos = 600;
  HoldUse();
  Play();
  ReleaseAllKeys();
  ASSERT_EQ(Screen, 71);
  calls.clear();
  PlayUntil([] { return Screen != 71; });
  EXPECT_EQ(Called("Screen82Cinematic"), 1);
  EXPECT_EQ(Screen71Cinematic2, 7);
}

// Values a damaged save could hold: frames outside their sheets and counters near
// the end of their range; every room runs on, and a table index outside its
// table reads its first entry's place, nothing beyond.
TEST_F(FarRoomsTest, DamagedSavedValuesDrawNothingOutOfRange) {
  struct Case {
    Int room;
    std::function<void()> damage;
  } cases[] = {
      {64,
       [] {
         RunScreen66cinematic1 = 3;
         DraskanFrame = 250;
         CannonSIN = -1000;
         // Far outside the screen, yet within the range of a 32-bit integer, so that sums made for
         // drawing come close to its limit.
         DraskanXpos = 2000000000;
       }},
      {66, [] { GrendakFrame = 200; }},
      {68, [] { London68doorFrame = 200; }},
      {70,
       [] {
         Screen70ZorvakActive = 1;
         Screen70ShieldActivated = 1;
         Screen70ZorvakDir = 9;
         Screen70ZorvakTalk = 200;
         ShiftgateFrame = 200;
         Screen70ShiftgateActive = 1;
         DollActive = 1;
         DollFrame = 99;
         BreakingGlassShow = 1;
         Screen70ZorvakDead = 1;
         BreakingGlassFrame = 200;
         // The largest 32-bit value: one more count on this clock would leave its range.
         DollExit = 2147483647;
       }},
      {71,
       [] {
         Screen71Cinematic2 = 3;
         DraskanFrame = 240;
         Screen71ComputerActivated = 1;
         // A negative count in the middle of the tape stage, which normally counts up from 0.
         DummyVar = -5;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    NewGameInTheCity();
    WhoPlays = 1;
    Screen = c.room;
    Xpos = 300;
    c.damage();
    Play(3);  // the sanitizer build watches these frames
    EXPECT_EQ(GameOver, 0);
  }
  // The capture's console room: a column frame index outside its table.
  NewGameInTheCity();
  Screen = 64;
  Screen64msg1 = 1;
  // Stage 4 plays the capture's console room within one Branch call and ends in room 5. The column
  // frame of 5000 must fall back to frame 0 on the way and must not stop the scene.
  RunScreen66cinematic1 = 4;
  ConsoleRoomColumnFrame = 5000;
  ItemsCarried_list.Clear();
  ClearDrawTrace();
  Branch(64);
  const auto columns = ImagesOf(DrawTrace(), ConsoleRoomColumn);
  ASSERT_FALSE(columns.empty());
  EXPECT_EQ(columns.back().frame, 0);
  EXPECT_EQ(Screen, 5);
}

}  // namespace
