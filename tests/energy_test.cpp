// Fainting: the fade under "You pass out.", the count in Health, the second-chance
// page and its wait, getting up at the room's safe x, and the fifth faint that ends
// the game with the game-over screen.
#include "game/frame/energy.h"

#include <algorithm>
#include <map>

#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/calltrace.h"
#include "game/rooms/drawscreen.h"
#include "tests/ship_fixture.h"

namespace {

using shiptest::Frames;
using shiptest::ImagesOf;
using shiptest::TextOnRow;

// Rows are compared whole, so the two leading spaces of the later lines belong to the expected
// text.
const char* const kPage[] = {
    "At the moment of your unfortunate accident, the",
    "  OMBREL detects your distress and bends the",
    "  time/space continuum and thereby gives you",
    "  a rare chance to try things one more time.",
};

// Every traced call is appended to calls in the order reported, and the per-frame hook feeds the
// keys, so a test can run a blocking routine straight through and look at the calls, draws and
// sounds afterwards.
class EnergyTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the set-up would go on with a broken platform.
    if (HasFatalFailure()) return;
    shiptest::MakePictures();
    Sound::List.Clear();
    blip = shiptest::LoadSilentSound(SandboxHome(), "S_ChangeScreen");
    SoundON = 1;
    WhoPlays = 0;
    Xpos = 400;
    Ypos = 260;
    Health = 0;
    GameOver = 0;
    LoseEnergy = 1;
    SetCallTrace([this](const String& name) {
      calls.push_back(name);
      if (name == "PressEnterToContinue") {
        ++waits;
        // Pressed at the second poll, after the wait has flushed the keys.
        if (answerEnter) enterIn = 2;
      }
      // This runs last, after the name is recorded and Enter is armed. A handler may itself call
      // traced functions, which come back through this same callback before it returns.
      if (onCall) onCall(name);
    });
    // The countdown starts at 2: the first poll takes it to 1, the second to 0 and presses Enter.
    // At 0 it rests. The cap turns a wait that never ends into a stop instead of a hang.
    OnFrame([this](long) {
      if (enterIn > 0 && --enterIn == 0) KeyPressEvent(KEY_ENTER);
      if (++hookCalls > 200000) throw HarnessStop{FrameCount()};
    });
  }
  void TearDown() override {
    // The callback holds this fixture's pointer, so it must be gone before the fixture is.
    SetCallTrace(nullptr);
    HeadlessTest::TearDown();
  }

  // What a hazardous room does in the frame the hazard hit: faint, put the figure at
  // the safe x, redraw the room without it, grab, and get up unless it was the fifth.
  void RoomFaint(Float safeX) {
    // Getting up clears the flag, so each new faint has to set it again.
    LoseEnergy = 1;
    FadeAtEnergyLoss();
    Xpos = safeX;
    Cls();
    ShowPanel();
    ShowItems();
    // The fade left its own grab in Bufferscreen, taken after ShowPlayer. Getting up fades in
    // whatever is there, so without a new grab the standing figure would appear behind the lying
    // one.
    GrabImage(Bufferscreen, 0, 0);
    // Health already includes this faint, so 5 here means the game has just ended.
    if (Health < 5) ShowPlayerGettingUp();
  }
  // The rooms' companion deaths count with the faints, then get the figure up.
  void CompanionDeath() {
    // Health is raised directly, not through FadeAtEnergyLoss, so a companion's death brings no
    // page and no wait.
    Health = WrapAdd(Health, 1);
    GrabImage(Bufferscreen, 0, 0);
    ShowPlayerGettingUp();
  }

  int Count(const String& name) const { return int(std::count(calls.begin(), calls.end(), name)); }

  // Compared with the url of each sound event to pick out the ticks.
  String blip;
  std::vector<String> calls;
  std::function<void(const String&)> onCall;
  // A test that presses Enter itself sets this to false.
  bool answerEnter = true;
  int enterIn = 0;
  int waits = 0;
  long hookCalls = 0;
};

