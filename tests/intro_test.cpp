// The introduction, headless: its passes loop by loop, the title card, the talk in
// the library read one record at a time, the hero's walk out and into the console
// room, its sounds, the state it hands to the frame loop, and that no key and no
// close request changes its course.
#include "game/scenes/intro.h"

#include <map>
#include <set>

#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/frame/text.h"
#include "tests/room_kit.h"

namespace {

using roomkit::Frames;
using roomkit::ImagesOf;
using roomkit::TextOnRow;

// The last flip of each stretch: the title card, the library fading in, and the
// four loops (the plea, her leaving, the landing, the console room).
constexpr long kCardIn = 51, kCardBoth = 53, kCardEnd = 99, kLibraryIn = 150, kPleaEnd = 1329,
               kLeaveEnd = 1463, kLandingEnd = 2018, kIntroEnd = 2739;
constexpr Float kFlipMs = 1000.0f / 60.0f;

// Flip numbers of a loop's passes: the plea counts passes from 1, the others from 0.
long PleaPass(int p) { return kLibraryIn + p; }
long LeavePass(int i) { return kPleaEnd + 1 + i; }
long LandingPass(int t) { return kLeaveEnd + 1 + t; }
long ConsolePass(int t) { return kLandingEnd + 1 + t; }

// What the bubble sheets wrote on a row, without the pieces of the box.
String Said(const std::vector<DrawCall>& calls, const TImage& sheet, Int row) {
  String out;
  for (char ch : TextOnRow(calls, sheet, row * 20.0))
    if (ch < 1 || ch > 9) out += ch;
  return out;
}

bool Contains(const String& text, const String& part) { return text.find(part) != String::npos; }

struct Queued {
  long flip;  // the pass that queued it
  String txt1;
  bool operator==(const Queued& o) const { return flip == o.flip && txt1 == o.txt1; }
};
std::ostream& operator<<(std::ostream& os, const Queued& q) {
  return os << "{" << q.flip << ", \"" << q.txt1 << "\"}";
}

// Every bubble of the introduction, by the pass that queued it.
std::vector<Queued> EveryBubble() {
  return {
      {PleaPass(131), "Come on Ostrel, you promised me a vacation."},
      {PleaPass(262), "Hmm..hmm..yes, fascinating.."},
      {PleaPass(393), "Ostrel?"},
      {PleaPass(524), "Are you even listening to me?"},
      {PleaPass(655), "Hmm? Ah, yes..yes.."},
      {PleaPass(786), "Ostrel!"},
      {PleaPass(917), "Ostrel!!"},
      {PleaPass(1048), "Ah, yes, of course, just punch the dial,"},
      {PleaPass(1179), "....most fascinating..."},
      {LandingPass(190), "Hmm? Seems like"},
      {LandingPass(250), "Ah well, that was most"},
      {ConsolePass(125), "Pelka?"},
      {ConsolePass(250), "Hmmm..1000 miliparsec mistake "},
      {ConsolePass(320), "Umbrith?"},
      {ConsolePass(400), "Pelka?"},
      {ConsolePass(500), "Now where did she go?"},
      {ConsolePass(700), "Now what?"},
  };
}

class IntroTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    if (HasFatalFailure()) return;
    Sound::List.Clear();
    SetAndResetNeededVars();
    SoundON = 1;
    MusicONOFF = 1;
    OnFrame([this](long frame) {
      if (frame == lastHookFrame) {
        delayFrames.push_back(frame);  // the frame hook of a Delay: no flip since
        return;
      }
      lastHookFrame = frame;
      flipMs[frame] = MilliSecs();
      xAt[frame] = Xpos;
      if (DisableMusicDuringIntro != 1) musicAllowedAt.push_back(frame);
      if (SpeechLog_list.Count() != loggedLines && SpeechBubbles_list.Last()) {
        loggedLines = SpeechLog_list.Count();
        queued.push_back({frame, SpeechBubbles_list.Last()->txt1});
      }
    });
  }

  void TearDown() override {
    Sound::List.Clear();
    RoomTest::TearDown();
  }

  // Runs the introduction from the new-game state and keeps its presented passes.
  void RunIntro() {
    ClearDrawTrace();
    ClearSoundTrace();
    const long before = FrameCount();
    Intro();
    flips = FrameCount() - before;
    frames = Frames();
  }
  // The draw calls of the pass presented by flip n.
  const std::vector<DrawCall>& Pass(long n) const { return frames.at(std::size_t(n - 1)); }
  // The frames of a sheet drawn in pass n.
  std::vector<Int> FramesOf(long n, const TImage& sheet) const {
    std::vector<Int> out;
    for (const DrawCall& c : ImagesOf(Pass(n), sheet)) out.push_back(c.frame);
    return out;
  }
  // The first pass from `from` on in which the sheet wrote `text` on the row.
  long FirstShown(long from, const TImage& sheet, Int row, const String& text) const {
    for (long n = from; n <= long(frames.size()) - 1; ++n)
      if (Contains(Said(Pass(n), sheet, row), text)) return n;
    return -1;
  }

  long flips = 0;
  std::vector<std::vector<DrawCall>> frames;
  long lastHookFrame = -1;
  std::vector<long> delayFrames, musicAllowedAt;
  std::map<long, Int> flipMs;
  std::map<long, Float> xAt;
  int loggedLines = 0;
  std::vector<Queued> queued;
};

