// The talks in the console room, headless: each talk by its number with its
// bubbles, its passes and figures and what it leaves; the snow behind the window;
// the wait on every bubble; the sounds it stops; an unknown number; the landing.
#include "game/scenes/ship_conversations.h"

#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/datatable.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/rooms/drawscreen.h"
#include "tests/room_kit.h"

namespace {

using roomkit::Frames;
using roomkit::ImagesOf;

// The frame hook of the fixture recognises the closing remark by this first line, so it must match
// the text in the game exactly and must not occur in any of the talks.
constexpr const char* kClosing1 = "Yes, indeed, yes...";
constexpr const char* kClosing2 = "...now I know what I have to do";

// What one pass left behind, taken at its flip, after the figures have taken their step. The
// pictures of the same pass may still show them one step earlier.
struct Pass {
  Float xpos;
  Int pelkaX;
  bool closing;  // the closing remark is in the list
};

// A talk runs its own passes inside one call of DrawScreen, so its course cannot be checked from
// outside step by step. The frame hook therefore notes the state at each flip while `recording` is
// set, and the tests look through `passes` afterwards.
class ShipTalkTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    if (HasFatalFailure()) return;
    SetAndResetNeededVars();
    NewFade = 1.0f;
    Screen = 5;
    CurrentWorld = 2;
    SoundON = 0;
    MusicONOFF = 0;
    // The state after each pass, read at its flip.
    OnFrame([this](long frame) {
      // A frame number already noted is skipped, so there is one entry per frame and passes[k]
      // belongs to pass k + 1. RunTalk sets `lastFrame` to the starting frame, which keeps that
      // one out too.
      if (!recording || frame == lastFrame) return;
      lastFrame = frame;
      bool closing = false;
      for (SpeechBubbles* b : SpeechBubbles_list) closing = closing || b->txt1 == kClosing1;
      passes.push_back({Xpos, PelkaX, closing});
    });
  }

  // The room's pass with the number set: the talk runs inside it.
  long RunTalk(Int n) {
    // The number has to be set before the room is drawn, as it is what makes the room start the
    // talk. The traces are emptied first so that their first frame is the first pass of this talk;
    // the result is the number of flips the talk used.
    InitiateOmbrelConversation = n;
    ClearDrawTrace();
    calls.clear();
    passes.clear();
    const long start = FrameCount();
    lastFrame = start;
    recording = true;
    DrawScreen(5);
    recording = false;
    return FrameCount() - start;
  }

  // The first pass whose state says so, counted from 1; 0 when none does.
  template <class Test>
  int FirstPass(Test test) const {
    // Returns a count from 1, so the result can be compared directly with a pass number, while
    // indexing `passes` needs one less.
    for (std::size_t i = 0; i < passes.size(); ++i)
      if (test(passes[i])) return int(i) + 1;
    return 0;
  }

  bool recording = false;
  long lastFrame = 0;
  std::vector<Pass> passes;
};

struct TalkCase {
  Int n;
  DataBlock block;
  Byte partner;  // WhoSpeaks: 1 the companion, 2 the robot dog
  int records;
  int largestDelay;
};

// The largest delay sets the length of a talk, which is that delay plus 408 passes: 1248, 1098,
// 808 and 768 for these rows. Number 4 is left out because it runs the landing instead of a block
// of bubbles.
const TalkCase kTalks[] = {
    {1, DataBlock::OmbrelConversation1Data, 2, 9, 840},
    {2, DataBlock::OmbrelConversation2Data, 1, 7, 690},
    {3, DataBlock::OmbrelConversation3Data, 2, 4, 400},
    {5, DataBlock::OmbrelConversation5Data, 1, 4, 360},
};

