// The table of constants the game reads its key names, conversations and text pages
// from: named blocks in stored order, each a typed constant array read record after
// record from its start through one shared read position.
#pragma once

#include <cstddef>

#include "platform/platform.h"

// One bubble of a conversation. A run of records ends with a terminator whose txt1
// is "#"; only that text of the terminator counts.
struct ConversationRecord {
  Int x, y, lines, delay;
  const char* txt1;
  const char* txt2;
  Int who;
};
// The three-line form.
struct ConversationRecord3 {
  Int x, y, lines, delay;
  const char* txt1;
  const char* txt2;
  const char* txt3;
  Int who;
};
// The introduction's form: the delay after the texts; delay and speaker are bytes.
struct IntroRecord {
  Int x, y, lines;
  const char* txt1;
  const char* txt2;
  Int delay, who;
};
// A key code and the name the key screens show for it.
struct KeyNameEntry {
  Int code;
  const char* name;
};
// Every key that can be chosen, the first block of the table. Walked from its first
// entry; the first entry with a code wins. The last entry (255, "n/a") only ends it.
inline constexpr int kKeyNameCount = 104;
inline constexpr Int kKeyNameEnd = 255;
extern const KeyNameEntry KeyNameTable[kKeyNameCount];

enum class BlockKind { KeyNames, Lines, Conversation, Conversation3, Intro };

// Every block, in stored order.
enum class DataBlock {
  KeyNameTable,
  SecondChanceTextData,
  OmbrelConversation5Data,
  OmbrelConversation1Data,
  OmbrelConversation2Data,
  OmbrelConversation3Data,
  Room40PageData,
  MetraxIntermissionPage1Data,
  MetraxIntermissionPage2Data,
  AuvrelitesConversation0Data,
  AuvrelitesConversation1Data,
  AuvrelitesConversation2Data,
  PelkaSavedConversationData,
  MetraxLeaderConversationData,
  IntroConversationData,
  Room40Conversation2Data,
  PelkaSavedFromQuassidsData,
  Room40Conversation1Data,
  LondonTobbleConversation1Data,
  DraskanGameOverPageData,
  ZorvakGameOverPageData,
  ZorvakSurvivalPageData,
  DraskanSurvivalPageData,
  CaptureComicData,
  Room71PageData,
  LevelDoneConversation1Data,
  LevelDoneConversation2Data,
  LevelDoneConversation3Data,
};
inline constexpr int kDataBlockCount = int(DataBlock::LevelDoneConversation3Data) + 1;

struct DataBlockInfo {
  const char* name;
  BlockKind kind;
  const void* records;  // an array of the kind's record type (const char* for lines)
  std::size_t count;    // records stored, a terminator included
};
// The blocks in stored order, kept beside their arrays; read them through BlockInfo.
extern const DataBlockInfo kDataBlocks[kDataBlockCount];
const DataBlockInfo& BlockInfo(DataBlock block);

// The read position: a block and the index of the next record in it.
void RestoreData(DataBlock block);
DataBlock DataReadBlock();
std::size_t DataReadIndex();

// The next record of the block at the read position, which moves on by one. A read
// of another kind than the block's, or past the block's end, answers an empty
// record (a terminator for the conversation kinds, the end entry (255, "n/a") for
// the key names, the empty text for lines) and leaves the position alone: no
// reader ever sees values beyond its own block, and a walk of conversations or key
// names to its terminator always ends.
KeyNameEntry ReadKeyNameEntry();
String ReadDataLine();
ConversationRecord ReadConversationRecord();
ConversationRecord3 ReadConversationRecord3();
IntroRecord ReadIntroRecord();
