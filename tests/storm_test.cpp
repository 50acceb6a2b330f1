// The lab world's storm, read from the headless trace: when a strike starts and
// where its bolt falls, what each of its 80 frames shows (sky, bolt, the room and
// its lit twin), the thunder, and the rooms that draw through it.
#include "game/rooms/storm.h"

#include <vector>

#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/rooms/drawscreen.h"
#include "tests/room_kit.h"

namespace {

using shiptest::ImagesOf;
using shiptest::PlaysOf;
using shiptest::SeedFor;

// One lab room's screen number with its two pictures, the plain one and the one drawn over it at
// the flash. The pointers lead to the global image handles, not to the images, so the table can be
// filled at program start and the picture looked up when a test compares.
struct StormRoom {
  Int screen;
  const TImage* room;
  const TImage* lit;
};

const StormRoom kStormRooms[] = {
    {51, &grendak_diningroom, &grendak_diningroom_lightning},
    {52, &grendak_entrance, &grendak_entrance_lightning},
    {53, &grendak_ships, &grendak_ships_lightning},
    {54, &grendak_startlocation, &grendak_start_lightning},
};

// What one call drew, by picture.
struct Drawn {
  // Flags tell that a picture came at least once, not how often or in what order; tests that need
  // either read the draw trace themselves. The flags room and twin stay false when Call gets no
  // room.
  bool litSky = false, darkSky = false, room = false, twin = false, planets = false;
  Int bolt = -1;  // frame, -1 for none
  // Stays -1 without a bolt, so it means something only when bolt is 0 or more.
  double boltY = -1;
  // Counts every image call, also pictures that no flag knows, so a test can rule out extra ones.
  int images = 0;
};

class StormTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // A failed ASSERT in the base SetUp leaves just that function, so this one has to stop by
    // itself.
    if (HasFatalFailure()) return;
    SetAndResetNeededVars();
    Sound::List.Clear();
    // Keeps the name under which PlaysOf counts the thunder.
    thunder = shiptest::LoadSilentSound(SandboxHome(), "s_thunder");
    SoundON = 1;
  }

  // One call of the storm with no new strike drawn by chance.
  Drawn CallWithoutNewStrike(const StormRoom* room = nullptr) {
    // Seeds before every call, because a counter at 0 would otherwise start a strike whenever the
    // draw from 1 to 150 happened to be 32.
    SeedFor({{1, 150, [](Int v) { return v != 32; }}});
    return Call(room);
  }
  Drawn Call(const StormRoom* room = nullptr) {
    // Empties the trace first, so the result covers this one call and no earlier frame.
    ClearDrawTrace();
    GrendakScreenAndLightning();
    Drawn d;
    for (const DrawCall& c : DrawTrace()) {
      if (c.kind != DrawKind::Image) continue;
      ++d.images;
      if (c.image == grendak_sky1.get()) d.litSky = true;
      if (c.image == grendak_sky2.get()) d.darkSky = true;
      if (c.image == ConsolePlanetsGFX.get()) d.planets = true;
      if (c.image == ystra_lightning.get()) {
        d.bolt = c.frame;
        d.boltY = c.y;
      }
      if (room && c.image == room->room->get()) d.room = true;
      if (room && c.image == room->lit->get()) d.twin = true;
    }
    return d;
  }
  // Scale after the call, which every caller relies on.
  static bool ScaleIsOne() {
    double sx = 0, sy = 0;
    GetScale(&sx, &sy);
    return sx == 1 && sy == 1;
  }

  String thunder;
};

// The counter is both state and clock: 0 means no strike, and a start already leaves 79 because
// the starting call counts as the first frame. Going from 1 to 0 on a draw of 32 must end the
// strike without starting another in the same call.
TEST_F(StormTest, AStrikeStartsOnlyOnTheDrawOf32WhileNoneRuns) {
  struct Case {
    const char* what;
    Byte counterBefore;
    Int draw;
    Byte counterAfter;
  } cases[] = {
      {"32 starts a strike", 0, 32, 79},
      {"31 does not", 0, 31, 0},
      {"33 does not", 0, 33, 0},
      {"a running strike only counts down", 40, 32, 39},
      {"the last frame of a strike", 1, 32, 0},
  };
  Screen = 52;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GrendakLightningCounter = c.counterBefore;
    GrendakLightningXpos = 0;
    const Int draw = c.draw;
    SeedFor({{1, 150, [draw](Int v) { return v == draw; }}});
    Call();
    EXPECT_EQ(GrendakLightningCounter, c.counterAfter);
  }
}