TEST_F(ShipTalkTest, EachTalkPlaysItsBlockWalksTheFiguresAndLeavesTheHeroReady) {
  for (const TalkCase& c : kTalks) {
    SCOPED_TRACE(c.n);
    SetAndResetNeededVars();
    Screen = 5;
    CurrentWorld = 2;
    SpeechBubbles_list.Clear();
    // The queued block, read back on the first pass with one call of the bubble
    // layer counted off every delay.
    std::vector<SpeechBubbles> queued;
    // Copies the bubbles themselves and not the pointers, because the talk removes them from the
    // list long before the copies are compared.
    At(FrameCount() + 1, [&] {
      for (SpeechBubbles* b : SpeechBubbles_list) queued.push_back(*b);
    });
    // Escape hit during the talk must not open the pause menu afterwards.
    TapKeyAt(FrameCount() + 300, KEY_ESCAPE);
    const int D = c.largestDelay;
    const long total = RunTalk(c.n);

    // The closing remark comes in pass D + 239. From that pass on the partner needs 170 steps of 4
    // pixels to get from 347 to 1027, so the last pass is D + 408.
    EXPECT_EQ(total, D + 408);
    EXPECT_EQ(WhoSpeaks, c.partner);
    ASSERT_EQ(int(queued.size()), c.records);
    // Sets the reader to the start of the block, so that the records come out in the order in
    // which the talk queued them.
    RestoreData(c.block);
    for (const SpeechBubbles& b : queued) {
      const ConversationRecord r = ReadConversationRecord();
      EXPECT_EQ(b.txt1, r.txt1);
      EXPECT_EQ(b.txt2, r.txt2);
      EXPECT_EQ(b.x, r.x);
      EXPECT_EQ(b.y, r.y);
      EXPECT_EQ(b.Lines, r.lines);
      EXPECT_EQ(b.DelayBeforeDisplay, r.delay - 1) << b.txt1;
      EXPECT_EQ(b.who, Byte(r.who)) << b.txt1;
    }
    EXPECT_EQ(queued.back().DelayBeforeDisplay, D - 1) << "the last record waits longest";

    // The walk in: 4 pixels a pass for 67 passes, from -75 to 193; the partner from
    // 615 to 347.
    ASSERT_EQ(int(passes.size()), D + 408);
    EXPECT_EQ(passes[0].xpos, -71.0f);
    EXPECT_EQ(passes[65].xpos, 189.0f);
    EXPECT_EQ(passes[66].xpos, 193.0f);
    EXPECT_EQ(passes[66].pelkaX, 347);
    EXPECT_EQ(FirstPass([](const Pass& p) { return p.xpos == 193.0f; }), 67);
    for (const Pass& p : passes) EXPECT_LE(p.xpos, 193.0f);
    // Standing until every bubble has gone; then the remark and the partner leaves.
    EXPECT_EQ(passes[std::size_t(D + 237)].pelkaX, 347);
    // Pass D + 238 is the last one spent standing. For talk 3, with D = 400, the partner still
    // stands at 347 in pass 638 and is at 351 after pass 639.
    EXPECT_EQ(FirstPass([](const Pass& p) { return p.closing; }), D + 239);
    EXPECT_EQ(passes[std::size_t(D + 238)].pelkaX, 351) << "4 pixels on from pass D + 239";
    EXPECT_EQ(passes.back().pelkaX, 1027);

    // What it leaves.
    EXPECT_EQ(InitiateOmbrelConversation, 0);
    EXPECT_EQ(Xpos, 193.0f);
    EXPECT_EQ(Retning, 0);
    EXPECT_EQ(Frame, 7);
    EXPECT_EQ(IdleCounter, 260);
    EXPECT_EQ(OverrideFrame, 0);
    EXPECT_EQ(DisableMovement, 0);
    EXPECT_EQ(DialogInProgress, 0);
    EXPECT_EQ(TobbleScreen, 6) << "the dog went on into the library";
    EXPECT_EQ(TobbleMessage, 1);
    EXPECT_EQ(PelkaX, 1027);
    // The list holds the closing remark alone, so each bubble of the talk itself has gone by now.
    ASSERT_EQ(SpeechBubbles_list.Count(), 1);
    EXPECT_EQ(SpeechBubbles_list.First()->txt1, kClosing1);
    EXPECT_EQ(SpeechBubbles_list.First()->txt2, kClosing2);
    EXPECT_EQ(SpeechBubbles_list.First()->who, 0);
    EXPECT_EQ(KeyHit(KEY_ESCAPE), 0) << "the keys were flushed";
    EXPECT_EQ(Called("FlipScreen"), D + 408);
  }
}

