// The landing on the crystal world: the console room's walk-in, talk, console work,
// flight and walk-out; the quarry's walk-in, its two talks and their cues; the start
// of the console work on the bubble count (also with bubbles from before, and when
// two expire on one pass); and the state it leaves, also as the console room runs it.
#include "game/scenes/landing.h"

#include "game/frame/bubbles.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/rooms/drawscreen.h"
#include "tests/room_kit.h"

namespace {

using roomkit::Frames;
using roomkit::ImagesOf;

// The passes as the empty bubble list at the start makes them come out.
constexpr int kTalkQueued = 134;    // the hero reaches the console
constexpr int kConsoleWork = 773;   // the talk's fourth bubble has gone
constexpr int kFlight = 831;        // console counter 60
constexpr int kConsolePasses = 1193;
constexpr int kVortexFlips = 101;
// Quarry passes.
constexpr int kOutOfTheShip = 50, kTalk2 = 88, kReport = 1215, kQuarryPasses = 2592;

struct Expected {
  Int x, y, lines;
  String txt1, txt2, txt3;
  Int delay;
  Byte who;
  bool operator==(const Expected&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Expected& e) {
  return os << "(" << e.x << "," << e.y << "," << e.lines << ",\"" << e.txt1 << "\",\"" << e.txt2
            << "\",\"" << e.txt3 << "\"," << e.delay << "," << int(e.who) << ")";
}

// What a pass leaves just before its flip.
struct Snap {
  Float xpos;
  Int pelkaX, pelkaFrame, screen, world, count, frame, retning, tobbleX;
  std::vector<Expected> bubbles;
};

std::vector<Expected> Block(DataBlock block) {
  std::vector<Expected> out;
  RestoreData(block);
  for (;;) {
    if (BlockInfo(block).kind == BlockKind::Conversation3) {
      const ConversationRecord3 r = ReadConversationRecord3();
      if (String(r.txt1) == "#") break;
      out.push_back({r.x, r.y, r.lines, r.txt1, r.txt2, r.txt3, r.delay, ToByte(r.who)});
    } else {
      const ConversationRecord r = ReadConversationRecord();
      if (String(block == DataBlock::LevelDoneConversation3Data ? r.txt2 : r.txt1) == "#") break;
      out.push_back({r.x, r.y, r.lines, r.txt1, r.txt2, "", r.delay, ToByte(r.who)});
    }
  }
  return out;
}

const Image* FirstImage(const std::vector<DrawCall>& calls) {
  for (const DrawCall& c : calls)
    if (c.kind == DrawKind::Image) return c.image;
  return nullptr;
}

// The last picture a pass drew before the flip's off-screen dot.
const Image* LastImage(const std::vector<DrawCall>& calls) {
  const Image* last = nullptr;
  for (const DrawCall& c : calls)
    if (c.kind == DrawKind::Image && c.image != GlowingDot.get()) last = c.image;
  return last;
}

class LandingTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    if (HasFatalFailure()) return;
    SetAndResetNeededVars();
    Sound::List.Clear();
    keyboard = shiptest::LoadSilentSound(SandboxHome(), "S_keyboard");
    SoundON = 1;
    NewFade = 1.0f;
    // In the console room after the station, ship conversation 4 due.
    Screen = 5;
    CurrentWorld = 2;
    LeftmostScreen = 20;
    RightmostScreen = 30;
    InitiateOmbrelConversation = 4;
    TobbleXpos = 300;
    onCall = [this](const String& name) {
      if (name == "Vortex") vortexAfter = int(snaps.size());
      if (name != "FlipScreen") return;
      Snap snap{Xpos,    PelkaX, PelkaFrame, Screen, CurrentWorld, SpeechBubbles_list.Count(),
                Frame,   Retning, TobbleXpos, {}};
      for (SpeechBubbles* b : SpeechBubbles_list)
        snap.bubbles.push_back(
            {b->x, b->y, b->Lines, b->txt1, b->txt2, b->txt3, b->DelayBeforeDisplay, b->who});
      snaps.push_back(std::move(snap));
    };
  }

  void Run() {
    ClearDrawTrace();
    ClearSoundTrace();
    calls.clear();
    snaps.clear();
    start = FrameCount();
    RunMetraxmenLevelDoneCinematic();
  }

