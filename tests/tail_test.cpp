// The room routine's dispatch and its common tail: drawing state, and the world
// music kept going by room range.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/services.h"
#include "platform/trace.h"
#include "tests/harness/harness.h"
#include "tests/room_kit.h"

namespace {

// The order counts: the console room is expected to stop the tunes in just this order.
const char* const kWorldTunes[] = {"tune_umbrith", "tune_spacestation", "tune_pheln",
                                   "tune_ystra",   "tune_london",       "tune_draskanbase",
                                   "tune_vethra"};
// The shared prefix "industry" is what the tests use to tell these clips from the world tunes.
const char* const kAmbience[] = {"industry1", "industry2", "industry3", "industry4"};

// Sounds of known length stand in for the tunes: 8-bit mono WAV files in the
// sandbox, registered under the keys the rooms play.
class TailTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be looked
    // for here before the sandbox is used.
    if (HasFatalFailure()) return;
    // The sound list is global; clearing it leaves just the sounds registered below.
    Sound::List.Clear();
    for (const char* t : kWorldTunes) Register(t, 1.0);   // 60 frames
    for (const char* t : kAmbience) Register(t, 2.0);     // 120 frames
    Register("tune_library", 1.0);
    // These switches are globals that other tests change, so each test starts with music and sound
    // on and the introduction over.
    MusicONOFF = 1;
    DisableMusicDuringIntro = 0;
    SoundON = 1;
  }

  void Register(const String& key, double seconds) {
    const String path = SandboxHome() + "/" + key + ".wav";
    // One byte per sample makes n both the sample count and the data size: 1.0 s gives 11025.
    const std::uint32_t n = std::uint32_t(seconds * 11025);
    TStream out = WriteFile(path);
    ASSERT_NE(out, nullptr);
    auto u32 = [&](std::uint32_t v) { WriteInt(out, Int(v)); };
    // WAV numbers are little-endian, so the low byte goes first.
    auto u16 = [&](unsigned v) {
      WriteByte(out, Int(v & 255));
      WriteByte(out, Int(v >> 8));
    };
    WriteString(out, "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 44 header bytes minus 8 make 36,
    // plus the samples.
    u32(36 + n);
    WriteString(out, "WAVEfmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(11025);
    // Bytes per second: 11025 samples of one channel and one byte each. The next two fields are
    // the bytes per sample frame, 1, and the bits per sample, 8.
    u32(11025);
    u16(1);
    u16(8);
    WriteString(out, "data");
    u32(n);
    // A square wave of 20 samples low and 20 high, about 276 Hz, placed evenly around 128, the
    // silent level of unsigned 8-bit sound.
    for (std::uint32_t i = 0; i < n; ++i) WriteByte(out, (i / 20) % 2 ? 160 : 96);
    // The stream is closed before the load, so that the whole file is there to be read.
    ASSERT_TRUE(CloseStream(out));
    ASSERT_EQ(Sound::Load(path, 0, 0), 1) << key;
    urls_[SandboxHome() + "/" + key + ".wav"] = key;
  }

  // The tail's sound events since the last clear, as "play key" / "stop key".
  std::vector<String> Events() const {
    // A sound that was not registered here appears under its raw url, so an unexpected one still
    // shows up in a comparison. Events other than play and stop are left out.
    std::vector<String> out;
    for (const SoundEvent& e : SoundTrace()) {
      auto it = urls_.find(e.url);
      const String key = it == urls_.end() ? e.url : it->second;
      if (e.kind == SoundEventKind::Play) out.push_back("play " + key);
      if (e.kind == SoundEventKind::Stop) out.push_back("stop " + key);
    }
    return out;
  }
  // Pairs each start with its flip number, for checks on spacing. Unlike Events, an unregistered
  // url throws here, because at() does not accept a missing key.
  std::vector<std::pair<long, String>> Plays() const {
    std::vector<std::pair<long, String>> out;
    for (const SoundEvent& e : SoundTrace())
      if (e.kind == SoundEventKind::Play) out.push_back({e.flip, urls_.at(e.url)});
    return out;
  }

  // One frame of a room: the routine, then the flip that moves the clock on.
  void FrameIn(Int room) {
    // The tail chooses its music by the global Screen, so it is set together with the argument.
    // Tests that need the two to differ call DrawScreen directly.
    Screen = room;
    DrawScreen(room);
    Flip(1);
  }

  // Maps the full path of each WAV file, as sound events report it, back to its key.
  std::map<String, String> urls_;
};

struct RangeCase {
  Int room;
  const char* tune;  // nullptr: nothing starts
};

TEST_F(TailTest, EachRoomRangeKeepsItsWorldTunePlaying) {
  // Both ends of each range are listed, such as 10 and 16, and numbers just outside, such as 9 and
  // 17, so a bound that is off by one shows up.
  const RangeCase cases[] = {
      {10, "tune_umbrith"},     {16, "tune_umbrith"},      {20, "tune_spacestation"},
      {30, "tune_spacestation"}, {40, "tune_pheln"},       {43, "tune_pheln"},
      {50, "tune_ystra"},       {54, "tune_ystra"},        {64, "tune_london"},
      {71, "tune_london"},      {81, "tune_draskanbase"},  {83, "tune_draskanbase"},
      {93, "tune_vethra"},      {96, "tune_vethra"},       {6, nullptr},
      {7, nullptr},             {8, nullptr},              {9, nullptr},
      {17, nullptr},            {19, nullptr},             {31, nullptr},
      {44, nullptr},            {55, nullptr},             {63, nullptr},
      {72, nullptr},            {84, nullptr},             {92, nullptr},
      {97, nullptr},            {98, nullptr},             {99, nullptr},
      {0, nullptr},             {-1, nullptr},             {1000, nullptr},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE("room " + std::to_string(c.room));
    // A tune still playing from the case before would delay or prevent a start. The trace is
    // cleared after the stop, so that the stop events do not count.
    Sound::Stop("all");
    ClearSoundTrace();
    // A 60-frame tune starts at frames 0, 60 and 120, which makes three plays within 130 frames.
    for (int f = 0; f < 130; ++f) FrameIn(c.room);
    std::vector<String> plays;
    // The city's ambience comes at random, so it is left out before the exact comparison.
    for (const String& e : Events())
      if (e.rfind("play ", 0) == 0 && e.find("industry") == String::npos) plays.push_back(e);
    // Silent rooms are held to the full list: no ambience and no stops either.
    if (!c.tune) {
      EXPECT_TRUE(Events().empty());
      continue;
    }
    // Not looped: played again on the first frame after it ends, 60 frames long.
    const String play = String("play ") + c.tune;
    EXPECT_EQ(plays, (std::vector<String>{play, play, play}));
  }
}

TEST_F(TailTest, TheMusicSwitchAndTheIntroductionSilenceTheTail) {
  for (int mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode == 0 ? "music off" : "during the introduction");
    // Each pass sets just one of the two conditions, so each has to silence the tail by itself.
    MusicONOFF = mode == 0 ? 0 : 1;
    DisableMusicDuringIntro = mode == 0 ? 0 : 1;
    Sound::Stop("all");
    // Started before the trace is cleared, so its own play does not count. Eight frames follow and
    // the tune lasts 60, so it cannot end by itself; if it stops, room 5 stopped it.
    Sound::Play("tune_pheln");
    ClearSoundTrace();
    for (Int room : {10, 25, 64, 66, 5, 6, 82, 95}) FrameIn(room);
    EXPECT_TRUE(Events().empty()) << "nothing starts, and the console room stops nothing";
    EXPECT_EQ(Sound::IsPlaying("tune_pheln"), 1);
  }
}