TEST_F(ShipTalkTest, TheCompanionWalksInStandsAndLeavesOnTheFloorWithHerShadow) {
  const long total = RunTalk(2);
  const auto frames = Frames();
  // One more than the passes: what the room draws after the talk's last flip makes up a final
  // frame of its own.
  ASSERT_EQ(long(frames.size()), total + 1);
  const double y = 252, walkShadowY = 538, standShadowY = 530;
  // Looks for the shadow at one exact place, so a shadow drawn elsewhere in the same frame does
  // not count.
  auto shadowsAt = [](const std::vector<DrawCall>& f, double x, double sy) {
    int n = 0;
    for (const DrawCall& c : ImagesOf(f, ShadowPlayer)) n += c.x == x && c.y == sy;
    return n;
  };

  // Walking in: her walk-left frames, the hero's walk, over the bubbles.
  for (int pass : {1, 30, 66}) {
    SCOPED_TRACE(pass);
    const auto& f = frames[std::size_t(pass - 1)];
    const auto her = ImagesOf(f, PelkaFrames);
    ASSERT_EQ(her.size(), 1u);
    // The picture shows her before the step of that pass: 615 in pass 1, 499 in pass 30, 355 in
    // pass 66. The recorded state is one step further on, which is why it reads 347 after pass 67
    // already.
    EXPECT_EQ(her[0].x, 615 - 4 * (pass - 1));
    EXPECT_EQ(her[0].y, y);
    EXPECT_GE(her[0].frame, 23);
    EXPECT_LE(her[0].frame, 29);
    EXPECT_EQ(shadowsAt(f, her[0].x, walkShadowY), 1);
    const auto hero = ImagesOf(f, PlayerGFX);
    ASSERT_EQ(hero.size(), 1u);
    EXPECT_EQ(hero[0].x, -75 + 4 * (pass - 1));
    EXPECT_LE(hero[0].frame, 6) << "walking right";
  }
  // The pass of arrival draws the hero three times, then he stands.
  const auto arrival = ImagesOf(frames[66], PlayerGFX);
  ASSERT_EQ(arrival.size(), 3u);
  // In order: the last walking step at 189, the arrival at 193, and the first standing picture at
  // the same place.
  EXPECT_EQ(arrival[0].x, 189);
  EXPECT_EQ(arrival[1].x, 193);
  EXPECT_EQ(arrival[2].x, 193);
  EXPECT_EQ(arrival[2].frame, 7);
  // Talk 2 has a largest delay of 690, so 929 is the pass in which the closing remark comes (690 +
  // 239). Standing and leaving are both drawn in it, hence the doubled counts.
  for (int pass : {68, 500, 929}) {
    SCOPED_TRACE(pass);
    const auto& f = frames[std::size_t(pass - 1)];
    const auto hero = ImagesOf(f, PlayerGFX);
    ASSERT_EQ(hero.size(), pass == 929 ? 2u : 1u);  // the last: standing, then leaving
    EXPECT_EQ(hero[0].frame, 7);
    EXPECT_EQ(hero[0].x, 193);
    const auto her = ImagesOf(f, PelkaFrames);
    ASSERT_GE(her.size(), 1u);
    EXPECT_EQ(her[0].frame, 30);
    EXPECT_EQ(her[0].x, 347);
    EXPECT_EQ(her[0].y, y);
    EXPECT_EQ(shadowsAt(f, 347, standShadowY), pass == 929 ? 2 : 1);
  }
  // The figures are drawn over the bubbles of their pass.
  {
    const auto& f = frames[499];
    // Compares the last glyph with the first picture of the hero. If that order holds, he lies
    // over all of the bubble text in this pass.
    int lastFont = -1, hero = -1;
    for (std::size_t i = 0; i < f.size(); ++i) {
      if (f[i].kind != DrawKind::Image) continue;
      if (f[i].image == Font0.get() || f[i].image == Font1.get()) lastFont = int(i);
      if (f[i].image == PlayerGFX.get() && hero < 0) hero = int(i);
    }
    ASSERT_GE(lastFont, 0) << "a bubble shows on pass 500";
    EXPECT_GT(hero, lastFont);
  }
  // Leaving: her walk-right frames, 4 pixels a pass.
  for (int pass : {930, 1000, 1098}) {
    SCOPED_TRACE(pass);
    const auto her = ImagesOf(frames[std::size_t(pass - 1)], PelkaFrames);
    ASSERT_EQ(her.size(), 1u);
    // Pass 929 still draws her at 347, so pass 930 shows 351 and pass 1098 shows 1023. The last
    // step, to 1027, is seen in the recorded state but in no pass of the talk.
    EXPECT_EQ(her[0].x, 347 + 4 * (pass - 929));
    EXPECT_LE(her[0].frame, 6);
  }
  // Stops before the extra final frame, which belongs to the room's own drawing and not to the
  // talk.
  for (std::size_t i = 0; i < std::size_t(total); ++i) {
    EXPECT_EQ(ImagesOf(frames[i], CinematicGFX).size(), 1u) << "the film strip on every pass";
    EXPECT_EQ(ImagesOf(frames[i], TobbleGFX).size(), 0u);
  }
}