TEST_F(EnergyTest, TheFirstFaintFadesOutCountsAndTypesTheSecondChancePage) {
  FadeAtEnergyLoss();
  EXPECT_EQ(Health, 1);
  EXPECT_EQ(GameOver, 0);
  EXPECT_EQ(LoseEnergy, 1) << "it stays set until the figure has got up";
  EXPECT_EQ(waits, 1);

  // The frame is completed and grabbed before anything is shown.
  const std::vector<String> before(calls.begin(), calls.begin() + 6);
  // The routine reports its own name on entry, so it stands ahead of the layers it calls.
  EXPECT_EQ(before, (std::vector<String>{"FadeAtEnergyLoss", "ShowPanel", "ShowEnemies", "ShowPlayer", "DrawPelka",
                                         "ShowItems"}));
  const auto frames = Frames(DrawTrace());
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(std::count_if(frames[0].begin(), frames[0].end(),
                          [](const DrawCall& c) { return c.kind == DrawKind::Grab; }),
            1);

  // 51 fading passes, 4 typed steps, the prompt.
  ASSERT_EQ(FrameCount(), 56);
  // Both ends of the fade are shown: pass 0 at 1.0, pass 1 at 0.98, pass 50 at about 0, which
  // makes 51 passes. The level is stepped, not multiplied out, so that it gathers rounding error
  // the way a stepped fade does.
  Float level = 1.0f;
  for (int i = 0; i < 51; ++i) {
    SCOPED_TRACE(i);
    const auto shot = ImagesOf(frames[i], Bufferscreen);
    ASSERT_EQ(shot.size(), 1u);
    EXPECT_NEAR(shot[0].alpha, level, 1e-6);
    level = level - 0.02f;
    EXPECT_EQ(TextOnRow(frames[i], FontGFXwhite, 160), "You pass out.");
    for (const DrawCall& c : ImagesOf(frames[i], FontGFXwhite)) EXPECT_EQ(c.alpha, 1.0);
  }
  // The typed steps are frames 51 to 54. In step n the first n lines show, at y 280, 320, 360 and
  // 400, and the rows below them must still be empty.
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    const auto& page = frames[50 + n];
    EXPECT_TRUE(ImagesOf(page, Bufferscreen).empty());
    EXPECT_EQ(TextOnRow(page, FontGFXwhite, 160), "You pass out.");
    for (int line = 1; line <= 4; ++line)
      EXPECT_EQ(TextOnRow(page, FontGFXwhite, 20.0 * (12 + 2 * line)), line <= n ? kPage[line - 1] : "");
    EXPECT_EQ(TextOnRow(page, FontGFXwhite, 700), "");
  }
  const auto& prompt = frames[55];
  for (int line = 1; line <= 4; ++line)
    EXPECT_EQ(TextOnRow(prompt, FontGFXwhite, 20.0 * (12 + 2 * line)), kPage[line - 1]);
  EXPECT_EQ(TextOnRow(prompt, FontGFXwhite, 700), "Press enter to continue.");
  // The first line has no leading spaces, so its leftmost glyph gives the margin: column 8 at 16
  // pixels a column is 128.
  double left = 1e9;
  for (const DrawCall& c : ImagesOf(prompt, FontGFXwhite))
    if (c.y == 280) left = std::min(left, c.x);
  EXPECT_EQ(left, 128) << "the page starts at column 8";
}

TEST_F(EnergyTest, ThePageTicksForEachLineFourHundredMillisecondsApart) {
  std::map<long, Int> flipTime;  // the clock at each flip
  // The hook can run several times for one flip, and emplace keeps only the first clock reading.
  OnFrame([&](long frame) { flipTime.emplace(frame, MilliSecs()); });
  for (int sound : {1, 0}) {
    SCOPED_TRACE(sound);
    SoundON = sound;
    Health = 0;
    ClearSoundTrace();
    // The flip count runs on through both rounds, so passes are counted from here.
    const long start = FrameCount();
    FadeAtEnergyLoss();
    std::vector<long> ticks;
    for (const SoundEvent& e : SoundTrace())
      if (e.url == blip) ticks.push_back(e.flip - start);
    // The first step follows the fade by a second, each next one by 400 ms.
    const auto at = [&](long pass) { return flipTime[start + pass]; };
    EXPECT_GE(at(52) - at(51), 1000);
    EXPECT_LT(at(52) - at(51), 1040);
    // Passes 53 to 55 bring lines two to four, and 56 is the prompt, which keeps the same
    // distance.
    for (long pass = 53; pass <= 56; ++pass) {
      EXPECT_GE(at(pass) - at(pass - 1), 400);
      EXPECT_LT(at(pass) - at(pass - 1), 440);
    }
    if (sound == 1) {
      EXPECT_EQ(ticks, (std::vector<long>{52, 53, 54, 55})) << "one tick as each line shows";
    } else {
      EXPECT_TRUE(ticks.empty());
    }
  }
}