TEST_F(StormTest, TheBoltFallsWhereTheRoomOfTheStartWantsIt) {
  struct Case {
    Int screen;
    // Both ends belong to the range the place is drawn from.
    Int min, max;
  } cases[] = {{51, 50, 700}, {54, 50, 700}, {5, 700, 900}, {50, 50, 700}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Screen = c.screen;
    CurrentWorld = 4;
    GrendakLightningCounter = 0;
    GrendakLightningXpos = 0;
    // The start and the place are the call's first two draws.
    const Int seed = SeedFor({{1, 150, [](Int v) { return v == 32; }}});
    // Reads ahead what the seed will give: draws[0] is the 32 that starts the strike, draws[1] the
    // place expected for the bolt.
    const std::vector<Int> draws = shiptest::PeekDraws(seed, {{1, 150}, {c.min, c.max}});
    Call();
    EXPECT_EQ(GrendakLightningXpos, draws[1]);
    EXPECT_GE(GrendakLightningXpos, c.min);
    EXPECT_LE(GrendakLightningXpos, c.max);
    // Kept for the rest of the strike, whatever room it goes on in.
    Screen = 51;
    CallWithoutNewStrike();
    EXPECT_EQ(GrendakLightningXpos, draws[1]);
  }
  // A place left over from an interrupted strike is kept by the next one.
  Screen = 52;
  GrendakLightningCounter = 0;
  // Any place other than 0 counts as already chosen, so the start draws no new one; 0 is what asks
  // for a draw.
  GrendakLightningXpos = 333;
  SeedFor({{1, 150, [](Int v) { return v == 32; }}});
  Call();
  EXPECT_EQ(GrendakLightningXpos, 333);
}

// Walks the counter through all its values, 0 to 79, in each storm room. The sky changes with the
// tens of the counter, but the bolt's frame changes one count later, which is why 30, 40, 50 and
// 60 have rows of their own. From 60 down to 31 the bolt's frame is (60 - counter) / 10: 60 gives
// 0, 50 gives 1, 31 gives 2.
TEST_F(StormTest, EachFrameOfAStrikeShowsItsSkyBoltAndRoom) {
  struct Row {
    Int first, last;  // the counter after the call's count-down
    bool lit;
    Int bolt;
    bool twin;
  } rows[] = {
      {0, 9, false, -1, false},   {10, 19, true, -1, false},  {20, 29, false, -1, false},
      {30, 30, true, -1, false},  {31, 39, true, 2, false},   {40, 40, false, 2, false},
      {41, 49, false, 1, false},  {50, 50, true, 1, true},    {51, 59, true, 0, true},
      {60, 60, false, 0, false},  {61, 79, false, -1, false},
  };
  for (const StormRoom& room : kStormRooms) {
    Screen = room.screen;
    for (const Row& r : rows)
      for (Int counter = r.first; counter <= r.last; ++counter) {
        SCOPED_TRACE("room " + std::to_string(room.screen) + ", counter " +
                     std::to_string(counter));
        // The call counts down before it draws, so the counter starts one higher than the frame
        // under test.
        GrendakLightningCounter = Byte(counter + 1);
        GrendakLightningXpos = 400;
        const Drawn d = CallWithoutNewStrike(&room);
        EXPECT_EQ(GrendakLightningCounter, counter);
        EXPECT_EQ(d.litSky, r.lit);
        EXPECT_EQ(d.darkSky, !r.lit);
        EXPECT_EQ(d.bolt, r.bolt);
        if (r.bolt >= 0) {
          EXPECT_EQ(d.boltY, 0);
        }
        EXPECT_TRUE(d.room);
        EXPECT_EQ(d.twin, r.twin) << "the lit twin only at the brightest moment";
        EXPECT_FALSE(d.planets);
        // The storm leaves the counter's tens in the shared global a, for example 5 at counter 57.
        EXPECT_EQ(a, counter / 10);
        EXPECT_TRUE(ScaleIsOne());
        // The place goes back to 0 as soon as the bolt is gone, at counter 30, so the next strike
        // can draw a new one.
        EXPECT_EQ(GrendakLightningXpos, counter < 31 ? 0 : 400);
      }
  }
}

