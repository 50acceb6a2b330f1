// The frame loop: the order of a play frame, the start of a game, the intro
// question, the pause menu, the short start, and where the player files live.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/mainloop.h"
#include "game/frame/paths.h"
#include "game/frame/reset.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/scenes/intro.h"
#include "game/scenes/vortex.h"
#include "platform/trace.h"
#include "tests/harness/harness.h"

namespace {

namespace fs = std::filesystem;
using Calls = std::vector<String>;

// Every new game shows the instructions page first; the fixture ends it with Enter
// after its one pass, so the game's first play frame is flip kPage + 1.
constexpr long kPage = 1;

// The frame's services report their calls; each flip adds a marker "flip N".
class FrameTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    if (HasFatalFailure()) return;
    SetCallTrace([this](const String& name) {
      calls.push_back(name);
      // The game-over screen waits for Enter: pressed at its second poll, after
      // the wait has flushed the keys.
      if (name == "PressEnterToContinue") enterIn = 2;
      if (name == "Instructions") TapKeyAt(FrameCount() + 1, KEY_ENTER);
      if (onCall) onCall(name);
    });
    OnFrame([this](long frame) {
      if (enterIn > 0 && --enterIn == 0) KeyPressEvent(KEY_ENTER);
      if (frame != lastFrame) {
        lastFrame = frame;
        calls.push_back("flip " + std::to_string(frame));
      }
      // A loop that never ends would hang the suite; give up loudly instead.
      if (++hookCalls > 50000) throw HarnessStop{frame};
    });
    HomeFolder = SandboxHome();
    FillNameTablesAndSequences();
    LoadSavedGame = 0;
    Ask4Intro = 2;  // neither the introduction nor the question, unless a test asks
    SoundON = 1;
  }
  void TearDown() override {
    SetCallTrace(nullptr);
    HeadlessTest::TearDown();
  }

  void RunGame() {
    RunUntilStopped([] { MainGame(); });
    ASSERT_LE(hookCalls, 50000) << "the game never returned";
  }

  // The calls between two flip markers: frame n is what led up to "flip n".
  Calls Frame(long n) const {
    const String end = "flip " + std::to_string(n);
    const String begin = "flip " + std::to_string(n - 1);
    auto e = std::find(calls.begin(), calls.end(), end);
    auto b = n == 1 ? calls.begin() : std::find(calls.begin(), calls.end(), begin);
    if (e == calls.end() || b == calls.end()) return {};
    if (n != 1) ++b;
    return Calls(b, e);
  }
  // The calls of a new game's first play frame, from its DrawScreen to its flip.
  Calls FirstFrame() const { return Layers(Frame(kPage + 1)); }
  // The frame loop's own layers in a frame's calls, without what the room's branch
  // calls inside DrawScreen.
  static Calls Layers(const Calls& f) {
    static const std::set<String> layers = {
        "DrawScreen",     "ShowPanel",     "ShowEnemies",       "Controls", "DrawPelka",
        "ShowItems",      "ShowTobble",    "ShowPlayer",        "ShowShadows",
        "ShowForeground", "ShowParticles", "ShowDialogBubbles", "ShowMisc", "ShowCinematic",
        "FlipScreen",     "GameOverScreen"};
    auto b = std::find(f.begin(), f.end(), "DrawScreen");
    Calls out;
    for (auto it = b; it != f.end(); ++it)
      if (layers.count(*it)) out.push_back(*it);
    return out;
  }
  bool Called(const String& name) const {
    return std::find(calls.begin(), calls.end(), name) != calls.end();
  }
  int CountOf(const String& name) const {
    return int(std::count(calls.begin(), calls.end(), name));
  }

  Calls calls;
  std::function<void(const String&)> onCall;
  long lastFrame = 0;
  long hookCalls = 0;
  int enterIn = 0;
};

