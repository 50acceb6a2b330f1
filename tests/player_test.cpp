// Player control (walking, room changes, the console and the ship's door, the key
// gates) and the player drawing (sheet and frame per pose, shadows), on the
// headless platform with small stand-in sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "platform/trace.h"
#include "tests/harness/harness.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Appends the low byte first, the byte order RIFF files use, and drops whatever lies above 16
// bits. 0x2B11 goes in as 0x11, 0x2B.
void Put16(Bytes& b, unsigned v) {
  b.push_back(v & 255);
  b.push_back((v >> 8) & 255);
}
// Low half first, so that together with Put16 the four bytes come out in little-endian order.
void Put32(Bytes& b, unsigned long v) {
  Put16(b, v & 0xffff);
  Put16(b, (v >> 16) & 0xffff);
}

// A short 8-bit mono click, enough for the registry to hold a sound of that name.
Bytes MakeWav() {
  // One byte per sample at 11025 Hz, so 441 samples last 40 ms.
  const unsigned long n = 441;
  Bytes b = {'R', 'I', 'F', 'F'};
  // The RIFF size counts what follows this field: 4 bytes for "WAVE", 8 + 16 for the format chunk
  // and 8 for the data chunk's header make 36, then the samples, 477 in all. It has to change
  // along with any chunk added below.
  Put32(b, 36 + n);
  for (char c : String("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
  // The length of the plain PCM format chunk. The fields after it are format 1 (PCM), one channel,
  // the sample rate, the bytes per second, the bytes per sample frame and the bits per sample.
  // With one byte per frame the two rates are equal.
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, 1);
  Put32(b, 11025);
  Put32(b, 11025);
  Put16(b, 1);
  Put16(b, 8);
  for (char c : String("data")) b.push_back(static_cast<unsigned char>(c));
  Put32(b, n);
  // 8-bit WAV samples are unsigned with silence at 128, so this is a small sawtooth running from
  // 128 to 147.
  for (unsigned long i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(128 + (i % 20)));
  return b;
}

// Registers the bytes under a name once per process but loads the sound on each call, because
// SetUp empties Sound::List before every test while the registered data stays.
void LoadTestSound(const String& name) {
  // IncbinAdd is handed a raw pointer into these buffers. A deque leaves its elements in place on
  // push_back, and being static it outlives the single tests; a vector of Bytes could move them as
  // it grows.
  static std::deque<Bytes> kept;
  if (IncbinLen(name) == 0) {
    kept.push_back(MakeWav());
    IncbinAdd(name, kept.back().data(), kept.back().size());
  }
  Sound::Load(name, 0, 0);
}

// Fixture for the steering and drawing tests. Game state lives in globals, so SetUp resets it and
// puts one-pixel sheets in place of the pictures. The tests then read what happened from three
// records: the names of traced calls, the draw trace and the sound trace.
class PlayerTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    if (HasFatalFailure()) return;
    FillNameTablesAndSequences();
    SetAndResetNeededVars();
    SpeechBubbles_list.Clear();
    ItemsCarried_list.Clear();
    // Sheets with the right number of frames; a frame outside a sheet would draw
    // nothing and so show up in the trace as a missing call.
    PlayerGFX = CreateImage(1, 1, 68);
    // Eight frames: the idle test expects 0 to 3 facing right and the same poses plus 4 facing
    // left.
    PlayerIdleGFX = CreateImage(1, 1, 8);
    PelkaFrames = CreateImage(1, 1, 77);
    ZorvakBlueGFX = CreateImage(1, 1, 36);
    ShadowPlayer = CreateImage(1, 1, 1);
    ShadowZorvak = CreateImage(1, 1, 1);
    Sound::List.Clear();
    for (const char* name : {"S_ChangeScreen.wav", "shuffleinv_items.wav", "S_keyboard.wav"})
      LoadTestSound(name);
    SoundON = 1;
    // The callback holds this fixture's address, so TearDown has to take it out before the fixture
    // is destroyed.
    SetCallTrace([this](const String& name) { calls.push_back(name); });
    // The world selector and the speech log run loops of their own: Escape, hit
    // on each of their passes, confirms the one and leaves the other.
    OnFrame([](long) {
      KeyPressEvent(KEY_ESCAPE);
      KeyReleaseEvent(KEY_ESCAPE);
    });
    // Cleared last, so that nothing drawn or played during the set-up is counted by a test.
    ClearDrawTrace();
    ClearSoundTrace();
  }
  void TearDown() override {
    SetCallTrace(nullptr);
    // Held keys and pending presses belong to the platform and not to the fixture; left alone they
    // would steer the next test.
    ReleaseAllKeys();
    FlushKeys();
    Sound::List.Clear();
    HeadlessTest::TearDown();
  }

  bool Called(const String& name) const {
    return std::find(calls.begin(), calls.end(), name) != calls.end();
  }
  int CountOf(const String& name) const {
    return int(std::count(calls.begin(), calls.end(), name));
  }
  // Counts the plays since the last ClearSoundTrace. Embedded sounds carry the "incbin::" prefix
  // in the trace, which callers leave out of the name.
  int Plays(const String& url) const {
    int n = 0;
    for (const SoundEvent& e : SoundTrace())
      if (e.kind == SoundEventKind::Play && e.url == "incbin::" + url) ++n;
    return n;
  }
  // Replaces the whole inventory. The order given is the slot order counted from 0, so with {1,
  // 23} an ItemSelected of 1 means kind 23.
  static void Carry(std::initializer_list<Int> kinds) {
    ItemsCarried_list.Clear();
    for (Int k : kinds) ItemsCarried_list.NewLast()->whichtype = k;
  }
  // A complete press and release before Controls runs: the press stays pending until something
  // reads it or FlushKeys drops it, and the key is no longer down. Hold leaves the key down, which
  // is what walking needs.
  static void Hit(Int code) {
    KeyPressEvent(code);
    KeyReleaseEvent(code);
  }
  static void Hold(Int code) { KeyPressEvent(code); }

  // The image calls of the trace.
  static std::vector<DrawCall> Images() {
    std::vector<DrawCall> out;
    for (const DrawCall& c : DrawTrace())
      if (c.kind == DrawKind::Image) out.push_back(c);
    return out;
  }
  // One ShowPlayer call; answers the figure's draw (the last image call).
  DrawCall Draw(Int working = 0, Int overrideArg = 0) {
    // The trace is emptied first, so draws from before this call are lost. ShowPlayer draws the
    // shadow before the figure, which is why the last image is the figure.
    ClearDrawTrace();
    ShowPlayer(working, overrideArg);
    std::vector<DrawCall> im = Images();
    if (im.empty()) {
      // ASSERT macros need a void function, so the failure is recorded here and an empty call goes
      // back; the caller's own comparisons then fail without reading past an empty vector.
      ADD_FAILURE() << "nothing drawn";
      DrawCall none;
      none.kind = DrawKind::Image;
      return none;
    }
    return im.back();
  }

  std::vector<String> calls;
};