TEST_F(StormTest, TheLayersComeSkyBoltRoomTwinAtTheirScales) {
  Screen = 53;
  // Counts down to 55, where lit sky, bolt and lit twin all show, so every layer can be checked in
  // one call.
  GrendakLightningCounter = 56;
  GrendakLightningXpos = 222;
  CallWithoutNewStrike();
  std::vector<DrawCall> images;
  for (const DrawCall& c : DrawTrace())
    if (c.kind == DrawKind::Image) images.push_back(c);
  ASSERT_EQ(images.size(), 4u);
  EXPECT_EQ(images[0].image, grendak_sky1.get());
  EXPECT_EQ(images[1].image, ystra_lightning.get());
  EXPECT_EQ(images[2].image, grendak_ships.get());
  EXPECT_EQ(images[3].image, grendak_ships_lightning.get());
  // The bolt alone is drawn at scale 1, between layers at 2, so the scale has to change before and
  // after it.
  const double scales[] = {2, 1, 2, 2};
  for (std::size_t i = 0; i < images.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(images[i].sx, scales[i]);
    EXPECT_EQ(images[i].sy, scales[i]);
    EXPECT_EQ(images[i].x, i == 1 ? 222 : 0);
    EXPECT_EQ(images[i].y, 0);
  }
}

// Frame n of a strike leaves the counter at 80 - n. The twin's counters 59 to 50 are therefore
// frames 21 to 30, the bolt's 60 to 31 are frames 20 to 49, and the thunder on frame 29 belongs to
// counter 51.
TEST_F(StormTest, AWholeStrikeLasts80FramesWithOneThunderclapOnItsTwentyNinth) {
  for (const StormRoom& room : kStormRooms) {
    SCOPED_TRACE(room.screen);
    Screen = room.screen;
    GrendakLightningCounter = 0;
    GrendakLightningXpos = 0;
    ClearSoundTrace();
    std::vector<int> twinFrames, thunderFrames, boltFrames;
    SeedFor({{1, 150, [](Int v) { return v == 32; }}});
    for (int frame = 1; frame <= 80; ++frame) {
      if (frame > 1) SeedFor({{1, 150, [](Int v) { return v == 32; }}});  // no restart
      // PlaysOf adds up since the trace was cleared, so a clap on this frame shows as a rise
      // across the call.
      const int before = PlaysOf(thunder);
      const Drawn d = Call(&room);
      if (d.twin) twinFrames.push_back(frame);
      if (d.bolt >= 0) boltFrames.push_back(frame);
      if (PlaysOf(thunder) > before) thunderFrames.push_back(frame);
    }
    EXPECT_EQ(GrendakLightningCounter, 0);
    // Frame numbers are collected in rising order, so ten of them from 21 to 30 leave no gap. The
    // ASSERT also keeps front and back off an empty list.
    ASSERT_EQ(twinFrames.size(), 10u);
    EXPECT_EQ(twinFrames.front(), 21);
    EXPECT_EQ(twinFrames.back(), 30);
    EXPECT_EQ(thunderFrames, std::vector<int>{29});
    ASSERT_EQ(boltFrames.size(), 30u);
    EXPECT_EQ(boltFrames.front(), 20);
    EXPECT_EQ(boltFrames.back(), 49);
    // The very next frame may start the next strike.
    SeedFor({{1, 150, [](Int v) { return v == 32; }}});
    Call(&room);
    EXPECT_EQ(GrendakLightningCounter, 79);
  }
}