  // Scene passes, 1-based, without the flight's own flips.
  const Snap& Console(int pass) const { return snaps[std::size_t(FlipOf(pass) - 1)]; }
  const Snap& Quarry(int pass) const { return Console(kConsolePasses + pass); }
  int FlipOf(int pass) const { return pass <= vortexAfter ? pass : pass + kVortexFlips; }
  // The flight's pass draws the room before the flight and the hero after it.
  std::vector<DrawCall> ConsoleFrame(int pass) const {
    std::vector<DrawCall> f = frames[std::size_t(FlipOf(pass) - 1)];
    if (pass == vortexAfter + 1) {
      const auto& before = frames[std::size_t(vortexAfter)];
      f.insert(f.begin(), before.begin(), before.end());
    }
    return f;
  }
  std::vector<DrawCall> QuarryFrame(int pass) const { return ConsoleFrame(kConsolePasses + pass); }

  // The scene passes in which the sound at `path` was played.
  std::vector<int> PlaysOf(const String& path) const {
    std::vector<int> out;
    for (const SoundEvent& e : SoundTrace())
      if (e.kind == SoundEventKind::Play && e.url == path) {
        const int flips = int(e.flip - start);
        out.push_back(flips < vortexAfter ? flips + 1 : flips + 1 - kVortexFlips);
      }
    return out;
  }

  String keyboard;
  long start = 0;
  int vortexAfter = 1 << 30;
  std::vector<Snap> snaps;
  std::vector<std::vector<DrawCall>> frames;
};

TEST_F(LandingTest, TheConsoleRoomWalkTalkFlightAndWalkOut) {
  Run();
  frames = Frames();
  ASSERT_EQ(int(snaps.size()), kConsolePasses + kVortexFlips + kQuarryPasses);
  EXPECT_EQ(Called("Vortex"), 1);
  EXPECT_EQ(vortexAfter, kFlight - 1) << "the flight comes in pass 831";

  // The walk-in: 4 pixels a pass to 461, then the talk is queued.
  for (int p = 1; p < kTalkQueued; ++p) ASSERT_EQ(Console(p).xpos, -75.0f + 4.0f * p) << p;
  EXPECT_EQ(Console(kTalkQueued).xpos, 461.0f);
  EXPECT_EQ(Console(kTalkQueued - 1).count, 0);
  EXPECT_EQ(Console(kTalkQueued).count, 6);
  EXPECT_EQ(Console(kTalkQueued).frame, 7);
  // The console work starts on the pass the count has come down to two.
  EXPECT_EQ(Console(kConsoleWork - 1).count, 3);
  EXPECT_EQ(Console(kConsoleWork).count, 2);
  EXPECT_EQ(PlaysOf(keyboard), std::vector<int>{kConsoleWork});
  for (int p = kConsoleWork; p < kFlight; ++p) {
    EXPECT_GE(Console(p).frame, 25) << p;
    EXPECT_LE(Console(p).frame, 29) << p;
  }
  // The door shows from the start of the work until the flight.
  for (int p : {kConsoleWork, kConsoleWork + 1, kFlight, kFlight + 1}) {
    const bool door = !ImagesOf(ConsoleFrame(p), ConsoleRoomDoorGFX).empty();
    EXPECT_EQ(door, p > kConsoleWork && p <= kFlight) << p;
  }
  // The window shows the world the ship stands on.
  EXPECT_EQ(ImagesOf(ConsoleFrame(kFlight), ConsolePlanetsGFX)[0].frame, 2);
  EXPECT_EQ(ImagesOf(ConsoleFrame(kFlight + 1), ConsolePlanetsGFX)[0].frame, 3);
  EXPECT_EQ(Console(kFlight - 1).world, 2);
  EXPECT_EQ(Console(kFlight).world, 3);
  // Counter 101..199: he stands facing right; from 251 both walk out to the left.
  EXPECT_EQ(Console(kConsoleWork + 99).frame, 7);
  EXPECT_EQ(Console(kConsoleWork + 99).retning, 0);
  // (The flight's pass moves the counter on by two.)
  EXPECT_EQ(Console(kConsoleWork + 247).pelkaX, 615);
  EXPECT_EQ(Console(kConsoleWork + 248).pelkaX, 611);
  EXPECT_EQ(Console(kConsoleWork + 248).retning, 1);
  EXPECT_EQ(Console(kConsolePasses).pelkaX, -77);
  EXPECT_EQ(Console(kConsolePasses).xpos, -231.0f);
  EXPECT_EQ(Console(kConsolePasses).screen, 5);

  // Every pass: the room, the panel, the companion over her shadow at Ypos - 8, the
  // hero over his, the marker last.
  for (int p : {1, kTalkQueued, kConsoleWork + 10, kFlight + 5, kConsolePasses}) {
    SCOPED_TRACE(p);
    const auto f = ConsoleFrame(p);
    EXPECT_EQ(ImagesOf(f, ConsoleRoom).size(), 1u);
    EXPECT_EQ(ImagesOf(f, Panel).size(), 1u);
    const auto pelka = ImagesOf(f, PelkaFrames);
    ASSERT_FALSE(pelka.empty());
    EXPECT_EQ(pelka.back().y, 252);
    const auto hero = ImagesOf(f, PlayerGFX);
    ASSERT_EQ(hero.size(), 1u);
    EXPECT_EQ(hero[0].x, double(Console(p).xpos));
    EXPECT_EQ(hero[0].y, 260);
    EXPECT_EQ(hero[0].frame, Console(p).frame + 10 * Console(p).retning);
    EXPECT_EQ(LastImage(f), CinematicGFX.get());
  }
  // She stands with the ship's light frames while he talks, walks with 23..29 after.
  for (const DrawCall& c : ImagesOf(ConsoleFrame(kTalkQueued), PelkaFrames)) {
    EXPECT_GE(c.frame, 37);
    EXPECT_LE(c.frame, 39);
  }
  for (const DrawCall& c : ImagesOf(ConsoleFrame(kConsolePasses), PelkaFrames)) {
    EXPECT_GE(c.frame, 23);
    EXPECT_LE(c.frame, 29);
  }
}