// ---- Walking ----

enum Keys { kLeft = 1, kRight = 2, kBoth = 3 };

// One walk: the starting state, the keys held as Keys bits, the number of Controls calls, and what
// must hold after the last of them. `who` is 0 for the hero, 1 for the companion and 4 for the
// casing; retningAfter is 0 facing right and 1 facing left.
struct WalkRow {
  const char* what;
  Byte who;
  Int world, screen;
  Float x;
  Int leftmost, rightmost;
  int keys, frames;
  Int screenAfter;
  Float xAfter;
  Byte enteredFrom;  // 0: no crossing
  bool bubblesCleared, walkStepped;
  Int retningAfter;
};

// A walk moves 5 units per call and leaves the room past 949 on the right or below -75 on the
// left. From 512, 87 calls reach 947 and stay, and the 88th reaches 952 and crosses. From 800, 175
// calls to the left end at -75, still inside, and the 176th crosses. A refused crossing puts the
// figure back on the limit itself, yet still records the side in RoomEnteredFrom.
TEST_F(PlayerTest, WalkingAcrossEdgesAndStripEnds) {
  const WalkRow rows[] = {
      {"right out of room 5", 0, 1, 5, 512.0f, 11, 16, kRight, 88, 6, -75.0f, 1, true, true, 0},
      {"right out of room 6", 0, 1, 6, 945.0f, 11, 16, kRight, 1, 7, -75.0f, 1, true, true, 0},
      // Room 7 itself keeps the strip's right end at 7.
      {"right end of room 7", 0, 1, 7, 945.0f, 11, 7, kRight, 1, 7, 949.0f, 1, false, false, 0},
      {"right end of room 7, casing", 4, 1, 7, 945.0f, 11, 7, kRight, 1, 7, 949.0f, 1, true,
       false, 0},
      {"right end of a strip, companion", 1, 1, 16, 945.0f, 11, 16, kRight, 1, 16, 949.0f, 1,
       false, false, 0},
      {"left end of a strip", 0, 1, 11, -73.0f, 11, 16, kLeft, 1, 11, -75.0f, 2, true, false, 1},
      {"pushing at the left end clears again", 0, 1, 11, -73.0f, 11, 16, kLeft, 3, 11, -75.0f, 2,
       true, false, 1},
      {"left inside a strip", 0, 1, 14, -73.0f, 11, 16, kLeft, 1, 13, 949.0f, 2, true, true, 1},
      {"right inside a strip", 0, 1, 13, 945.0f, 11, 16, kRight, 1, 14, -75.0f, 1, true, true, 0},
      {"-75 is still inside", 0, 1, 14, 800.0f, 11, 16, kLeft, 175, 14, -75.0f, 0, false, true, 1},
      {"-80 crosses", 0, 1, 14, 800.0f, 11, 16, kLeft, 176, 13, 949.0f, 2, true, true, 1},
      {"ship's exit in world 0", 0, 0, 5, -73.0f, 0, 0, kLeft, 3, 5, -75.0f, 2, true, false, 1},
      {"ship's exit in world 1", 0, 1, 5, -73.0f, 0, 0, kLeft, 1, 16, 800.0f, 2, true, true, 1},
      {"ship's exit in world 2", 1, 2, 5, -73.0f, 0, 0, kLeft, 1, 25, 700.0f, 2, true, true, 1},
      {"world 6 clamps on the left", 0, 6, 99, -73.0f, 99, 99, kLeft, 1, 99, -75.0f, 2, true,
       false, 1},
      {"world 6 clamps on the right", 0, 6, 99, 945.0f, 99, 99, kRight, 1, 99, 949.0f, 1, false,
       false, 0},
      // A damaged save's world has no landing place: the door stays shut.
      {"ship's exit in world 9", 0, 9, 5, -73.0f, 0, 0, kLeft, 1, 5, -75.0f, 2, true, false, 1},
      {"both walk keys", 0, 1, 6, 500.0f, 11, 16, kBoth, 10, 6, 500.0f, 0, false, true, 0},
  };
  for (const WalkRow& r : rows) {
    SCOPED_TRACE(r.what);
    // The rows share the globals, so each starts from a full reset. RoomEnteredFrom is zeroed as
    // well, which lets 0 stand for "no crossing" in the table.
    SetAndResetNeededVars();
    SpeechBubbles_list.Clear();
    WhoPlays = r.who;
    CurrentWorld = r.world;
    Screen = r.screen;
    Xpos = r.x;
    LeftmostScreen = r.leftmost;
    RightmostScreen = r.rightmost;
    RoomEnteredFrom = 0;
    ReleaseAllKeys();
    if (r.keys & kLeft) Hold(leftkey);
    if (r.keys & kRight) Hold(rightkey);
    // Runs one call fewer than the row asks for, as the last is made below with the bubble in
    // place. A bubble added earlier could be cleared by an earlier call, and the row that keeps
    // pushing at the left end would prove nothing.
    for (int k = 1; k < r.frames; ++k) Controls();
    // The last frame: a bubble showing, and the walk frame one tick from its step.
    AddDelayedDialogBubble(1, 1, 1, "x", "", 0, 0);
    Frame = 2;
    FrameDelay = 7;
    Controls();
    ReleaseAllKeys();

    EXPECT_EQ(Screen, r.screenAfter);
    EXPECT_EQ(Xpos, r.xAfter);
    EXPECT_EQ(RoomEnteredFrom, r.enteredFrom);
    EXPECT_EQ(SpeechBubbles_list.IsEmpty(), r.bubblesCleared);
    // Frame was put at 2 just before the last call, so any other value means that the walk stepped
    // or its frame was reset by that call.
    EXPECT_EQ(Frame != 2, r.walkStepped);
    EXPECT_EQ(Retning, r.retningAfter);
    // Held walk keys keep the figure out of the idle state even when it gets nowhere: at a strip's
    // end, or with both keys down, where +5 and -5 cancel out.
    EXPECT_EQ(Idle, 0);
    EXPECT_EQ(IdleCounter, 0);
  }
}