TEST_F(StormTest, ThunderFollowsTheEffectsSwitchAndNeverSoundsInTheConsoleRoom) {
  struct Case {
    const char* what;
    Int screen;
    Int soundOn;
    int plays;
  } cases[] = {
      {"storm room, effects on", 51, 1, 1},
      {"storm room, effects off", 54, 0, 0},
      {"the console room's window", 5, 1, 0},
      {"another room: no picture, but the thunder", 50, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen = c.screen;
    CurrentWorld = 4;
    SoundON = c.soundOn;
    ClearSoundTrace();
    // One above the thunder's count: the first call reaches 51 and may sound, the second reaches
    // 50 and must add nothing.
    GrendakLightningCounter = 52;
    CallWithoutNewStrike();
    EXPECT_EQ(GrendakLightningCounter, 51);
    EXPECT_EQ(PlaysOf(thunder), c.plays);
    CallWithoutNewStrike();
    EXPECT_EQ(PlaysOf(thunder), c.plays) << "once a strike";
  }
}

TEST_F(StormTest, TheConsoleRoomSeesSkyBoltAndTheWorldsViewThroughItsWindow) {
  Screen = 5;
  CurrentWorld = 4;
  GrendakLightningCounter = 56;
  GrendakLightningXpos = 800;
  const Drawn d = CallWithoutNewStrike();
  EXPECT_TRUE(d.litSky);
  EXPECT_EQ(d.bolt, 0);
  EXPECT_EQ(d.boltY, 40) << "lower, in the window";
  const std::vector<DrawCall> view = ImagesOf(DrawTrace(), ConsolePlanetsGFX);
  ASSERT_EQ(view.size(), 1u);
  EXPECT_EQ(view[0].frame, 4);
  EXPECT_EQ(view[0].x, 844);
  EXPECT_EQ(view[0].y, 150);
  EXPECT_EQ(view[0].sx, 1);
  // Call got no room here, so its room flags say nothing; the total does, being sky, bolt and
  // view.
  EXPECT_EQ(d.images, 3) << "no room picture";
  EXPECT_TRUE(ScaleIsOne());
}

// In a room without the storm the counter still runs and a is still set, 19 / 10 giving 1. The
// place stays at 500 although a storm room would have cleared it by counter 30, so a later strike
// can inherit it.
TEST_F(StormTest, ElsewhereTheStormAdvancesButDrawsNothing) {
  Screen = 43;
  GrendakLightningCounter = 20;
  GrendakLightningXpos = 500;
  const Drawn d = CallWithoutNewStrike();
  EXPECT_EQ(d.images, 0);
  EXPECT_EQ(GrendakLightningCounter, 19);
  EXPECT_EQ(GrendakLightningXpos, 500) << "only the storm's rooms put the bolt's place back";
  EXPECT_EQ(a, 1);
  EXPECT_TRUE(ScaleIsOne());
}

TEST_F(StormTest, TheLabWorldRoomsDrawTheStormFirstAndTheirPictureOnce) {
  for (const StormRoom& room : kStormRooms) {
    SCOPED_TRACE(room.screen);
    Screen = room.screen;
    GrendakLightningCounter = 55;  // a flash
    calls.clear();
    SeedFor({{1, 150, [](Int v) { return v != 32; }}});
    // DrawScreen is called directly, without Call, so the trace must be emptied here.
    ClearDrawTrace();
    DrawScreen(room.screen);
    EXPECT_EQ(Called("GrendakScreenAndLightning"), 1);
    std::vector<DrawCall> images;
    for (const DrawCall& c : DrawTrace())
      if (c.kind == DrawKind::Image) images.push_back(c);
    // Sky, bolt, room and twin are the least at this count; the room may draw more of its own on
    // top.
    ASSERT_GE(images.size(), 4u);
    EXPECT_EQ(images[0].image, grendak_sky1.get()) << "the sky comes first";
    EXPECT_EQ(ImagesOf(DrawTrace(), *room.room).size(), 1u);
    EXPECT_EQ(ImagesOf(DrawTrace(), *room.lit).size(), 1u);
    EXPECT_TRUE(ScaleIsOne());
  }
}

}  // namespace
