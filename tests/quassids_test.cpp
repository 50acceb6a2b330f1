// The crystal beings of room 40, headless: their creation; the two talks with the
// hero (the trigger, the lock, the walk back, the release and the right edge); the
// key dropped on the key line; the beings' walk, rests, targets and poses; the force
// field's runs by facing and x; and the finale's meeting: the beings' places, the
// gibberish, the creature's walk-in and turns, the hook under the shelf and the
// creature's 250-frame fit.
#include "game/rooms/quassids.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/inventory.h"
#include "game/frame/mainloop.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/frame/text.h"
#include "game/rooms/services.h"
#include "tests/room_kit.h"
#include "tests/speech_items_kit.h"

namespace {

using roomkit::ImagesOf;

using roomkit::Line;
using roomkit::Said;

// Every sound of the catalogue under its key, so that a name the rooms play and the
// catalogue does not hold plays nothing and fails the test that expects it.
void LoadCatalogueSounds() {
// Each entry of the included list becomes one load call. Only its first argument is used, so the
// rate, channel and other columns have no effect here.
#define SOUND(file, rate, channels, where, run) kit::LoadSound(StripAll(file));
#include "assets/sounds.inc"
#undef SOUND
}

// The sounds played since the last call, without the bubbles' pop.
std::vector<String> Played() {
  // Reading the kit's record also empties it, which is why tests call kit::PlayedSounds() and
  // ignore the result when they want to drop earlier sounds.
  std::vector<String> out;
  for (const String& s : kit::PlayedSounds())
    if (s != "s_bubble") out.push_back(s);
  return out;
}

// Fixture for room 40. The routines under test work on global state, so a test sets the globals it
// needs, calls a routine once per frame and reads the globals, the lists and the draw trace
// afterwards.
class QuassidsTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // A fatal assertion inside a called function only returns from that function, so the set-up
    // has to look for the failure itself and stop.
    if (HasFatalFailure()) return;
    LoadCatalogueSounds();
    if (HasFatalFailure()) return;
    // The reset runs before the assignments so that the values a test starts from are the ones set
    // here.
    SetAndResetNeededVars();
    Screen = 40;
    SoundON = 1;
    MusicONOFF = 0;
    NewFade = 1.0f;
    Ypos = 260;
    FlushKeys();
    // Drops whatever the set-up played, so that a test's first Played() holds only its own sounds.
    kit::PlayedSounds();
  }
  void TearDown() override {
    // Released before the base class tears down, so that a key pressed by one test is not still
    // held in the next.
    ReleaseAllKeys();
    RoomTest::TearDown();
  }

  // Replaces the list with a single being whose target is its own x, so it has no walk
  // outstanding. A counter above 0 means that it is resting.
  static void OneBeing(Int x, Byte id, Int counter, Int frame = 0, Int dir = 0) {
    Quassids_list.Clear();
    Quassids* q = Quassids_list.NewLast();
    q->x = x;
    q->xtarget = x;
    q->id = id;
    q->counter = counter;
    q->frame = frame;
    q->framedelay = 1;
    q->dir = dir;
  }
  // Finds the being by its position in the list. An index past the end gives the first being, so
  // the list must hold at least one.
  static Quassids& Being(int i = 0) {
    int n = 0;
    for (Quassids* q : Quassids_list)
      if (n++ == i) return *q;
    return *Quassids_list.First();
  }

  // One frame of the beings before the finale: the routine, then the bubbles count
  // down as the frame loop does.
  static void TalkFrame() {
    ShowQuassids();
    ShowDialogBubbles();
    FlipScreen();
  }
  static void MeetingFrame() {
    QuassidsAndGrendak();
    ShowDialogBubbles();
    FlipScreen();
  }
  static Int BeingFrameDrawn() {
    // Takes the last image in the trace, so callers clear the trace before the frame they ask
    // about. The -1 for nothing drawn lies outside the pose ranges the tests accept, so a missing
    // image fails them.
    const auto drawn = ImagesOf(DrawTrace(), QuassidsGFX);
    return drawn.empty() ? -1 : drawn.back().frame;
  }
};

// ---- Creation ----

