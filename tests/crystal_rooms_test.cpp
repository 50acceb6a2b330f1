// The crystal world's rooms 40 to 43, headless: the chamber before the finale (its
// monitor, glows, companion, force field and wall), the creature's arrival and the
// bowl set on the shelf, the hook's poke and the bowl's fall, the destruction page,
// the walk to the companion, her farewell and walk out; the learning hall's every
// hotspot, the computer's thinking time, the push-back and its release (also when
// two remarks end on one frame), the test passed and the end of the world's story;
// the village and the quarry.
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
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
#include "game/rooms/crystal.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/services.h"
#include "tests/room_kit.h"
#include "tests/speech_items_kit.h"

namespace {

using roomkit::ImagesOf;
using roomkit::TextOnRow;

using roomkit::Line;
using roomkit::Said;

// Every sound of the catalogue under its key: a name the rooms play that the
// catalogue does not hold plays nothing, and the test that expects it fails.
void LoadCatalogueSounds() {
// Each entry of the list becomes one kit::LoadSound call. Only the file name is used; the rate,
// the channels and the other two arguments are dropped here.
#define SOUND(file, rate, channels, where, run) kit::LoadSound(StripAll(file));
#include "assets/sounds.inc"
#undef SOUND
}

// Reading the kit's list also empties it, so each call returns just the sounds since the last one.
// Tests call kit::PlayedSounds() with the result thrown away to start a fresh stretch. s_bubble is
// left out, so expected lists need not name it.
std::vector<String> Played() {
  std::vector<String> out;
  for (const String& s : kit::PlayedSounds())
    if (s != "s_bubble") out.push_back(s);
  return out;
}

// Tells whether at least one carried item is of this kind; several of a kind count the same as
// one.
bool Carries(Int kind) {
  for (ItemsCarried* c : ItemsCarried_list)
    if (c->whichtype == kind) return true;
  return false;
}

// Counts, where Carries only tells yes or no, so a test can prove that exactly one bowl stands in
// a room, or that none is left.
int ItemsOfKindIn(Int kind, Int room) {
  int n = 0;
  for (items* i : Items_list)
    if (i->whichtype == kind && i->screen == room) ++n;
  return n;
}

// Sets up world 3 with rooms 40 to 43 before each test. The static helpers write the game's
// globals directly, so a test can start at a late stage of the story without playing up to it.
class CrystalTest : public roomkit::RoomTest {
 protected:
  // A fatal assertion only leaves the function it stands in. The base set-up and the sound loading
  // are therefore each followed by a check, so that nothing below runs on a half-built state.
  void SetUp() override {
    RoomTest::SetUp();
    if (HasFatalFailure()) return;
    LoadCatalogueSounds();
    if (HasFatalFailure()) return;
    // The general reset comes first; the world, its room limits, the fade and the hero's height
    // are then laid over it. In the other order the reset could wipe them out.
    SetAndResetNeededVars();
    CurrentWorld = 3;
    LeftmostScreen = 40;
    RightmostScreen = 43;
    NewFade = 1.0f;
    SoundON = 1;
    MusicONOFF = 0;
    Ypos = 260;
    FlushKeys();
    // Throws away whatever was noted during set-up, so a test's first Played() starts from
    // nothing.
    kit::PlayedSounds();
    // Notes the clock once for each new frame number; a repeated call for the same frame adds no
    // entry. Entry k is thus the time of the k-th new frame since the list was last cleared.
    OnFrame([this](long frame) {
      if (frame != lastFrame) flipTimes.push_back(MilliSecs());
      lastFrame = frame;
    });
  }
  void TearDown() override {
    // Comes before the base clean-up, so a test that stopped at an assertion with a key down
    // leaves no key pressed for the next one.
    ReleaseAllKeys();
    RoomTest::TearDown();
  }



  // The chamber after the crystal beings' talks, nobody held.
  static void TalksDone() {
    Room40Conversation = 2;
    CannonSIN = 3;
  }

  // Room 50 hands the hero and the creature over to the chamber.
  static void Handover() {
    // The list is emptied first, so exactly these two beings are present however often the
    // hand-over is staged.
    Quassids_list.Clear();
    AddQuassids(135, 0, 2);
    AddQuassids(300, 0, 1);
    GrendakMode = 12;
    CannonSIN = 3;
    Room40Conversation = 2;
    LearninghallDoor = 0;
    Screen = 40;
    // Both start at or beyond the right side and walk left, the creature 200 pixels behind the
    // hero. That gap is why he stops first and the creature walks on alone for a while.
    Xpos = 1024;
    GrendakX = 1224;
    Retning = 1;
    DisableMovement = 1;
    DialogInProgress = 1;
  }

  // The finale with the bowl on the shelf and the creature standing below the beings.
  static void Finale() {
    // Builds on the hand-over and then overwrites what the arrival would have changed: the mode
    // goes from 12 to 14, the creature gets its new place and the hero is freed again. Handover()
    // must run first, or it would undo these values.
    Handover();
    GrendakMode = 14;
    GrendakX = 250;
    GrendakFlag = 1;
    GrendakCounter2 = 400;
    DisableMovement = 0;
    DialogInProgress = 0;
    // Kind 16 in room 40 at 610, 245 is the same bowl, in the same place, that the arrival test
    // finds once the creature has let go.
    AddItemToScreen(610, 245, 16, 40, 1, 0);
  }

  // Clock readings for successive frames. The destruction test clears them and sets lastFrame to
  // the current frame count, so that index 0 is the first frame of the scene.
  std::vector<long> flipTimes;
  long lastFrame = 0;
};

// ---- Room 40 before the finale ----

TEST_F(CrystalTest, TheIntactChamberShowsItsMonitorGlowsCompanionAndField) {
  TalksDone();
  // Well to the right of the force field's wall at 120, so neither the stop nor its remark
  // disturbs the picture.
  Xpos = 600;
  Retning = 0;
  ClearDrawTrace();
  Branch(40);
  const auto& t = DrawTrace();
  const auto back = ImagesOf(t, quassids_chamber);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].sx, 2);
  EXPECT_TRUE(ImagesOf(t, quassids_chamber_destroyed).empty());
  const auto monitor = ImagesOf(t, quassid_monitor);
  ASSERT_EQ(monitor.size(), 1u);
  EXPECT_EQ(monitor[0].x, 456);
  EXPECT_EQ(monitor[0].y, 152);
  const auto glows = ImagesOf(t, quassid_monitor_glows);
  ASSERT_EQ(glows.size(), 2u);
  EXPECT_EQ(glows[0].x, 106);
  EXPECT_EQ(glows[0].y, 254);
  EXPECT_EQ(glows[1].x, 554);
  EXPECT_EQ(glows[1].y, 272);
  const auto companion = ImagesOf(t, PelkaFrames);
  ASSERT_EQ(companion.size(), 1u);
  EXPECT_EQ(companion[0].x, -20);
  EXPECT_EQ(companion[0].y, 254);
  EXPECT_EQ(companion[0].frame, 10);
  const auto field = ImagesOf(t, quassid_forcefield);
  ASSERT_EQ(field.size(), 1u);
  EXPECT_EQ(field[0].x, 100);
  EXPECT_EQ(field[0].y, 208);
  EXPECT_EQ(ImagesOf(t, QuassidsGFX).size(), 2u);
  EXPECT_TRUE(ImagesOf(t, quassid_deadGFX).empty());
  // The beings have two drawing paths. Before the finale only the plain one may run; the one
  // shared with the creature must stay untouched.
  EXPECT_EQ(Called("ShowQuassids"), 1);
  EXPECT_EQ(Called("QuassidsAndGrendak"), 0);
}

