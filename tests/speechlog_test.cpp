// The speech log: the modal viewer (its lines, header, scrolling limits, colours and
// keys) and the log file written when a game ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/mainloop.h"
#include "game/frame/speechlog.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "tests/speech_items_kit.h"

namespace {

namespace fs = std::filesystem;

// One drawn line of white-sheet text, read back from its glyphs.
struct Line {
  String text;
  double x, y;
  Int r, g, b;
};

// What one pass of the viewer drew.
struct Pass {
  bool panel = false;
  std::vector<Line> lines;  // in drawing order
  const Line* At(double y) const {
    for (const Line& l : lines)
      if (l.y == y) return &l;
    return nullptr;
  }
};

class SpeechLogTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    sheets_ = std::make_unique<kit::SheetSwap>();
    kit::LoadSound("S_ChangeScreen");
    SpeechLog_list.Clear();
    SpeechBubbles_list.Clear();
    SoundON = 1;
    HomeFolder = SandboxHome();
    ClearDrawTrace();
    ClearSoundTrace();
  }
  void TearDown() override {
    sheets_.reset();
    SpeechLog_list.Clear();
    SpeechBubbles_list.Clear();
    SetWriteFailureAfter(-1);
    HeadlessTest::TearDown();
  }

  // Runs the viewer to its end (the script must close it) and splits what it drew
  // into passes at the flips.
  std::vector<Pass> RunViewer() {
    StopAt(FrameCount() + 500);  // a viewer that never closes fails, not hangs
    bool returned = false;
    RunUntilStopped([&] {
      ShowSpeechLog();
      returned = true;
    });
    EXPECT_TRUE(returned) << "the viewer did not close";
    std::vector<Pass> passes(1);
    const Line* open = nullptr;
    double nextX = 0;
    for (const DrawCall& c : DrawTrace()) {
      if (c.kind == DrawKind::Flip) {
        passes.emplace_back();
        open = nullptr;
        continue;
      }
      if (c.kind != DrawKind::Image) continue;
      if (c.image == SettingsPanel2.get()) {
        passes.back().panel = true;
        continue;
      }
      if (c.image != FontGFXwhite.get()) continue;
      Pass& p = passes.back();
      // Glyphs 18 pixels apart on one row continue a line.
      if (!open || c.y != open->y || c.x != nextX || c.r != open->r || c.g != open->g) {
        p.lines.push_back({"", c.x, c.y, c.r, c.g, c.b});
        open = &p.lines.back();
      }
      p.lines.back().text += GlyphOrder[std::size_t(c.frame)];
      nextX = c.x + 18;
    }
    ClearDrawTrace();
    passes.pop_back();  // drawn after the last flip: nothing
    return passes;
  }

  // n entries "line 1" (oldest) .. "line n" (newest); each its own bubble id.
  static void Fill(int n) {
    for (int i = 1; i <= n; ++i) Add2SpeechLog("line " + std::to_string(i), i % 100 + 1);
  }

  String ReadLogFile() {
    std::ifstream in(DocumentsPath("QuorvaneSpeech.log"), std::ios::binary);
    return String(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::unique_ptr<kit::SheetSwap> sheets_;
};

constexpr double kHintY = 700, kHeaderY = 160, kScrollHintY = 660;

TEST_F(SpeechLogTest, AnEmptyLogShowsThePanelAndTheWayBack) {
  AddDelayedDialogBubble(1, 1, 1, "frozen", " ", 0, 0);
  SpeechLog_list.Clear();
  const Int time = SpeechBubbles_list.First()->Time;
  TapKeyAt(3, KEY_ENTER);
  const auto passes = RunViewer();
  ASSERT_EQ(passes.size(), 3u);
  for (const Pass& p : passes) {
    EXPECT_TRUE(p.panel);
    ASSERT_EQ(p.lines.size(), 1u);
    EXPECT_EQ(p.lines[0].text, "Press enter to return to game.");
    EXPECT_EQ(p.lines[0].x, 288);
    EXPECT_EQ(p.lines[0].y, kHintY);
  }
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"s_changescreen", "s_changescreen"}));
  EXPECT_EQ(SpeechBubbles_list.First()->Time, time) << "the world stands still";
}