TEST_F(LandingTest, TheBubblesComeFromTheTalksInOrderWithTheirSpeakersAndDelays) {
  Run();
  ASSERT_EQ(int(snaps.size()), kConsolePasses + kVortexFlips + kQuarryPasses);
  // Each talk is queued whole, after the pass's bubbles were drawn.
  EXPECT_EQ(Console(kTalkQueued).bubbles, Block(DataBlock::LevelDoneConversation1Data));
  // The flight empties the list; then his three lines after the landing.
  const std::vector<Expected> landed = {
      {15, 5, 1, "Ahh, we have landed again.", "", "", 30, 0},
      {16, 7, 1, "We should be in sunny South Brindle", "", "", 150, 0},
      {17, 9, 1, "Let's go outside and look, Pelka.", "", "", 180, 0},
  };
  EXPECT_EQ(Console(kFlight).bubbles, landed);
  // The second and third still show as the quarry begins, for 27 and 57 passes.
  ASSERT_EQ(Quarry(1).bubbles.size(), 2u);
  EXPECT_EQ(Quarry(1).bubbles[0].txt1, landed[1].txt1);
  EXPECT_EQ(Quarry(27).count, 1);
  EXPECT_EQ(Quarry(57).count, 0);
  EXPECT_EQ(Quarry(56).count, 1);
  EXPECT_EQ(Quarry(kTalk2).bubbles, Block(DataBlock::LevelDoneConversation2Data));
  const std::vector<Expected> report = Block(DataBlock::LevelDoneConversation3Data);
  ASSERT_EQ(report.size(), 14u);
  const auto& atReport = Quarry(kReport).bubbles;
  ASSERT_GE(atReport.size(), 14u);
  EXPECT_EQ(std::vector<Expected>(atReport.end() - 14, atReport.end()), report);
  EXPECT_EQ(atReport.size(), 16u) << "the companion's last two lines still show";
}