TEST_F(CrystalTest, TheGlowsTakeTurnsAndTheMonitorAndCompanionStepEvery14Frames) {
  TalksDone();
  Xpos = 600;
  int lit1 = 0, lit2 = 0;
  std::vector<int> monitorSteps, companionFrames;
  for (int i = 1; i <= 720; ++i) {
    // Read before the room runs, so that i is the very frame in which the monitor's picture
    // changed.
    const Byte monitor = Screen40Monitor1;
    ClearDrawTrace();
    Branch(40);
    const auto glows = ImagesOf(DrawTrace(), quassid_monitor_glows);
    ASSERT_EQ(glows.size(), 2u);
    EXPECT_GE(glows[0].alpha, 0.0);
    EXPECT_GE(glows[1].alpha, 0.0);
    // Both may be dark together, but never lit together. Over 720 frames each is lit for about
    // 358, which leaves a few frames with neither.
    EXPECT_FALSE(glows[0].alpha > 0 && glows[1].alpha > 0) << i << ": they take turns";
    lit1 += glows[0].alpha > 0;
    lit2 += glows[1].alpha > 0;
    if (Screen40Monitor1 != monitor) monitorSteps.push_back(i);
    const auto companion = ImagesOf(DrawTrace(), PelkaFrames);
    ASSERT_EQ(companion.size(), 1u);
    // The imprisoned companion uses the pictures from 10 on, and OmbrelFrame, 0 to 2, chooses
    // among them: a value of 2 shows picture 12.
    EXPECT_EQ(companion[0].frame, 10 + OmbrelFrame);
  }
  EXPECT_NEAR(lit1, 358, 2);
  EXPECT_NEAR(lit2, 358, 2);
  ASSERT_GE(monitorSteps.size(), 4u);
  // Only the distance between two changes is checked. The first change may come at another time,
  // since it depends on where the counter stood when the loop began.
  for (std::size_t k = 1; k < monitorSteps.size(); ++k)
    EXPECT_EQ(monitorSteps[k] - monitorSteps[k - 1], 14);
  EXPECT_LE(Screen40Monitor1, 3);
  EXPECT_LE(OmbrelFrame, 2);
}

TEST_F(CrystalTest, TheFieldIsAWallAt120AndTheFirstStopIsRemarkedOnce) {
  TalksDone();
  // Two visits with the bubbles cleared in between: an empty list on the second visit means that
  // nothing new was queued. Room40Msg, set to 1 by the first stop, carries that memory from one
  // visit to the next.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    SpeechBubbles_list.Clear();
    Xpos = 115;
    Frame = 4;
    Branch(40);
    // The room puts him back from 115 to 120 and also resets his walking picture, so he stands
    // still at the field instead of stepping on the spot.
    EXPECT_EQ(Xpos, 120.0f);
    EXPECT_EQ(Frame, 0);
    if (visit == 0) {
      EXPECT_EQ(
          Said(),
          (std::vector<Line>{{6, 6, 1, "Pelka is imprisoned behind a forcefield", "", 1, 0}}));
    } else {
      EXPECT_TRUE(Said().empty());
    }
    EXPECT_EQ(Room40Msg, 1);
  }
  Xpos = 120;
  Branch(40);
  EXPECT_EQ(Xpos, 120.0f) << "120 itself is allowed";
  // Mode 400 is the state after the companion has left. The same room code then lets 60 stand.
  GrendakMode = 400;
  Xpos = 60;
  Branch(40);
  EXPECT_EQ(Xpos, 60.0f) << "no wall once the chamber is destroyed";
}

// ---- The finale: arrival and the bowl on the shelf ----

