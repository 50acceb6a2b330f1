// Conversations from the data table: what queuing a block puts into the bubble list
// and the speech log, when each bubble shows, how long whoever waits on the list
// waits, and the cue finder the scenes use to act a fixed time before a bubble.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/datatable.h"
#include "game/frame/state.h"
#include "game/scenes/conversations.h"
#include "tests/speech_items_kit.h"

namespace {

class ConversationsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    kit::LoadSound("S_Bubble");
    SpeechBubbles_list.Clear();
    SpeechLog_list.Clear();
    NewFade = 1.0f;
    SoundON = 1;
    ClearSoundTrace();
  }
  void TearDown() override {
    SpeechBubbles_list.Clear();
    SpeechLog_list.Clear();
    HeadlessTest::TearDown();
  }

  static std::vector<SpeechBubbles*> Bubbles() {
    std::vector<SpeechBubbles*> out;
    for (SpeechBubbles* b : SpeechBubbles_list) out.push_back(b);
    return out;
  }
  static std::vector<String> Log() {
    std::vector<String> out;
    for (SpeechLog* l : SpeechLog_list) out.push_back(l->txt);
    return out;
  }

  // Tags every listed bubble with its place in the list (1, 2, ...), so that the
  // calls below can tell which ones each call of the bubble layer showed.
  static void Tag() {
    Int n = 0;
    for (SpeechBubbles* b : SpeechBubbles_list) b->ID = ++n;
  }

  struct Run {
    std::map<Int, std::vector<int>> shown;  // tag -> the calls that showed it
    std::vector<int> sounds;                // the calls that played "S_Bubble"
    std::vector<int> counts;                // the list's count after each call
  };
  // `calls` calls of the bubble layer. A bubble showed on a call when its time went
  // down, or when it was gone after it (it showed its last frame).
  static Run CallBubbleLayer(int calls) {
    Run run;
    for (int call = 1; call <= calls; ++call) {
      std::map<Int, Int> before;
      for (SpeechBubbles* b : SpeechBubbles_list) before[b->ID] = b->Time;
      ShowDialogBubbles();
      std::map<Int, Int> after;
      for (SpeechBubbles* b : SpeechBubbles_list) after[b->ID] = b->Time;
      for (const auto& [id, time] : before)
        if (!after.count(id) || after[id] < time) run.shown[id].push_back(call);
      for (const String& s : kit::PlayedSounds())
        if (s == "s_bubble") run.sounds.push_back(call);
      run.counts.push_back(SpeechBubbles_list.Count());
    }
    return run;
  }
};

// What queuing should give: the stored records up to the end mark, as bubbles.
struct Bubble {
  Int x, y, lines, delay;
  String txt1, txt2, txt3;
  Byte who;
};
std::vector<Bubble> StoredRecords(DataBlock block) {
  const DataBlockInfo& info = BlockInfo(block);
  std::vector<Bubble> out;
  for (std::size_t i = 0; i < info.count; ++i) {
    if (info.kind == BlockKind::Conversation3) {
      const ConversationRecord3& r = static_cast<const ConversationRecord3*>(info.records)[i];
      if (String(r.txt1) == "#") break;
      out.push_back({r.x, r.y, r.lines, r.delay, r.txt1, r.txt2, r.txt3, ToByte(r.who)});
    } else {
      const ConversationRecord& r = static_cast<const ConversationRecord*>(info.records)[i];
      const bool txt2Ends = block == DataBlock::LevelDoneConversation3Data;
      if (String(txt2Ends ? r.txt2 : r.txt1) == "#") break;
      out.push_back({r.x, r.y, r.lines, r.delay, r.txt1, r.txt2, "", ToByte(r.who)});
    }
  }
  return out;
}

