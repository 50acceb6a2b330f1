// The main menu: the button row, the sliding pictures, the logo band and the tip,
// the choices on Enter (a game, the settings, the credits, quit), what a returning
// game leaves behind, and the credits screen.
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

#include "game/frame/keys_screen.h"
#include "game/frame/mainloop.h"
#include "game/frame/menu.h"
#include "game/frame/paths.h"
#include "game/frame/reset.h"
#include "game/frame/savefile.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "tests/harness/harness.h"
#include "tests/menus_support.h"

namespace {

using namespace menus_support;
namespace fs = std::filesystem;

struct Draw {
  Int frame;
  double x, y, alpha;
};

class MenuTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    HomeFolder = SandboxHome();
    images_ = std::make_unique<StandInImages>();
    UseSounds({"Theme", "S_ChangeScreen", "S_Bubble", "saved", "tune_spacestation", "tune_london",
               "industry2"});
    FillNameTablesAndSequences();
    SoundON = 1;
    MusicONOFF = 1;
    Ask4Intro = 2;  // a new game then starts at once, without intro or question
    leftkey = KEY_LEFT;
    rightkey = KEY_RIGHT;
    LoadSavedGame = 0;
    SetCallTrace([this](const String& name) { calls_.push_back(name); });
    ClearDrawTrace();
  }
  void TearDown() override {
    SetCallTrace(nullptr);
    images_.reset();
    HeadlessTest::TearDown();
  }

  // Draws of one picture in the pass shown by this flip, in drawing order.
  static std::vector<Draw> Draws(long flip, const TImage& image) {
    std::vector<Draw> out;
    for (const DrawCall& c : CallsOfFrame(flip))
      if (c.kind == DrawKind::Image && c.image == image.get())
        out.push_back({c.frame, c.x, c.y, c.alpha});
    return out;
  }
  static std::vector<Int> ButtonFrames(long flip) {
    std::vector<Int> frames;
    for (const Draw& d : Draws(flip, MenuButtons)) frames.push_back(d.frame);
    return frames;
  }
  int Calls(const String& name) const {
    int n = 0;
    for (const String& c : calls_) n += c == name;
    return n;
  }
  void MakeSave() {
    SetAndResetNeededVars();
    IntroSettingsOnly();
    Screen = 28;  // a room with a world tune
    ContinueSave();
    ASSERT_EQ(ProbeSaveFile(), 1);
  }

  // Runs the menu from the next flip (pass 1) until Escape at pass `leaveAt`.
  void RunMenu(long leaveAt) {
    TapKeyAt(first_ + leaveAt - 1, KEY_ESCAPE);
    MainMenu();
  }
  void Tap(long pass, Int key) { TapKeyAt(first_ + pass - 1, key); }
  long Flip(long pass) const { return first_ + pass - 1; }

  long first_ = 1;
  std::vector<String> calls_;

 private:
  std::unique_ptr<StandInImages> images_;
};

TEST_F(MenuTest, TheButtonRowWithAndWithoutASaveFile) {
  first_ = FrameCount() + 1;
  Tap(1, KEY_RIGHT);
  Tap(3, KEY_LEFT);
  Tap(5, KEY_LEFT);  // from new game to quit
  Tap(7, KEY_RIGHT);  // and round again
  RunMenu(9);
  EXPECT_EQ(ButtonFrames(Flip(1)), (std::vector<Int>{1, 10, 4, 6, 8}));
  EXPECT_EQ(ButtonFrames(Flip(2)), (std::vector<Int>{0, 11, 4, 6, 8})) << "continue, blank";
  EXPECT_EQ(ButtonFrames(Flip(4)), (std::vector<Int>{1, 10, 4, 6, 8}));
  EXPECT_EQ(ButtonFrames(Flip(6)), (std::vector<Int>{0, 10, 4, 6, 9}));
  EXPECT_EQ(ButtonFrames(Flip(8)), (std::vector<Int>{1, 10, 4, 6, 8}));
  const std::vector<Draw> row = Draws(Flip(1), MenuButtons);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(row[std::size_t(i)].x, 64 + 180 * i);
    EXPECT_EQ(row[std::size_t(i)].y, 710);
  }
  EXPECT_EQ(SoundEvents("S_ChangeScreen"), 4 + 1) << "each step, and leaving";
  EXPECT_EQ(SoundEvents("Theme"), 1) << "the tune starts with the menu";

  MakeSave();
  ClearDrawTrace();
  first_ = FrameCount() + 1;
  Tap(1, KEY_RIGHT);
  RunMenu(3);
  EXPECT_EQ(ButtonFrames(Flip(1)), (std::vector<Int>{1, 2, 4, 6, 8}));
  EXPECT_EQ(ButtonFrames(Flip(2)), (std::vector<Int>{0, 3, 4, 6, 8}));
}