TEST_F(CrystalTest, TheHeroAndTheCreatureWalkInAndTheCreatureShelvesTheBowl) {
  Handover();
  int heroStops = 0, creatureStops = 0, frame = 0;
  while (GrendakMode == 12 && frame < 400) {
    ClearDrawTrace();
    // Read before the frame runs. In the frame where the hero stops, the flag is already 1
    // afterwards, yet he was still drawn walking, and that frame has to be checked too.
    const bool walking = GrendakFlag == 0;
    Play(40);
    ++frame;
    if (walking) {
      const auto hero = ImagesOf(DrawTrace(), PlayerGFX);
      // The room draws him beside the creature; the frame's own figure is empty.
      ASSERT_GE(hero.size(), 1u);
      EXPECT_EQ(hero[0].x, FloatToInt(Xpos));
      EXPECT_TRUE(hero[0].frame >= 10 && hero[0].frame <= 16) << hero[0].frame;
    }
    if (GrendakFlag == 1 && heroStops == 0) heroStops = frame;
    if (GrendakMode == 13) creatureStops = frame;
  }
  // 57 steps of 4 pixels: 1024 - 228 = 796.
  EXPECT_EQ(heroStops, 57);
  EXPECT_EQ(Xpos, 796.0f);
  EXPECT_EQ(OverrideFrame, 0);
  // The creature moves 4 pixels a frame as well: 1224 - 4 x 149 = 628. It needs 92 frames more
  // than the hero.
  EXPECT_EQ(creatureStops, 149);
  EXPECT_EQ(GrendakX, 628);
  EXPECT_EQ(GrendakDir, 0);
  EXPECT_EQ(DisableMovement, 1) << "still held";
  const std::vector<Line> said = Said();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], (Line{41, 6, 3, "Well, here are", "the experts in the", 0, 0}));
  // Line holds just two texts, so the third text of this remark is read from the bubble itself.
  EXPECT_EQ(SpeechBubbles_list.First()->txt3, "Field of quietbulium.");
  EXPECT_EQ(said[1], (Line{42, 10, 2, "Go ahead,", "they will help...", 99, 0}));

  // The creature waits for the first line to go, turns, reaches up and lets go.
  int counted = 0, reaching = 0, framesIn13 = 0;
  while (GrendakMode == 13 && framesIn13 < 1000) {
    // The counter stands still while the creature waits for the first remark to end. Comparing it
    // before and after the frame separates waiting frames from counted ones.
    const Byte before = GrendakCounter;
    ClearDrawTrace();
    // Emptied before each frame, so after the loop Played() holds the sounds of the last frame
    // alone, the one in which the bowl is let go.
    kit::PlayedSounds();
    Play(40);
    ++framesIn13;
    if (GrendakCounter != before) ++counted;
    // In the frame that leaves mode 13 the creature has let go, so the checks on its pose and on
    // the held hero below no longer apply. The frame itself has already been counted.
    if (GrendakMode != 13) break;
    if (!ImagesOf(DrawTrace(), GrendakOstrelGFX).empty()) {
      ++reaching;
      const auto arm = ImagesOf(DrawTrace(), GrendakOstrelGFX);
      EXPECT_EQ(arm[0].frame, 3);
      EXPECT_EQ(arm[0].x, 628 - 46);
      EXPECT_EQ(arm[0].y, Ypos);
      // The reaching picture replaces the usual one; drawing both would show the creature twice.
      EXPECT_TRUE(ImagesOf(DrawTrace(), GrendakGFX).empty());
    }
    if (counted > 0 && reaching == 0) {
      EXPECT_EQ(GrendakDir, 1);
    }
    EXPECT_EQ(DisableMovement, 1);
  }
  // 320 frames in all. The wait is 239 and not 240 because the remark was queued in the last frame
  // of mode 12, which already used up one of its frames.
  EXPECT_EQ(framesIn13, 239 + 81) << "the first line's 240 frames, then 81 counted";
  EXPECT_EQ(counted, 81);
  EXPECT_EQ(reaching, 40);
  EXPECT_EQ(GrendakMode, 14);
  // A range, not a fixed number: the length of the creature's next turn varies from run to run.
  EXPECT_GE(GrendakCounter2, 239) << "its first turn counted in the same frame";
  EXPECT_LE(GrendakCounter2, 480);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_LT(IdleCounter, 245) << "preset to 240, then counted by the frame";
  ASSERT_EQ(ItemsOfKindIn(16, 40), 1);
  // The newest item is at the end of the list, so this is the bowl just set down.
  const items& bowl = *Items_list.Last();
  EXPECT_EQ(bowl.x, 610);
  EXPECT_EQ(bowl.y, 245);
  EXPECT_EQ(bowl.DenyPickup, 1);
  EXPECT_EQ(bowl.Bouncing, 0);
  EXPECT_EQ(Played(), (std::vector<String>{"touchglass"}));
  EXPECT_GT(Particles2_list.Count(), 0);
}

// ---- The hook, the poke and the fall ----

TEST_F(CrystalTest, TheHookSendsTheHeroToTheShelfAndTheBowlFallsAndBreaks) {
  Finale();
  // The second number is an index into the list, counted from 0, so kind 5, the hook, is in hand.
  Carry({1, 5}, 1);
  Xpos = 500;
  Retning = 0;
  // The walk to the shelf begins in the frame of the use.
  int backing = 0, poking = 0, falling = 0, frame = 0;
  std::vector<double> angles;
  // GrendakBowlFall marks the stages: 1246 after the hook is used, 250 when the fall begins and
  // 510 at the floor. The limit of 400 frames ends the test should the last value not be reached.
  while (GrendakBowlFall != 510 && frame < 400) {
    const Float x0 = Xpos;
    ClearDrawTrace();
    ++frame;
    // The key is down for the first frame only. Everything after it, the walk, the poke and the
    // fall, must go on by itself.
    if (frame == 1) KeyPressEvent(usekey);
    Branch(40);
    ShowDialogBubbles();
    if (frame == 1) {
      ReleaseAllKeys();
      EXPECT_EQ(GrendakBowlFall, 1246);
      EXPECT_EQ(Played(), (std::vector<String>{"glasstouch"}));
    }
    // Checked only in frames where he moves: during the poke and the fall he stands, and those
    // frames must not count as steps.
    if (Xpos != x0) {
      ++backing;
      EXPECT_EQ(Xpos, x0 + 3.0f);
    }
    if (OverrideFrame == 57) ++poking;
    for (const DrawCall& d : ImagesOf(DrawTrace(), Items48GFX)) {
      // The sheet holds other items as well; picture 16 is the whole bowl, while the broken pieces
      // are picture 11.
      if (d.frame != 16) continue;
      ++falling;
      EXPECT_EQ(d.x, 610);
      angles.push_back(d.rotation);
    }
    if (frame == 46 + 29) {  // 46 steps back, the last already poking; 30 pokes
      // The poke's last frame: the hook and the shelved bowl are gone, the fall begins.
      EXPECT_EQ(OverrideFrame, 0);
      EXPECT_EQ(Retning, 1);
      EXPECT_FALSE(Carries(5));
      EXPECT_EQ(Messages_list.First()->txt, "Used the Hook of Drusk.");
      EXPECT_EQ(ItemsOfKindIn(16, 40), 0);
      EXPECT_EQ(GrendakBowlFall, 250);
      EXPECT_EQ(Played(), (std::vector<String>{"touchglass"}));
    }
  }
  EXPECT_EQ(backing, 46) << "500 to 638, 3 pixels a frame, facing left";
  EXPECT_EQ(poking, 29) << "30 frames of the pose, the last one ends it";
  // 66 draws match a fall from 250 to 510 in steps of 4 with both ends included: 260 / 4 + 1.
  EXPECT_EQ(falling, 66);
  ASSERT_EQ(angles.size(), 66u);
  for (std::size_t k = 1; k < angles.size(); ++k)
    EXPECT_EQ(std::fmod(angles[k - 1] + 2, 360), angles[k]);
  // The creature's fit begins to count in the frame in which the bowl lands; the destruction test
  // picks the same counter up at 250.
  EXPECT_EQ(GrendakCounter3, 1);
  // Covers the whole fall since the poke's last frame, so it also shows that the bowl makes no
  // other sound on its way down.
  EXPECT_EQ(Played(), (std::vector<String>{"glassbreak", "bowl_breaks"}));
  bool blue = false;
  for (Particles2* p : Particles2_list) blue |= p->r == 65 && p->g == 163 && p->b == 230;
  EXPECT_TRUE(blue) << "a splash";
  ClearDrawTrace();
  Branch(40);
  const auto pieces = ImagesOf(DrawTrace(), Items48GFX);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].frame, 11);
  EXPECT_EQ(pieces[0].x, 610);
  EXPECT_EQ(pieces[0].y, 510);
}