TEST_F(QuassidsTest, BeingsAreCreatedWhereAskedWithARandomFrameDelayAndRest) {
  ASSERT_EQ(Quassids_list.Count(), 2) << "the new game's two beings";
  EXPECT_EQ(Being(0).x, 135);
  EXPECT_EQ(Being(0).id, 2);
  EXPECT_EQ(Being(1).x, 300);
  EXPECT_EQ(Being(1).id, 1);
  Quassids_list.Clear();
  // Sets keep the distinct values and sort them, so begin and rbegin below are the smallest and
  // largest values drawn.
  std::set<Int> frames, delays, rests;
  for (int i = 0; i < 400; ++i) AddQuassids(250 + i, 7, 2);
  int i = 0;
  for (Quassids* q : Quassids_list) {
    EXPECT_EQ(q->x, 250 + i);
    EXPECT_EQ(q->xtarget, q->x);
    EXPECT_EQ(q->mode, 7);
    EXPECT_EQ(q->dir, 0);
    EXPECT_EQ(q->id, 2);
    frames.insert(q->frame);
    delays.insert(q->framedelay);
    rests.insert(q->counter);
    ++i;
  }
  EXPECT_EQ(frames, (std::set<Int>{0, 1, 2}));
  // With 400 beings both ends of the 15 delays are practically certain to turn up, so they are
  // matched exactly. The rests span 141 values, 60 to 200, and an end could well be missed, so
  // they are only bounded.
  EXPECT_EQ(*delays.begin(), 1);
  EXPECT_EQ(*delays.rbegin(), 15);
  EXPECT_GE(*rests.begin(), 60);
  EXPECT_LE(*rests.rbegin(), 200);
}

// ---- The two talks ----

TEST_F(QuassidsTest, TheFirstTalkStartsLeftOfX720AndLocksTheHeroInThatFrame) {
  Xpos = 720;
  ShowQuassids();
  EXPECT_EQ(Room40Conversation, 0);
  EXPECT_EQ(SpeechBubbles_list.Count(), 0);
  EXPECT_EQ(RightmostScreen, 40) << "the way on is shut from the first frame";
  EXPECT_EQ(DisableMovement, 0);
  // The bound is strict: 720 starts nothing and the next pixel to the left does, with the lock and
  // the whole talk set up in the same call.
  Xpos = 719;
  ShowQuassids();
  EXPECT_EQ(Room40Conversation, 1);
  EXPECT_EQ(DisableMovement, 1);
  EXPECT_EQ(DialogInProgress, 1);
  EXPECT_EQ(CannonSIN, 0);
  const std::vector<Line> said = Said();
  // All 19 lines are queued at once and appear by their own delays. The last one waits 2330
  // frames, the number from which the next test works out when the list runs empty.
  ASSERT_EQ(said.size(), 19u);
  EXPECT_EQ(said.front(), (Line{21, 1, 2, "Hello there, I'm the Ostrel",
                                "and your prisoner over there is Pelka...", 10, 0}));
  EXPECT_EQ(said[6], (Line{3, 12, 1, "Disperse, disperse, disperse...", "", 730, 4}));
  EXPECT_EQ(said.back(), (Line{3, 6, 1, "Disperse, disperse, disperse...", "", 2330, 4}));
}