TEST_F(MenuTest, APictureSlidesInFromTheLeft) {
  first_ = FrameCount() + 1;
  Tap(1, KEY_RIGHT);
  RunMenu(50);
  struct Row {
    long pass;
    Int counter;  // before the pass's step
  };
  for (const Row row : {Row{2, 90}, Row{3, 88}, Row{24, 46}, Row{46, 2}}) {
    SCOPED_TRACE(row.counter);
    const std::vector<Draw> d = Draws(Flip(row.pass), inmenu00);
    ASSERT_EQ(d.size(), 2u);
    const double offset = 888.0 * std::sin(row.counter * std::numbers::pi / 180.0);
    const double after = row.counter - 2;
    EXPECT_EQ(d[0].frame, 1) << "the new selection comes in";
    EXPECT_NEAR(d[0].x, 128 - offset, 1e-3);
    EXPECT_NEAR(d[0].alpha, 0.9 - after / 100, 1e-6);
    EXPECT_EQ(d[1].frame, 0) << "the old one leaves";
    EXPECT_NEAR(d[1].x, offset - 760, 1e-3);
    EXPECT_NEAR(d[1].alpha, after / 90, 1e-6);
    EXPECT_EQ(d[0].y, 16);
  }
  EXPECT_NEAR(Draws(Flip(3), inmenu00)[0].x, -759.46, 0.01);
  EXPECT_NEAR(Draws(Flip(24), inmenu00)[1].x, -121.23, 0.01);
  // The pass after the last slide frame shows the selection at rest.
  const std::vector<Draw> rest = Draws(Flip(47), inmenu00);
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0].frame, 1);
  EXPECT_EQ(rest[0].x, 128);
  EXPECT_EQ(rest[0].alpha, 1.0);
  EXPECT_EQ(Draws(Flip(1), inmenu00).size(), 1u);
}

TEST_F(MenuTest, LeftAndRightInOneFrameAndAPressDuringASlide) {
  first_ = FrameCount() + 1;
  Tap(1, KEY_RIGHT);
  Tap(1, KEY_LEFT);
  Tap(10, KEY_RIGHT);  // during the slide: it starts again from the selection
  RunMenu(12);
  // Right is handled first: the selection ends where it was, and the slide runs
  // from the right-hand neighbour's picture back to it.
  std::vector<Draw> d = Draws(Flip(2), inmenu00);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].frame, 0);
  EXPECT_EQ(d[1].frame, 1);
  EXPECT_EQ(ButtonFrames(Flip(2))[0], 1);
  d = Draws(Flip(11), inmenu00);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].frame, 1);
  EXPECT_EQ(d[1].frame, 0);
  EXPECT_NEAR(d[0].x, -760, 1e-3) << "counter 90 again";
}

TEST_F(MenuTest, TheLogoBandAndTheTip) {
  first_ = FrameCount() + 1;
  RunMenu(260);
  auto strips = [&](long pass) { return Draws(Flip(pass), menulogoanim); };
  std::vector<Draw> band = strips(1);
  ASSERT_EQ(band.size(), 40u);
  for (int s = 0; s < 40; ++s) {
    EXPECT_EQ(band[std::size_t(s)].frame, s);
    EXPECT_EQ(band[std::size_t(s)].x, 700);
    EXPECT_EQ(band[std::size_t(s)].y, 56 + 4 * s);
  }
  EXPECT_EQ(strips(4)[0].frame, 0);
  EXPECT_EQ(strips(5)[0].frame, 1) << "one step every 4 frames";
  EXPECT_EQ(strips(5)[39].frame, 40);
  EXPECT_EQ(strips(253)[1].frame, 0) << "phase 63 wraps";
  EXPECT_EQ(strips(257)[0].frame, 0);

  int full = 0, fading = 0;
  double lastAlpha = 1;
  for (long pass = 1; pass <= 259; ++pass) {
    const std::vector<Draw> tip = Draws(Flip(pass), menutipgfx);
    if (tip.empty()) continue;
    EXPECT_EQ(tip[0].x, 700);
    EXPECT_EQ(tip[0].y, 480);
    if (tip[0].alpha == 1.0) {
      ++full;
    } else {
      ++fading;
      EXPECT_LT(tip[0].alpha, lastAlpha);
    }
    lastAlpha = tip[0].alpha;
  }
  EXPECT_EQ(full, 151);
  EXPECT_EQ(fading, 49);
  EXPECT_NEAR(Draws(Flip(152), menutipgfx)[0].alpha, 0.98, 1e-6);
  EXPECT_NEAR(Draws(Flip(200), menutipgfx)[0].alpha, 0.02, 1e-6);
  // The menu's own drawing leaves the alpha at 1 and uses alpha blending.
  EXPECT_EQ(GetBlend(), ALPHABLEND);
}

