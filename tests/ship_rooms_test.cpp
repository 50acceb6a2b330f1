// The ship's library and wardrobe and the rooms at the story's end, headless: the
// library's tune and record player, its star swirl, the wardrobe's right edge, the
// home town's ship and remark, and the empty room.
#include "game/rooms/ship_rooms.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/savefile.h"
#include "game/frame/sound.h"
#include "game/rooms/drawscreen.h"
#include "tests/room_kit.h"

namespace {

using shiptest::ImagesOf;
using shiptest::PlaysOf;

// Each case runs against two registered tones of known length, so elapsed frames tell whether a
// sound is still playing. Frames are driven by hand: a test sets the globals, draws a room, flips,
// then reads the sound trace, the draw trace or the bubble list. The traces accumulate, so a case
// that counts from zero clears them first.
class ShipRoomsTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it has to be checked
    // here before going on.
    if (HasFatalFailure()) return;
    SetAndResetNeededVars();
    NewFade = 1.0f;
    Sound::List.Clear();
    tune = Register("tune_library", 2.0);      // 120 frames
    record = Register("S_Recordplayer", 1.0);  // 60 frames
    SoundON = 1;
    MusicONOFF = 1;
  }

  // An 8-bit mono WAV of the given length in the sandbox, registered by its name.
  String Register(const String& name, double seconds) {
    // The file name doubles as the registry key, which is why the tests can ask for
    // "S_Recordplayer", while the trace is searched by the returned path.
    const String path = SandboxHome() + "/" + name + ".wav";
    const std::uint32_t n = std::uint32_t(seconds * 11025);
    TStream out = WriteFile(path);
    EXPECT_NE(out, nullptr);
    if (!out) return path;
    auto u16 = [&](unsigned v) {
      WriteByte(out, Int(v & 255));
      WriteByte(out, Int(v >> 8));
    };
    WriteString(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. Two seconds give 22050 samples, so 22086 is written.
    WriteInt(out, Int(36 + n));
    WriteString(out, "WAVEfmt ");
    WriteInt(out, 16);
    u16(1);
    u16(1);
    WriteInt(out, 11025);
    WriteInt(out, 11025);
    u16(1);
    u16(8);
    WriteString(out, "data");
    WriteInt(out, Int(n));
    // A square wave swinging 32 either side of 128, the silent level of 8-bit samples; 20 samples
    // a half-wave gives about 276 Hz.
    for (std::uint32_t i = 0; i < n; ++i) WriteByte(out, (i / 20) % 2 ? 160 : 96);
    // Closed before loading, so that the loader finds the whole file.
    EXPECT_TRUE(CloseStream(out));
    EXPECT_EQ(Sound::Load(path, 0, 0), 1) << name;
    return path;
  }

  // One frame in a room: the routine and the flip that moves the clock on.
  void FrameIn(Int room) {
    Screen = room;
    DrawScreen(room);
    Flip(1);
  }
  void Frames(Int room, int n) {
    for (int i = 0; i < n; ++i) FrameIn(room);
  }
  // There is no matching release; a test that needs the key up calls FlushKeys.
  static void HoldUse() { KeyPressEvent(usekey); }

  String tune, record;
};

// The tune is armed by LibraryTuneOnlyOnce: a reset leaves it at 1 and the first play drops it to
// 0. The save below is made with the flag already spent, yet the tune is due again after loading.
TEST_F(ShipRoomsTest, TheLibraryTunePlaysOnTheFirstVisitAfterANewGameOrALoadOnly) {
  Frames(7, 3);
  EXPECT_EQ(PlaysOf(tune), 0);
  FrameIn(6);
  EXPECT_EQ(PlaysOf(tune), 1) << "the first frame in the library";
  EXPECT_EQ(LibraryTuneOnlyOnce, 0);
  Frames(6, 200);  // past its end
  Frames(7, 5);
  Frames(6, 5);
  EXPECT_EQ(PlaysOf(tune), 1) << "neither repeated nor started again on a later visit";

  // Continuing from the main menu: the reset, then the load.
  ContinueSave();
  Frames(6, 5);
  EXPECT_EQ(PlaysOf(tune), 1);
  SetAndResetNeededVars();
  ContinueLoad();
  ASSERT_EQ(ResultOfLoad, 0);
  Frames(6, 5);
  EXPECT_EQ(PlaysOf(tune), 2) << "once more after the load";

  SetAndResetNeededVars();
  // The second play is only five frames old here, far short of its 120, so the count rises without
  // waiting for the tune to end.
  Frames(6, 5);
  EXPECT_EQ(PlaysOf(tune), 3) << "and after a new game";
}