TEST_F(TailTest, TheConsoleRoomStopsTheWorldTunesOnly) {
  for (const char* t : kWorldTunes) Sound::Play(t);
  // The library tune and one ambience clip play along as sounds that the console room must leave
  // alone.
  Sound::Play("tune_library");
  Sound::Play("industry3");
  ClearSoundTrace();
  FrameIn(5);
  std::vector<String> want;
  for (const char* t : kWorldTunes) want.push_back(String("stop ") + t);
  EXPECT_EQ(Events(), want);
  EXPECT_EQ(Sound::IsPlaying("tune_library"), 1);
  EXPECT_EQ(Sound::IsPlaying("industry3"), 1);
  ClearSoundTrace();
  FrameIn(5);
  EXPECT_TRUE(Events().empty()) << "a tune that is not playing is left alone";
}

TEST_F(TailTest, TheMusicFollowsTheGlobalScreenNotTheArgument) {
  // Room 12 lies in the first tune's range and room 64 in London's, so the tune that starts tells
  // which of the two numbers was used.
  Screen = 12;
  DrawScreen(64);  // a scene drawing another room
  EXPECT_EQ(Events(), (std::vector<String>{"play tune_umbrith"}));
  // No range stops another's tune: the lift from the city keeps London playing.
  Sound::Stop("all");
  FrameIn(64);
  ClearSoundTrace();
  FrameIn(81);
  // The whole list is compared, so a stop of the London tune would fail here as well.
  EXPECT_EQ(Events(), (std::vector<String>{"play tune_draskanbase"}));
  EXPECT_EQ(Sound::IsPlaying("tune_london"), 1);
}