TEST_F(EnergyTest, TheWaitNeedsAFreshPressOfEnter) {
  answerEnter = false;
  KeyPressEvent(KEY_ENTER);  // held since before the faint
  int polls = 0;
  OnFrame([&](long) {
    // Counting starts once the wait has been reported. If the old Enter had survived the flush,
    // the wait would end early and polls would stay below 50.
    if (waits == 1 && ++polls == 50) KeyPressEvent(KEY_ENTER);
  });
  FadeAtEnergyLoss();
  EXPECT_GE(polls, 50) << "a key held across the flush does not end the wait";
  EXPECT_EQ(KeyDown(KEY_ENTER), 0) << "flushed again at the end";
}

TEST_F(EnergyTest, TheFifthFaintEndsTheGameAtOnce) {
  Health = 4;
  FadeAtEnergyLoss();
  EXPECT_EQ(Health, 5);
  EXPECT_EQ(GameOver, 1);
  EXPECT_EQ(LoseEnergy, 1);
  EXPECT_EQ(FrameCount(), 51) << "only the fade";
  EXPECT_EQ(waits, 0) << "no page, no wait";
  EXPECT_EQ(shiptest::PlaysOf(blip), 0);
}

TEST_F(EnergyTest, TheFigureFadesInLyingAndGetsUpInFiftyPasses) {
  struct Case {
    Byte who;
    const TImage* sheet;
  };
  // The third player value has no sheet, so no figure may be drawn for it.
  const Case cases[] = {{0, &PlayerGettingUp}, {1, &PelkaGettingUp}, {4, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.who));
    ClearDrawTrace();
    WhoPlays = c.who;
    Xpos = 333;
    // The values start away from zero so that the zeros checked at the end prove a reset.
    Frame = 3;
    Retning = 1;
    LoseEnergy = 1;
    const long start = FrameCount();
    ShowPlayerGettingUp();
    EXPECT_EQ(FrameCount() - start, 101);
    const auto frames = Frames(DrawTrace());
    Float level = 0.0f;
    for (int i = 0; i < 101; ++i) {
      SCOPED_TRACE(i);
      const auto shot = ImagesOf(frames[i], Bufferscreen);
      ASSERT_EQ(shot.size(), 1u);
      EXPECT_NEAR(shot[0].alpha, i < 51 ? level : 1.0f, 1e-6);
      if (c.sheet) {
        const auto figure = ImagesOf(frames[i], *c.sheet);
        ASSERT_EQ(figure.size(), 1u);
        EXPECT_EQ(figure[0].x, 333 - 98);
        EXPECT_EQ(figure[0].y, 263);
        // Frame 0 holds through the fade, then each frame lasts ten passes: i = 60 still gives 0,
        // 61 gives 1 and the last pass, 100, gives 4.
        EXPECT_EQ(figure[0].frame, i < 51 ? 0 : (i - 51) / 10);
        EXPECT_EQ(figure[0].alpha, shot[0].alpha);
      } else {
        EXPECT_EQ(frames[i].size(), 2u) << "only the picture";
      }
      if (i < 51) level = level + 0.02f;
    }
    EXPECT_EQ(LoseEnergy, 0);
    EXPECT_EQ(Retning, 0) << "standing, facing right";
    EXPECT_EQ(Frame, 0);
    EXPECT_EQ(FrameDelay, 0);
  }
}