TEST_F(SpeechLogTest, EnterTheLogKeyOrEscapeCloseItButNotTheHitThatOpenedIt) {
  for (Int key : {Int(KEY_ENTER), SpeechLogKey, Int(KEY_ESCAPE)}) {
    SCOPED_TRACE(key);
    KeyPressEvent(SpeechLogKey);  // the hit that opened the viewer
    KeyReleaseEvent(SpeechLogKey);
    const long start = FrameCount();
    TapKeyAt(start + 2, key);
    const auto passes = RunViewer();
    EXPECT_EQ(passes.size(), 2u);
    EXPECT_EQ(KeyHit(key), 0) << "flushed on the way out";
  }
}

TEST_F(SpeechLogTest, UpToSeventeenLinesShowWithoutHeaderNewestAtTheBottom) {
  Fill(17);
  TapKeyAt(1, KEY_ENTER);
  const auto passes = RunViewer();
  ASSERT_EQ(passes.size(), 1u);
  const Pass& p = passes[0];
  EXPECT_EQ(p.At(kHeaderY), nullptr);
  EXPECT_EQ(p.At(kScrollHintY), nullptr);
  for (int row = 11; row <= 27; ++row) {
    const Line* l = p.At(20.0 * row);
    ASSERT_NE(l, nullptr) << row;
    EXPECT_EQ(l->text, "line " + std::to_string(row - 10));
    EXPECT_EQ(l->x, 36);
  }
  EXPECT_EQ(Count1, 17);
}

TEST_F(SpeechLogTest, MoreLinesScrollBetweenTheNewestAndTheOldest) {
  Fill(18);
  PressKeyAt(1, upkey);  // seen from the second pass on
  ReleaseKeyAt(4, upkey);
  PressKeyAt(5, downkey);
  ReleaseKeyAt(8, downkey);
  TapKeyAt(9, KEY_ENTER);
  const auto passes = RunViewer();
  ASSERT_EQ(passes.size(), 9u);
  const std::vector<String> headers = {
      "Showing lines 002-018 of 018.", "Showing lines 002-018 of 018.",
      "Showing lines 001-017 of 018.", "Showing lines 001-017 of 018.",  // the oldest: no further
      "Showing lines 001-017 of 018.", "Showing lines 001-017 of 018.",
      "Showing lines 002-018 of 018.", "Showing lines 002-018 of 018.",  // the newest: no further
      "Showing lines 002-018 of 018."};
  for (std::size_t i = 0; i < passes.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "pass " << i + 1);
    const Pass& p = passes[i];
    const Line* header = p.At(kHeaderY);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text, headers[i]);
    EXPECT_EQ(header->x, 288);
    ASSERT_NE(p.At(kScrollHintY), nullptr);
    EXPECT_EQ(p.At(kScrollHintY)->text, "Use up/down to scroll through list.");
    EXPECT_EQ(p.At(kScrollHintY)->x, 234);
    // The bottom row shows the newest line of the window, row 11 its oldest.
    const bool newest = headers[i].find("002-018") != String::npos;
    EXPECT_EQ(p.At(540)->text, newest ? "line 18" : "line 17");
    EXPECT_EQ(p.At(220)->text, newest ? "line 2" : "line 1");
    EXPECT_EQ(p.At(200), nullptr);
  }
  EXPECT_EQ(Count2, 18);
}