TEST_F(IntroTest, ItRunsItsStretchesPassByPassWithTwoPausesOfASecond) {
  RunIntro();
  ASSERT_EQ(flips, kIntroEnd);
  // Each stretch by what its passes draw.
  struct Stretch {
    const char* what;
    long first, last;
    std::function<bool(const std::vector<DrawCall>&)> shows;
  };
  auto has = [](const TImage& img) {
    return [&img](const std::vector<DrawCall>& c) { return !ImagesOf(c, img).empty(); };
  };
  auto pelkaIn = [](Int lo, Int hi) {
    return [lo, hi](const std::vector<DrawCall>& c) {
      const auto d = ImagesOf(c, PelkaFrames);
      return d.size() == 1 && d[0].frame >= lo && d[0].frame <= hi && !ImagesOf(c, LibraryRoom).empty();
    };
  };
  const Stretch stretches[] = {
      {"Sunday fades in", 1, kCardIn, has(Bufferscreen)},
      {"the one plain flip", kCardIn + 1, kCardIn + 1,
       [](const std::vector<DrawCall>& c) { return ImagesOf(c, Bufferscreen).empty() && ImagesOf(c, FontGFXwhite).empty(); }},
      {"both words at once", kCardBoth, kCardBoth, has(FontGFXwhite)},
      {"the card fades out", kCardBoth + 1, kCardEnd, has(Bufferscreen)},
      {"the library fades in", kCardEnd + 1, kLibraryIn, has(Bufferscreen)},
      {"the plea", kLibraryIn + 1, kPleaEnd, pelkaIn(10, 15)},
      {"she leaves", kPleaEnd + 1, kLeaveEnd, pelkaIn(23, 29)},
      {"the landing", kLeaveEnd + 1, kLandingEnd,
       [](const std::vector<DrawCall>& c) {
         return ImagesOf(c, PelkaFrames).empty() && !ImagesOf(c, LibraryRoom).empty();
       }},
      {"the console room", kLandingEnd + 1, kIntroEnd, has(ConsoleRoom)},
  };
  for (const Stretch& s : stretches) {
    SCOPED_TRACE(s.what);
    int wrong = 0;
    for (long n = s.first; n <= s.last; ++n)
      if (!s.shows(Pass(n))) ++wrong;
    EXPECT_EQ(wrong, 0);
    // The pass after belongs to the next stretch (the two fades of the grab meet at
    // kCardEnd; their alphas tell them apart, see the title card).
    if (s.last < kIntroEnd && s.first > kCardBoth && s.last != kCardEnd) {
      EXPECT_FALSE(s.shows(Pass(s.last + 1)));
    }
  }
  // Every pass of the loops starts on a cleared screen.
  for (long n = kLibraryIn + 1; n <= kIntroEnd; ++n) ASSERT_EQ(Pass(n).front().kind, DrawKind::Cls) << n;

  // Two pauses without drawing, after "Sunday" has faded in and after "ish..." came.
  EXPECT_EQ(delayFrames, (std::vector<long>{kCardIn, kCardBoth}));
  for (long n : {kCardIn, kCardBoth}) EXPECT_NEAR(flipMs[n + 1] - flipMs[n], 1000 + kFlipMs, 1.0);
  EXPECT_NEAR(flipMs[kIntroEnd] - flipMs[1], (kIntroEnd - 1) * kFlipMs + 2000, 1.0);
  EXPECT_TRUE(musicAllowedAt.empty()) << "no tune may start while it runs";
}