// CannonSIN carries the sequence: 0 during the first talk, 1 on the walk back, 2 while the second
// talk holds the hero and 3 once he is released.
TEST_F(QuassidsTest, AfterTheFirstTalkTheHeroWalksBackTo199AndTheSecondTalkHoldsHim) {
  Xpos = 719;
  ShowQuassids();
  // The walk back starts on the first frame that finds the list empty, and goes 3
  // pixels a frame facing left.
  int frames = 0, emptied = -1, walk = 0;
  Float last = Xpos;
  // The cap only stops a stuck sequence from looping for ever. The expected run is 2569 frames of
  // talk and 173 of walking, 2742 in all.
  while (CannonSIN < 2 && frames < 4000) {
    // Sampled before the routine runs, because the routine acts on the list as the previous
    // frame's bubble countdown left it.
    const bool wasEmpty = SpeechBubbles_list.Count() == 0;
    ShowQuassids();
    ++frames;
    if (!wasEmpty) {
      EXPECT_EQ(CannonSIN, 0) << frames;
    }
    // The arrival frame has already moved on to state 2, so it is counted by its x of 199. It is
    // left out of the 3-pixel check because that step goes from 203 through 200 to 199, a change
    // of 4.
    if (CannonSIN == 1 || (CannonSIN == 2 && Xpos == 199.0f)) {
      ++walk;
      if (CannonSIN == 1) {
        EXPECT_EQ(Xpos, last - 3.0f);
        EXPECT_GE(OverrideFrame, 10);
        EXPECT_LE(OverrideFrame, 16);
      }
    }
    EXPECT_EQ(RightmostScreen, 40);
    last = Xpos;
    ShowDialogBubbles();
    if (emptied < 0 && SpeechBubbles_list.Count() == 0) emptied = frames;
    FlipScreen();
  }
  EXPECT_EQ(emptied, 2330 + 239) << "the last line shows for its 240 frames";
  EXPECT_EQ(frames, emptied + 173) << "719 - 3 x 173 = 200, the first x of 200 or less";
  EXPECT_EQ(walk, 173);
  EXPECT_EQ(Room40Conversation, 1);
  EXPECT_EQ(Xpos, 199.0f);
  EXPECT_EQ(Frame, 0);
  EXPECT_EQ(OverrideFrame, 19);
  EXPECT_EQ(CannonSIN, 2);
  ASSERT_EQ(SpeechBubbles_list.Count(), 15);
  EXPECT_EQ(Said()[3].txt1, "Don't worry Pelka, 523 years of operating ");
  EXPECT_EQ(DisableMovement, 1);
  int second = 0;
  while (CannonSIN == 2 && second < 3000) {
    // Read before the frame, so the release is expected on the frame that starts with an empty
    // list, not on the one that empties it.
    const bool empty = SpeechBubbles_list.Count() == 0;
    TalkFrame();
    ++second;
    EXPECT_EQ(CannonSIN == 3, empty) << "held while the talk runs";
  }
  // The arrival frame above already counted these bubbles down once, and this total includes the
  // releasing frame itself.
  EXPECT_EQ(second, 1500 + 239) << "released on the frame after the list ran empty";
  EXPECT_EQ(CannonSIN, 3);
  EXPECT_EQ(Room40Conversation, 2);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
  EXPECT_EQ(OverrideFrame, 0);
  EXPECT_EQ(Idle, 0);
  EXPECT_EQ(IdleCounter, 240);
  EXPECT_EQ(Xpos, 199.0f);
  TalkFrame();
  EXPECT_EQ(RightmostScreen, 43) << "the way on is open";
}

// The hero stands left of 720 with CannonSIN at 0, just as for a first talk. Only
// Room40Conversation at 2 tells the visits apart and keeps the talk from starting again.
TEST_F(QuassidsTest, ALaterEntryThroughTheHallKeepsTheWayOpenAndStartsNoTalk) {
  Room40Conversation = 2;
  CannonSIN = 0;  // the hall sets it on every frame
  Xpos = 300;
  ShowQuassids();
  EXPECT_EQ(RightmostScreen, 43);
  EXPECT_EQ(SpeechBubbles_list.Count(), 0);
  EXPECT_EQ(CannonSIN, 0);
  EXPECT_EQ(DisableMovement, 0);
}

// ---- The key ----

TEST_F(QuassidsTest, OneKeyFallsWhenTheKeyLineHasThreeFramesLeftWithSoundOrWithout) {
  for (Int sound : {1, 0}) {
    SCOPED_TRACE(sound);
    // The first pass leaves the talk started and a key on the floor, so the second needs the full
    // reset. The sound setting is written after it so that it holds.
    SetAndResetNeededVars();
    SoundON = sound;
    Items_list.Clear();
    Xpos = 719;
    ShowQuassids();
    kit::PlayedSounds();
    SpeechBubbles* keyLine = nullptr;
    for (SpeechBubbles* b : SpeechBubbles_list)
      if (b->txt1 == "We know that you have been there, we have crafted this Key..") keyLine = b;
    ASSERT_NE(keyLine, nullptr);
    int dropFrame = -1;
    for (int frame = 0; frame < 2000 && dropFrame < 0; ++frame) {
      // Read before the call because the routine itself takes a count off: it finds 3 and leaves
      // 2, and the bubble countdown then takes its own.
      const Int before = keyLine->DelayBeforeDisplay;
      ShowQuassids();
      if (Items_list.Count() > 0) {
        dropFrame = frame;
        EXPECT_EQ(before, 3);
        EXPECT_EQ(keyLine->DelayBeforeDisplay, 2) << "the line shows a frame early";
      }
      ShowDialogBubbles();
    }
    // The line starts with 1950 frames to wait and loses one per frame, so frame 1947, counted
    // from 0, is the one that finds 3 left.
    EXPECT_EQ(dropFrame, 1950 - 3);
    // Ten more frames give a second key the chance to fall, which would make the count below 2.
    for (int frame = 0; frame < 10; ++frame) TalkFrame();
    ASSERT_EQ(Items_list.Count(), 1) << "two beings scan the list, one key falls";
    const items& key = *Items_list.First();
    EXPECT_EQ(key.whichtype, 9);
    EXPECT_EQ(key.x, 600);
    EXPECT_EQ(key.y, 510);
    EXPECT_EQ(key.screen, 40);
    EXPECT_EQ(key.DenyPickup, 0);
    EXPECT_EQ(key.Bouncing, 1);
    EXPECT_GT(Particles2_list.Count(), 0) << "a yellow sparkle";
    for (Particles2* p : Particles2_list) {
      EXPECT_EQ(p->r, 255);
      EXPECT_EQ(p->g, 255);
      EXPECT_EQ(p->b, 0);
    }
    EXPECT_EQ(Played(), sound ? std::vector<String>{"40keydrop"} : std::vector<String>{});
  }
}