// ---- The destruction ----

TEST_F(CrystalTest, TheFitEndsInTheDestructionPageAndTheDestroyedChamberFadesIn) {
  Finale();
  // Taken from the shelf by hand, since this test skips the poke that would have removed it. With
  // the fall at 510 the state is that of a bowl already broken.
  RemoveItemFromScreen(16);
  GrendakBowlFall = 510;
  GrendakCounter3 = 250;  // the fit's last frame comes next
  Xpos = 600;
  ClearDrawTrace();
  kit::PlayedSounds();
  calls.clear();
  flipTimes.clear();
  // Stops a repeated report of the current frame from taking index 0, which would shift each later
  // index by one.
  lastFrame = FrameCount();
  const long start = FrameCount();
  Branch(40);
  EXPECT_EQ(Called("Room40Destruction"), 1);
  EXPECT_EQ(Called("PressEnterToContinue"), 1);
  // One call of the room runs all 264 frames. From 0: the room fades out in 0 to 50, the picture
  // comes in up to 101, the ten passes of text take 102 to 111, 51 more frames follow, and the
  // destroyed chamber fades in from 163 to 263. The fixed indices below rest on this layout.
  EXPECT_EQ(FrameCount() - start, 51 + 51 + 10 + 51 + 101);
  EXPECT_EQ(GrendakMode, 200);
  EXPECT_EQ(DisableMovement, 1);
  EXPECT_EQ(Xpos, 596.0f) << "the walk to the companion begins in the same frame";
  EXPECT_EQ(OverrideFrame, 16 - Frame);

  const auto frames = roomkit::Frames();
  // The grab of the room fades out, the picture fades in.
  EXPECT_EQ(ImagesOf(frames[0], Bufferscreen).size(), 1u);
  EXPECT_EQ(ImagesOf(frames[52], grendakquassids_intro).size(), 1u);
  // The page: one more line each pass, centred on rows 28 to 37.
  const char* const lines[] = {"As the goldfishbowl breaks so does the last ounces of",
                               "Grendak's sanity, and he can only see the loss of his Precious.",
                               " ",
                               "In a moment of inspiration, Strel casually points to",
                               "The Quassids as perpetrators of this vile act...",
                               " ",
                               "Enraged, Grendak attacks The Quassids, smashing the lab and",
                               "conveniently manages to electrocute himself and his victims...",
                               " ",
                               "Press enter to continue"};
  for (int pass = 0; pass < 10; ++pass) {
    SCOPED_TRACE(pass);
    const auto& f = frames[std::size_t(102 + pass)];
    for (int i = 0; i < 10; ++i) {
      // Rows are 20 pixels high, so the ten lines stand at 560 to 740.
      const String shown = TextOnRow(f, FontGFXwhite, (28 + i) * 20);
      const String want = i <= pass && String(lines[i]) != " " ? lines[i] : "";
      String trimmed = shown;
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
      while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(0, 1);
      EXPECT_EQ(trimmed, want) << "row " << 28 + i;
    }
  }
  // Seven ticks, one for each line that is not blank, and a pause after each.
  std::vector<String> ticks = Played();
  EXPECT_EQ(std::count(ticks.begin(), ticks.end(), "s_changescreen"), 7);
  ASSERT_GT(flipTimes.size(), 113u);
  for (int pass = 0; pass < 10; ++pass) {
    const long gap = flipTimes[std::size_t(102 + pass)] - flipTimes[std::size_t(101 + pass)];
    const bool blankBefore = pass > 0 && String(lines[pass - 1]) == " ";
    if (pass > 0 && !blankBefore) {
      EXPECT_GE(gap, 400) << pass;
    } else {
      EXPECT_LE(gap, 17) << pass;
    }
  }
  // The destroyed chamber: the wrecks, the companion without her shadow, the smoke.
  const auto& last = frames[std::size_t(51 + 51 + 10 + 51 + 100)];
  ASSERT_EQ(ImagesOf(last, quassids_chamber_destroyed).size(), 1u);
  const auto wrecks = ImagesOf(last, quassid_deadGFX);
  ASSERT_EQ(wrecks.size(), 3u);
  EXPECT_EQ(std::vector<double>({wrecks[0].x, wrecks[1].x, wrecks[2].x}),
            std::vector<double>({105, 305, 505}));
  EXPECT_EQ(std::vector<Int>({wrecks[0].frame, wrecks[1].frame, wrecks[2].frame}),
            std::vector<Int>({0, 2, 1}));
  int smoke = 0;
  for (Particles* p : Particles_list) {
    // Other rooms and other kinds of particle share this list, so only those of room 40 and type
    // 40 are counted as smoke.
    if (p->Screen != 40 || p->WhichType != 40) continue;
    ++smoke;
  }
  EXPECT_EQ(smoke, 16);
}

// With answerEnter off nobody presses the key, and the close request is raised at the moment the
// page starts to wait. The wait has to end on the request alone and must leave it pending.
TEST_F(CrystalTest, ThePageEndsOnACloseRequest) {
  Finale();
  GrendakBowlFall = 510;
  GrendakCounter3 = 250;
  answerEnter = false;
  onCall = [](const String& name) {
    if (name == "PressEnterToContinue") RequestClose();
  };
  Branch(40);
  EXPECT_EQ(GrendakMode, 200) << "the room goes on and the frame loop ends the game";
  EXPECT_EQ(ClosePending(), 1);
}

// ---- The rescue and the farewell ----