const Calls kPlayFrame = {"DrawScreen",     "ShowPanel",      "ShowEnemies",   "Controls",
                          "DrawPelka",      "ShowItems",      "ShowTobble",    "ShowPlayer",
                          "ShowShadows",    "ShowForeground", "ShowParticles", "ShowDialogBubbles",
                          "ShowMisc",       "FlipScreen"};

TEST_F(FrameTest, APlayFrameCallsTheLayersInOrder) {
  At(kPage + 1, [] { DisableMovement = 1; });  // frame 2 runs while a scene owns the player
  StopAt(kPage + 2);
  RunGame();
  EXPECT_EQ(FirstFrame(), kPlayFrame);
  Calls withStrip = kPlayFrame;
  withStrip.insert(withStrip.end() - 1, "ShowCinematic");
  EXPECT_EQ(Layers(Frame(kPage + 2)), withStrip);

  // Every frame starts on a cleared screen: the first draw call of frame 1 is Cls.
  const auto& trace = DrawTrace();
  auto first =
      std::find_if(trace.begin(), trace.end(), [](const DrawCall& c) { return c.flip == kPage; });
  ASSERT_NE(first, trace.end());
  EXPECT_EQ(first->kind, DrawKind::Cls);
}

TEST_F(FrameTest, ANewGameStartsWithTheInstructionsAndTheReset) {
  StopAt(kPage + 1);
  RunGame();
  Calls start(calls.begin(), std::find(calls.begin(), calls.end(), "DrawScreen"));
  EXPECT_EQ(start, (Calls{"MainGame", "Instructions", "flip 1", "SetAndResetNeededVars"}));
  EXPECT_EQ(Screen, 5) << "play starts in the console room";
  EXPECT_EQ(CurrentWorld, 0);
}

TEST_F(FrameTest, AContinuedGameLoadsAfterTheResetAndSkipsTheIntroduction) {
  LoadSavedGame = 1;
  Ask4Intro = 0;
  StopAt(1);
  RunGame();
  Calls start(calls.begin(), std::find(calls.begin(), calls.end(), "DrawScreen"));
  // No save file in the sandbox: the load fails and the short start follows.
  EXPECT_EQ(start, (Calls{"MainGame", "SetAndResetNeededVars", "ContinueLoad", "CheckResultOfLoad",
                          "SetAndResetNeededVars", "IntroSettingsOnly"}));
  EXPECT_FALSE(Called("Intro"));
  EXPECT_FALSE(Called("Instructions"));
  ASSERT_FALSE(SpeechBubbles_list.IsEmpty());
  EXPECT_EQ(SpeechBubbles_list.First()->txt2, "Savefile not found!");
}

TEST_F(FrameTest, WhenTheRoomEndsTheGameOnlyTheStripAndTheFlipFollow) {
  // The room ends the game in the middle of a scene; a close request is pending.
  onCall = [](const String& name) {
    if (name == "DrawScreen") {
      GameOver = 1;
      DisableMovement = 1;
    }
  };
  RequestClose();
  RunGame();
  EXPECT_EQ(FirstFrame(), (Calls{"DrawScreen", "ShowCinematic", "FlipScreen"}));
  ASSERT_FALSE(Frame(kPage + 2).empty());
  EXPECT_EQ(Frame(kPage + 2).front(), "GameOverScreen")
      << "the loop ends after that frame and a death shows the game-over screen";
  EXPECT_EQ(AppTerminate(), 1) << "the close request was not asked in that frame";
  EXPECT_EQ(Ask4Intro, 1) << "the next new game asks about the introduction";
}

TEST_F(FrameTest, OnlyADeathShowsTheGameOverScreen) {
  onCall = [](const String& name) {
    if (name == "DrawScreen") GameOver = 99;
  };
  RunGame();
  EXPECT_EQ(FrameCount(), kPage + 1);
  EXPECT_FALSE(Called("GameOverScreen"));
  EXPECT_FALSE(Called("ShowCinematic")) << "movement was not disabled";
}