TEST_F(IntroTest, TheTitleCardSaysSundayThenIsh) {
  const String folder = SandboxHome();
  const String change = shiptest::LoadSilentSound(folder, "S_ChangeScreen");
  RunIntro();
  // "Sunday" alone, grabbed before the first pass, fading in from black.
  const auto& before = Pass(1);
  auto grab = std::find_if(before.begin(), before.end(), [](const DrawCall& c) { return c.kind == DrawKind::Grab; });
  ASSERT_NE(grab, before.end());
  const std::vector<DrawCall> card(before.begin(), grab);
  EXPECT_EQ(TextOnRow(card, FontGFXwhite, 200), "Sunday");
  EXPECT_EQ(ImagesOf(card, FontGFXwhite).front().x, 400);
  EXPECT_TRUE(TextOnRow(card, FontGFXwhite, 240).empty());
  EXPECT_EQ(ImagesOf(Pass(1), Bufferscreen).back().alpha, 0.0);
  EXPECT_NEAR(ImagesOf(Pass(kCardIn), Bufferscreen).back().alpha, 1.0, 0.011);
  // Then both words at full alpha in one step, drawn straight to the screen.
  EXPECT_EQ(TextOnRow(Pass(kCardBoth), FontGFXwhite, 200), "Sunday");
  EXPECT_EQ(TextOnRow(Pass(kCardBoth), FontGFXwhite, 240), "ish...");
  EXPECT_EQ(ImagesOf(Pass(kCardBoth), FontGFXwhite).back().x, 480 + 5 * 16);
  for (const DrawCall& c : ImagesOf(Pass(kCardBoth), FontGFXwhite)) EXPECT_EQ(c.alpha, 1.0);
  // It fades out only to 0.1; the library then fades in from black.
  EXPECT_NEAR(ImagesOf(Pass(kCardEnd), Bufferscreen).back().alpha, 0.1, 0.011);
  EXPECT_EQ(ImagesOf(Pass(kCardEnd + 1), Bufferscreen).back().alpha, 0.0);
  // The tick with each step of the card.
  std::vector<long> ticks;
  for (const SoundEvent& e : SoundTrace())
    if (e.kind == SoundEventKind::Play && e.url == change) ticks.push_back(e.flip);
  EXPECT_EQ(ticks, (std::vector<long>{0, kCardBoth - 1}));
}

TEST_F(IntroTest, TheLibraryFadesInWithTheHeroReadingAndTheCompanionStanding) {
  RunIntro();
  // The picture grabbed for the fade: room, companion, reading hero, panel.
  const auto& last = Pass(kCardEnd + 1);
  auto grab = std::find_if(last.begin(), last.end(), [](const DrawCall& c) { return c.kind == DrawKind::Grab; });
  ASSERT_NE(grab, last.end());
  const std::vector<DrawCall> picture(last.begin(), grab);
  ASSERT_EQ(ImagesOf(picture, LibraryRoom).size(), 1u);
  const auto pelka = ImagesOf(picture, PelkaFrames);
  ASSERT_EQ(pelka.size(), 1u);
  EXPECT_EQ(pelka[0].frame, 10);
  EXPECT_EQ(pelka[0].x, 250);
  EXPECT_EQ(pelka[0].y, 252);
  const auto reading = ImagesOf(picture, PlayerGFXreading);
  ASSERT_EQ(reading.size(), 1u);
  EXPECT_EQ(reading[0].frame, 0);
  EXPECT_EQ(reading[0].x, 633);
  EXPECT_EQ(reading[0].y, 234);
  EXPECT_EQ(ImagesOf(picture, Panel).size(), 1u);
  EXPECT_TRUE(ImagesOf(picture, PlayerGFX).empty());
}