TEST_F(ConversationsTest, QueuingABlockListsAndLogsExactlyItsRecordsInOrder) {
  int blocks = 0;
  for (int n = 0; n < kDataBlockCount; ++n) {
    const DataBlock block = DataBlock(n);
    const DataBlockInfo& info = BlockInfo(block);
    if (info.kind != BlockKind::Conversation && info.kind != BlockKind::Conversation3) continue;
    ++blocks;
    SCOPED_TRACE(info.name);
    const std::vector<Bubble> want = StoredRecords(block);
    ASSERT_EQ(want.size() + 1, info.count) << "every record before the end mark";

    QueueConversation(block);
    const std::vector<SpeechBubbles*> got = Bubbles();
    ASSERT_EQ(got.size(), want.size());
    std::vector<String> log;  // newest first
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(want[i].txt1);
      const SpeechBubbles& b = *got[i];
      EXPECT_EQ(b.x, want[i].x);
      EXPECT_EQ(b.y, want[i].y);
      EXPECT_EQ(b.Lines, want[i].lines);
      EXPECT_EQ(b.DelayBeforeDisplay, want[i].delay);
      EXPECT_EQ(b.txt1, want[i].txt1);
      EXPECT_EQ(b.txt2, want[i].txt2);
      EXPECT_EQ(b.txt3, want[i].txt3);
      EXPECT_EQ(b.who, want[i].who);
      EXPECT_EQ(b.Time, 240);
      EXPECT_NE(b.txt1, "#");
      EXPECT_NE(b.txt2, "#");
      log.insert(log.begin(), want[i].txt1);
      if (want[i].txt2.size() > 2) log.insert(log.begin(), want[i].txt2);
      if (want[i].txt3.size() > 2) log.insert(log.begin(), want[i].txt3);
    }
    EXPECT_EQ(Log(), log) << "every line is logged when queued, before any shows";
    // The newest lines, those of the last bubble, share the id the creator left in `a`.
    const Bubble& last = want.back();
    const int lastLines = 1 + (last.txt2.size() > 2) + (last.txt3.size() > 2);
    int k = 0;
    for (SpeechLog* l : SpeechLog_list) {
      if (k++ == lastLines) break;
      EXPECT_EQ(l->id, a) << l->txt;
    }
    SpeechBubbles_list.Clear();
    SpeechLog_list.Clear();
  }
  EXPECT_EQ(blocks, 16);

  // The robot dog's report ends on its second text: all fourteen lines, the last
  // two the ones the landing leaves in the list.
  QueueConversation(DataBlock::LevelDoneConversation3Data);
  const std::vector<SpeechBubbles*> report = Bubbles();
  ASSERT_EQ(report.size(), 14u);
  EXPECT_EQ(report[12]->txt1, "I better explore some more,");
  EXPECT_EQ(report[13]->txt1, "Affirmative, master.");
  SpeechBubbles_list.Clear();

  // Three-line bubbles keep their third text.
  QueueConversation(DataBlock::LevelDoneConversation2Data);
  const std::vector<SpeechBubbles*> quarry = Bubbles();
  ASSERT_EQ(quarry.size(), 9u);
  EXPECT_EQ(quarry[7]->Lines, 3);
  EXPECT_EQ(quarry[7]->txt3, "my double loops.");
}

TEST_F(ConversationsTest, BlocksOfOtherKindsQueueNothing) {
  for (DataBlock block : {DataBlock::KeyNameTable, DataBlock::SecondChanceTextData,
                          DataBlock::Room71PageData, DataBlock::IntroConversationData}) {
    SCOPED_TRACE(BlockInfo(block).name);
    QueueConversation(block);
    EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
    EXPECT_TRUE(SpeechLog_list.IsEmpty());
  }
}

TEST_F(ConversationsTest, AnIntroRecordIsQueuedWithByteDelayAndSpeaker) {
  QueueIntroRecord({31, 9, 1, "Hmm..hmm..yes, fascinating..", "", 35, 0});
  QueueIntroRecord({3, 5, 2, "Wide", "Values", 256 + 7, 256 + 1});
  const std::vector<SpeechBubbles*> got = Bubbles();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]->x, 31);
  EXPECT_EQ(got[0]->y, 9);
  EXPECT_EQ(got[0]->Lines, 1);
  EXPECT_EQ(got[0]->DelayBeforeDisplay, 35);
  EXPECT_EQ(got[0]->who, 0);
  EXPECT_EQ(got[0]->Time, 240);
  EXPECT_EQ(got[1]->DelayBeforeDisplay, 7);
  EXPECT_EQ(got[1]->who, 1);
  EXPECT_EQ(Log(), (std::vector<String>{"Values", "Wide", "Hmm..hmm..yes, fascinating.."}));
}

TEST_F(ConversationsTest, EachBubbleShowsFromItsDelayFor240CallsAndEqualDelaysTogether) {
  // Delays 60, 180, 300 and 360: shown on calls d to d + 239, overlapping.
  QueueConversation(DataBlock::OmbrelConversation5Data);
  Tag();
  const Run run = CallBubbleLayer(620);
  const int delays[] = {60, 180, 300, 360};
  for (Int id = 1; id <= 4; ++id) {
    SCOPED_TRACE(id);
    const std::vector<int>& calls = run.shown.at(id);
    const int d = delays[id - 1];
    ASSERT_EQ(calls.size(), 240u);
    EXPECT_EQ(calls.front(), d);
    EXPECT_EQ(calls.back(), d + 239);
  }
  EXPECT_EQ(run.sounds, (std::vector<int>{60, 180, 300, 360}));
  EXPECT_EQ(run.counts[598 - 1], 1);
  EXPECT_EQ(run.counts[599 - 1], 0) << "the talk lasts 239 calls past its largest delay";

  // Two records with one delay show on the same call and go on the same call.
  RestoreData(DataBlock::IntroConversationData);
  ReadIntroRecord();
  ReadIntroRecord();
  const IntroRecord third = ReadIntroRecord(), fourth = ReadIntroRecord();
  ASSERT_EQ(third.delay, fourth.delay);
  QueueIntroRecord(third);
  QueueIntroRecord(fourth);
  Tag();
  const Run pair = CallBubbleLayer(241);
  EXPECT_EQ(pair.shown.at(1), pair.shown.at(2));
  EXPECT_EQ(pair.shown.at(1).front(), 1);
  EXPECT_EQ(pair.shown.at(1).size(), 240u);
  EXPECT_EQ(pair.sounds, (std::vector<int>{1, 1})) << "each plays its sound on that call";
  EXPECT_EQ(pair.counts[239 - 1], 2);
  EXPECT_EQ(pair.counts[240 - 1], 0);
}