// With the thaw flag set the strip of world 1 starts at room 10; other tests use 11 for the time
// before it. The hero lands at x 800, as the walking table shows, which lies between the door's
// limits 770 and 875, so he arrives standing at the door.
TEST_F(PlayerTest, LeavingTheShipSetsUpTheWorld) {
  CurrentWorld = 1;
  MetraxCryoTombThaw = 1;
  Screen = 5;
  Xpos = -73.0f;
  Hold(leftkey);
  Controls();
  EXPECT_EQ(Screen, 16);
  EXPECT_EQ(LeftmostScreen, 10);
  EXPECT_EQ(RightmostScreen, 16);
  EXPECT_EQ(OmbrelScreen, 16);
  EXPECT_EQ(OmbrelAtX1, 770);
  EXPECT_EQ(OmbrelAtX2, 875);
}

TEST_F(PlayerTest, ARefusedCrossingStillPreparesTheRefusedRoom) {
  // Out of the left end of room 11 before the thaw: the refused number is 10, whose
  // preparation restarts the console room's column counters.
  CurrentWorld = 1;
  Screen = 11;
  LeftmostScreen = 11;
  RightmostScreen = 16;
  Xpos = -73.0f;
  // These start at values other than the ones expected below, so that a preparation that did not
  // run would show. The particle added here serves the same end.
  FrameDelay2 = 5;
  ConsoleRoomColumnFrame = 6;
  OnlyFireMgsOnceEachScreen = 1;
  Particles2_list.NewLast();
  Hold(leftkey);
  Controls();
  EXPECT_EQ(Screen, 11);
  EXPECT_EQ(FrameDelay2, 0);
  EXPECT_EQ(ConsoleRoomColumnFrame, 0);
  EXPECT_EQ(OnlyFireMgsOnceEachScreen, 0);
  EXPECT_TRUE(Particles2_list.IsEmpty());
}

// With no key held, one call marks the figure as idle, puts the walk frame back to 0 and adds one
// to the rest count.
TEST_F(PlayerTest, StandingStillCountsTowardsTheIdlePose) {
  Frame = 4;
  IdleCounter = 10;
  Controls();
  EXPECT_EQ(Idle, 1);
  EXPECT_EQ(Frame, 0);
  EXPECT_EQ(IdleCounter, 11);
  // The count wraps instead of overflowing after a very long rest.
  IdleCounter = 0x7fffffff;
  Controls();
  EXPECT_EQ(IdleCounter, Int(0x80000000u));
}

// ---- The console and the ship's door ----

enum class Outcome { Nothing, Selector, Enter, BubbleNotNow, BubbleCantLeave, BubbleCantFit };

// One press of use or up at a place, and its outcome. blocked goes to LeaveInOmbrelBlocked,
// finalStage to InitiateLastPelkaPuzzle, wireFix to Room20WireFix and cocoons to Room26Metraxmen.
struct UseRow {
  const char* what;
  Byte who;
  Int screen;
  Float x;
  bool upKey;
  Byte blocked, finalStage;
  Int wireFix;
  Byte cocoons;
  Outcome outcome;
};