TEST_F(CrystalTest, TheHeroWalksToTheCompanionTheyTalkAndSheWalksOut) {
  GrendakMode = 200;
  GrendakBowlFall = 510;
  Xpos = 600;
  DisableMovement = 1;
  LeftmostScreen = 40;
  RightmostScreen = 43;
  // A value other than 43, so that the move of the ship to the quarry can be seen further down.
  OmbrelScreen = 16;
  int walk = 0;
  while (Called("PelkaSavedFromQuassids") == 0 && walk < 200) {
    Play(40);
    ++walk;
    // Not checked in the frame of arrival, which ends the walking pose and sets OverrideFrame back
    // to 0.
    if (Called("PelkaSavedFromQuassids") == 0) {
      EXPECT_EQ(Retning, 1);
      EXPECT_EQ(OverrideFrame, 16 - Frame);
    }
  }
  EXPECT_EQ(walk, 113) << "600 - 4 x 113 = 148";
  EXPECT_EQ(Xpos, 148.0f);
  EXPECT_EQ(OverrideFrame, 0);
  EXPECT_EQ(OmbrelScreen, 43);
  EXPECT_EQ(OmbrelAtX1, 770);
  EXPECT_EQ(OmbrelAtX2, 875);
  EXPECT_EQ(DisableMovement, 1);
  EXPECT_EQ(GrendakMode, 200);
  // The rescue talk runs out, then the farewell is queued in that frame.
  int talk = 0;
  // The mode stays at 200 for as long as the rescue talk has bubbles left. The limit only ends a
  // test that would otherwise hang.
  while (GrendakMode == 200 && talk < 3000) {
    Play(40);
    ++talk;
  }
  // Many frames passed since the talk was queued, and each of them could have queued it again;
  // once he has arrived it must not start anew.
  EXPECT_EQ(Called("PelkaSavedFromQuassids"), 1);
  EXPECT_EQ(GrendakMode, 301);
  EXPECT_GE(IdleCounter, 240) << "240, then counted by the frame";
  EXPECT_LE(IdleCounter, 241);
  const std::vector<Line> farewell = Said();
  ASSERT_EQ(farewell.size(), 3u);
  EXPECT_EQ(farewell[0], (Line{1, 5, 1, "Alright Ostrel.", " ", 0, 1}));
  EXPECT_EQ(farewell[1], (Line{2, 7, 1, "Let's to go back to Earth.", " ", 89, 1}));
  EXPECT_EQ(farewell[2], (Line{3, 9, 1, "I'm going back to the Ombrel.", " ", 179, 1}));
  // She walks out, 4 pixels a frame; at 500 the hero may move again.
  EXPECT_EQ(PelkaX, -16);
  int out = 1, freed = 0;
  while (GrendakMode == 301 && out < 400) {
    ClearDrawTrace();
    Play(40);
    ++out;
    if (DisableMovement == 0 && freed == 0) {
      freed = out;
      EXPECT_EQ(PelkaX, 500);
      EXPECT_EQ(Retning, 0);
      ASSERT_FALSE(SpeechBubbles_list.Count() == 0);
      EXPECT_EQ(SpeechBubbles_list.Last()->txt1, "Hmm, I'd better get back too...");
      EXPECT_EQ(SpeechBubbles_list.Last()->txt2, "That's enough excitement for today.");
    }
    const auto her = ImagesOf(DrawTrace(), PelkaFrames);
    if (GrendakMode == 301) {
      ASSERT_EQ(her.size(), 1u);
      EXPECT_EQ(her[0].x, PelkaX);
      EXPECT_EQ(her[0].y, Ypos - 8);
      EXPECT_LE(her[0].frame, 5);
    }
  }
  // -20 + 4 x 130 = 500.
  EXPECT_EQ(freed, 130);
  // -20 + 4 x 236 = 924, where she leaves the picture and the mode becomes 400.
  EXPECT_EQ(out, 236);
  EXPECT_EQ(PelkaX, 924);
  EXPECT_EQ(GrendakMode, 400);
  ClearDrawTrace();
  Play(40);
  EXPECT_TRUE(ImagesOf(DrawTrace(), PelkaFrames).empty()) << "she is gone";
  EXPECT_EQ(ImagesOf(DrawTrace(), quassid_deadGFX).size(), 3u);
  EXPECT_TRUE(ImagesOf(DrawTrace(), quassid_forcefield).empty());
  EXPECT_TRUE(ImagesOf(DrawTrace(), QuassidsGFX).empty());
}

// 140 is already past the walk's end at 148, so there is no arrival to set off the talk. The room
// goes straight to the farewell within one call and leaves him where he stands.
TEST_F(CrystalTest, AHeroAlreadyByTheCompanionSkipsTheTalkAndTheFarewellFollows) {
  GrendakMode = 200;
  Xpos = 140;
  DisableMovement = 1;
  Branch(40);
  EXPECT_EQ(Called("PelkaSavedFromQuassids"), 0);
  EXPECT_EQ(GrendakMode, 301);
  EXPECT_EQ(Said().size(), 3u);
  EXPECT_EQ(Xpos, 140.0f);
}

// ---- Room 41: the learning hall ----

struct HallCase {
  const char* what;
  // Runs after the general reset and after the items are handed out, so a case names only what
  // differs from a fresh hall with its door shut.
  std::function<void()> setup;
  Float xpos;
  std::vector<Int> carried;  // the last one is selected; none: an empty hand
  std::vector<Line> said;
  std::vector<String> sounds;
  // The value of Examining after the frame: 30 when the use starts the pose, 0 when the press had
  // no effect.
  Int pose;
  // Looks at the state left behind once the room has run; remarks, sounds and pose are compared
  // separately.
  std::function<bool()> check;
};

// The sixth field is the wait in frames before a remark appears, and each then stays for 240. The
// third is therefore gone after 250 + 240 = 490 frames, which is when the hero is let go.
const std::vector<Line> kFirstTry = {
    {16, 6, 1, "Wait..this..hmm, I think that constant", "", 20, 0},
    {17, 8, 1, "here is X on Nth level of..A*..up to", "", 100, 0},
    {18, 10, 1, "...4..times the..Oh, rubbish...", "", 250, 0},
    {35, 13, 1, "Oh, blast it, I'll make", "", 400, 0},
    {36, 15, 1, "a Dunce out of you yet,", "", 440, 0},
    {37, 17, 1, "...just you wait and see!", "", 600, 0}};
const std::vector<Line> kNoUse = {{30, 5, 1, "It is of no use, I must", "", 10, 0},
                                  {31, 7, 1, "find another way to defeat", "", 70, 0},
                                  {32, 9, 1, "this 'intelligence'...", "", 130, 0}};