TEST_F(ConversationsTest, AWaitOnTheListCountsEveryBubbleInIt) {
  struct Row {
    const char* name;
    std::vector<Bubble> before;  // queued just before the block
    DataBlock block;
    int waitFor;           // the count the waiter wants
    int call;              // the first call after which the list holds that count
    const char* leftTxt1;  // with a wait for 1, the bubble still listed
    Int leftDelay;
  };
  const Row rows[] = {
      {"alone", {}, DataBlock::OmbrelConversation3Data, 0, 400 + 239, nullptr, 0},
      {"an older bubble outlasts the talk",
       {{1, 1, 1, 500, "Something older.", "", "", 0}},
       DataBlock::OmbrelConversation3Data,
       0,
       500 + 239,
       nullptr,
       0},
      {"the computer room's own two lines first, waited for until one is left",
       {{20, 4, 1, 1, "Aha, electronics?", "", "", 1},
        {21, 6, 1, 60, "R Tape loading error, 0:1", "", "", 6}},
       DataBlock::LondonTobbleConversation1Data,
       1,
       480 + 239,
       "Better see if I",
       760 - (480 + 239)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    for (const Bubble& b : r.before)
      AddDelayedDialogBubble(b.x, b.y, b.lines, b.txt1, b.txt2, b.delay, b.who);
    QueueConversation(r.block);
    Tag();
    const Run run = CallBubbleLayer(r.call + 1);
    int first = 0;
    for (std::size_t i = 0; i < run.counts.size() && first == 0; ++i)
      if (run.counts[i] == r.waitFor) first = int(i) + 1;
    EXPECT_EQ(first, r.call);
    if (r.leftTxt1 != nullptr) {
      // Replay to the moment the wait ends and look at what is left.
      SpeechBubbles_list.Clear();
      for (const Bubble& b : r.before)
        AddDelayedDialogBubble(b.x, b.y, b.lines, b.txt1, b.txt2, b.delay, b.who);
      QueueConversation(r.block);
      for (int call = 0; call < r.call; ++call) ShowDialogBubbles();
      ASSERT_EQ(SpeechBubbles_list.Count(), 1);
      EXPECT_EQ(SpeechBubbles_list.First()->txt1, r.leftTxt1);
      EXPECT_EQ(SpeechBubbles_list.First()->DelayBeforeDisplay, r.leftDelay);
    }
    SpeechBubbles_list.Clear();
  }
}

TEST_F(ConversationsTest, FindBubbleCueMatchesTxt1OrTxt2AtTheExactDelay) {
  EXPECT_EQ(FindBubbleCue("Argh...", 1050), nullptr) << "an empty list";
  QueueConversation(DataBlock::LevelDoneConversation2Data);
  const std::vector<SpeechBubbles*> all = Bubbles();
  EXPECT_EQ(FindBubbleCue("Argh...", 1050), all[8]);
  EXPECT_EQ(FindBubbleCue("here and practice", 950), all[7]) << "a second text";
  EXPECT_EQ(FindBubbleCue("here and practice", 949), nullptr);
  EXPECT_EQ(FindBubbleCue("my double loops.", 950), nullptr) << "third texts are not looked at";
  EXPECT_EQ(FindBubbleCue("Argh..", 1050), nullptr);
  AddDelayedDialogBubble(1, 1, 1, "Argh...", "", 1050, 0);
  EXPECT_EQ(FindBubbleCue("Argh...", 1050), all[8]) << "the first in the list wins";
}

TEST_F(ConversationsTest, EachSceneCueFiresOnExactlyOnePass) {
  struct Row {
    DataBlock block;
    const char* text;
    Int at;    // the remaining delay the scene looks for
    int pass;  // the pass after whose bubble layer it fires
  };
  const Row rows[] = {
      {DataBlock::LevelDoneConversation2Data, "Well, where are we anyway?", 130, 420},
      {DataBlock::LevelDoneConversation2Data, "here and practice", 4, 946},
      {DataBlock::LevelDoneConversation2Data, "Argh...", 4, 1046},
      {DataBlock::LevelDoneConversation3Data, "Affirmative, master.", 10, 1310},
      {DataBlock::Room40Conversation1Data,
       "We know that you have been there, we have crafted this Key..", 3, 1947},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    QueueConversation(r.block);
    std::vector<int> fired;
    for (int pass = 1; pass <= r.pass + 300; ++pass) {
      ShowDialogBubbles();
      if (FindBubbleCue(r.text, r.at) != nullptr) fired.push_back(pass);
    }
    EXPECT_EQ(fired, std::vector<int>{r.pass});
    SpeechBubbles_list.Clear();
  }
}

}  // namespace