// A blocked tune must stay armed rather than be lost, so the flag is checked along with the plays.
TEST_F(ShipRoomsTest, TheLibraryTuneNeedsEffectsOnAndWaitsOutTheIntroduction) {
  struct Case {
    const char* what;
    Int soundOn;
    Byte intro;
    Byte music;
    int plays;
  } cases[] = {
      {"effects off", 0, 0, 1, 0},
      {"during the introduction", 1, 1, 1, 0},
      {"the effects switch decides, not the music switch", 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset comes before the switches are set, so that it cannot overwrite the case's values.
    SetAndResetNeededVars();
    Sound::Stop("all");
    ClearSoundTrace();
    SoundON = c.soundOn;
    DisableMusicDuringIntro = c.intro;
    MusicONOFF = c.music;
    ClearDrawTrace();
    Frames(6, 10);
    EXPECT_EQ(PlaysOf(tune), c.plays);
    EXPECT_EQ(LibraryTuneOnlyOnce, c.plays == 0 ? 1 : 0);
    EXPECT_EQ(ImagesOf(DrawTrace(), LibraryStars).size(), 10u) << "the swirl turns regardless";
  }
  // The introduction over, the first library frame plays it.
  SetAndResetNeededVars();
  SoundON = 1;
  DisableMusicDuringIntro = 0;
  MusicONOFF = 1;
  ClearSoundTrace();
  FrameIn(6);
  EXPECT_EQ(PlaysOf(tune), 1);
}

TEST_F(ShipRoomsTest, TheRecordPlayerPlaysItsRecordToTheEndBeforeItCanBeUsedAgain) {
  Xpos = 200;  // centre 275
  HoldUse();
  FrameIn(6);
  EXPECT_EQ(PlaysOf(record), 1);
  EXPECT_EQ(Examining, 35) << "the examine pose";
  ASSERT_EQ(SpeechBubbles_list.Count(), 1);
  EXPECT_EQ(SpeechBubbles_list.First()->txt1, "AHA...that did something!");

  // While it plays: no pose, no remark, no new start.
  SpeechBubbles_list.Clear();
  // With the starting frame this makes 51 frames, still inside the record's 60.
  for (int i = 0; i < 50; ++i) {
    Examining = 0;
    HoldUse();
    FrameIn(6);
  }
  EXPECT_EQ(PlaysOf(record), 1);
  EXPECT_EQ(Examining, 0);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());

  // Once it has ended it can be put on again.
  FlushKeys();
  // These bring the total to 71, past the record's end. The keys were flushed first, or a held use
  // key could start it again during the wait.
  Frames(6, 20);
  ASSERT_EQ(Sound::IsPlaying("S_Recordplayer"), 0);
  HoldUse();
  FrameIn(6);
  EXPECT_EQ(PlaysOf(record), 2);
}

TEST_F(ShipRoomsTest, TheRecordPlayerAnswersOnlyBetweenItsBounds) {
  struct Case {
    Float xpos;
    // Both bounds are exclusive and apply to the left edge: 125 and 275 fail, while half a pixel
    // inside either one works.
    bool plays;
  } cases[] = {{125, false}, {125.5f, true}, {274.5f, true}, {275, false}, {600, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xpos);
    // A record left playing by the previous case would refuse the new start.
    Sound::Stop("all");
    ClearSoundTrace();
    FlushKeys();
    Examining = 0;
    Xpos = c.xpos;
    HoldUse();
    FrameIn(6);
    EXPECT_EQ(PlaysOf(record), c.plays ? 1 : 0);
  }
}