TEST_F(TailTest, TheCityAmbienceNeverOverlaps) {
  long refused = 0;
  // About one attempt in 250 frames gives some 48 over the run, enough for refusals and for each
  // of the four clips to turn up.
  for (int f = 0; f < 12000; ++f) {
    FrameIn(64 + f % 8);  // wandering the city, rooms 64 to 71
    EXPECT_TRUE(a >= 0 && a <= 4) << a;
    if (a == 0) ++refused;
  }
  std::vector<long> starts;
  for (const auto& [flip, key] : Plays())
    if (key.rfind("industry", 0) == 0) starts.push_back(flip);
  // About one attempt every 250 frames; each clip is 120 frames long.
  ASSERT_GE(starts.size(), 10u);
  // Starts are compared in trace order with the one before. A gap of at least 120 frames, one
  // clip's length, means that the earlier clip had ended.
  for (std::size_t i = 1; i < starts.size(); ++i)
    EXPECT_GE(starts[i] - starts[i - 1], 120) << "clip " << i << " started over the one before";
  EXPECT_GE(refused, 1) << "some attempts came while a clip played";
  std::set<String> clips;
  for (const auto& [flip, key] : Plays()) clips.insert(key);
  for (const char* c : kAmbience) EXPECT_TRUE(clips.count(c)) << c << " never came";
}

TEST_F(TailTest, TheTailLeavesPlainDrawingState) {
  // The dot gets a picture of its own, so that the last draw can be recognised by its image.
  GlowingDot = CreateImage(8, 8, 1, -1);
  for (Int room : {8, 64, 5}) {
    // Colour and alpha are spoiled before each room, so that white and alpha 1 can come only from
    // the routine itself.
    SetColor(200, 10, 10);
    SetAlpha(0.3);
    ClearDrawTrace();
    EXPECT_EQ(DrawScreen(room), 0);
    Int r, g, b;
    GetColor(&r, &g, &b);
    // With no channel above 255, the sum 765 is reached just when all three are full.
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_EQ(GetAlpha(), 1.0);
    ASSERT_FALSE(DrawTrace().empty());
    const DrawCall& last = DrawTrace().back();
    EXPECT_EQ(last.image, GlowingDot.get()) << "the dot, off screen, is the tail's last draw";
    EXPECT_EQ(last.x, 10000);
    EXPECT_EQ(last.y, 10000);
  }
}

// Every image handle gets a small stand-in picture of its own, so that the trace
// says which one a branch drew.
void GiveEveryHandleAPicture() { roomkit::MakeEveryPicture(); }