// The console's span leaves out its ends, 360 and 530, while the door's includes 770 and 875. The
// hero is refused at the console when just one of wires and cocoons is done or at final stage 3;
// at stage 2 nothing happens, not even a bubble. These flags do not hold back the companion or the
// casing, and the casing answers to the use key but not to up.
TEST_F(PlayerTest, UseAtTheConsoleAndTheDoor) {
  const UseRow rows[] = {
      {"console at 360", 0, 5, 360.0f, false, 0, 0, 0, 0, Outcome::Nothing},
      {"console at 360.5", 0, 5, 360.5f, false, 0, 0, 0, 0, Outcome::Selector},
      {"console at 529.5", 0, 5, 529.5f, false, 0, 0, 0, 0, Outcome::Selector},
      {"console at 530", 0, 5, 530.0f, false, 0, 0, 0, 0, Outcome::Nothing},
      {"console by the up key", 0, 5, 450.0f, true, 0, 0, 0, 0, Outcome::Selector},
      {"console, wires fixed only", 0, 5, 450.0f, false, 0, 0, 1, 0, Outcome::BubbleNotNow},
      {"console, cocoons fried only", 0, 5, 450.0f, false, 0, 0, 0, 1, Outcome::BubbleNotNow},
      {"console, both done", 0, 5, 450.0f, false, 0, 0, 1, 1, Outcome::Selector},
      {"console, final stage 3", 0, 5, 450.0f, false, 0, 3, 0, 0, Outcome::BubbleNotNow},
      {"console, final stage 2", 0, 5, 450.0f, false, 0, 2, 0, 0, Outcome::Nothing},
      {"console, final stage 2, both done", 0, 5, 450.0f, false, 0, 2, 1, 1, Outcome::Nothing},
      {"console, companion", 1, 5, 450.0f, false, 0, 3, 1, 0, Outcome::Selector},
      {"console, casing", 4, 5, 450.0f, false, 0, 3, 1, 0, Outcome::Selector},
      {"console, casing by the up key", 4, 5, 450.0f, true, 0, 0, 0, 0, Outcome::Nothing},
      {"door at 770", 0, 16, 770.0f, false, 0, 0, 0, 0, Outcome::Enter},
      {"door at 875", 0, 16, 875.0f, false, 0, 0, 0, 0, Outcome::Enter},
      {"door at 769.5", 0, 16, 769.5f, false, 0, 0, 0, 0, Outcome::Nothing},
      {"door at 875.5", 0, 16, 875.5f, false, 0, 0, 0, 0, Outcome::Nothing},
      {"door by the up key", 0, 16, 800.0f, true, 0, 0, 0, 0, Outcome::Enter},
      {"door in another room", 0, 15, 800.0f, false, 0, 0, 0, 0, Outcome::Nothing},
      {"door while leaving is blocked", 0, 16, 800.0f, false, 1, 0, 0, 0,
       Outcome::BubbleCantLeave},
      {"door, companion, blocked", 1, 16, 800.0f, false, 1, 0, 0, 0, Outcome::Enter},
      {"door, casing", 4, 16, 800.0f, false, 0, 0, 0, 0, Outcome::BubbleCantFit},
      {"door, casing by the up key", 4, 16, 800.0f, true, 0, 0, 0, 0, Outcome::Nothing},
  };
  for (const UseRow& r : rows) {
    SCOPED_TRACE(r.what);
    // Presses still pending from the row before, such as the Escapes hit while the selector ran,
    // would otherwise be read in this one.
    FlushKeys();
    SetAndResetNeededVars();
    SpeechBubbles_list.Clear();
    // A marker: preparing a room empties this list, as the refused crossing shows. Finding one
    // particle afterwards proves that going in by the door ran no such preparation.
    Particles2_list.NewLast();
    calls.clear();
    ClearSoundTrace();
    WhoPlays = r.who;
    CurrentWorld = 1;
    Screen = r.screen;
    Xpos = r.x;
    // Facing left at the start, so that the turn to the right on entering can be seen.
    Retning = 1;
    LeftmostScreen = 11;
    RightmostScreen = 16;
    OmbrelScreen = 16;
    OmbrelAtX1 = 770;
    OmbrelAtX2 = 875;
    RoomEnteredFrom = 2;
    LeaveInOmbrelBlocked = r.blocked;
    InitiateLastPelkaPuzzle = r.finalStage;
    Room20WireFix = r.wireFix;
    Room26Metraxmen = r.cocoons;
    Hit(r.upKey ? upkey : usekey);

    Controls();

    EXPECT_EQ(Called("WorldSelector"), r.outcome == Outcome::Selector);
    const bool entered = r.outcome == Outcome::Enter;
    EXPECT_EQ(Screen, entered ? 5 : r.screen);
    EXPECT_EQ(Xpos, entered ? 2.0f : r.x);
    EXPECT_EQ(Retning, entered ? 0 : 1);
    // (The selector clicks on its own.)
    if (r.outcome != Outcome::Selector) {
      EXPECT_EQ(Plays("S_ChangeScreen.wav"), entered ? 1 : 0);
    }
    // Entering through the door keeps the world, the strip and everything else.
    EXPECT_EQ(CurrentWorld, 1);
    EXPECT_EQ(LeftmostScreen, 11);
    EXPECT_EQ(RightmostScreen, 16);
    EXPECT_EQ(RoomEnteredFrom, 2);
    EXPECT_EQ(Particles2_list.Count(), 1);

    struct Bubble {
      Int x, y, lines;
      const char *t1, *t2;
      Int delay;
      Byte who;
    };
    const Bubble* want = nullptr;
    static const Bubble notNow{28, 4, 2, "No, not now - keep focus.", "Pelka needs my help now.",
                               1, 0};
    static const Bubble cantLeave{28, 4, 2, "No, I can't leave yet!", "...Still things to do.",
                                  1, 0};
    // Spoken as who 1 although WhoPlays is 4 in the rows that expect it, and with a delay of 5
    // where the hero's refusals have 1.
    static const Bubble cantFit{38, 8, 2, "I can't fit through", "the door like this!", 5, 1};
    if (r.outcome == Outcome::BubbleNotNow) want = &notNow;
    if (r.outcome == Outcome::BubbleCantLeave) want = &cantLeave;
    if (r.outcome == Outcome::BubbleCantFit) want = &cantFit;
    // The selector's passes run the console room, whose own sequences may speak;
    // what counts here is the refusals.
    if (r.outcome == Outcome::Selector) {
      for (const SpeechBubbles* b : SpeechBubbles_list) {
        EXPECT_NE(b->txt1, notNow.t1);
        EXPECT_NE(b->txt1, cantLeave.t1);
      }
      continue;
    }
    // Fatal on purpose: First() is dereferenced below, so the list has to hold exactly the one
    // bubble. A failure here also ends the rows that follow.
    ASSERT_EQ(SpeechBubbles_list.Count(), want ? 1 : 0);
    if (want) {
      const SpeechBubbles* b = SpeechBubbles_list.First();
      EXPECT_EQ(b->x, want->x);
      EXPECT_EQ(b->y, want->y);
      EXPECT_EQ(b->Lines, want->lines);
      EXPECT_EQ(b->txt1, want->t1);
      EXPECT_EQ(b->txt2, want->t2);
      EXPECT_EQ(b->DelayBeforeDisplay, want->delay);
      EXPECT_EQ(b->who, want->who);
    }
  }
}