TEST_F(LandingTest, TheQuarryWalkTalkCuesAndTheDog) {
  Run();
  frames = Frames();
  ASSERT_EQ(int(snaps.size()), kConsolePasses + kVortexFlips + kQuarryPasses);
  EXPECT_EQ(Quarry(1).screen, 43);
  EXPECT_EQ(Quarry(1).xpos, 796.0f);
  // She comes out of the ship 50 passes after him.
  EXPECT_EQ(Quarry(kOutOfTheShip - 1).pelkaX, -77 - 4 * 49);
  EXPECT_EQ(Quarry(kOutOfTheShip).pelkaX, 800);
  EXPECT_EQ(Quarry(kTalk2).xpos, 448.0f);
  EXPECT_EQ(Quarry(kTalk2).pelkaX, 648);
  EXPECT_EQ(Quarry(kTalk2).retning, 0);
  EXPECT_EQ(Quarry(kTalk2).frame, 7);
  EXPECT_EQ(Quarry(kTalk2 - 1).count, 0);

  // The cues: the pass each fires in (the bubble's delay seen before the cue), and
  // what the next pass shows of it.
  auto delayOf = [&](int pass, const char* text) {
    for (const Expected& e : Quarry(pass).bubbles)
      if (e.txt1 == text || e.txt2 == text) return e.delay;
    return -99;
  };
  std::vector<int> fired(kQuarryCueCount, 0);
  std::vector<int> firedAt(kQuarryCueCount, 0);
  for (int q = 1; q <= kQuarryPasses; ++q)
    for (int i = 0; i < kQuarryCueCount; ++i)
      if (delayOf(q, kQuarryCues[i].text) == kQuarryCues[i].delay) {
        ++fired[std::size_t(i)];
        firedAt[std::size_t(i)] = q;
      }
  EXPECT_EQ(fired, std::vector<int>(kQuarryCueCount, 1)) << "each cue on exactly one pass";
  EXPECT_EQ(firedAt, (std::vector<int>{kTalk2 + 420, kTalk2 + 946, kTalk2 + 1046, kReport + 1310}));
  for (int i = 0; i < kQuarryCueCount; ++i) {
    const QuarryCue& cue = kQuarryCues[i];
    const int next = delayOf(firedAt[std::size_t(i)] + 1, cue.text);
    EXPECT_EQ(next, (cue.delayAfter >= 0 ? cue.delayAfter : cue.delay) - 1) << cue.text;
  }
  // The bubbles whose delay is moved show 2, 2 and 1 passes early.
  auto shownAt = [&](const char* text) {
    for (int q = 1; q <= kQuarryPasses; ++q)
      if (delayOf(q, text) == 0) return q;
    return -1;
  };
  EXPECT_EQ(shownAt("Well, where are we anyway?"), kTalk2 + 548);
  EXPECT_EQ(shownAt("Argh..."), kTalk2 + 1048);
  EXPECT_EQ(shownAt("Affirmative, master."), kReport + 1319);

  // Cue 1: she walks off to the left with frame 29 on, stops at 248 and he turns.
  const int walkOff = firedAt[0];
  EXPECT_EQ(Quarry(walkOff).pelkaX, 648);
  EXPECT_EQ(Quarry(walkOff + 1).pelkaX, 644);
  EXPECT_EQ(Quarry(walkOff + 100).pelkaX, 248);
  EXPECT_EQ(Quarry(walkOff + 100).retning, 1);
  EXPECT_EQ(Quarry(walkOff + 101).pelkaX, 248);
  // She stands facing right (frames 10..12) until the "Argh..." cue.
  for (const DrawCall& c : ImagesOf(QuarryFrame(walkOff + 150), PelkaFrames)) {
    EXPECT_GE(c.frame, 10);
    EXPECT_LE(c.frame, 12);
  }
  // Cue 2: he idles (the idle sheet, no shadow of his own) until she has gone.
  const int idleFrom = firedAt[1] + 1;
  EXPECT_TRUE(ImagesOf(QuarryFrame(idleFrom - 1), PlayerIdleGFX).empty());
  EXPECT_EQ(ImagesOf(QuarryFrame(idleFrom), PlayerIdleGFX).size(), 1u);
  EXPECT_TRUE(ImagesOf(QuarryFrame(idleFrom), PlayerGFX).empty());
  EXPECT_EQ(ImagesOf(QuarryFrame(kReport - 1), PlayerIdleGFX).size(), 1u);
  EXPECT_TRUE(ImagesOf(QuarryFrame(kReport), PlayerIdleGFX).empty());
  // Cue 3: out of the room at -76; the dog comes out and the report is queued.
  EXPECT_EQ(Quarry(firedAt[2] + 1).pelkaX, 244);
  EXPECT_EQ(Quarry(kReport).pelkaX, -76);
  EXPECT_EQ(Quarry(kReport).retning, 0);
  EXPECT_EQ(Quarry(kReport).tobbleX, 847);
  EXPECT_EQ(Quarry(kReport + 66).tobbleX, 649);
  EXPECT_EQ(Quarry(kReport + 200).tobbleX, 649);
  // Cue 4: back into the ship, 3 pixels a pass, and the quarry is done at 850.
  EXPECT_EQ(Quarry(firedAt[3] + 1).tobbleX, 652);
  EXPECT_EQ(Quarry(kQuarryPasses).tobbleX, 850);
  EXPECT_EQ(Quarry(kQuarryPasses - 1).tobbleX, 847);

  // A quarry pass: the room, the ship at 770, the panel, the figures, the marker and
  // the foreground over them.
  for (int q : {1, kTalk2 + 10, walkOff + 150, kReport + 100, kQuarryPasses}) {
    SCOPED_TRACE(q);
    const auto f = QuarryFrame(q);
    auto index = [&](const TImage& img) {
      for (std::size_t i = 0; i < f.size(); ++i)
        if (f[i].kind == DrawKind::Image && f[i].image == img.get()) return int(i);
      return -1;
    };
    EXPECT_EQ(FirstImage(f), quarry.get());
    ASSERT_GE(index(OmbrelAnims), 0);
    EXPECT_EQ(ImagesOf(f, OmbrelAnims)[0].x, 770);
    EXPECT_GT(index(Panel), index(OmbrelAnims));
    const int hero = std::max(index(PlayerGFX), index(PlayerIdleGFX));
    EXPECT_GT(hero, index(Panel));
    EXPECT_GT(index(CinematicGFX), hero);
    EXPECT_GT(index(Foreground43), index(CinematicGFX));
    const auto heroes = ImagesOf(f, PlayerGFX);
    if (!heroes.empty()) {
      EXPECT_EQ(heroes[0].frame, Quarry(q).frame + 10 * Quarry(q).retning);
      EXPECT_EQ(heroes[0].y, 260);
    }
    for (const DrawCall& c : ImagesOf(f, PelkaFrames)) EXPECT_EQ(c.y, 252);
    for (const DrawCall& c : ImagesOf(f, TobbleGFX)) EXPECT_EQ(c.y, 480);
  }
  // The dog walks facing left while it comes out, right when it goes back in.
  for (const DrawCall& c : ImagesOf(QuarryFrame(kReport + 10), TobbleGFX)) {
    EXPECT_GE(c.frame, 6);
    EXPECT_LE(c.frame, 9);
  }
  for (const DrawCall& c : ImagesOf(QuarryFrame(firedAt[3] + 10), TobbleGFX)) {
    EXPECT_GE(c.frame, 1);
    EXPECT_LE(c.frame, 4);
  }
}