// ---- The beings walk, rest and pose ----

TEST_F(QuassidsTest, TheFirstBeingGlidesToX500InTheFirstTalkAndThenStands) {
  OneBeing(300, 1, 150);
  Room40Conversation = 2;  // no talk: only the being is watched
  Xpos = 800;
  for (int i = 1; i <= 230; ++i) {
    ClearDrawTrace();
    ShowQuassids();
    // Taken after the call, so this is the frame already stepped. ALoop is compared with it and
    // not with the image, which was drawn before the step.
    const Int f = Being().frame;
    if (i <= 200) {
      EXPECT_EQ(Being().x, 300 + i);
      EXPECT_EQ(Being().counter, 150) << "its rest is untouched";
    } else {
      EXPECT_EQ(Being().x, 500);
    }
    // Drawn before its frame steps: the gliding frames left of 500, standing at 500.
    const Int shown = BeingFrameDrawn();
    if (Being().x < 500)
      EXPECT_TRUE(shown >= 3 && shown <= 5) << i << ": " << shown;
    else
      EXPECT_TRUE(shown >= 0 && shown <= 2) << i << ": " << shown;
    EXPECT_EQ(ALoop, f);
  }
  // Once the walk back begins it is a wanderer, drawn resting from that frame on.
  CannonSIN = 1;
  Xpos = 800;
  ClearDrawTrace();
  ShowQuassids();
  EXPECT_EQ(Being().id, 2);
  // The rest of 150 was never used up during the glide, so the new wanderer is drawn resting at
  // once.
  EXPECT_EQ(Being().counter, 150);
  const Int shown = BeingFrameDrawn();
  EXPECT_TRUE(shown >= 9 && shown <= 11) << shown;
}

TEST_F(QuassidsTest, WanderersGlideOnePixelAFrameToTargetsAndRestAtEach) {
  for (Int state : {0, 3}) {
    SCOPED_TRACE(state);
    // A counter of 1 lets the rest run out straight away, so the first target is picked early in
    // the run.
    OneBeing(200, 2, 1);
    Room40Conversation = 2;
    CannonSIN = state;
    Xpos = 800;
    std::set<Int> targets;
    std::vector<Int> rests;
    for (int i = 0; i < 20000; ++i) {
      // A copy, not a reference, since the routine changes the being in place.
      const Quassids before = Being();
      ClearDrawTrace();
      ShowQuassids();
      const Quassids& now = Being();
      EXPECT_LE(std::abs(now.x - before.x), 1);
      // A counter of 1 is left out of the check because that frame may use up the rest.
      if (before.counter > 1 && now.x != before.x) ADD_FAILURE() << "moved while resting";
      if (now.xtarget != before.xtarget) targets.insert(now.xtarget);
      if (now.counter > before.counter) rests.push_back(now.counter);
      const Int shown = BeingFrameDrawn();
      if (now.counter > 0)
        EXPECT_TRUE(shown >= 9 && shown <= 11);
      else if (now.dir == 0)
        EXPECT_TRUE(shown >= 3 && shown <= 5);
      else
        EXPECT_TRUE(shown >= 6 && shown <= 8);
    }
    // Enough different targets make the range check below worth something. Even at 450 pixels of
    // walk and 200 frames of rest per trip, 20000 frames hold 30 trips.
    ASSERT_GT(targets.size(), 20u);
    EXPECT_GE(*targets.begin(), 100);
    EXPECT_LE(*targets.rbegin(), state == 0 ? 350 : 550);
    // Some target has to lie past 350, or the wider range after the talks would not be shown at
    // all.
    if (state == 3) {
      EXPECT_GT(*targets.rbegin(), 350);
    }
    ASSERT_FALSE(rests.empty());
    for (Int r : rests) {
      EXPECT_GE(r, 60);
      EXPECT_LE(r, 200);
    }
  }
}

