// The data table: every block in stored order with its kind, its records up to the
// terminator and its last delay, the texts whose blanks and typos matter, and the
// reads, which never leave the block at the read position.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "game/frame/datatable.h"

namespace {

using K = BlockKind;

// A row's position in kTable is also the number its block must have. The records field leaves the
// end mark out, so a block's stored count is one higher where a mark exists:
// OmbrelConversation5Data has 4 records here and a count of 5.
struct Expected {
  DataBlock block;
  const char* name;
  BlockKind kind;
  int records;    // key entries, lines or records before the end mark
  Int lastDelay;  // conversations only
};

// The whole table in stored order.
const Expected kTable[] = {
    {DataBlock::KeyNameTable, "KeyNameTable", K::KeyNames, 103, 0},
    {DataBlock::SecondChanceTextData, "SecondChanceTextData", K::Lines, 4, 0},
    {DataBlock::OmbrelConversation5Data, "OmbrelConversation5Data", K::Conversation, 4, 360},
    {DataBlock::OmbrelConversation1Data, "OmbrelConversation1Data", K::Conversation, 9, 840},
    {DataBlock::OmbrelConversation2Data, "OmbrelConversation2Data", K::Conversation, 7, 690},
    {DataBlock::OmbrelConversation3Data, "OmbrelConversation3Data", K::Conversation, 4, 400},
    {DataBlock::Room40PageData, "Room40PageData", K::Lines, 10, 0},
    {DataBlock::MetraxIntermissionPage1Data, "MetraxIntermissionPage1Data", K::Lines, 9, 0},
    {DataBlock::MetraxIntermissionPage2Data, "MetraxIntermissionPage2Data", K::Lines, 8, 0},
    {DataBlock::AuvrelitesConversation0Data, "AuvrelitesConversation0Data", K::Conversation, 9,
     898},
    {DataBlock::AuvrelitesConversation1Data, "AuvrelitesConversation1Data", K::Conversation, 17,
     1780},
    {DataBlock::AuvrelitesConversation2Data, "AuvrelitesConversation2Data", K::Conversation, 6,
     590},
    {DataBlock::PelkaSavedConversationData, "PelkaSavedConversationData", K::Conversation, 6, 420},
    {DataBlock::MetraxLeaderConversationData, "MetraxLeaderConversationData", K::Conversation, 4,
     310},
    {DataBlock::IntroConversationData, "IntroConversationData", K::Intro, 9, 35},
    {DataBlock::Room40Conversation2Data, "Room40Conversation2Data", K::Conversation, 15, 1500},
    {DataBlock::PelkaSavedFromQuassidsData, "PelkaSavedFromQuassidsData", K::Conversation, 22,
     2100},
    {DataBlock::Room40Conversation1Data, "Room40Conversation1Data", K::Conversation, 19, 2330},
    {DataBlock::LondonTobbleConversation1Data, "LondonTobbleConversation1Data", K::Conversation, 7,
     760},
    {DataBlock::DraskanGameOverPageData, "DraskanGameOverPageData", K::Lines, 10, 0},
    {DataBlock::ZorvakGameOverPageData, "ZorvakGameOverPageData", K::Lines, 10, 0},
    {DataBlock::ZorvakSurvivalPageData, "ZorvakSurvivalPageData", K::Lines, 10, 0},
    {DataBlock::DraskanSurvivalPageData, "DraskanSurvivalPageData", K::Lines, 10, 0},
    {DataBlock::CaptureComicData, "CaptureComicData", K::Lines, 8, 0},
    {DataBlock::Room71PageData, "Room71PageData", K::Lines, 17, 0},
    {DataBlock::LevelDoneConversation1Data, "LevelDoneConversation1Data", K::Conversation, 6, 550},
    {DataBlock::LevelDoneConversation2Data, "LevelDoneConversation2Data", K::Conversation3, 9,
     1050},
    {DataBlock::LevelDoneConversation3Data, "LevelDoneConversation3Data", K::Conversation, 14,
     1320},
};

// What a reader sees of one conversation record.
struct Said {
  // Common shape for the two conversation record types, so the checks need not know which reader
  // produced a record. txt3 stays empty for the two-text form.
  Int x, y, lines, delay, who;
  String txt1, txt2, txt3;
};

// Reads a conversation block as its starter does: up to the end mark (in txt2 for
// the robot dog's report after the landing), which is read but not kept.
std::vector<Said> ReadConversation(DataBlock block) {
  // Moves the read position to the block's first record, so the result does not depend on what was
  // read before.
  RestoreData(block);
  std::vector<Said> out;
  const bool txt2Ends = block == DataBlock::LevelDoneConversation3Data;
  // The bound keeps a reader that never answers an end mark from hanging the test. The longest
  // conversation in kTable has 22 records, far below it.
  for (int guard = 0; guard < 1000; ++guard) {
    Said s;
    // The reader must match the block's kind. The other form would answer an empty record whose
    // text is "#", and the loop would end at once with nothing collected.
    if (BlockInfo(block).kind == K::Conversation3) {
      const ConversationRecord3 r = ReadConversationRecord3();
      s = {r.x, r.y, r.lines, r.delay, r.who, r.txt1, r.txt2, r.txt3};
    } else {
      const ConversationRecord r = ReadConversationRecord();
      s = {r.x, r.y, r.lines, r.delay, r.who, r.txt1, r.txt2, ""};
    }
    // The check comes before the push, so the mark is consumed but not returned. Afterwards the
    // read index is one more than the number of records handed back.
    if ((txt2Ends ? s.txt2 : s.txt1) == "#") break;
    out.push_back(s);
  }
  return out;
}

// Takes a fixed number of lines instead of looking for a mark, since line blocks other than
// Room71PageData have none. Asking for more than the block holds would add empty strings.
std::vector<String> ReadLines(DataBlock block, std::size_t n) {
  RestoreData(block);
  std::vector<String> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(ReadDataLine());
  return out;
}

TEST(DataTableTest, EveryBlockInStoredOrderWithItsKindRecordsAndLastDelay) {
  // Has to stop the test on a mismatch, because the loop below indexes kTable up to
  // kDataBlockCount and would run past a shorter table.
  ASSERT_EQ(std::size(kTable), std::size_t(kDataBlockCount));
  for (int n = 0; n < kDataBlockCount; ++n) {
    const Expected& e = kTable[n];
    SCOPED_TRACE(e.name);
    // Ties the order of the enum to the order of kTable. If a block is inserted in one and not the
    // other, the test stops at the first row that is out of step.
    ASSERT_EQ(int(e.block), n);
    const DataBlockInfo& info = BlockInfo(e.block);
    EXPECT_STREQ(info.name, e.name);
    EXPECT_EQ(info.kind, e.kind);
    ASSERT_NE(info.records, nullptr);

    if (e.kind == K::Conversation || e.kind == K::Conversation3) {
      const std::vector<Said> said = ReadConversation(e.block);
      // Also guards said.back() below, which is undefined on an empty vector.
      ASSERT_EQ(int(said.size()), e.records);
      // Both this and the read index count the mark. For IntroConversationData's neighbour
      // MetraxLeaderConversationData, 4 records give a count of 5, and five reads leave the index
      // at 5.
      EXPECT_EQ(info.count, said.size() + 1) << "the end mark is the last value of its block";
      EXPECT_EQ(DataReadIndex(), info.count) << "the reader stops right after the end mark";
      EXPECT_EQ(said.back().delay, e.lastDelay);
      for (std::size_t i = 0; i < said.size(); ++i) {
        SCOPED_TRACE(said[i].txt1);
        // The first record has no predecessor, and i - 1 would wrap around for an unsigned zero.
        // Equal delays fail too, as the rise must be strict.
        if (i > 0) {
          EXPECT_GT(said[i].delay, said[i - 1].delay) << "delays rise";
        }
        EXPECT_GE(said[i].who, 0);
        EXPECT_LE(said[i].who, 10);
        EXPECT_GE(said[i].lines, 1);
        // A record may claim a third line only where its form has a third text.
        EXPECT_LE(said[i].lines, e.kind == K::Conversation3 ? 3 : 2);
        EXPECT_NE(said[i].txt1, "#");
        // ReadConversation looks for the mark in just one of the two texts, so a stray "#" in the
        // other would not end the loop. These two checks catch it.
        EXPECT_NE(said[i].txt2, "#");
      }
    } else if (e.kind == K::Intro) {
      EXPECT_EQ(int(info.count), e.records) << "no end mark";
    } else if (e.kind == K::Lines) {
      // Room71PageData is the one line block with a stored "#": 17 lines and the mark make a count
      // of 18. For the other line blocks the count equals the number of lines.
      const bool ended = e.block == DataBlock::Room71PageData;
      ASSERT_EQ(int(info.count), e.records + (ended ? 1 : 0));
      const std::vector<String> lines = ReadLines(e.block, info.count);
      for (int i = 0; i < e.records; ++i) {
        EXPECT_NE(lines[std::size_t(i)], "#") << "line " << i + 1;
        // An empty string is what a read past the end answers, so a stored empty line could not be
        // told apart from running out of data.
        EXPECT_FALSE(lines[std::size_t(i)].empty()) << "a blank line is a single blank";
      }
      if (ended) {
        EXPECT_EQ(lines.back(), "#");
      }
    } else {
      // Key names are the remaining kind: 103 keys and the marker entry make 104.
      EXPECT_EQ(int(info.count), e.records + 1);
    }
  }
}

TEST(DataTableTest, TheKeyTableEndsWithItsMarkerAfter103Keys) {
  RestoreData(DataBlock::KeyNameTable);
  std::vector<KeyNameEntry> read;
  // Reads the marker as well, so that read.back() is the marker and read[102] is the last real
  // key.
  for (int i = 0; i < kKeyNameCount; ++i) read.push_back(ReadKeyNameEntry());
  for (int i = 0; i < 103; ++i) {
    EXPECT_NE(read[std::size_t(i)].code, 255) << i;
    // Compares the reader's result with the array itself, which shows that entries come back in
    // array order with none skipped or repeated.
    EXPECT_EQ(read[std::size_t(i)].code, KeyNameTable[i].code);
  }
  EXPECT_EQ(read.back().code, 255);
  EXPECT_STREQ(read.back().name, "n/a");
  EXPECT_STREQ(read[0].name, "Backspace");
  EXPECT_STREQ(read[102].name, "Slash");
}

TEST(DataTableTest, TextsKeepTheirBlanksAndTypos) {
  struct Row {
    DataBlock block;
    // The trace message prints this plus one, so a failure reported as #8 belongs to index 7 here.
    std::size_t index;  // 0-based record or line
    int text;           // 1, 2 or 3 for conversations; 0 for a line
    String want;
  };
  // Leading and trailing blanks are part of the expected value. Long runs are built with String(n,
  // ' ') so that their length can be read off, as in the 13 blanks before and 19 after "No
  // meddling.".
  const Row rows[] = {
      {DataBlock::SecondChanceTextData, 1, 0, "  OMBREL detects your distress and bends the"},
      {DataBlock::SecondChanceTextData, 3, 0, "  a rare chance to try things one more time."},
      {DataBlock::OmbrelConversation2Data, 2, 1,
       "So I  need to go back to Space Station Halcyne..."},
      {DataBlock::MetraxIntermissionPage1Data, 7, 0, String(9, ' ') + "Press enter to continue."},
      {DataBlock::MetraxIntermissionPage1Data, 8, 0, " "},
      {DataBlock::MetraxIntermissionPage2Data, 4, 0,
       String(13, ' ') + "No meddling." + String(19, ' ')},
      {DataBlock::MetraxIntermissionPage2Data, 5, 0, String(26, ' ') + "No pesky Ostrel..."},
      {DataBlock::Room40PageData, 9, 0, "Press enter to continue"},
      {DataBlock::AuvrelitesConversation1Data, 8, 2, " "},
      {DataBlock::Room40Conversation2Data, 3, 1, "Don't worry Pelka, 523 years of operating "},
      {DataBlock::Room40Conversation1Data, 15, 1,
       "We know that you have been there, we have crafted this Key.."},
      {DataBlock::ZorvakSurvivalPageData, 9, 0, String(14, ' ') + "Press enter to continue."},
      {DataBlock::DraskanSurvivalPageData, 9, 0, String(14, ' ') + "Press enter to continue."},
      {DataBlock::ZorvakGameOverPageData, 8, 0, String(17, ' ') + "Press enter to continue."},
      {DataBlock::DraskanGameOverPageData, 8, 0, String(17, ' ') + "Press enter to continue."},
      {DataBlock::DraskanGameOverPageData, 3, 0, "pickle."},
      {DataBlock::CaptureComicData, 5, 0,
       "   And now imprisoned, what can The Ostrel do from there?"},
      {DataBlock::CaptureComicData, 7, 0, String(16, ' ') + "Press enter to continue."},
      {DataBlock::Room71PageData, 16, 0, String(16, ' ') + "Press enter to continue."},
      {DataBlock::LevelDoneConversation2Data, 7, 2, "here and practice"},
      {DataBlock::LevelDoneConversation2Data, 7, 3, "my double loops."},
      {DataBlock::LevelDoneConversation3Data, 12, 2, "you stay inside, good dog."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << BlockInfo(r.block).name << " #" << r.index + 1);
    String got;
    if (r.text == 0) {
      // Reading index + 1 lines makes the wanted one the last: index 7 reads eight lines and takes
      // the eighth.
      const std::vector<String> lines = ReadLines(r.block, r.index + 1);
      got = lines.back();
    } else {
      const std::vector<Said> said = ReadConversation(r.block);
      // A conversation shorter than expected must end the test here, before the record is indexed.
      ASSERT_LT(r.index, said.size());
      const Said& s = said[r.index];
      got = r.text == 1 ? s.txt1 : r.text == 2 ? s.txt2 : s.txt3;
    }
    EXPECT_EQ(got, r.want);
  }
}

TEST(DataTableTest, TheIntroductionHasNineRecordsAndNoEndMark) {
  RestoreData(DataBlock::IntroConversationData);
  std::vector<IntroRecord> read;
  for (int i = 0; i < 9; ++i) read.push_back(ReadIntroRecord());
  EXPECT_STREQ(read[0].txt1, "Come on Ostrel, you promised me a vacation.");
  EXPECT_STREQ(read[0].txt2, "South Brindle, wasn't it?");
  EXPECT_STREQ(read[8].txt1, "....most fascinating...");
  for (const IntroRecord& r : read) {
    SCOPED_TRACE(r.txt1);
    // The companion's lines show at once, the hero's after he looks up.
    EXPECT_EQ(r.delay, r.who == 1 ? 1 : 35);
    // With the delay check above this leaves two valid pairs: speaker 1 with delay 1, and speaker
    // 0 with delay 35.
    EXPECT_TRUE(r.who == 0 || r.who == 1);
    EXPECT_STRNE(r.txt1, "#");
  }
  // A tenth read finds nothing of the next block.
  const IntroRecord past = ReadIntroRecord();
  EXPECT_STREQ(past.txt1, "");
  EXPECT_EQ(past.lines, 0);
  EXPECT_EQ(DataReadBlock(), DataBlock::IntroConversationData);
  // Still 9 after ten reads: a read that finds no record does not advance the position.
  EXPECT_EQ(DataReadIndex(), 9u);
}

TEST(DataTableTest, ReadsNeverLeaveTheirBlock) {
  // Past the end: each kind answers its empty record and the position stays put.
  struct Row {
    DataBlock block;
    const char* what;
  };
  // Covers each of the five kinds, and both ways a line block can end and both texts in which a
  // conversation's mark is looked for.
  const Row rows[] = {
      {DataBlock::KeyNameTable, "key names"},
      {DataBlock::SecondChanceTextData, "lines"},
      {DataBlock::Room71PageData, "lines up to #"},
      {DataBlock::OmbrelConversation5Data, "conversation"},
      {DataBlock::LevelDoneConversation2Data, "three-line conversation"},
      {DataBlock::LevelDoneConversation3Data, "conversation ended in txt2"},
      {DataBlock::IntroConversationData, "introduction"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::size_t count = BlockInfo(r.block).count;
    RestoreData(r.block);
    // Three reads more than the block holds, so the answer past the end is checked repeatedly and
    // not just once.
    for (std::size_t i = 0; i < count + 3; ++i) {
      switch (BlockInfo(r.block).kind) {
        case K::KeyNames: {
          const KeyNameEntry e = ReadKeyNameEntry();
          // The stored marker sits at count - 1, and reads beyond it answer the same values, so
          // one condition covers both. With a count of 104, that is i from 103 to 106.
          if (i >= count - 1) {
            EXPECT_EQ(e.code, 255);
            EXPECT_STREQ(e.name, "n/a");
          }
          break;
        }
        case K::Lines: {
          const String line = ReadDataLine();
          // Starts at count, not count - 1, because the last stored entry of a line block is
          // returned as an ordinary line, the "#" of Room71PageData included.
          if (i >= count) {
            EXPECT_EQ(line, "");
          }
          break;
        }
        case K::Conversation: {
          const ConversationRecord c = ReadConversationRecord();
          // For OmbrelConversation5Data the count is 5, so i runs from 0 to 7 and reads 4 to 7
          // must answer "#" in both texts.
          if (i >= count - 1) {
            EXPECT_STREQ(c.txt1, "#");
            EXPECT_STREQ(c.txt2, "#");
          }
          break;
        }
        case K::Conversation3: {
          const ConversationRecord3 c = ReadConversationRecord3();
          if (i >= count - 1) {
            EXPECT_STREQ(c.txt1, "#");
            EXPECT_STREQ(c.txt2, "#");
          }
          break;
        }
        case K::Intro: {
          const IntroRecord c = ReadIntroRecord();
          // The introduction has no mark, so record 8 is still real text and the empty answer
          // begins at i = 9.
          if (i >= count) {
            EXPECT_STREQ(c.txt1, "");
          }
          break;
        }
      }
    }
    EXPECT_EQ(DataReadBlock(), r.block);
    // count + 3 reads were made, yet the index stops at count.
    EXPECT_EQ(DataReadIndex(), count);
  }

  // A read of another kind than the block's answers the empty record of its own kind
  // and does not move the position.
  RestoreData(DataBlock::LevelDoneConversation2Data);
  EXPECT_STREQ(ReadConversationRecord().txt1, "#") << "the seven-value form on three-line records";
  EXPECT_EQ(DataReadIndex(), 0u);
  RestoreData(DataBlock::LevelDoneConversation1Data);
  // Four reads of the wrong kind in a row, each answering its own empty form. The index check
  // after them would show if one had moved the position.
  EXPECT_STREQ(ReadConversationRecord3().txt1, "#");
  EXPECT_EQ(ReadDataLine(), "");
  EXPECT_STREQ(ReadIntroRecord().txt1, "");
  EXPECT_EQ(ReadKeyNameEntry().code, 255);
  EXPECT_EQ(DataReadIndex(), 0u);
  // The first record is still waiting after the mismatched reads, and a read of the right kind
  // then advances by one.
  EXPECT_STREQ(ReadConversationRecord().txt1, "Well, how about that South Brindle?");
  EXPECT_EQ(DataReadIndex(), 1u);
  RestoreData(DataBlock::SecondChanceTextData);
  EXPECT_STREQ(ReadConversationRecord().txt1, "#");
  EXPECT_EQ(ReadDataLine(), "At the moment of your unfortunate accident, the");

  // Restoring starts the block again.
  RestoreData(DataBlock::Room40PageData);
  // Two reads move the position off the start; without them the restart below would prove nothing.
  ReadDataLine();
  ReadDataLine();
  RestoreData(DataBlock::Room40PageData);
  EXPECT_EQ(DataReadIndex(), 0u);
  EXPECT_EQ(ReadDataLine(), "As the goldfishbowl breaks so does the last ounces of");

  // A block number outside the table has no records.
  const DataBlock outside = DataBlock(kDataBlockCount);
  EXPECT_EQ(BlockInfo(outside).count, 0u);
  RestoreData(outside);
  EXPECT_EQ(ReadDataLine(), "");
  EXPECT_STREQ(ReadConversationRecord().txt1, "#");
  EXPECT_EQ(ReadKeyNameEntry().code, 255);
}

}  // namespace