TEST_F(LandingTest, ItLeavesTheGameInTheQuarryOfWorldThree) {
  const Float ypos = Ypos;
  Run();
  frames = Frames();
  EXPECT_EQ(FrameCount() - start, kConsolePasses + kVortexFlips + kQuarryPasses);
  EXPECT_EQ(CurrentWorld, 3);
  EXPECT_EQ(Screen, 43);
  EXPECT_EQ(LeftmostScreen, 40);
  EXPECT_EQ(RightmostScreen, 43);
  EXPECT_EQ(OmbrelScreen, 43);
  EXPECT_EQ(OmbrelAtX1, 770);
  EXPECT_EQ(OmbrelAtX2, 875);
  EXPECT_EQ(Xpos, 448.0f);
  EXPECT_EQ(Ypos, ypos);
  EXPECT_EQ(Retning, 0);
  EXPECT_EQ(Frame, 7);
  EXPECT_EQ(PelkaX, -76);
  EXPECT_EQ(PelkaRetning, 0);
  EXPECT_EQ(TobbleXpos, 850);
  EXPECT_EQ(TobbleScreen, 8);
  EXPECT_EQ(TobbleMessage, 1);
  EXPECT_EQ(SkipMostOfScreen05, 1);
  EXPECT_EQ(InitiateOmbrelConversation, 0);
  EXPECT_EQ(OverrideFrame, 0);
  std::vector<String> left;
  for (SpeechBubbles* b : SpeechBubbles_list) left.push_back(b->txt1);
  EXPECT_EQ(left, (std::vector<String>{"I better explore some more,", "Affirmative, master."}));
  // The quarry is drawn once more for the frame that follows, not flipped.
  ASSERT_FALSE(ImagesOf(frames.back(), quarry).empty());
  EXPECT_EQ(FirstImage(frames.back()), quarry.get());
  EXPECT_TRUE(ImagesOf(frames.back(), PlayerGFX).empty());
  EXPECT_EQ(Called("Controls"), 0) << "no key acts in the scene";
}