// Leaves out the dot, which the tail draws itself, so an empty result means that the room drew no
// picture of its own.
std::vector<const Image*> DrawnImages() {
  std::vector<const Image*> out;
  for (const DrawCall& c : DrawTrace())
    if (c.kind == DrawKind::Image && c.image != GlowingDot.get()) out.push_back(c.image);
  return out;
}

// The room's background: drawn whole from the top-left corner at scale 2.
bool DrewBackground(const Image* only = nullptr) {
  // The trace is searched whole, since the background need not be the first draw. Without only, a
  // picture with this position, frame and scale is enough; with it, the image must match too.
  for (const DrawCall& c : DrawTrace())
    if (c.kind == DrawKind::Image && c.x == 0 && c.y == 0 && c.frame == 0 && c.sx == 2 &&
        c.sy == 2 && (!only || c.image == only))
      return true;
  return false;
}

// A room may faint the player or start a scene where it stands; a pending close
// request lets every such wait end at once.
TEST_F(TailTest, EveryRoomDrawsItsBackgroundAndOtherNumbersOnlyTheTail) {
  GiveEveryHandleAPicture();
  RequestClose();
  // The numbers expected to draw a background. A room added to or removed from the routine has to
  // be changed here too.
  const std::set<Int> rooms = {5,  6,  7,  10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 24, 25,
                               26, 27, 28, 29, 30, 40, 41, 42, 43, 50, 51, 52, 53, 54, 64, 65,
                               66, 67, 68, 69, 70, 71, 81, 82, 83, 93, 94, 95, 96, 99};
  MusicONOFF = 0;
  // The loop runs past both ends of the set, so that negative and too large numbers are seen to
  // fall through to the tail.
  for (Int n = -2; n <= 102; ++n) {
    // Room 98 clears the screen and has no background, so it is checked by itself after the loop.
    if (n == 98) continue;
    SCOPED_TRACE("room " + std::to_string(n));
    Screen = n;
    ClearDrawTrace();
    EXPECT_EQ(DrawScreen(n), 0);
    if (!rooms.count(n)) {
      EXPECT_TRUE(DrawnImages().empty());
      continue;
    }
    EXPECT_TRUE(DrewBackground());
    double sx, sy;
    // Backgrounds are drawn at scale 2; a room that left that scale set would enlarge whatever is
    // drawn next.
    GetScale(&sx, &sy);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(sy, 1);
  }
  // Room 98, the empty screen after the end, only clears.
  ClearDrawTrace();
  DrawScreen(98);
  EXPECT_TRUE(DrawnImages().empty());
  ASSERT_FALSE(DrawTrace().empty());
  EXPECT_EQ(DrawTrace().front().kind, DrawKind::Cls);
}

// Each row holds the address of a handle, and its picture is looked up when the row is checked.
struct BackgroundCase {
  Int room;
  const TImage* image;
  const char* what;
};

TEST_F(TailTest, BranchesPickTheBackgroundsTheirRoomsName) {
  GiveEveryHandleAPicture();
  RequestClose();
  MusicONOFF = 0;
  // These three values select the first picture for rooms 11, 26 and 40, whose background depends
  // on the state of the game.
  MetraxCryoTombThaw = 0;
  FuseboxRoom26 = 1;
  GrendakMode = 199;
  const BackgroundCase before[] = {
      {10, &Room09, "room 10 is the weapons room"}, {12, &Room10, "room 12 is the shooting range"},
      {15, &Room13, "room 15"},                     {21, &Room22, "the hallways swap"},
      {22, &Room21, "the hallways swap"},           {27, &Room22, "room 27 reuses a hallway"},
      {28, &Room26, "the crew chambers"},           {30, &Room28a, "the solar stacks"},
      {82, &DraskanBase2b, "the open cell"},
      {11, &Room15a, "the tomb frozen"},            {26, &Room27a, "the hallway lit"},
      {40, &quassids_chamber, "the chamber whole"}};
  for (const BackgroundCase& c : before) {
    Screen = c.room;
    ClearDrawTrace();
    DrawScreen(c.room);
    EXPECT_TRUE(DrewBackground(c.image->get())) << c.what;
  }
  MetraxCryoTombThaw = 1;
  FuseboxRoom26 = 2;
  // 199 and 200 are neighbours, which pins the change of the chamber's picture to exactly this
  // step.
  GrendakMode = 200;
  const BackgroundCase after[] = {{11, &Room15b, "the tomb thawed"},
                                  {26, &Room27b, "the lights out"},
                                  {40, &quassids_chamber_destroyed, "the chamber destroyed"}};
  for (const BackgroundCase& c : after) {
    Screen = c.room;
    ClearDrawTrace();
    DrawScreen(c.room);
    EXPECT_TRUE(DrewBackground(c.image->get())) << c.what;
  }
}