TEST_F(FrameTest, TheFirstFrameIgnoresKeysPressedBeforeIt) {
  // Escape pressed before the game: without the flush the pause menu would open
  // after frame 1. The pending close request ends the game after that frame.
  KeyPressEvent(KEY_ESCAPE);
  RequestClose();
  StopAt(20);
  RunGame();
  EXPECT_FALSE(Called("PauseMenu"));
  EXPECT_EQ(FrameCount(), kPage + 1);
}

TEST_F(FrameTest, EscapeOpensThePauseMenuAfterTheFrameAndYQuits) {
  TapKeyAt(kPage + 2, KEY_ESCAPE);  // hit as frame 2 is shown: the menu opens after it
  TapKeyAt(kPage + 3, KEY_Y);       // at the menu's first pass
  StopAt(30);
  RunGame();
  EXPECT_EQ(FrameCount(), kPage + 3) << "two play frames and one pass of the menu";
  EXPECT_EQ(Frame(kPage + 3), (Calls{"PauseMenu"}));
  EXPECT_EQ(GameOver, 2);
  EXPECT_FALSE(Called("GameOverScreen"));
}

TEST_F(FrameTest, EscapeInTheFrameThatEndedTheGameStillOpensThePauseMenu) {
  for (Int answer : {KEY_Y, KEY_N}) {
    SCOPED_TRACE(answer == KEY_Y ? "Y" : "N");
    StartMode(PlatformMode::Headless);
    calls.clear();
    hookCalls = 0;
    lastFrame = 0;
    Ask4Intro = 2;  // the first game set it to 1
    onCall = [](const String& name) {
      if (name == "DrawScreen" && FrameCount() == kPage + 1) GameOver = 1;  // in frame 2
    };
    TapKeyAt(kPage + 2, KEY_ESCAPE);
    TapKeyAt(kPage + 3, answer);
    RunGame();
    EXPECT_TRUE(Called("PauseMenu"));
    // Y turns the death into a quit; N lets the room's end stand.
    EXPECT_EQ(GameOver, answer == KEY_Y ? 2 : 1);
    EXPECT_EQ(Called("GameOverScreen"), answer == KEY_N);
    ReleaseAllKeys();
  }
}

TEST_F(FrameTest, TheIntroductionAndTheVortexLeaveWhatTheirCallersRelyOn) {
  SetAndResetNeededVars();
  WhoPlays = 0;
  Retning = 0;
  IdleCounter = 3;
  PelkaFrame = 5;
  PelkaFrameDelay = 7;
  PelkaRetning = 0;
  const long before = FrameCount();
  Intro();
  EXPECT_EQ(FrameCount() - before, 2739) << "it runs frames of its own";
  EXPECT_EQ(Screen, 5);
  EXPECT_EQ(Xpos, 439.0f);
  EXPECT_EQ(CurrentWorld, 1);
  EXPECT_EQ(Retning, 1);
  EXPECT_EQ(IdleCounter, 250);
  EXPECT_EQ(PelkaFrame, 0);
  EXPECT_EQ(PelkaFrameDelay, 0);
  EXPECT_EQ(PelkaRetning, 1);
  EXPECT_EQ(DisableMusicDuringIntro, 0);
  EXPECT_EQ(WhoPlays, 0);

  AddDelayedDialogBubble(10, 10, 1, "Off we go", "", 0, 0);
  Particles2_list.NewLast();
  CurrentWorld = 2;
  const long start = FrameCount();
  Vortex();
  EXPECT_GE(FrameCount() - start, 90);
  EXPECT_LE(FrameCount() - start, 110);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
  EXPECT_TRUE(Particles2_list.IsEmpty());
  EXPECT_EQ(CurrentWorld, 2);
  EXPECT_EQ(Screen, 5);
  double sx, sy;
  GetScale(&sx, &sy);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(sy, 1);
  EXPECT_EQ(GetAlpha(), 1.0);
  EXPECT_EQ(GetRotation(), 0.0);
  EXPECT_EQ(GetBlend(), ALPHABLEND);
}