// The door is dealt with before the walk in the same call: entering puts Xpos at 2, then the held
// key adds its 5, giving 7.
TEST_F(PlayerTest, AWalkHeldWhileEnteringStartsFromTheDoorway) {
  Screen = 16;
  OmbrelScreen = 16;
  OmbrelAtX1 = 770;
  OmbrelAtX2 = 875;
  Xpos = 800.0f;
  Hit(usekey);
  Hold(rightkey);
  Controls();
  EXPECT_EQ(Screen, 5);
  EXPECT_EQ(Xpos, 7.0f);
}

// One press is read per call and the refusals are not merged, so three presses leave three equal
// bubbles waiting.
TEST_F(PlayerTest, EveryRefusedPressQueuesItsOwnBubble) {
  WhoPlays = 4;
  Screen = 16;
  OmbrelScreen = 16;
  OmbrelAtX1 = 770;
  OmbrelAtX2 = 875;
  Xpos = 800.0f;
  for (int k = 0; k < 3; ++k) {
    Hit(usekey);
    Controls();
  }
  EXPECT_EQ(SpeechBubbles_list.Count(), 3);
  EXPECT_EQ(Screen, 16);
}

// ---- The gates ----

TEST_F(PlayerTest, WhileMovementIsDisabledOnlyTakeDropAndTheLogAct) {
  // Everything is laid out so that a gate left open would show: x 450 lies in the console's span,
  // where use opens the selector, and the three items give select something to move to. Dropping
  // slot 1 takes out kind 7, and kind 9 moves up into its place.
  DisableMovement = 1;
  Carry({1, 7, 9});
  ItemSelected = 1;
  ItemCarried = 0;
  Screen = 5;
  Xpos = 450.0f;
  Frame = 3;
  IdleCounter = 40;
  for (Int k : {pickupkey, dropkey, usekey, selectkey, SpeechLogKey}) Hit(k);
  Hold(leftkey);
  Hold(rightkey);

  Controls();

  EXPECT_TRUE(Called("PickUpItem"));
  EXPECT_TRUE(Called("DropItem"));
  EXPECT_TRUE(Called("ShowSpeechLog"));
  EXPECT_FALSE(Called("WorldSelector"));
  EXPECT_FALSE(Called("SelectNextItemInInventory"));
  // The drop left slot 1 selected; it now holds the next item.
  EXPECT_EQ(ItemSelected, 1);
  EXPECT_EQ(ItemCarried, 9);
  EXPECT_EQ(Xpos, 450.0f);
  EXPECT_EQ(Frame, 3);
  EXPECT_EQ(IdleCounter, 40);
  // The blocked presses were used up: nothing happens once movement is back.
  DisableMovement = 0;
  ReleaseAllKeys();
  calls.clear();
  // No new press is made before this call, so a selector or a selection here could come only from
  // a press kept over from the blocked one.
  Controls();
  EXPECT_FALSE(Called("WorldSelector"));
  EXPECT_FALSE(Called("SelectNextItemInInventory"));
}

// While a pose or an override frame is set, Controls returns without reading the keyboard, so the
// press stays pending and the next call acts on it. This differs from DisableMovement, which uses
// up the presses it blocks. Any value but 0 counts as a pose, including -1.
TEST_F(PlayerTest, APoseReadsNoKeyAndThePressActsAfterIt) {
  struct Pose {
    const char* what;
    Int examining, override;
  } poses[] = {{"examining", 12, 0}, {"override frame", 0, 38}, {"negative pose", -1, 0}};
  for (const Pose& p : poses) {
    SCOPED_TRACE(p.what);
    calls.clear();
    Screen = 6;
    Xpos = 300.0f;
    Idle = 0;
    IdleCounter = 7;
    Examining = p.examining;
    OverrideFrame = p.override;
    Hit(pickupkey);
    Hold(leftkey);
    Controls();
    EXPECT_FALSE(Called("PickUpItem"));
    EXPECT_EQ(Xpos, 300.0f);
    EXPECT_EQ(Idle, 0);
    EXPECT_EQ(IdleCounter, 7);
    Examining = 0;
    OverrideFrame = 0;
    // The same press, not a new one, is picked up here, and the key still held moves the figure
    // from 300 to 295.
    Controls();
    EXPECT_TRUE(Called("PickUpItem"));
    EXPECT_EQ(Xpos, 295.0f);
    ReleaseAllKeys();
  }
}

TEST_F(PlayerTest, OnlyTheHeroTheCompanionAndTheCasingAreSteered) {
  for (Byte who : {Byte(2), Byte(5), Byte(99)}) {
    SCOPED_TRACE(int(who));
    WhoPlays = who;
    Xpos = 300.0f;
    IdleCounter = 3;
    Hit(pickupkey);
    Hold(rightkey);
    calls.clear();
    Controls();
    EXPECT_FALSE(Called("PickUpItem"));
    EXPECT_EQ(Xpos, 300.0f);
    EXPECT_EQ(IdleCounter, 3);
    // Controls did not read the press for these figures, so it is still pending and has to be
    // dropped before the next row.
    FlushKeys();
  }
}

// Both the drop key and the down key drop, but one call makes at most one drop: the first uses the
// drop key's press, the second the down key's, and the third finds none. DropItem is called even
// though nothing is carried.
TEST_F(PlayerTest, TakeComesBeforeDropAndTheDownKeyWaitsItsTurn) {
  Hit(pickupkey);
  Hit(dropkey);
  Hit(downkey);
  Controls();
  ASSERT_EQ(CountOf("DropItem"), 1);
  const auto take = std::find(calls.begin(), calls.end(), "PickUpItem");
  const auto drop = std::find(calls.begin(), calls.end(), "DropItem");
  // If PickUpItem had not been called, take would be at the end of the list, behind drop, and this
  // would fail too.
  EXPECT_LT(take, drop);
  Controls();
  EXPECT_EQ(CountOf("DropItem"), 2);
  Controls();
  EXPECT_EQ(CountOf("DropItem"), 2);
}

