// The instructions page: the window of 17 lines, its scrolling limits, the lines of
// an earlier game above the page, the waits and what the page leaves behind.
#include <map>
#include <memory>

#include "game/frame/instructions.h"
#include "game/frame/state.h"
#include "tests/harness/harness.h"
#include "tests/menus_support.h"

namespace {

using namespace menus_support;

class InstructionsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    images_ = std::make_unique<StandInImages>();
    UseSounds({"S_ChangeScreen"});
    SoundON = 1;
    upkey = KEY_UP;
    downkey = KEY_DOWN;
    SpeechLog_list.Clear();
    ClearDrawTrace();
  }
  void TearDown() override {
    images_.reset();
    HeadlessTest::TearDown();
  }

  // The page lines a pass showed, by row (drawn at column 2 of 18 pixels).
  static std::map<int, String> Window(long flip) {
    std::map<int, String> rows;
    for (const TextRun& t : TextsOfFrame(flip))
      if (t.x == 36) {
        EXPECT_EQ(t.spacing == 0 || t.spacing == 18, true) << t;
        rows[int(t.y / 20)] = t.text;
      }
    return rows;
  }
  // The page line at a row, as it looks on the screen.
  static String Line(int n) { return kInstructionLines[n - 1]; }

  // Runs the page, pressing Enter at `enterAt` passes after the first.
  long Run(long enterAt) {
    first_ = FrameCount() + 1;
    TapKeyAt(first_ + enterAt, KEY_ENTER);
    Instructions();
    return FrameCount() - first_ + 1;
  }
  long first_ = 0;

 private:
  std::unique_ptr<StandInImages> images_;
};

TEST_F(InstructionsTest, ThePageOpensAtItsFirstLineWithItsHeadings) {
  const Int before = MilliSecs();
  const long passes = Run(2);
  EXPECT_EQ(passes, 3);
  const std::map<int, String> window = Window(first_);
  ASSERT_EQ(window.size(), 17u);
  for (int row = 11; row <= 27; ++row) EXPECT_EQ(window.at(row), Line(row - 10)) << row;
  EXPECT_EQ(Line(1), "   Welcome to the Quorvane graphic adventure.    ");
  const std::vector<TextRun> texts = TextsOfFrame(first_);
  const struct {
    const char* text;
    double x, y;
    Int g, b;  // yellow or white
  } fixed[] = {{"Instructions.", 396, 160, 255, 0},
               {"Use up/down to scroll through instructions.", 162, 660, 255, 0},
               {"Press enter to start the game.", 252, 700, 255, 255}};
  for (const auto& f : fixed) {
    const TextRun* t = FindText(texts, f.text);
    ASSERT_TRUE(t) << f.text;
    EXPECT_EQ(t->x, f.x) << f.text;
    EXPECT_EQ(t->y, f.y) << f.text;
    EXPECT_EQ(t->r, 255);
    EXPECT_EQ(t->g, f.g) << f.text;
    EXPECT_EQ(t->b, f.b) << f.text;
  }
  for (const TextRun& t : texts) {
    if (t.x == 36) {
      EXPECT_EQ(t.b, 0) << "page lines are yellow: " << t;
    }
  }
  // Three passes of a 60th of a second, 500 ms after the first, 200 ms at the end.
  EXPECT_NEAR(MilliSecs() - before, 3 * 1000.0 / 60 + 500 + 200, 2);
  EXPECT_TRUE(SpeechLog_list.IsEmpty()) << "the page empties the log";
  EXPECT_EQ(Count1, 51);
  EXPECT_EQ(Count2, 51);
  Int r, g, b;
  GetColor(&r, &g, &b);
  EXPECT_EQ(g + b, 510) << "white afterwards";
  EXPECT_EQ(SoundEvents("S_ChangeScreen"), 2);
}