TEST_F(MenuTest, ContinueOnlyWithASaveFile) {
  first_ = FrameCount() + 1;
  Tap(1, KEY_RIGHT);
  Tap(3, KEY_ENTER);
  RunMenu(5);
  EXPECT_EQ(Calls("MainGame"), 0);
  EXPECT_EQ(SoundEvents("S_ChangeScreen"), 2) << "the step and leaving; Enter plays nothing";
}

TEST_F(MenuTest, AGameReturnsToAFreshMenuWithoutItsMusic) {
  MakeSave();
  ClearSoundTrace();
  first_ = FrameCount() + 1;
  Tap(1, KEY_RIGHT);
  Tap(3, KEY_ENTER);  // continue: the game runs from pass 4 on
  // A city visit during the game leaves its tune and an ambience clip playing.
  At(first_ + 5, [] {
    Sound::Play("tune_london");
    Sound::Play("industry2");
  });
  RequestCloseAt(first_ + 8);  // ends the game, not the program
  long back = 0;
  OnFrame([&](long f) {
    if (back == 0 && Calls("MainGame") == 1 && LoadSavedGame == 0) back = f;
  });
  // Leave some passes after the game.
  bool pressed = false;
  OnFrame([&](long f) {
    if (back != 0 && f == back + 3 && !pressed) {
      pressed = true;
      KeyPressEvent(KEY_ESCAPE);
    }
  });
  MainMenu();
  ASSERT_EQ(Calls("MainGame"), 1);
  EXPECT_EQ(Calls("ContinueLoad"), 1);
  EXPECT_EQ(ResultOfLoad, 0);
  EXPECT_EQ(LoadSavedGame, 0);
  EXPECT_EQ(Ask4Intro, 1) << "set by the returning game";

  // The world tune of the room, the city tune and the clip were all stopped before
  // the menu's tune started again.
  std::vector<std::pair<SoundEventKind, String>> events;
  for (const SoundEvent& e : SoundTrace()) events.emplace_back(e.kind, Lower(e.url));
  auto last = [&](SoundEventKind kind, const String& key) {
    long at = -1;
    for (std::size_t i = 0; i < events.size(); ++i)
      if (events[i].first == kind && events[i].second == "incbin::test\\" + key + ".wav")
        at = long(i);
    return at;
  };
  const long themeAgain = last(SoundEventKind::Play, "theme");
  ASSERT_GE(themeAgain, 0);
  EXPECT_GE(last(SoundEventKind::Play, "tune_spacestation"), 0) << "the room played its tune";
  for (const char* tune : {"tune_spacestation", "tune_london", "industry2"}) {
    EXPECT_GE(last(SoundEventKind::Stop, tune), 0) << tune;
    EXPECT_LT(last(SoundEventKind::Stop, tune), themeAgain) << tune;
    EXPECT_EQ(Sound::IsPlaying(tune), 0) << tune;
  }
  EXPECT_EQ(SoundEvents("Theme"), 2);
  EXPECT_EQ(Sound::IsPlaying("Theme"), 1);

  // The speech log of the game was written; the menu is back on new game with the tip.
  EXPECT_TRUE(fs::exists(DocumentsPath(kSpeechLogFile)));
  ASSERT_GT(back, 0);
  const long after = back + 1;
  EXPECT_EQ(ButtonFrames(after), (std::vector<Int>{1, 2, 4, 6, 8}));
  ASSERT_EQ(Draws(after, menutipgfx).size(), 1u);
  EXPECT_EQ(Draws(after, menutipgfx)[0].alpha, 1.0);
  ASSERT_EQ(Draws(after, inmenu00).size(), 1u);
  EXPECT_EQ(Draws(after, inmenu00)[0].frame, 0);
}

TEST_F(MenuTest, ANewGameRunsTheInstructionsFirst) {
  first_ = FrameCount() + 1;
  Tap(1, KEY_ENTER);
  // The instructions page opens at pass 2 and waits for Enter.
  Tap(4, KEY_ENTER);
  RequestCloseAt(first_ + 6);
  long back = 0;
  OnFrame([&](long f) {
    // The speech log file is written as the game returns.
    if (back == 0 && fs::exists(DocumentsPath(kSpeechLogFile))) back = f;
    if (back != 0 && f == back + 2) KeyPressEvent(KEY_ESCAPE);
  });
  MainMenu();
  ASSERT_EQ(Calls("MainGame"), 1);
  EXPECT_EQ(Calls("Instructions"), 1);
  EXPECT_EQ(Calls("ContinueLoad"), 0);
  EXPECT_FALSE(fs::exists(DocumentsPath(kSettingsFile))) << "the menu itself writes no settings";
}