TEST_F(IntroTest, TheTalkInTheLibraryIsReadOneRecordEvery131Passes) {
  RunIntro();
  EXPECT_EQ(queued, EveryBubble());
  EXPECT_EQ(PleaPass(1179), kPleaEnd) << "the plea ends on the pass that read the ninth record";

  // The hero looks up from the book from the pass that read one of his lines and
  // for the 33 after; she speaks without changing his frame.
  std::set<int> lookingUp;
  for (int k : {2, 5, 8, 9})
    for (int p = 131 * k; p <= 131 * k + 33 && p <= 1179; ++p) lookingUp.insert(p);
  int wrong = 0;
  for (int p = 1; p <= 1179; ++p) {
    const auto f = FramesOf(PleaPass(p), PlayerGFXreading);
    if (f.size() != 1 || (f[0] == 2) != (lookingUp.count(p) == 1) || f[0] > 2) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
  // Both reading frames show while he reads.
  std::set<Int> reading;
  for (int p = 1; p < 262; ++p) reading.insert(FramesOf(PleaPass(p), PlayerGFXreading)[0]);
  EXPECT_EQ(reading, (std::set<Int>{0, 1}));

  // His line shows 35 passes after its read, hers on the pass after.
  EXPECT_EQ(FirstShown(PleaPass(262), Font0, 9, "Hmm..hmm..yes, fascinating.."), PleaPass(262 + 35));
  EXPECT_EQ(FirstShown(PleaPass(393), Font1, 9, "Ostrel?"), PleaPass(394));
  // The last line is still waiting when she turns to leave.
  EXPECT_EQ(FirstShown(PleaPass(1179), Font0, 10, "....most fascinating..."), PleaPass(1179 + 35));
}

TEST_F(IntroTest, TheCompanionStandsThenWalksOutLeftChangingFrameEveryFivePasses) {
  RunIntro();
  int wrong = 0;
  // Standing at x 250: frames 10..15, one step every 25 draws (the fade-in drew once).
  for (int p = 1; p <= 1179; ++p) {
    const auto d = ImagesOf(Pass(PleaPass(p)), PelkaFrames);
    if (d.size() != 1 || d[0].frame != 10 + (p / 25) % 6 || d[0].x != 250 || d[0].y != 252) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
  // Walking left 3 pixels a pass: 23 five times, then 29, 28, ... each five times.
  std::vector<Int> walk;
  for (int i = 0; i < 134; ++i) {
    const auto d = ImagesOf(Pass(LeavePass(i)), PelkaFrames);
    ASSERT_EQ(d.size(), 1u) << i;
    EXPECT_EQ(d[0].x, 250 - 3 * (i + 1) + 3) << i;
    walk.push_back(d[0].frame);
  }
  for (int i = 0; i < 134; ++i) {
    const int step = i / 5;
    const Int want = step == 0 ? 23 : 29 - (step - 1) % 7;
    ASSERT_EQ(walk[std::size_t(i)], want) << "pass " << i;
  }
  // He reads on meanwhile, one frame all the way.
  std::set<Int> reading;
  for (int i = 0; i < 134; ++i) reading.insert(FramesOf(LeavePass(i), PlayerGFXreading).at(0));
  EXPECT_EQ(reading.size(), 1u);
}

TEST_F(IntroTest, TheHeroLeavesTheLibraryAndWorksTheConsole) {
  const String folder = SandboxHome();
  const String thrumm = shiptest::LoadSilentSound(folder, "S_Thrumm");
  const String keyboard = shiptest::LoadSilentSound(folder, "S_keyboard");
  RunIntro();
  // The landing: reading until pass 400, then walking left from x 620 out of the room.
  for (int t : {0, 200, 399}) {
    EXPECT_EQ(ImagesOf(Pass(LandingPass(t)), PlayerGFXreading).size(), 1u) << t;
    EXPECT_TRUE(ImagesOf(Pass(LandingPass(t)), PlayerGFX).empty()) << t;
  }
  for (int t = 400; t <= 554; ++t) {
    const auto hero = ImagesOf(Pass(LandingPass(t)), PlayerGFX);
    ASSERT_EQ(hero.size(), 1u) << t;
    EXPECT_EQ(hero[0].x, 620 - 5 * (t - 400)) << t;
    EXPECT_GE(hero[0].frame, 10) << "facing left";
    EXPECT_LE(hero[0].frame, 16);
    EXPECT_EQ(ImagesOf(Pass(LandingPass(t)), ShadowPlayer).size(), 1u) << "he walks with his shadow";
    EXPECT_TRUE(ImagesOf(Pass(LandingPass(t)), PlayerGFXreading).empty());
  }
  // The console room: he walks in from x 1124, arrives at 439 on pass 137 and is
  // drawn from then on without a shadow: facing left, working from 151 to 220,
  // facing right from 211, left again from 381.
  for (int t = 0; t <= 136; ++t) {
    const auto hero = ImagesOf(Pass(ConsolePass(t)), PlayerGFX);
    ASSERT_EQ(hero.size(), 1u) << t;
    EXPECT_EQ(hero[0].x, 1124 - 5 * t);
  }
  int wrong = 0;
  for (int t = 137; t <= 720; ++t) {
    const auto& pass = Pass(ConsolePass(t));
    const auto hero = ImagesOf(pass, PlayerGFX);
    Int want = t <= 150 ? 19 : t <= 220 ? ((70 - (t - 151)) / 8) % 4 + 26 : t <= 380 ? 7 : 19;
    if (hero.size() != 1 || hero[0].x != 439 || hero[0].y != 260 || hero[0].frame != want ||
        !ImagesOf(pass, ShadowPlayer).empty())
      ++wrong;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(FramesOf(ConsolePass(151), PlayerGFX), (std::vector<Int>{26}));
  EXPECT_EQ(FramesOf(ConsolePass(160), PlayerGFX), (std::vector<Int>{29}));
  // The bubbles of the console room where they stand, each 5 passes after it was queued.
  struct Seen {
    int t;
    Int row;
    const char* text;
  };
  for (const Seen& s : {Seen{125, 15, "Pelka?"}, Seen{250, 11, "Hmmm..1000 miliparsec mistake "},
                        Seen{250, 12, "in navigation and we are on..."}, Seen{320, 15, "Umbrith?"},
                        Seen{400, 14, "Pelka?"}, Seen{500, 17, "Now where did she go?"},
                        Seen{700, 12, "Now what?"}})
    EXPECT_EQ(FirstShown(ConsolePass(s.t), Font0, s.row, s.text), ConsolePass(s.t + 4)) << s.text;
  double left = 1024;
  for (const DrawCall& c : ImagesOf(Pass(ConsolePass(705)), Font0))
    if (c.y == 12 * 20) left = std::min(left, c.x);
  EXPECT_EQ(left, 18 * 16) << "the box starts one cell left of column 19";

  // The engine as the ship lands, the keys as he works.
  std::vector<std::pair<String, long>> plays;
  for (const SoundEvent& e : SoundTrace())
    if (e.kind == SoundEventKind::Play && (e.url == thrumm || e.url == keyboard))
      plays.emplace_back(e.url == thrumm ? "S_Thrumm" : "S_keyboard", e.flip);
  EXPECT_EQ(plays, (std::vector<std::pair<String, long>>{{"S_Thrumm", LandingPass(10) - 1},
                                                         {"S_keyboard", ConsolePass(150) - 1}}));
}

TEST_F(IntroTest, ItLeavesTheStartingStateForTheFrameLoop) {
  // A finished game may leave the fade anywhere; the hero and bubbles still show fully.
  NewFade = 0.25f;
  Frame = 3;
  RunIntro();
  EXPECT_EQ(Screen, 5);
  EXPECT_EQ(CurrentWorld, 1);
  EXPECT_EQ(Xpos, 439.0f);
  EXPECT_EQ(Retning, 1);
  EXPECT_EQ(IdleCounter, 250);
  EXPECT_EQ(Idle, 0);
  EXPECT_EQ(Examining, 0);
  EXPECT_EQ(PelkaActive, 0);
  EXPECT_EQ(PelkaX, 721);
  EXPECT_EQ(PelkaFrame, 0);
  EXPECT_EQ(PelkaFrameDelay, 0);
  EXPECT_EQ(PelkaRetning, 1);
  EXPECT_EQ(NewFade, 1.0f);
  EXPECT_EQ(DisableMusicDuringIntro, 0);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
  EXPECT_EQ(WhoPlays, 0);
  ASSERT_FALSE(SpeechBubbles_list.IsEmpty());
  const SpeechBubbles* last = SpeechBubbles_list.Last();
  EXPECT_EQ(last->txt1, "Now what?");
  EXPECT_GT(last->Time, 200) << "the frame loop shows it on";
  EXPECT_EQ(last->DelayBeforeDisplay, 0);

  for (int t : {400, 500}) EXPECT_EQ(ImagesOf(Pass(LandingPass(t)), PlayerGFX).at(0).alpha, 1.0);
  for (const DrawCall& c : ImagesOf(Pass(ConsolePass(300)), Font0)) EXPECT_EQ(c.alpha, 1.0);
}

TEST_F(IntroTest, ItsSoundsPlayOnlyWithTheSoundSwitchOnAndTheTimingStays) {
  const char* names[] = {"S_ChangeScreen", "S_Thrumm", "S_keyboard", "S_Bubble", "tune_library",
                         "S_Recordplayer"};
  for (Int on : {1, 0}) {
    SCOPED_TRACE(on == 1 ? "sound on" : "sound off");
    Sound::List.Clear();
    for (const char* name : names) shiptest::LoadSilentSound(SandboxHome(), name);
    SetAndResetNeededVars();
    SoundON = on;
    lastHookFrame = -1;
    loggedLines = 0;
    queued.clear();
    const long start = FrameCount();
    RunIntro();
    EXPECT_EQ(flips, kIntroEnd);
    std::map<String, int> plays;
    for (const SoundEvent& e : SoundTrace())
      if (e.kind == SoundEventKind::Play) ++plays[e.url.substr(e.url.rfind('/') + 1)];
    if (on == 1) {
      // Two ticks, the engine, the keys and a pop for each of the 17 bubbles; no tune.
      EXPECT_EQ(plays, (std::map<String, int>{{"S_Bubble.wav", 17},
                                              {"S_ChangeScreen.wav", 2},
                                              {"S_Thrumm.wav", 1},
                                              {"S_keyboard.wav", 1}}));
    } else {
      EXPECT_TRUE(plays.empty());
    }
    // Every bubble still comes on its own pass.
    std::vector<Queued> shifted;
    for (Queued q : EveryBubble()) shifted.push_back({q.flip + start, q.txt1});
    EXPECT_EQ(queued, shifted);
    EXPECT_EQ(Xpos, 439.0f);
  }
}

// Keys held or hit while it runs: the introduction reads none, so the hero takes his
// path, nothing is picked up and no menu opens.
TEST_F(IntroTest, KeysDuringTheIntroductionChangeNothing) {
  std::vector<std::vector<Float>> paths;
  for (bool keys : {false, true}) {
    SCOPED_TRACE(keys ? "with keys" : "without keys");
    SetAndResetNeededVars();
    AddItemToScreen(500, 526, 3, 5, 0, 0);  // within his reach at the console
    AddItemToScreen(560, 526, 4, 6, 0, 0);  // in the library, on his way out
    const int lying = Items_list.Count(), carried = ItemsCarried_list.Count();
    xAt.clear();
    const long s = FrameCount();
    if (keys) {
      PressKeyAt(s + PleaPass(10), leftkey);
      ReleaseKeyAt(s + PleaPass(90), leftkey);
      PressKeyAt(s + LandingPass(420), rightkey);
      ReleaseKeyAt(s + LandingPass(480), rightkey);
      PressKeyAt(s + ConsolePass(20), rightkey);
      ReleaseKeyAt(s + ConsolePass(100), rightkey);
      PressKeyAt(s + ConsolePass(140), leftkey);  // held to the end
      for (long n : {LandingPass(409), LandingPass(410), ConsolePass(150), ConsolePass(300),
                     ConsolePass(600)})
        TapKeyAt(s + n, pickupkey);
      for (long n : {PleaPass(50), ConsolePass(200)}) TapKeyAt(s + n, KEY_ESCAPE);
    }
    RunIntro();
    ReleaseAllKeys();
    std::vector<Float> path;
    for (const auto& [frame, x] : xAt)
      if (frame > s) path.push_back(x);
    ASSERT_EQ(path.size(), std::size_t(kIntroEnd));
    paths.push_back(path);
    EXPECT_EQ(ItemsCarried_list.Count(), carried);
    EXPECT_EQ(Items_list.Count(), lying);
    EXPECT_EQ(Called("PauseMenu"), 0);
    EXPECT_EQ(Called("Controls"), 0);
    EXPECT_EQ(Xpos, 439.0f);
    EXPECT_EQ(Retning, 1);
  }
  EXPECT_EQ(paths[1], paths[0]);
}

// ---- Started by the frame loop ----

class IntroGameTest : public IntroTest {
 protected:
  void SetUp() override {
    IntroTest::SetUp();
    if (HasFatalFailure()) return;
    LoadSavedGame = 0;
    onCall = [this](const String& name) {
      if (name == "Instructions") TapKeyAt(FrameCount() + 1, KEY_ENTER);
    };
  }
  long RunGame() {
    const long before = FrameCount();
    RunUntilStopped([] { MainGame(); });
    return FrameCount() - before;
  }
};

TEST_F(IntroGameTest, ACloseRequestWaitsForTheIntroductionAndEndsTheGameAfterIt) {
  Ask4Intro = 0;
  RequestCloseAt(PleaPass(500));
  TapKeyAt(PleaPass(600), KEY_ESCAPE);
  // The instructions page, the whole introduction, one play frame.
  EXPECT_EQ(RunGame(), 1 + kIntroEnd + 1);
  EXPECT_EQ(Called("Intro"), 1);
  EXPECT_EQ(Called("PauseMenu"), 0) << "the Escape hit was flushed before play";
  EXPECT_EQ(Xpos, 439.0f);
  EXPECT_EQ(PelkaX, 721);
}

TEST_F(IntroGameTest, TheQuestionRunsTheIntroductionOrTheShortStart) {
  struct Case {
    const char* what;
    Int key;
    bool intro;
  };
  for (const Case& c : {Case{"Y", KEY_Y, true}, Case{"N", KEY_N, false}, Case{"Escape", KEY_ESCAPE, false}}) {
    SCOPED_TRACE(c.what);
    StartMode(PlatformMode::Headless);
    roomkit::MakeEveryPicture();
    calls.clear();
    lastHookFrame = -1;
    Ask4Intro = 1;
    PressKeyAt(2, c.key);  // the question's flip follows the instructions page
    RequestClose();        // the game ends after its first play frame
    const long played = RunGame();
    ReleaseAllKeys();
    EXPECT_EQ(Called("Intro"), c.intro ? 1 : 0);
    EXPECT_EQ(Called("IntroSettingsOnly"), c.intro ? 0 : 1);
    EXPECT_EQ(played, c.intro ? 1 + 1 + kIntroEnd + 1 : 1 + 1 + 1);
    EXPECT_EQ(Screen, 5);
    EXPECT_EQ(CurrentWorld, 1);
    EXPECT_EQ(Retning, 1);
    EXPECT_EQ(NewFade, 1.0f);
    EXPECT_EQ(Xpos, c.intro ? 439.0f : 512.0f);
    EXPECT_EQ(PelkaX, c.intro ? 721 : 0);
    std::vector<String> said;
    for (SpeechBubbles* b : SpeechBubbles_list) said.push_back(b->txt1);
    if (c.intro) {
      EXPECT_EQ(said, (std::vector<String>{"Now where did she go?", "Now what?"}));
    } else {
      EXPECT_EQ(said, (std::vector<String>{"Pelka?", "Now where did she go?", "Now what?"}));
    }
  }
}

}  // namespace