// A walk to the right out of the wardrobe stays in it: the room closes the strip.
TEST_F(TailTest, TheWardrobeEndsTheShipsStrip) {
  // 40 differs from the expected 7, so the value can come only from the room.
  RightmostScreen = 40;
  DrawScreen(7);
  EXPECT_EQ(RightmostScreen, 7);
}

// ---- The room layers and effects the frame relies on ----

using RoomServicesTest = HeadlessTest;

TEST_F(RoomServicesTest, ASingleSparkRisesWithAChanceOf52In100) {
  SeedRnd(7);
  int made = 0;
  for (int i = 0; i < 4000; ++i) {
    // 99 lies outside the results expected below, so a call that left either variable untouched
    // would be noticed.
    a = 99;
    b = 99;
    // The list's length before the call tells afterwards whether a spark was made.
    const int before = Particles2_list.Count();
    EXPECT_EQ(AddSingleParticles(696, 550, 253, 126, 57), 0);
    EXPECT_EQ(b, 0);
    if (Particles2_list.Count() == before) {
      EXPECT_EQ(a, 0) << "no spark: a is 0";
      continue;
    }
    ++made;
    // A new spark is added at the end of the list, so Last is the one just made.
    const Particles2* p = Particles2_list.Last();
    EXPECT_EQ(p->x, 696.0f);
    EXPECT_EQ(p->y, 550.0f);
    EXPECT_EQ(p->yadd, -4.0f);
    EXPECT_EQ(p->alpha, 0.0f);
    EXPECT_TRUE(p->pause >= 40 && p->pause <= 80) << p->pause;
    EXPECT_EQ(p->r, 253);
    EXPECT_EQ(p->g, 126);
    EXPECT_EQ(p->b, 57);
    EXPECT_EQ(p->segment, a) << "the drift draw stays in a";
    EXPECT_TRUE(a >= 1 && a <= 8);
    // 1 to 4 drift left, 5 to 8 right, by 0 or 1 pixel.
    if (a < 5) {
      EXPECT_TRUE(p->xadd == 0.0f || p->xadd == -1.0f) << p->xadd;
    } else {
      EXPECT_TRUE(p->xadd == 0.0f || p->xadd == 1.0f) << p->xadd;
    }
  }
  // 52 in 100 of 4000 is 2080, and the limits are 1880 and 2280. The fixed seed makes the count
  // the same on each run.
  EXPECT_GT(made, 4000 * 0.47);
  EXPECT_LT(made, 4000 * 0.57);
  // The debris layer lets every square die: past y 550 at the latest.
  for (int f = 0; f < 400 && !Particles2_list.IsEmpty(); ++f) ShowParticles();
  // The loop above gives up after 400 calls, so a square that stayed alive fails here instead of
  // hanging the test.
  EXPECT_TRUE(Particles2_list.IsEmpty());
}

struct OverlayCase {
  Int room;
  const TImage* image;  // nullptr: nothing drawn
  double alpha;
};