TEST_F(QuassidsTest, BeingsAnimateEvery19FramesAndTheLastOneLeavesItsFrameInALoop) {
  Room40Conversation = 2;
  CannonSIN = 3;
  Xpos = 800;
  Quassids_list.Clear();
  AddQuassids(200, 0, 1);
  AddQuassids(300, 0, 1);
  Being(0).frame = 0;
  Being(0).framedelay = 0;
  // The two beings start on different frames and step together, so their frames never match and
  // ALoop can only agree with the second being.
  Being(1).frame = 2;
  Being(1).framedelay = 0;
  std::vector<Int> steps;
  for (int i = 1; i <= 60; ++i) {
    const Int before = Being(0).frame;
    ShowQuassids();
    if (Being(0).frame != before) steps.push_back(i);
    EXPECT_EQ(ALoop, Being(1).frame);
  }
  EXPECT_EQ(steps, (std::vector<Int>{19, 38, 57}));
  EXPECT_EQ(Being(0).frame, 0) << "wraps from 2 to 0";
  const auto drawn = ImagesOf(DrawTrace(), QuassidsGFX);
  ASSERT_FALSE(drawn.empty());
  for (const DrawCall& d : drawn) EXPECT_EQ(d.y, 260);
}

// ---- The force field ----

struct FieldRun {
  const char* what;
  Byte startFrame, startActivating;
  std::vector<std::pair<Int, Float>> legs;  // (facing, Xpos) for each call, run-length below
  // Runs parallel to legs. The calls of a row must add up to the length of its frames, since one
  // image is expected per call: 20 + 30 calls match 8 + 9 + 3 + 6 + 9 + 15 frames.
  std::vector<int> legCalls;
  std::vector<Int> frames;  // the frame drawn by each call
  Byte endActivating;
  int sounds;
};

// Expands pairs of frame and count: {0, 2}, {1, 3} gives 0, 0, 1, 1, 1.
std::vector<Int> Repeat(std::initializer_list<std::pair<Int, int>> runs) {
  std::vector<Int> out;
  for (auto [frame, n] : runs)
    for (int i = 0; i < n; ++i) out.push_back(frame);
  return out;
}

TEST_F(QuassidsTest, TheForceFieldRisesAndFallsByTheFacingAndTheX) {
  // The limit of 190 matters only for starting a run: at x 200 facing the field starts nothing
  // from rest, yet it reverses a fall under way. A turn does not restart the delay either: frame 2
  // shows for 3 calls before the turn and 6 after, its usual 9.
  const FieldRun runs[] = {
      {"facing it left of 190: rises to 4 and stays",
       0,
       0,
       {{1, 150}},
       {50},
       Repeat({{0, 8}, {1, 9}, {2, 9}, {3, 9}, {4, 15}}),
       0,
       1},
      {"facing it at 190: nothing", 0, 0, {{1, 190}}, {20}, Repeat({{0, 20}}), 0, 0},
      {"facing away from 190: falls from the full field",
       4,
       0,
       {{0, 190}},
       {60},
       Repeat({{5, 8}, {4, 9}, {3, 9}, {2, 9}, {1, 9}, {0, 16}}),
       0,
       1},
      {"facing away left of 190: nothing", 4, 0, {{0, 189}}, {20}, Repeat({{4, 20}}), 0, 0},
      {"facing away at frame 0: nothing", 0, 0, {{0, 300}}, {20}, Repeat({{0, 20}}), 0, 0},
      {"turned round mid-rise: falls back without a new sound",
       0,
       0,
       {{1, 150}, {0, 150}},
       {20, 30},
       Repeat({{0, 8}, {1, 9}, {2, 3}, {2, 6}, {1, 9}, {0, 15}}),
       0,
       1},
      {"turned round mid-fall: rises again to 4",
       4,
       0,
       {{0, 200}, {1, 200}},
       {30, 30},
       Repeat({{5, 8}, {4, 9}, {3, 9}, {2, 4}, {2, 5}, {3, 9}, {4, 16}}),
       0,
       1},
      {"turned round on the rise's first frame: the full field, then down",
       0,
       0,
       {{1, 150}, {0, 150}},
       {1, 60},
       Repeat({{0, 8}, {5, 9}, {4, 9}, {3, 9}, {2, 9}, {1, 9}, {0, 8}}),
       0,
       1},
      {"any other facing changes nothing", 2, 1, {{2, 150}}, {20}, Repeat({{2, 20}}), 1, 0},
      {"a frame beyond the sheet is drawn as the full field",
       9,
       0,
       {{1, 300}},
       {3},
       Repeat({{5, 3}}),
       0,
       0},
  };
  for (const FieldRun& run : runs) {
    SCOPED_TRACE(run.what);
    ForceField1Frame = run.startFrame;
    ForceField1Activating = run.startActivating;
    // The delay lives in a global and would carry over from the previous row, shifting the first
    // change of frame. Within a row it is meant to carry over from leg to leg.
    ForceField1Delay = 0;
    kit::PlayedSounds();
    ClearDrawTrace();
    for (std::size_t leg = 0; leg < run.legs.size(); ++leg) {
      for (int i = 0; i < run.legCalls[leg]; ++i) {
        Xpos = run.legs[leg].second;
        DrawForceField(run.legs[leg].first);
      }
    }
    std::vector<Int> frames;
    for (const DrawCall& d : ImagesOf(DrawTrace(), quassid_forcefield)) {
      frames.push_back(d.frame);
      EXPECT_EQ(d.x, 100);
      EXPECT_EQ(d.y, 208);
      EXPECT_EQ(d.sx, 1);
    }
    EXPECT_EQ(frames, run.frames);
    // The row with facing 2 starts and ends with this flag at 1, which shows that such a facing
    // does not even clear it.
    EXPECT_EQ(ForceField1Activating, run.endActivating);
    EXPECT_EQ(Played(), std::vector<String>(std::size_t(run.sounds), "s_changescreen"));
  }
}