std::vector<HallCase> HallCases() {
  auto none = [] {};
  auto mode2 = [] { LearningComputerMode = 2; };
  return {
      {"the shut door, knocked on",
       none,
       0,
       {},
       {{2, 7, 2, "I wonder what's behind this door?", "Pelka could be in there...", 70, 0}},
       {"blank", "metaldoorknock"},
       30,
       [] { return LearninghallDoorMsg1 == 1; }},
      {"the door once knocked on: not even the pose",
       [] { LearninghallDoorMsg1 = 1; },
       0,
       {},
       {},
       {},
       0,
       [] { return true; }},
      {"the open door has nothing to knock on",
       [] { LearninghallDoor = 0; },
       0,
       {},
       {},
       {},
       0,
       [] { return LearninghallDoorMsg1 == 0; }},
      {"the first try opens the lab world",
       none,
       400,
       {1},
       kFirstTry,
       {"s_changescreen", "learningcomputersnd"},
       30,
       [] {
         // The count is already 2: it is set to 1 by the try and moved on once in the same frame.
         // The lab world opens with the try, before the computer has answered.
         return LearningComputerMode == 1 && LearningComputerCount == 2 && DisableMovement == 1 &&
                InitiateOmbrelConversation == 3 && WorldsOpen[3] == "1";
       }},
      {"no use while it thinks",
       [] { LearningComputerMode = 1; },
       400,
       {1},
       kNoUse,
       {"flibblesnd"},
       30,
       [] { return LearningComputerMode == 1; }},
      {"no use with an empty hand",
       mode2,
       400,
       {},
       kNoUse,
       {"flibblesnd"},
       30,
       [] { return true; }},
      {"the hat while it thinks: nothing at all",
       [] { LearningComputerMode = 1; },
       400,
       {6},
       {},
       {},
       0,
       [] { return Carries(6) && Screen41HatPlaced == 0; }},
      {"the bottle while it thinks: nothing at all",
       [] { LearningComputerMode = 1; },
       400,
       {4},
       {},
       {},
       0,
       [] { return Carries(4) && Screen41BottlePlaced == 0; }},
      {"the hat first",
       mode2,
       400,
       {6},
       {{1, 9, 1, "There, that suits you.", "", 5, 0},
        {2, 11, 2, "Hmm, but I need something else", "to complete the picture'.", 60, 0}},
       {"flibblesnd"},
       30,
       [] {
         // The hat leaves the hero's hands and becomes the newest item of the room, one that
         // cannot be picked up again.
         const items* hat = Items_list.Last();
         return Screen41HatPlaced == 1 && !Carries(6) && hat->whichtype == 6 && hat->x == 471 &&
                hat->y == 305 && hat->screen == 41 && hat->DenyPickup == 1 && hat->Bouncing == 0 &&
                Messages_list.First()->txt == "Used the Dounce hat.";
       }},
      {"the hat second",
       [] {
         // With the bottle already in place the second remark changes and three more follow. The
         // mode is still 2 afterwards, because the test is passed only when all the remarks have
         // run out.
         LearningComputerMode = 2;
         Screen41BottlePlaced = 1;
       },
       400,
       {6},
       {{1, 9, 1, "There, that suits you.", "", 5, 0},
        {2, 11, 2, "Now you know how the", "student of yours might feel like...", 60, 0},
        {23, 2, 2, "How very odd, how very strange,", "how very clever...pure natural", 200, 10},
        {24, 5, 2, "intelligence, the practical skill", "replacing complex knowledge pattern...",
         260, 10},
        {25, 10, 2, "Cough, well..it's not all about dusty", "formulas and numbers, you know...",
         400, 0}},
       {"flibblesnd"},
       30,
       [] { return Screen41HatPlaced == 1 && LearningComputerMode == 2; }},
      {"the bottle first",
       mode2,
       400,
       {4},
       {{1, 9, 1, "There, that suits you.", "", 5, 0},
        {2, 11, 2, "Hmm, but I need something else", "to complete the picture'.", 30, 0}},
       {"s_glass01"},
       30,
       [] {
         const items* bottle = Items_list.Last();
         return Screen41BottlePlaced == 1 && !Carries(4) && bottle->whichtype == 4 &&
                bottle->x == 413 && bottle->y == 405 && bottle->screen == 41 &&
                bottle->DenyPickup == 1;
       }},
      {"the bottle second",
       [] {
         // The other order of placing. Its closing remarks differ from the hat's in their numbers
         // and waits, so the two lists cannot be shared.
         LearningComputerMode = 2;
         Screen41HatPlaced = 1;
       },
       400,
       {4},
       {{1, 9, 1, "There, that suits you.", "", 5, 0},
        {2, 11, 2, "Now you know how the", "student of yours might feel like...", 30, 0},
        {20, 2, 2, "How very odd, how very strange,", "how very clever...pure natural", 100, 0},
        {21, 5, 2, "intelligence, the practical skill", "replacing complex knowledge pattern...",
         130, 0},
        {22, 8, 2, "Cough, well..it's not all about dusty ", "formulas and numbers, you know...",
         160, 0}},
       {"s_glass01"},
       30,
       [] { return Screen41BottlePlaced == 1; }},
      {"after the test the computer has nothing more to say",
       [] {
         // The state after the test, with both items placed and the door open: even inside the
         // computer's zone a press starts no pose.
         LearningComputerMode = 6;
         LearninghallDoor = 0;
         Screen41HatPlaced = 1;
         Screen41BottlePlaced = 1;
       },
       400,
       {1},
       {},
       {},
       0,
       [] { return true; }},
      {"the computer's zone ends below 475",
       [] { LearningComputerMode = 2; },
       475,
       {1},
       {},
       {},
       0,
       [] { return true; }},
  };
}

TEST_F(CrystalTest, EveryHotspotOfTheHallSaysSetsAndPlaysWhatItShould) {
  for (const HallCase& c : HallCases()) {
    SCOPED_TRACE(c.what);
    // Each case starts from a full reset. Without it a knocked door or a placed hat would carry
    // over into the next case.
    SetAndResetNeededVars();
    SpeechBubbles_list.Clear();
    Messages_list.Clear();
    // Marks the hall's first remark as already spoken, so it does not mix with the lines each case
    // expects.
    Screen41LCmsg = 1;
    if (c.carried.empty()) {
      // Index 1 points past the single item carried, which is how an empty hand is selected.
      Carry({1}, 1);
    } else {
      Carry(c.carried, Int(c.carried.size()) - 1);
    }
    c.setup();
    Xpos = c.xpos;
    Examining = 0;
    FlushKeys();
    kit::PlayedSounds();
    KeyPressEvent(usekey);
    Branch(41);
    // Released before the checks, so the next case begins with a new press and not a held key.
    ReleaseAllKeys();
    EXPECT_EQ(Said(), c.said);
    EXPECT_EQ(Played(), c.sounds);
    EXPECT_EQ(Examining, c.pose);
    EXPECT_TRUE(c.check());
  }
}