TEST_F(PlayerTest, SelectingRefreshesTheCarriedKind) {
  Hit(selectkey);
  Controls();  // nothing carried: the press is used up without effect
  EXPECT_FALSE(Called("SelectNextItemInInventory"));

  // The start is the last slot and ItemCarried is out of date. After the press ItemSelected must
  // still point at an item, and ItemCarried must be that item's kind.
  Carry({1, 7, 9});
  ItemSelected = 2;
  ItemCarried = 0;
  ItemPulse = 3.0f;
  Index = 77;
  Hit(selectkey);
  Controls();
  EXPECT_TRUE(Called("SelectNextItemInInventory"));
  const ItemsCarried* selected = ItemsCarried_list.At(ItemSelected);
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(ItemCarried, selected->whichtype);
  EXPECT_EQ(Index, 3);
  EXPECT_EQ(ItemPulse, 144.0f);
  EXPECT_EQ(Plays("shuffleinv_items.wav"), 1);

  // The sound trace is not cleared here, so a count that stays at 1 means the second selection was
  // silent.
  SoundON = 0;
  Hit(selectkey);
  Controls();
  EXPECT_EQ(Plays("shuffleinv_items.wav"), 1);
}

// ---- Drawing ----

TEST_F(PlayerTest, TheHerosSheetAndFramePerPose) {
  // Walking left mirrors the sheet as 16 minus Frame: 3 gives 13 and 0 gives 16. Standing ignores
  // Frame and uses 7 to the right and 19 to the left.
  struct Row {
    const char* what;
    Int retning, idle, frame;
    Int expected;
  } rows[] = {
      {"walking right", 0, 0, 3, 3}, {"walking left", 1, 0, 3, 13},
      {"walking left, first frame", 1, 0, 0, 16},
      {"standing right", 0, 1, 3, 7}, {"standing left", 1, 1, 3, 19},
  };
  Xpos = 300.0f;
  Ypos = 260.0f;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Retning = r.retning;
    Idle = r.idle;
    Frame = r.frame;
    CurrentFrame = -1;
    const DrawCall c = Draw();
    EXPECT_EQ(c.image, PlayerGFX.get());
    EXPECT_EQ(c.frame, r.expected);
    EXPECT_EQ(c.x, 300.0);
    EXPECT_EQ(c.y, 260.0);
    EXPECT_EQ(CurrentFrame, r.expected);
  }
}

// The frame follows the count divided by 8, taken before it is lowered: 40 alone gives 27, 39 to
// 32 give 26, then 29, 28 and 27 for eight calls each, and 7 to 1 give 26. That is 1 + 4 * 8 + 7 =
// 40 calls, after which the figure stands again.
TEST_F(PlayerTest, TheHerosExaminePoseRunsItsCourse) {
  Examining = 40;
  std::vector<Int> frames;
  for (int k = 0; k < 40; ++k) frames.push_back(Draw().frame);
  std::vector<Int> expected = {27};
  for (Int f : {26, 29, 28, 27}) expected.insert(expected.end(), 8, f);
  expected.insert(expected.end(), 7, 26);
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(Examining, 0);
  Idle = 1;
  Retning = 0;
  EXPECT_EQ(Draw().frame, 7);
}

TEST_F(PlayerTest, TheIdlePoseAfterTwoHundredAndFiftyRestingFrames) {
  // The idle step moves on at each tenth call when FrameDelay starts at 0: calls 1 to 9 show entry
  // 0, calls 10 to 19 entry 1, and call 80 is back at entry 0. The 160 calls cover two rounds.
  const Int seq[8] = {0, 1, 2, 3, 2, 1, 0, 0};
  for (Int retning : {0, 1}) {
    SCOPED_TRACE(retning);
    Retning = retning;
    Idle = 1;
    IdleCounter = 251;
    IdleFrame = 0;
    FrameDelay = 0;
    for (int call = 1; call <= 160; ++call) {
      const DrawCall c = Draw();
      ASSERT_EQ(c.image, PlayerIdleGFX.get()) << "call " << call;
      ASSERT_EQ(c.frame, seq[(call / 10) % 8] + 4 * retning) << "call " << call;
      ASSERT_EQ(CurrentFrame, c.frame);
    }
  }
  // At 250 the figure still stands.
  IdleCounter = 250;
  EXPECT_EQ(Draw().image, PlayerGFX.get());
}

// The override leaves the other poses as they were: CurrentFrame is not written and Examining does
// not count down, so a pose goes on where it stopped. The casing keeps its own height, 260 + 54 =
// 314.
TEST_F(PlayerTest, TheOverrideFrameWinsOverEveryPose) {
  struct Row {
    Byte who;
    Int override;
    const TImage* sheet;
    double y;
  } rows[] = {{0, 67, &PlayerGFX, 260}, {1, 67, &PelkaFrames, 260}, {4, 33, &ZorvakBlueGFX, 314}};
  Ypos = 260.0f;
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.who));
    WhoPlays = r.who;
    OverrideFrame = r.override;
    Examining = 10;
    IdleCounter = 300;
    CurrentFrame = 5;
    // The argument only selects the rule: the frame comes from the global.
    const DrawCall c = Draw(1, 7);
    EXPECT_EQ(c.image, r.sheet->get());
    EXPECT_EQ(c.frame, r.override);
    EXPECT_EQ(c.y, r.y);
    EXPECT_EQ(CurrentFrame, 5);
    EXPECT_EQ(Examining, 10);
  }
}