TEST_F(QuassidsTest, TheFieldIsSilentWithTheSoundOff) {
  SoundON = 0;
  Xpos = 150;
  DrawForceField(1);
  // The rise has begun all the same, so the silence comes from the setting and not from a field
  // that did nothing.
  EXPECT_EQ(ForceField1Activating, 1);
  EXPECT_TRUE(Played().empty());
}

// ---- The meeting ----

class MeetingTest : public QuassidsTest {
 protected:
  // The creature starts at 250, where it already counts as arrived, with 400 frames before it
  // turns and its fit not begun. The hero's x of 800 and empty inventory keep the shelf out of
  // play.
  void SetUp() override {
    QuassidsTest::SetUp();
    if (HasFatalFailure()) return;
    GrendakMode = 14;
    GrendakX = 250;
    GrendakCounter2 = 400;
    GrendakCounter3 = 0;
    ItemsCarried_list.Clear();
    ItemCarried = 0;
    Xpos = 800;
  }
};

TEST_F(MeetingTest, TheBeingsTakeTheirPlacesAndStandFacingEachOther) {
  Quassids_list.Clear();
  AddQuassids(135, 0, 2);
  AddQuassids(300, 0, 1);
  std::vector<Int> shownFirst, shownSecond;
  for (int i = 1; i <= 300; ++i) {
    QuassidsAndGrendak();
    SpeechBubbles_list.Clear();
    const auto drawn = ImagesOf(CurrentFrameTrace(), QuassidsGFX);
    ASSERT_EQ(drawn.size(), 2u);
    // The first being needs 265 frames to reach 400 and the second 200 to reach 100, so 300 frames
    // cover both walks and some standing.
    EXPECT_EQ(Being(0).x, std::min(135 + i, 400));
    EXPECT_EQ(Being(1).x, std::max(300 - i, 100));
    const Int a0 = drawn[0].frame, a1 = drawn[1].frame;
    if (Being(0).x < 400) {
      EXPECT_TRUE(a0 >= 3 && a0 <= 5) << i << ": gliding right " << a0;
    } else {
      EXPECT_TRUE(a0 >= 12 && a0 <= 14) << i << ": standing facing left " << a0;
    }
    if (Being(1).x > 100) {
      EXPECT_TRUE(a1 >= 6 && a1 <= 8) << i << ": gliding left " << a1;
    } else {
      EXPECT_TRUE(a1 >= 0 && a1 <= 2) << i << ": standing facing right " << a1;
    }
    FlipScreen();
  }
}

