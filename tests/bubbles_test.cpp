// Speech bubbles: the box geometry from the glyph sheets, the delay with its sound,
// the time shown and the fade, and what each creator puts into the speech log.
#include <gtest/gtest.h>

#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/mainloop.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "tests/speech_items_kit.h"

namespace {

using kit::Draw;

class BubblesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    sheets_ = std::make_unique<kit::SheetSwap>();
    kit::LoadSound("S_Bubble");
    SpeechBubbles_list.Clear();
    SpeechLog_list.Clear();
    NewFade = 1.0f;
    SoundON = 1;
    SetAlpha(1);
    ClearDrawTrace();
    ClearSoundTrace();
  }
  void TearDown() override {
    sheets_.reset();
    SpeechBubbles_list.Clear();
    SpeechLog_list.Clear();
    HeadlessTest::TearDown();
  }

  static std::vector<String> Log() {
    std::vector<String> out;
    for (SpeechLog* l : SpeechLog_list) out.push_back(l->txt);
    return out;
  }

 private:
  std::unique_ptr<kit::SheetSwap> sheets_;
};

Int Frame(char c) {
  const auto pos = GlyphOrder.find(c);
  return pos == String::npos ? 72 : Int(pos);
}

// What a bubble's box and texts should draw, built from the cell rules: row r at
// pixel 20r, column k at pixel 16k.
struct Expect {
  const Image* sheet;
  std::vector<Draw> draws;
  void Piece(Int piece, Int col, Int row) {
    draws.push_back({sheet, piece, 16.0 * col, 20.0 * row});
  }
  void Row(Int first, Int x, Int row, Int w) {
    Piece(first, x - 1, row);
    for (Int k = 0; k < w; ++k) Piece(first + 1, x + k, row);
    Piece(first + 2, x + w, row);
  }
  void Text(const String& t, Int x, Int row) {
    for (std::size_t i = 0; i < t.size(); ++i)
      draws.push_back({sheet, Frame(t[i]), 16.0 * (x + Int(i)), 20.0 * row});
  }
};

TEST_F(BubblesTest, TheWorkedExampleWaitsSoundsDrawsItsBoxAndFadesOut) {
  const String text = "I think there's something in here.";
  ASSERT_EQ(text.size(), 34u);
  AddDialogBubbleTime(20, 6, 1, text, "", 5, 180, 0);
  EXPECT_EQ(Log(), std::vector<String>{text}) << "logged once, when queued";

  for (int call = 1; call <= 4; ++call) {
    ShowDialogBubbles();
    EXPECT_TRUE(kit::ImageDraws().empty()) << "call " << call;
    EXPECT_TRUE(kit::PlayedSounds().empty()) << "call " << call;
  }

  ShowDialogBubbles();
  EXPECT_EQ(kit::PlayedSounds(), std::vector<String>{"s_bubble"});
  Expect want{kit::SpeakerSheet(0), {}};
  want.Row(1, 20, 5, 34);  // top edge: columns 19 to 54, pixels 304 to 879, y 100
  want.Row(4, 20, 6, 34);
  want.Text(text, 20, 6);
  want.Row(7, 20, 7, 34);  // bottom edge
  EXPECT_EQ(kit::ImageDraws(), want.draws);
  EXPECT_EQ(want.draws.front().x, 304);
  EXPECT_EQ(want.draws[35].x + 16, 880);
  // The last glyph drawn is piece 9; c is the width, f the time before its step.
  EXPECT_EQ(a, 9);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 34);
  EXPECT_EQ(f, 180.0f);

  // Drawn in 180 calls in all: at the alpha in force down to Time 50, then 0.98 to
  // 0.02; gone after the last one, with no further sound.
  std::vector<double> alphas = {1.0};
  for (int call = 2; call <= 180; ++call) {
    ASSERT_FALSE(SpeechBubbles_list.IsEmpty()) << "call " << call;
    ShowDialogBubbles();
    const auto draws = kit::ImageDraws();
    ASSERT_EQ(draws.size(), want.draws.size());
    alphas.push_back(draws.front().alpha);
    EXPECT_EQ(draws.back().alpha, draws.front().alpha);
    EXPECT_EQ(GetAlpha(), 1.0) << "left at 1 for what follows";
  }
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
  EXPECT_TRUE(kit::PlayedSounds().empty());
  for (int drawn = 1; drawn <= 180; ++drawn) {
    const Int time = 181 - drawn;
    const double want = time >= 50 ? 1.0 : time / 50.0;
    EXPECT_NEAR(alphas[std::size_t(drawn - 1)], want, 1e-6) << "Time " << time;
  }
  EXPECT_NEAR(alphas[131], 0.98, 1e-6);
  EXPECT_NEAR(alphas[179], 0.02, 1e-6);
  ShowDialogBubbles();
  EXPECT_TRUE(kit::ImageDraws().empty());
  EXPECT_EQ(Log().size(), 1u);
}