TEST_F(LandingTest, TwoBubblesFromBeforeStartTheConsoleWorkAtOnce) {
  AddDelayedDialogBubble(2, 2, 1, "Now what?", "", 400, 0);
  AddDelayedDialogBubble(2, 4, 1, "Pelka?", "", 400, 0);
  Run();
  EXPECT_EQ(PlaysOf(keyboard), std::vector<int>{1});
  EXPECT_EQ(Console(1).xpos, -71.0f) << "one step of the walk-in";
  EXPECT_EQ(Console(200).xpos, -71.0f);
  for (const Snap& s : snaps)
    for (const Expected& e : s.bubbles)
      ASSERT_NE(e.txt1, "Well, how about that South Brindle?") << "the talk never comes";
  EXPECT_EQ(vortexAfter + 1, 59) << "the flight at counter 60, 58 passes on";
  EXPECT_EQ(Console(vortexAfter + 1).bubbles.size(), 3u) << "the old bubbles went with it";
  EXPECT_EQ(Screen, 43);
  EXPECT_EQ(Xpos, 448.0f);
}

TEST_F(LandingTest, AnOldBubbleExpiringWithTheTalksFifthStillStartsTheConsoleWork) {
  // Queued before the scene so that it goes on the same pass as the talk's fifth
  // bubble: the count falls from three to one there and never reads two.
  const int fifthGoes = kTalkQueued + 460 + 239;
  AddDelayedDialogBubble(2, 2, 1, "Now what?", "", fifthGoes - 239, 0);
  Run();
  ASSERT_EQ(Console(fifthGoes - 1).count, 3);
  EXPECT_EQ(Console(fifthGoes).count, 1);
  EXPECT_EQ(PlaysOf(keyboard), std::vector<int>{fifthGoes});
  EXPECT_EQ(Screen, 43) << "the scene ran to its end";
  EXPECT_EQ(PelkaX, -76);
}

TEST_F(LandingTest, WithoutSoundTheKeyboardIsNotHeard) {
  SoundON = 0;
  Run();
  EXPECT_TRUE(PlaysOf(keyboard).empty());
  EXPECT_EQ(FrameCount() - start, kConsolePasses + kVortexFlips + kQuarryPasses);
}

TEST_F(LandingTest, EveryCueTextIsInItsTalkWhereTheCueLooks) {
  for (const QuarryCue& cue : kQuarryCues) {
    SCOPED_TRACE(cue.text);
    int found = 0;
    for (const Expected& e : Block(cue.block))
      if ((cue.secondLine ? e.txt2 : e.txt1) == cue.text) {
        ++found;
        // A remaining delay the bubble passes through after it is queued.
        EXPECT_LT(cue.delay, e.delay);
        EXPECT_LT(cue.delayAfter, cue.delay);
      }
    EXPECT_EQ(found, 1);
  }
}

// As the game runs it: the console room's pass with ship conversation 4 due.
TEST_F(LandingTest, TheConsoleRoomRunsItAndHandsThePlayerBack) {
  KeyPressEvent(KEY_ESCAPE);
  ClearDrawTrace();
  calls.clear();
  start = FrameCount();
  DrawScreen(5);
  EXPECT_EQ(FrameCount() - start, kConsolePasses + kVortexFlips + kQuarryPasses);
  EXPECT_EQ(Called("RunMetraxmenLevelDoneCinematic"), 1);
  EXPECT_EQ(Screen, 43);
  EXPECT_EQ(CurrentWorld, 3);
  EXPECT_EQ(IdleCounter, 260);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
  EXPECT_EQ(InitiateOmbrelConversation, 0);
  EXPECT_EQ(SkipMostOfScreen05, 0) << "the room skipped the rest of its pass once";
  EXPECT_EQ(KeyHit(KEY_ESCAPE), 0) << "keys pressed meanwhile are flushed";
  // The frame after the scene shows the quarry, not the console room.
  const auto after = CurrentFrameTrace();
  EXPECT_EQ(FirstImage(after), quarry.get());
  EXPECT_TRUE(ImagesOf(after, ConsoleRoom).empty());
}

}  // namespace