TEST_F(FrameTest, RollingHelpCountsPlayFramesModuloEight) {
  RollingHelp = 6;  // the reset leaves it alone
  RequestCloseAt(kPage + 3);  // read after frame 3
  RunGame();
  EXPECT_EQ(FrameCount(), kPage + 3);
  EXPECT_EQ(RollingHelp, 1);
}

TEST_F(FrameTest, FlipScreenEndsAFrameInWhiteAtFullAlpha) {
  GlowingDot = CreateImage(8, 8, 1, -1);
  SetColor(10, 20, 30);
  SetAlpha(0.25);
  FlipScreen();
  EXPECT_EQ(FrameCount(), 1);
  const DrawCall* dot = nullptr;
  for (const DrawCall& c : DrawTrace())
    if (c.kind == DrawKind::Image) dot = &c;
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->image, GlowingDot.get());
  EXPECT_EQ(dot->x, 10000);
  EXPECT_EQ(dot->y, 10000);
  EXPECT_EQ(dot->flip, 0) << "drawn before the flip";
  EXPECT_EQ(dot->r + dot->g + dot->b, 3 * 255);
  EXPECT_EQ(dot->alpha, 1.0);
  Int r, g, b;
  GetColor(&r, &g, &b);
  EXPECT_EQ(r + g + b, 3 * 255) << "white stays set for the next frame";
  EXPECT_EQ(GetAlpha(), 1.0);
}

TEST_F(FrameTest, TheShortStartPutsTheHeroInTheConsoleRoomWithThreeRemarks) {
  SetAndResetNeededVars();
  CurrentWorld = 3;
  IdleCounter = 40;
  Screen = 70;
  NewFade = 0.5f;
  WhoPlays = 1;
  PelkaFrame = 4;
  IntroSettingsOnly();
  EXPECT_EQ(CurrentWorld, 1);
  EXPECT_EQ(IdleCounter, 0);
  EXPECT_EQ(Retning, 1);
  EXPECT_EQ(PelkaFrameDelay, 0);
  EXPECT_EQ(PelkaRetning, 1);
  EXPECT_EQ(PelkaFrame, 0);
  EXPECT_EQ(Screen, 5);
  EXPECT_EQ(NewFade, 1.0f);
  EXPECT_EQ(WhoPlays, 0);
  EXPECT_EQ(Xpos, 512.0f) << "the position of the reset stays";

  struct Bubble {
    Int x, y;
    const char* text;
    Int delay;
  };
  const Bubble want[] = {{22, 6, "Pelka?", 5}, {22, 8, "Now where did she go?", 60},
                         {34, 10, "Now what?", 120}};
  ASSERT_EQ(SpeechBubbles_list.Count(), 3);
  int i = 0;
  for (SpeechBubbles* b : SpeechBubbles_list) {
    EXPECT_EQ(b->x, want[i].x);
    EXPECT_EQ(b->y, want[i].y);
    EXPECT_EQ(b->Lines, 1);
    EXPECT_EQ(b->txt1, want[i].text);
    EXPECT_EQ(b->txt2, "");
    EXPECT_EQ(b->DelayBeforeDisplay, want[i].delay);
    EXPECT_EQ(b->Time, 240);
    EXPECT_EQ(b->who, 0);
    ++i;
  }
  // The speech log, newest first.
  std::vector<String> log;
  for (SpeechLog* l : SpeechLog_list) log.push_back(l->txt);
  EXPECT_EQ(log, (std::vector<String>{"Now what?", "Now where did she go?", "Pelka?"}));
}

// ---- The intro question ----

struct IntroCase {
  const char* what;
  Byte ask4Intro;
  std::vector<Int> held;  // keys held when the question polls
  bool asks, intro, shortStart;
};