TEST_F(ShipRoomsTest, TheStarSwirlGrowsAndTurnsBehindTheRoomAndStartsAgainAfter60Frames) {
  struct Case {
    // The step is added first, and only a result above 70 loses 60: 69 becomes 70 and stays, 70
    // becomes 71 and then 11, 75.5 becomes 76.5 and then 16.5.
    Float before, after;
  } cases[] = {{0, 1}, {10, 11}, {40, 41}, {69, 70}, {70, 11}, {75.5f, 16.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Sinus = c.before;
    ClearDrawTrace();
    DrawScreen(6);
    EXPECT_FLOAT_EQ(Sinus, c.after);
    // Sinus is an angle in degrees; at 11 the scale is 10 * sin(11°), about 1.908, and the
    // rotation 32 times that, about 61 degrees.
    const double f = std::fmod(10.0 * std::sin(double(c.after) * M_PI / 180.0), 180.0);
    EXPECT_NEAR(f1, f, 1e-4);
    std::vector<DrawCall> images;
    for (const DrawCall& d : DrawTrace())
      if (d.kind == DrawKind::Image) images.push_back(d);
    ASSERT_GE(images.size(), 2u);
    EXPECT_EQ(images[0].image, LibraryStars.get()) << "drawn before the room";
    EXPECT_EQ(images[1].image, LibraryRoom.get());
    EXPECT_EQ(images[0].x, 76);
    EXPECT_EQ(images[0].y, 140);
    EXPECT_NEAR(images[0].sx, f, 1e-4);
    EXPECT_NEAR(images[0].sy, f, 1e-4);
    EXPECT_NEAR(images[0].rotation, 32 * f, 1e-3);
    EXPECT_EQ(images[1].sx, 2);
    EXPECT_EQ(images[1].rotation, 0);
    // The swirl's scale and rotation must not leak into whatever is drawn next.
    double sx = 0, sy = 0;
    GetScale(&sx, &sy);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(GetRotation(), 0);
  }
  // In its cycle: from about 1.9 times at 61 degrees to 9.4 times at 301, then back.
  Sinus = 10;
  std::vector<double> scales;
  // Draws 0 to 59 use the angles 11 to 70, and draw 60 wraps to 11 again. The growth check
  // therefore stops at 59.
  for (int i = 0; i < 61; ++i) {
    ClearDrawTrace();
    DrawScreen(6);
    scales.push_back(ImagesOf(DrawTrace(), LibraryStars).at(0).sx);
  }
  EXPECT_NEAR(scales.front(), 1.908, 0.001);
  EXPECT_NEAR(scales[59], 9.397, 0.001);
  EXPECT_NEAR(scales[60], scales.front(), 1e-6) << "60 frames a cycle";
  for (int i = 1; i < 60; ++i) EXPECT_GT(scales[std::size_t(i)], scales[std::size_t(i - 1)]);
}

// The stale limit of 16 would allow a step into room 8, so the room is drawn before the controls
// are read in each frame.
TEST_F(ShipRoomsTest, WalkingRightInTheWardrobeKeepsThePlayerAtItsRightEdge) {
  RightmostScreen = 16;  // as another world's strip left it
  Screen = 7;
  Xpos = 930;
  KeyPressEvent(rightkey);
  for (int i = 0; i < 20; ++i) {
    DrawScreen(Screen);
    Controls();
    Flip(1);
    ASSERT_EQ(Screen, 7) << "room 8 is never reached";
  }
  EXPECT_EQ(RightmostScreen, 7);
  EXPECT_EQ(Xpos, 949.0f);
  // Walking left leaves it for the library as usual.
  KeyReleaseEvent(rightkey);
  Xpos = -72;
  KeyPressEvent(leftkey);
  DrawScreen(Screen);
  Controls();
  EXPECT_EQ(Screen, 6);
}

// Two shadow passes at alpha 0.25 cover 1 - 0.75 * 0.75, about 0.44 of the ground. Xpos 780 lies
// between the ship's two bounds, 720 and 825, which selects frame 6.
TEST_F(ShipRoomsTest, TheHomeTownShowsTheShipOverADoubledShadow) {
  CurrentWorld = 6;
  Screen = 99;
  OmbrelScreen = 99;
  OmbrelAtX1 = 720;
  OmbrelAtX2 = 825;
  Xpos = 780;
  ClearDrawTrace();
  DrawScreen(99);
  std::vector<DrawCall> images;
  for (const DrawCall& c : DrawTrace())
    if (c.kind == DrawKind::Image) images.push_back(c);
  ASSERT_GE(images.size(), 4u);
  EXPECT_EQ(images[0].image, BrindleGFX.get());
  const std::vector<DrawCall> shadows = ImagesOf(DrawTrace(), ShadowOmbrel);
  ASSERT_EQ(shadows.size(), 2u);
  for (const DrawCall& s : shadows) {
    EXPECT_EQ(s.x, 750);
    EXPECT_EQ(s.y, 475);
    EXPECT_NEAR(s.alpha, 0.25, 1e-6);
  }
  const std::vector<DrawCall> ship = ImagesOf(DrawTrace(), OmbrelAnims);
  ASSERT_EQ(ship.size(), 1u);
  EXPECT_EQ(ship[0].x, 770);
  EXPECT_EQ(ship[0].y, 175);
  EXPECT_EQ(ship[0].alpha, 1);
  EXPECT_EQ(ship[0].frame, 6) << "the hero at the door";
  EXPECT_EQ(GetAlpha(), 1);
}

// Screen99Msg1 latches the remark. Emptying the list before walking further left shows that the
// flag, not a bubble still waiting, prevents a repeat.
TEST_F(ShipRoomsTest, TheHomeTownRemarkComesOnceLeftOfX450) {
  CurrentWorld = 6;
  Screen = 99;
  Xpos = 450;
  FrameIn(99);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty()) << "the test is strict";
  Xpos = 449;
  FrameIn(99);
  ASSERT_EQ(SpeechBubbles_list.Count(), 1);
  const SpeechBubbles* b = SpeechBubbles_list.First();
  EXPECT_EQ(b->x, 27);
  EXPECT_EQ(b->y, 8);
  EXPECT_EQ(b->Lines, 2);
  EXPECT_EQ(b->txt1, "Ahh, such fresh air.");
  EXPECT_EQ(b->txt2, "Pelka will be happy.");
  EXPECT_EQ(b->DelayBeforeDisplay, 10);
  EXPECT_EQ(b->who, 0);
  EXPECT_EQ(Screen99Msg1, 1);
  SpeechBubbles_list.Clear();
  Xpos = 100;
  Frames(99, 5);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
}

// The reset in SetUp leaves the library tune armed, so an empty sound trace also shows that this
// room does not set it off.
TEST_F(ShipRoomsTest, RoomNinetyEightOnlyClears) {
  ClearDrawTrace();
  ClearSoundTrace();
  FrameIn(98);
  int cls = 0;
  for (const DrawCall& c : DrawTrace()) {
    if (c.kind == DrawKind::Cls) ++cls;
    if (c.kind == DrawKind::Image) {
      EXPECT_EQ(c.image, GlowingDot.get()) << "nothing but the dot off screen";
      EXPECT_EQ(c.x, 10000);
    }
    EXPECT_NE(c.kind, DrawKind::Rect);
  }
  EXPECT_EQ(cls, 1);
  EXPECT_TRUE(SoundTrace().empty()) << "no tune";
}

}  // namespace