TEST_F(BubblesTest, LinesSetTheBoxHeightAndEveryTextIsDrawnOnItsRow) {
  struct Row {
    Int lines;
    Int framedRows;  // text rows with side pieces and fill
  };
  const Row rows[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {7, 3}, {-4, 1}};
  const String t1 = "Top", t2 = "Middle", t3 = "End";
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "Lines " << r.lines);
    AddDelayedDialogBubble3Lines(10, 4, r.lines, t1, t2, t3, 0, 3);
    ShowDialogBubbles();
    Expect want{kit::SpeakerSheet(3), {}};
    const Int w = 6;  // "Middle", whatever Lines says
    want.Row(1, 10, 3, w);
    want.Row(4, 10, 4, w);
    want.Text(t1, 10, 4);
    if (r.framedRows > 1) want.Row(4, 10, 5, w);
    want.Text(t2, 10, 5);  // also under the bottom edge of a one-line box
    if (r.framedRows > 2) want.Row(4, 10, 6, w);
    want.Text(t3, 10, 6);
    want.Row(7, 10, 4 + r.framedRows, w);
    EXPECT_EQ(kit::ImageDraws(), want.draws);
    SpeechBubbles_list.Clear();
  }
}

// The screen has 64 columns: a bubble whose line would reach past the last one is
// drawn further left, its right piece in the last column; one that fits stays.
TEST_F(BubblesTest, ABubbleNearTheRightEdgeMovesLeftToStayOnTheScreen) {
  struct Row {
    Int x;
    String txt;
    Int drawnAt;
  };
  const String longLine = "This must be the shield Tobble talked about.";  // 44 columns
  const Row rows[] = {{22, longLine, 19}, {19, longLine, 19}, {10, longLine, 10},
                      {62, "Hi", 61}, {1, String(70, 'a'), 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "x " << r.x << ", " << r.txt.size() << " columns");
    AddDelayedDialogBubble(r.x, 4, 1, r.txt, "", 0, 1);
    ShowDialogBubbles();
    Expect want{kit::SpeakerSheet(1), {}};
    const Int w = Int(r.txt.size());
    want.Row(1, r.drawnAt, 3, w);
    want.Row(4, r.drawnAt, 4, w);
    want.Text(r.txt, r.drawnAt, 4);
    want.Row(7, r.drawnAt, 5, w);
    EXPECT_EQ(kit::ImageDraws(), want.draws);
    EXPECT_EQ(SpeechBubbles_list.First()->x, r.x) << "the bubble keeps its place";
    SpeechBubbles_list.Clear();
    ClearDrawTrace();
  }
}

TEST_F(BubblesTest, EmptyTextsGiveABoxTwoColumnsWide) {
  AddDelayedDialogBubble(5, 5, 1, "", "", 0, 0);
  ShowDialogBubbles();
  Expect want{kit::SpeakerSheet(0), {}};
  want.Row(1, 5, 4, 0);
  want.Row(4, 5, 5, 0);
  want.Row(7, 5, 6, 0);
  EXPECT_EQ(kit::ImageDraws(), want.draws);
  EXPECT_EQ(want.draws.size(), 6u);
  EXPECT_EQ(c, 0);
}

TEST_F(BubblesTest, EachSpeakerCodeDrawsFromItsSheetAndOthersDrawNothing) {
  for (Int who = 0; who <= 12; ++who) {
    SCOPED_TRACE(testing::Message() << "speaker " << who);
    AddDelayedDialogBubble(2, 2, 1, "Hi", " ", 0, Byte(who));
    ShowDialogBubbles();
    const auto draws = kit::ImageDraws();
    if (who <= 10) {
      ASSERT_EQ(draws.size(), 4u + 4u + 2u + 1u + 4u);
      for (const Draw& d : draws) EXPECT_EQ(d.image, kit::SpeakerSheet(who));
    } else {
      EXPECT_TRUE(draws.empty());
      // It still lives its time and goes.
      ASSERT_EQ(SpeechBubbles_list.Count(), 1);
      EXPECT_EQ(SpeechBubbles_list.First()->Time, 239);
    }
    SpeechBubbles_list.Clear();
  }
}