// The work step moves on every ten calls through twenty entries, and the keyboard sounds on each
// call spent in entry 11, that is calls 110 to 119. The hero's table holds offsets to which 20 is
// added; the other two hold frame numbers as they are.
TEST_F(PlayerTest, WorkingAtTheConsoleTypesAndClicks) {
  struct Row {
    Byte who;
    const TImage* sheet;
  } rows[] = {{0, &PlayerGFX}, {1, &PelkaFrames}, {4, &ZorvakBlueGFX}};
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.who));
    WhoPlays = r.who;
    WorkFrame = 0;
    FrameDelay = 0;
    ClearSoundTrace();
    std::vector<int> clicks;
    for (int call = 1; call <= 200; ++call) {
      const int before = Plays("S_keyboard.wav");
      const DrawCall c = Draw(1, 0);
      const Int index = (call / 10) % 20;
      Int expected = r.who == 0   ? WorkingFrameSequence[index] + 20
                     : r.who == 1 ? WorkingFrameSequencePelka[index]
                                  : WorkingFrameSequenceZorvak[index];
      ASSERT_EQ(c.image, r.sheet->get()) << "call " << call;
      ASSERT_EQ(c.frame, expected) << "call " << call;
      ASSERT_EQ(CurrentFrame, expected);
      if (Plays("S_keyboard.wav") > before) clicks.push_back(call);
    }
    std::vector<int> expectedClicks;
    for (int call = 110; call < 120; ++call) expectedClicks.push_back(call);
    EXPECT_EQ(clicks, expectedClicks);
  }
  SoundON = 0;
  WhoPlays = 0;
  // The entry that clicks, so silence here comes from SoundON and not from the step.
  WorkFrame = 11;
  FrameDelay = 0;
  ClearSoundTrace();
  Draw(1, 0);
  EXPECT_EQ(Plays("S_keyboard.wav"), 0);
}

// Facing left mirrors her rows: walking frame 4 becomes 29 - 4 = 25, standing 7 becomes 29 - 7 =
// 22, and idle 10 becomes 49 - 10 = 39. She has no idle sheet of her own; all of it comes from
// PelkaFrames.
TEST_F(PlayerTest, TheCompanionsRows) {
  WhoPlays = 1;
  struct Row {
    const char* what;
    Int retning, idle, frame, idleCounter;
    Int expected;
  } rows[] = {
      {"walking right", 0, 0, 4, 0, 4},   {"walking left", 1, 0, 4, 0, 25},
      {"standing right", 0, 1, 4, 0, 7},  {"standing left", 1, 1, 4, 0, 22},
      {"idle right", 0, 1, 0, 251, 10},   {"idle left", 1, 1, 0, 251, 39},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Retning = r.retning;
    Idle = r.idle;
    Frame = r.frame;
    IdleCounter = r.idleCounter;
    IdleFrame = 0;
    FrameDelay = 0;
    const DrawCall c = Draw();
    EXPECT_EQ(c.image, PelkaFrames.get());
    EXPECT_EQ(c.frame, r.expected);
    EXPECT_EQ(CurrentFrame, r.expected);
  }
  // The idle loop facing left mirrors 10..12 to 39..37.
  Retning = 1;
  IdleCounter = 251;
  IdleFrame = 2;
  FrameDelay = 0;
  EXPECT_EQ(Draw().frame, 49 - IdleFrameSequencePelka[2]);

  // Examining she works as at a console, and the pose counts down.
  IdleCounter = 0;
  Examining = 3;
  WorkFrame = 4;
  FrameDelay = 0;
  // Three calls are too few for the work step to move on, so the frame stays at entry 4 while the
  // pose loses one per call.
  for (Int left = 2; left >= 0; --left) {
    EXPECT_EQ(Draw().frame, WorkingFrameSequencePelka[4]);
    EXPECT_EQ(Examining, left);
  }
}