TEST_F(ShipTalkTest, TheRobotDogWalks200PixelsRightOfThePartnersXAndTurnsToLeave) {
  const long total = RunTalk(3);
  const auto frames = Frames();
  ASSERT_EQ(total, 808);
  for (int pass : {1, 40, 67, 300, 638, 639, 700, 808}) {
    SCOPED_TRACE(pass);
    const auto dog = ImagesOf(frames[std::size_t(pass - 1)], TobbleGFX);
    ASSERT_FALSE(dog.empty());
    EXPECT_EQ(dog[0].y, 480);
    const bool leaving = pass >= 639;
    // The partner's position as drawn: 459 in pass 40, 347 while standing, 591 in pass 700. The
    // dog is 200 further right, so at 659, 547 and 791.
    const int partnerX = pass < 67 ? 615 - 4 * (pass - 1) : leaving ? 347 + 4 * (pass - 639) : 347;
    // The last picture of the pass is taken because the passes of arrival and departure draw the
    // dog more than once.
    EXPECT_EQ(dog.back().x, partnerX + 200);
    // Pass 639 is left out here: its first picture is still the standing dog facing left, and the
    // turned one comes after it.
    if (leaving && pass > 639) {
      EXPECT_GE(dog[0].frame, 1);
      EXPECT_LE(dog[0].frame, 4) << "facing right";
    } else {
      EXPECT_GE(dog[0].frame, 6);
      EXPECT_LE(dog[0].frame, 9) << "facing left";
    }
  }
  EXPECT_EQ(ImagesOf(frames[66], TobbleGFX).size(), 3u) << "walking, arriving and standing";
  EXPECT_EQ(TobbleRetning, 0);
  EXPECT_TRUE(ImagesOf(frames[100], PelkaFrames).empty());
}

TEST_F(ShipTalkTest, TheSnowWorldShowsItsViewAndSnowBehindTheRoomOtherWorldsOverIt) {
  struct Case {
    Int world, n;
    bool behind;
  } cases[] = {{1, 1, true}, {3, 3, false}, {5, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    SetAndResetNeededVars();
    Screen = 5;
    CurrentWorld = c.world;
    RunTalk(c.n);
    const auto frames = Frames();
    const auto& f = frames[10];
    int view = -1, room = -1, snow = -1;
    // Notes where in the drawing order the view, the room and the first rectangle come; a
    // rectangle is taken as a snowflake. An index of -1 means that nothing of the kind was drawn.
    for (std::size_t i = 0; i < f.size(); ++i) {
      if (f[i].kind == DrawKind::Rect && snow < 0) snow = int(i);
      if (f[i].kind != DrawKind::Image) continue;
      if (f[i].image == ConsolePlanetsGFX.get()) {
        view = int(i);
        EXPECT_EQ(f[i].frame, c.world);
        EXPECT_EQ(f[i].x, 844);
        EXPECT_EQ(f[i].y, 150);
      }
      if (f[i].image == ConsoleRoom.get()) {
        room = int(i);
        EXPECT_EQ(f[i].sx, 2.0);
      }
    }
    // Both must have been found before their order is compared, since a missing picture with index
    // -1 would count as the one drawn first.
    ASSERT_GE(view, 0);
    ASSERT_GE(room, 0);
    EXPECT_EQ(view < room, c.behind);
    if (c.behind) {
      EXPECT_GT(snow, view);
      EXPECT_LT(snow, room);
    } else {
      EXPECT_EQ(snow, -1) << "no snow";
    }
    const auto column = ImagesOf(f, ConsoleRoomColumn);
    ASSERT_EQ(column.size(), 1u);
    EXPECT_EQ(column[0].x, 478);
    EXPECT_EQ(column[0].y, 246);
  }
}

TEST_F(ShipTalkTest, TheCloseWaitsForEveryBubbleAlsoOneQueuedBeforeTheTalk) {
  // Its delay of 1000 is longer than the 840 of talk 1, so this bubble decides the length. The
  // remark comes in pass 1000 + 239 = 1239, and the way out takes another 169.
  AddDelayedDialogBubble(1, 1, 1, "Still here", "", 1000, 0);
  const long total = RunTalk(1);
  EXPECT_EQ(FirstPass([](const Pass& p) { return p.closing; }), 1239);
  EXPECT_EQ(total, 1239 + 169);
}

TEST_F(ShipTalkTest, TheStartStopsTheMonitorsStaticAndTheWorldTunesByTheirSwitches) {
  const char* const tunes[] = {"tune_umbrith", "tune_spacestation", "tune_pheln", "tune_ystra",
                               "tune_london",  "tune_draskanbase",  "tune_vethra"};
  Sound::List.Clear();
  std::vector<String> paths;
  for (const char* t : tunes) paths.push_back(shiptest::LoadSilentSound(SandboxHome(), t));
  const String statics = shiptest::LoadSilentSound(SandboxHome(), "24Static");
  // Not one of the world tunes. It plays along to show that the talk leaves other music running.
  const String library = shiptest::LoadSilentSound(SandboxHome(), "tune_library");
  struct Case {
    Int soundOn;
    Byte music;
  } cases[] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound " << c.soundOn << " music " << int(c.music));
    for (const char* t : tunes) Sound::Play(t);
    Sound::Play("24Static");
    Sound::Play("tune_library");
    ClearSoundTrace();
    SoundON = c.soundOn;
    MusicONOFF = c.music;
    // Called directly, without the passes of the talk, so the two locks it sets can still be seen
    // below; a full talk would have released them by its end.
    QueOmbrelConversation(3);
    std::vector<String> stopped;
    for (const SoundEvent& e : SoundTrace())
      if (e.kind == SoundEventKind::Stop) stopped.push_back(e.url);
    std::vector<String> want;
    // Each switch governs its own part: sound the static, music the seven tunes. With both off
    // nothing is stopped, even though all of it is playing.
    if (c.soundOn == 1) want.push_back(statics);
    if (c.music == 1) want.insert(want.end(), paths.begin(), paths.end());
    EXPECT_EQ(stopped, want) << "in this order, and nothing else";
    EXPECT_EQ(Sound::IsPlaying("tune_library"), 1);
    EXPECT_EQ(DisableMovement, 1);
    EXPECT_EQ(DialogInProgress, 1);
    Sound::Stop("all");
    SpeechBubbles_list.Clear();
  }
}