TEST_F(FrameTest, TheIntroQuestionDecidesByTheKeysOfOnePoll) {
  const IntroCase cases[] = {
      {"Ask4Intro 0: the introduction, unasked", 0, {}, false, true, false},
      {"Ask4Intro 1, Y", 1, {KEY_Y}, true, true, false},
      {"Ask4Intro 1, N", 1, {KEY_N}, true, false, true},
      {"Ask4Intro 1, Escape", 1, {KEY_ESCAPE}, true, false, true},
      {"Ask4Intro 1, Y and N together", 1, {KEY_Y, KEY_N}, true, false, true},
      {"Ask4Intro 2: neither", 2, {}, false, false, false},
  };
  for (const IntroCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartMode(PlatformMode::Headless);  // frames count from 0 again
    calls.clear();
    hookCalls = 0;
    lastFrame = 0;
    Ask4Intro = c.ask4Intro;
    // The question's one flip is the first of the game after the page.
    for (Int k : c.held) PressKeyAt(kPage + 1, k);
    RequestClose();  // ends the game after its first play frame
    RunGame();
    EXPECT_EQ(Called("IntroQuestion"), c.asks);
    EXPECT_EQ(Called("Intro"), c.intro);
    EXPECT_EQ(Called("IntroSettingsOnly"), c.shortStart);
    EXPECT_EQ(Screen, 5);
    EXPECT_EQ(CurrentWorld, (c.intro || c.shortStart) ? 1 : 0);
    EXPECT_EQ(Ask4Intro, 1);
    EXPECT_EQ(DisableMusicDuringIntro, 0);
    ReleaseAllKeys();
  }
}

// ---- The pause menu ----

struct PauseCase {
  const char* what;
  bool saveFile;
  std::vector<Int> firstPass;   // keys hit in the menu's first pass
  std::vector<Int> secondPass;  // and in the second, when it stays open
  Int gameOver;                 // after the menu
  long passes;
  std::vector<String> called;   // of ContinueSave, RedefineKeys, ContinueLoad, CheckResultOfLoad
  std::vector<Int> thirdPass = {};
};

TEST_F(FrameTest, ThePauseMenuDecisionTable) {
  const PauseCase cases[] = {
      {"Y quits", false, {KEY_Y}, {}, 2, 1, {}},
      {"N resumes", false, {KEY_N}, {}, 0, 1, {}},
      {"Escape resumes", false, {KEY_ESCAPE}, {}, 0, 1, {}},
      {"Y and N: N wins", false, {KEY_Y, KEY_N}, {}, 0, 1, {}},
      {"Y and L with a save file: loaded, then quit", true, {KEY_Y, KEY_L}, {}, 2, 1,
       {"ContinueLoad", "CheckResultOfLoad"}},
      {"L with a save file: loaded, then resumed", true, {KEY_L}, {}, 0, 1,
       {"ContinueLoad", "CheckResultOfLoad"}},
      {"L without one: consumed, the menu stays", false, {KEY_L}, {KEY_N}, 0, 2, {}},
      {"S then Y: saved, Y dropped, the menu stays", false, {KEY_S, KEY_Y}, {KEY_N}, 0, 2,
       {"ContinueSave"}},
      // The key list takes a pass of its own and is left with Escape.
      {"R then N: keys screen, N dropped, the menu stays", false, {KEY_R, KEY_N}, {KEY_ESCAPE}, 0,
       3, {"RedefineKeys"}, {KEY_N}},
  };
  const String save = DocumentsPath(kSaveGameFile);
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.saveFile) {
      TStream out = WriteFile(save);
      WriteLine(out, "1");
      CloseStream(out);
    } else {
      DeleteFile(save);
    }
    FlushKeys();
    calls.clear();
    hookCalls = 0;
    GameOver = 0;
    QuitMsg = "Last action: something";
    const long start = FrameCount();
    for (Int k : c.firstPass) TapKeyAt(start + 1, k);
    for (Int k : c.secondPass) TapKeyAt(start + 2, k);
    for (Int k : c.thirdPass) TapKeyAt(start + 3, k);
    RunUntilStopped([] { PauseMenu(); });
    ASSERT_LE(hookCalls, 50000) << "the menu never closed";
    EXPECT_EQ(FrameCount() - start, c.passes);
    EXPECT_EQ(GameOver, c.gameOver);
    std::vector<String> called;
    for (const String& n : calls)
      if (n == "ContinueSave" || n == "RedefineKeys" || n == "ContinueLoad" ||
          n == "CheckResultOfLoad")
        called.push_back(n);
    EXPECT_EQ(called, c.called);
    const bool saved =
        std::find(c.called.begin(), c.called.end(), "ContinueSave") != c.called.end();
    EXPECT_EQ(CanWeLoad, c.saveFile || saved ? 1 : 0) << "the probe of the last pass";
    if (c.called.empty()) {
      EXPECT_EQ(QuitMsg, "") << "emptied when the menu opens";
    }
    EXPECT_EQ(KeyHit(KEY_L), 0) << "an L hit is always consumed";
    FlushKeys();
    ReleaseAllKeys();
  }
}