TEST_F(SpeechLogTest, BothKeysHeldMoveOnlyAwayFromTheNewestLines) {
  Fill(20);
  PressKeyAt(1, upkey);
  PressKeyAt(1, downkey);
  TapKeyAt(6, KEY_ENTER);
  const auto passes = RunViewer();
  std::vector<String> headers;
  for (const Pass& p : passes) headers.push_back(p.At(kHeaderY)->text);
  EXPECT_EQ(headers, (std::vector<String>{"Showing lines 004-020 of 020.",
                                          "Showing lines 004-020 of 020.",
                                          "Showing lines 003-019 of 020.",
                                          "Showing lines 003-019 of 020.",
                                          "Showing lines 003-019 of 020.",
                                          "Showing lines 003-019 of 020."}));
}

TEST_F(SpeechLogTest, TheHeaderShowsTheLastThreeDigits) {
  for (int i = 0; i < 1000; ++i) Add2SpeechLog("x", 1);
  TapKeyAt(1, KEY_ENTER);
  const auto passes = RunViewer();
  EXPECT_EQ(passes[0].At(kHeaderY)->text, "Showing lines 984-000 of 000.");
}

TEST_F(SpeechLogTest, BubbleGroupsAlternateYellowAndWhiteAcrossPasses) {
  const Int white[3] = {255, 255, 255}, yellow[3] = {255, 255, 0};
  auto colourOf = [](const Line* l) { return std::vector<Int>{l->r, l->g, l->b}; };
  auto is = [](const Int* c) { return std::vector<Int>{c[0], c[1], c[2]}; };

  // Three bubbles: ids 5 (two lines), 9, 5 again.
  Add2SpeechLog("a1", 5);
  Add2SpeechLog("a2", 5);
  Add2SpeechLog("b", 9);
  Add2SpeechLog("c", 5);
  TapKeyAt(2, KEY_ENTER);
  auto passes = RunViewer();
  ASSERT_EQ(passes.size(), 2u);
  // Newest first: c (flips from 0: yellow), b (white), a2 and a1 (yellow).
  EXPECT_EQ(colourOf(passes[0].At(540)), is(yellow));
  EXPECT_EQ(colourOf(passes[0].At(520)), is(white));
  EXPECT_EQ(colourOf(passes[0].At(500)), is(yellow));
  EXPECT_EQ(colourOf(passes[0].At(480)), is(yellow));
  // The second pass starts white and compares with the last id drawn (5): c stays
  // white, and so on.
  EXPECT_EQ(colourOf(passes[1].At(540)), is(white));
  EXPECT_EQ(colourOf(passes[1].At(520)), is(yellow));
  EXPECT_EQ(colourOf(passes[1].At(500)), is(white));
  EXPECT_EQ(colourOf(passes[1].At(480)), is(white));
  EXPECT_EQ(colourOf(passes[1].At(kHintY)), is(white));

  // One bubble alone: yellow in the first pass, white from then on.
  SpeechLog_list.Clear();
  Add2SpeechLog("only", 42);
  Add2SpeechLog("lines", 42);
  TapKeyAt(FrameCount() + 3, KEY_ENTER);
  passes = RunViewer();
  ASSERT_EQ(passes.size(), 3u);
  EXPECT_EQ(colourOf(passes[0].At(540)), is(yellow));
  EXPECT_EQ(colourOf(passes[0].At(520)), is(yellow));
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(colourOf(passes[i].At(540)), is(white));
    EXPECT_EQ(colourOf(passes[i].At(520)), is(white));
  }
}

TEST_F(SpeechLogTest, LongAndEmptyLinesAreKeptAsABlank) {
  Add2SpeechLog(String(200, 'a'), 1);
  Add2SpeechLog(String(201, 'b'), 2);
  Add2SpeechLog("", 3);
  std::vector<String> texts;
  std::vector<Int> ids;
  for (SpeechLog* l : SpeechLog_list) {
    texts.push_back(l->txt);
    ids.push_back(l->id);
  }
  EXPECT_EQ(texts, (std::vector<String>{" ", " ", String(200, 'a')}));
  EXPECT_EQ(ids, (std::vector<Int>{3, 2, 1}));
}