TEST_F(MeetingTest, GibberishIsShortLowerCaseWordsAndTheCreatureOnlyAnswers) {
  int beingLines = 0, creatureLines = 0;
  // The letter a is missing, so a word containing it fails the check below.
  const String letters = "bcdefghijklmnopqrstuvwxyz";
  for (int i = 0; i < 20000; ++i) {
    // Emptied before each call, because bubbles left on the list would hold back new words.
    SpeechBubbles_list.Clear();
    QuassidsAndGrendak();
    bool being = false;
    for (SpeechBubbles* b : SpeechBubbles_list) {
      const String& w = b->txt1;
      ASSERT_GE(w.size(), 6u);
      ASSERT_LE(w.size(), 14u);
      EXPECT_TRUE(w.back() == '?' || w.back() == '!') << w;
      // The first character outside the letters must be the last one, so the closing mark is the
      // only one allowed. A word is therefore 5 to 13 letters and its mark.
      EXPECT_EQ(w.find_first_not_of(letters), w.size() - 1) << w;
      EXPECT_EQ(b->txt2, "");
      EXPECT_EQ(b->Lines, 1);
      EXPECT_EQ(b->DelayBeforeDisplay, 5);
      EXPECT_EQ(b->Time, 90);
      if (b->who == 10) {
        being = true;
        ++beingLines;
        EXPECT_TRUE((b->x == 2 || b->x == 28) && b->y == 8) << b->x << "," << b->y;
      } else {
        EXPECT_EQ(b->who, 8);
        EXPECT_TRUE(being) << "the creature answers a being in the same frame";
        EXPECT_EQ(b->x, 15);
        EXPECT_EQ(b->y, 10);
        ++creatureLines;
      }
    }
    FlipScreen();
  }
  // Two beings, each a chance of 1 in 32 and a word two times in three.
  EXPECT_GT(beingLines, 600);
  // The expected count is 20000 x 2 x 1/32 x 2/3, about 833, and the bounds leave wide room for
  // chance.
  EXPECT_LT(beingLines, 1100);
  // The creature should answer roughly half the time: for 833 lines of the beings the bounds are
  // about 277 and 555.
  EXPECT_GT(creatureLines, beingLines / 3);
  EXPECT_LT(creatureLines, beingLines * 2 / 3);
}

TEST_F(MeetingTest, NoGibberishWhileTwoBubblesAreUpOrOnceTheBowlIsBroken) {
  for (int i = 0; i < 3000; ++i) {
    SpeechBubbles_list.Clear();
    // Both bubbles still have 500 frames to wait, so being on the list is enough to hold the
    // gibberish back. Without them about 125 words would be expected in these 3000 frames.
    AddDelayedDialogBubble(1, 1, 1, "one", "", 500, 0);
    AddDelayedDialogBubble(1, 3, 1, "two", "", 500, 0);
    QuassidsAndGrendak();
    EXPECT_EQ(SpeechBubbles_list.Count(), 2);
    FlipScreen();
  }
  GrendakX = 600;  // still walking in: the fit waits, and so does the jabber
  GrendakCounter3 = 1;
  for (int i = 0; i < 3000; ++i) {
    SpeechBubbles_list.Clear();
    QuassidsAndGrendak();
    EXPECT_EQ(SpeechBubbles_list.Count(), 0);
    // Put back after each call, since at 4 pixels a frame the creature would arrive after 88
    // frames and the fit would go on.
    GrendakX = 600;
    FlipScreen();
  }
  EXPECT_EQ(GrendakCounter3, 1);
}

TEST_F(MeetingTest, TheCreatureWalksInWithoutAShadowAndTurnsWhenItsTimerRunsOut) {
  GrendakX = 628;
  // Runs out on the third frame, while the creature is still walking at 616, so the turn does not
  // wait for its arrival.
  GrendakCounter2 = 3;
  GrendakDir = 0;
  int walking = 0;
  for (int i = 1; i <= 120; ++i) {
    const Int before = GrendakX;
    ClearDrawTrace();
    QuassidsAndGrendak();
    SpeechBubbles_list.Clear();
    const auto drawn = ImagesOf(DrawTrace(), GrendakGFX);
    // On the frame it arrives it is drawn walking and standing.
    const bool walked = before > 250, stands = GrendakX <= 250;
    // The two flags add up as 0 or 1 each, so two images are expected only on the arrival frame,
    // when x goes from 252 to 248.
    ASSERT_EQ(drawn.size(), std::size_t(walked + stands));
    for (const DrawCall& d : drawn) {
      EXPECT_EQ(d.y, Ypos);
      EXPECT_EQ(d.x, GrendakX);
    }
    EXPECT_EQ(ImagesOf(DrawTrace(), ShadowPlayer).size(), 2u) << "the beings' shadows only";
    if (walked) {
      ++walking;
      EXPECT_EQ(GrendakX, before - 4);
      EXPECT_TRUE(drawn[0].frame >= 5 && drawn[0].frame <= 9) << drawn[0].frame;
    }
    if (stands) {
      // Standing frames are 10 to 12 for direction 0 and 15 to 17 for direction 1.
      EXPECT_EQ(drawn.back().frame, 10 + 5 * GrendakDir + GrendakFrame);
      EXPECT_LE(GrendakFrame, 2);
    }
    if (i == 3) {
      EXPECT_EQ(GrendakDir, 1) << "turned when the timer ran out";
      EXPECT_GE(GrendakCounter2, 240);
      EXPECT_LE(GrendakCounter2, 480);
    }
  }
  EXPECT_EQ(walking, 95) << "628 - 4 x 95 = 248";
  EXPECT_EQ(GrendakX, 248);
}