TEST_F(MenuTest, WalkKeysAreReadBeforeEnterAndEscape) {
  rightkey = KEY_ENTER;
  leftkey = KEY_ESCAPE;
  first_ = FrameCount() + 1;
  Tap(1, KEY_ENTER);   // moves right, never confirms
  Tap(3, KEY_ESCAPE);  // moves left, never leaves
  TapKeyAt(first_ + 4, KEY_BACKSPACE);
  // Nothing but the redefined keys could leave now; give back Escape to end the test.
  At(first_ + 5, [] { leftkey = KEY_LEFT; });
  RunMenu(8);
  EXPECT_EQ(Calls("MainGame"), 0);
  EXPECT_EQ(ButtonFrames(Flip(2))[1], 11);
  EXPECT_EQ(ButtonFrames(Flip(4))[0], 1);
  EXPECT_EQ(FrameCount(), Flip(8)) << "the menu ran until the real Escape";
}

TEST_F(MenuTest, SettingsAndCreditsReturnToTheMenuAsItWas) {
  first_ = FrameCount() + 1;
  Tap(1, KEY_RIGHT);
  Tap(3, KEY_RIGHT);
  Tap(5, KEY_ENTER);  // the settings, at pass 6
  Tap(7, KEY_ESCAPE);
  Tap(9, KEY_RIGHT);
  Tap(11, KEY_ENTER);  // the credits, at pass 12
  Tap(13, KEY_SPACE);
  RunMenu(16);
  EXPECT_EQ(Calls("Settings"), 1);
  EXPECT_EQ(Calls("Credits"), 1);
  EXPECT_TRUE(HasText(TextsOfFrame(Flip(6)), "Press TAB to set keys"));
  // After the settings the menu goes on with the same selection.
  EXPECT_EQ(ButtonFrames(Flip(8)), (std::vector<Int>{0, 10, 5, 6, 8}));
  const std::vector<TextRun> credits = TextsOfFrame(Flip(12));
  for (const CreditsLine& line : kCreditsLines) {
    const TextRun* t = FindText(credits, line.text);
    ASSERT_TRUE(t) << line.text;
    EXPECT_EQ(t->y, 20.0 * line.row);
    EXPECT_EQ(t->x, 16.0 * (32 - Int(String(line.text).size()) / 2)) << "centred";
  }
  const std::vector<Draw> heading = Draws(Flip(12), SettingsText);
  ASSERT_EQ(heading.size(), 1u);
  EXPECT_EQ(heading[0].frame, 1);
  EXPECT_EQ(heading[0].x, 194);
  EXPECT_EQ(heading[0].y, 62);
  EXPECT_EQ(ButtonFrames(Flip(15)), (std::vector<Int>{0, 10, 4, 7, 8}));
}

TEST_F(MenuTest, TheCreditsEndOnAnyKeyOfTheTable) {
  for (Int key : {KEY_ENTER, KEY_SPACE, KEY_A, KEY_LEFT, KEY_ESCAPE, KEY_F12, KEY_OEM102}) {
    SCOPED_TRACE(key);
    const long start = FrameCount();
    TapKeyAt(start + 2, key);
    Credits();
    // The table's keys are read before the flip, Escape also right after it.
    EXPECT_EQ(FrameCount(), key == KEY_ESCAPE ? start + 2 : start + 3);
  }
  // A key outside the table does nothing; of two keys hit together only the first
  // in the table is consumed.
  const long start = FrameCount();
  TapKeyAt(start + 1, KEY_BACKSLASH);
  TapKeyAt(start + 3, KEY_Z);
  TapKeyAt(start + 3, KEY_A);
  Credits();
  EXPECT_EQ(FrameCount(), start + 4);
  EXPECT_EQ(newkey, KEY_A);
  EXPECT_EQ(KeyHit(KEY_Z), 1);
}

TEST_F(MenuTest, QuitEndsTheProgramAtOnce) {
  first_ = FrameCount() + 1;
  Tap(1, KEY_LEFT);
  Tap(2, KEY_ENTER);
  EXPECT_EXIT(MainMenu(), ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(fs::exists(DocumentsPath(kSettingsFile)));
}

TEST_F(MenuTest, ACloseRequestStaysPendingInTheMenu) {
  first_ = FrameCount() + 1;
  RequestCloseAt(first_ + 1);
  RunMenu(5);
  EXPECT_EQ(AppTerminate(), 1) << "for the next game to read";
}

}  // namespace