TEST_F(InstructionsTest, TheScrollingLimitsOfAFirstGame) {
  // Up does nothing at the start; down goes 34 lines, to the end of the page.
  PressKeyAt(FrameCount() + 1, KEY_UP);
  ReleaseKeyAt(FrameCount() + 4, KEY_UP);
  PressKeyAt(FrameCount() + 4, KEY_DOWN);
  Run(60);
  EXPECT_EQ(Window(first_ + 3).at(11), Line(1)) << "up never left the first line";
  // Down was held from the fifth pass on: one line a pass.
  EXPECT_EQ(Window(first_ + 5).at(11), Line(2));
  const std::map<int, String> end = Window(first_ + 60);
  EXPECT_EQ(end.at(26), "Enjoy.");
  EXPECT_EQ(end.at(27), " ");
  EXPECT_EQ(end.at(11), Line(35));
  EXPECT_EQ(Window(first_ + 40), end) << "the window stops at the last line";
}

TEST_F(InstructionsTest, BothKeysHeldCancelExceptAtTheEnd) {
  PressKeyAt(FrameCount() + 1, KEY_UP);
  PressKeyAt(FrameCount() + 1, KEY_DOWN);
  Run(5);
  // Down first, then up: at the start of the page the two steps cancel.
  EXPECT_EQ(Window(first_ + 5).at(11), Line(1));

  // At the end of the page down can go no further, so up takes one step back.
  PressKeyAt(FrameCount() + 1, KEY_DOWN);
  PressKeyAt(FrameCount() + 40, KEY_UP);
  Run(45);
  EXPECT_EQ(Window(first_ + 39).at(27), " ");
  EXPECT_EQ(Window(first_ + 41).at(27), "Enjoy.");
  EXPECT_EQ(Window(first_ + 44).at(27), "Enjoy.");
}

TEST_F(InstructionsTest, KeysHeldWhenThePageOpensDoNotScrollUntilPressedAgain) {
  KeyPressEvent(KEY_DOWN);
  ReleaseKeyAt(FrameCount() + 3, KEY_DOWN);
  PressKeyAt(FrameCount() + 4, KEY_DOWN);
  Run(6);
  EXPECT_EQ(Window(first_ + 3).at(11), Line(1));
  EXPECT_EQ(Window(first_ + 5).at(11), Line(2));
}

TEST_F(InstructionsTest, RedefinedKeysScrollThePage) {
  downkey = KEY_S;
  PressKeyAt(FrameCount() + 1, KEY_DOWN);  // the cursor key is no longer down
  PressKeyAt(FrameCount() + 3, KEY_S);
  Run(5);
  EXPECT_EQ(Window(first_ + 2).at(11), Line(1));
  EXPECT_EQ(Window(first_ + 4).at(11), Line(2));
}

TEST_F(InstructionsTest, ASecondGameShowsTheLastGamesLinesAboveThePage) {
  // The log of an earlier game, newest line first.
  for (const char* said : {"Now what?", "Now where did she go?", "Pelka?"}) {
    SpeechLog* line = SpeechLog_list.NewLast();
    line->txt = said;
    line->id = 40;
  }
  PressKeyAt(FrameCount() + 1, KEY_UP);
  Run(10);
  EXPECT_EQ(Count1, 54);
  // Three steps up bring the oldest line of the log onto the top row; the earlier
  // lines stand above the page in the order they were said.
  const std::map<int, String> top = Window(first_ + 9);
  EXPECT_EQ(top.at(11), "Pelka?");
  EXPECT_EQ(top.at(12), "Now where did she go?");
  EXPECT_EQ(top.at(13), "Now what?");
  EXPECT_EQ(top.at(14), Line(1));
  EXPECT_TRUE(SpeechLog_list.IsEmpty()) << "the earlier lines are gone with the page";
}

TEST_F(InstructionsTest, EnterDuringTheFirstWaitEndsThePageAfterIt) {
  const Int before = MilliSecs();
  EXPECT_EQ(Run(0), 1);
  EXPECT_NEAR(MilliSecs() - before, 1000.0 / 60 + 500 + 200, 2);
}

}  // namespace