// The casing is drawn 54 below Ypos and takes its frame from ZorvakFrame, plus 6 facing left.
// CurrentFrame gets just the row's base, 0 or 6, and is left alone once the rest count is past its
// limit, hence the -1.
TEST_F(PlayerTest, TheCasingHoversAtItsOwnHeight) {
  WhoPlays = 4;
  Xpos = 300.0f;
  Ypos = 260.0f;
  Carry({1});
  struct Row {
    const char* what;
    Int retning, idleCounter, zorvakFrame;
    Int expected, currentFrame;
  } rows[] = {
      {"right", 0, 0, 1, 1, 0},
      {"left", 1, 0, 2, 8, 6},
      {"idle left keeps facing left", 1, 300, 1, 7, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Retning = r.retning;
    IdleCounter = r.idleCounter;
    ZorvakFrame = r.zorvakFrame;
    ZorvakFrameDelay = 0;
    CurrentFrame = -1;
    const DrawCall c = Draw();
    EXPECT_EQ(c.image, ZorvakBlueGFX.get());
    EXPECT_EQ(c.frame, r.expected);
    EXPECT_EQ(c.x, 300.0);
    EXPECT_EQ(c.y, 314.0);
    EXPECT_EQ(CurrentFrame, r.currentFrame);
  }
}

// A count above 40 is cut to 40, and it goes down only in calls where ZorvakFrame is 0, so the
// pose lasts longer than its number suggests. Entry 0 belongs to 40 and entry 17 to 7 lowered to
// 6, which fits (40 - 6) / 2.
TEST_F(PlayerTest, TheCasingsExaminePoseCountsOnlyOnRobotFrameZero) {
  WhoPlays = 4;
  Retning = 0;
  Examining = 50;  // lowered to 40 first
  ZorvakFrame = 1;
  ZorvakFrameDelay = 0;
  DrawCall c = Draw();
  EXPECT_EQ(Examining, 40);
  EXPECT_EQ(c.frame, WorkingFrameSequenceZorvak[0]);
  EXPECT_EQ(CurrentFrame, c.frame);
  ZorvakFrame = 0;
  ZorvakFrameDelay = 0;
  Draw();
  EXPECT_EQ(Examining, 39);
  Examining = 7;
  ZorvakFrame = 0;
  ZorvakFrameDelay = 0;
  EXPECT_EQ(Draw().frame, WorkingFrameSequenceZorvak[17]);
  EXPECT_EQ(Examining, 6);
}

TEST_F(PlayerTest, TheCasingOffersTheGunOnlyStandingOrWalking) {
  WhoPlays = 4;
  Xpos = 300.5f;
  struct Row {
    const char* what;
    // An initializer_list only points at its values. They live as long as rows because each list
    // is braced in place; a Row copied to outlast the array would be left with a dangling list.
    std::initializer_list<Int> carried;
    Int selected, idleCounter, examining;
    bool offered;
  } rows[] = {
      {"gun selected", {1, 23}, 1, 0, 0, true},
      {"gun carried, not selected", {1, 23}, 0, 0, 0, false},
      {"gun selected, idle", {1, 23}, 1, 300, 0, false},
      {"gun selected, examining", {1, 23}, 1, 0, 5, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Carry(r.carried);
    ItemSelected = r.selected;
    IdleCounter = r.idleCounter;
    Examining = r.examining;
    calls.clear();
    Draw();
    EXPECT_EQ(Called("UseRange"), r.offered);
    // numreturn holds the kind in the selected slot, 23 for the gun or 1 for the other item. It is
    // checked just for the rows where the casing neither idles nor examines.
    if (r.idleCounter == 0 && r.examining == 0) {
      EXPECT_EQ(numreturn, r.offered ? 23 : 1);
    }
  }
  // The hero with the gun selected never offers it.
  WhoPlays = 0;
  Carry({1, 23});
  ItemSelected = 1;
  IdleCounter = 0;
  Examining = 0;
  calls.clear();
  Draw();
  EXPECT_FALSE(Called("UseRange"));
}

// The shadow lies at Ypos + 278 = 538 and is shifted from Xpos by figure and facing: 10 for the
// hero both ways, 25 or -10 for the companion, -5 or 5 for the casing. Its alpha is 0.3 whatever
// the fade, while the figure takes NewFade.
TEST_F(PlayerTest, ShadowsUnderEachFigure) {
  struct Row {
    Byte who;
    Int retning;
    const TImage* shadow;
    double x;
  } rows[] = {
      {0, 0, &ShadowPlayer, 310}, {0, 1, &ShadowPlayer, 310}, {1, 0, &ShadowPlayer, 325},
      {1, 1, &ShadowPlayer, 290}, {4, 0, &ShadowZorvak, 295}, {4, 1, &ShadowZorvak, 305},
  };
  Xpos = 300.0f;
  Ypos = 260.0f;
  NewFade = 0.5f;
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << int(r.who) << " facing " << r.retning);
    WhoPlays = r.who;
    Retning = r.retning;
    ClearDrawTrace();
    ShowPlayer(0, 0);
    const std::vector<DrawCall> im = Images();
    ASSERT_EQ(im.size(), 2u);
    EXPECT_EQ(im[0].image, r.shadow->get());
    EXPECT_EQ(im[0].x, r.x);
    EXPECT_EQ(im[0].y, 538.0);
    EXPECT_NEAR(im[0].alpha, 0.3, 1e-6);
    EXPECT_NEAR(im[1].alpha, 0.5, 1e-6);  // the figure at the fade level
    EXPECT_NEAR(GetAlpha(), 0.5, 1e-6);   // which stays in force
  }
  ClearDrawTrace();
  // Called alone, the shadow functions put alpha back to 1.0; it is ShowPlayer that sets the fade
  // afterwards. ShowShadowAt takes x as given, without the shift for the figure.
  DrawShadowUnderPlayer();
  EXPECT_NEAR(GetAlpha(), 1.0, 1e-6);
  ClearDrawTrace();
  ShowShadowAt(123);
  const std::vector<DrawCall> im = Images();
  ASSERT_EQ(im.size(), 1u);
  EXPECT_EQ(im[0].image, ShadowPlayer.get());
  EXPECT_EQ(im[0].x, 123.0);
  EXPECT_EQ(im[0].y, 538.0);
  EXPECT_NEAR(im[0].alpha, 0.3, 1e-6);
  EXPECT_NEAR(GetAlpha(), 1.0, 1e-6);
}

TEST_F(PlayerTest, TheTransitionalModes) {
  // 5: both shadows once, then the hero steers and is drawn in the same call.
  WhoPlays = 5;
  Xpos = 300.0f;
  PelkaX = 450;
  Retning = 1;
  Idle = 1;
  ClearDrawTrace();
  ShowPlayer(0, 0);
  std::vector<DrawCall> im = Images();
  // Two shadows and one figure: the hero drawn in this same call must not add his shadow again, or
  // it would come out darker.
  ASSERT_EQ(im.size(), 3u);
  EXPECT_EQ(im[0].image, ShadowPlayer.get());
  EXPECT_EQ(im[0].x, 310.0);
  EXPECT_EQ(im[1].image, ShadowPlayer.get());
  EXPECT_EQ(im[1].x, 450.0);
  EXPECT_EQ(im[2].image, PlayerGFX.get());
  EXPECT_EQ(im[2].frame, 19);
  EXPECT_EQ(WhoPlays, 0);

  // 99: nothing drawn, but the robots' frame goes on and the fade is set.
  WhoPlays = 99;
  NewFade = 0.25f;
  ZorvakFrame = 0;
  // One tick short of the step, so a single call moves ZorvakFrame from 0 to 1.
  ZorvakFrameDelay = 12;
  ClearDrawTrace();
  ShowPlayer(0, 0);
  EXPECT_TRUE(Images().empty());
  EXPECT_EQ(ZorvakFrame, 1);
  EXPECT_NEAR(GetAlpha(), 0.25, 1e-6);
  EXPECT_EQ(WhoPlays, 99);
}

}  // namespace