TEST_F(MeetingTest, TheCreaturesFitLasts250Frames) {
  GrendakCounter3 = 1;
  // Facing this way it would normally stand on frames 15 to 17. The poses of 10 and 20 below show
  // that the fit ignores the direction.
  GrendakDir = 1;
  std::vector<int> huh, pose20;
  int firstPointing = 0, modeAt = 0;
  for (int n = 1; n <= 260 && GrendakMode == 14; ++n) {
    // A new bubble goes in before each frame, so the empty list afterwards shows that the fit
    // clears it throughout and not just at its start.
    AddDelayedDialogBubble(1, 1, 1, "anything", "", 0, 0);
    ClearDrawTrace();
    QuassidsAndGrendak();
    EXPECT_EQ(SpeechBubbles_list.Count(), 0) << n << ": no bubble survives a frame";
    // Read on each pass, so a sound is booked to the frame that played it.
    for (const String& s : Played())
      if (s == "huh") huh.push_back(n);
    if (OverrideFrame == 58 && firstPointing == 0) firstPointing = n;
    const auto body = ImagesOf(DrawTrace(), GrendakGFX);
    ASSERT_EQ(body.size(), 1u);
    if (body[0].frame == 20) {
      pose20.push_back(n);
    } else {
      EXPECT_EQ(body[0].frame, 10) << n;
    }
    const auto mark = ImagesOf(DrawTrace(), ItemsGFX);
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_EQ(mark[0].frame, 32);
    EXPECT_EQ(mark[0].x, 360);
    EXPECT_EQ(mark[0].y, Ypos - 30);
    if (GrendakMode == 100) modeAt = n;
    FlipScreen();
  }
  EXPECT_EQ(huh, (std::vector<int>{80}));
  EXPECT_EQ(firstPointing, 151);
  EXPECT_EQ(modeAt, 250);
  std::vector<int> expected;
  // The poses alternate: 58 frames of 10, then 60 of 20, 60 of 10, 60 of 20 and a last 12 of 10,
  // which makes 250.
  for (int n = 59; n <= 118; ++n) expected.push_back(n);
  for (int n = 179; n <= 238; ++n) expected.push_back(n);
  EXPECT_EQ(pose20, expected);
}

TEST_F(MeetingTest, TheHookUnderTheShelfStartsTheBowlsFallSilently) {
  struct Case {
    Float xpos;
    Int kind;
    Int expected;
  } cases[] = {
      {445, 5, 0},                  // the centre on the left bound is outside
      {446, 5, 1246},               // just inside
      {604, 5, 1246}, {605, 5, 0},  // the centre on the right bound
      {500, 1, 0},                  // another item does nothing here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xpos);
    SCOPED_TRACE(c.kind);
    GrendakBowlFall = 0;
    // Set again for each case, as the earlier calls change the creature's state and the bowl's
    // fall.
    GrendakCounter2 = 400;
    ItemsCarried_list.Clear();
    AddToInventory(c.kind);
    ItemSelected = 0;
    ItemCarried = c.kind;
    SpeechBubbles_list.Clear();
    Xpos = c.xpos;
    Examining = 0;
    // Clears the previous case's press, so that the routine sees just the one use key pressed
    // below.
    FlushKeys();
    kit::PlayedSounds();
    KeyPressEvent(usekey);
    QuassidsAndGrendak();
    ReleaseAllKeys();
    EXPECT_EQ(GrendakBowlFall, c.expected);
    // The fall must start without this line being spoken. The only sound expected is the touch of
    // the glass, and none when nothing happens.
    for (SpeechBubbles* b : SpeechBubbles_list) EXPECT_NE(b->txt1, "AHA...that did something!");
    const std::vector<String> played = Played();
    EXPECT_EQ(played, c.expected ? std::vector<String>{"glasstouch"} : std::vector<String>{});
  }
}

}  // namespace