TEST_F(CrystalTest, TheHallsDoorLightAndFirstRemark) {
  Xpos = 800;
  ClearDrawTrace();
  Branch(41);
  const auto door = ImagesOf(DrawTrace(), learning_hall_door);
  ASSERT_EQ(door.size(), 1u);
  EXPECT_EQ(door[0].x, 0);
  EXPECT_EQ(door[0].y, 168);
  EXPECT_EQ(LeftmostScreen, 41) << "the chamber is shut";
  EXPECT_TRUE(Said().empty());
  // At 800 he said nothing; at 719 he notices the computer, and the second call shows that the
  // remark is not repeated.
  Xpos = 719;
  Branch(41);
  EXPECT_EQ(Said(), (std::vector<Line>{{34, 3, 2, "AHA!", "...a learning computer!", 30, 0}}));
  Branch(41);
  EXPECT_EQ(Said().size(), 1u) << "once";
  LearninghallDoor = 0;
  ClearDrawTrace();
  Branch(41);
  EXPECT_TRUE(ImagesOf(DrawTrace(), learning_hall_door).empty());
  // The room itself sets how far left the hero may go: 41 while the door is shut, 40 once it is
  // open.
  EXPECT_EQ(LeftmostScreen, 40);
  // The light changes to a level of 0.2 to 0.4 every 60 to 180 frames.
  std::set<double> levels;
  std::vector<int> changes;
  for (int i = 0; i < 3000; ++i) {
    // Set to a wrong value before each call, to show that the hall puts it back to 0 every time
    // and not just on entry.
    CannonSIN = 5;
    const Int timer = Screen71LightTimer;
    ClearDrawTrace();
    Branch(41);
    // The timer normally runs down; a higher value than before means that it was started again
    // with a new light level.
    if (Screen71LightTimer > timer) changes.push_back(i);
    EXPECT_EQ(CannonSIN, 0);
    const auto light = ImagesOf(DrawTrace(), learning_hall_fx);
    ASSERT_EQ(light.size(), 1u);
    EXPECT_EQ(light[0].x, 783);
    EXPECT_EQ(light[0].y, 36);
    levels.insert(light[0].alpha);
  }
  EXPECT_GE(*levels.begin(), 0.2 - 1e-6);
  EXPECT_LE(*levels.rbegin(), 0.4 + 1e-6);
  // The first gap is left out and the later ones are measured from one restart to the next, each
  // of which must lie within 60 to 180 frames.
  for (std::size_t k = 2; k < changes.size(); ++k) {
    EXPECT_GE(changes[k] - changes[k - 1], 60);
    EXPECT_LE(changes[k] - changes[k - 1], 180);
  }
}

TEST_F(CrystalTest, TheComputerThinksWhileTheHeroBacksAwayAndIsHeldUntilThreeRemarksAreLeft) {
  Carry({1}, 0);
  Screen41LCmsg = 1;
  Xpos = 300;
  KeyPressEvent(usekey);
  Play(41);
  ReleaseAllKeys();
  ASSERT_EQ(LearningComputerMode, 1);
  int frame = 1, backed = -1, answered = -1, released = -1;
  std::set<Int> thinking;
  while (frame < 700 && released < 0) {
    ClearDrawTrace();
    kit::PlayedSounds();
    const Int before = SpeechBubbles_list.Count();
    // Read before the frame runs, because the release clears both values. With the check further
    // down it finds the one frame in which he changes from held to free.
    const bool held = SnapOutOfIt == 1 && OverrideFrame == 19;
    Play(41);
    ++frame;
    for (const DrawCall& d : ImagesOf(DrawTrace(), learningcomputer_sequence)) {
      EXPECT_EQ(d.x, 442);
      EXPECT_EQ(d.y, 342);
      thinking.insert(d.frame);
    }
    if (backed < 0 && OverrideFrame == 19) {
      backed = frame;
      EXPECT_GE(Xpos, 450.0f);
      EXPECT_EQ(Retning, 1);
    }
    if (answered < 0 && LearningComputerMode == 2) {
      answered = frame;
      EXPECT_EQ(Played(), (std::vector<String>{"flibblesnd"}));
    }
    if (held && OverrideFrame == 0) {
      released = frame;
      // The count as it stood when the frame began: of the six remarks, the three with the waits
      // 400, 440 and 600 are left.
      EXPECT_EQ(before, 3);
      EXPECT_EQ(SnapOutOfIt, 0);
    }
  }
  EXPECT_EQ(backed, 30 + 50) << "after the pose, 300 to 450 at 3 pixels a frame";
  EXPECT_EQ(answered, 180) << "counted from 1 in the frame of the try, answered past 180";
  EXPECT_EQ(thinking, (std::set<Int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(released, 490) << "the third of the six remarks has ended";
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_GE(IdleCounter, 245);
  ClearDrawTrace();
  Play(41);
  // The answer's picture 0 is shown until the test is passed, then picture 1.
  const auto answer = ImagesOf(DrawTrace(), learningcomputer_answer);
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0].frame, 0);
  EXPECT_EQ(answer[0].x, 426);
  EXPECT_EQ(answer[0].y, 224);
}

TEST_F(CrystalTest, TwoRemarksEndingOnOneFrameStillReleaseTheHero) {
  // Held at 450 in pose 19, the hero uses the computer once more 270 frames after
  // the first try: its last remark ends with the try's fourth, and the count falls
  // from 4 to 2.
  Carry({1}, 0);
  Screen41LCmsg = 1;
  Xpos = 300;
  KeyPressEvent(usekey);
  Play(41);
  ReleaseAllKeys();
  std::vector<Int> countsWhileHeld;
  int frame = 1, released = -1;
  while (frame < 900 && released < 0) {
    ++frame;
    // Used again in frame 271. The new remarks' last one waits 130, so it ends at 270 + 130 + 240
    // = 640, the same frame as the fourth of the first try at 400 + 240.
    if (frame == 271) KeyPressEvent(usekey);
    const bool held = SnapOutOfIt == 1 && OverrideFrame == 19;
    if (held) countsWhileHeld.push_back(SpeechBubbles_list.Count());
    Play(41);
    if (frame == 271) {
      ReleaseAllKeys();
      // The first of the six remarks has ended after 20 + 240 = 260 frames, so five are left when
      // the three new ones join them.
      ASSERT_EQ(Said().size(), 5u + 3u) << "the no-use remarks were queued";
    }
    if (held && OverrideFrame == 0) released = frame;
  }
  // Guards the rule that the release asks for three remarks or fewer. A test for exactly three
  // would miss the drop from 4 to 2 and hold the hero on.
  EXPECT_EQ(std::count(countsWhileHeld.begin(), countsWhileHeld.end(), 3), 0)
      << "the count never stood at exactly 3";
  EXPECT_EQ(countsWhileHeld.back(), 2);
  EXPECT_EQ(released, 640);
  EXPECT_EQ(SnapOutOfIt, 0);
}