TEST_F(ShipTalkTest, AnUnknownNumberPlaysNothingAndIsCleared) {
  for (Int n : {6, 7, -1}) {
    SCOPED_TRACE(n);
    SetAndResetNeededVars();
    Screen = 5;
    WhoSpeaks = 0;
    IdleCounter = 3;
    const long passes = FrameCount();
    ClearDrawTrace();
    calls.clear();
    DoOmbrelConversation(n);
    EXPECT_EQ(FrameCount(), passes) << "no pass";
    // Numbers 6 and 7 get as far as the queueing call and find no talk there, while -1 does not
    // reach it. In all three cases the number is still cleared and the idle counter set.
    EXPECT_EQ(Called("QueOmbrelConversation"), n > 0 ? 1 : 0);
    EXPECT_EQ(WhoSpeaks, 0);
    EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
    EXPECT_EQ(DisableMovement, 0);
    EXPECT_EQ(DialogInProgress, 0);
    EXPECT_EQ(InitiateOmbrelConversation, 0);
    EXPECT_EQ(IdleCounter, 260);
    EXPECT_EQ(Xpos, 512.0f) << "the hero was not moved";
  }
}

TEST_F(ShipTalkTest, NumberFourLandsOnTheCrystalWorldAndTheExitStillRuns) {
  Sound::List.Clear();
  shiptest::LoadSilentSound(SandboxHome(), "tune_pheln");
  MusicONOFF = 1;
  Sound::Play("tune_pheln");
  // Pressed before the landing starts, so the check at the end shows that the keys are flushed on
  // this way out as well.
  KeyPressEvent(KEY_ESCAPE);
  onCall = [](const String& name) {
    // The landing takes care of the locks and the music itself.
    if (name == "RunMetraxmenLevelDoneCinematic") {
      EXPECT_EQ(Sound::IsPlaying("tune_pheln"), 1);
      EXPECT_EQ(DisableMovement, 0);
    }
  };
  // DoOmbrelConversation is given the number directly. The global is set too, so that its being 0
  // afterwards shows it was cleared.
  InitiateOmbrelConversation = 4;
  DoOmbrelConversation(4);
  EXPECT_EQ(Called("RunMetraxmenLevelDoneCinematic"), 1);
  EXPECT_EQ(Called("QueOmbrelConversation"), 0);
  EXPECT_EQ(CurrentWorld, 3);
  EXPECT_EQ(Screen, 43);
  EXPECT_EQ(IdleCounter, 260);
  EXPECT_EQ(InitiateOmbrelConversation, 0);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
  EXPECT_EQ(KeyHit(KEY_ESCAPE), 0);
}

TEST_F(ShipTalkTest, AWindowCloseDuringATalkLetsItsPassesRunOutAndStaysForTheFrameLoop) {
  // Falls into the standing part of talk 5, which lasts 360 + 408 = 768 passes with or without the
  // request.
  RequestCloseAt(FrameCount() + 100);
  const long total = RunTalk(5);
  EXPECT_EQ(total, 768) << "the talk still ends as it would";
  EXPECT_EQ(InitiateOmbrelConversation, 0);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(ClosePending(), 1) << "left for the frame loop";
}

}  // namespace