TEST_F(EnergyTest, TheGameOverScreenFadesInTheFallenHeroAndWaitsForEnter) {
  KeyPressEvent(KEY_A);
  GameOverScreen();
  EXPECT_EQ(KeyHit(KEY_A), 0) << "flushed first";
  ASSERT_EQ(FrameCount(), 52);
  const auto frames = Frames(DrawTrace());
  Float level = 0.0f;
  for (int i = 0; i < 51; ++i) {
    const auto pic = ImagesOf(frames[i], StreldeadGFX);
    ASSERT_EQ(pic.size(), 1u);
    EXPECT_NEAR(pic[0].alpha, level, 1e-6);
    level = level + 0.02f;
  }
  const auto& last = frames[51];
  const auto pic = ImagesOf(last, StreldeadGFX);
  ASSERT_EQ(pic.size(), 1u);
  // The two bounds show that the last picture keeps the summed level, just short of 1, and is not
  // set to full alpha.
  EXPECT_LT(pic[0].alpha, 1.0) << "the alpha the fade ended on";
  EXPECT_GT(pic[0].alpha, 0.99);
  EXPECT_EQ(TextOnRow(last, FontGFXwhite, 280), "You didn't regenerate in");
  EXPECT_EQ(TextOnRow(last, FontGFXwhite, 320), "time so now you are dead. ");
  EXPECT_EQ(TextOnRow(last, FontGFXwhite, 400), "        game over ");
  EXPECT_EQ(TextOnRow(last, FontGFXwhite, 700), "Press enter to continue.");
  EXPECT_EQ(ImagesOf(last, FontGFXwhite).front().x, 34 * 16);
  EXPECT_EQ(waits, 1);
  ASSERT_EQ(shiptest::PlaysOf(blip), 1);
  EXPECT_EQ(SoundTrace().back().flip, 52) << "after the wait";
}

TEST_F(EnergyTest, FaintsAndCompanionDeathsTogetherEndTheGameAtFive) {
  RoomFaint(120);
  EXPECT_EQ(Health, 1);
  EXPECT_EQ(LoseEnergy, 0);
  EXPECT_EQ(Xpos, 120) << "the figure got up at the room's safe x";
  // Drops the first figure's draws, so what is found next belongs to the second faint.
  ClearDrawTrace();
  RoomFaint(640);
  const auto up = ImagesOf(DrawTrace(), PlayerGettingUp);
  ASSERT_FALSE(up.empty());
  EXPECT_EQ(up.back().x, 640 - 98);
  CompanionDeath();
  EXPECT_EQ(Health, 3);
  RoomFaint(300);
  EXPECT_EQ(Health, 4);
  EXPECT_EQ(GameOver, 0);
  const int upsBefore = Count("ShowPlayerGettingUp");
  RoomFaint(300);
  EXPECT_EQ(Health, 5);
  EXPECT_EQ(GameOver, 1);
  EXPECT_EQ(Count("ShowPlayerGettingUp"), upsBefore) << "no getting up after the fifth";
  // There were four faints, and the companion's death at count 3 adds no page.
  EXPECT_EQ(waits, 3) << "a page for each faint but the last";
}

TEST_F(EnergyTest, TheFifthFaintInARoomLeadsToTheGameOverScreen) {
  // A hazard strikes inside the room routine every third frame; the game starts
  // from its reset with Health 0.
  Ask4Intro = 2;
  LoadSavedGame = 0;
  HomeFolder = SandboxHome();
  FillNameTablesAndSequences();
  long roomCalls = 0;
  onCall = [&](const String& name) {
    if (name == "Instructions") TapKeyAt(FrameCount() + 2, KEY_ENTER);  // the page first
    // GameOver is tested before the counter moves, so the faints fall on room calls 3, 6, 9, 12
    // and 15 and then stop.
    if (name == "DrawScreen" && GameOver == 0 && ++roomCalls % 3 == 0) RoomFaint(200);
  };
  RunUntilStopped([] { MainGame(); });
  // Reaching the cap also ends the run, so this tells a hang from a real ending.
  ASSERT_LE(hookCalls, 200000) << "the game never ended";
  EXPECT_EQ(Health, 5);
  EXPECT_EQ(GameOver, 1);
  EXPECT_EQ(Count("FadeAtEnergyLoss"), 5);
  EXPECT_EQ(Count("ShowPlayerGettingUp"), 4);
  EXPECT_EQ(Count("GameOverScreen"), 1);
  // The game-over screen comes after the last faint, and nothing of play after it.
  const auto last = std::find(calls.rbegin(), calls.rend(), "FadeAtEnergyLoss");
  const auto over = std::find(calls.rbegin(), calls.rend(), "GameOverScreen");
  // These are reverse iterators: a smaller distance from rbegin means a later call.
  EXPECT_LT(over - calls.rbegin(), last - calls.rbegin());
  // The search covers only the calls after the game-over screen, and getting its end back means
  // nothing was found.
  EXPECT_EQ(std::find(calls.rbegin(), over, "ShowPlayer"), over);
}

}  // namespace