// From 450 on there is no way to go back, so pose 19 and SnapOutOfIt never come into play. He is
// let go when the computer answers, in frame 180, and not by the number of remarks left.
TEST_F(CrystalTest, AFirstTryFromX450OnHoldsTheHeroWithoutPushingHimBack) {
  Carry({1}, 0);
  Screen41LCmsg = 1;
  Xpos = 460;
  KeyPressEvent(usekey);
  Play(41);
  ReleaseAllKeys();
  ASSERT_EQ(LearningComputerMode, 1);
  // The frame of the try and these 178 make 179; the next one brings the answer.
  for (int i = 0; i < 178; ++i) {
    Play(41);
    EXPECT_EQ(Xpos, 460.0f);
    EXPECT_EQ(SnapOutOfIt, 0);
    EXPECT_NE(OverrideFrame, 19);
  }
  EXPECT_EQ(DisableMovement, 1);
  Play(41);
  EXPECT_EQ(LearningComputerMode, 2);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(OverrideFrame, 0);
}

TEST_F(CrystalTest, TheTestIsPassedOnceTheLastPlacementsRemarksHaveRunOut) {
  LearningComputerMode = 2;
  Screen41LCmsg = 1;
  Screen41HatPlaced = 1;
  Carry({4}, 0);
  Xpos = 400;
  KeyPressEvent(usekey);
  Play(41);
  ReleaseAllKeys();
  ASSERT_EQ(Screen41BottlePlaced, 1);
  int frames = 1;
  while (LearningComputerMode == 2 && frames < 1000) {
    // Taken before the frame runs: the test is passed in the first frame that begins without a
    // bubble, and in no earlier one.
    const bool empty = SpeechBubbles_list.Count() == 0;
    kit::PlayedSounds();
    Play(41);
    ++frames;
    EXPECT_EQ(LearningComputerMode == 6, empty);
  }
  // With the hat already placed, the bottle's last remark waits 160 frames and stays for 240, so
  // the door opens in frame 400.
  EXPECT_EQ(frames, 160 + 240) << "the last remark's 240 frames";
  EXPECT_EQ(LearninghallDoor, 0);
  EXPECT_EQ(Said(),
            (std::vector<Line>{{1, 6, 2, "You have passed the test,", "you may proceed...", 0, 10},
                               {25, 10, 2, "It worked...", "... the door opened.", 89, 0}}));
  EXPECT_EQ(Played(), (std::vector<String>{"doorslide"}));
  ClearDrawTrace();
  Play(41);
  EXPECT_EQ(LeftmostScreen, 40);
  EXPECT_TRUE(ImagesOf(DrawTrace(), learning_hall_door).empty());
  const auto answer = ImagesOf(DrawTrace(), learningcomputer_answer);
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0].frame, 1);
}

TEST_F(CrystalTest, TheShutDoorKeepsTheHeroOutOfTheChamberAndTheOpenOneLetsHimIn) {
  for (Byte door : {1, 0}) {
    SCOPED_TRACE(int(door));
    LearninghallDoor = door;
    Screen41LCmsg = 1;
    Screen = 41;
    // Far enough left that one frame with the key down takes him out of the hall if the door
    // allows it.
    Xpos = -72;
    Retning = 1;
    KeyPressEvent(leftkey);
    Play(41);
    ReleaseAllKeys();
    // With the door shut the hall's own left limit keeps him in 41, although position and key are
    // the same in both rounds.
    EXPECT_EQ(Screen, door ? 41 : 40);
  }
}

// The mode moves from 400 to 410 in the first call, and that step is what keeps the ending from
// running twice.
TEST_F(CrystalTest, TheStoryEndsInTheHallOnceAndOpensTheFifthWorld) {
  GrendakMode = 400;
  Xpos = 900;
  Branch(41);
  EXPECT_EQ(GrendakMode, 410);
  // The list counts from 0, so entry 4 is the fifth world.
  EXPECT_EQ(WorldsOpen[4], "1");
  EXPECT_EQ(InitiateOmbrelConversation, 5);
  EXPECT_EQ(Played(), (std::vector<String>{"doorslide"}));
  // Cleared by hand, so that a second start of the conversation would show; left at 5 it would
  // prove nothing.
  InitiateOmbrelConversation = 0;
  Branch(41);
  EXPECT_EQ(InitiateOmbrelConversation, 0);
  EXPECT_TRUE(Played().empty());
}

// ---- Rooms 42 and 43 ----

TEST_F(CrystalTest, TheVillagePutsTheShipInTheQuarryAndTheQuarryRemarksOnce) {
  // Wrong on purpose, so the village has to write the ship's room and both of its ends itself.
  OmbrelScreen = 16;
  OmbrelAtX1 = 0;
  OmbrelAtX2 = 0;
  ClearDrawTrace();
  Branch(42);
  EXPECT_EQ(ImagesOf(DrawTrace(), pheln_village).size(), 1u);
  EXPECT_EQ(OmbrelScreen, 43);
  EXPECT_EQ(OmbrelAtX1, 770);
  EXPECT_EQ(OmbrelAtX2, 875);

  // Put back to another room before the quarry runs, to show that the quarry draws the ship
  // without asking where it is.
  OmbrelScreen = 16;
  Xpos = 440;
  ClearDrawTrace();
  Branch(43);
  EXPECT_EQ(ImagesOf(DrawTrace(), quarry).size(), 1u);
  const auto ship = ImagesOf(DrawTrace(), OmbrelAnims);
  ASSERT_FALSE(ship.empty());
  EXPECT_EQ(ship[0].x, 770) << "drawn at 770 whatever its place";
  EXPECT_TRUE(Said().empty());
  // At 440 he was silent, so the remark begins below that. The last call finds the same two lines
  // and no more.
  Xpos = 439;
  Branch(43);
  EXPECT_EQ(Said(),
            (std::vector<Line>{{8, 2, 2, "Somehow this seems oddly familiar...",
                                "...must be all those quarries I always end up in.", 2, 0},
                               {9, 5, 2, "Pelka ran off to explore again.",
                                "...I do hope she doesn't get into trouble again.", 150, 0}}));
  Branch(43);
  EXPECT_EQ(Said().size(), 2u);
}

}  // namespace