TEST_F(BubblesTest, DelaysCountDownWithTheSoundOnlyWhenTheyRunOut) {
  struct Row {
    Int delay, time;
    int firstDrawnCall;  // 0: never within the calls made
    int soundCall;       // 0: no sound
    bool staysInList;
  };
  const Row rows[] = {
      {0, 3, 1, 0, false},  // drawn at once, silently
      {1, 3, 1, 1, false},  // sound and first drawing in the first call
      {5, 3, 5, 5, false},
      {3, 0, 0, 3, true},   // no time: sounds, never drawn, never removed
      {-1, 3, 0, 0, true},  // a negative delay never runs out
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "delay " << r.delay << " time " << r.time);
    AddDialogBubbleTime(1, 1, 1, "x", " ", r.delay, r.time, 0);
    int firstDrawn = 0, sound = 0, drawnCalls = 0;
    for (int call = 1; call <= 12; ++call) {
      ShowDialogBubbles();
      if (!kit::ImageDraws().empty()) {
        ++drawnCalls;
        if (!firstDrawn) firstDrawn = call;
      }
      const auto played = kit::PlayedSounds();
      if (!played.empty()) {
        EXPECT_EQ(played, std::vector<String>{"s_bubble"});
        EXPECT_EQ(sound, 0) << "one sound per bubble";
        sound = call;
      }
    }
    EXPECT_EQ(firstDrawn, r.firstDrawnCall);
    EXPECT_EQ(sound, r.soundCall);
    EXPECT_EQ(drawnCalls, r.firstDrawnCall ? r.time : 0);
    EXPECT_EQ(SpeechBubbles_list.IsEmpty(), !r.staysInList);
    SpeechBubbles_list.Clear();
  }

  // With the sound switched off the bubble still appears, silently.
  SoundON = 0;
  AddDelayedDialogBubble(1, 1, 1, "x", " ", 1, 0);
  ShowDialogBubbles();
  EXPECT_FALSE(kit::ImageDraws().empty());
  EXPECT_TRUE(kit::PlayedSounds().empty());
}

TEST_F(BubblesTest, TheFadeTakesTheScenesLevelOrItsOwnButNeverBoth) {
  struct Row {
    Float newFade;
    Int time;
    double alphaInForce;
    double drawnAt;
  };
  const Row rows[] = {
      {1.0f, 50, 0.7, 0.7},   // not yet fading: the alpha in force
      {1.0f, 49, 0.7, 0.98},
      {1.0f, 1, 1.0, 0.02},
      {0.6f, 30, 1.0, 0.6},   // a scene fade: its level, not 0.6 x 0.6
      {0.6f, 80, 0.3, 0.3},   // above 49 the scene's level is not applied either
      {0.0f, 10, 1.0, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "NewFade " << r.newFade << " Time " << r.time);
    NewFade = r.newFade;
    AddDialogBubbleTime(1, 1, 1, "x", " ", 0, r.time, 0);
    SetAlpha(r.alphaInForce);
    ShowDialogBubbles();
    const auto draws = kit::ImageDraws();
    ASSERT_FALSE(draws.empty());
    for (const Draw& d : draws) EXPECT_NEAR(d.alpha, r.drawnAt, 1e-6);
    EXPECT_EQ(GetAlpha(), 1.0);
    SpeechBubbles_list.Clear();
  }
}

TEST_F(BubblesTest, LaterBubblesAreDrawnOverEarlierOnes) {
  AddDelayedDialogBubble(3, 3, 1, "A", " ", 0, 0);
  AddDelayedDialogBubble(3, 3, 1, "B", " ", 0, 1);
  ShowDialogBubbles();
  const auto draws = kit::ImageDraws();
  ASSERT_EQ(draws.size(), 2u * (9 + 1 + 1));
  EXPECT_EQ(draws.front().image, kit::SpeakerSheet(0));
  EXPECT_EQ(draws.back().image, kit::SpeakerSheet(1));
}

TEST_F(BubblesTest, EachCreatorSetsItsTimeAndLogsItsLinesNewestFirst) {
  struct Row {
    const char* creator;
    Int time;
    bool third;
  };
  const Row rows[] = {{"AddDelayedDialogBubble", 240, false},
                      {"AddDelayedDialogBubble3Lines", 240, true},
                      {"AddDialogBubbleTime", 77, false},
                      {"AddSpeedBubble", 90, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.creator);
    const String creator = r.creator;
    if (creator == "AddDelayedDialogBubble") AddDelayedDialogBubble(4, 5, 2, "One", "Two", 9, 7);
    if (creator == "AddDelayedDialogBubble3Lines")
      AddDelayedDialogBubble3Lines(4, 5, 2, "One", "Two", "Three", 9, 7);
    if (creator == "AddDialogBubbleTime") AddDialogBubbleTime(4, 5, 2, "One", "Two", 9, 77, 7);
    if (creator == "AddSpeedBubble") AddSpeedBubble(4, 5, 2, "One", "Two", 9, 7);
    ASSERT_EQ(SpeechBubbles_list.Count(), 1);
    const SpeechBubbles& q = *SpeechBubbles_list.First();
    EXPECT_EQ(q.x, 4);
    EXPECT_EQ(q.y, 5);
    EXPECT_EQ(q.Lines, 2);
    EXPECT_EQ(q.Alpha, 1.0f);
    EXPECT_EQ(q.Time, r.time);
    EXPECT_EQ(q.DelayBeforeDisplay, 9);
    EXPECT_EQ(q.who, 7);
    EXPECT_EQ(q.ID, 0);
    EXPECT_EQ(q.txt3, r.third ? "Three" : "");
    // The later lines stand before the first; all share the id left in `a`.
    const std::vector<String> want =
        r.third ? std::vector<String>{"Three", "Two", "One"} : std::vector<String>{"Two", "One"};
    EXPECT_EQ(Log(), want);
    EXPECT_GE(a, 1);
    EXPECT_LE(a, 100);
    for (SpeechLog* l : SpeechLog_list) EXPECT_EQ(l->id, a);
    SpeechBubbles_list.Clear();
    SpeechLog_list.Clear();
  }
}