// ---- The player files ----

TEST_F(FrameTest, PlayerFilesLieInTheDocumentsFolderOfHome) {
  HomeFolder = SandboxHome();
  EXPECT_EQ(PlayerFilePath(kSaveGameFile), SandboxHome() + "/Documents/QuorvaneSave.sav");
  HomeFolder = SandboxHome() + "/";
  EXPECT_EQ(PlayerFilePath(kSettingsFile), SandboxHome() + "/Documents/QuorvaneSettings.dat");
  TStream out = WritePlayerFile(kSpeechLogFile);
  ASSERT_NE(out, nullptr);
  WriteLine(out, "Pelka?");
  CloseStream(out);
  EXPECT_EQ(FileSize(DocumentsPath(kSpeechLogFile)), 8);
  EXPECT_NE(ReadPlayerFile(kSpeechLogFile), nullptr);

  setenv("HOME", "/some/home", 1);
  EXPECT_EQ(HomeFolderFromEnvironment(), "/some/home");
  unsetenv("HOME");
  EXPECT_EQ(HomeFolderFromEnvironment(), "");
}

TEST_F(FrameTest, WithoutAUsableHomeThePlayerFilesAreUnavailable) {
  // A save file where a relative home would point, from the working directory.
  const fs::path work = fs::path(SandboxHome()) / "work";
  fs::create_directories(work / "rel" / "Documents");
  {
    TStream out = WriteFile((work / "rel" / "Documents" / kSaveGameFile).string());
    WriteLine(out, "1");
    CloseStream(out);
  }
  // A home holding a backslash: the file layer would turn it into a slash and reach
  // this other folder.
  fs::create_directories(fs::path(SandboxHome()) / "a" / "b" / "Documents");
  {
    TStream out = WriteFile(SandboxHome() + "/a/b/Documents/" + kSaveGameFile);
    WriteLine(out, "1");
    CloseStream(out);
  }
  const fs::path before = fs::current_path();
  fs::current_path(work);
  const String homes[] = {"", "rel", "./rel", SandboxHome() + "/a\\b"};
  for (const String& home : homes) {
    SCOPED_TRACE("HOME \"" + home + "\"");
    HomeFolder = home;
    EXPECT_EQ(PlayerFilePath(kSaveGameFile), "");
    EXPECT_EQ(ReadPlayerFile(kSaveGameFile), nullptr) << "reads find no file";
    EXPECT_EQ(WritePlayerFile(kSettingsFile), nullptr) << "writes write nothing";
    // The pause menu then has nothing to load.
    FlushKeys();
    hookCalls = 0;
    TapKeyAt(FrameCount() + 1, KEY_N);
    RunUntilStopped([] { PauseMenu(); });
    ASSERT_LE(hookCalls, 50000) << "the menu never closed";
    EXPECT_EQ(CanWeLoad, 0);
  }
  fs::current_path(before);
  EXPECT_FALSE(fs::exists(work / "Documents"));
  EXPECT_FALSE(fs::exists(work / "rel" / "Documents" / kSettingsFile));
  EXPECT_FALSE(fs::exists(fs::path(SandboxHome()) / "a" / "b" / "Documents" / kSettingsFile));
}

}  // namespace