TEST_F(RoomServicesTest, ShadowsAndForegroundsFollowTheCurrentRoom) {
  GiveEveryHandleAPicture();
  const OverlayCase shadows[] = {{41, &ShadowScreen41, 0.57}, {42, &ShadowScreen42, 0.57},
                                 {51, &ShadowScreen51, 0.57}, {52, &ShadowScreen52, 0.57},
                                 {67, &ShadowScreen67, 0.57}, {96, &ShadowScreen96, 0.57},
                                 {40, nullptr, 0},            {5, nullptr, 0}};
  for (const OverlayCase& c : shadows) {
    SCOPED_TRACE("shadows of room " + std::to_string(c.room));
    Screen = c.room;
    ClearDrawTrace();
    ShowShadows();
    if (c.image) {
      // Exactly one draw is allowed: a second layer, or the shadow of another room, would fail.
      ASSERT_EQ(DrawTrace().size(), 1u);
      EXPECT_EQ(DrawTrace()[0].image, c.image->get());
      EXPECT_NEAR(DrawTrace()[0].alpha, 0.57, 1e-9);
      // Shadows are drawn at scale 1, unlike the foregrounds below, which are doubled.
      EXPECT_EQ(DrawTrace()[0].sx, 1);
    } else {
      EXPECT_TRUE(DrawTrace().empty());
    }
    EXPECT_EQ(GetAlpha(), 1.0) << "alpha 1 afterwards, in every room";
  }
  // Room 15 uses the picture numbered 13, at alpha 0.7, while room 13 itself has no foreground.
  // The other rooms use the picture of their own number at full alpha.
  const OverlayCase foregrounds[] = {{14, &Foreground14, 1},   {15, &Foreground13, 0.7},
                                     {42, &Foreground42, 1},   {43, &Foreground43, 1},
                                     {52, &Foreground52, 1},   {53, &Foreground53, 1},
                                     {54, &Foreground54, 1},   {64, &Foreground64, 1},
                                     {65, &Foreground65, 1},   {67, &Foreground67, 1},
                                     {69, &Foreground69, 1},   {13, nullptr, 0},
                                     {66, nullptr, 0},         {5, nullptr, 0}};
  for (const OverlayCase& c : foregrounds) {
    SCOPED_TRACE("foreground of room " + std::to_string(c.room));
    Screen = c.room;
    ClearDrawTrace();
    ShowForeground();
    if (c.image) {
      ASSERT_EQ(DrawTrace().size(), 1u);
      const DrawCall& d = DrawTrace()[0];
      EXPECT_EQ(d.image, c.image->get());
      EXPECT_NEAR(d.alpha, c.alpha, 1e-9);
      // Doubled from the top-left corner, just as the backgrounds are, so that the two layers line
      // up.
      EXPECT_EQ(d.sx, 2);
      EXPECT_EQ(d.x, 0);
      EXPECT_EQ(d.y, 0);
    } else {
      EXPECT_TRUE(DrawTrace().empty());
    }
    double sx, sy;
    GetScale(&sx, &sy);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(GetAlpha(), 1.0);
  }
}

TEST_F(RoomServicesTest, TheFilmStripStepsEveryElevenCalls) {
  GiveEveryHandleAPicture();
  // Frame 5 is the last of the strip, so the first step also shows the wrap to 0.
  Cinematic = 5;
  CinematicDelay = 0;
  std::vector<Int> frames;
  // 23 calls cover two steps. The eleventh call already draws the new frame, so 5 is seen ten
  // times, 0 on calls 11 to 21, and 1 on calls 22 and 23.
  for (int i = 0; i < 23; ++i) {
    ClearDrawTrace();
    ShowCinematic();
    ASSERT_EQ(DrawTrace().size(), 1u);
    EXPECT_EQ(DrawTrace()[0].image, CinematicGFX.get());
    frames.push_back(DrawTrace()[0].frame);
  }
  // Ten calls at 5, then 0 (wrapped) for eleven, then 1.
  std::vector<Int> want(10, 5);
  want.insert(want.end(), 11, 0);
  want.insert(want.end(), 2, 1);
  EXPECT_EQ(frames, want);
}

}  // namespace