TEST_F(BubblesTest, OnlyLinesLongerThanTwoCharactersBeyondTheFirstAreLogged) {
  struct Row {
    String txt1, txt2, txt3;
    std::vector<String> log;  // newest first
  };
  const String longest(200, 'x'), tooLong(201, 'y');
  const Row rows[] = {
      {"Hello", "", "", {"Hello"}},
      {"Hello", " ", " ", {"Hello"}},
      {"Hello", "ab", "cd", {"Hello"}},  // drawn, but not logged
      {"Hello", "abc", "cde", {"cde", "abc", "Hello"}},
      {"", "", "", {" "}},               // an empty first line is still logged
      {longest, tooLong, "", {" ", longest}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.txt1.substr(0, 10) + "/" + r.txt2.substr(0, 10));
    AddDelayedDialogBubble3Lines(1, 1, 3, r.txt1, r.txt2, r.txt3, 0, 0);
    EXPECT_EQ(Log(), r.log);
    SpeechBubbles_list.Clear();
    SpeechLog_list.Clear();
  }

  // A conversation queued at once is in the log before any of it shows.
  AddDelayedDialogBubble(1, 1, 1, "First", " ", 10, 0);
  AddDelayedDialogBubble(1, 3, 1, "Second", " ", 200, 1);
  EXPECT_EQ(Log(), (std::vector<String>{"Second", "First"}));
  SpeechBubbles_list.Clear();  // walking into the next room
  EXPECT_EQ(Log().size(), 2u);
}

// In play: the short start's three remarks, drawn by the frame loop after the
// room, each appearing with its sound and fading out in its own time.
TEST_F(BubblesTest, TheShortStartsThreeRemarksAppearAndFadeInPlay) {
  FillNameTablesAndSequences();
  HomeFolder = SandboxHome();
  LoadSavedGame = 0;
  Ask4Intro = 1;
  kit::ShortStart start;  // no introduction
  OnFrame([&](long) { start.Frame(); });
  struct Seen {
    std::vector<int> frames;
    std::vector<double> alphas;
  };
  Seen seen[3];
  std::vector<int> sounds;
  int frame = 0;
  SetCallTrace([&](const String& name) {
    start.Note(name);
    if (name != "FlipScreen") return;
    ++frame;
    // The top-left corner of each box: "Pelka?", "Now where did she go?", "Now what?".
    const double corners[3][2] = {{336, 100}, {336, 140}, {528, 180}};
    for (const DrawCall& c : CurrentFrameTrace()) {
      if (c.kind != DrawKind::Image || c.image != kit::SpeakerSheet(0) || c.frame != 1) continue;
      for (int i = 0; i < 3; ++i)
        if (c.x == corners[i][0] && c.y == corners[i][1]) {
          seen[i].frames.push_back(frame);
          seen[i].alphas.push_back(c.alpha);
        }
    }
    if (!kit::PlayedSounds().empty()) sounds.push_back(frame);
    if (frame == 400) throw HarnessStop{FrameCount()};
  });
  StopAt(3000);  // fail rather than hang should a screen wait for a key
  RunUntilStopped([] { MainGame(); });
  SetCallTrace(nullptr);
  ASSERT_EQ(frame, 400);

  const int first[3] = {5, 60, 120};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(seen[i].frames.size(), 240u);
    EXPECT_EQ(seen[i].frames.front(), first[i]);
    EXPECT_EQ(seen[i].frames.back(), first[i] + 239);
    EXPECT_EQ(seen[i].alphas.front(), 1.0);
    EXPECT_NEAR(seen[i].alphas.back(), 0.02, 1e-6);
  }
  EXPECT_EQ(sounds, (std::vector<int>{5, 60, 120}));
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
  EXPECT_EQ(Log(), (std::vector<String>{"Now what?", "Now where did she go?", "Pelka?"}));
}

}  // namespace