TEST_F(SpeechLogTest, TheFileHoldsTheNewestLineFirstEachEndingCrLf) {
  AddDelayedDialogBubble(1, 1, 2, "Hello", "there", 5, 0);
  AddDelayedDialogBubble(1, 1, 1, "Bye", " ", 5, 0);
  const Int before = MilliSecs();
  SaveSpeechLog();
  EXPECT_EQ(MilliSecs() - before, 250);
  EXPECT_EQ(ReadLogFile(), "Bye\r\nthere\r\nHello\r\n");

  // Rewritten whole by the next game; an empty log gives an empty file.
  SpeechLog_list.Clear();
  SaveSpeechLog();
  EXPECT_TRUE(fs::exists(DocumentsPath("QuorvaneSpeech.log")));
  EXPECT_EQ(fs::file_size(DocumentsPath("QuorvaneSpeech.log")), 0u);
  EXPECT_EQ(fileout, nullptr);
}

TEST_F(SpeechLogTest, AFailedWriteKeepsThePreviousLog) {
  Add2SpeechLog("kept", 1);
  SaveSpeechLog();
  ASSERT_EQ(ReadLogFile(), "kept\r\n");

  for (int i = 0; i < 50; ++i) Add2SpeechLog("a longer line that will not fit", 2);
  SetWriteFailureAfter(40);  // the disk fills up part way
  const Int before = MilliSecs();
  SaveSpeechLog();
  SetWriteFailureAfter(-1);
  EXPECT_EQ(MilliSecs() - before, 250) << "the wait stays";
  EXPECT_EQ(ReadLogFile(), "kept\r\n");
  for (const auto& e : fs::directory_iterator(DocumentsPath("")))
    EXPECT_EQ(e.path().filename(), "QuorvaneSpeech.log") << "no temporary file left behind";

  // Without a Documents folder, or without a usable home, nothing is written.
  fs::remove_all(DocumentsPath(""));
  SaveSpeechLog();
  EXPECT_FALSE(fs::exists(DocumentsPath("")));
  HomeFolder = "";
  SaveSpeechLog();
  EXPECT_FALSE(fs::exists("/Documents/QuorvaneSpeech.log"));
}

// In play: S opens the viewer over the game with the short start's remarks in it,
// Escape returns to the game, which goes on.
TEST_F(SpeechLogTest, TheLogKeyShowsTheLogInPlay) {
  LoadSavedGame = 0;
  Ask4Intro = 1;
  kit::ShortStart start;
  OnFrame([&](long) { start.Frame(); });
  int playFrames = 0, opened = 0;
  std::vector<String> shown;  // the viewer's lines of its first pass, bottom row first
  bool reading = false;
  SetCallTrace([&](const String& name) {
    start.Note(name);
    if (name == "ShowSpeechLog") {
      ++opened;
      reading = true;
      ClearDrawTrace();
      TapKeyAt(FrameCount() + 2, KEY_ESCAPE);
    }
    if (name != "FlipScreen") return;
    ++playFrames;
    if (playFrames == 10) {
      KeyPressEvent(SpeechLogKey);
      KeyReleaseEvent(SpeechLogKey);
    }
    if (playFrames == 20) throw HarnessStop{FrameCount()};
  });
  OnFrame([&](long) {
    if (!reading) return;
    reading = false;
    for (double y : {540.0, 520.0, 500.0}) {
      String line;
      for (const DrawCall& c : DrawTrace())
        if (c.kind == DrawKind::Image && c.image == FontGFXwhite.get() && c.y == y)
          line += GlyphOrder[std::size_t(c.frame)];
      shown.push_back(line);
    }
  });
  StopAt(5000);
  RunUntilStopped([] { MainGame(); });
  SetCallTrace(nullptr);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(playFrames, 20) << "the game went on after the viewer";
  EXPECT_EQ(shown, (std::vector<String>{"Now what?", "Now where did she go?", "Pelka?"}));
}

}  // namespace
